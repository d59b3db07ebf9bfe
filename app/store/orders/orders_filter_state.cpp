/*
 * Holds an applied and an edited filter record and sends every change through two private setters,
 * which skip equal values and emit the signals. The popup's setters touch the edited record alone;
 * applyChanges carries it over to the applied one and then runs the stored callback. The owner
 * part, boardFilterType, takes another route: its setter writes the applied record and the device
 * storage, and the edited check leaves it out.
 */
#include "store/orders/orders_filter_state.h"

#include "utils/storage_utils.h"

namespace {

// The same names go to QML and into storage, where enumFromName must recognise them again; after
// renaming a value, a text stored earlier no longer matches and is ignored.
template <WireEnum E> QString nameOf(E value) {
    return QString::fromStdString(enumName(value));
}

// The owner part is left out because switching it changes the applied model alone; comparing it
// would make the popup look edited after a mere switch.
bool sameOutsideOwner(const OrderFilterModel& a, const OrderFilterModel& b) {
    return a.platformFilterType == b.platformFilterType &&
           a.paymentStatusFilterType == b.paymentStatusFilterType && a.modeFilterType == b.modeFilterType;
}

} // namespace

OrdersFilterState::OrdersFilterState(QObject* parent) : QObject(parent) {}

bool OrdersFilterState::hasAppliedChoice() const {
    return m_filterModel.platformFilterType != PlatformFilterType::ALL ||
           m_filterModel.paymentStatusFilterType != PaymentStatusFilterType::ALL ||
           m_filterModel.modeFilterType != ModeFilterType::ALL;
}

bool OrdersFilterState::isEdited() const {
    return !sameOutsideOwner(m_filterModel, m_editedFilterModel);
}

void OrdersFilterState::setFilterModel(const OrderFilterModel& model) {
    if (model == m_filterModel)
        return;
    // Read before the assignment, since the flag is derived from both models and its old value
    // cannot be recovered afterwards.
    const bool wasEdited = isEdited();
    m_filterModel = model;
    emit filterModelChanged();
    if (wasEdited != isEdited())
        emit isEditedChanged();
}

void OrdersFilterState::setEditedFilterModel(const OrderFilterModel& model) {
    if (model == m_editedFilterModel)
        return;
    const bool wasEdited = isEdited();
    m_editedFilterModel = model;
    emit editedFilterModelChanged();
    // Signals only a flip. With everything at ALL, picking PAID turns the flag on and signals it;
    // picking ONLINE next leaves it on, so only the model signal goes out.
    if (wasEdited != isEdited())
        emit isEditedChanged();
}

void OrdersFilterState::getBoardFilterType() {
    const auto stored = StorageUtils::getBoardFilterType();
    if (!stored)
        return;
    if (const auto value = enumFromName<BoardOrderType>(stored->toStdString())) {
        auto model = m_filterModel;
        model.boardFilterType = *value;
        // Not setBoardFilterType, which would write the value just read back to storage.
        setFilterModel(model);
    }
}

void OrdersFilterState::setBoardFilterType(BoardOrderType value) {
    auto model = m_filterModel;
    model.boardFilterType = value;
    setFilterModel(model);
    // Runs even when the value equals the current one and setFilterModel has returned early.
    StorageUtils::setBoardFilterType(nameOf(value));
}

void OrdersFilterState::setPlatformFilterType(PlatformFilterType value) {
    auto model = m_editedFilterModel;
    model.platformFilterType = value;
    setEditedFilterModel(model);
}

void OrdersFilterState::setPaymentStatusFilterType(PaymentStatusFilterType value) {
    auto model = m_editedFilterModel;
    model.paymentStatusFilterType = value;
    setEditedFilterModel(model);
}

void OrdersFilterState::setModeFilterType(ModeFilterType value) {
    auto model = m_editedFilterModel;
    model.modeFilterType = value;
    setEditedFilterModel(model);
}

void OrdersFilterState::setPlatformFilterType(const QString& name) {
    if (const auto value = enumFromName<PlatformFilterType>(name.toStdString()))
        setPlatformFilterType(*value);
}

void OrdersFilterState::setPaymentStatusFilterType(const QString& name) {
    if (const auto value = enumFromName<PaymentStatusFilterType>(name.toStdString()))
        setPaymentStatusFilterType(*value);
}

void OrdersFilterState::setModeFilterType(const QString& name) {
    if (const auto value = enumFromName<ModeFilterType>(name.toStdString()))
        setModeFilterType(*value);
}

// Resets the edited copy only; the board keeps its filter until applyChanges.
void OrdersFilterState::clearFilters() {
    setEditedFilterModel(OrderFilterModel{});
}

void OrdersFilterState::discardChanges() {
    setEditedFilterModel(m_filterModel);
}

void OrdersFilterState::applyChanges() {
    auto model = m_editedFilterModel;
    // The copy's owner part may be out of date. If MY_ORDERS was chosen while the copy still holds
    // ALL_ORDERS, applying without this line would switch the board back.
    model.boardFilterType = m_filterModel.boardFilterType;
    setFilterModel(model);
    // Called also when the applied filter stayed the same, because setFilterModel does not report
    // whether it changed anything.
    if (m_onApplied)
        m_onApplied();
}

QString OrdersFilterState::toString() const {
    return QStringLiteral("filterModel: ") + QString::fromStdString(toText(m_filterModel)) +
           QStringLiteral(",\neditedFilterModel: ") + QString::fromStdString(toText(m_editedFilterModel)) +
           QStringLiteral(",\nisEdited: ") + (isEdited() ? QStringLiteral("true") : QStringLiteral("false"));
}

QString OrdersFilterState::boardFilterTypeName() const {
    return nameOf(m_filterModel.boardFilterType);
}
QString OrdersFilterState::platformFilterTypeName() const {
    return nameOf(m_filterModel.platformFilterType);
}
QString OrdersFilterState::paymentStatusFilterTypeName() const {
    return nameOf(m_filterModel.paymentStatusFilterType);
}
QString OrdersFilterState::modeFilterTypeName() const {
    return nameOf(m_filterModel.modeFilterType);
}
QString OrdersFilterState::editedPlatformFilterTypeName() const {
    return nameOf(m_editedFilterModel.platformFilterType);
}
QString OrdersFilterState::editedPaymentStatusFilterTypeName() const {
    return nameOf(m_editedFilterModel.paymentStatusFilterType);
}
QString OrdersFilterState::editedModeFilterTypeName() const {
    return nameOf(m_editedFilterModel.modeFilterType);
}
