#include "store/order_store/payable_order_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_write_gate.h"
#include "store/order_store/payment_lines.h"

#include <algorithm>

PayableOrderState::PayableOrderState(OrderStoreServices services, OrderPostDto order, QObject* parent)
    : OrderStoreBase(std::move(services), std::move(order), parent) {
    connect(this, &OrderStoreBase::orderChanged, this, &PayableOrderState::paymentChanged);
}

std::optional<BranchModel> PayableOrderState::branch() const {
    return m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
}

ImmList<PaymentMethodsModel> PayableOrderState::paymentMethods() const {
    const auto current = branch();
    return current ? OrderPricing::payTabMethods(*current, order()) : ImmList<PaymentMethodsModel>{};
}

FiscalPrices PayableOrderState::priceListByFiscals() const {
    return OrderPricing::priceListByFiscals(order(), fiscalRules());
}

FiscalPrices PayableOrderState::amountsDue(const OrderPostDto& order) const {
    const auto prices = OrderPricing::priceListByFiscals(order, fiscalRules());
    // Money taken already pays its entity's part (a bonus paid included): each block takes only the
    // rest of its own lines.
    if (OrderMoney::holdsTaken(order))
        return OrderMoney::restByBlocks(order, prices);
    const auto bonus = subtractsBonus() ? bonusAmount() : std::nullopt;
    return OrderPricing::amountsDue(order, prices, bonus.value_or(Decimal(0)));
}

Decimal PayableOrderState::toPay(std::int64_t key) const {
    return OrderPricing::priceFor(amountsDue(order()), key).value_or(Decimal(0));
}

std::optional<std::int64_t> PayableOrderState::bonusId() const {
    return OrderPricing::bonusId(paymentMethods());
}

std::optional<Decimal> PayableOrderState::bonusAmount() const {
    const auto current = branch();
    return current ? OrderPricing::bonusAmount(order(), *current) : std::nullopt;
}

std::vector<PaymentValidationState*> PayableOrderState::liveBlocks() const {
    std::vector<PaymentValidationState*> live;
    for (const auto& block : m_blocks)
        if (block)
            live.push_back(block);
    return live;
}

std::vector<BlockAmounts> PayableOrderState::blockAmounts() const {
    std::vector<BlockAmounts> blocks;
    for (const auto* block : liveBlocks())
        blocks.push_back(
            {block->fiscalizationId(), block->enteredAmount(), block->chargeAmount(), block->canPays()});
    return blocks;
}

Decimal PayableOrderState::chargeAmount() const {
    return OrderPricing::chargeSum(blockAmounts());
}

bool PayableOrderState::canPayOther() const {
    return OrderPricing::allBlocksCovered(blockAmounts());
}

bool PayableOrderState::canPay() const {
    return OrderPricing::canPay(order(), blockAmounts(), paymentMethods(), m_isBonusValid, m_invalidDiscount);
}

void PayableOrderState::setBonusValid(bool valid) {
    if (m_isBonusValid == valid)
        return;
    m_isBonusValid = valid;
    emit paymentChanged();
}

void PayableOrderState::setPercent(bool percent) {
    if (m_isPercent == percent)
        return;
    m_isPercent = percent;
    emit paymentChanged();
}

void PayableOrderState::setInvalidDiscount(bool invalid) {
    if (m_invalidDiscount == invalid)
        return;
    m_invalidDiscount = invalid;
    emit paymentChanged();
}

bool PayableOrderState::isDiscountChanged() const {
    return tmpOrder() && order().discount != tmpOrder()->discount;
}

bool PayableOrderState::isTypedTextChanged() const {
    const auto& saved = tmpOrder();
    return saved && (order().note.value_or("") != saved->note.value_or("") ||
                     order().clientName.value_or("") != saved->clientName.value_or(""));
}

void PayableOrderState::addPaymentBlock(PaymentValidationState* block) {
    if (!block || std::find(m_blocks.begin(), m_blocks.end(), block) != m_blocks.end())
        return;
    // A block made for the order now replaces the one its key had: one left over from an earlier
    // panel would pay its amount a second time.
    for (auto& earlier : m_blocks)
        if (earlier && earlier->fiscalizationId() == block->fiscalizationId()) {
            disconnect(earlier, nullptr, this, nullptr);
            earlier = nullptr;
        }
    std::erase_if(m_blocks, [](const QPointer<PaymentValidationState>& b) { return b.isNull(); });
    m_blocks.emplace_back(block);
    connect(block, &PaymentValidationState::changed, this, &PayableOrderState::paymentChanged);
    connect(block, &QObject::destroyed, this, &PayableOrderState::paymentChanged);
    emit paymentChanged();
}

