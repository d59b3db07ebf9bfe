#include "store/order_store/order_store_base.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "http/api_error_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_merge.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcOrderStore, "quorvel.order_store")

namespace {

bool isClosingPrimary(ButtonStatus primary) {
    return primary == ButtonStatus::COOK || primary == ButtonStatus::PICKED_UP ||
           primary == ButtonStatus::PAY;
}

// An order never changed since its creation carries no change time.
const std::optional<DateTime>& changeTimeOf(const OrderPostDto& copy) {
    return copy.updated ? copy.updated : copy.created;
}

} // namespace

OrderStoreBase::OrderStoreBase(OrderStoreServices services, OrderPostDto order, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_order(std::move(order)),
      m_initialProducts(m_order.orderProducts.toVector()) {
    static std::uint64_t drafts = 0;
    m_draftNumber = ++drafts;
}

std::optional<QString> OrderStoreBase::refusalToStart(const OrderStoreServices& services,
                                                      OrderType orderType) {
    const auto branch = services.currentBranch ? services.currentBranch() : std::nullopt;
    const auto entity = services.sessionBusinessEntityId ? services.sessionBusinessEntityId() : std::nullopt;
    if (!branch || !entity || (orderType == OrderType::DineIn && branch->tables.empty()))
        return QStringLiteral("errors.unexpectedError");
    return std::nullopt;
}

OrderStoreBase::~OrderStoreBase() {
    disconnect(m_updates);
    disconnect(m_created);
}

void OrderStoreBase::listen() {
    // The copy the screen was opened with counts as seen.
    noteServerCopy(m_order);
    if (m_services.subscribeCreatedOnThisDevice)
        m_created = m_services.subscribeCreatedOnThisDevice(
            this, [this](const OrderPostDto& order) { m_creation.heard(order); });
    if (m_services.subscribeOrderUpdates)
        m_updates = m_services.subscribeOrderUpdates(
            this, [this](const OrderPostDto& order) { onBoardOrder(order); });
}

void OrderStoreBase::dispose() {
    disconnect(m_updates);
    disconnect(m_created);
}

void OrderStoreBase::setOrder(OrderPostDto order) {
    m_order = std::move(order);
    emit orderChanged();
}

void OrderStoreBase::setTmpOrder(std::optional<OrderPostDto> order) {
    m_tmpOrder = std::move(order);
    m_serverFields.reset();
    emit tmpOrderChanged();
}

std::vector<OrderProductModel> OrderStoreBase::savedLines() const {
    if (m_sentLines)
        return *m_sentLines;
    return m_tmpOrder ? m_tmpOrder->orderProducts.toVector() : std::vector<OrderProductModel>{};
}

ImmList<OrderProductModel> OrderStoreBase::markedLines(const OrderPostDto& order) const {
    if (order.orderStatus == OrderStatus::None || !m_tmpOrder)
        return order.orderProducts;
    return marksAgainst(order, savedLines());
}

ImmList<OrderProductModel> OrderStoreBase::marksAgainst(const OrderPostDto& order,
                                                        const std::vector<OrderProductModel>& saved) const {
    const auto mark = marksInScreenOrder() ? LineMarks::markLinesInScreenOrder : LineMarks::markLines;
    auto marked = mark(saved, order.orderProducts.toVector(), lineKey(), markRule());
    // The same lines stay the same list, so that an update does not resend them.
    if (marked == order.orderProducts.items())
        return order.orderProducts;
    return ImmList<OrderProductModel>(std::move(marked));
}

void OrderStoreBase::onBoardOrder(const OrderPostDto& incoming) {
    if (!incoming.id || !m_order.id || *incoming.id != *m_order.id)
        return;
    followServerCopy(incoming);
}

void OrderStoreBase::followServerCopy(const OrderPostDto& copy) {
    // Copies fetched one after another may arrive in another order.
    if (isOlderThanTaken(copy))
        return;
    noteServerCopy(copy);
    if (m_failedUpdate && showsUnansweredUpdate(copy)) {
        m_failedUpdateSeen = true;
        OrderEdit::landed(*m_order.id);
    }
    applyOrderUpdate(copy);
}

std::chrono::milliseconds OrderStoreBase::readBackWait() const {
    if (!m_order.id)
        return std::chrono::milliseconds(0);
    // Another screen of this terminal (closed since, maybe) may have sent one too.
    const auto terminal = OrderEdit::terminalWait(*m_order.id);
    if (!isSaveUnresolved() || m_failedUpdateSeen)
        return terminal;
    return std::max(terminal, m_edit.waitBeforeReadBack());
}

bool OrderStoreBase::showsUnansweredUpdate(const OrderPostDto& copy) const {
    if (!OrderEdit::holdsFields(*m_failedUpdate, copy))
        return false;
    if (!m_pendingLines)
        return true;
    OrderPostDto applied = copy;
    applied.orderProducts = ImmList<OrderProductModel>(*m_pendingLines);
    const auto marked = marksAgainst(applied, copy.orderProducts.toVector());
    return std::none_of(marked.begin(), marked.end(), [](const OrderProductModel& line) {
        return line.isNew || line.isEdited || line.isDeleted;
    });
}

void OrderStoreBase::handToBoard(const OrderPostDto& copy) const {
    if (m_services.takeSavedCopy)
        m_services.takeSavedCopy(copy);
}

OrderWriteGate OrderStoreBase::gate() {
    return OrderWriteGate::of(
        this, [](OrderStoreBase& store, const OrderPostDto& copy) { store.showServerOrder(copy); },
        [](OrderStoreBase& store, const QString& message) { store.showLastingError(message); });
}

void OrderStoreBase::refuseOverServerCopy(const OrderPostDto& server, const char* translationKey) {
    showServerOrder(server);
    // Each is about the order's money: it names the order, so two orders' messages never merge.
    throw OrderStepRefused(
        translationKey, OrderWriteGate::aboutOrder(server, translateKey(QString::fromUtf8(translationKey))));
}

void OrderStoreBase::showServerOrder(const OrderPostDto& server) {
    handToBoard(server);
    followServerCopy(server);
    // A change refused because the order ended or was paid elsewhere can no longer be saved: the
    // screen shows the order as the server holds it, and no longer edits an ended order.
    if (!OrderEdit::hasEnded(server) && server.paymentStatus != PaymentStatus::Paid)
        return;
    const OrderPostDto shown = withOwnPrintChoices(server);
    forgetSentLines();
    setTmpOrder(shown);
    setOrder(shown);
    if (m_courses)
        m_courses->rebuild(shown.orderProducts);
    if (OrderEdit::hasEnded(server))
        setEditingProducts(false);
}

bool OrderStoreBase::isOlderThanTaken(const OrderPostDto& copy) const {
    const auto& time = changeTimeOf(copy);
    return time && m_serverTime && time->isBefore(*m_serverTime);
}

void OrderStoreBase::noteServerCopy(const OrderPostDto& copy) {
    if (!isOlderThanTaken(copy) && changeTimeOf(copy))
        m_serverTime = changeTimeOf(copy);
}

void OrderStoreBase::applyOrderUpdate(const OrderPostDto& incoming) {
    // The last saved copy is the base: what this screen changed since then is its own.
    const OrderPostDto base = mergeBase();
    if ((m_order.orderStatus == OrderStatus::Rejected || m_order.orderStatus == OrderStatus::Canceled) &&
        m_services.popToDashboard)
        m_services.popToDashboard();
    OrderPostDto saved = withOwnPrintChoices(incoming);
    saved.cookingTime = m_order.cookingTime;
    auto [merge, conflict] = OrderMerge::mergeFields(base, m_order, incoming);
    OrderPostDto shown = withOwnPrintChoices(std::move(merge));
    // Not editing, the lines are the server's; editing, they are merged too.
    std::optional<ImmList<OrderProductModel>> merged;
    if (m_isEditingProducts) {
        const auto local = m_courses ? m_courses->state()->orderProducts() : m_order.orderProducts;
        auto lines =
            OrderMerge::mergeLines(base.orderProducts.toVector(), local.toVector(),
                                   incoming.orderProducts.toVector(), lineKey(), linesOfPendingUpdate());
        merged = ImmList<OrderProductModel>(std::move(lines.lines));
        conflict = conflict || lines.conflict;
    }
    m_sentLines.reset();
    setTmpOrder(std::move(saved));
    m_serverFields = incoming;
    if (merged && !m_courses)
        shown.orderProducts = *merged;
    setOrder(std::move(shown));
    // Paid or ended elsewhere: a picker open to send a change of the dishes closes.
    if (isReadOnly())
        setCookPressed(false);
    if (m_courses)
        m_courses->rebuild(merged.value_or(incoming.orderProducts));
    if (merged) {
        takeOverLines();
        getTotalPrice();
    }
    if (conflict && m_services.showWarning)
        m_services.showWarning(translateKey(QStringLiteral("toastMessage.orderChangedElsewhere")));
}

OrderPostDto OrderStoreBase::mergeBase() const {
    OrderPostDto base = m_serverFields.value_or(m_tmpOrder.value_or(m_order));
    base.orderProducts = ImmList<OrderProductModel>(savedLines());
    return base;
}

std::vector<OrderProductModel> OrderStoreBase::linesOfPendingUpdate() const {
    std::vector<OrderProductModel> ours;
    if (!m_pendingLines)
        return ours;
    const auto base = savedLines();
    for (const auto& pair : LineMarks::pairLines(base, *m_pendingLines, lineKey()))
        if (!pair.saved && pair.current)
            ours.push_back((*m_pendingLines)[*pair.current]);
    return ours;
}

void OrderStoreBase::showOtherOrder(const OrderPostDto& shown) {
    m_sentLines.reset();
    m_serverTime.reset();
    noteServerCopy(shown);
}

OrderStoreBase::Exclusive::Exclusive(OrderStoreBase& store) : m_store(&store) {
    if (store.m_busy) {
        m_store = nullptr;
        throw OrderStepRefused("errors.operationInProgress");
    }
    store.m_busy = true;
    store.m_loadingState.startLoading();
    emit store.busyChanged();
}

OrderStoreBase::Exclusive::~Exclusive() {
    if (!m_store)
        return;
    m_store->m_busy = false;
    m_store->m_loadingState.stopLoading();
    emit m_store->busyChanged();
}

void OrderStoreBase::ensureEditable() const {
    if (m_busy)
        throw OrderStepRefused("errors.operationInProgress");
    if (isLocked())
        throw OrderStepRefused("errors.orderNotFinished");
}

bool OrderStoreBase::refuseWhileLocked() {
    if (!isLocked())
        return false;
    toastFailure(std::make_exception_ptr(OrderStepRefused("errors.orderNotFinished")));
    return true;
}

bool OrderStoreBase::isReadOnly() const {
    const bool saved =
        m_order.id && *m_order.id != OrderPostDto::kUnsavedId && m_order.orderStatus != OrderStatus::None;
    return saved && (m_order.paymentStatus == PaymentStatus::Paid || OrderEdit::hasEnded(m_order));
}

bool OrderStoreBase::refuseLineChange() {
    if (refuseWhileLocked())
        return true;
    if (!isReadOnly())
        return false;
    if (m_services.showError)
        m_services.showError(
            aboutThisOrder(translateKey(QStringLiteral("toastMessage.paidOrderLinesLocked"))));
    return true;
}

void OrderStoreBase::getTotalPrice() {
    OrderPostDto next = m_order;
    next.totalPrice = OrderPricing::linesTotal(next).toDouble();
    setOrder(std::move(next));
}

QCoro::Task<> OrderStoreBase::changeCustomer(OrderPostDto changed, std::function<void()> settle) {
    QPointer<OrderStoreBase> self(this);
    const auto lines = m_order.orderProducts;
    if (!m_order.id || *m_order.id == OrderPostDto::kUnsavedId) {
        setOrder(std::move(changed));
        settle();
        co_return;
    }
    Exclusive exclusive(*this);
    co_await updateWith(std::move(changed), SendOptions{std::nullopt, true, false, false});
    if (!self)
        co_return;
    settle();
    OrderPostDto next = m_order;
    next.orderProducts = lines;
    setOrder(std::move(next));
    getTotalPrice();
}

QCoro::Task<> OrderStoreBase::commitCandidate(OrderPostDto candidate, Requests requests) {
    QPointer<OrderStoreBase> self(this);
    co_await requests(candidate);
    if (!self)
        co_return;
    setOrder(std::move(candidate));
}

QCoro::Task<std::vector<OrderPostDto>> OrderStoreBase::reloadOpenOrders() const {
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    if (!branch)
        throw OrderStepRefused("errors.unexpectedError");
    auto open = co_await OrderCreation::openOrders(branch->id);
    co_return open;
}

QCoro::Task<> OrderStoreBase::sendOrder(SendOptions options) {
    Exclusive exclusive(*this);
    validateBeforeSend();
    if (m_order.orderStatus == OrderStatus::None)
        co_await createOrder(options.minutes.value_or(0));
    else
        co_await updateWith(m_order, options);
}

QCoro::Task<OrderPostDto> OrderStoreBase::createOrder(int minutes, Requests completion) {
    QPointer<OrderStoreBase> self(this);
    const bool quick = createsQuick();
    auto post = [quick](OrderPostDto record) -> QCoro::Task<OrderPostDto> {
        auto body = OrderPostDtoHelper::toCreateOrderDto(record);
        // Not a conditional expression: GCC awaits both of its operands.
        if (quick)
            co_return co_await OrdersRepository::createQuickOrder(std::move(body));
        co_return co_await OrdersRepository::createOrder(std::move(body));
    };
    auto reload = [this]() { return reloadOpenOrders(); };
    const auto user = m_services.currentUser ? m_services.currentUser() : std::nullopt;
    // Marks tell the kitchen what changed since it last saw the order: a new
    // order has none, or its first kitchen receipt would list only the marked lines.
    OrderPostDto record = recordToCreate(minutes);
    record.orderProducts = ImmList<OrderProductModel>(LineMarks::asSaved(record.orderProducts.toVector()));
    OrderPostDto created =
        co_await m_creation.ensureCreated(std::move(record), post, reload, user ? user->id : std::nullopt);
    if (!self)
        co_return created;
    noteServerCopy(created);
    emit busyChanged();
    const OrderPostDto sent = *m_creation.attempt();
    if (!quick && created.id) {
        if (const auto status = statusAfterCreate(sent);
            status && !m_creation.stepDone(OrderCreation::Step::Status)) {
            co_await stepAfterCreate(created, *status);
            if (!self)
                co_return created;
            m_creation.markDone(OrderCreation::Step::Status);
        }
        if (const auto payment = paymentStatusAfterCreate(sent)) {
            created.paymentStatus = *payment;
            if (!m_creation.stepDone(OrderCreation::Step::PaymentStatus)) {
                const OrderWriteGate writes = gate();
                co_await writes.paymentStatus(*created.id, *payment);
                if (!self)
                    co_return created;
                m_creation.markDone(OrderCreation::Step::PaymentStatus);
            }
        }
    }
    if (completion && created.id && !m_creation.stepDone(OrderCreation::Step::Completion)) {
        co_await completion(created);
        if (!self)
            co_return created;
        m_creation.markDone(OrderCreation::Step::Completion);
    }
    m_creation.finish();
    emit busyChanged();
    // Created (or adopted after a lost answer): a message that it may have been created is over.
    settleTrouble();
    // Money taken before the first send stays on the order: a dish taken off since leaves some of it
    // to give back, said now that the order has a number.
    sayTakenOver(created);
    afterCreate(created, sent);
    co_return created;
}

QCoro::Task<> OrderStoreBase::stepAfterCreate(OrderPostDto created, OrderStatus status) {
    QPointer<OrderStoreBase> self(this);
    const OrderWriteGate writes = gate();
    // This terminal's earlier try may have landed: it is not sent again, nor over a step taken since.
    if (OrderWriteGate::ownStepUnknown(*created.id, status)) {
        const auto checked = co_await writes.check(created, OrderWriteGate::Write::Step, status);
        if (!self || checked.landed)
            co_return;
    }
    co_await writes.status(*created.id, status);
}

QCoro::Task<> OrderStoreBase::updateWith(OrderPostDto draft, SendOptions options, Requests after) {
    QPointer<OrderStoreBase> self(this);
    m_savedBeforeStepFailed = false;
    validateBeforeSend();
    // Paid or ended meanwhile (another device), the order keeps its dishes: a change of them made
    // before is not sent, and staff are told why.
    if (isReadOnly() && hasUnsavedLines())
        throw OrderStepRefused("toastMessage.paidOrderChangeNotSaved");
    const std::int64_t id = m_order.id.value_or(OrderPostDto::kUnsavedId);
    const bool resolving = m_edit.isUnresolved(id);
    // Read back too early, the copy would not show an update still on its way (of this screen or
    // another of this terminal), and it would be sent again or written over.
    if (readBackWait().count() > 0)
        throw OrderStepRefused("errors.changeOutcomeUnknown");
    // The server's copy as this road knows it, once read back.
    std::optional<OrderPostDto> known;
    if (resolving) {
        OrderPostDto server;
        if (options.checked) {
            server = *options.checked;
        } else {
            server = co_await OrderEdit::readBack(id);
            if (!self)
                co_return;
        }
        // A press after its own unknown outcome takes the first press's checks: nothing goes out over
        // an order that ended unsold since, and the money booked on it is said. (A completion is this
        // road's own hand-out, finished below.)
        if (OrderEdit::hasEnded(server) && server.orderStatus != OrderStatus::Completed) {
            m_edit.settled();
            m_pendingLines.reset();
            gate().refuseEnded(server);
        }
        // A copy without product records would leave the lines taken from it unpriced (a platform
        // line priced 0 on the receipt) and make no total mend.
        server = OrderEdit::withKnownProducts(std::move(server), knownProducts(draft));
        OrderPostDto merged = overReadBack(draft, server);
        // The screen takes the merge at once: the copy becomes its saved side below, and lines left
        // as they were would then count as this screen's change, also when this press fails.
        if (!(merged == draft))
            showOverReadBack(server);
        draft = std::move(merged);
        known = server;
        takeServerCopy(std::move(server));
    }
    // An update whose answer was lost may have left a total made from lines other than the merged
    // ones: nothing else would send the right one.
    const auto lostMend = resolving ? OrderEdit::totalMend(*m_tmpOrder) : std::nullopt;
    // Marks and receipts go by the saved side as the road began.
    OrderPostDto before = m_tmpOrder.value_or(m_order);
    before.orderProducts = ImmList<OrderProductModel>(savedLines());
    OrderPostDto candidate = updateCandidate(draft, options.minutes);
    // The update is marked against what the server holds; the order taken
    // over and its receipts against the saved side of the first attempt.
    OrderPostDto toSend = candidate;
    toSend.orderProducts = markedLines(candidate);
    // Lines equal to the copy read back are that copy's list, so the update leaves them out.
    if (resolving && m_tmpOrder && toSend.orderProducts == m_tmpOrder->orderProducts)
        toSend.orderProducts = m_tmpOrder->orderProducts;
    if (resolving && m_edit.before()) {
        before = *m_edit.before();
        candidate.orderProducts = marksAgainst(candidate, before.orderProducts.toVector());
    } else {
        candidate.orderProducts = toSend.orderProducts;
    }
    const UpdateOrderDto update = OrderModelExtension::toUpdateOrderDto(toSend, m_tmpOrder.value_or(m_order));
    // An update that changes nothing is not sent.
    const bool send = OrderEdit::changesAnything(update, m_tmpOrder.value_or(m_order));
    // Saved onto an order that has ended elsewhere, a change would bring it back, make it cost more
    // than was paid or change it after it ended (a table, a note or client name typed at hand-out):
    // the board may not have heard of it yet, so the server is asked.
    if (send && !options.checked && OrderEdit::changesAnything(update, m_tmpOrder.value_or(m_order))) {
        const OrderWriteGate writes = gate();
        const auto write =
            OrderEdit::movesMoney(update) ? OrderWriteGate::Write::Money : OrderWriteGate::Write::Details;
        if (known) {
            writes.compare(before, *known, write);
        } else {
            OrderWriteGate::Checked checked = co_await writes.check(before, write);
            if (!self)
                co_return;
            known = std::move(checked.server);
        }
    }
    auto answered = std::make_shared<bool>(false);
    auto answer = std::make_shared<std::optional<OrderPostDto>>();
    // A named function: GCC destroys a capturing closure made inside a co_await expression twice.
    const OrderPostDto seen = known.value_or(m_tmpOrder.value_or(m_order));
    const Requests requests = [update, after, send, answered, answer, lostMend, seen, writes = gate(),
                               known = knownProducts(candidate),
                               board = m_services.takeSavedCopy](const OrderPostDto& c) -> QCoro::Task<> {
        if (send)
            *answer = co_await writes.update(seen, update);
        else if (lostMend)
            *answer = co_await writes.update(seen, *lostMend);
        *answered = true;
        if (*answer)
            *answer = co_await OrderEdit::withKnownPrices(**answer, known);
        // Only a total or lines this screen sent can have made the stored total from other lines.
        if (*answer && (update.totalPrice || update.orderProducts))
            if (const auto mend = OrderEdit::totalMend(**answer)) {
                auto priced = known;
                for (const auto& line : (*answer)->orderProducts)
                    if (line.product)
                        priced.push_back(*line.product);
                *answer = co_await writes.update(seen, *mend);
                if (*answer)
                    *answer = co_await OrderEdit::withKnownPrices(**answer, priced);
            }
        // The board shows the saved order before the rest of the road: a screen opened from it
        // meanwhile must not take the copy from before this save.
        if (*answer && board)
            board(**answer);
        if (after)
            co_await after(c);
    };
    // The lines the server holds once it applied the update.
    // The server merged lines this screen had not heard of into the update's answer.
    const auto answerHoldsOtherLines = [&answer, &candidate] {
        return *answer && OrderPricing::linesTotal(**answer) != OrderPricing::linesTotal(candidate);
    };
    std::optional<std::vector<OrderProductModel>> applied;
    if (send && update.orderProducts)
        applied = LineMarks::asSaved(toSend.orderProducts.toVector());
    m_pendingLines = applied;
    try {
        co_await commitCandidate(candidate, requests);
    } catch (const OrderStepRefused&) {
        // Refused before the write, or stopped on what an answer showed: the outcome is known and the
        // screen holds the server's copy, so the next press starts from it.
        if (self) {
            m_edit.settled();
            m_pendingLines.reset();
        }
        throw;
    } catch (...) {
        if (self) {
            m_savedBeforeStepFailed = send && *answered;
            m_failedUpdate = send ? std::optional(update) : std::nullopt;
            m_failedUpdateSeen = false;
            // The update was applied and answered with lines merged from another device, only a
            // later step failed: the screen holds them, so that the next press does not send its
            // older lines over them.
            if (answerHoldsOtherLines())
                followServerCopy(**answer);
            if (!m_edit.failed(id, before, std::current_exception(), *answered))
                m_pendingLines.reset();
        }
        throw;
    }
    if (!self)
        co_return;
    m_edit.settled();
    m_failedUpdate.reset();
    m_pendingLines.reset();
    settleTrouble();
    if (*answer)
        noteServerCopy(**answer);
    // What the server holds now is what this screen sent: the base of the next merge.
    if (applied)
        m_sentLines = std::move(applied);
    m_serverFields = candidate;
    if (foldsAfterUpdate() && candidate.id && candidate.orderStatus != OrderStatus::Accepted &&
        m_services.removeExpandedOrder)
        m_services.removeExpandedOrder(*candidate.id);
    afterUpdate(before, options);
    // A road that pays or accepts reads its own answer for money; a plain save of a paid order says
    // here what it changed.
    if (*answer && !options.checked && before.paymentStatus == PaymentStatus::Paid)
        sayPaidOrderMoney(before, **answer);
    // The screen shows the order the server holds: its lines, and a picker this screen left as it
    // was saved shows another device's choice.
    if (answerHoldsOtherLines() ||
        (*answer && (!OrderEdit::samePickers(**answer, candidate) || OrderEdit::hasEnded(**answer))))
        followServerCopy(**answer);
    if (options.updateStatus)
        co_await updateOrderStatus(cooksAfterUpdate(options));
}

std::vector<ProductDto> OrderStoreBase::knownProducts(const OrderPostDto& candidate) const {
    std::vector<ProductDto> known;
    const auto take = [&known](const ImmList<OrderProductModel>& lines) {
        for (const auto& line : lines)
            if (line.product)
                known.push_back(*line.product);
    };
    take(candidate.orderProducts);
    if (m_tmpOrder)
        take(m_tmpOrder->orderProducts);
    if (m_services.menuCategories)
        for (const auto& category : m_services.menuCategories())
            for (const auto& product : category.products)
                known.push_back(product);
    return known;
}

OrderPostDto OrderStoreBase::overReadBack(OrderPostDto draft, const OrderPostDto& server) const {
    // Fields: the server's copy with what this screen changed; then those fields into the draft,
    // which keeps what only it carries (status, payments, print choices).
    const auto fields = OrderMerge::mergeFields(mergeBase(), draft, server).order;
    draft = OrderMerge::mergeFields(draft, fields, draft).order;
    ImmList<OrderProductModel> lines(OrderMerge::mergeLines(savedLines(), draft.orderProducts.toVector(),
                                                            server.orderProducts.toVector(), lineKey(),
                                                            linesOfPendingUpdate())
                                         .lines);
    if (!(lines == draft.orderProducts))
        draft.orderProducts = std::move(lines);
    // The total is the value of the merged lines: a total taken from a copy may have been made
    // from other lines (another device's save before its own mend).
    if (OrderPricing::allPriced(draft))
        draft.totalPrice = OrderPricing::linesTotal(draft).toDouble();
    return draft;
}

void OrderStoreBase::takeOverServerCopy(OrderPostDto server) {
    if (!(overReadBack(m_order, server) == m_order))
        showOverReadBack(server);
    takeServerCopy(std::move(server));
}

void OrderStoreBase::showOverReadBack(const OrderPostDto& server) {
    OrderPostDto shown = overReadBack(m_order, server);
    if (m_courses)
        m_courses->rebuild(shown.orderProducts);
    setOrder(std::move(shown));
    takeOverLines();
    getTotalPrice();
}

OrderPostDto OrderStoreBase::withOwnPrintChoices(OrderPostDto copy) const {
    copy.shouldPrintCustomerReceipt = m_order.shouldPrintCustomerReceipt;
    copy.shouldPrintKitchenReceipt = m_order.shouldPrintKitchenReceipt;
    return copy;
}

void OrderStoreBase::forgetSentLines() {
    m_sentLines.reset();
    // The server's copy tells whether the pending update was applied.
    m_pendingLines.reset();
}

void OrderStoreBase::takeServerCopy(OrderPostDto server) {
    server = withOwnPrintChoices(std::move(server));
    forgetSentLines();
    noteServerCopy(server);
    handToBoard(server);
    std::optional<OrderPostDto> previous = tmpOrder();
    setTmpOrder(std::move(server));
    savedSideTaken(previous);
}

namespace {

// The kitchen has the order already: Cook would only send it back.
bool pastCook(const OrderPostDto& order) {
    return order.orderStatus != OrderStatus::New && order.orderStatus != OrderStatus::Accepted &&
           order.orderStatus != OrderStatus::None;
}

} // namespace

ButtonStatus OrderStoreBase::statusStep(bool isCook) const {
    // An order wanted as soon as possible goes to the kitchen at once; one already there takes its
    // next step, as its button reads.
    if (isCook || (OrderModelExtension::isAsap(m_order) && !pastCook(m_order)))
        return ButtonStatus::COOK;
    return OrderModelExtension::buttonStatus(m_order);
}

bool OrderStoreBase::closesAfterStatusStep(ButtonStatus primary) const {
    return isClosingPrimary(primary);
}

QCoro::Task<> OrderStoreBase::updateOrderStatus(bool isCook) {
    const ButtonStatus primary = OrderModelExtension::buttonStatus(m_order);
    // Cook on an order the kitchen finished sends it back to the kitchen (a guest wants a dish again):
    // the board's step moves it to In preparation, and the save's slip tells the kitchen what is new.
    if (m_services.changeOrderStatus)
        m_services.changeOrderStatus(m_order, statusStep(isCook));
    if (closesAfterStatusStep(primary))
        closeScreen();
    co_return;
}

QCoro::Task<> OrderStoreBase::cancelOrder() {
    QPointer<OrderStoreBase> self(this);
    Exclusive exclusive(*this);
    std::optional<OrderPostDto> target;
    if (m_creation.isPending()) {
        auto reload = [this]() { return reloadOpenOrders(); };
        const auto user = m_services.currentUser ? m_services.currentUser() : std::nullopt;
        target = co_await m_creation.resolve(reload, user ? user->id : std::nullopt);
        if (!self)
            co_return;
        if (!target) {
            m_creation.finish();
            emit busyChanged();
            co_return;
        }
    } else if (m_order.id && *m_order.id != OrderPostDto::kUnsavedId) {
        target = m_order;
    }
    if (!target || !target->id)
        co_return;
    const std::int64_t id = *target->id;
    // What staff cancel is the order as this screen last knew it from the server.
    const OrderPostDto seen = m_tmpOrder && m_tmpOrder->id == target->id ? *m_tmpOrder : *target;
    // Made before the awaits: GCC destroys a temporary made inside a co_await expression twice.
    const OrderWriteGate writes = gate();
    const auto checked = co_await writes.check(seen, OrderWriteGate::Write::Cancel, OrderStatus::Canceled);
    if (!self)
        co_return;
    if (m_services.removeOrder)
        m_services.removeOrder(id, target->orderStatus);
    try {
        if (!checked.landed) {
            co_await writes.status(id, OrderStatus::Canceled);
            // A payment taken elsewhere while the cancel was on its way is said.
            co_await writes.confirm(seen, OrderWriteGate::Press{OrderStatus::Canceled, false}, true);
        }
    } catch (const OrderStepRefused&) {
        // Stopped on what the read showed: the screen and the board hold the server's copy.
        throw;
    } catch (...) {
        // The board dropped the card at once: put the server's copy back.
        if (self && m_services.refetchOrder)
            m_services.refetchOrder(id);
        throw;
    }
    if (self && m_creation.isPending()) {
        m_creation.finish();
        emit busyChanged();
    }
}

void OrderStoreBase::printReceipt(const OrderPostDto& order, bool printCustomer, bool openDrawer,
                                  bool printKitchen) {
    if (!order.shouldPrintCustomerReceipt && !order.shouldPrintKitchenReceipt && !openDrawer)
        return;
    if (!m_services.printCheck)
        return;
    OrderPostDto printed = orderToPrint(order);
    // An order not accepted yet was never in the kitchen: every line is new to it.
    if (order.orderStatus == OrderStatus::None || order.orderStatus == OrderStatus::New)
        printed.orderProducts =
            ImmList<OrderProductModel>(LineMarks::asSaved(printed.orderProducts.toVector()));
    m_services.printCheck(printed, order.shouldPrintCustomerReceipt && printCustomer, openDrawer,
                          printKitchen && order.shouldPrintKitchenReceipt);
}

void OrderStoreBase::printUpdateReceipts(const OrderPostDto& order, const OrderPostDto& before,
                                         bool printCustomer, bool printKitchen) {
    const auto saved = LineMarks::asSaved(before.orderProducts.toVector());
    auto lines = order.orderProducts.toVector();
    bool priceOnly = false;
    for (const auto& pair : LineMarks::pairLines(saved, lines, lineKey())) {
        if (!pair.saved || !pair.current)
            continue;
        auto& line = lines[*pair.current];
        if (line.isEdited && !line.isNew && !line.isDeleted && line.quantity == saved[*pair.saved].quantity) {
            line.isEdited = false;
            priceOnly = true;
        }
    }
    if (!priceOnly) {
        printReceipt(order, printCustomer, false, printKitchen);
        return;
    }
    OrderPostDto kitchen = order;
    kitchen.orderProducts = ImmList<OrderProductModel>(std::move(lines));
    const bool kitchenChanged =
        !OrderModelExtension::changedProducts(kitchen).empty() || kitchen.cookingTime != before.cookingTime;
    if (printCustomer)
        printReceipt(order, true);
    if (printKitchen && kitchenChanged)
        printReceipt(kitchen, false, false, true);
}

void OrderStoreBase::closeScreen() {
    // Two roads may end in one step (a status step that closes, then the caller's close).
    if (m_screenClosed)
        return;
    m_screenClosed = true;
    emit closed();
    if (m_services.closeScreen)
        m_services.closeScreen();
}

QString OrderStoreBase::failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused& refused) {
        return refused.text();
    } catch (const OrderValidationError& invalid) {
        return QString::fromUtf8(invalid.what());
    } catch (const ApiException& failed) {
        return ApiErrorExtension::errorMessage(failed);
    } catch (...) {
        return translateKey(QStringLiteral("errors.unexpectedError"));
    }
}

