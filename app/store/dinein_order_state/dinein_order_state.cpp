/*
 * Keeps a dine-in order and the page's choice of table and guests in step. The choice lives in
 * m_selectedTable and m_selectedGuestNumber, the order carries its own assignment, and updateTable
 * copies the choice into the order. In the other direction, merged updates and newly taken saved
 * copies move the choice to the order's table. The copy in tmpOrder() is the yardstick for what
 * was edited, which decides what onReadyPressed sends before it moves the status on. The rest
 * derives menu, print and log views from that state.
 */
#include "store/dinein_order_state/dinein_order_state.h"

#include "models/menu/sub_menu_filter_model.h"
#include "store/order_store/text_form.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

namespace {

std::optional<std::int64_t> tableIdOf(const OrderPostDto& order) {
    return order.table ? std::optional(order.table->tableId) : std::nullopt;
}

std::optional<std::int64_t> guestsOf(const OrderPostDto& order) {
    return order.table ? std::optional(order.table->busyGuestNumber) : std::nullopt;
}

} // namespace

using namespace TextForm;

DineinOrderState::DineinOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                                   OrderStoreServices services, QObject* parent)
    : CourseOrderState(customerState, OrderType::DineIn, order, std::move(services), parent) {
    // The tables and the first selection are filled before init, so that newOrderModel and
    // setEditableOrder find them if they run from there. They could not run from the base
    // constructor, where virtual calls do not reach this class yet.
    if (const auto current = branch())
        m_tables = current->tables;
    if (!order && !m_tables.empty())
        m_selectedTable = m_tables.front();
    init(order);
    // this->order() is the store's order; the plain name would be the constructor's parameter. An
    // order without a table leaves the guest number as it is.
    if (const auto guests = guestsOf(this->order()))
        m_selectedGuestNumber = static_cast<int>(*guests);
}

OrderPostDto DineinOrderState::newOrderModel() const {
    OrderPostDto o = CourseOrderState::newOrderModel();
    // A new order sits at the selected table with one guest. Without a selection the base order is
    // returned unchanged.
    if (m_selectedTable)
        o.table = TablePostModel{m_selectedTable->id, 1, m_selectedTable};
    return o;
}

void DineinOrderState::setEditableOrder(const OrderPostDto& order) {
    // An id that is not among the branch's tables clears the selection.
    if (const auto id = tableIdOf(order))
        m_selectedTable = tableWithId(*id);
    m_selectedGuestNumber = static_cast<int>(guestsOf(order).value_or(1));
    CourseOrderState::setEditableOrder(order);
    // The saved copy sits at the table as the page shows it.
    OrderPostDto saved = order;
    saved.table = selectedAssignment();
    setTmpOrder(std::move(saved));
}

std::optional<TableModel> DineinOrderState::tableWithId(std::int64_t id) const {
    for (const auto& table : m_tables)
        if (table.id == id)
            return table;
    return std::nullopt;
}

std::optional<TablePostModel> DineinOrderState::selectedAssignment() const {
    if (!m_selectedTable)
        return std::nullopt;
    return TablePostModel{m_selectedTable->id, m_selectedGuestNumber, m_selectedTable};
}

// The base merges first, so order() below is already the merged order, not the incoming one. A
// table id unknown to the branch, or an order without a table, leaves the former selection
// standing.
void DineinOrderState::applyOrderUpdate(const OrderPostDto& incoming) {
    CourseOrderState::applyOrderUpdate(incoming);
    if (const auto table = tableIdOf(order()) ? tableWithId(*tableIdOf(order())) : std::nullopt)
        m_selectedTable = table;
    if (const auto guests = guestsOf(order()))
        m_selectedGuestNumber = static_cast<int>(*guests);
    emit tableChanged();
}

// Follows the same rules as applyOrderUpdate. The previous copy is not needed, because order()
// already holds the outcome.
void DineinOrderState::savedSideTaken(const std::optional<OrderPostDto>& previous) {
    (void)previous;
    // The order took the server's table and guests where this screen did not change them.
    if (const auto table = tableIdOf(order()) ? tableWithId(*tableIdOf(order())) : std::nullopt)
        m_selectedTable = table;
    if (const auto guests = guestsOf(order()))
        m_selectedGuestNumber = static_cast<int>(*guests);
    emit tableChanged();
}

