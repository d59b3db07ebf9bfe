#pragma once

#include <QLoggingCategory>

// The session stores and sign-in screens. Never passwords, PINs or tokens.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
