/*
 * Keeps one order on the counter screen and turns presses into changes of it, its table, its tabs
 * and its requests. Two copies carry the state: order() is what the screen shows and edits,
 * tmpOrder() is the saved copy that table edits are compared with. Switching orders or merging a
 * server answer writes both copies and sets the editing flag afresh, while a table change writes
 * order() alone. The ready button reads status, payment and editing to pick its path, then sends,
 * reopens the lines or hands the order out. Views follow through viewChanged, which forwards the
 * base store's signals and the board's changes until dispose() cuts the board off.
 */
#include "store/quick_order_state/quick_order_state.h"

#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "http/api_exception.h"
#include "pages/menu_page/order_card_rules.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/delivery_rules.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_money.h"
#include "store/order_store/ready_mode.h"

#include <QVariantMap>

namespace {

// An order without an id counts as unsaved too, not just one that carries the placeholder id.
bool isSaved(const OrderPostDto& order) {
    return order.id && *order.id != OrderPostDto::kUnsavedId;
}

// Stands in for the lines when the screen opens without an order, so the courses start empty.
const ImmList<OrderProductModel> kNoLines(std::vector<OrderProductModel>{});

} // namespace

QuickOrderState::QuickOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                                 OrderStoreServices services, QObject* parent)
    : PayableOrderState(std::move(services), order.value_or(OrderPostDto{}), parent),
      m_tabs({OrderTabBarType::RECEIPT, OrderTabBarType::CUSTOMERS}, OrderTabBarType::RECEIPT) {
    useCustomerState(customerState);
    composeInCourses(order ? order->orderProducts : kNoLines);
    // The branch's first table is preselected. This alone does not seat the order: isTableAttached
    // also wants a dine-in order that has a table itself.
    const auto offered = tables();
    if (!offered.empty())
        m_selectedTable = offered.front();
    if (order)
        setEditableOrder(*order);
    else
        setOrder(newOrderModel());
    // The parameter hides the method of the same name, hence this->order(). An order without a
    // table starts at one guest.
    m_selectedGuestNumber = this->order().table ? static_cast<int>(this->order().table->busyGuestNumber) : 1;
    // The board hands over its latest copy at once: it wins over the order as given.
    listen();
    // Runs after listen(), because the statuses are taken from order(), which the board's copy may
    // just have replaced.
    setTabStatuses();
    if (this->customerState()) {
        // The order's own customer goes first, then the first of the customers list. With neither,
        // an empty value is passed on.
        auto shown = this->order().customer;
        if (!shown && m_services.customersList) {
            const auto customers = m_services.customersList();
            if (!customers.empty())
                shown = customers.front();
        }
        this->customerState()->setSelectedCustomerUserModel(shown);
    }
    // Connected last, so the set-up above emits no viewChanged. Most properties notify through
    // this one signal, so a change of the order, the saved copy or the editing flag makes the view
    // read them again.
    connect(this, &OrderStoreBase::orderChanged, this, &QuickOrderState::viewChanged);
    connect(this, &OrderStoreBase::tmpOrderChanged, this, &QuickOrderState::viewChanged);
    connect(this, &OrderStoreBase::editingChanged, this, &QuickOrderState::viewChanged);
    // orderChoices is computed from the board's ready orders, so a change there must refresh the
    // view even when the shown order stays the same.
    if (m_services.subscribeOrdersChanged)
        m_boardChanges = m_services.subscribeOrdersChanged(this, [this] { emit viewChanged(); });
}

// The board subscription goes before the base is disposed, so a late board change cannot emit
// viewChanged from a closed store. If none was made, the connection is empty and disconnect does
// nothing.
void QuickOrderState::dispose() {
    disconnect(m_boardChanges);
    PayableOrderState::dispose();
}

// Built on the first call and kept, which is why the member is mutable. Callers get a reference to
// the shared template and must copy it before changing anything. Its branch and business entity
// may be out of date by the time of sending, so recordToCreate sets them again.
const OrderPostDto& QuickOrderState::newOrderModel() const {
    if (!m_newOrderModel)
        m_newOrderModel = blankOrder(OrderType::PickUp, true);
    return *m_newOrderModel;
}

// Both copies start equal. Only a dine-in order replaces the preselected table, looked up by id
// among the branch's tables; a dine-in order without a table matches none.
void QuickOrderState::setEditableOrder(const OrderPostDto& order) {
    setTmpOrder(order);
    setOrder(order);
    if (order.type == OrderType::DineIn)
        m_selectedTable = DeliveryRules::onlyMatch(tables().toVector(), [&](const TableModel& t) {
            return order.table && t.id == order.table->tableId;
        });
}