// ---- table and guests ----

void DineinOrderState::setSelectedTable(std::optional<TableModel> table) {
    m_selectedTable = std::move(table);
    emit tableChanged();
}

void DineinOrderState::setSelectedGuestNumber(int guests) {
    m_selectedGuestNumber = guests;
    emit tableChanged();
}

void DineinOrderState::updateTable(std::optional<std::int64_t> tableId, std::optional<int> busyGuestNumber) {
    // Comes first because the assignment below is built from m_selectedGuestNumber. For an order
    // at table 7, updateTable(nullopt, 4) gives table 7 with 4 guests.
    if (busyGuestNumber)
        setSelectedGuestNumber(*busyGuestNumber);
    const auto id = tableId ? tableId : tableIdOf(order());
    // With no id given and no table on the order there is nothing to sit at: the guest number is
    // kept as the choice, but the order does not change.
    if (!id)
        return;
    OrderPostDto next = order();
    // The id comes from the argument or the order, while the table model comes from the selection,
    // so a caller moving the order must select the new table first, as chooseTable does.
    next.table = TablePostModel{*id, m_selectedGuestNumber, m_selectedTable};
    setOrder(std::move(next));
}

void DineinOrderState::chooseTable(qint64 tableId) {
    if (refuseWhileLocked())
        return;
    // An id that is not among the branch's tables is ignored.
    const auto table = tableWithId(tableId);
    if (!table)
        return;
    // The guests already seated stay when their own table is picked again; another table starts at one.
    const bool sameTable = tableIdOf(order()) == tableId;
    setSelectedTable(table);
    // For an order at table 3 with 4 guests, picking 3 keeps the 4 and picking 5 gives 1. An order
    // without a table equals no id, so it starts at one too.
    if (!sameTable)
        setSelectedGuestNumber(1);
    updateTable(tableId, std::nullopt);
}

void DineinOrderState::chooseGuests(int guests) {
    if (refuseWhileLocked())
        return;
    // No table id is passed, so the order stays at its own table.
    updateTable(std::nullopt, guests);
}

QList<int> DineinOrderState::guestNumbers() const {
    QList<int> numbers;
    if (!m_selectedTable || !m_selectedTable->guestNumber)
        return numbers;
    // A table for 4 gives 1, 2, 3, 4; a count of zero gives an empty list.
    for (int n = 1; n <= *m_selectedTable->guestNumber; ++n)
        numbers.append(n);
    return numbers;
}

bool DineinOrderState::isEditedTable() const {
    if (order().orderStatus == OrderStatus::None || !tmpOrder())
        return false;
    const auto tableOf = [](const OrderPostDto& o) { return o.table ? o.table->table : std::nullopt; };
    // Compares whole table models, so a difference in the table's details counts even when the id
    // is the same; readyChanges compares ids alone.
    if (tableOf(order()) != tableOf(*tmpOrder()))
        return true;
    return guestsOf(order()) != guestsOf(*tmpOrder());
}

QString DineinOrderState::selectedTableName() const {
    return m_selectedTable && m_selectedTable->name ? QString::fromStdString(*m_selectedTable->name)
                                                    : QString();
}

QVariantList DineinOrderState::tablesForView() const {
    QVariantList out;
    for (const auto& table : m_tables)
        out.append(QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(table.id)},
                               {QStringLiteral("name"), QString::fromStdString(table.name.value_or(""))}});
    return out;
}

OrderPostDto DineinOrderState::orderToPrint(const OrderPostDto& order) const {
    // Without a selected table (one not among the branch's) the order's own is printed.
    if (m_selectedTable) {
        OrderPostDto printed = order;
        printed.table = selectedAssignment();
        return printed;
    }
    return order;
}

// ---- ready ----

bool DineinOrderState::readyChanges() const {
    // Without a saved copy the order is compared with itself, so only isTypedTextChanged can then
    // make the result true.
    const auto& saved = tmpOrder() ? *tmpOrder() : order();
    return tableIdOf(order()) != tableIdOf(saved) || guestsOf(order()) != guestsOf(saved) ||
           isTypedTextChanged();
}

