#pragma once

#include "store/order_store/payable_order_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The discount row of the pay tab: the field's text, the amount / percent
// switch and the validator's message. The discount itself, its mode and the
// invalid flag live in the order store.
class DiscountModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PayableOrderState* store READ store WRITE setStore NOTIFY storeChanged)
    // 0: an amount of money, 1: a percentage.
    Q_PROPERTY(int segment READ segment NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY storeChanged)
    // The field's input rule: digits only for a percentage, money otherwise.
    Q_PROPERTY(QString inputRule READ inputRule NOTIFY changed)
public:
    using QObject::QObject;

    PayableOrderState* store() const { return m_store; }
    void setStore(PayableOrderState* store);
    int segment() const { return m_segment; }
    QString text() const { return m_text; }
    QString errorText() const { return m_error; }
    QString currency() const;
    QString inputRule() const;

    // First display: the switch and text from the store, the flag reset and the refill.
    Q_INVOKABLE void start();
    // A change of the text by the user.
    Q_INVOKABLE void textEdited(const QString& text);
    // A tap on a segment of the switch.
    Q_INVOKABLE void selectSegment(int segment);

    // The field's text for a discount: the nearest whole percentage, or the amount.
    static QString initialText(const OrderPostDto& order, bool isPercent);

signals:
    void storeChanged();
    void changed();
    void textChanged();

private:
    // What the field shows of the store's discount: the text as typed, else one made from the discount.
    QString storeText() const;
    void setText(const QString& text);
    void validate();
    void resetFlag();
    void refill();
    void onOrderChanged();
    void followStore();

    QPointer<PayableOrderState> m_store;
    int m_segment = 0;
    QString m_text;
    QString m_error;
    bool m_started = false;
    // The field checks itself from the first change of its text on.
    bool m_validating = false;
    std::optional<std::int64_t> m_orderId;
    // The store's mode and discount as the row last showed or set them.
    bool m_seenPercent = false;
    double m_seenDiscount = 0;
    // The row's own change is under way: the store follows the row, not the other way round.
    bool m_editing = false;
};