bool OrderStoreBase::isLastingFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused& refused) {
        return refused.lasting();
    } catch (...) {
        return ApiErrorExtension::isUnanswered(error);
    }
}

bool OrderStoreBase::isRefusal(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool OrderStoreBase::mayHaveBeenSaved(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused& refused) {
        return refused.translationKey() == QLatin1String("errors.changeOutcomeUnknown") ||
               refused.translationKey() == QLatin1String("errors.orderOutcomeUnknown");
    } catch (const ApiException& failed) {
        return ApiErrorExtension::mayHaveLanded(failed);
    } catch (...) {
        return false;
    }
}

void OrderStoreBase::toastFailure(std::exception_ptr error) {
    tellFailure(failureText(error), isLastingFailure(error), mayHaveBeenSaved(error), namesItsOrder(error));
}

QString OrderStoreBase::payFailureText(std::exception_ptr error, const QString& handOutButton) {
    const QString why = failureText(error);
    const bool maybeSaved = mayHaveBeenSaved(error);
    const bool refused = isRefusal(error);
    // A Pay that hands out says which of its two did not happen: staff must not take the money
    // again, nor give the order away unpaid. A refusal keeps its reason, and an unknown outcome or
    // a line change left unsaved stays the one thing said.
    if (!handOutButton.isEmpty() && !refused && !maybeSaved) {
        const bool paid = std::exchange(m_savedBeforeStepFailed, false);
        if (paid || !hasUnsavedLines())
            return aboutThisOrder(translateKey(paid ? QStringLiteral("toastMessage.paidNotHandedOut")
                                                    : QStringLiteral("toastMessage.notPaidNotHandedOut"),
                                               {why, handOutButton}));
    }
    const QString said = whatBecameOfIt(why, maybeSaved).value_or(why);
    return namesItsOrder(error) ? said : aboutThisOrder(said);
}