QCoro::Task<> DineinOrderState::onReadyPressed(std::function<void(OrderTabBarType)> showTab) {
    // The store can be destroyed while a request is awaited, for instance when its page closes.
    // The guard is tested after an await before members are used again.
    QPointer<DineinOrderState> self(this);
    Exclusive exclusive(*this);
    // An order with status None, or one whose products are being edited, only closes the screen;
    // nothing is sent.
    if (order().orderStatus == OrderStatus::None || isEditingProducts()) {
        closeScreen();
        co_return;
    }
    // The table, guests and what was typed (note, client name) go along; a changed discount sends the
    // whole update.
    const SendOptions saveOnly{std::nullopt, true, false, false};
    const SendOptions wholeUpdate{std::nullopt, true, true, false};
    // The change test and the draft are taken before the first await, so an update arriving
    // meanwhile cannot alter what is sent.
    const bool changed = readyChanges();
    const OrderPostDto draft = order();
    if (order().orderStatus == OrderStatus::Ready) {
        // Asked once and kept, so showing the pay tab and holding back the status step follow the
        // same answer even if the order changes during the save.
        const bool payFirst = asksPayFirst();
        if (payFirst && showTab)
            showTab(OrderTabBarType::PAY);
        // Changes are saved in the pay-first case too; only the status step is left out.
        if (changed)
            co_await updateWith(draft, saveOnly);
        if (self && !payFirst)
            co_await updateOrderStatus(false);
        co_return;
    }
    // At most one save goes out: a changed discount picks the whole update, which takes the place
    // of the smaller one.
    if (isDiscountChanged())
        co_await updateWith(draft, wholeUpdate);
    else if (changed)
        co_await updateWith(draft, saveOnly);
    if (!self)
        co_return;
    co_await updateOrderStatus(false);
    if (!self)
        co_return;
    // Copied afresh from order() instead of from the draft, so that what the awaited calls brought
    // in is not overwritten; only the status is set.
    OrderPostDto ready = order();
    ready.orderStatus = OrderStatus::Ready;
    setOrder(std::move(ready));
}

void DineinOrderState::readyPressed() {
    QPointer<DineinOrderState> self(this);
    // Holds the guard instead of the bare pointer, because the callback may be called after the
    // store is gone.
    const std::function<void(OrderTabBarType)> showTab = [self](OrderTabBarType tab) {
        if (self)
            self->setTabActiveIndex(tab);
    };
    // The lambda is not a coroutine itself: it hands back the task, and showTab is passed by value
    // into that task's own frame, so the task does not depend on the lambda's captures.
    runToasted([this, showTab] { return onReadyPressed(showTab); });
}

void DineinOrderState::cancelAndClose() {
    cancelThen([this] { closeScreen(); });
}

std::optional<ProductCategoryDto> DineinOrderState::selectedProductCategory() const {
    const auto categories =
        m_services.menuCategories ? m_services.menuCategories() : std::vector<ProductCategoryDto>{};
    // An empty menu is ruled out here because the fallback below takes the first category.
    if (categories.empty())
        return std::nullopt;
    const SubMenuFilterModel filter;
    for (const auto& category : categories)
        if (category.id == filter.productCategoryId)
            return category;
    return categories.front();
}

std::vector<ProductDto> DineinOrderState::products() const {
    const auto selected = selectedProductCategory();
    if (!selected)
        return {};
    const SubMenuFilterModel filter;
    // Search text and names are both lowercased, so "TEA" finds "Green Tea".
    const QString search = QString::fromStdString(filter.searchText).toLower();
    std::vector<ProductDto> matching;
    for (const auto& product : selected->products) {
        // One matching translation is enough, whatever its language. Entries that are not strings
        // are skipped before get, which would throw on them.
        const bool named = std::any_of(
            product.nameTranslations.begin(), product.nameTranslations.end(), [&search](const auto& entry) {
                return entry.second.is_string() &&
                       QString::fromStdString(entry.second.template get<std::string>())
                           .toLower()
                           .contains(search);
            });
        if (named)
            matching.push_back(product);
    }
    return matching;
}

void DineinOrderState::printCustomerReceipt() {
    if (m_services.printCheck)
        m_services.printCheck(order(), true, false, false);
}

// ---- text form ----

