#pragma once

#include <QLoggingCategory>

// Trace channels of the hub client. They name states, sizes and method names,
// never message contents, tokens or URLs with a query.
Q_DECLARE_LOGGING_CATEGORY(lcSignalRTransport)
Q_DECLARE_LOGGING_CATEGORY(lcSignalRHub)