// ---- tabs ----

void QuickOrderState::setTabActiveIndex(const QString& tab) {
    if (m_tabs.select(tab))
        emit tabsChanged();
}

// Reads order(), so it has to be called after the order was replaced, as onChangeOrder does.
void QuickOrderState::setTabStatuses() {
    m_tabs.setStatuses(order());
    emit tabsChanged();
}

// ---- the orders of the screen ----

std::vector<OrderPostDto> QuickOrderState::quickOrders() const {
    // The template is put in first and unconditionally, so the list is never empty; orderChoices
    // relies on that when it calls front() and starts its loop at the second entry.
    std::vector<OrderPostDto> out{newOrderModel()};
    if (m_services.readyOrders)
        for (const auto& ready : m_services.readyOrders())
            if (ready.isReadyMode)
                out.push_back(ready);
    return out;
}

// Say user 7 is signed in, order 30 is on screen, and the ready orders are 28 (last updated by 7),
// 29 (by 8) and 30 (by 7). The result is the template and 28, so index 1 means order 28. Without a
// signed-in user only the template is left.
std::vector<OrderPostDto> QuickOrderState::orderChoices() const {
    auto all = quickOrders();
    std::vector<OrderPostDto> out{all.front()};
    const auto user = m_services.currentUser ? m_services.currentUser() : std::nullopt;
    if (!user || !user->id)
        return out;
    const std::int64_t me = *user->id;
    for (auto it = all.begin() + 1; it != all.end(); ++it)
        if (it->updatedUser && it->updatedUser->id == me && it->id != order().id)
            out.push_back(*it);
    return out;
}

// Replaces the whole screen state in one go. Nothing is touched while the order is locked, so
// callers cannot count on the switch having happened.
void QuickOrderState::onChangeOrder(std::optional<OrderPostDto> shown) {
    if (refuseWhileLocked())
        return;
    // Payment blocks belong to the order being left, so they go before another one takes its
    // place.
    disposePaymentBlocks();
    // Copies of the order now shown are compared with it, not with the previous order's newest.
    showOtherOrder(shown.value_or(newOrderModel()));
    if (!shown) {
        setOrder(newOrderModel());
        setTmpOrder(newOrderModel());
        courses()->state()->clearProducts();
    } else {
        // The lines are held twice, in the order and in the courses, so the courses are rebuilt
        // whenever another order's lines come in.
        setOrder(*shown);
        setTmpOrder(*shown);
        courses()->rebuild(shown->orderProducts);
        // The table control shows the table of the order on screen.
        if (shown->table) {
            const auto tableId = shown->table->tableId;
            m_selectedTable = DeliveryRules::onlyMatch(tables().toVector(),
                                                       [&](const TableModel& t) { return t.id == tableId; });
            m_selectedGuestNumber = static_cast<int>(shown->table->busyGuestNumber);
        }
    }
    // Only an order that was never sent opens for editing. A saved one opens closed, and the ready
    // button can reopen its lines.
    setEditingProducts(order().orderStatus == OrderStatus::None);
    setTabStatuses();
    emit viewChanged();
}

// Index 0 is the template, so it leads to a new order, and so does any index out of range. With 3
// choices, 1 and 2 open saved orders, while -1, 0 and 3 show a new one.
void QuickOrderState::chooseOrder(int index) {
    const auto choices = orderChoices();
    if (index <= 0 || index >= static_cast<int>(choices.size()))
        onChangeOrder(std::nullopt);
    else
        onChangeOrder(choices[static_cast<std::size_t>(index)]);
}

// Starts from the shown order and takes over only the fields listed here, so the rest, such as the
// table and the customer, stays as it is on screen. The lines are among those taken, hence the
// rebuild of the courses.
void QuickOrderState::updateSplitOrderModel(const OrderPostDto& split) {
    OrderPostDto next = order();
    next.id = split.id;
    next.orderStatus = split.orderStatus;
    next.created = split.created;
    next.updated = split.updated;
    next.paymentStatus = split.paymentStatus;
    next.totalPrice = split.totalPrice;
    next.orderProducts = split.orderProducts;
    courses()->rebuild(next.orderProducts);
    setOrder(next);
    // The move comes last because setOrder above still needs the full copy.
    setTmpOrder(std::move(next));
    setEditingProducts(false);
}

