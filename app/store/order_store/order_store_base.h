#pragma once

#include "hooks/loading_state.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/customer_state/customer_state.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/order_courses.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_store_services.h"
#include "store/order_store/order_write_gate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// A send refused before anything went out; the message is the text to show.
class OrderValidationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a send was asked for.
struct SendOptions {
    std::optional<int> minutes;
    bool printKitchen = true;
    bool shouldPrint = true;
    bool updateStatus = true;
    // The server's copy the caller read back just now and checked for this write (the caller keeps
    // it while the road runs): the road books on it and reads nothing again between check and write.
    // A pointer keeps the options trivial: GCC destroys a temporary made inside a co_await twice.
    const OrderPostDto* checked = nullptr;
};

// The core every order store shares: the order on screen and its last saved
// copy, one backend operation at a time, exactly-once creation and edits, the
// candidate rule for changes of a saved order, line marks against the saved side, the
// status step, printing and cancelling. Each store sets the hooks its own
// order screen differs by.
class OrderStoreBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each order screen makes its own store")
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(qint64 orderId READ orderIdForView NOTIFY orderChanged)
    Q_PROPERTY(QString orderStatus READ orderStatusName NOTIFY orderChanged)
    Q_PROPERTY(QString paymentStatus READ paymentStatusName NOTIFY orderChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY busyChanged)
    Q_PROPERTY(bool isReadOnly READ isReadOnly NOTIFY orderChanged)
    Q_PROPERTY(QString closeQuestion READ closeQuestion NOTIFY orderChanged)
    Q_PROPERTY(bool isEditingProducts READ isEditingProducts NOTIFY editingChanged)
    Q_PROPERTY(bool isCookPressed READ isCookPressed WRITE setCookPressed NOTIFY editingChanged)
    Q_PROPERTY(OrderProductsState* orderProductsState READ orderProductsState CONSTANT)
    Q_PROPERTY(CustomerState* customerState READ customerState CONSTANT)