bool OrderStoreBase::namesItsOrder(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused& refused) {
        // A refusal with its own text was worded over the server's copy, with the order's number.
        return refused.hasOwnText();
    } catch (...) {
        return false;
    }
}

QString OrderStoreBase::aboutThisOrder(const QString& text) const {
    // Staff with several screens' presses behind them tell which order a message is about; an
    // order not created yet has no number to name.
    return m_order.id && *m_order.id > 0 ? OrderWriteGate::aboutOrder(m_order, text) : text;
}

std::optional<QString> OrderStoreBase::whatBecameOfIt(const QString& why, bool maybeSaved) {
    const bool savedBefore = std::exchange(m_savedBeforeStepFailed, false);
    // "Not saved" beside "may have been saved" would leave staff guessing: the unknown outcome is
    // the one thing said, with what to do for it.
    if (maybeSaved)
        return why;
    // The lines and payment are on the server; what failed is the step after them.
    if (savedBefore)
        return translateKey(QStringLiteral("errors.savedButStepFailed"), {why});
    // Staff must not take a change still on screen for a saved one: the till, the kitchen and
    // the backend would not know of it. Paid or ended, the order keeps its dishes: no press saves
    // the change, so only the reason is said, with its way on.
    if (hasUnsavedLines())
        return isReadOnly() ? why : translateKey(QStringLiteral("errors.changeNotSaved"), {why});
    return std::nullopt;
}