void QuickOrderState::cancelShown() {
    cancelThen([this] { onChangeOrder(std::nullopt); });
}

void QuickOrderState::updateOrderModel(const OrderPostDto& fromServer) {
    // The merged copy is finished before setOrder runs. That matters when fromServer refers to
    // order() itself, as it does when afterUpdate calls this. The courses are not rebuilt here,
    // unlike after a split.
    OrderPostDto next = ReadyMode::withServerState(order(), fromServer);
    setOrder(next);
    setTmpOrder(std::move(next));
    setEditingProducts(false);
}

// ---- table ----

ImmList<TableModel> QuickOrderState::tables() const {
    // Without a current branch the list is empty, so no table can be preselected or chosen.
    const auto current = branch();
    return current ? current->tables : ImmList<TableModel>{};
}

// Changes the choice on screen only; updateTable is what writes it into the order.
void QuickOrderState::setSelectedTable(std::optional<TableModel> table) {
    m_selectedTable = std::move(table);
    emit viewChanged();
}

// QML can write this property, so an unchanged number returns early and does not notify the
// control that just set it.
void QuickOrderState::setSelectedGuestNumber(int guests) {
    if (m_selectedGuestNumber == guests)
        return;
    m_selectedGuestNumber = guests;
    emit viewChanged();
}

bool QuickOrderState::isEditedTable() const {
    return ReadyMode::isEditedTable(order(), tmpOrder());
}

bool QuickOrderState::isTableAttached() const {
    return m_selectedTable && order().type == OrderType::DineIn && order().table;
}

// An empty argument means "keep": no table id falls back to the order's table, no guest number to
// the selected one. For an order at table 4, chooseGuestNumber(3) passes no id and 3, so the order
// stays at 4 with 3 guests. Without a table on either side only the number on screen changes.
void QuickOrderState::updateTable(std::optional<std::int64_t> tableId, std::optional<int> busyGuestNumber) {
    if (refuseWhileLocked())
        return;
    if (busyGuestNumber)
        setSelectedGuestNumber(*busyGuestNumber);
    const auto id =
        tableId ? tableId : (order().table ? std::optional(order().table->tableId) : std::nullopt);
    if (!id)
        return;
    setOrder(
        ReadyMode::withTable(order(), *id, busyGuestNumber.value_or(m_selectedGuestNumber), m_selectedTable));
}

void QuickOrderState::removeTable() {
    // Checked before the choice is cleared, so a locked order does not lose its table on screen
    // while keeping it in the record.
    if (refuseWhileLocked())
        return;
    setSelectedTable(std::nullopt);
    setOrder(ReadyMode::withoutTable(order()));
}

void QuickOrderState::chooseTable(qint64 tableId) {
    const auto table =
        DeliveryRules::onlyMatch(tables().toVector(), [&](const TableModel& t) { return t.id == tableId; });
    // updateTable checks the lock again, but by then the table and guest number on screen would
    // already have changed.
    if (!table || refuseWhileLocked())
        return;
    // The guests already seated stay when their own table is picked again; another table starts at one.
    const bool sameTable = order().table && order().table->tableId == tableId;
    // The choice and the guest number are set first because updateTable reads both. With table 4
    // and 3 guests selected, picking 4 again keeps 3, and picking 5 gives 1.
    setSelectedTable(table);
    if (!sameTable)
        setSelectedGuestNumber(1);
    updateTable(tableId, std::nullopt);
}

void QuickOrderState::chooseGuestNumber(int guests) {
    updateTable(std::nullopt, guests);
}

// A table without a name gets an empty one, and a missing guest number counts as 1.
QVariantList QuickOrderState::tablesForView() const {
    QVariantList out;
    for (const auto& table : tables())
        out.append(
            QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(table.id)},
                        {QStringLiteral("name"), QString::fromStdString(table.name.value_or(""))},
                        {QStringLiteral("guestNumber"), static_cast<int>(table.guestNumber.value_or(1))}});
    return out;
}

// With no table chosen this is an invalid QVariant, which QML sees as undefined. Otherwise the
// keys match the rows of tablesForView.
QVariant QuickOrderState::selectedTableForView() const {
    if (!m_selectedTable)
        return {};
    return QVariantMap{
        {QStringLiteral("id"), QVariant::fromValue<qint64>(m_selectedTable->id)},
        {QStringLiteral("name"), QString::fromStdString(m_selectedTable->name.value_or(""))},
        {QStringLiteral("guestNumber"), static_cast<int>(m_selectedTable->guestNumber.value_or(1))}};
}

