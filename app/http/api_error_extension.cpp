#include "http/api_error_extension.h"

#include <QCoreApplication>

namespace ApiErrorExtension {

QString errorMessage(const ApiException& error) {
    switch (error.statusCode()) {
    case 403:
        return QCoreApplication::translate("", "errors.wrong_credentials");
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
    return QCoreApplication::translate("", "errors.unexpectedError");
}

} // namespace ApiErrorExtension
