#pragma once

#include "hooks/loading_state.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_store_services.h"
#include "store/order_store/order_write_gate.h"
#include "store/split_order_item_state/split_order_item_state.h"
#include "store/split_order_state/split_parts_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <map>
#include <optional>
#include <vector>

class OrderStoreBase;

// The split dialog's store: the parts the order is divided into, the first
// being the order itself (its own id, -1 when never sent), every other one a
// new order of the same type with a temporary id (-2, -3, …). A move takes one
// unit of every selected line of the other parts into the target part.
//
// Placing sends the parts one after another: the first as the update of the
// order (or its create when it was never sent), the others as new orders,
// each create exactly once. What each part got on the server is kept, so a
// placement that failed half-way goes on, when placed again, with only the
// steps still missing; the parts already on the server are locked.
class SplitOrderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SplitPartsModel* splitOrders READ splitOrdersModel CONSTANT)
    Q_PROPERTY(bool isPlaceOrderEnabled READ isPlaceOrderEnabled NOTIFY splitOrdersChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(bool isReadyMode READ isReadyMode NOTIFY splitOrdersChanged)
    Q_PROPERTY(bool hasPlacedParts READ hasPlacedParts NOTIFY splitOrdersChanged)
public:
    // Why a split of `order` is refused: it holds money taken (a split comes before payment).
    static std::optional<QString> refusalOverMoneyTaken(const OrderPostDto& order);
    // For QML: empty until open().
    explicit SplitOrderState(QObject* parent = nullptr);
    SplitOrderState(bool isEditingProducts, bool isOrderChanged, const OrderPostDto& order,
                    std::optional<OrderPostDto> tmpOrder,
                    OrderStoreServices services = OrderStoreServices::defaultServices(),
                    QObject* parent = nullptr);

    // The lines with identical lines merged into the first (quantities summed, course 0). Lines
    // that differ in options or price stay apart: merging them would lose the later ones.
    static std::vector<OrderProductModel> mapQueueToQuantity(const std::vector<OrderProductModel>& lines);
    // The first part's lines `first` after another terminal changed the order from `base` (the
    // copy the dialog opened with) to `server`: a kind of line this screen left as in `base`
    // (`local`, the whole order here) takes the server's change, which stays on the first part; a
    // product whose lines this screen left keeps the server's lines less what moved, so options
    // changed elsewhere stay with the units they were on.
    // None when units moved out of the order are no longer on it.
    static std::optional<std::vector<OrderProductModel>>
    followServer(const std::vector<OrderProductModel>& base, const std::vector<OrderProductModel>& local,
                 const std::vector<OrderProductModel>& server, std::vector<OrderProductModel> first);
    // The order has changes not sent yet: always when never sent, never without a saved copy.
    static bool isOrderChangedFor(const OrderPostDto& order, const std::optional<OrderPostDto>& tmpOrder);
    // What an order screen gives the dialog: { order (its lines not deleted), tmpOrder (none for
    // an order never sent; its lines as the server holds them), isEditingProducts (false for an
    // order never sent), isSaveUnresolved (the screen's last save had an unknown outcome),
    // readBackWaitMs (how long that save may still land) }.
    static QVariantMap dialogArguments(const OrderStoreBase& store, bool isEditingProducts);

    // The QML door of construction: the dialog's arguments (order and saved copy as records).
    Q_INVOKABLE void open(const QVariant& order, const QVariant& tmpOrder, bool isEditingProducts,
                          bool isSaveUnresolved, int readBackWaitMs = 0);
    // The screen's last save of the order may have been applied unseen: the saved copy given
    // may lag behind the server, whose copy the first part's update then reads back, once that
    // save can no longer be on its way (`mayStillLandFor`).
    void setSaveUnresolved(std::chrono::milliseconds mayStillLandFor = {});

    const std::vector<SplitOrderItemState*>& splitOrders() const { return m_parts.parts(); }
    SplitPartsModel* splitOrdersModel() { return &m_parts; }
    const OrderPostDto& order() const { return m_order; }
    const std::optional<OrderPostDto>& tmpOrder() const { return m_tmpOrder; }
    bool isEditingProducts() const { return m_isEditingProducts; }
    bool isOrderChanged() const { return m_isOrderChanged; }
    bool isReadyMode() const { return m_order.isReadyMode; }
    bool isPlaceOrderEnabled() const;
    LoadingState* loadingState() { return &m_loadingState; }
    const std::optional<OrderPostDto>& resultOrder() const { return m_resultOrder; }
    // Some part is on the server (or may be): leaving now drops the other parts' lines.
    bool hasPlacedParts() const;
    std::vector<PaymentMethodsModel> paymentMethods() const;

    Q_INVOKABLE void onAddSplitItem();
    Q_INVOKABLE void onMove(qint64 targetId);

    // Sends the parts still missing on the server, then ends the dialog (finished) and, outside
    // ready mode, returns to the dashboard. A failure is shown and leaves the dialog open.
    QCoro::Task<> onTapPlaceOrder();
    Q_INVOKABLE void placeOrder();

signals:
    void splitOrdersChanged();
    // Placing is done: the first part's order in ready mode, else nothing.
    void finished(const QVariant& result);
    // The order can no longer be split (paid or ended meanwhile): the dialog closes.
    void closeRequested();

private:
    // What a part got on the server so far.
    struct Placement {
        OrderCreation creation;
        // The server's answer once the part's update or create succeeded.
        std::optional<OrderPostDto> saved;
        // The lines an update of the original sent, and those of the server's copy it was sent over.
        std::optional<std::vector<OrderProductModel>> sent;
        std::optional<std::vector<OrderProductModel>> sentOver;
        bool statusDone = false;
        bool done = false;
        // A part made before the split met a payment: its units went back on the original.
        bool cancelled = false;
        // A part made and then paid elsewhere before the units went back: it keeps its units.
        bool keeps = false;
        // The part's units went back on the original, but its cancel found it paid or changed elsewhere:
        // the part as that read showed it.
        std::optional<OrderPostDto> notCancelled;
    };
    // After a refusal or an answer showing `server`: when it shows this split's change of the
    // original landed on an order paid meanwhile, the placement takes it as saved and the split
    // goes on (the parts left are new orders: nothing is written over that payment).
    // `landed`: the update's answer came, so it landed whatever its lines read now.
    bool takeLandedOverPayment(Placement& placement, const std::optional<OrderPostDto>& server,
                               bool landed = false);
    // Refuses the next press after this split's own update got no answer and the server's lines do
    // not show it: names the line, and another device only when the read shows its change.
    [[noreturn]] void refuseOutcomeUnknown(const Placement& placement,
                                           const std::vector<OrderProductModel>& server,
                                           const OrderProductModel& unclear) const;
    // The split finished over a payment made elsewhere: where each unit moved is, and that the
    // customer paid for it with the original order (or, put back, that it stays there).
    void sayPaidMeanwhile() const;
    // What a split undone over a payment says: the units back on the original, each part that keeps
    // its units or holds them too, and the money the original holds over what it costs.
    QStringList putBackWords(const QString& original) const;
    // A part's units as "1 × name", for the words that say where they are.
    QStringList unitsOfPart(std::size_t index) const;
    // A line `sent` (lines merged, sent over `sentOver`) changed whose units on the server are not the
    // ones sent; none when the server's lines show the update as landed.
    static std::optional<OrderProductModel> lineNotShowingSent(const std::vector<OrderProductModel>& sent,
                                                               const std::vector<OrderProductModel>& sentOver,
                                                               const std::vector<OrderProductModel>& server);
    static std::optional<OrderProductModel> lineNotShowingSent(const Placement& placement,
                                                               const std::vector<OrderProductModel>& server);
    // Both hold as many units of every kind of line (marks and line order aside).
    static bool sameUnits(const std::vector<OrderProductModel>& a, const std::vector<OrderProductModel>& b);

    // The payment met counted units this split moved out: the original, paid for them, takes them back
    // (its lines only; the payment stays as booked), so no part is made and no money is owed or over.
    // When the original changed elsewhere before that, the parts are made instead (`declined`), so
    // that no unit is on no order. An answer lost: the next press reads whether it landed.
    QCoro::Task<> putBackOverPayment(Placement& placement);
    // `server` holds money taken that `seen` (the copy the split changed) did not: another device's
    // payment met the split, which puts back the units it counted.
    void noteMoneyMet(const OrderPostDto& server, const OrderPostDto& seen);
    // Before a part is made, and after the last, the original is read: a payment landed since the split's
    // write that counted the units moved out takes them back onto the original, and no part asks for
    // them again.
    QCoro::Task<> putBackIfPaid();
    // Reads the parts made: one paid elsewhere keeps its units, so none is on two orders.
    QCoro::Task<> keepPartsPaidElsewhere();
    // The parts made before the units went back hold them no longer, and no money: each is cancelled.
    // One whose lines or payment changed elsewhere meanwhile is left as it is, and said.
    QCoro::Task<> cancelPartsPutBack();
    // `lines` with the units of the parts that do not keep theirs, each as a line of its own without
    // marks: the kitchen cooked them already, the receipt lists them.
    std::vector<OrderProductModel> withMovedBack(std::vector<OrderProductModel> lines) const;
    // The parts whose units went back on the original, or (`kept`) those that keep theirs.
    std::vector<std::size_t> partsPutBack(bool kept = false) const;
    // The product records the dialog's orders carry, to price lines of an answer that has none.
    std::vector<ProductDto> knownProducts() const;
    // The update of the original through the gate, its answer priced from `known`, and its stored
    // total set to the value of the lines held when another device's change left it otherwise.
    static QCoro::Task<OrderPostDto> updateAtLinesValue(OrderWriteGate writes, OrderPostDto seen,
                                                        UpdateOrderDto body, std::vector<ProductDto> known);
    struct PutBack {
        // The original's lines it sent, merged, and those of the server's copy it was sent over.
        std::optional<std::vector<OrderProductModel>> sent;
        std::optional<std::vector<OrderProductModel>> sentOver;
        bool done = false;
        bool declined = false;
        // Its answer showed the order ended elsewhere: what staff are told instead.
        std::optional<QString> stopped;
    };

    void build(bool isEditingProducts, bool isOrderChanged, const OrderPostDto& order,
               std::optional<OrderPostDto> tmpOrder);
    OrderPostDto newPart(std::int64_t id) const;
    void append(OrderPostDto order);
    SplitOrderItemState* partById(std::int64_t id) const;
    OrderStatus targetStatus() const;
    ImmList<OrderPaymentModel> paymentsOf(const OrderPostDto& part) const;
    void refreshLocks();
    // What a stopped split says: a refusal's reason naming the original order, a lost answer's
    // unknown outcome, else "errors.unexpectedError".
    QString failureText(std::exception_ptr failure) const;

    QCoro::Task<> placeAll();
    QCoro::Task<> publishOrders(bool isFirst, OrderPostDto part, Placement& placement);
    QCoro::Task<std::optional<OrderPostDto>> updateOrder(OrderPostDto part, Placement& placement);
    QCoro::Task<std::optional<OrderPostDto>> createOrder(OrderPostDto part, Placement& placement);

    // The update of the original and the parts' status steps pass the order core's gate.
    // Refuses a split of an order holding money taken, saying why (a split comes before payment).
    static void refuseOverMoneyTaken(const OrderPostDto& order);
    OrderWriteGate gate();
    // A refusal or a stop showed the server's copy: the dialog takes its status and money, so that
    // the next confirm is checked against what staff now see (its lines follow at the confirm).
    void takeServerState(const OrderPostDto& server);
    OrderStoreServices m_services;
    bool m_isEditingProducts = false;
    bool m_isOrderChanged = false;
    OrderPostDto m_order;
    std::optional<OrderPostDto> m_tmpOrder;
    std::optional<OrderPostDto> m_resultOrder;
    SplitPartsModel m_parts;
    LoadingState m_loadingState;
    bool m_placing = false;
    bool m_saveUnresolved = false;
    // The screen's save without an answer may still land until then.
    std::chrono::steady_clock::time_point m_readBackNotBefore{};
    // The first part's update whose outcome is unknown.
    OrderEdit m_edit;
    // By part id; std::map keeps references stable while parts are placed.
    std::map<std::int64_t, Placement> m_placements;
    // The original as the server held it once this split's change landed on it paid meanwhile.
    std::optional<OrderPostDto> m_paidMeanwhile;
    PutBack m_putBack;
};
