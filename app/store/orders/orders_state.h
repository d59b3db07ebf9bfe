#pragma once

#include "constants/filter_enums.h"
#include "constants/socket_events.h"
#include "constants/ui_enums.h"
#include "hooks/loading_state.h"
#include "models/ingredient/product_ingredient_count.h"
#include "models/menu/station_model.h"
#include "models/order/order_post_dto.h"
#include "store/order_store/order_write_gate.h"
#include "store/orders/orders_filter_state.h"
#include "store/orders/orders_list_model.h"
#include "store/orders/orders_search_state.h"
#include "store/orders/sound_player.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// What the board store asks of the rest of the terminal besides the backend.
struct OrdersStateServices {
    // Queues a receipt job (PrinterState.printCheck); never fails towards the store.
    std::function<void(const OrderPostDto& order, bool printCustomer, bool printKitchen)> printCheck;
    SoundPlayerFactory makeSoundPlayer;
    // Tells staff what they must act on (money, a step that did not finish): stays until closed.
    std::function<void(const QString& message)> showError;
    // A routine refusal (done already, on its way, changed elsewhere with nothing to settle) of the
    // named order: shows a few seconds. Without it, showError.
    std::function<void(const QString& orderName, const QString& message)> showNotice;
    // A lasting message about one subject (an order that could not be read), until settleMessage
    // with its key says its trouble is over. Without it, showError.
    std::function<void(const QString& message, const QString& key)> showKeyedLasting;
    std::function<void(const QString& key)> settleMessage;
};

// The orders board of one session: the branch's open orders in five sections
// (new, scheduled, in preparation, ready, in delivery), each in its board
// order and kept current by section fetches, hub events and the board's own
// status changes; the expanded and busy cards; the board filter and search;
// the list layout's tab and station; the two board sounds. Every section is an
// immutable list for C++ readers and a list model keyed by order id for QML.
class OrdersState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(OrdersListModel* newOrdersModel READ newOrdersModel CONSTANT)
    Q_PROPERTY(OrdersListModel* scheduledOrdersModel READ scheduledOrdersModel CONSTANT)
    Q_PROPERTY(OrdersListModel* inPrepOrdersModel READ inPrepOrdersModel CONSTANT)
    Q_PROPERTY(OrdersListModel* readyOrdersModel READ readyOrdersModel CONSTANT)
    Q_PROPERTY(OrdersListModel* deliveryOrdersModel READ deliveryOrdersModel CONSTANT)
    Q_PROPERTY(OrdersListModel* listViewOrdersModel READ listViewOrdersModel CONSTANT)
    Q_PROPERTY(LoadingState* newOrdersLoading READ newOrdersLoading CONSTANT)
    Q_PROPERTY(LoadingState* scheduledOrdersLoading READ scheduledOrdersLoading CONSTANT)
    Q_PROPERTY(LoadingState* inPrepOrdersLoading READ inPrepOrdersLoading CONSTANT)
    Q_PROPERTY(LoadingState* readyOrdersLoading READ readyOrdersLoading CONSTANT)
    Q_PROPERTY(LoadingState* deliveryOrdersLoading READ deliveryOrdersLoading CONSTANT)
    Q_PROPERTY(bool hasLoading READ hasLoading NOTIFY hasLoadingChanged)
    Q_PROPERTY(OrdersFilterState* ordersFilterState READ ordersFilterState CONSTANT)
    Q_PROPERTY(OrdersSearchState* ordersSearchState READ ordersSearchState CONSTANT)
    // A DashboardStatus name: "All", "NEW", "SCHEDULED", "IN_PREPARATION", "READY", "DELIVERY".
    Q_PROPERTY(QString selectedDashboardStatus READ selectedDashboardStatusName WRITE
                   setSelectedDashboardStatusName NOTIFY selectedDashboardStatusChanged)
    // -1 while all stations are shown.
    Q_PROPERTY(qint64 selectedStationId READ selectedStationId NOTIFY selectedStationChanged)
    // [{ productId | ingredientId, nameTranslations: {code: name}, count }]
    Q_PROPERTY(
        QVariantList productsIngredients READ productsIngredientsVariant NOTIFY productsIngredientsChanged)
