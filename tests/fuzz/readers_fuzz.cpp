// Feeds one input to every reader of outside bytes: the HTTP body decoder and
// every record reader behind it, the stored printer list, a localised name and
// the hub's frame reader. A reader may refuse the input only with its own
// error type; anything else (another exception, a sanitizer report, a stack
// overflow) is a finding.
#include "http/api_request.h"
#include "http/repositories/response_readers.h"
#include "http/signalr/hub_protocol.h"
#include "models/core/localized_name.h"
#include "models/printer/printer_model.h"

#include "record_headers.inc"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A record read is written, shown and read again: the way back must hold too.
template <class T> void readRecord(const Json& body) {
    try {
        const T record = response_readers::record<T>(body);
        const Json written = recordToJson(record);
        (void)written.dump();
        (void)toText(record);
        (void)std::hash<T>{}(record);
        try {
            (void)recordFromJson<T>(written);
        } catch (const JsonReadError&) {
            // Some records are read and written in different shapes.
        }
    } catch (const JsonReadError&) {
    }
    if (body.is_array()) {
        try {
            (void)response_readers::list<T>(body);
        } catch (const JsonReadError&) {
        }
    } else if (body.is_object() && body.contains("item1")) {
        try {
            (void)response_readers::page<T>(body);
        } catch (const JsonReadError&) {
        }
    }
}

void readBody(const QByteArray& bytes) {
    Json body;
    try {
        body = decodeBody(bytes);
    } catch (const JsonReadError&) {
        return;
    }
#define QV_FUZZ_RECORD(Name) readRecord<Name>(body);
#include "record_names.inc"
#undef QV_FUZZ_RECORD
}

void readStoredText(const std::string& text) {
    try {
        (void)localized_name::decode(text);
    } catch (const JsonReadError&) {
    }
    try {
        (void)printersFromJsonText(text);
    } catch (const JsonReadError&) {
    }
}

void readHubFrames(const QByteArray& bytes) {
    HubProtocol::RecordReader reader;
    // Split in two, as WebSocket messages may split records.
    const qsizetype half = bytes.size() / 2;
    auto records = reader.feed(QByteArrayView(bytes).first(half));
    for (auto& record : reader.feed(QByteArrayView(bytes).sliced(half)))
        records.push_back(std::move(record));
    for (const QByteArray& record : records) {
        try {
            (void)HubProtocol::parseMessage(record);
        } catch (const HubProtocol::ProtocolError&) {
        }
        try {
            (void)HubProtocol::parseHandshakeResponse(record);
        } catch (const HubProtocol::ProtocolError&) {
        }
        try {
            (void)HubProtocol::parseHandshakeRequest(record);
        } catch (const HubProtocol::ProtocolError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readBody(bytes);
    readStoredText(bytes.toStdString());
    readHubFrames(bytes);
    return 0;
}
