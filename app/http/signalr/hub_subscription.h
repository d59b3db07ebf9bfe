#pragma once

#include <functional>
#include <utility>

// Ends one hub subscription when dropped or cancelled; the owner of a handler
// keeps it for as long as the handler may run. Move-only.
class HubSubscription {
public:
    HubSubscription() = default;
    explicit HubSubscription(std::function<void()> end) : m_end(std::move(end)) {}
    HubSubscription(HubSubscription&& other) noexcept : m_end(std::exchange(other.m_end, {})) {}
    HubSubscription& operator=(HubSubscription&& other) noexcept {
        if (this != &other) {
            cancel();
            m_end = std::exchange(other.m_end, {});
        }
        return *this;
    }
    HubSubscription(const HubSubscription&) = delete;
    HubSubscription& operator=(const HubSubscription&) = delete;
    ~HubSubscription() { cancel(); }

    bool isActive() const { return static_cast<bool>(m_end); }
    void cancel() {
        if (auto end = std::exchange(m_end, {}))
            end();
    }

private:
    std::function<void()> m_end;
};
