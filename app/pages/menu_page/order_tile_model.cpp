/*
 * Three inputs (order, elapsed seconds, context) and a locale change all end in the subclass's
 * recompute(), so shown values never lag behind them. An input equal to the held one stops early,
 * except the context, which recomputes each time.
 */
#include "pages/menu_page/order_tile_model.h"

#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/order_store/money_words.h"

OrderTileModel::OrderTileModel(QObject* parent) : QObject(parent) {
    // Connecting only registers the lambda, so the pure virtual recompute() is not called before
    // the subclass is built.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            [this] { recompute(); });
}

void OrderTileModel::setContext(OrderCardContext context) {
    m_context = std::move(context);
    recompute();
}

OrderCardContext OrderTileModel::context() const {
    return m_context ? *m_context : sessionCardContext();
}

void OrderTileModel::setOrder(const QVariant& order) {
    if (order.canConvert<OrderPostDto>())
        setOrder(order.value<OrderPostDto>());
}

void OrderTileModel::setOrder(const OrderPostDto& order) {
    OrderPostDto next = order;
    // The counter comes through its own property and row role.
    if (m_hasOrder)
        next.timeElapsedInSeconds = m_order.timeElapsedInSeconds;
    // With the held counter copied in, a record that differs only in elapsed seconds is equal
    // here: held 90, incoming 0 stays at 90 and nothing is emitted.
    if (m_hasOrder && next == m_order)
        return;
    m_order = next;
    m_hasOrder = true;
    // Recomputing comes before the signal, so handlers of orderChanged read the new values.
    recompute();
    emit orderChanged();
}

void OrderTileModel::setTimeElapsedInSeconds(qint64 seconds) {
    if (m_order.timeElapsedInSeconds == seconds)
        return;
    m_order.timeElapsedInSeconds = seconds;
    recompute();
    emit orderChanged();
}

void OrderTileModel::publishTime(const TimeView& time) {
    if (time == m_time)
        return;
    m_time = time;
    emit timeChanged();
}

QString OrderTileModel::notDeliveredQuestion() const {
    return MoneyWords::notDeliveredQuestion(m_order).value_or(
        translateKey(QStringLiteral("orderInfo.areYouSureNotDelivered")));
}
