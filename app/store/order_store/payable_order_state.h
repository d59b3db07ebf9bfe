#pragma once

#include "store/order_store/order_pricing.h"
#include "store/order_store/order_store_base.h"
#include "store/order_store/pay_panel_kind.h"
#include "store/payment_validation_state/payment_validation_state.h"

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The order store a payment panel works on: the payment blocks on screen, the
// amount due per block, the discount, the bonus and whether the order may be
// paid. The quick store's own members are virtual with neutral defaults.
class PayableOrderState : public OrderStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each order screen makes its own store")
    Q_PROPERTY(bool canPay READ canPay NOTIFY paymentChanged)
    Q_PROPERTY(bool invalidDiscount READ invalidDiscount NOTIFY paymentChanged)
    Q_PROPERTY(bool isBonusValid READ isBonusValid WRITE setBonusValid NOTIFY paymentChanged)
    Q_PROPERTY(bool isPercent READ isPercent WRITE setPercent NOTIFY paymentChanged)
    Q_PROPERTY(QVariantList fiscalKeys READ fiscalKeysForView NOTIFY paymentChanged)
    Q_PROPERTY(bool isEnabledPayButtons READ isEnabledPayButtons NOTIFY paymentChanged)
public:
    ImmList<PaymentMethodsModel> paymentMethods() const;
    FiscalPrices priceListByFiscals() const;
    // The amount due per block, in cents that add up to the total to pay.
    FiscalPrices amountsDue(const OrderPostDto& order) const;
    // The amount due in one block.
    Decimal toPay(std::int64_t key) const;
    std::optional<std::int64_t> bonusId() const;
    // The bonus already paid on the order.
    virtual std::optional<Decimal> bonusAmount() const;
    // The amounts typed in the blocks on screen, block after block.
    std::vector<BlockAmounts> blockAmounts() const;
    Decimal chargeAmount() const;
    bool canPayOther() const;
    bool canPay() const;
    bool invalidDiscount() const { return m_invalidDiscount; }
    void setInvalidDiscount(bool invalid);
    bool isBonusValid() const { return m_isBonusValid; }
    void setBonusValid(bool valid);
    bool isPercent() const { return m_isPercent; }
    void setPercent(bool percent);
    bool isDiscountChanged() const;
    // A saved order whose note or client name was typed here and not sent yet.
    bool isTypedTextChanged() const;
    // The same, or a discount typed here: a press that moves the order on sends them first.
    bool hasUnsentTypedFields() const { return isDiscountChanged() || isTypedTextChanged(); }

    // The blocks of the panel: emptied, then each block added. A block is
    // dropped when it is destroyed.
    Q_INVOKABLE void addPaymentBlock(PaymentValidationState* block);
    Q_INVOKABLE void clearPaymentBlocks();
    Q_INVOKABLE QString toPayText(qint64 key) const;
    // Every block's fields rewritten from its amounts (after a discount rescaled them).
    Q_INVOKABLE void updateTextFields();

    // Writes the discount and rescales what was typed in every block.
    Q_INVOKABLE void setDiscount(double value);
    Q_INVOKABLE void onChangedDiscount(const QString& text);
    // The validator's message; empty when acceptable.
    Q_INVOKABLE QString onValidateDiscountPrice(const QString& text);
    // The discount text as typed, while the order it was typed for still carries the discount
    // it gave in the mode it was typed in; none otherwise.
    std::optional<QString> typedDiscount() const;

    // Pays from the typed amounts: an unsent order locally (it is created
    // with its payments), a saved one through its update, payment status and,
    // when handed out, completion; then prints and closes. Or completes the
    // order without payment.
    virtual QCoro::Task<> onPay(bool isPickedUp = false, bool isWithoutPayment = false,
                                std::optional<QString> reason = std::nullopt);
    // The payment lines of the last payment, before the change came off.
    const std::vector<OrderPaymentModel>& pickedMethods() const { return m_pickedMethods; }
    // Discount, payments and typed amounts back to nothing; the PAY tab unfinished.
    void resetPayment();
    // The QML door of onPay: runs it and toasts a failure.
    Q_INVOKABLE void pay(bool isPickedUp = false, bool isWithoutPayment = false, const QString& reason = {});

    // The screen whose panel this store feeds.
    virtual PayPanelKind panelKind() const = 0;
    // The customer-receipt switch: the order and the board's copy of it, nothing sent.
    Q_INVOKABLE void onChangedCustomerPrint(bool value);

    // Quick store only.
    virtual bool isEnabledPayButtons() const { return canPay() && !invalidDiscount(); }
    Q_INVOKABLE virtual void onChangedKitchenPrint(bool) {}
    Q_INVOKABLE virtual void onChangeOrder() {}