QString DineinOrderState::toString() const {
    QStringList entries;
    const auto add = [&entries](const char* name, const QString& value) {
        entries.append(QStringLiteral("%1: %2").arg(QLatin1String(name), value));
    };
    QStringList blocks;
    QStringList entered;
    // The entered amounts of the blocks go into one flat list, so a method used in two blocks
    // appears twice, while the blocks themselves are shown by fiscalization id only.
    for (const auto& block : blockAmounts()) {
        blocks.append(QString::number(block.fiscalizationId));
        for (const auto& [key, amount] : block.entered)
            entered.append(text(key) + QStringLiteral(": ") + QString::fromStdString(amount.toString()));
    }
    QStringList tabs;
    for (const auto& tab : this->tabs())
        tabs.append(QString::fromStdString(enumName(tab.type)) + QStringLiteral(": ") +
                    QString::fromStdString(enumName(tab.status)));
    QStringList prices;
    for (const auto& [key, amount] : priceListByFiscals())
        prices.append(QString::number(key) + QStringLiteral(": ") +
                      QString::fromStdString(amount.toString()));
    QStringList methods;
    for (const auto& method : paymentMethods())
        methods.append(text(method));
    const auto current = branch();
    QStringList zones;
    // Without a current branch the zones print as an empty list.
    if (current)
        for (const auto& zone : current->deliveryZones)
            zones.append(text(zone));
    const bool noCustomers = !m_services.customersList || m_services.customersList().empty();
    const auto* choice = cookingTimeChoice();
    const auto bonus = bonusAmount();
    QStringList products;
    for (const auto& product : this->products())
        products.append(text(product));

    add("paymentValidationState",
        QStringLiteral("{") + blocks.join(QStringLiteral(", ")) + QStringLiteral("}"));
    add("selectedTab", QString::fromStdString(enumName(selectedTab())));
    add("order", text(order()));
    add("subMenuFilterModel", text(SubMenuFilterModel{}));
    add("isPercent", flag(isPercent()));
    add("tabs", QStringLiteral("{") + tabs.join(QStringLiteral(", ")) + QStringLiteral("}"));
    add("selectedTable", optionalText(m_selectedTable));
    add("selectedGuestNumber", QString::number(m_selectedGuestNumber));
    add("isCookPressed", flag(isCookPressed()));
    add("isBonusValid", flag(isBonusValid()));
    add("invalidDiscount", flag(invalidDiscount()));
    add("isCustom", flag(choice->isCustom()));
    add("selectedHour", QString::number(choice->selectedHour()));
    add("selectedCustomMinute", QString::number(choice->selectedCustomMinute()));
    add("selectedMinute", QString::number(choice->selectedMinute()));
    add("_isEditingProducts", flag(isEditingProducts()));
    add("isEditingProducts", flag(isEditingProducts()));
    add("enteredAmount", QStringLiteral("{") + entered.join(QStringLiteral(", ")) + QStringLiteral("}"));
    // A missing bonus prints as null, which keeps it apart from a bonus of zero.
    add("bonusAmount", bonus ? QString::fromStdString(bonus->toString()) : QStringLiteral("null"));
    add("priceListByFiscals", QStringLiteral("{") + prices.join(QStringLiteral(", ")) + QStringLiteral("}"));
    add("chargeAmount", QString::fromStdString(chargeAmount().toString()));
    add("canPayOther", flag(canPayOther()));
    add("canPay", flag(canPay()));
    add("paymentMethods", QStringLiteral("[") + methods.join(QStringLiteral(", ")) + QStringLiteral("]"));
    add("canSetClientName", flag(canSetClientName()));
    add("minutes", QString::number(choice->minutes()));
    add("time", QString::number(choice->time()));
    add("isEmptyCustomers", flag(noCustomers));
    add("isEditedTable", flag(isEditedTable()));
    add("deliveryZones", QStringLiteral("[") + zones.join(QStringLiteral(", ")) + QStringLiteral("]"));
    add("selectedProductCategory", optionalText(selectedProductCategory()));
    add("showEditButton", flag(showEditButton()));
    add("products", QStringLiteral("[") + products.join(QStringLiteral(", ")) + QStringLiteral("]"));
    return entries.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}
