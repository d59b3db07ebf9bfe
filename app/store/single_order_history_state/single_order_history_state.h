#pragma once

#include "hooks/loading_state.h"
#include "store/order_history_state/order_history_services.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One history entry in the details sheet: loaded once with its steps, lines
// and payments when the id is given, and reprinted on request.
class SingleOrderHistoryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 entryId READ entryId WRITE setEntryId NOTIFY entryIdChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(LoadingState* printLoadingState READ printLoadingState CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString type READ type NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString typeIcon READ typeIcon NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString customerName READ customerNameText NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumberText NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString status READ status NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString numberText READ numberText NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString platform READ platform NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString tableName READ tableName NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString courierName READ courierName NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString courierPhone READ courierPhone NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QVariantList amountLines READ amountLines NOTIFY orderHistoryModelChanged)
    Q_PROPERTY(QString note READ note NOTIFY orderHistoryModelChanged)
public:
    explicit SingleOrderHistoryState(QObject* parent = nullptr);
    explicit SingleOrderHistoryState(OrderHistoryServices services, QObject* parent = nullptr);

    qint64 entryId() const { return m_entryId; }
    // Loads the entry; only the first id counts.
    void setEntryId(qint64 id);
    LoadingState* loadingState() { return &m_loading; }
    LoadingState* printLoadingState() { return &m_printLoading; }
    const std::optional<OrderHistoryModel>& orderHistoryModel() const { return m_entry; }
    bool loaded() const { return m_entry.has_value(); }

    // First and last name when a first name exists.
    std::optional<QString> customerName() const;
    std::optional<QString> phoneNumber() const;
    QString customerNameText() const { return customerName().value_or(QString()); }
    QString phoneNumberText() const { return phoneNumber().value_or(QString()); }
    QString type() const;
    QString typeIcon() const;
    QString status() const;
    QString numberText() const;
    QString platform() const;
    QString tableName() const;
    // Shown for a delivery with a courier's name only.
    QString courierName() const;
    QString courierPhone() const;
    QVariantList steps() const;
    QVariantList lines() const;
    QVariantList amountLines() const;
    QString note() const;

    QCoro::Task<> getOrderHistory(std::int64_t id);
    // Fetches the live order and queues its customer receipt.
    Q_INVOKABLE void printOrder();

signals:
    void entryIdChanged();
    void orderHistoryModelChanged();
    // The entry could not be loaded: the sheet closes.
    void closeRequested();

private:
    static QCoro::Task<> runPrint(QPointer<SingleOrderHistoryState> self);
    static QCoro::Task<std::optional<OrderPostDto>> chargedOrder(std::shared_ptr<OrderHistoryBackend> backend,
                                                                 std::int64_t orderId);
    void setOrderHistory(const OrderHistoryModel& entry);

    OrderHistoryServices m_services;
    qint64 m_entryId = 0;
    LoadingState m_loading;
    LoadingState m_printLoading;
    std::optional<OrderHistoryModel> m_entry;
    // A Wolt or Bolt entry's order as it was charged: its rows are shown at the platform's prices.
    std::optional<OrderPostDto> m_charged;
};
