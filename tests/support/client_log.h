#pragma once

#include <QtGlobal>

#include <cstring>

// Whether a log line comes from the client's own categories. Qt's categories
// ("qt.…", the in-process sim's HTTP server among them) are left out, so that
// checks of what the client logs hold at any log level.
inline bool isClientLog(const QMessageLogContext& context) {
    return !context.category || std::strncmp(context.category, "qt.", 3) != 0;
}
