/*
 * Holds the loaded history entries in display order and serves their cells to the QML table by
 * role. data() picks the entry by row and leaves most formatting to OrderHistoryCells. The methods
 * that change m_entries wrap the change in the matching row or layout signals, which the view
 * relies on to stay in step with the vector.
 */
#include "store/order_history_state/order_history_list_model.h"

#include "extensions/num_extension.h"
#include "store/order_history_state/order_history_cells.h"

#include <algorithm>

int OrderHistoryListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the root has rows, a valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant OrderHistoryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const auto& e = m_entries[static_cast<std::size_t>(index.row())];
    using namespace OrderHistoryCells;
    switch (role) {
    case EntryId:
        return QVariant::fromValue(static_cast<qint64>(e.id));
    case DateText:
        return dateText(e.created);
    case NumberText:
        return numberText(e);
    case CustomerText:
        return customerText(e);
    case Type:
        return QString::fromStdString(enumName(e.type));
    case TypeIcon:
        return typeIcon(e.type);
    case TypeTitleKey:
        return typeTitleKey(e.type);
    case Status:
        // This is the displayed status, which can differ from the entry's own orderStatus.
        return QString::fromStdString(enumName(shownStatus(e)));
    case Platform:
        return platformText(e);
    case Mode:
        return QString::fromStdString(enumName(e.mode));
    case ModeIcon:
        return modeIcon(e.mode);
    case ModeTitleKey:
        return modeTitleKey(e.mode);
    case TotalText:
        return DecimalHelper::toCurrency(total(e));
    case EmployeeText:
        return employeeText(e);
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderHistoryListModel::roleNames() const {
    // QML delegates reach a role by the name given here, so a new Role needs an entry in this
    // table as well as a case in data().
    return {{EntryId, "entryId"},
            {DateText, "dateText"},
            {NumberText, "numberText"},
            {CustomerText, "customerText"},
            {Type, "type"},
            {TypeIcon, "typeIcon"},
            {TypeTitleKey, "typeTitleKey"},
            {Status, "status"},
            {Platform, "platform"},
            {Mode, "mode"},
            {ModeIcon, "modeIcon"},
            {ModeTitleKey, "modeTitleKey"},
            {TotalText, "totalText"},
            {EmployeeText, "employeeText"}};
}

bool OrderHistoryListModel::contains(std::int64_t id) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [id](const auto& e) { return e.id == id; });
}

void OrderHistoryListModel::clear() {
    // Without this return an empty list would announce the removal of rows 0 to -1, which is no
    // valid range.
    if (m_entries.empty())
        return;
    beginRemoveRows({}, 0, count() - 1);
    m_entries.clear();
    endRemoveRows();
    emit countChanged();
}

void OrderHistoryListModel::append(const std::vector<OrderHistoryModel>& entries) {
    if (entries.empty())
        return;
    // The last row is inclusive: 20 rows plus 10 new ones announce 20 to 29. An empty page would
    // announce 20 to 19, hence the return above.
    beginInsertRows({}, count(), count() + static_cast<int>(entries.size()) - 1);
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    endInsertRows();
    emit countChanged();
}

void OrderHistoryListModel::insertTop(const OrderHistoryModel& entry) {
    beginInsertRows({}, 0, 0);
    m_entries.insert(m_entries.begin(), entry);
    endInsertRows();
    emit countChanged();
}

void OrderHistoryListModel::sortByCreated(bool oldestFirst) {
    emit layoutAboutToBeChanged();
    std::stable_sort(m_entries.begin(), m_entries.end(), [oldestFirst](const auto& a, const auto& b) {
        // Newest first swaps the operands instead of negating the result: for equal times both
        // directions must say false, as a sort needs a strict order, and stable_sort then keeps
        // their sequence.
        return oldestFirst ? a.created.isBefore(b.created) : b.created.isBefore(a.created);
    });
    emit layoutChanged();
}