QString QuickOrderState::orderNumberText() const {
    return isSaved(order()) ? OrderNumberExtension::text(order().id, order().dailyNumber) : QString();
}

// The rows keep the order and number of orderChoices, because the view sends a row's index back to
// chooseOrder. Filtering or sorting here would open the wrong order.
QVariantList QuickOrderState::orderChoicesForView() const {
    QVariantList out;
    for (const auto& choice : orderChoices()) {
        const bool isNew = !isSaved(choice);
        out.append(QVariantMap{
            {QStringLiteral("isNew"), isNew},
            {QStringLiteral("id"), QVariant::fromValue<qint64>(choice.id.value_or(-1))},
            {QStringLiteral("numberText"), OrderNumberExtension::text(choice.id, choice.dailyNumber)},
            {QStringLiteral("clientName"), QString::fromStdString(choice.clientName.value_or(""))}});
    }
    return out;
}

// ---- lines ----

void QuickOrderState::afterLinesChanged() {
    OrderStoreBase::afterLinesChanged();
    resetPayment();
}

void QuickOrderState::onChangedKitchenPrint(bool value) {
    OrderPostDto next = order();
    next.shouldPrintKitchenReceipt = value;
    setOrder(std::move(next));
}

// ---- customer ----

OrderPostDto QuickOrderState::customerChangeBase() const {
    // Before the first save the shown order is the only copy there is, so its lines on screen go
    // along with the customer change.
    if (!isSaved(order()) || !tmpOrder())
        return order();
    // The saved copy (lines changed on screen are not sent; they come back
    // after the send) with the payment reset; money taken stays.
    OrderPostDto base = *tmpOrder();
    base.discount = 0;
    base.orderPaymentMethods = OrderMoney::takenLines(base);
    return base;
}

// The tab is marked and the payment reset inside the callback, so nothing on screen claims the
// customer is attached before changeCustomer calls back.
QCoro::Task<> QuickOrderState::attachCustomer() {
    ensureEditable();
    OrderPostDto changed = withSelectedCustomer(customerChangeBase());
    co_await changeCustomer(std::move(changed), [this] {
        m_tabs.setStatus(OrderTabBarType::CUSTOMERS, OrderTabStatus::Done);
        emit tabsChanged();
        resetPayment();
    });
}

// The reverse of attachCustomer: starting from the same base, it drops the customer and puts the
// tab back to InProgress in the callback.
QCoro::Task<> QuickOrderState::detachCustomer() {
    ensureEditable();
    OrderPostDto changed = withoutCustomer(customerChangeBase());
    co_await changeCustomer(std::move(changed), [this] {
        resetPayment();
        m_tabs.setStatus(OrderTabBarType::CUSTOMERS, OrderTabStatus::InProgress);
        emit tabsChanged();
    });
}

// ---- sending ----

OrderPostDto QuickOrderState::recordToCreate(int) const {
    OrderPostDto r = courses()->withCourseLines(order());
    // Has to stay ahead of the lines below, which use branch() and the business entity service
    // without a check of their own.
    if (refusalToStart(m_services, r.type))
        throw OrderStepRefused("errors.unexpectedError");
    // Branch and business entity as the session has them now, not as the template was built.
    r.branchId = branch()->id;
    r.businessEntityId = m_services.sessionBusinessEntityId();
    r.useBonuses = usesBonus(r);
    return ReadyMode::toCreate(std::move(r));
}

void QuickOrderState::afterCreate(const OrderPostDto& created, const OrderPostDto&) {
    updateOrderModel(created);
}

// Fills in the branch and business entity only where the draft has none, while recordToCreate
// overwrites them. A missing branch is left empty here and does not stop the update.
OrderPostDto QuickOrderState::updateCandidate(const OrderPostDto& draft, std::optional<int>) const {
    OrderPostDto c = draft;
    if (!c.branchId)
        if (const auto current = branch())
            c.branchId = current->id;
    if (!c.businessEntityId && m_services.sessionBusinessEntityId)
        c.businessEntityId = m_services.sessionBusinessEntityId();
    // A quick order has no cooking time, so the minutes argument is ignored.
    c.cookingTime = 0;
    // A save books no payment: the status stays as the order has it (a Pay sets its own).
    c.useBonuses = usesBonus(c);
    return c;
}

