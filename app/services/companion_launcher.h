#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

// Hands a "quorvel://<access token>/…" link to the companion application that
// registered the scheme. The link travels as text: QUrl would lower-case the
// token, which sits where a host name goes, and refuse one holding "+", "/" or
// "=". Replaceable so tests can see what would be opened.
class CompanionLauncher {
public:
    virtual ~CompanionLauncher() = default;
    // False when the system could not hand the link over.
    virtual QCoro::Task<bool> launch(QString link) = 0;

    static CompanionLauncher& instance();
    // Puts a launcher in place; nullptr restores the system's.
    static void setInstance(std::unique_ptr<CompanionLauncher> launcher);
};
