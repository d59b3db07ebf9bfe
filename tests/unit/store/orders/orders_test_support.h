/*
 * Shared helpers for the order store tests: a fixed clock, builders for orders, lines and options,
 * and fake services that write to logs instead of playing or printing. A test creates the logs,
 * passes them to fakeServices, builds an OrdersState from the result and reads the logs
 * afterwards; the services hold them by shared pointer. Free functions are inline because several
 * test files include this header.
 */
#pragma once

#include "hooks/toast_view.h"
#include "models/order/order_post_dto.h"
#include "store/orders/orders_state.h"

#include <memory>
#include <string>
#include <vector>

namespace orderstest {

// The text must be one that tryParse accepts, as the result is dereferenced without a check.
inline DateTime at(const char* text) {
    return *DateTime::tryParse(text);
}

// "Now" of every test here: 12:00 UTC.
inline constexpr const char* noon = "2024-05-03T12:00:00Z";

// Replaces the process-wide clock for its lifetime; time does not advance while it lives. Keep one
// at a time: the destructor removes whatever clock is set, so an inner one would also end the
// outer one's effect.
struct FixedClock {
    explicit FixedClock(const char* now = noon) {
        const auto t = at(now).microsecondsSinceEpoch();
        DateTime::setClock([t] { return t; });
    }
    ~FixedClock() { DateTime::setClock(nullptr); }
};

// An order with only what the board reads set; created a minute before noon.
inline OrderPostDto order(std::int64_t id, OrderStatus status, OrderType type = OrderType::PickUp) {
    OrderPostDto o;
    o.id = id;
    o.orderStatus = status;
    o.type = type;
    o.created = at("2024-05-03T11:59:00Z");
    // Equal to created, so a test about which of the two is read has to set them apart itself.
    o.updated = o.created;
    return o;
}

inline OrderProductModel line(std::int64_t productId, std::int64_t quantity,
                              std::optional<std::int64_t> stationId, const char* name = "Burger") {
    OrderProductModel l;
    l.productId = productId;
    l.quantity = quantity;
    // Without a station the line gets no product at all, and the name argument is then unused.
    if (stationId) {
        ProductDto p;
        p.id = productId;
        p.stationId = stationId;
        p.nameTranslations = LocalizedNames{{"en", Json(name)}};
        l.product = p;
    }
    return l;
}

inline ProductOptionDto option(std::int64_t optionId, std::int64_t quantity, const char* name = "Cheese") {
    ProductOptionDto o;
    o.optionId = optionId;
    o.quantity = quantity;
    OptionDto d;
    // The option and its nested record share one id, so a tally by either gives the same row.
    d.id = optionId;
    d.nameTranslations = LocalizedNames{{"en", Json(name)}};
    o.option = d;
    return o;
}

// A missing id shows as 0, so it stays visible in the comparison instead of shortening the list.
inline std::vector<std::int64_t> ids(const ImmList<OrderPostDto>& orders) {
    std::vector<std::int64_t> out;
    for (const auto& o : orders)
        out.push_back(o.id.value_or(0));
    return out;
}

inline std::vector<std::int64_t> ids(const std::vector<OrderPostDto>& orders) {
    return ids(ImmList<OrderPostDto>(orders));
}

// What the store's own players did, in order ("notification play", "new stop", …).
struct SoundLog {
    std::vector<std::string> calls;
    bool notificationPlaying = false;
    bool newOrderPlaying = false;
};

// The playing flag lives in the SoundLog and is held by reference; the shared pointer to the log
// keeps it valid. Nothing but stop() clears it, so a sound never ends by itself here.
class FakeSoundPlayer : public SoundPlayer {
public:
    FakeSoundPlayer(std::shared_ptr<SoundLog> log, std::string name, bool& playing)
        : m_log(std::move(log)), m_name(std::move(name)), m_playing(playing) {}
    bool isPlaying() const override { return m_playing; }
    void play() override {
        m_log->calls.push_back(m_name + " play");
        m_playing = true;
    }
    void stop() override {
        m_log->calls.push_back(m_name + " stop");
        m_playing = false;
    }

private:
    std::shared_ptr<SoundLog> m_log;
    std::string m_name;
    bool& m_playing;
};

// Players that log; the assets named in `failing` cannot be prepared.
inline SoundPlayerFactory fakeSounds(std::shared_ptr<SoundLog> log, std::vector<QString> failing = {}) {
    // This is a coroutine, so the exception is stored in the task and reaches the caller when it
    // awaits the result. It is thrown before the log entry, so a failed asset leaves no "loaded"
    // line.
    return [log, failing](QString asset, bool loop) -> QCoro::Task<std::unique_ptr<SoundPlayer>> {
        for (const auto& f : failing)
            if (f == asset)
                throw std::runtime_error("no audio device");
        // The file name's ending picks the log name and the flag; an asset with another ending
        // counts as "new".
        const bool notification = asset.endsWith(QStringLiteral("notification_sound.wav"));
        log->calls.push_back((notification ? "notification" : "new") +
                             std::string(loop ? " loaded looped" : " loaded once"));
        co_return std::make_unique<FakeSoundPlayer>(log, notification ? "notification" : "new",
                                                    notification ? log->notificationPlaying
                                                                 : log->newOrderPlaying);
    };
}

// Receipts handed to printing: "kitchen #id" or "customer #id".
struct PrintLog {
    std::vector<std::string> receipts;
};

// The default logs are created anew on each call, so pass your own to be able to read them.
inline OrdersStateServices fakeServices(std::shared_ptr<PrintLog> prints = std::make_shared<PrintLog>(),
                                        std::shared_ptr<SoundLog> sounds = std::make_shared<SoundLog>(),
                                        std::shared_ptr<std::vector<QString>> errors = {}) {
    OrdersStateServices services;
    // Without an error list showError keeps its default-constructed value.
    if (errors)
        services.showError = [errors](const QString& message) { errors->push_back(message); };
    // When both receipts are asked for, the kitchen one is logged first.
    services.printCheck = [prints](const OrderPostDto& o, bool customer, bool kitchen) {
        if (kitchen)
            prints->receipts.push_back("kitchen #" + std::to_string(o.id.value_or(0)));
        if (customer)
            prints->receipts.push_back("customer #" + std::to_string(o.id.value_or(0)));
    };
    services.makeSoundPlayer = fakeSounds(sounds);
    // Goes to the real ToastView singleton, so its state is shared between the stores of a test.
    services.settleMessage = [](const QString& key) { ToastView::instance().settle(key); };
    return services;
}

} // namespace orderstest
