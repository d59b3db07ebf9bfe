#pragma once

#include <QCoroTask>
#include <QUrl>

#include <memory>

// Hands a URL to the operating system (the companion application registers
// the "quorvel" scheme). Replaceable so tests can see what would be opened.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // False when the system could not open it.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;

    static UrlLauncher& instance();
    // Puts a launcher in place; nullptr restores the system's.
    static void setInstance(std::unique_ptr<UrlLauncher> launcher);
};