public:
    ~OrderStoreBase() override;

    // Why no new order can be started here ("errors.unexpectedError" without
    // a branch, an open cash desk or, for DineIn, a table); none when it can.
    static std::optional<QString> refusalToStart(const OrderStoreServices& services, OrderType orderType);

    const OrderPostDto& order() const { return m_order; }
    // Every write puts a whole new record in place.
    void setOrder(OrderPostDto order);
    const std::optional<OrderPostDto>& tmpOrder() const { return m_tmpOrder; }
    // The lines the order had when the screen opened it (none for a new order).
    const std::vector<OrderProductModel>& initialProducts() const { return m_initialProducts; }
    LoadingState* loadingState() { return &m_loadingState; }
    bool isBusy() const { return m_busy; }
    // The order on screen is unsent but created (or maybe created) on the
    // server: edits, payment, split and switching orders are refused.
    bool isLocked() const { return m_creation.isPending(); }
    // A saved order that is paid or has ended is shown as it is: no control changes its lines, on
    // any screen (a pickup paid first included, once sent).
    bool isReadOnly() const;
    const OrderCreation& creation() const { return m_creation; }
    // The last save of the order on screen may have been applied unseen (its answer was lost):
    // the saved copy may lag behind the server.
    bool isSaveUnresolved() const { return m_order.id && m_edit.isUnresolved(*m_order.id); }
    // How long a read-back must still wait: the last save got no answer and may still be on its
    // way, and no copy of the order has come since, or an update of the order another screen of
    // this terminal sent may still land (0 when it need not wait).
    std::chrono::milliseconds readBackWait() const;

    // The lines as the server holds them: the saved copy's, or after a
    // successful update with lines the lines sent, until the next copy arrives.
    std::vector<OrderProductModel> savedLines() const;

    // Creates an unsent order (once), or sends the changes of a saved one and
    // then its status step. Throws the refusal or the failed call's error.
    QCoro::Task<> sendOrder(SendOptions options = {});
    // Every write of the saved order leaves through it: a refusal shows the server's copy on the
    // board and on this screen, an answer showing the order ended on the way is said.
    OrderWriteGate gate();
    // The board's next step for the order; not waited for.
    QCoro::Task<> updateOrderStatus(bool isCook = false);
    // Cancels the order (the created record of an unsent one); a refusal puts
    // the server's copy back on the board.
    QCoro::Task<> cancelOrder();
    void printReceipt(const OrderPostDto& order, bool printCustomer, bool openDrawer = false,
                      bool printKitchen = false);
    // The receipts of an update: the kitchen's leaves out the lines whose price alone was set by
    // hand (and is not printed when nothing else changed); the customer's keeps them.
    void printUpdateReceipts(const OrderPostDto& order, const OrderPostDto& before, bool printCustomer,
                             bool printKitchen);
    // The order's total: its lines not deleted, at their prices.
    void getTotalPrice();

    // The text a failure is toasted with.
    static QString failureText(std::exception_ptr error);
    // A refusal staff must not miss (the amount due changed, the order is no longer payable), or a
    // request the server never answered.
    static bool isLastingFailure(std::exception_ptr error);
    // No answer came to a write that reached the server: it may have been saved.
    static bool mayHaveBeenSaved(std::exception_ptr error);
    // The gate refused the press: nothing was sent, and the surface shows the server's copy.
    static bool isRefusal(std::exception_ptr error);
    void toastFailure(std::exception_ptr error);
    // What a failed pay or completion says: what became of it, or the failure's own text, naming
    // the order. A pay that hands out too (`handOutButton`: its button's label, translated) says
    // whether the payment went through and names the button that finishes it.
    QString payFailureText(std::exception_ptr error, const QString& handOutButton = {});
    // The failure's text names its order already.
    static bool namesItsOrder(std::exception_ptr error);
    // The text with "(order N)" for a saved order; alone before the order has a number.
    QString aboutThisOrder(const QString& text) const;
    // A failed press of a screen's send or status button: a refusal with its own reason (busy,
    // outcome unknown, …), any other failure logged and told as `otherwise` says.
    void toastSendFailure(std::exception_ptr error, CookingTimeChoice::FailureText otherwise);
    void showLastingError(const QString& message);
    // This screen's own trouble (its change not saved, or perhaps saved): one message, kept until
    // a save or create of this store goes through.
    QString troubleKey() const;
    void sayTrouble(const QString& message);
    void settleTrouble();
    // A save changed what an order booked paid costs: what is now unpaid or paid over is said.
    void sayPaidOrderMoney(const OrderPostDto& before, const OrderPostDto& saved);
    // Money taken above what the order costs: the order, the amounts and what to give back.
    void sayTakenOver(const OrderPostDto& order);
    // Lines on screen that the server does not hold yet (a saved order only).
    bool hasUnsavedLines() const;
    // A Ready order is handed out only once its money is taken: with no line taken, or short of
    // what it costs, its step button opens the pay tab.
    bool asksPayFirst() const;

    // ---- editing the lines ----
    bool isEditingProducts() const { return m_isEditingProducts; }
    bool isCookPressed() const { return m_isCookPressed; }
    void setEditingProducts(bool editing);
    void setCookPressed(bool pressed);
    Q_INVOKABLE void setNote(const QString& note);
    Q_INVOKABLE void setClientName(const QString& name);

    // ---- lines in courses (the screens that compose in courses; none elsewhere) ----
    OrderProductsState* orderProductsState() const { return m_courses ? m_courses->state() : nullptr; }
    virtual void onMenuDishSelect(const ProductDto& product);
    Q_INVOKABLE void addGroup(int lineIndex);
    Q_INVOKABLE void deleteGroup();
    Q_INVOKABLE void onDishCountChange(int delta, int lineIndex, int courseIndex);
    Q_INVOKABLE void updateProductPrice(int lineIndex, int courseIndex, double price);
    // Before a line's keypad opens: false, and staff are told why, when the lines take no change.
    Q_INVOKABLE bool mayChangeLines() { return !refuseLineChange(); }
    // Leaves (or enters) line editing; leaving puts the saved copy back.
    Q_INVOKABLE void onCancelEditing();

    // ---- customer ----
    // The screen's customer panel, when the screen has one.
    CustomerState* customerState() const { return m_customerState; }
    // A customer chosen in the panel; a paid order keeps its customer.
    void setSelectedCustomer(const CustomerUserModel& customer);
    virtual QCoro::Task<> attachCustomer() = 0;
    virtual QCoro::Task<> detachCustomer() = 0;
    // The QML doors of the customer actions: run and toast a failure.
    Q_INVOKABLE void attach();
    Q_INVOKABLE void detach();

    // The QML doors: each runs its action and toasts a failure.
    Q_INVOKABLE void send(int minutes = -1, bool printKitchen = true, bool shouldPrint = true,
                          bool updateStatus = true);
    Q_INVOKABLE void cancel();
    // The menu's cancel, waited for: `then` runs once the server took it; a
    // refusal is toasted and the screen stays as it is.
    void cancelThen(std::function<void()> then);
    // The close button asks first for an unsent order with lines or a saved one with unsaved
    // lines, and only says it is busy while an operation runs.
    Q_INVOKABLE bool asksBeforeClose() const;
    // The question before the screen closes over what it would lose: "close" drops an unsent
    // order, "discard" drops this screen's unsaved change of a saved one.
    QString closeQuestion() const;
    Q_INVOKABLE bool canClose() const { return !m_busy; }
    // The actions menu's print: the customer receipt of the order as it stands.
    Q_INVOKABLE void printCustomerCheck();
    // Stops following the board; the owner calls it when the screen closes.
    Q_INVOKABLE virtual void dispose();

