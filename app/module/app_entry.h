#pragma once

#include <QStringList>

class QQuickView;
class PrinterChannel;

// The native channels the host serves to the module.
struct HostChannels {
    // "com.quorvel.pos.quorvel_app"
    PrinterChannel* printer = nullptr;
};

// The entry the host resolves in the module after loading it: runs start-up
// and shows the application in the host's view. Returns 0 when the
// application started, 1 when it cannot (the log says why). The arguments
// are not read.
extern "C" int quorvelAppMain(QQuickView* view, HostChannels* channels, const QStringList& arguments);
using QuorvelAppMain = int (*)(QQuickView*, HostChannels*, const QStringList&);
