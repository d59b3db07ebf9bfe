#pragma once

#include "http/api_exception.h"

// A failed write that surely changed nothing on the server: it never left,
// or the server refused it (4xx). Any other failure leaves the outcome unknown.
inline bool surelyNotHandled(const ApiException& error) {
    const int status = error.statusCode();
    return !error.requestSent() || (status >= 400 && status < 500);
}
