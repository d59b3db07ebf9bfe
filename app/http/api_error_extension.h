#pragma once

#include "http/api_exception.h"

#include <QString>

#include <exception>

// The text a screen shows for a failed call: 403 → "errors.wrong_credentials"
// translated; 409 → the body's "message" as it stands; a request that got no
// answer says so (a read or a request that never left changed nothing, a write
// may have been applied, a create may have made the order); else
// "errors.unexpectedError" translated.
namespace ApiErrorExtension {
QString errorMessage(const ApiException& error);
// The request got no answer: what became of it staff must see, so its message lasts.
bool isUnanswered(const ApiException& error);
// The same for any failure: false for one that is not a failed call.
bool isUnanswered(std::exception_ptr error);
// Unanswered after it reached the server: what it changed may have been applied.
bool mayHaveLanded(const ApiException& error);
} // namespace ApiErrorExtension
