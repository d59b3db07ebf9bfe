/*
 * Freezes the clock and builds cooking-time choices on order stores supplied by the test. A test
 * calls fixClock before anything reads the time, shapes an order with setTimes, and ends with
 * tearDown, because the clock is shared beyond this object.
 */
#pragma once

// The order screens' pieces in Qt Quick tests: cooking-time choices over the payment panel's fake
// stores, their orders' times set relative to a fixed clock.
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/order_store/order_store_base.h"
#include "utils/date_time.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <memory>
#include <vector>

class OrderScreensTestSupport : public QObject {
    Q_OBJECT
public:
    // 2026-03-10 12:00 local, for every time the screens read.
    static DateTime fixedNow() { return DateTime::fromParts({2026, 3, 10, 12, 0}, false); }

    Q_INVOKABLE void fixClock() {
        DateTime::setClock([] { return fixedNow().microsecondsSinceEpoch(); });
    }
    // Destroys the choices handed out by choiceOver, so they must not be used afterwards.
    Q_INVOKABLE void tearDown() {
        m_choices.clear();
        DateTime::setClock(nullptr);
    }

    Q_INVOKABLE CookingTimeChoice* choiceOver(QObject* store, bool limitByDeadline) {
        auto* orderStore = qobject_cast<OrderStoreBase*>(store);
        if (!orderStore)
            return nullptr;
        m_choices.push_back(std::make_unique<CookingTimeChoice>(*orderStore, limitByDeadline));
        // Without this the QML engine could take ownership of the parentless object and delete
        // what m_choices already owns.
        QQmlEngine::setObjectOwnership(m_choices.back().get(), QQmlEngine::CppOwnership);
        return m_choices.back().get();
    }

    // spec: { type, platform, cookingTime, startedAgo (created, in minutes), deadlineIn (minutes) }.
    Q_INVOKABLE void setTimes(QObject* store, const QVariantMap& spec) {
        auto* orderStore = qobject_cast<OrderStoreBase*>(store);
        if (!orderStore)
            return;
        OrderPostDto o = orderStore->order();
        if (spec.contains("type"))
            o.type = enumFromNameOrThrow<OrderType>(spec.value("type").toString().toStdString());
        if (spec.contains("platform"))
            o.platformType = spec.value("platform").toString().toStdString();
        // Unlike the other keys, a missing cookingTime does not keep the order's value but resets
        // it to 0.
        o.cookingTime = spec.value("cookingTime", 0).toLongLong();
        // With noon as now, startedAgo 15 gives 11:45 and deadlineIn 30 gives 12:30; a negative
        // deadlineIn lies in the past.
        if (spec.contains("startedAgo"))
            o.created = minutesFromNow(-spec.value("startedAgo").toInt());
        if (spec.contains("deadlineIn"))
            o.deadline = minutesFromNow(spec.value("deadlineIn").toInt());
        orderStore->setOrder(o);
    }

private:
    static DateTime minutesFromNow(int minutes) {
        return fixedNow().addSeconds(static_cast<std::int64_t>(minutes) * 60);
    }

    std::vector<std::unique_ptr<CookingTimeChoice>> m_choices;
};
