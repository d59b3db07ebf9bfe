#include "http/api_error_extension.h"

#include "providers/translation/translate_key.h"

#include <string_view>

namespace ApiErrorExtension {

namespace {

// The key for a request that got no answer; empty for one that got an answer or was given up here.
const char* noAnswerKey(const ApiException& error) {
    if (error.response() || error.kind() == ApiErrorKind::cancel ||
        error.kind() == ApiErrorKind::badCertificate)
        return nullptr;
    const auto& request = error.request();
    // A read changes nothing, and a request that never reached the server applied nothing.
    if (request.method == "GET" || !error.requestSent())
        return "errors.serverNotAnswering";
    // Both creates, the quick order's too, may have made the order.
    if (request.method == "POST" &&
        (request.path == QLatin1String("/orders") || request.path == QLatin1String("/orders/QuickOrder")))
        return "errors.orderOutcomeUnknown";
    return "errors.changeOutcomeUnknown";
}

} // namespace

bool isUnanswered(const ApiException& error) {
    return noAnswerKey(error) != nullptr;
}

bool isUnanswered(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failed) {
        return isUnanswered(failed);
    } catch (...) {
        return false;
    }
}

bool mayHaveLanded(const ApiException& error) {
    const char* key = noAnswerKey(error);
    return key && std::string_view(key) != "errors.serverNotAnswering";
}

QString errorMessage(const ApiException& error) {
    if (const char* key = noAnswerKey(error))
        return translateKey(QString::fromLatin1(key));
    switch (error.statusCode()) {
    case 403:
        return translateKey(QStringLiteral("errors.wrong_credentials"));
    case 409: {
        const Json& body = error.body();
        if (body.is_object()) {
            auto it = body.find("message");
            if (it != body.end() && it->is_string())
                return QString::fromStdString(it->get<std::string>());
        }
        break;
    }
    default:
        break;
    }
    return translateKey(QStringLiteral("errors.unexpectedError"));
}

} // namespace ApiErrorExtension
