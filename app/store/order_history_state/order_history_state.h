#pragma once

#include "constants/filter_enums.h"
#include "hooks/loading_state.h"
#include "store/order_history_state/order_history_list_model.h"
#include "store/order_history_state/order_history_period.h"
#include "store/order_history_state/order_history_services.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The order-history section's store: the branch's past orders of one period,
// narrowed by the filter panel's choices, 20 at a time, kept current from the
// hub while the page lives.
//
// Every request is stamped with the query's generation (a new period, range
// or filter set starts a new one) and the page it asked for; an answer is
// merged only while both still hold, so a late answer of an old query, or a
// second answer for a page already in, changes nothing.
class OrderHistoryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(LoadingState* nextPageLoading READ nextPageLoading CONSTANT)
    Q_PROPERTY(LoadingState* refreshLoading READ refreshLoading CONSTANT)
    Q_PROPERTY(OrderHistoryListModel* ordersHistoryFiltered READ ordersHistoryFiltered NOTIFY
                   ordersHistoryFilteredChanged)
    Q_PROPERTY(bool isOptionalFilterOpen READ isOptionalFilterOpen WRITE setIsOptionalFilterOpen NOTIFY
                   isOptionalFilterOpenChanged)
    Q_PROPERTY(bool isCalenderSelected READ isCalenderSelected NOTIFY isCalenderSelectedChanged)
    Q_PROPERTY(QString receiptsFilterType READ receiptsFilterTypeName NOTIFY periodChanged)
    Q_PROPERTY(QDateTime startDate READ startDateValue NOTIFY periodChanged)
    Q_PROPERTY(QDateTime endDate READ endDateValue NOTIFY periodChanged)
    Q_PROPERTY(QString customRangeText READ customRangeText NOTIFY periodChanged)
    Q_PROPERTY(bool isFilterByHighToLow READ isFilterByHighToLow NOTIFY isFilterByHighToLowChanged)
    Q_PROPERTY(bool isUsedFilters READ isUsedFilters NOTIFY filtersChanged)
    Q_PROPERTY(bool hasNextPage READ hasNextPage NOTIFY metaChanged)
    Q_PROPERTY(QVariantList periodTabs READ periodTabs CONSTANT)