void PayableOrderState::refuseUnbalancedPayment() {
    // The panel makes its blocks again from the order; until then nothing can be paid.
    clearPaymentBlocks();
    emit paymentBlocksRenewed();
    throw OrderStepRefused("toastMessage.paymentNotAddingUp");
}

void PayableOrderState::disposePaymentBlocks() {
    for (auto* block : liveBlocks())
        block->dispose();
    clearPaymentBlocks();
}

void PayableOrderState::clearPaymentBlocks() {
    for (const auto& block : m_blocks)
        if (block)
            disconnect(block, nullptr, this, nullptr);
    m_blocks.clear();
    emit paymentChanged();
}

QString PayableOrderState::toPayText(qint64 key) const {
    return QString::fromStdString(toPay(key).toStringAsFixed(2));
}

void PayableOrderState::updateTextFields() {
    for (auto* block : liveBlocks())
        block->updateTextField();
}

void PayableOrderState::setDiscount(double value) {
    OrderPostDto next = order();
    next.discount = OrderPricing::discountFor(next, value, m_isPercent);
    // What each block has typed now makes up that block's new amount due.
    const auto due = amountsDue(next);
    for (auto* block : liveBlocks()) {
        auto entered = block->enteredAmount();
        std::vector<Decimal> typed;
        for (const auto& entry : entered)
            typed.push_back(entry.second);
        const auto rescaled = OrderPricing::rescaledTo(
            typed, OrderPricing::priceFor(due, block->fiscalizationId()).value_or(Decimal(0)));
        for (std::size_t e = 0; e < entered.size(); ++e)
            entered[e].second = rescaled[e];
        block->setEnteredAmount(std::move(entered));
    }
    setOrder(std::move(next));
}

void PayableOrderState::onChangedDiscount(const QString& text) {
    const auto input = OrderPricing::readDiscountText(text.toStdString(), m_isPercent, order().totalPrice);
    if (input.invalid)
        setInvalidDiscount(true);
    setDiscount(input.value);
    if (!input.invalid)
        setInvalidDiscount(false);
    m_typedDiscount = text;
    m_typedOrderId = order().id;
    m_typedPercent = m_isPercent;
    m_typedDiscountValue = order().discount;
}

void PayableOrderState::applyOrderUpdate(const OrderPostDto& incoming) {
    const auto typed = m_isPercent ? typedDiscount() : std::nullopt;
    OrderStoreBase::applyOrderUpdate(incoming);
    // Only while the merge kept this screen's discount: one set elsewhere wins over an untouched field.
    if (!typed || order().discount != m_typedDiscountValue)
        return;
    // The percentage is taken of the copy's lines, but what staff typed stays as typed: a copy that
    // leaves the amount due leaves it right, and one that changes it is refused at Pay (a card share
    // already taken on the card terminal is never changed silently).
    OrderPostDto next = order();
    next.discount = OrderPricing::discountFor(
        next, OrderPricing::readDiscountText(typed->toStdString(), true, next.totalPrice).value, true);
    setOrder(std::move(next));
    m_typedDiscountValue = order().discount;
}

std::optional<QString> PayableOrderState::typedDiscount() const {
    if (order().discount == 0 || order().id != m_typedOrderId || order().discount != m_typedDiscountValue ||
        m_isPercent != m_typedPercent)
        return std::nullopt;
    return m_typedDiscount;
}

QString PayableOrderState::onValidateDiscountPrice(const QString& text) {
    const auto error = OrderPricing::discountTextError(text.toStdString(), m_isPercent, order().totalPrice);
    if (error)
        return QString::fromStdString(*error);
    if (!text.isEmpty())
        setInvalidDiscount(false);
    return {};
}

void PayableOrderState::onChangedCustomerPrint(bool value) {
    OrderPostDto next = order();
    next.shouldPrintCustomerReceipt = value;
    setOrder(std::move(next));
    if (order().id && m_services.updateOrderCustomerPrintStatus)
        m_services.updateOrderCustomerPrintStatus(*order().id, value);
}

