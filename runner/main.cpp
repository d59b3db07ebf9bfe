#include "module/app_entry.h"
#include "printer_channel.h"
#include "windows/com_apartment.h"
#include "windows/command_line.h"
#include "windows/console.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QQuickView>
#include <QScreen>

#include <cstdio>

namespace {
// The arguments without the program path, as UTF-8 texts (the module does
// not read them).
QStringList hostArguments() {
    QStringList arguments;
#ifdef _WIN32
    for (const auto& argument : host::commandLineArguments())
        arguments << QString::fromStdString(argument);
#else
    arguments = QCoreApplication::arguments();
    arguments.removeFirst();
#endif
    return arguments;
}
} // namespace

// The host: opens the window, serves the printer channel and hands both to the
// application module loaded from the data folder next to the program.
int main(int argc, char* argv[]) {
    host::attachConsole();
    const host::ComApartment com;
    QGuiApplication application(argc, argv);

    QQuickView view;
    view.setTitle(QStringLiteral("quorvel_app"));
    // Origin and size are given at 96 DPI, for the monitor nearest the origin.
    QScreen* screen = QGuiApplication::screenAt(QPoint(10, 10));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    view.setGeometry(int(10 * scale), int(10 * scale), int(1280 * scale), int(720 * scale));

    HostPrinterChannel printerChannel(spooler::makeSystemSpooler());
    HostChannels channels{&printerChannel};

    const QString modulePath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so"));
    QLibrary module(modulePath);
    auto entry = reinterpret_cast<QuorvelAppMain>(module.resolve("quorvelAppMain"));
    if (!entry) {
        std::fprintf(stderr, "cannot load the application module: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    if (entry(&view, &channels, hostArguments()) != 0)
        return 1;
    // For start-up measurements and tests: report the first frame, then close
    // the window the ordinary way.
    if (qEnvironmentVariableIsSet("QUORVEL_EXIT_AFTER_FIRST_FRAME"))
        QObject::connect(
            &view, &QQuickWindow::frameSwapped, &view,
            [&view] {
                std::printf("first frame: title=%s position=%d,%d size=%dx%d\n", qPrintable(view.title()),
                            view.x(), view.y(), view.width(), view.height());
                std::fflush(stdout);
                view.close();
            },
            Qt::SingleShotConnection);
    view.show();
    const int code = QGuiApplication::exec();
    // The module's objects go before the module itself is unloaded.
    view.setSource(QUrl());
    return code;
}
