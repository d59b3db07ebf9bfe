#pragma once

#include <QLoggingCategory>

// Method, path and status only: headers, queries and bodies may carry tokens.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