signals:
    void orderChanged();
    void tmpOrderChanged();
    void busyChanged();
    void editingChanged();
    // A road finished and the screen closes.
    void closed();

protected:
    OrderStoreBase(OrderStoreServices services, OrderPostDto order, QObject* parent);

    // Starts following the board (changed orders and orders created on this device).
    void listen();
    void setTmpOrder(std::optional<OrderPostDto> order);
    void setInitialProducts(std::vector<OrderProductModel> lines) { m_initialProducts = std::move(lines); }
    // The screen's road ended: close the screen (its own entry only).
    void closeScreen();

    using Requests = std::function<QCoro::Task<>(const OrderPostDto&)>;
    // One backend operation at a time: a second one ends at once as busy.
    class Exclusive {
    public:
        explicit Exclusive(OrderStoreBase& store);
        ~Exclusive();
        Exclusive(const Exclusive&) = delete;
        Exclusive& operator=(const Exclusive&) = delete;

    private:
        QPointer<OrderStoreBase> m_store;
    };
    // A new order of `type` as the screens that compose at the terminal start
    // it: unsent, offline, unpaid, empty, both receipts asked for.
    OrderPostDto blankOrder(OrderType type, bool isReadyMode) const;
    // Runs a step of this store without waiting for it; a failure is toasted.
    void runToasted(std::function<QCoro::Task<>()> step);
    // The screens that compose in courses make theirs once, from the order's lines.
    void composeInCourses(const ImmList<OrderProductModel>& lines);
    OrderCourses* courses() const { return m_courses.get(); }
    // Takes over the lines of the courses.
    void takeOverLines();
    // What follows a change of quantities or prices: take over and total.
    virtual void afterLinesChanged();
    void useCustomerState(CustomerState* customerState) { m_customerState = customerState; }
    // The selected customer of the panel put on `order` (its full name as the
    // client name); throws without one.
    OrderPostDto withSelectedCustomer(OrderPostDto order) const;
    static OrderPostDto withoutCustomer(OrderPostDto order);

    // Throws when an operation runs or the screen's order is locked by a pending creation.
    void ensureEditable() const;
    // Refuses a change of the order while a creation is pending (toast).
    bool refuseWhileLocked();
    // Refuses a change of the lines while locked or read-only, saying why.
    bool refuseLineChange();
    // A customer attached or detached: at once on an unsent order; on a saved
    // one through an update without status step or receipts, after which the
    // lines on screen come back. `settle` runs once the change holds.
    QCoro::Task<> changeCustomer(OrderPostDto changed, std::function<void()> settle);

    // The candidate rule: `order` takes `candidate` only once its requests
    // succeeded; on failure the order stays as it was.
    QCoro::Task<> commitCandidate(OrderPostDto candidate, Requests requests);

    // ---- hooks ----
    // A refusal (OrderValidationError) before anything is sent.
    virtual void validateBeforeSend() const {}
    // Marks the lines of `order` against the saved side.
    virtual ImmList<OrderProductModel> markedLines(const OrderPostDto& order) const;
    // The lines of `order` marked against `saved`.
    ImmList<OrderProductModel> marksAgainst(const OrderPostDto& order,
                                            const std::vector<OrderProductModel>& saved) const;
    virtual LineMarks::SameKey lineKey() const { return LineMarks::sameProduct; }
    virtual LineMarks::MarkRule markRule() const { return LineMarks::markByQuantity; }
    // Marked lines go in screen order (the removed ones last), not in saved order.
    virtual bool marksInScreenOrder() const { return false; }

    // The record a create sends.
    virtual OrderPostDto recordToCreate(int minutes) const = 0;
    // Creates through the quick route (status Ready, no further status request).
    virtual bool createsQuick() const { return false; }
    // The status and payment status put after a normal create; none skips the request.
    virtual std::optional<OrderStatus> statusAfterCreate(const OrderPostDto& sent) const = 0;
    virtual std::optional<PaymentStatus> paymentStatusAfterCreate(const OrderPostDto& sent) const = 0;
    // After every step of a create succeeded.
    virtual void afterCreate(const OrderPostDto& created, const OrderPostDto& sent) = 0;

    // The candidate of an update of `draft` (minutes, entity, payment entry, deadline …).
    virtual OrderPostDto updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const = 0;
    // After the update was accepted and committed; `before` is the saved copy as the road began.
    virtual void afterUpdate(const OrderPostDto& before, const SendOptions& options) = 0;
    // The status step sent after an update, and whether the screen then closes.
    virtual ButtonStatus statusStep(bool isCook) const;
    // Whether the status step after an update is the cook step.
    virtual bool cooksAfterUpdate(const SendOptions& options) const { return options.minutes.has_value(); }
    virtual bool closesAfterStatusStep(ButtonStatus primary) const;
    // An accepted update folds the order's expanded card on the board.
    virtual bool foldsAfterUpdate() const { return false; }
    // The order as the receipts show it.
    virtual OrderPostDto orderToPrint(const OrderPostDto& order) const { return order; }

    // A changed copy of this order from the board, merged with this screen's
    // changes since the last save; the courses, when the screen has them, follow it.
    virtual void applyOrderUpdate(const OrderPostDto& incoming);
    // Another order is on screen: copies are compared with it from now on.
    void showOtherOrder(const OrderPostDto& shown);
    // The server's copy, unless older than one taken, follows as a board copy does.
    void followServerCopy(const OrderPostDto& copy);
    // The copy read back after an unknown outcome became the saved side (`previous` was): a
    // picker this screen left as previously saved shows the copy's value.
    virtual void savedSideTaken(const std::optional<OrderPostDto>& previous) { (void)previous; }
    // A copy of the order that a save of this screen got from the server: the board shows it too.
    void handToBoard(const OrderPostDto& copy) const;
    // The server's copy says the step may not run: the board and the screen take that copy, and
    // the step is refused with the reason.
    [[noreturn]] void refuseOverServerCopy(const OrderPostDto& server, const char* translationKey);
    // The board and the screen take the server's copy; one that ended or was paid elsewhere
    // replaces what this screen changed.
    void showServerOrder(const OrderPostDto& server);
    // A server copy keeps the print choices made on this screen.
    OrderPostDto withOwnPrintChoices(OrderPostDto copy) const;
    // The lines sent or waiting to be sent are settled by the server's copy taken now.
    void forgetSentLines();
    // After an unknown outcome: the order a save pressed now would send, this screen's order over
    // the server's copy read back.
    OrderPostDto overServerCopy(const OrderPostDto& server) const { return overReadBack(m_order, server); }
    // The screen takes that merge, and the copy becomes its saved side, as a save pressed now would.
    void takeOverServerCopy(OrderPostDto server);

    OrderStoreServices m_services;
    OrderCreation m_creation;
    OrderEdit m_edit;

    // The create road: the order created once, then the steps still missing
    // (`completion` last, when given). Callers hold the Exclusive.
    QCoro::Task<OrderPostDto> createOrder(int minutes, Requests completion = {});
    // The update road for a saved order: the candidate built from `draft`,
    // its update sent (then `after`, when given), committed, printed by the
    // store's rule, then the status step when asked for. After an unknown
    // outcome the server's copy is read back first and only what it lacks is
    // sent. Callers hold the Exclusive.
    // A status step right after the create, through the gate like every write of a saved order.
    QCoro::Task<> stepAfterCreate(OrderPostDto created, OrderStatus status);
    QCoro::Task<> updateWith(OrderPostDto draft, SendOptions options, Requests after = {});

