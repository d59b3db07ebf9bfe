#include "store/order_store/order_messages.h"

#include "hooks/toast_view.h"
#include "providers/translation/translate_key.h"

#include <array>

namespace {

// The words that name the order a message is about, and which of their arguments is its name.
struct Naming {
    const char* key;
    int nameAt;
};
constexpr std::array namings{
    Naming{"toastMessage.ofOrder", 1},
    Naming{"toastMessage.aboutOrder", 0},
    Naming{"toastMessage.handOutUnpaidRest", 0},
    Naming{"toastMessage.deliveredRestMethodNeeded", 0},
};

// A press that was refused with nothing sent, got no answer, or paid without handing out: pressing
// again (any button that hands out) is the way out, so its trouble is over once a press of the order
// goes through. Money booked, paid elsewhere meanwhile
// or not kept is not among them: it stays until staff close it.
constexpr std::array pressTroubles{
    "toastMessage.orderPaidElsewhere",
    "toastMessage.orderChangedElsewhereNothingSent",
    "toastMessage.orderMoneyChangedElsewhere",
    "toastMessage.amountDueChanged",
    "toastMessage.paymentNotAddingUp",
    "toastMessage.orderNotPayable",
    "toastMessage.deliveredPlanNotDue",
    "toastMessage.deliveredRestMethodNeeded",
    "toastMessage.handOutUnpaidRest",
    "toastMessage.handOutFailed",
    "toastMessage.paidNotHandedOut",
    "toastMessage.notPaidNotHandedOut",
    "toastMessage.deliveredFailed",
    "errors.serverNotAnswering",
    "errors.changeOutcomeUnknown",
    "errors.requestOnItsWay",
    "errors.operationInProgress",
    "errors.unexpectedError",
};

struct Reading {
    QString orderName;
    bool pressTrouble = false;
};

void read(const QString& text, Reading& reading, int depth = 0) {
    // Words nest a few levels at most (a refusal in "not handed out" in "(order N)").
    if (depth > 6)
        return;
    const auto keyed = keyedTextOf(text);
    if (!keyed)
        return;
    for (const char* key : pressTroubles)
        if (keyed->key == QLatin1String(key))
            reading.pressTrouble = true;
    for (const auto& naming : namings)
        if (keyed->key == QLatin1String(naming.key) && naming.nameAt < keyed->args.size() &&
            reading.orderName.isEmpty())
            reading.orderName = keyed->args.at(naming.nameAt);
    for (const QString& arg : keyed->args)
        read(arg, reading, depth + 1);
}

} // namespace

namespace OrderMessages {

QString pressKey(const QString& orderName) {
    return QStringLiteral("order-press:") + orderName;
}

QString keyOf(const QString& text) {
    Reading reading;
    read(text, reading);
    return reading.pressTrouble && !reading.orderName.isEmpty() ? pressKey(reading.orderName) : QString();
}

void pressWentThrough(const QString& orderName) {
    if (!orderName.isEmpty())
        ToastView::instance().settle(pressKey(orderName));
}

QString acceptKey(std::int64_t orderId) {
    return QStringLiteral("order-accept:%1").arg(orderId);
}

void orderEnded(std::int64_t orderId) {
    ToastView::instance().settle(acceptKey(orderId));
}

} // namespace OrderMessages