void PayableOrderState::resetTypedAmounts() {
    OrderPostDto next = order();
    next.discount = 0;
    // Money taken stays: only a Pay books money, and the order then shows the rest or what to give back.
    next.orderPaymentMethods = OrderMoney::takenLines(next);
    setOrder(std::move(next));
    setPercent(false);
    for (auto* block : liveBlocks()) {
        auto entered = block->enteredAmount();
        for (auto& entry : entered)
            entry.second = Decimal(0);
        block->setEnteredAmount(std::move(entered));
    }
}

bool PayableOrderState::usesBonus(const OrderPostDto& order) const {
    const auto bonus = bonusId();
    return bonus && std::any_of(order.orderPaymentMethods.begin(), order.orderPaymentMethods.end(),
                                [&](const OrderPaymentModel& p) { return p.paymentMethodId == *bonus; });
}

void PayableOrderState::resetPayment() {
    resetTypedAmounts();
    // Nothing typed is left, the bonus included.
    setBonusValid(true);
    changePaymentTabStatus(false);
}

bool PayableOrderState::drawerOn() const {
    return m_services.drawerSettingOn && m_services.drawerSettingOn();
}

void PayableOrderState::openDrawer(const std::vector<OrderPaymentModel>& lines, bool saved) {
    const auto methods = paymentMethods();
    const bool cash = std::any_of(lines.begin(), lines.end(), [&](const OrderPaymentModel& line) {
        return PaymentLines::isCashLine(line, methods);
    });
    if (!cash)
        return;
    // A connected printer opens the drawer, as for a saved order; the companion only stands in
    // for a terminal without one.
    const bool printer = m_services.printerConnected && m_services.printerConnected();
    if (saved || printer) {
        if (drawerOn() && m_services.printerOpenDrawer)
            m_services.printerOpenDrawer();
    } else if ((!companionDrawerNeedsSetting() || drawerOn()) && m_services.companionOpenDrawer) {
        ErrorReporter::guarded(handDrawerToCompanion());
    }
}

QCoro::Task<> PayableOrderState::handDrawerToCompanion() {
    QPointer<PayableOrderState> self(this);
    const bool opened = co_await m_services.companionOpenDrawer();
    if (self && !opened)
        showLastingError(translateKey(QStringLiteral("toastMessage.drawerNotOpened")));
}

QCoro::Task<> PayableOrderState::onPay(bool isPickedUp, bool isWithoutPayment,
                                       std::optional<QString> reason) {
    if (isWithoutPayment) {
        co_await sendOrderWithoutPayment(reason.value_or(QString()));
        co_return;
    }
    ensureEditable();
    std::optional<OrderPostDto> checked;
    if (order().orderStatus != OrderStatus::None) {
        QPointer<PayableOrderState> self(this);
        checked = co_await catchUpBeforePay();
        if (!self)
            co_return;
    }
    const auto methods = paymentMethods();
    const auto blocks = blockAmounts();
    const auto picked = PaymentLines::pickedMethods(methods, blocks);
    const auto lines = typedPaymentLines();
    if (!lines)
        throw OrderStepRefused("errors.unexpectedError");
    OrderPostDto paid = order();
    if (paid.mode != OrderMode::Online)
        paid.change = chargeAmount().toDouble();
    if (!PaymentLines::addsUp(picked, chargeAmount(), blocks, amountsDue(order())))
        refuseUnbalancedPayment();
    m_pickedMethods = picked;
    auto booked = withTakenLines(*lines);
    const auto user = m_services.currentUser ? m_services.currentUser() : std::nullopt;
    paid.businessEntityId =
        user && user->businessEntity ? std::optional(user->businessEntity->id) : std::nullopt;
    // A saved order's hand-out is its own step after the payment: a status in the payment's update
    // would write over a cancel that met it.
    if (isPickedUp && order().orderStatus == OrderStatus::None)
        paid.orderStatus = OrderStatus::PickedUp;
    paid.orderPaymentMethods = std::move(booked);
    if (order().orderStatus == OrderStatus::None)
        co_await payLocally(std::move(paid));
    else
        co_await paySaved(std::move(paid), isPickedUp, std::move(*checked));
}

namespace {

// The server's copy is closed, or paid in full: a payment booked over it would charge twice or
// reopen an order that has ended. A paid order whose money taken falls short is still payable.
bool isNoLongerPayable(const OrderPostDto& server) {
    if (OrderEdit::hasEnded(server))
        return true;
    return server.paymentStatus == PaymentStatus::Paid && !OrderMoney::rest(server);
}

} // namespace