public:
    explicit OrderHistoryState(QObject* parent = nullptr);
    explicit OrderHistoryState(OrderHistoryServices services, QObject* parent = nullptr);
    ~OrderHistoryState() override;

    LoadingState* loadingState() { return &m_loading; }
    LoadingState* nextPageLoading() { return &m_nextPageLoading; }
    // The pull-down's indicator: on until its request ends.
    LoadingState* refreshLoading() { return &m_refreshLoading; }
    OrderHistoryListModel* ordersHistory() { return &m_ordersHistory; }
    OrderHistoryListModel* ordersHistoryFiltered() {
        return m_showsOwnEmptyList ? &m_emptyList : &m_ordersHistory;
    }
    bool isOptionalFilterOpen() const { return m_isOptionalFilterOpen; }
    void setIsOptionalFilterOpen(bool value);
    bool isCalenderSelected() const { return m_isCalenderSelected; }
    ReceiptsFilterType receiptsFilterType() const { return m_receiptsFilterType; }
    ReceiptsFilterType oldReceiptsFilterType() const { return m_oldReceiptsFilterType; }
    QString receiptsFilterTypeName() const { return QString::fromStdString(enumName(m_receiptsFilterType)); }
    const std::optional<DateTime>& startDate() const { return m_startDate; }
    const std::optional<DateTime>& endDate() const { return m_endDate; }
    QDateTime startDateValue() const;
    QDateTime endDateValue() const;
    // "dd.MM - dd.MM" of the picked first and last day; empty while either is missing.
    QString customRangeText() const;
    bool isFilterByHighToLow() const { return m_isFilterByHighToLow; }
    const Meta& meta() const { return m_meta; }
    bool hasNextPage() const { return m_meta.hasNextPage(); }
    // The period tabs in their order: { value, titleKey }.
    static QVariantList periodTabs();

    const std::optional<EmployeeModel>& selectedCourier() const { return m_selectedCourier; }
    std::optional<OrderStatus> statusFilterType() const { return m_statusFilterType; }
    std::optional<OrderMode> selectedOrderMode() const { return m_selectedOrderMode; }
    bool isUsedFilters() const { return m_selectedCourier || m_statusFilterType || m_selectedOrderMode; }
    std::vector<EmployeeModel> couriers() const;

    // The bounds of the chosen period, from the clock at this moment; none for
    // a custom period without its range.
    std::optional<OrderHistoryPeriod::Bounds> filterBounds() const;

    // The page's start: the hub subscription, then the first page.
    Q_INVOKABLE void start();
    void initSocket();
    // Fetches the page the paging record points at. Unless isRefresh, the
    // busy flag is on meanwhile.
    QCoro::Task<> getOrders(bool isRefresh = false);

    // A period tab: ignored while the first page loads.
    Q_INVOKABLE void tapPeriod(const QString& typeName);
    void onTapFilter(ReceiptsFilterType type);
    void onChangedFilter(ReceiptsFilterType type);
    // The range picker's dialog closed: without a range the previous period comes back.
    Q_INVOKABLE void pickerClosed();
    // The custom-range chip: reopens the picker while the period is custom.
    Q_INVOKABLE void openPicker();
    Q_INVOKABLE void onApplyCalendarFilter(const QDateTime& start, const QDateTime& end);
    void applyCalendarRange(const DateTime& start, const DateTime& end);
    Q_INVOKABLE void filterByDate();
    // The filter panel's apply: new filters, an empty list and a reset paging record.
    void applyFilters(std::optional<OrderMode> mode, std::optional<EmployeeModel> courier,
                      std::optional<OrderStatus> status);
    // The panel's reload: busy, then the first page of the applied filters.
    Q_INVOKABLE void reload();
    // Pull to refresh: the page the paging record points at.
    Q_INVOKABLE void refresh();
    // The end of the list was reached: the next page, once, when there is one.
    Q_INVOKABLE void loadNextPage();

    // One hub call of the history event; its first argument a JSON text with
    // an integer "historyId". Anything else is ignored.
    void onEvent(const Json& arguments);

signals:
    void ordersHistoryFilteredChanged();
    void isOptionalFilterOpenChanged();
    void isCalenderSelectedChanged();
    void periodChanged();
    void isFilterByHighToLowChanged();
    void filtersChanged();
    void metaChanged();
    // Show the range picker; answer with pickerClosed() once it is gone.
    void pickerRequested();

private:
    static QCoro::Task<> getOrder(QPointer<OrderHistoryState> self, std::int64_t id);
    static QCoro::Task<> runDetached(QPointer<OrderHistoryState> self, bool isRefresh, LoadingState* flag);
    bool accepts(const OrderHistoryModel& entry) const;
    void resetMeta();
    void setCalenderSelected(bool value);
    void showOwnEmptyList(bool value);

    OrderHistoryServices m_services;
    LoadingState m_loading;
    LoadingState m_nextPageLoading;
    LoadingState m_refreshLoading;
    OrderHistoryListModel m_ordersHistory;
    OrderHistoryListModel m_emptyList;
    bool m_showsOwnEmptyList = false;
    bool m_isOptionalFilterOpen = false;
    bool m_isCalenderSelected = false;
    ReceiptsFilterType m_receiptsFilterType = ReceiptsFilterType::TODAY;
    ReceiptsFilterType m_oldReceiptsFilterType = ReceiptsFilterType::TODAY;
    std::optional<DateTime> m_startDate;
    std::optional<DateTime> m_endDate;
    bool m_isFilterByHighToLow = false;
    std::optional<EmployeeModel> m_selectedCourier;
    std::optional<OrderStatus> m_statusFilterType;
    std::optional<OrderMode> m_selectedOrderMode;
    Meta m_meta;
    quint64 m_generation = 0;
    HubSubscription m_subscription;
};
