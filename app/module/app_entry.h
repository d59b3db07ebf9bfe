#pragma once

#include <QStringList>

class QQuickView;

// The entry the host resolves in the module after loading it: runs start-up and
// shows the application in the host's view. The arguments are not read.
extern "C" int quorvelAppMain(QQuickView* view, const QStringList& arguments);
using QuorvelAppMain = int (*)(QQuickView*, const QStringList&);
