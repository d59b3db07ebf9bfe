#pragma once

#include "store/order_store/payable_order_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The frame of a payment panel: the lone heading or the pay / without-payment
// tab bar, and the selected tab (pay first; it lives as long as the panel).
// With a host name it also says whether the host shows the paid view instead.
class PayFieldsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PayableOrderState* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY storeChanged)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool showsHeadingOnly READ showsHeadingOnly NOTIFY changed)
    Q_PROPERTY(bool showsPaidView READ showsPaidView NOTIFY changed)
    // Money taken falls short of what the order costs: "Unpaid X" over the lines taken, read-only,
    // beside the panel that takes the rest. Empty otherwise.
    Q_PROPERTY(QString restText READ restText NOTIFY changed)
public:
    using QObject::QObject;

    PayableOrderState* store() const { return m_store; }
    void setStore(PayableOrderState* store);
    QString host() const { return m_host; }
    void setHost(const QString& host);
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    bool showsHeadingOnly() const;
    bool showsPaidView() const;
    QString restText() const;

signals:
    void storeChanged();
    void currentTabChanged();
    void changed();

private:
    QPointer<PayableOrderState> m_store;
    QString m_host;
    int m_currentTab = 0;
};
