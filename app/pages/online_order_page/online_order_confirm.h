#pragma once

#include "constants/order_enums.h"
#include "models/order/order_post_dto.h"
#include "store/order_store/order_store_services.h"
#include "store/order_store/order_write_gate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

class NewOrderState;
class CookingTimeChoice;

// Places or updates an online order from its side dialog: the cooking time
// checked against the deadline, the order saved, then for a New order its
// status and, paid online, its payment status. The kitchen slip prints as
// soon as the status step is known to have landed, before the payment step.
// A failed step leaves the attempt to be retried, in this dialog or one
// opened again: the same minutes, the requests that had not succeeded, and
// no receipt printed twice.
class OnlineOrderConfirm : public QObject {
    Q_OBJECT
public:
    OnlineOrderConfirm(NewOrderState& store, CookingTimeChoice& choice, OrderStoreServices services,
                       QObject* parent = nullptr);

    // True once everything went through (the dialog then closes).
    QCoro::Task<bool> confirm();

    // The text a failed step shows for this order.
    static QString failureText(bool woltDrive, std::exception_ptr error);
    // This terminal sent the accept's status step and has not finished the accept (its payment step,
    // its slip): the dialog offers to finish it.
    static bool finishesAccept(const OrderPostDto& live);

signals:
    void confirmed();

private:
    // What a confirm set out to do, kept from a failed attempt for the retry.
    struct Attempt {
        int baseCookingTime = 0;
        std::optional<OrderStatus> newStatus;
        bool onlinePayment = false;
        bool saved = false;
        bool statusDone = false;
        bool paymentDone = false;
        // An accept prints once it went through, on whichever press: the order as it accepted it.
        std::optional<OrderPostDto> toPrint;
        bool printed = false;
    };

    // The accept of `live` this terminal began in a dialog closed since, as far as it got.
    static std::optional<Attempt> resumed(const OrderPostDto& live);
    // After a failed step of an accept whose status step went out: what failed, where its slip is,
    // and "Finish the accept" as the way on. Empty for a refusal (it says itself what became of the
    // order) and before the status step went out.
    QString acceptWords(std::exception_ptr error) const;
    // Where the accept's slip is: printed, or kept for the printers named.
    static QString slipWords(const QStringList& keptFor);
    // The gate, also keeping in `shown` the last server copy it shows (a refusal's or an answer's).
    static OrderWriteGate keepingShown(const OrderWriteGate& gate, std::optional<OrderPostDto>& shown);
    // The dialog closed before the accept's payment step went out: what is left and the way on.
    static QString leftWords(const QString& orderName, const QStringList& keptFor, bool inKitchen);
    // An accept whose status step went out, finished from what the server holds: the step landed
    // when the order is in preparation or past it (its slip made when it is in the kitchen), its
    // payment step sent only over an order neither paid nor ended, and an ended order ends the
    // accept with nothing sent. StepMissing: the server still shows the order before the step.
    enum class Finish { Done, StepMissing };
    QCoro::Task<Finish> finish();
    // Steps still missing of the kept attempt; each marks itself done once it succeeded.
    QCoro::Task<> run(int minutes);
    // The accept landed but its read shows money other than was paid online: said in money, with
    // the order named, as accepted.
    void sayAcceptedShort(const OrderPostDto& server);

    // Marks a confirm as running for its whole road, whichever way it ends.
    class RunningScope {
    public:
        explicit RunningScope(QPointer<OnlineOrderConfirm> road) : m_road(std::move(road)) {
            m_road->m_running = true;
        }
        ~RunningScope() {
            if (m_road)
                m_road->m_running = false;
        }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        QPointer<OnlineOrderConfirm> m_road;
    };

    QPointer<NewOrderState> m_store;
    QPointer<CookingTimeChoice> m_choice;
    OrderStoreServices m_services;
    std::optional<Attempt> m_attempt;
    bool m_running = false;
};
