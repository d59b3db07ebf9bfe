#include "http/signalr/hub_logging.h"

Q_LOGGING_CATEGORY(lcSignalRTransport, "SignalR - transport")
Q_LOGGING_CATEGORY(lcSignalRHub, "SignalR - hub")
