#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the quantity keypad holds while open: the first digit replaces the
// quantity shown, at most 4 digits, backspace drops the last one (0 when none
// is left). Confirming 0 is allowed.
class ManualQuantityInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int quantity READ quantity NOTIFY changed)
    Q_PROPERTY(QString displayText READ displayText NOTIFY changed)
public:
    using QObject::QObject;

    static constexpr int backspaceKey = 10;
    static constexpr int maxDigits = 4;

    int quantity() const { return m_quantity; }
    QString displayText() const { return QString::number(m_quantity); }

    Q_INVOKABLE void start(int quantity);
    // A key of the numeric keypad: 0-9, or 10 for backspace.
    Q_INVOKABLE void handlePinInput(int key);

signals:
    void changed();

private:
    QString m_typed;
    int m_quantity = 0;
    bool m_isFirstKey = true;
};