public:
    enum class Section { New, Scheduled, InPrep, Ready, Delivery };
    static constexpr std::size_t sectionCount = 5;
    // An order's fetch that got no answer or a server error is tried again this many times, the
    // first after `refetchPause`, each pause twice the one before.
    static constexpr int refetchRetries = 4;
    static inline std::chrono::milliseconds refetchPause{1'000};

    // With the services installed by setDefaultServices (printing through
    // the registered PrinterState, sounds through QSoundEffect otherwise).
    explicit OrdersState(QObject* parent = nullptr);
    explicit OrdersState(OrdersStateServices services, QObject* parent = nullptr);
    ~OrdersState() override;

    // The services every store made by registerStores gets (tests).
    static void setDefaultServices(std::function<OrdersStateServices()> factory);

    // ---- lists, fetches and placement ----
    const ImmList<OrderPostDto>& orders(Section section) const { return m_sections[index(section)]; }
    const ImmList<OrderPostDto>& newOrders() const { return orders(Section::New); }
    const ImmList<OrderPostDto>& scheduledOrders() const { return orders(Section::Scheduled); }
    const ImmList<OrderPostDto>& inPrepOrders() const { return orders(Section::InPrep); }
    const ImmList<OrderPostDto>& readyOrders() const { return orders(Section::Ready); }
    const ImmList<OrderPostDto>& deliveryOrders() const { return orders(Section::Delivery); }
    // The five sections joined in section order.
    std::vector<OrderPostDto> allOrders() const;
    const std::vector<std::int64_t>& expandedOrderIds() const { return m_expandedOrderIds; }
    const std::vector<std::int64_t>& loadingOrderIds() const { return m_loadingOrderIds; }
    LoadingState* loading(Section section) const { return m_loading[index(section)]; }
    bool hasLoading() const;

    // Cancels the search, reads the stored owner filter, starts the five
    // fetches and the hub subscriptions, then prepares the two sounds (a sound
    // that cannot be prepared is left out; the start goes on).
    QCoro::Task<> initState();
    // Starts the fetches side by side and returns at once.
    Q_INVOKABLE void getAllOrders(bool isFetchNew = true, bool isShowLoading = true);
    QCoro::Task<> getNewOrders(bool isShowLoading);
    QCoro::Task<> getScheduledOrders(bool isShowLoading);
    QCoro::Task<> getInPrepOrders(bool isShowLoading = true);
    QCoro::Task<> getReadyOrders(bool isShowLoading);
    QCoro::Task<> getDeliveryOrders(bool isShowLoading);
    // Pull-to-refresh of the products tab: the in-preparation fetch with its indicator.
    Q_INVOKABLE void refreshInPrepOrders();

    // Puts the order into the section of its status (out of the others), or
    // off the board for a closing status; every list is then re-sorted.
    void addOrReplaceOrder(const OrderPostDto& order);
    // The server's copy that a save of this terminal got back, listed at once in place of an
    // older copy; an order the board does not list, or lists newer, stays as it is.
    void takeSavedCopy(const OrderPostDto& order);
    // Whether the board lists the order in a copy the server changed after `copy`.
    bool listsNewerThan(const OrderPostDto& copy) const;
    // Takes the order out of the one section of that status only.
    void removeOrder(std::int64_t orderId, OrderStatus status);
    // None when no section or more than one entry lists the id.
    std::optional<OrderPostDto> findOrder(std::int64_t orderId) const;
    void changeBoardFilter(BoardOrderType type);
    Q_INVOKABLE void changeBoardFilter(const QString& typeName);
    // The per-tick advance: every counter grows by 3; nothing is re-sorted.
    Q_INVOKABLE void updateData();

    Q_INVOKABLE void toggleExpandedOrder(qint64 orderId);
    // The board layout's arrival: every New, then every Scheduled order shows expanded.
    Q_INVOKABLE void expandNewAndScheduledOrders();
    // The board layout's removal: every card comes back collapsed.
    Q_INVOKABLE void collapseAllOrders();
    // The order screens fold a card that they updated.
    Q_INVOKABLE void removeExpandedOrder(qint64 orderId);

    // ---- hub events, order updates and sounds ----
    // Subscribes the four order events of the hub (not awaited).
    void onOrderSocket();
    // One delivery of a subscribed event with the hub's arguments.
    QCoro::Task<> onEvent(Json arguments, SocketEvents event);
    // Refetches the order and handles the server's copy as a hub update does.
    QCoro::Task<> refetchOrder(std::int64_t orderId);
    // Under MY_ORDERS: an order changed by another employee leaves every section.
    void removeOrderFromMyOrders(std::int64_t orderId);
    // The per-tick sound step: the looped sound plays while New orders wait.
    Q_INVOKABLE void soundPlayer();
    // Plays the new-order sound from the start, cutting one that plays.
    void soundPlayerForCreatedOrder();
    // Releases both sound players; a disposed store plays no sound again.
    void dispose();

    // The latest order refreshed from the hub, which a new listener gets first.
    const std::optional<OrderPostDto>& latestOrderUpdate() const { return m_latestOrderUpdate; }
    // Calls the handler at once with the latest update (if any), then with each
    // new one while the context lives; disconnect the result to stop listening.
    QMetaObject::Connection subscribeOrderUpdates(QObject* context,
                                                  std::function<void(const OrderPostDto&)> handler);

    // ---- status changes and receipts ----
    // The card shows the step running; the step passes the order core's gate (the server's copy
    // read back and compared with the board's), is sent, and only then moves the card and prints.
    void changeOrderStatus(const OrderPostDto& order, ButtonStatus action);
    // The card's action by the listed order's id and the action's name.
    Q_INVOKABLE void changeOrderStatus(qint64 orderId, const QString& actionName);
    // Hands the order to printing when its kitchen flag is set.
    void printReceipt(const OrderPostDto& order, bool printCustomer, bool printKitchen = false);
    Q_INVOKABLE void removeLoading(qint64 orderId);
    // Through the gate: marks the order paid (no hub notice), an unpaid delivery's plan set to what
    // the order costs; a delivery booked paid for less takes one line of the rest in `restMethodId`,
    // the method the courier took it in. Then completes it.
    QCoro::Task<> onOrderDelivered(OrderPostDto order,
                                   std::optional<std::int64_t> restMethodId = std::nullopt);
    // A delivery booked paid for less than it costs asks first how the courier took the rest
    // (deliveredRestAsked); nothing is sent until staff answer with deliveredWithRest.
    Q_INVOKABLE void onOrderDelivered(qint64 orderId);
    Q_INVOKABLE void deliveredWithRest(qint64 orderId, qint64 methodId);
    // Completes the rejection of an order that came back Rejected.
    QCoro::Task<> rejectOrder(OrderPostDto order);
    // The rejection's requests through the gate: `update`, the payment status when given, then
    // Rejected. The order leaves the board at once; a refusal puts the server's copy back.
    QCoro::Task<> completeRejection(OrderPostDto rejected, UpdateOrderDto update,
                                    std::optional<PaymentStatus> payment);
    Q_INVOKABLE void updateOrderKitchenPrintStatus(qint64 orderId, bool value);
    Q_INVOKABLE void updateOrderCustomerPrintStatus(qint64 orderId, bool value);

    // ---- views ----
    OrdersListModel* model(Section section) const { return m_models[index(section)]; }
    OrdersListModel* newOrdersModel() const { return model(Section::New); }
    OrdersListModel* scheduledOrdersModel() const { return model(Section::Scheduled); }
    OrdersListModel* inPrepOrdersModel() const { return model(Section::InPrep); }
    OrdersListModel* readyOrdersModel() const { return model(Section::Ready); }
    OrdersListModel* deliveryOrdersModel() const { return model(Section::Delivery); }
    OrdersListModel* listViewOrdersModel() const { return m_listViewModel; }
    LoadingState* newOrdersLoading() const { return loading(Section::New); }
    LoadingState* scheduledOrdersLoading() const { return loading(Section::Scheduled); }
    LoadingState* inPrepOrdersLoading() const { return loading(Section::InPrep); }
    LoadingState* readyOrdersLoading() const { return loading(Section::Ready); }
    LoadingState* deliveryOrdersLoading() const { return loading(Section::Delivery); }
    OrdersFilterState* ordersFilterState() const { return m_filter; }
    OrdersSearchState* ordersSearchState() const { return m_search; }

    // The board's three columns: New and Scheduled; In preparation; Ready and Delivery.
    std::vector<std::vector<std::pair<DashboardStatus, std::vector<OrderPostDto>>>> ordersStatuses() const;
    // "All" and each tab's section, in tab order.
    std::vector<std::pair<DashboardStatus, std::vector<OrderPostDto>>> dashboardStatuses() const;
    DashboardStatus selectedDashboardStatus() const { return m_selectedDashboardStatus; }
    void setSelectedDashboardStatus(DashboardStatus status);
    const std::optional<StationModel>& selectedStation() const { return m_selectedStation; }
    void updateStation(std::optional<StationModel> station);
    Q_INVOKABLE void updateStation(qint64 stationId, const QString& stationName);
    Q_INVOKABLE void clearStation() { updateStation(std::nullopt); }
    // The list layout's orders: the selected tab through the station filter.
    std::vector<OrderPostDto> listViewOrders() const;
    // With a station chosen, each order keeps only that station's lines; then
    // only orders with at least one line stay.
    std::vector<OrderPostDto> mapWithStationFilter(const std::vector<OrderPostDto>& orders) const;
    // The badge of a list-layout tab: its orders after the station filter.
    Q_INVOKABLE int tabCount(const QString& dashboardStatusName) const;
    const std::vector<ProductIngredientCount>& productsIngredients() const { return m_productsIngredients; }

signals:
    // Delivered of a delivery booked paid for less than it costs: in which method did the courier
    // take the rest? `methods`: [{id, name}], the delivery's own first.
    void deliveredRestAsked(qint64 orderId, const QString& question, const QVariantList& methods);
    // Each order refreshed from the hub (orderUpdates), before it is placed.
    void orderUpdates(const OrderPostDto& order);
    // An order created on this device, fetched and zone-mapped; not replayed.
    void orderCreatedOnThisDevice(const OrderPostDto& order);
    // Any section list changed.
    void ordersChanged();
    void expandedOrderIdsChanged();
    void loadingOrderIdsChanged();
    void hasLoadingChanged();
    void selectedDashboardStatusChanged();
    void selectedStationChanged();
    void productsIngredientsChanged();

private:
    static constexpr std::size_t index(Section section) { return static_cast<std::size_t>(section); }
    QCoro::Task<> fetchSection(Section section, bool isShowLoading);
    // A section reply against the board as it is now: an order placed or removed after the
    // request left keeps that placement, and an order is listed in one section only.
    std::vector<OrderPostDto> reconcileFetched(Section section, std::uint64_t startedAt,
                                               std::vector<OrderPostDto> fetched);
    // A move or removal outside the section fetches, remembered while a fetch is on its way.
    void notePlacement(const std::optional<std::int64_t>& orderId);
    void fetchLanded();
    QCoro::Task<> refresh(std::int64_t orderId, std::optional<SocketEvents> event,
                          std::optional<std::string> uniqueId);
    // The order's copy, its fetch tried again after a lost answer or a server error: the board is
    // what staff open an order from, and its next full reload may be minutes away.
    QCoro::Task<std::optional<OrderPostDto>> fetchOrder(std::int64_t orderId);
    QCoro::Task<> prepareSoundPlayers();
    // The board's writes go through the order core's gate; a refusal shows the server's copy.
    OrderWriteGate gate();
    // The server's copy on the board and on an open order screen.
    void showServerCopy(const OrderPostDto& copy);
    QCoro::Task<> stepThroughGate(OrderPostDto seen, ButtonStatus action);
    // Says why a rejection did not finish and what the order is now.
    QCoro::Task<> sayRejectionFailed(std::int64_t orderId, std::exception_ptr error);
    // Delivered's payment and completion: an unpaid delivery's plan is set to the amount due; a paid
    // one short of it adds one line of the rest in `restMethodId`; money taken is never changed, and
    // more taken than due is said with the pay-out that records it. Each money message is said as
    // soon as the write that moved or showed it is answered. Returns the server's copy after it.
    QCoro::Task<OrderPostDto> completePaid(const OrderPostDto& seen, OrderPostDto server,
                                           std::optional<std::int64_t> restMethodId);
    // Says what an order that ended holds in money that staff must settle: more paid than it costs
    // after Delivered, money booked on one that ended unsold.
    void sayMoneyAtEnd(const OrderPostDto& seen, const OrderPostDto& ended);
    void say(const QString& message);
    // A copy read from the server (its read sent at `readSentAt`, ms since the epoch) that no longer
    // holds money this terminal booked: staff are told, once.
    void watchOwnPayments(const OrderPostDto& copy, std::int64_t readSentAt);

    // A step accepted: the card takes the server's copy with the step and prints what it asks.
    void applyStep(const OrderPostDto& seen, const OrderPostDto& server, ButtonStatus action);
    // A step refused or failed: the card leaves its busy state and staff are told why; a failed
    // Picked up or Delivered also says what did not happen and what to press.
    void stepFailed(const OrderPostDto& seen, std::exception_ptr error, ButtonStatus action);
    void addLoading(std::int64_t orderId);
    void addExpandedOrder(std::int64_t orderId);
    void setSectionVectors(const std::array<std::vector<OrderPostDto>, sectionCount>& sections);
    // Brings the models and derived values up to the lists and id sets.
    void commit();
    void syncFlags();
    void refreshListView();
    QString selectedDashboardStatusName() const;
    void setSelectedDashboardStatusName(const QString& name);
    qint64 selectedStationId() const { return m_selectedStation ? m_selectedStation->id : -1; }
    QVariantList productsIngredientsVariant() const;

    OrdersStateServices m_services;
    std::array<ImmList<OrderPostDto>, sectionCount> m_sections;
    std::array<ImmList<OrderPostDto>, sectionCount> m_modelled;
    std::array<OrdersListModel*, sectionCount> m_models{};
    std::array<LoadingState*, sectionCount> m_loading{};
    OrdersListModel* m_listViewModel;
    OrdersFilterState* m_filter;
    OrdersSearchState* m_search;
    std::vector<std::int64_t> m_expandedOrderIds;
    std::vector<std::int64_t> m_loadingOrderIds;
    bool m_hasLoading = false;
    DashboardStatus m_selectedDashboardStatus = DashboardStatus::All;
    std::optional<StationModel> m_selectedStation;
    std::vector<ProductIngredientCount> m_productsIngredients;
    std::optional<OrderPostDto> m_latestOrderUpdate;
    std::unique_ptr<SoundPlayer> m_notificationPlayer;
    std::unique_ptr<SoundPlayer> m_newOrderPlayer;
    bool m_disposed = false;
    std::uint64_t m_placementClock = 0;
    // Orders a fetch left out because they could not be read: each is said once.
    QStringList m_unreadableSaid;
    void sayUnreadable(const QString& orderName);
    void settleReadable(const std::vector<OrderPostDto>& fetched);
    static QString unreadableKey(const QString& orderName);
    int m_fetchesInFlight = 0;
    std::unordered_map<std::int64_t, std::uint64_t> m_placedAt;
};
