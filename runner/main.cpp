#include "module/app_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QQuickView>
#include <QScreen>

#include <cstdio>

// The host: opens the window and hands it to the application module loaded
// from the data folder next to the program.
int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);

    QQuickView view;
    view.setTitle(QStringLiteral("quorvel_app"));
    const qreal scale = view.screen() ? view.screen()->logicalDotsPerInch() / 96.0 : 1.0;
    view.setGeometry(qRound(10 * scale), qRound(10 * scale), qRound(1280 * scale), qRound(720 * scale));

    const QString modulePath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so"));
    QLibrary module(modulePath);
    auto entry = reinterpret_cast<QuorvelAppMain>(module.resolve("quorvelAppMain"));
    if (!entry) {
        std::fprintf(stderr, "cannot load the application module: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (entry(&view, arguments) != 0)
        return 1;
    view.show();
    return QGuiApplication::exec();
}
