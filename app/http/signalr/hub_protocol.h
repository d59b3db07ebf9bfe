#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The JSON hub protocol: every message is a JSON object followed by the record
// separator 0x1E; one WebSocket message may hold several records, and a record
// may be split across WebSocket messages.
namespace HubProtocol {

using Json = nlohmann::ordered_json;

inline constexpr char RecordSeparator = '\x1e';

enum class MessageType {
    Invocation = 1,
    StreamItem = 2,
    Completion = 3,
    StreamInvocation = 4,
    CancelInvocation = 5,
    Ping = 6,
    Close = 7,
};

// Thrown for a record that is not a valid hub message. The text names the
// problem only, never the record's content.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Message {
    MessageType type = MessageType::Ping;
    std::string target;                      // Invocation
    Json arguments = Json::array();          // Invocation
    std::optional<std::string> invocationId; // Invocation awaiting a completion
    std::optional<std::string> error;        // Close
    bool allowReconnect = false;             // Close
};

QByteArray handshakeRequest();
QByteArray handshakeResponse(const std::optional<std::string>& error = std::nullopt);
QByteArray pingMessage();
QByteArray closeMessage(const std::optional<std::string>& error = std::nullopt, bool allowReconnect = false);
QByteArray invocationMessage(const std::string& target, const Json& arguments);

// Splits incoming data into complete records and keeps a trailing partial
// record until the rest arrives.
class RecordReader {
public:
    std::vector<QByteArray> feed(QByteArrayView data);
    bool hasPartialRecord() const { return !m_pending.isEmpty(); }
    void clear() { m_pending.clear(); }

private:
    QByteArray m_pending;
};

// The handshake answer: an empty object, or one with "error".
std::optional<std::string> parseHandshakeResponse(QByteArrayView record);

// The handshake request a server receives: the protocol name and version.
struct HandshakeRequest {
    std::string protocol;
    int version = 0;
};
HandshakeRequest parseHandshakeRequest(QByteArrayView record);

// Messages of unknown type come back with std::nullopt: the protocol asks
// receivers to ignore them.
std::optional<Message> parseMessage(QByteArrayView record);

} // namespace HubProtocol