private:
    QCoro::Task<std::vector<OrderPostDto>> reloadOpenOrders() const;
    // A failure told on this screen: with lines still unsaved, lasting and saying so.
    // One message: may have been saved (no answer came), saved but a later step did not finish, or
    // not saved with the lines kept.
    // Named after the order unless `named` says the text names it already.
    void tellFailure(const QString& why, bool lasting, bool maybeSaved = false, bool named = false);
    // May have been saved, saved but the step after it failed, or not saved with its lines kept;
    // none when the failure changed nothing staff could take for saved.
    std::optional<QString> whatBecameOfIt(const QString& why, bool maybeSaved);
    // The server's copy read back after an unknown outcome becomes the saved side; the screen stays.
    void takeServerCopy(OrderPostDto server);
    // The draft of a save pressed again after an unknown outcome, over the server's copy read back:
    // what another device changed since the saved side is taken, this screen's own changes stay, and
    // a line its unresolved update added is not added twice.
    OrderPostDto overReadBack(OrderPostDto draft, const OrderPostDto& server) const;
    // The product records this screen holds (the candidate's lines, the saved copy's, the menu's):
    // what prices a line an update's answer carries without them.
    std::vector<ProductDto> knownProducts(const OrderPostDto& candidate) const;
    // The screen shows its order over the copy read back.
    void showOverReadBack(const OrderPostDto& server);
    void onBoardOrder(const OrderPostDto& incoming);
    // Whether the server's `copy` holds the update that got no answer: its fields and its lines.
    bool showsUnansweredUpdate(const OrderPostDto& copy) const;
    // Whether the server's `copy` is older than the newest one taken.
    bool isOlderThanTaken(const OrderPostDto& copy) const;
    // The server's `copy` was taken: a copy older than it is left out from now on.
    void noteServerCopy(const OrderPostDto& copy);
    // The order as the server holds it after the last save, as far as this screen knows.
    OrderPostDto mergeBase() const;
    // The lines the update in flight adds to the saved ones.
    std::vector<OrderProductModel> linesOfPendingUpdate() const;
    qint64 orderIdForView() const { return m_order.id.value_or(OrderPostDto::kUnsavedId); }
    QString orderStatusName() const;
    QString paymentStatusName() const;

    OrderPostDto m_order;
    std::optional<OrderPostDto> m_tmpOrder;
    std::vector<OrderProductModel> m_initialProducts;
    // This store's draft, told apart from every other draft of the session.
    std::uint64_t m_draftNumber = 0;
    // The lines sent by the last accepted update, until the next copy from the board.
    std::optional<std::vector<OrderProductModel>> m_sentLines;
    // The order's fields as the server holds them, where the saved copy may
    // differ: the copy last taken from the board (the saved copy keeps the
    // screen's cooking time) or what the last accepted update sent. A new
    // saved copy replaces it.
    std::optional<OrderPostDto> m_serverFields;
    // What the server holds if the update in flight, or the one whose outcome
    // is unknown, was applied: its lines in a copy from the board are ours.
    std::optional<std::vector<OrderProductModel>> m_pendingLines;
    // The time of the newest server copy taken: an older one arriving late is not.
    std::optional<DateTime> m_serverTime;
    // The update of the last failed road, and whether a copy showing it has come since: only
    // such a copy, not any newer one (another device's), ends the wait before a read-back.
    std::optional<UpdateOrderDto> m_failedUpdate;
    bool m_failedUpdateSeen = false;
    // The last failed road's update was answered, and a step after it failed: it is saved.
    bool m_savedBeforeStepFailed = false;
    LoadingState m_loadingState;
    std::unique_ptr<OrderCourses> m_courses;
    QPointer<CustomerState> m_customerState;
    bool m_busy = false;
    bool m_isEditingProducts = false;
    bool m_isCookPressed = false;
    bool m_screenClosed = false;
    QMetaObject::Connection m_updates;
    QMetaObject::Connection m_created;
};
