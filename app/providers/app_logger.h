#pragma once

#include <QString>
#include <QtGlobal>

// The application's console logger: every level from debug up, in release
// builds too, coloured, with a level emoji. Installed as Qt's message handler.
class AppLogger {
public:
    AppLogger();
    ~AppLogger();
    AppLogger(const AppLogger&) = delete;
    AppLogger& operator=(const AppLogger&) = delete;

    // One formatted line, without the colour codes when plain is set.
    static QString format(QtMsgType type, const char* category, const QString& message, bool plain);

private:
    QtMessageHandler m_previous = nullptr;
};
