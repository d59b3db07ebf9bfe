#include "http/signalr/hub_logging.h"

// Traces are debug messages, off unless a logging rule turns them on
// ("SignalR - transport.debug=true"): one per received frame is too many for
// a terminal's log by default.
Q_LOGGING_CATEGORY(lcSignalRTransport, "SignalR - transport", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSignalRHub, "SignalR - hub", QtInfoMsg)