ImmList<OrderPaymentModel> PayableOrderState::withTakenLines(const ImmList<OrderPaymentModel>& typed) const {
    // The lines taken before (the server's, as read just before the payment) stay; a payment adds
    // its own after them.
    std::vector<OrderPaymentModel> booked = OrderMoney::takenLines(order()).toVector();
    booked.insert(booked.end(), typed.begin(), typed.end());
    return ImmList<OrderPaymentModel>(std::move(booked));
}

std::optional<ImmList<OrderPaymentModel>> PayableOrderState::typedPaymentLines() const {
    const auto methods = paymentMethods();
    const auto blocks = blockAmounts();
    return PaymentLines::orderPaymentLines(order(), PaymentLines::pickedMethods(methods, blocks), methods,
                                           blocks);
}

QCoro::Task<OrderPostDto> PayableOrderState::catchUpBeforePay() {
    const auto id = order().id;
    if (!id)
        throw OrderStepRefused("errors.unexpectedError");
    QPointer<PayableOrderState> self(this);
    // What the amounts were typed for: a board copy may also arrive while the order is read.
    const auto due = amountsDue(order());
    std::optional<OrderPostDto> server;
    {
        Exclusive exclusive(*this);
        // Read back too early, the copy would not show an unanswered save of this terminal still
        // on its way.
        if (readBackWait().count() > 0)
            throw OrderStepRefused("errors.changeOutcomeUnknown");
        OrderWriteGate::refuseDuringOwnRequest(*id);
        server = co_await OrderEdit::readBack(*id);
    }
    if (!self)
        co_return *server;
    // This screen's own payment, which the last save may have booked unseen, is finished by the update road.
    const auto typed = typedPaymentLines();
    const bool ownPayment = isSaveUnresolved() && typed &&
                            OrderEdit::samePayments(server->orderPaymentMethods, withTakenLines(*typed));
    if (!ownPayment && isNoLongerPayable(*server)) {
        refuseOverServerCopy(*server, "toastMessage.orderNotPayable");
    }
    refuseMovedElsewhere(*server);
    // After an unknown outcome the update road takes the copy itself, and this screen's lines win:
    // what it would book on is this screen's order over the copy, and that is what the amounts
    // typed must still pay, also when this screen's own payment is found there (the road then
    // finishes it rather than booking it again).
    if (isSaveUnresolved()) {
        if (amountsDue(overServerCopy(*server)) == due)
            co_return *server;
        handToBoard(*server);
        takeOverServerCopy(*server);
        throw OrderStepRefused("toastMessage.amountDueChanged");
    }
    // Following the copy may refill the blocks; while the amounts due stand, what staff typed
    // (a card share included) is what they pay with.
    std::vector<std::pair<std::int64_t, PaymentValidationState::EnteredAmounts>> typedPerBlock;
    for (const auto* block : liveBlocks())
        typedPerBlock.emplace_back(block->fiscalizationId(), block->enteredAmount());
    handToBoard(*server);
    followServerCopy(*server);
    if (amountsDue(order()) != due)
        throw OrderStepRefused("toastMessage.amountDueChanged");
    for (auto* block : liveBlocks())
        for (const auto& [fiscalizationId, entered] : typedPerBlock)
            if (block->fiscalizationId() == fiscalizationId && block->enteredAmount() != entered)
                block->setEnteredAmount(entered);
    co_return *server;
}

void PayableOrderState::refuseMovedElsewhere(const OrderPostDto& server) {
    // After an unknown outcome of this screen's own save the copy may hold its own change: the
    // update road compares it.
    if (isSaveUnresolved())
        return;
    // A kitchen step taken elsewhere on an open order changes nothing a payment depends on, and an
    // order paid in full elsewhere is refused as no longer payable: what was paid must be as seen.
    const OrderPostDto seen = tmpOrder().value_or(order());
    if (!OrderEdit::samePayments(server.orderPaymentMethods, seen.orderPaymentMethods))
        refuseOverServerCopy(server, "toastMessage.orderMoneyChangedElsewhere");
}

