#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The orders board page's own state and actions: the open-cash-desk card, the open-order
// handler, the reject road and the rows of the products tab.
class MenuPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canOpenCashDesk READ canOpenCashDesk NOTIFY changed)
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
    // [{ name, count, highlighted }] of the in-preparation tally.
    Q_PROPERTY(QVariantList productRows READ productRows NOTIFY productRowsChanged)
public:
    explicit MenuPageState(QObject* parent = nullptr);

    bool canOpenCashDesk() const;
    bool opening() const { return m_opening; }
    QVariantList productRows() const { return m_productRows; }

    Q_INVOKABLE void openCashDesk();
    // Runs the open-order rule for an order record: completes a rejection or pushes the
    // order's screen and returns an empty text, or returns the name of the side dialog
    // ("EditOnlineOrderPage") that the board must open for it.
    Q_INVOKABLE QString openOrder(const QVariant& order, bool isEdit);
    // The order as the reject confirmation hands it on: a copy with the status Rejected.
    Q_INVOKABLE QVariant rejectedCopy(const QVariant& order) const;

signals:
    void changed();
    void openingChanged();
    void productRowsChanged();

private:
    void refreshProductRows();

    bool m_opening = false;
    QVariantList m_productRows;
};
