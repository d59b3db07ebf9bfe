/*
 * Holds a focus flag that QML can write and bind to, and signals only when its value really
 * changes.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The focus flag of one text field, set by the field from its focus.
class TextFieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isFocused READ isFocused WRITE setIsFocused NOTIFY isFocusedChanged)
public:
    using QObject::QObject;

    bool isFocused() const { return m_isFocused; }
    void setIsFocused(bool value) {
        // Writing the same value again emits nothing, so bindings are not evaluated anew for it.
        if (m_isFocused == value)
            return;
        m_isFocused = value;
        emit isFocusedChanged();
    }
    // A focused field gives "isFocused: true", then a line break and four spaces.
    Q_INVOKABLE QString toString() const {
        return QStringLiteral("isFocused: ") +
               (m_isFocused ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral("\n    ");
    }

signals:
    void isFocusedChanged();

private:
    bool m_isFocused = false;
};