QCoro::Task<> PayableOrderState::payLocally(OrderPostDto paid) {
    // Kept on the terminal until the order is created with it.
    setOrder(std::move(paid));
    openDrawer(m_pickedMethods, false);
    changePaymentTabStatus(true);
    setTmpOrder(order());
    setEditingProducts(false);
    co_return;
}

QCoro::Task<> PayableOrderState::paySaved(OrderPostDto paid, bool isPickedUp, OrderPostDto checked) {
    QPointer<PayableOrderState> self(this);
    Exclusive exclusive(*this);
    paid.paymentStatus = PaymentStatus::Paid;
    // A named function: GCC destroys a capturing closure made inside a co_await expression twice.
    const Requests steps = [isPickedUp, checked, writes = gate()](const OrderPostDto& c) -> QCoro::Task<> {
        co_await writes.paymentStatus(*c.id, c.paymentStatus);
        if (!isPickedUp)
            co_return;
        // Completed would write over a cancel that met the payment: the order is read first.
        OrderWriteGate::Press paying{std::nullopt, true};
        paying.sentLines = c.orderPaymentMethods;
        paying.sentDiscount = c.discount;
        paying.sentBonus = c.useBonuses;
        co_await writes.confirm(checked, paying);
        co_await writes.status(*c.id, OrderStatus::Completed);
    };
    co_await updateWith(paid, SendOptions{std::nullopt, true, false, false, &checked}, steps);
    if (!self)
        co_return;
    co_await checkPaymentKept(checked, isPickedUp);
    if (!self)
        co_return;
    if (isPickedUp) {
        OrderPostDto handedOut = order();
        handedOut.orderStatus = OrderStatus::PickedUp;
        setOrder(std::move(handedOut));
    }
    changePaymentTabStatus(true);
    openDrawer(m_pickedMethods, true);
    const OrderPostDto receipt = order();
    const auto methods = paymentMethods();
    // The drawer opens for cash taken now, not for the lines taken before.
    const bool drawer = drawerOn() && std::any_of(m_pickedMethods.begin(), m_pickedMethods.end(),
                                                  [&](const OrderPaymentModel& p) {
                                                      return PaymentLines::isCashLine(p, methods);
                                                  });
    const bool kitchen = receipt.shouldPrintKitchenReceipt && tmpOrder() &&
                         OrderModelExtension::isOrderChanged(receipt, *tmpOrder());
    settlePaid(receipt, drawer, kitchen, isPickedUp);
}

QCoro::Task<> PayableOrderState::checkPaymentKept(OrderPostDto before, bool pickedUp) {
    QPointer<PayableOrderState> self(this);
    const OrderPostDto sent = order();
    std::optional<OrderPostDto> server;
    try {
        server = co_await OrderEdit::readBack(*sent.id);
    } catch (...) {
        // The payment was accepted; a failed look cannot tell more.
        co_return;
    }
    if (!self)
        co_return;
    const auto cents = [](double amount) { return Decimal::fromDouble(amount).round(2); };
    if (OrderEdit::samePayments(server->orderPaymentMethods, sent.orderPaymentMethods) &&
        cents(server->change) == cents(sent.change)) {
        // Kept, on an order that may have been cancelled, completed or grown while the payment was on
        // its way: then no receipt and no drawer, and staff are told what was booked or is unpaid.
        const OrderWriteGate writes = gate();
        writes.readAnswer(
            before,
            OrderWriteGate::Press{pickedUp ? std::optional(OrderStatus::Completed) : std::nullopt, true},
            *server);
        co_return;
    }
    showServerOrder(*server);
    OrderWriteGate::Press paying{std::nullopt, true};
    paying.sentLines = sent.orderPaymentMethods;
    paying.sentDiscount = sent.discount;
    paying.sentBonus = usesBonus(sent);
    throw OrderStepRefused("toastMessage.paymentNotKept",
                           OrderWriteGate::notKeptText(before, paying, *server));
}

void PayableOrderState::settlePaid(const OrderPostDto& receipt, bool drawer, bool kitchen, bool) {
    setTmpOrder(receipt);
    setEditingProducts(false);
    printReceipt(receipt, receipt.shouldPrintCustomerReceipt, drawer, kitchen);
    closeScreen();
}

