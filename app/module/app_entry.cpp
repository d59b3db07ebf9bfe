/*
 * Hands the host's view and channels to start-up and turns its success into an exit status, with
 * the QML plugin linked in statically.
 */
#include "module/app_entry.h"

#include "providers/startup.h"

#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

extern "C" Q_DECL_EXPORT int quorvelAppMain(QQuickView* view, HostChannels* channels,
                                            const QStringList& /*arguments*/) {
    return run(*view, channels) ? 0 : 1;
}
