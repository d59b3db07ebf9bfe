#include "module/app_entry.h"

#include <QQmlEngine>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

extern "C" Q_DECL_EXPORT int quorvelAppMain(QQuickView* view, const QStringList& /*arguments*/) {
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/Quorvel/MyApp.qml")));
    return view->status() == QQuickView::Error ? 1 : 0;
}
