/*
 * Holds an ordered list of app-bar buttons with an on/off flag each, and keeps it in storage as a
 * JSON object from button name to flag. init replaces the defaults with the stored list and adds
 * buttons that older maps lack. Changes build a modified copy and hand it to setOrderTypes, which
 * swaps the list and signals QML. Saving is a separate step: reorder and changeTypeStatus do it,
 * set does not. The list getters for QML are derived from the same list on each read.
 */
#include "store/settings/app_bar_buttons_state.h"

#include "models/core/json_text.h"
#include "utils/storage_utils.h"

#include <QLoggingCategory>
#include <nlohmann/json.hpp>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAppBar, "quorvel.settings")

namespace {
QString nameOf(AppBarMenuEnum button) {
    return QString::fromStdString(enumName(button));
}

QStringList names(const std::vector<AppBarMenuEnum>& buttons) {
    QStringList out;
    for (auto b : buttons)
        out << nameOf(b);
    return out;
}
} // namespace

// The defaults are in place from construction, so init may return early at any failed check and
// still leave a usable list.
AppBarButtonsState::AppBarButtonsState(QObject* parent)
    : QObject(parent), m_orderTypes(defaultOrderTypes()) {}

AppBarButtonsState::OrderTypes AppBarButtonsState::defaultOrderTypes() {
    using enum AppBarMenuEnum;
    return {{Search, true}, {Filter, true}, {Cashbox, true},  {Quick, true},
            {PickUp, true}, {DineIn, true}, {Delivery, true}, {SwitchUser, true}};
}

std::vector<AppBarMenuEnum> AppBarButtonsState::activeOrderTypesList() const {
    std::vector<AppBarMenuEnum> out;
    for (const auto& [button, on] : m_orderTypes)
        if (on)
            out.push_back(button);
    return out;
}

std::vector<AppBarMenuEnum> AppBarButtonsState::allOrderTypesList() const {
    std::vector<AppBarMenuEnum> out;
    for (const auto& entry : m_orderTypes)
        out.push_back(entry.first);
    return out;
}

void AppBarButtonsState::init() {
    // With nothing stored the defaults stay, and they are not written back.
    const auto stored = StorageUtils::getOrderTypes();
    if (!stored)
        return;
    Json json;
    try {
        json = json_text::parse(stored->toStdString());
    } catch (const JsonReadError&) {
        qCWarning(lcAppBar) << "quorvel.orderTypes is not JSON; keeping the default buttons";
        return;
    }
    if (!json.is_object()) {
        qCWarning(lcAppBar) << "quorvel.orderTypes is not a JSON object; keeping the default buttons";
        return;
    }
    OrderTypes loaded;
    for (const auto& [name, flag] : json.items()) {
        const auto button = enumFromName<AppBarMenuEnum>(name);
        // One bad entry costs only itself; the rest of the map is still loaded.
        if (!button || !flag.is_boolean()) {
            qCWarning(lcAppBar).noquote()
                << "quorvel.orderTypes: dropping the unreadable entry" << QString::fromStdString(name);
            continue;
        }
        // The first entry for a button wins, which keeps each button at most once in the list, as
        // indexOf expects.
        if (std::none_of(loaded.begin(), loaded.end(), [&](const auto& e) { return e.first == *button; }))
            loaded.emplace_back(*button, flag.get<bool>());
    }
    // The loaded list replaces the defaults completely, even when it is empty; the steps below
    // then add the missing buttons.
    setOrderTypes(std::move(loaded));

    using enum AppBarMenuEnum;
    // Runs only when all three are missing. Stored Quick, PickUp first grows to Quick, PickUp,
    // Filter, Cashbox, SwitchUser. Moving Cashbox and then Filter to the front gives Filter,
    // Cashbox, Quick, PickUp, SwitchUser. The order of the two moves matters, and reorder also
    // saves the result.
    if (indexOf(Cashbox) < 0 && indexOf(SwitchUser) < 0 && indexOf(Filter) < 0) {
        set(Filter, true);
        set(Cashbox, true);
        set(SwitchUser, true);
        reorder(indexOf(Cashbox), 0);
        reorder(indexOf(Filter), 0);
    }
    // Comes after the step above so that Search ends up in front of Filter and Cashbox.
    if (indexOf(Search) < 0) {
        set(Search, true);
        reorder(indexOf(Search), 0);
    }
}

