#include "rest/rest_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// The local backend for demos: `quorvel_sim --port N`, on 127.0.0.1 only.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_sim"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default 8080)."),
                      QStringLiteral("port"), QStringLiteral("8080")});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "quorvel_sim: --port needs a number from 1 to 65535\n");
        return 2;
    }
    RestServer rest;
    if (!rest.start(static_cast<quint16>(port))) {
        std::fprintf(stderr, "quorvel_sim: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("quorvel_sim: REST on %s\n", qPrintable(rest.apiUrl()));
    std::fflush(stdout);
    return app.exec();
}