QCoro::Task<> PayableOrderState::sendOrderWithoutPayment(QString reason) {
    QPointer<PayableOrderState> self(this);
    Exclusive exclusive(*this);
    refuseOverMoneyTaken(order());
    validateBeforeSend();
    OrderPostDto draft = order();
    draft.reason = reason.toStdString();
    // A named function: GCC destroys a capturing closure made inside a co_await expression twice.
    const Requests completion = [writes = gate()](const OrderPostDto& c) -> QCoro::Task<> {
        co_await writes.status(*c.id, OrderStatus::CompletedUnpaid);
        // A payment taken elsewhere while the step was on its way is said, and nothing is printed.
        co_await writes.confirm(c, OrderWriteGate::Press{OrderStatus::CompletedUnpaid, false}, true);
    };
    if (draft.orderStatus == OrderStatus::None && !isLocked()) {
        // The reason travels with the create; the order stays unsent until then.
        setOrder(draft);
    }
    if (order().orderStatus == OrderStatus::None) {
        // Completing an order that was never sent: create it, then complete the created record.
        OrderPostDto created = co_await createOrder(0, completion);
        if (!self)
            co_return;
        OrderPostDto done = order();
        done.id = created.id;
        done.created = created.created;
        done.paymentStatus = created.paymentStatus;
        done.orderStatus = OrderStatus::CompletedUnpaid;
        setOrder(done);
        setTmpOrder(std::move(done));
        co_return;
    }
    // Paid, cancelled or closed on another device: completing it would bring it back as completed.
    std::optional<OrderPostDto> checked;
    if (const auto id = order().id) {
        if (readBackWait().count() > 0)
            throw OrderStepRefused("errors.changeOutcomeUnknown");
        OrderWriteGate::refuseDuringOwnRequest(*id);
        OrderPostDto server = co_await OrderEdit::readBack(*id);
        if (!self)
            co_return;
        // This screen's own completion, whose answer was lost, landed: it is finished, not refused.
        if (m_completionSent && server.orderStatus == OrderStatus::CompletedUnpaid &&
            server.paymentStatus != PaymentStatus::Paid) {
            finishCompletion();
            co_return;
        }
        if (server.paymentStatus == PaymentStatus::Paid || isNoLongerPayable(server)) {
            refuseOverServerCopy(server, "toastMessage.orderNotPayable");
        }
        refuseMovedElsewhere(server);
        // Completing unpaid ends what the order costs: staff complete the amount they saw.
        if (!isSaveUnresolved() &&
            OrderMoney::amountDue(server) != OrderMoney::amountDue(tmpOrder().value_or(order())))
            refuseOverServerCopy(server, "toastMessage.orderMoneyChangedElsewhere");
        // Money taken on another device since this screen's copy: the screen shows it too.
        if (MoneyWords::withoutPaymentOverTaken(server)) {
            showServerOrder(server);
            refuseOverMoneyTaken(server);
        }
        checked = std::move(server);
    }
    m_completionSent = true;
    try {
        co_await updateWith(
            draft, SendOptions{std::nullopt, true, true, false, checked ? &*checked : nullptr}, completion);
    } catch (const OrderStepRefused&) {
        // Refused or stopped on what an answer showed: the outcome is known, and a completion found
        // on the next press is another device's, not this one's.
        if (self)
            m_completionSent = false;
        throw;
    }
    if (!self)
        co_return;
    finishCompletion();
}

void PayableOrderState::refuseOverMoneyTaken(const OrderPostDto& order) const {
    if (const auto words = MoneyWords::withoutPaymentOverTaken(order))
        throw OrderStepRefused("toastMessage.withoutPaymentOverTaken", *words);
}

void PayableOrderState::finishCompletion() {
    m_completionSent = false;
    OrderPostDto done = order();
    done.orderStatus = OrderStatus::CompletedUnpaid;
    setOrder(done);
    if (tmpOrder() && !OrderModelExtension::isOrderChanged(done, *tmpOrder()))
        printReceipt(done, true);
}

void PayableOrderState::pay(bool isPickedUp, bool isWithoutPayment, const QString& reason) {
    const auto why = isWithoutPayment ? std::optional<QString>(reason) : std::nullopt;
    runToasted(
        [this, isPickedUp, isWithoutPayment, why] { return onPay(isPickedUp, isWithoutPayment, why); });
}

QVariantList PayableOrderState::fiscalKeysForView() const {
    auto prices = priceListByFiscals();
    std::sort(prices.begin(), prices.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QVariantList keys;
    for (const auto& [key, value] : prices)
        keys.append(QVariant::fromValue<qint64>(key));
    return keys;
}