void AppBarButtonsState::reorder(int oldIndex, int newIndex) {
    const int size = static_cast<int>(m_orderTypes.size());
    // newIndex may equal the size, meaning the slot after the last button; oldIndex must name an
    // existing one. A button that indexOf did not find arrives as -1 and is refused here.
    if (oldIndex < 0 || oldIndex >= size || newIndex < 0 || newIndex > size) {
        qCWarning(lcAppBar) << "reorder ignored: index out of range" << oldIndex << newIndex;
        return;
    }
    OrderTypes reordered = m_orderTypes;
    const auto moved = reordered[oldIndex];
    reordered.erase(reordered.begin() + oldIndex);
    // Erasing shifts later slots left by one. With A, B, C, moving 0 to 3 gives target 2 and B, C,
    // A; moving 2 to 0 needs no correction and gives C, A, B.
    const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
    reordered.insert(reordered.begin() + target, moved);
    setOrderTypes(std::move(reordered));
    _saveChanges();
}

void AppBarButtonsState::changeTypeStatus(AppBarMenuEnum button) {
    const int index = indexOf(button);
    if (index < 0)
        return;
    OrderTypes changed = m_orderTypes;
    // A button switched off keeps its place in the list, so switching it on again restores its
    // position.
    changed[index].second = !changed[index].second;
    setOrderTypes(std::move(changed));
    _saveChanges();
}

void AppBarButtonsState::changeTypeStatus(const QString& buttonName) {
    if (auto button = enumFromName<AppBarMenuEnum>(buttonName.toStdString()))
        changeTypeStatus(*button);
}

void AppBarButtonsState::setOrderTypes(OrderTypes value) {
    // Signals on every call without comparing; the three QML properties all refresh from this one
    // signal.
    m_orderTypes = std::move(value);
    emit orderTypesChanged();
}

void AppBarButtonsState::set(AppBarMenuEnum button, bool on) {
    // An existing button keeps its position and a new one goes to the end. Nothing is stored here,
    // so callers rely on a later save.
    OrderTypes changed = m_orderTypes;
    if (const int index = indexOf(button); index >= 0)
        changed[index].second = on;
    else
        changed.emplace_back(button, on);
    setOrderTypes(std::move(changed));
}

// Returns -1 for a button that is not in the list.
int AppBarButtonsState::indexOf(AppBarMenuEnum button) const {
    for (std::size_t i = 0; i < m_orderTypes.size(); ++i)
        if (m_orderTypes[i].first == button)
            return static_cast<int>(i);
    return -1;
}

void AppBarButtonsState::_saveChanges() const {
    // ordered_json keeps insertion order, and that order is the display order. A plain
    // nlohmann::json object would sort the names and lose it.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [button, on] : m_orderTypes)
        json[enumName(button)] = on;
    StorageUtils::setOrderTypes(QString::fromStdString(json.dump()));
}

QVariantList AppBarButtonsState::orderTypesForQml() const {
    QVariantList out;
    for (const auto& [button, on] : m_orderTypes)
        out << QVariantMap{{QStringLiteral("name"), nameOf(button)}, {QStringLiteral("active"), on}};
    return out;
}

QStringList AppBarButtonsState::activeOrderTypeNames() const {
    return names(activeOrderTypesList());
}
QStringList AppBarButtonsState::allOrderTypeNames() const {
    return names(allOrderTypesList());
}

QString AppBarButtonsState::toString() const {
    QStringList entries;
    for (const auto& [button, on] : m_orderTypes)
        entries << nameOf(button) + QStringLiteral(": ") +
                       (on ? QStringLiteral("true") : QStringLiteral("false"));
    return QStringLiteral("orderTypes: {") + entries.join(QStringLiteral(", ")) +
           QStringLiteral("},\nactiveOrderTypesList: [") + activeOrderTypeNames().join(QStringLiteral(", ")) +
           QStringLiteral("],\nallOrderTypesList: [") + allOrderTypeNames().join(QStringLiteral(", ")) +
           QStringLiteral("]\n    ");
}
