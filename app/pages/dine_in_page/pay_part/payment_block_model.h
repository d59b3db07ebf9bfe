#pragma once

#include "store/order_store/payable_order_state.h"
#include "store/payment_validation_state/payment_validation_state.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One payment block of the pay tab (one fiscalization entity, -1 for the
// lines without one): it owns the block's validation store (made, refreshed,
// registered in the order store's set and disposed here) and gives each
// amount field its icon, read-only rule, bonus hint and bonus error.
class PaymentBlockModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PayableOrderState* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(qint64 fiscalId READ fiscalId WRITE setFiscalId NOTIFY storeChanged)
    Q_PROPERTY(PaymentValidationState* block READ block NOTIFY changed)
    Q_PROPERTY(QString headingName READ headingName NOTIFY changed)
    Q_PROPERTY(QString amountToPayText READ amountToPayText NOTIFY changed)
    Q_PROPERTY(QString changeText READ changeText NOTIFY changed)
    // [{ name, icon, color, text, readOnly, focusable, hintValue, error }], one per offered method.
    Q_PROPERTY(QVariantList fields READ fields NOTIFY changed)
    // The rows follow the count, so a row and the field being typed in stay while the texts change.
    Q_PROPERTY(int fieldCount READ fieldCount NOTIFY changed)
public:
    using QObject::QObject;
    ~PaymentBlockModel() override;

    PayableOrderState* store() const { return m_store; }
    void setStore(PayableOrderState* store);
    qint64 fiscalId() const { return m_fiscalId; }
    void setFiscalId(qint64 id);
    PaymentValidationState* block() const { return m_block; }

    QString headingName() const;
    QString amountToPayText() const;
    QString changeText() const;
    QVariantList fields() const;
    int fieldCount() const { return m_block ? static_cast<int>(m_block->enteredAmount().size()) : 0; }

    // First display: the validation store made, refreshed and registered.
    Q_INVOKABLE void start();
    // A text typed into field i: the bonus check, the amounts, the other fields rewritten.
    Q_INVOKABLE void textEdited(int index, const QString& text);
    Q_INVOKABLE void focusChanged(int index, bool focused);

signals:
    void storeChanged();
    void changed();

private:
    void renew();
    void refresh();
    void release();
    void onOrderChanged();
    int offeredMethodCount() const;
    // The bonus check of a typed text: the store's isBonusValid.
    void validateBonus(int index, const QString& text);
    // The message under a field: a Bonus amount over the customer's balance.
    QString bonusError(const std::pair<EnteredAmount, Decimal>& entry) const;

    QPointer<PayableOrderState> m_store;
    qint64 m_fiscalId = -1;
    QPointer<PaymentValidationState> m_block;
    bool m_started = false;
    // What the validation store was last refreshed or renewed for.
    int m_methodCount = 0;
    double m_discount = 0;
    Decimal m_toPay;
    std::optional<std::int64_t> m_orderId;
};
