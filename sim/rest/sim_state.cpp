/*
 * Keeps the simulated backend's session tokens, looks up its records and sends out hub events.
 * Construction seeds the demo data. Expired access tokens stay in their map with a mark while
 * revoked refresh tokens are erased; both then resolve to user 0. Events go straight to the
 * attached callback or, while held, into one queue shared by both kinds, so their order survives
 * the release.
 */
#include "rest/sim_state.h"

#include <QRandomGenerator>

namespace {
std::string randomToken(const char* kind) {
    auto* rng = QRandomGenerator::global();
    return std::string("sim-") + kind + "-" + std::to_string(rng->generate64()) +
           std::to_string(rng->generate());
}
} // namespace

SimState::SimState() {
    seedDemoBranch(*this);
}

// Adds to the maps without touching earlier entries, so tokens issued before stay valid.
SimState::Tokens SimState::issueTokens(std::int64_t userId) {
    Tokens tokens{randomToken("access"), randomToken("refresh")};
    m_access[tokens.accessToken] = {userId, false};
    m_refresh[tokens.refreshToken] = userId;
    return tokens;
}

std::int64_t SimState::userForAccessToken(const std::string& token) const {
    auto it = m_access.find(token);
    return it == m_access.end() || it->second.expired ? 0 : it->second.userId;
}

std::int64_t SimState::userForRefreshToken(const std::string& token) const {
    auto it = m_refresh.find(token);
    return it == m_refresh.end() ? 0 : it->second;
}

void SimState::expireAccessToken(const std::string& token) {
    auto it = m_access.find(token);
    if (it != m_access.end())
        it->second.expired = true;
}

void SimState::expireAllAccessTokens() {
    for (auto& [token, entry] : m_access)
        entry.expired = true;
}

void SimState::revokeRefreshTokens() {
    m_refresh.clear();
}

const Json* SimState::findUser(std::int64_t id) const {
    return findById(users, id);
}

const Json* SimState::findUserByEmail(const std::string& email) const {
    for (const auto& user : users)
        if (user.value("email", "") == email)
            return &user;
    return nullptr;
}

// An unknown id gives a JSON null. A user whose business entity is not found is answered without
// "businessEntity".
Json SimState::publicUser(std::int64_t id) const {
    const Json* user = findUser(id);
    if (!user)
        return nullptr;
    Json out = *user;
    out.erase("password");
    out.erase("pin");
    if (out.contains("businessEntityId")) {
        if (const Json* entity = findById(businessEntities, out["businessEntityId"].get<std::int64_t>())) {
            Json withBranch = *entity;
            withBranch["branch"] = branch;
            out["businessEntity"] = withBranch;
        }
    }
    return out;
}

void SimState::announce(SocketEvents event, std::int64_t id, std::optional<std::string> uniqueId) {
    SocketEventDto payload;
    payload.type = enumName(event);
    payload.id = id;
    payload.uniqueId = std::move(uniqueId);
    if (m_holdEvents) {
        // The callback is looked up when the event is released, so one attached while events were
        // held still gets them.
        m_heldEvents.push_back([this, payload] {
            if (hubEvents)
                hubEvents(payload);
        });
        return;
    }
    if (hubEvents)
        hubEvents(payload);
}

void SimState::announceStatus(SocketEvents event, bool status) {
    announcePayload(event, Json{{"status", status}});
}

void SimState::announcePayload(SocketEvents event, const Json& payload) {
    if (m_holdEvents) {
        m_heldEvents.push_back([this, event, payload] {
            if (hubPayloads)
                hubPayloads(event, payload);
        });
        return;
    }
    if (hubPayloads)
        hubPayloads(event, payload);
}

void SimState::releaseHubEvents() {
    m_holdEvents = false;
    while (!m_heldEvents.empty()) {
        // The entry leaves the queue before it runs, so a callback that releases events again
        // cannot destroy the function being called.
        const auto send = std::move(m_heldEvents.front());
        m_heldEvents.pop_front();
        send();
    }
}

bool SimState::hasPermission(const Json& user, const std::string& code) {
    for (const auto& permission : user.value("permissions", Json::array()))
        if (permission.value("code", "") == code)
            return true;
    return false;
}

// The pointer leads into the array itself: writes through it change the stored element, and adding
// or removing elements can invalidate it.
Json* findById(Json& array, std::int64_t id) {
    // Elements that are not objects are skipped first because value() throws on them; an object
    // without an "id" reads as -1.
    for (auto& element : array)
        if (element.is_object() && element.value("id", std::int64_t{-1}) == id)
            return &element;
    return nullptr;
}

const Json* findById(const Json& array, std::int64_t id) {
    for (const auto& element : array)
        if (element.is_object() && element.value("id", std::int64_t{-1}) == id)
            return &element;
    return nullptr;
}
