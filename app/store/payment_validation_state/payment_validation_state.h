#pragma once

#include "hooks/text_field_state.h"
#include "models/order/entered_amount.h"
#include "models/order/order_post_dto.h"
#include "utils/decimal.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <utility>
#include <vector>

// The store behind one payment block of the payment panel (one fiscalization
// entity; -1 for the lines without one): the amount per payment field, the
// text and focus of every field, the change to hand back and whether the block
// is covered. Field i, entry i of enteredAmount, text i and focus node i
// belong together; the fields are the branch's methods for the order's mode
// without "Online". Each action is one change (`changed` once at its end).
class PaymentValidationState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the payment panel for one block")
    Q_PROPERTY(QVariantList fields READ fieldsForView NOTIFY changed)
    Q_PROPERTY(bool canPays READ canPays NOTIFY changed)
    Q_PROPERTY(QString chargeAmountText READ chargeAmountText NOTIFY changed)
public:
    // Insertion order is field order.
    using EnteredAmounts = std::vector<std::pair<EnteredAmount, Decimal>>;

    PaymentValidationState(std::int64_t fiscalizationId, OrderPostDto order, Decimal toPay,
                           QObject* parent = nullptr);

    std::int64_t fiscalizationId() const { return m_fiscalizationId; }
    const Decimal& toPay() const { return m_toPay; }
    void setToPay(Decimal toPay);
    const OrderPostDto& order() const { return m_order; }
    void setOrder(OrderPostDto order);
    const EnteredAmounts& enteredAmount() const { return m_enteredAmount; }
    // Replaces the amounts (the order store's discount rescales them in place).
    void setEnteredAmount(EnteredAmounts amounts);
    const QStringList& controllers() const { return m_controllers; }
    const std::vector<TextFieldState*>& focusNodes() const { return m_focusNodes; }

    ImmList<PaymentMethodsModel> paymentMethods() const;
    Decimal chargeAmount() const;
    bool canPays() const;

    void initState();
    void enteredAmountInit();
    void initControllers();
    void initalFocuseNode();
    void calculate();
    // `method` must be the method of one of the block's fields.
    void onPaymentInput(const Decimal& amount, const PaymentMethodsModel& method);
    void updateTextField();
    void dispose();

    // The panel's road for a text typed into field i: read it (empty or
    // unparsable is 0), take it as input, then rewrite the other fields.
    Q_INVOKABLE void onFieldTextChanged(int index, const QString& text);
    // Focus of field i; a field that gains the focus while edited and at 0
    // takes what is still missing in the block.
    Q_INVOKABLE void onFieldFocusChanged(int index, bool focused);

    // A field's text: two decimals, "" for 0.
    static QString amountText(const Decimal& amount);
    // The panel's reading of a typed text.
    static Decimal parseAmount(const QString& text);

signals:
    void changed();

private:
    QVariantList fieldsForView() const;
    QString chargeAmountText() const;
    Decimal sum() const;
    std::size_t fieldIndex(int index) const;
    bool blockOwns(const OrderPaymentModel& payment) const;

    std::int64_t m_fiscalizationId;
    OrderPostDto m_order;
    Decimal m_toPay;
    EnteredAmounts m_enteredAmount;
    QStringList m_controllers;
    std::vector<TextFieldState*> m_focusNodes;
};
