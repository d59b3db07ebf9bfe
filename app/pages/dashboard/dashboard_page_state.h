#pragma once

#include "hooks/loading_state.h"
#include "store/dashboard/dashboard_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AuthState;
class CashDeskState;
class SettingsState;

// The dashboard page's own state: its store and busy flag, the active
// section as the router holds it, the drawer's entries, the board app bar's
// button row, platform indicators and business-entity line, and the actions
// the page hands down. Back from a pause it starts the session over.
class DashboardPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardState* dashboard READ dashboard CONSTANT)
    Q_PROPERTY(LoadingState* loading READ loading CONSTANT)
    // [{ routeName, url, title, isPlaceholder }] in router order.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    // [{ index, routeName, icon, label }] for the current user, in drawer order.
    Q_PROPERTY(QVariantList drawerEntries READ drawerEntries NOTIFY drawerEntriesChanged)
    // AppBarMenuEnum names of the buttons to show, in order.
    Q_PROPERTY(QStringList buttonRow READ buttonRow NOTIFY appBarChanged)
    // The last value of the settings' active list, the one without space on its right.
    Q_PROPERTY(QString lastActiveButton READ lastActiveButton NOTIFY appBarChanged)
    Q_PROPERTY(QString businessEntityName READ businessEntityName NOTIFY appBarChanged)
    Q_PROPERTY(bool isHideBolt READ isHideBolt NOTIFY appBarChanged)
    Q_PROPERTY(bool isHideWolt READ isHideWolt NOTIFY appBarChanged)
public:
    explicit DashboardPageState(QObject* parent = nullptr);
    // With another store (tests).
    explicit DashboardPageState(DashboardState* dashboard, QObject* parent = nullptr);
    ~DashboardPageState() override;

    DashboardState* dashboard() const { return m_dashboard; }
    LoadingState* loading() { return &m_loading; }
    QVariantList sections() const;
    QVariantList drawerEntries() const;
    QStringList buttonRow() const;
    QString lastActiveButton() const;
    QString businessEntityName() const;
    bool isHideBolt() const;
    bool isHideWolt() const;

    // The page's mount effect: the store's start-up under the busy flag.
    Q_INVOKABLE void start();
    QCoro::Task<> startUp();
    // Shows the section of that index; the shift section also reloads the desk's transactions.
    Q_INVOKABLE void selectSection(int index);
    Q_INVOKABLE void createOrder(const QString& orderTypeName);
    // The cash drawer on the connected printers, when the drawer setting is on.
    Q_INVOKABLE void openCashDrawer();
    Q_INVOKABLE void changeUser();
    Q_INVOKABLE void logout();

signals:
    void drawerEntriesChanged();
    void appBarChanged();

private:
    void followStores();
    void followRouter();

    QPointer<DashboardState> m_dashboard;
    LoadingState m_loading;
    QPointer<AuthState> m_auth;
    QPointer<CashDeskState> m_cashDesk;
    bool m_started = false;
};