void OrderStoreBase::tellFailure(const QString& why, bool lasting, bool maybeSaved, bool named) {
    const auto said = whatBecameOfIt(why, maybeSaved);
    const QString text = named ? said.value_or(why) : aboutThisOrder(said.value_or(why));
    if (said)
        sayTrouble(text);
    else if (lasting)
        showLastingError(text);
    else if (m_services.showError)
        m_services.showError(text);
}

bool OrderStoreBase::asksPayFirst() const {
    return m_order.orderStatus == OrderStatus::Ready &&
           (m_order.orderPaymentMethods.empty() || OrderMoney::rest(m_order).has_value());
}

bool OrderStoreBase::hasUnsavedLines() const {
    if (m_order.orderStatus == OrderStatus::None || !m_order.id)
        return false;
    // Marks and the records that come with a copy are no change; what the kitchen and the till
    // go by is.
    auto held = [](const std::vector<OrderProductModel>& lines) {
        std::vector<std::string> keys;
        for (const auto& line : LineMarks::asSaved(lines)) {
            // The course too: a line moved to another course reaches the kitchen with it.
            std::string key = std::to_string(line.productId) + '|' + std::to_string(line.quantity) + '|' +
                              std::to_string(line.groupIndex) + '|' +
                              (line.manualPrice ? std::to_string(*line.manualPrice) : std::string());
            for (const auto& option : line.options)
                key +=
                    '|' + std::to_string(option.optionId.value_or(0)) + 'x' + std::to_string(option.quantity);
            keys.push_back(std::move(key));
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    return held(m_order.orderProducts.toVector()) != held(savedLines());
}

void OrderStoreBase::sayPaidOrderMoney(const OrderPostDto& before, const OrderPostDto& saved) {
    if (saved.paymentStatus != PaymentStatus::Paid || !OrderPricing::allPriced(saved) ||
        !OrderPricing::allPriced(before) || OrderMoney::amountDue(saved) == OrderMoney::amountDue(before))
        return;
    if (const auto words = MoneyWords::owed(saved, OrderMoney::unpaid(saved)))
        showLastingError(*words);
    else
        sayTakenOver(saved);
}

void OrderStoreBase::sayTakenOver(const OrderPostDto& order) {
    const auto words = MoneyWords::giveBack(order);
    if (!words)
        return;
    // A later give-back of the order replaces the one said before, on this screen or another.
    if (m_services.showTroubleLasting)
        m_services.showTroubleLasting(*words, MoneyWords::giveBackKey(order.id.value_or(0)));
    else
        showLastingError(*words);
}

QString OrderStoreBase::troubleKey() const {
    // Keyed by the order, so a screen opened again for it settles what an earlier one said; a draft
    // keeps its own number, never reused, until it is an order.
    const bool saved = m_order.id && *m_order.id != OrderPostDto::kUnsavedId;
    return saved ? QStringLiteral("order-change:%1").arg(*m_order.id)
                 : QStringLiteral("draft-change:%1").arg(m_draftNumber);
}

void OrderStoreBase::sayTrouble(const QString& message) {
    if (m_services.showTroubleLasting)
        m_services.showTroubleLasting(message, troubleKey());
    else
        showLastingError(message);
}

void OrderStoreBase::settleTrouble() {
    if (!m_services.settleMessage)
        return;
    m_services.settleMessage(troubleKey());
    // What the draft said before it became this order is settled with it.
    m_services.settleMessage(QStringLiteral("draft-change:%1").arg(m_draftNumber));
}

void OrderStoreBase::showLastingError(const QString& message) {
    if (m_services.showLastingError)
        m_services.showLastingError(message);
    else if (m_services.showError)
        m_services.showError(message);
}

void OrderStoreBase::toastSendFailure(std::exception_ptr error, CookingTimeChoice::FailureText otherwise) {
    try {
        std::rethrow_exception(error);
    } catch (const OrderStepRefused&) {
        toastFailure(error);
        return;
    } catch (const std::exception& failed) {
        qCWarning(lcOrderStore) << "send failed:" << failed.what();
    } catch (...) {
        qCWarning(lcOrderStore) << "send failed";
    }
    // With lines still unsaved the reason is the request's own (no answer, refused): staff decide
    // from it whether to press again.
    tellFailure(hasUnsavedLines() ? failureText(error) : CookingTimeChoice::failureText(otherwise, error),
                false, mayHaveBeenSaved(error));
}

void OrderStoreBase::send(int minutes, bool printKitchen, bool shouldPrint, bool updateStatus) {
    SendOptions options{minutes < 0 ? std::nullopt : std::optional<int>(minutes), printKitchen, shouldPrint,
                        updateStatus};
    [](QPointer<OrderStoreBase> self, SendOptions options) -> QCoro::Task<> {
        try {
            co_await self->sendOrder(options);
        } catch (...) {
            if (self)
                self->toastFailure(std::current_exception());
        }
    }(this, options);
}

bool OrderStoreBase::asksBeforeClose() const {
    return (m_order.orderStatus == OrderStatus::None && !m_order.orderProducts.empty()) || hasUnsavedLines();
}

QString OrderStoreBase::closeQuestion() const {
    return m_order.orderStatus == OrderStatus::None ? QStringLiteral("close") : QStringLiteral("discard");
}

void OrderStoreBase::printCustomerCheck() {
    if (m_services.printCheck)
        m_services.printCheck(m_order, true, false, false);
}

void OrderStoreBase::cancel() {
    runToasted([this] { return cancelOrder(); });
}

OrderPostDto OrderStoreBase::blankOrder(OrderType type, bool isReadyMode) const {
    OrderPostDto o;
    o.id = OrderPostDto::kUnsavedId;
    o.type = type;
    if (const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt)
        o.branchId = branch->id;
    o.businessEntityId =
        m_services.sessionBusinessEntityId ? m_services.sessionBusinessEntityId() : std::nullopt;
    o.cookingTime = 0;
    o.totalPrice = 0;
    o.discount = 0;
    o.change = 0;
    o.orderStatus = OrderStatus::None;
    o.mode = OrderMode::Offline;
    o.paymentStatus = PaymentStatus::UnPaid;
    o.orderProducts = ImmList<OrderProductModel>(std::vector<OrderProductModel>{});
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{});
    o.dailyNumber = 0;
    o.useBonuses = false;
    o.shouldPrintKitchenReceipt = true;
    o.shouldPrintCustomerReceipt = true;
    o.finalized = true;
    o.timeElapsedInSeconds = 0;
    o.platformType = "Pos";
    o.isReadyMode = isReadyMode;
    return o;
}

void OrderStoreBase::cancelThen(std::function<void()> then) {
    [](QPointer<OrderStoreBase> self, std::function<void()> then) -> QCoro::Task<> {
        try {
            auto task = self->cancelOrder();
            co_await task;
        } catch (...) {
            if (self)
                self->toastFailure(std::current_exception());
            co_return;
        }
        if (self && then)
            then();
    }(this, std::move(then));
}

void OrderStoreBase::runToasted(std::function<QCoro::Task<>()> step) {
    [](QPointer<OrderStoreBase> self, std::function<QCoro::Task<>()> step) -> QCoro::Task<> {
        try {
            auto task = step();
            co_await task;
        } catch (...) {
            if (self)
                self->toastFailure(std::current_exception());
        }
    }(this, std::move(step));
}

QString OrderStoreBase::orderStatusName() const {
    return QString::fromStdString(enumName(m_order.orderStatus));
}

QString OrderStoreBase::paymentStatusName() const {
    return QString::fromStdString(enumName(m_order.paymentStatus));
}
