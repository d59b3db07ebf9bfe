#pragma once

#include "models/core/value_traits.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A request as a route handler sees it: the path below the API prefix, the
// decoded query in order, the parsed body and the caller's user when the
// bearer token is valid.
struct SimRequest {
    QByteArray method;
    QString path;
    QList<QPair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray rawBody;
    Json body;               // null when empty or not JSON
    std::int64_t userId = 0; // 0 without a valid token
    QRegularExpressionMatch match;

    std::optional<QString> queryValue(const QString& key) const;
    QStringList queryValues(const QString& key) const;
    std::int64_t queryInt(const QString& key, std::int64_t fallback = 0) const;
    bool queryFlag(const QString& key) const;
    QByteArray header(const QByteArray& name) const;
    std::int64_t captureInt(int n) const { return match.captured(n).toLongLong(); }
};

struct SimReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType;

    static SimReply json(const Json& json, int status = 200);
    static SimReply text(const QByteArray& text, int status = 200);
    static SimReply empty(int status = 200);
    // {"message": message}
    static SimReply message(int status, const std::string& message);
};

class SimState;
using SimHandler = std::function<SimReply(SimState&, const SimRequest&)>;

// Routes live under "/v1/mobile" (the API base) or "/v1" (the alternative base); the
// demo's own controls under "/sim", outside the backend's paths.
enum class SimBase { Api, Alt, Control };

// The query keys a route understands. Any other key is answered 400 naming
// it, as the backend refuses what it does not know, so a misspelt key sent by
// the terminal fails its test instead of passing unread.
using SimQueryKeys = QStringList;

struct SimRoute {
    QByteArray method;
    SimBase base;
    QRegularExpression pattern; // anchored on the path below the base
    SimQueryKeys queryKeys;
    bool needsToken;
    SimHandler handler;

    // The first key of the request that the route does not understand.
    std::optional<QString> unknownQueryKey(const SimRequest& request) const;
};

class SimRouter {
public:
    // A route that takes no query.
    void add(const QByteArray& method, const QString& pattern, SimHandler handler,
             SimBase base = SimBase::Api, bool needsToken = true);
    // A route that takes the listed query keys, e.g.
    //   router.add("GET", "/stations", {"filter.BranchId"}, stations);
    void add(const QByteArray& method, const QString& pattern, SimQueryKeys queryKeys, SimHandler handler,
             SimBase base = SimBase::Api, bool needsToken = true);
    const QList<SimRoute>& routes() const { return m_routes; }

private:
    QList<SimRoute> m_routes;
};

void addAuthRoutes(SimRouter& router);
void addOrderRoutes(SimRouter& router);
void addCashDeskRoutes(SimRouter& router);
void addCatalogueRoutes(SimRouter& router);
void addControlRoutes(SimRouter& router);