signals:
    void paymentChanged();
    // The blocks on screen were dropped: each is to be made again from the order.
    void paymentBlocksRenewed();

protected:
    PayableOrderState(OrderStoreServices services, OrderPostDto order, QObject* parent);

    std::optional<BranchModel> branch() const;
    // How this store prices lines into blocks.
    virtual FiscalRules fiscalRules() const { return {}; }
    // The bonus paid on the order comes off the amount due of every block.
    virtual bool subtractsBonus() const { return false; }
    // Every typed amount at 0, percent mode off, the discount and payment lines gone.
    void resetTypedAmounts();
    // One of the order's payments is made with the bonus method.
    bool usesBonus(const OrderPostDto& order) const;

    // Every block's entries dropped, then the blocks.
    void disposePaymentBlocks();
    // A percentage typed here stays one: after the server's copy it is taken of the lines the
    // order holds now.
    void applyOrderUpdate(const OrderPostDto& incoming) override;

    // ---- hooks ----
    virtual void changePaymentTabStatus(bool) {}
    // The companion's drawer hand-off for an unsaved order waits for the DRAWER setting too.
    virtual bool companionDrawerNeedsSetting() const { return false; }
    // A saved order was paid (and handed out): take it as saved, print, close.
    virtual void settlePaid(const OrderPostDto& receipt, bool drawer, bool kitchen, bool isPickedUp);

private:
    // Before a saved order is paid the server's copy is read and followed: another device's change
    // or this screen's own save whose answer was lost may not have reached the board. Throws, so
    // that nothing is booked, when that changed the amount due or the order can no longer be paid.
    // The copy read is the one the payment is booked on: nothing is read between check and write.
    QCoro::Task<OrderPostDto> catchUpBeforePay();
    // A payment whose lines do not make the amount due is not sent: the blocks are made again from
    // the order and staff are told. Throws.
    [[noreturn]] void refuseUnbalancedPayment();
    // The payment lines the typed amounts make; none when they make none.
    std::optional<ImmList<OrderPaymentModel>> typedPaymentLines() const;
    // What a payment of `typed` books: the money taken before, then `typed`.
    ImmList<OrderPaymentModel> withTakenLines(const ImmList<OrderPaymentModel>& typed) const;
    QCoro::Task<> payLocally(OrderPostDto paid);
    // A completion without payment went through: the screen shows it and prints its receipt.
    void finishCompletion();
    QCoro::Task<> paySaved(OrderPostDto paid, bool isPickedUp, OrderPostDto checked);
    // Refuses a press whose order's payment status or payments changed on the server since this
    // screen last saw it: staff press again on what they now see.
    void refuseMovedElsewhere(const OrderPostDto& server);
    // The backend keeps the last payment list it was sent (it has no versions): another terminal
    // paying within the same moments replaces this one's unseen. After the payment was accepted
    // the order is read back; when it holds other payments, that is refused at once (no drawer,
    // no Paid receipt) and the screen shows the server's copy.
    // `before` is the server's copy the press checked: what tells a discount or bonus the press
    // added itself, which the message names when it stayed on the order.
    QCoro::Task<> checkPaymentKept(OrderPostDto before, bool pickedUp);
    QCoro::Task<> sendOrderWithoutPayment(QString reason);
    // Completing without payment would book money taken as not sold: refused, naming the money and
    // the ways that end the order (Pay the rest, or waive it). Returns when nothing was taken.
    void refuseOverMoneyTaken(const OrderPostDto& order) const;
    // The drawer once per payment that has cash, however many blocks it was
    // typed in: the printers' job for a saved order (with the DRAWER setting),
    // the companion's hand-off for an unsaved one (see companionDrawerNeedsSetting).
    void openDrawer(const std::vector<OrderPaymentModel>& lines, bool saved);
    // Toasts when the companion could not be started: the cashier opens the drawer by hand.
    QCoro::Task<> handDrawerToCompanion();
    bool drawerOn() const;
    QVariantList fiscalKeysForView() const;

    std::vector<PaymentValidationState*> liveBlocks() const;

    std::vector<QPointer<PaymentValidationState>> m_blocks;
    std::vector<OrderPaymentModel> m_pickedMethods;
    // A completion without payment was sent and has not gone through as far as this screen knows.
    bool m_completionSent = false;
    bool m_invalidDiscount = false;
    bool m_isBonusValid = true;
    bool m_isPercent = false;
    // The last discount text taken, its order and mode, and the discount it gave.
    QString m_typedDiscount;
    std::optional<std::int64_t> m_typedOrderId;
    bool m_typedPercent = false;
    double m_typedDiscountValue = 0;
};
