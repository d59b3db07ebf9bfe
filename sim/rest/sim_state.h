#pragma once

#include "constants/socket_events.h"
#include "models/core/value_traits.h"
#include "models/socket/socket_event_dto.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The sim's in-memory backend: the demo branch and the session tokens. Users
// carry their "password" and "pin" here; publicUser() leaves them out.
class SimState {
public:
    SimState();

    struct Tokens {
        std::string accessToken;
        std::string refreshToken;
    };
    Tokens issueTokens(std::int64_t userId);
    // 0 for an unknown or expired token.
    std::int64_t userForAccessToken(const std::string& token) const;
    std::int64_t userForRefreshToken(const std::string& token) const;
    void expireAccessToken(const std::string& token);
    void expireAllAccessTokens();
    void revokeRefreshTokens();
    int renewals() const { return m_renewals; }
    void countRenewal() { ++m_renewals; }

    const Json* findUser(std::int64_t id) const;
    const Json* findUserByEmail(const std::string& email) const;
    // The user as the backend answers it: with business entity and branch,
    // without password and PIN.
    Json publicUser(std::int64_t id) const;
    static bool hasPermission(const Json& user, const std::string& code);
    std::int64_t nextId() { return ++m_lastId; }

    // Hub events that changes of the state announce; forwardHubEvents hands
    // them to a running hub. Nothing is sent while none is attached. The
    // payload's "Type" is the event's name in upper case, as the backend
    // writes it.
    std::function<void(const SocketEventDto&)> hubEvents;
    void announce(SocketEvents event, std::int64_t id, std::optional<std::string> uniqueId = std::nullopt);
    // A platform switch's event: {"status": value}.
    void announceStatus(SocketEvents event, bool status);
    // Events whose payload is not a SocketEventDto (an option's status change).
    std::function<void(SocketEvents, const Json& payload)> hubPayloads;
    void announcePayload(SocketEvents event, const Json& payload);
    // While held, announced events wait (in order) until released, so a test
    // can look at a client between its request and the confirming event.
    void holdHubEvents() { m_holdEvents = true; }
    void releaseHubEvents();
    // While set, a desk opening in an open shift is answered "start_new_shift",
    // as the backend does when the open shift is due to be replaced.
    bool askForNewShift = false;
    // While set, a localised name an order line carries (its options', its own
    // product's) is stored and answered as sent, the object itself, as a
    // backend that keeps the body as it came would.
    bool namesAsSent = false;
    // While set, an update is answered with its lines without their product
    // records: the update asks for no nested records, and a backend may leave
    // them out.
    bool updateAnswersBareLines = false;
    // While set, a payment line of 0.00 an update carries is not stored, as a backend that keeps
    // only money taken does.
    bool dropsZeroPayments = false;

    Json users = Json::array();
    Json businessEntities = Json::array();
    Json branch = Json::object();
    Json paymentMethods = Json::array();
    Json tables = Json::array();
    Json deliveryZones = Json::array();
    Json stations = Json::array();
    Json fiscalization = Json::array();
    Json taxes = Json::array();
    Json menu = Json::array();
    Json parentGroups = Json::array();
    Json products = Json::array();
    Json productCategories = Json::array();
    Json ingredients = Json::array();
    Json ingredientCategories = Json::array();
    Json customers = Json::array();
    Json orders = Json::array();
    Json orderHistory = Json::array();
    // The status steps of each order, keyed by the order id's text.
    Json orderSteps = Json::object();
    Json sessions = Json::array();
    Json transactions = Json::array();
    Json expenseCategories = Json::array();
    Json printerConfiguration = Json::object();
    Json loyaltyProgram = Json::object();

private:
    struct AccessToken {
        std::int64_t userId;
        bool expired;
    };
    std::map<std::string, AccessToken> m_access;
    std::map<std::string, std::int64_t> m_refresh;
    int m_renewals = 0;
    std::int64_t m_lastId = 1000;
    bool m_holdEvents = false;
    std::deque<std::function<void()>> m_heldEvents;
};

// Fills a state with the demo branch "Quorvel Demo".
void seedDemoBranch(SimState& state);

// Finds the element of an array whose "id" equals id; nullptr when none.
Json* findById(Json& array, std::int64_t id);
const Json* findById(const Json& array, std::int64_t id);
