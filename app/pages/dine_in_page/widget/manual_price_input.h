#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the price keypad holds while open: digits enter as cents from the
// right (at most 7, leading zeros count), so 99999.99 is the largest price.
// Confirming needs a price above 0.
class ManualPriceInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayText READ displayText NOTIFY changed)
    // The price as money is written everywhere else (the branch's currency where the format puts it).
    Q_PROPERTY(QString moneyText READ moneyText NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(double price READ price NOTIFY changed)
public:
    using QObject::QObject;

    static constexpr int backspaceKey = 10;
    static constexpr int maxDigits = 7;

    QString displayText() const { return m_displayText; }
    QString moneyText() const;
    bool canConfirm() const { return price() > 0; }
    double price() const { return m_displayText.toDouble(); }

    // A key of the numeric keypad: 0-9, or 10 for backspace.
    Q_INVOKABLE void handlePinInput(int key);

signals:
    void changed();

private:
    QString m_digits;
    QString m_displayText = QStringLiteral("0.00");
};