// The shown order is merged with itself here; what counts is that it also becomes the saved copy
// and editing ends.
void QuickOrderState::afterUpdate(const OrderPostDto&, const SendOptions&) {
    updateOrderModel(order());
}

ButtonStatus QuickOrderState::statusStep(bool) const {
    return OrderModelExtension::buttonStatus(order());
}

void QuickOrderState::settlePaid(const OrderPostDto& receipt, bool drawer, bool, bool isPickedUp) {
    // Handed out: the counter goes on with the next order.
    if (isPickedUp)
        onChangeOrder(std::nullopt);
    printQuickReceipt(receipt, order().shouldPrintCustomerReceipt, drawer);
    setTmpOrder(order());
    setEditingProducts(false);
}

// The kitchen receipt depends on the order's two flags, not on printCustomer. With both flags set
// it is asked for even when printCustomer is false; with only one set it is not.
void QuickOrderState::printQuickReceipt(const OrderPostDto& order, bool printCustomer, bool openDrawer) {
    printReceipt(order, printCustomer, openDrawer,
                 order.shouldPrintCustomerReceipt && order.shouldPrintKitchenReceipt);
}

// ---- the ready button ----

bool QuickOrderState::isComposing() const {
    return order().orderStatus == OrderStatus::None || isEditingProducts() || isEditedTable();
}

// Returns a translation key, not text. Composing comes first, so a saved order under edit reads
// "ready" again; a saved unpaid one reads "back", and only then does the label follow the order's
// next step.
QString QuickOrderState::readyLabel() const {
    if (isComposing())
        return QStringLiteral("keywords.ready");
    if (order().paymentStatus == PaymentStatus::UnPaid)
        return QStringLiteral("keywords.back");
    return OrderCardRules::buttonLabelKey(OrderModelExtension::buttonStatus(order()));
}

// Unlike the label, the colour has no case of its own for an unpaid order: once composing is over
// it follows the next step.
QString QuickOrderState::readyColor() const {
    if (isComposing())
        return QStringLiteral("GREEN");
    return OrderCardRules::buttonColor(OrderModelExtension::buttonStatus(order()));
}

bool QuickOrderState::offersStep() const {
    return !OrderEdit::hasEnded(order());
}

// A Ready, unpaid order gives EditSaved. That press turns editing on, so the order is composing
// and the next press gives Send. A Ready order with any payment status but UnPaid gives HandOver,
// and any status other than Ready gives Send.
QuickOrderState::ReadyPath QuickOrderState::readyPath() const {
    if (order().orderStatus != OrderStatus::Ready || isComposing())
        return ReadyPath::Send;
    if (order().paymentStatus == PaymentStatus::UnPaid)
        return ReadyPath::EditSaved;
    return ReadyPath::HandOver;
}

QCoro::Task<> QuickOrderState::onReadyPressed() {
    switch (readyPath()) {
    case ReadyPath::Send:
        setCookPressed(false);
        co_await sendOrder();
        break;
    case ReadyPath::EditSaved:
        setEditingProducts(true);
        // Editing starts from the saved lines, with the shown ones used only when there is no
        // saved copy.
        courses()->rebuild(tmpOrder() ? tmpOrder()->orderProducts : order().orderProducts);
        break;
    case ReadyPath::HandOver:
        // If the status update throws, the next line is not reached and the order stays on screen
        // instead of being replaced by a new one.
        co_await updateOrderStatus();
        onChangeOrder(std::nullopt);
        break;
    }
}

// The pointer is a parameter, not a capture, because a coroutine keeps its parameters in its own
// frame while captures die with the temporary lambda. It is a QPointer because the store may be
// destroyed during the request, so each handler checks it again. Nobody awaits the task, so
// failures are handled inside it.
void QuickOrderState::pressReady() {
    [](QPointer<QuickOrderState> self) -> QCoro::Task<> {
        try {
            co_await self->onReadyPressed();
        } catch (const OrderStepRefused&) {
            if (self)
                self->toastFailure(std::current_exception());
        } catch (const ApiException&) {
            // A request left without an answer says so: the step may have been applied.
            if (self)
                self->toastFailure(std::current_exception());
        } catch (...) {
            // The order stays as the server has it; what failed is not the staff's to fix.
            if (self && self->m_services.showError)
                self->m_services.showError(translateKey(QStringLiteral("errors.unexpectedError")));
        }
    }(this);
}
