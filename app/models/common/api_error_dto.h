#pragma once

#include "models/core/record.h"

// The backend's error body: a key of the "errors." translations and the texts
// that fill its placeholders.
struct ApiErrorDto {
    std::string errorCode;
    ImmList<std::string> errorList;

    QV_RECORD(ApiErrorDto)
    static auto fields() {
        return std::make_tuple(keyed("errorCode", "item1", &ApiErrorDto::errorCode, Required),
                               keyed("errorList", "item2", &ApiErrorDto::errorList));
    }
};

// The body of a 409 reply; its message is shown as it stands.
struct ValidationErrorModel {
    std::string code;
    std::string message;

    QV_RECORD(ValidationErrorModel)
    static auto fields() {
        return std::make_tuple(field("code", &ValidationErrorModel::code, Required),
                               field("message", &ValidationErrorModel::message, Required));
    }
};
