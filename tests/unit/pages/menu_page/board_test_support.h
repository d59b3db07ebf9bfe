/*
 * Gives board tests a repeatable environment and ready-made models. SetUp fixes language, money
 * format and time for the whole process, and TearDown undoes this. The static builders return
 * models with fixed ids and names that a test changes where it needs to. Those that involve time
 * read the pinned clock, so a test that wants another time calls setNow before building its
 * orders.
 */
#pragma once

#include "extensions/num_extension.h"
#include "models/branch/branch_model.h"
#include "models/order/order_post_dto.h"
#include "providers/translation/translation_service.h"
#include "support/preferences_fixture.h"
#include "utils/date_time.h"

// English texts and a pinned local clock for the board's card and details rules.
class BoardRulesFixture : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        TranslationService::instance().init(QLocale(QStringLiteral("en_US")));
        MoneyLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
        // Noon leaves up to twelve hours either way before minutesFromNow crosses into another
        // day.
        setNow(2026, 12, 15, 12, 0);
    }
    void TearDown() override {
        // These settings are static and outlive the fixture; left in place, they would change the
        // results of later tests.
        MoneyLocale::set(std::nullopt);
        DateTime::setClock(nullptr);
        TranslationService::instance().unload();
        PreferencesFixture::TearDown();
    }

    static DateTime local(int year, int month, int day, int hour, int minute) {
        return DateTime::fromParts({year, month, day, hour, minute, 0, 0}, false);
    }
    static void setNow(int year, int month, int day, int hour, int minute) {
        // The instant is worked out once and captured by value, since the clock function outlives
        // this call. Time then stands still until setNow is called again.
        const auto us = local(year, month, day, hour, minute).microsecondsSinceEpoch();
        DateTime::setClock([us] { return us; });
    }
    static DateTime now() { return DateTime::now(); }
    // A negative count gives a time in the past: -5 adds -300 seconds.
    static DateTime minutesFromNow(std::int64_t minutes) { return now().addSeconds(minutes * 60); }

    static OrderPostDto order(OrderStatus status, OrderType type = OrderType::PickUp,
                              OrderMode mode = OrderMode::Offline) {
        OrderPostDto o;
        o.id = 1042;
        o.dailyNumber = 7;
        o.orderStatus = status;
        o.type = type;
        o.mode = mode;
        o.cookingTime = 20;
        // Both times come from the pinned clock, so moving it afterwards makes an existing order
        // older.
        o.created = now();
        o.updated = now();
        return o;
    }
    // One dish at `price`, with its product record: what the order costs is known from it.
    static OrderProductModel dish(double price) {
        OrderProductModel line;
        // Matches the id of the product below, so the line and its record belong together. With a
        // quantity of 1 the line costs exactly the given price.
        line.productId = 100;
        line.quantity = 1;
        ProductDto product;
        product.id = 100;
        product.price = price;
        line.product = product;
        return line;
    }
    static EmployeeModel employee(std::int64_t id, std::string first = "Vidu", std::string last = "Rera") {
        EmployeeModel e;
        e.id = id;
        e.firstName = std::move(first);
        e.lastName = std::move(last);
        return e;
    }
    // Card, Online and Bonus methods; the Bonus one is online-active.
    static BranchModel branch(bool twoOnlineMethods = false) {
        BranchModel b;
        b.id = 1;
        std::vector<PaymentMethodsModel> methods;
        // Each method is active offline; the last argument decides whether it is active online as
        // well.
        const auto method = [](std::int64_t id, const char* name, bool online) {
            PaymentMethodsModel m;
            m.id = id;
            m.name = name;
            m.isOfflineActive = true;
            m.isOnlineActive = online;
            return m;
        };
        methods.push_back(method(1, "Card", false));
        methods.push_back(method(2, "Online", true));
        methods.push_back(method(3, "Bonus", true));
        // The extra method repeats the name Online under id 4, so the two can be told apart by id
        // only.
        if (twoOnlineMethods)
            methods.push_back(method(4, "Online", true));
        b.paymentMethods = ImmList<PaymentMethodsModel>(std::move(methods));
        DeliveryZoneModel zone;
        zone.id = 5;
        zone.name = "Centre";
        b.deliveryZones = ImmList<DeliveryZoneModel>(std::vector<DeliveryZoneModel>{zone});
        return b;
    }
    // To refer to a method of branch(), pass its id: 1 for Card, 2 for Online, 3 for Bonus.
    static OrderPaymentModel payment(std::int64_t methodId, double amount) {
        OrderPaymentModel p;
        p.paymentMethodId = methodId;
        p.amount = amount;
        return p;
    }
};
