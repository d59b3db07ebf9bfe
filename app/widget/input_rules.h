#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Runs the text fields' input rules for QML.
class InputRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // rule: "currency", "currencyZeroDefault", "hour", "minute", "numbers" or "digits" (digits only, empty
    // allowed). Returns the value the field keeps as { text, selectionBase, selectionExtent }; an unknown
    // rule keeps the new value.
    Q_INVOKABLE QVariantMap apply(const QString& rule, const QString& oldText, int oldBase, int oldExtent,
                                  const QString& newText, int newBase, int newExtent) const;
};
