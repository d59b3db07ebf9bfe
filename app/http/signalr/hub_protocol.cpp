/*
 * Translates between hub messages and the separator-terminated JSON records sent over the socket.
 * Outgoing messages are built as JSON objects and closed by toRecord(); incoming bytes pass
 * through RecordReader::feed(), which yields whole records without their separator, and then
 * through a parse function. Malformed input is reported as ProtocolError, while a message whose
 * numeric type is unknown gives an empty result, so callers can ignore it and carry on. The reader
 * keeps unfinished input between calls, so one reader serves one connection at a time and must be
 * cleared for the next.
 */
#include "http/signalr/hub_protocol.h"

#include "models/core/json_text.h"

namespace HubProtocol {

namespace {

QByteArray toRecord(const Json& message) {
    QByteArray out = QByteArray::fromStdString(message.dump());
    out.append(RecordSeparator);
    return out;
}

// Turns both ways of failing, a JsonReadError and an empty result, into ProtocolError, so callers
// have one exception type to catch. The text in what names the message in the error.
Json parseObject(QByteArrayView record, const char* what) {
    std::optional<Json> parsed;
    try {
        parsed = json_text::tryParse(std::string_view(record.data(), record.size()));
    } catch (const JsonReadError& e) {
        throw ProtocolError(std::string(what) + ": " + e.what() + ".");
    }
    if (!parsed)
        throw ProtocolError(std::string(what) + " is not valid JSON.");
    Json json = std::move(*parsed);
    if (!json.is_object())
        throw ProtocolError(std::string(what) + " is not a JSON object.");
    return json;
}

// A missing key and a null both count as absent, while an empty string is returned as a present
// text. Another type is an error and not treated as absent.
std::optional<std::string> optionalText(const Json& json, const char* key, const char* what) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw ProtocolError(std::string(what) + ": \"" + key + "\" is not a text.");
    return it->get<std::string>();
}

} // namespace

QByteArray handshakeRequest() {
    return toRecord(Json{{"protocol", "json"}, {"version", 1}});
}

QByteArray handshakeResponse(const std::optional<std::string>& error) {
    Json json = Json::object();
    if (error)
        json["error"] = *error;
    return toRecord(json);
}

QByteArray pingMessage() {
    return toRecord(Json{{"type", static_cast<int>(MessageType::Ping)}});
}

// allowReconnect is written only when true; parseMessage() reads its absence as false.
QByteArray closeMessage(const std::optional<std::string>& error, bool allowReconnect) {
    Json json{{"type", static_cast<int>(MessageType::Close)}};
    if (error)
        json["error"] = *error;
    if (allowReconnect)
        json["allowReconnect"] = true;
    return toRecord(json);
}

QByteArray invocationMessage(const std::string& target, const Json& arguments) {
    return toRecord(Json{
        {"type", static_cast<int>(MessageType::Invocation)}, {"target", target}, {"arguments", arguments}});
}

// Returns the records completed by this data and keeps the tail for the next call. With | as the
// separator, "ab|cd" gives "ab" and keeps "cd"; a following "ef|" then gives "cdef". Two
// separators in a row give an empty record.
std::vector<QByteArray> RecordReader::feed(QByteArrayView data) {
    std::vector<QByteArray> records;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = data.indexOf(RecordSeparator, start);
        if (end < 0)
            break;
        if (m_pending.isEmpty()) {
            records.emplace_back(data.sliced(start, end - start).toByteArray());
        } else {
            m_pending.append(data.sliced(start, end - start));
            records.push_back(std::move(m_pending));
            // A moved-from array has no guaranteed content, so it is emptied before the next
            // record is collected.
            m_pending.clear();
        }
        start = end + 1;
    }
    if (start < data.size())
        m_pending.append(data.sliced(start));
    return records;
}

std::optional<std::string> parseHandshakeResponse(QByteArrayView record) {
    const Json json = parseObject(record, "The handshake response");
    // A hub message in place of the response means the handshake was not answered, so it must not
    // pass as a success just because it has no "error".
    if (json.contains("type"))
        throw ProtocolError("Expected a handshake response from the server, got a hub message.");
    return optionalText(json, "error", "The handshake response");
}

HandshakeRequest parseHandshakeRequest(QByteArrayView record) {
    const Json json = parseObject(record, "The handshake request");
    const auto protocol = optionalText(json, "protocol", "The handshake request");
    const auto version = json.find("version");
    // The version must be a JSON integer: 1 is accepted, "1" and 1.0 are not.
    if (!protocol || version == json.end() || !version->is_number_integer())
        throw ProtocolError("The handshake request lacks \"protocol\" or \"version\".");
    return {*protocol, version->get<int>()};
}

// Throws when the record or a field it needs is malformed; an empty result means only that the
// type number is not known here.
std::optional<Message> parseMessage(QByteArrayView record) {
    Json json = parseObject(record, "A hub message");
    const auto type = json.find("type");
    if (type == json.end() || !type->is_number_integer())
        throw ProtocolError("A hub message has no numeric \"type\".");
    Message message;
    switch (type->get<int>()) {
    case static_cast<int>(MessageType::Invocation): {
        message.type = MessageType::Invocation;
        const auto target = optionalText(json, "target", "An invocation");
        if (!target)
            throw ProtocolError("An invocation has no \"target\".");
        message.target = *target;
        const auto arguments = json.find("arguments");
        // Absent or null arguments leave the default of the message in place; any other value that
        // is not an array is an error.
        if (arguments != json.end() && !arguments->is_null()) {
            if (!arguments->is_array())
                throw ProtocolError("The \"arguments\" of an invocation are not a list.");
            message.arguments = std::move(*arguments);
        }
        message.invocationId = optionalText(json, "invocationId", "An invocation");
        return message;
    }
    case static_cast<int>(MessageType::Ping):
        message.type = MessageType::Ping;
        return message;
    case static_cast<int>(MessageType::Close): {
        message.type = MessageType::Close;
        message.error = optionalText(json, "error", "A close message");
        const auto allow = json.find("allowReconnect");
        // Anything but a literal true, such as a missing key or the text "true", counts as no
        // permission to reconnect.
        message.allowReconnect = allow != json.end() && allow->is_boolean() && allow->get<bool>();
        return message;
    }
    // These types are recognised but their content is not read; only the type is passed on, and
    // the caller decides what to do with it.
    case static_cast<int>(MessageType::StreamItem):
    case static_cast<int>(MessageType::Completion):
    case static_cast<int>(MessageType::StreamInvocation):
    case static_cast<int>(MessageType::CancelInvocation):
        message.type = static_cast<MessageType>(type->get<int>());
        return message;
    default:
        return std::nullopt;
    }
}

} // namespace HubProtocol
