#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The store of the dashboard's stand-in page until the board exists: its
// drawer entries (each opens its route), the change-user and sign-out
// actions, and the device id made once the dashboard starts.
class DashboardPlaceholderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{ routeName, icon, label }] for the current user, in drawer order.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
public:
    explicit DashboardPlaceholderState(QObject* parent = nullptr);

    QVariantList entries() const;

    // Pushes the entry's route; an entry the user may not see does nothing.
    Q_INVOKABLE void openSection(const QString& routeName);
    Q_INVOKABLE void changeUser();
    Q_INVOKABLE void logout();

signals:
    void entriesChanged();

private:
    void followAuth();
};
