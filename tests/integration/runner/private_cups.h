/*
 * Starts a throwaway cupsd and catches what its queues send to a TCP listener, so a test can
 * compare the printed bytes. The constructor opens the listener first, because addRawQueue needs
 * its port, and start() must return an empty string before a queue is added. Each connection gets
 * a slot that socket signals fill and waitForJobs reads. Those signals need a running event loop,
 * which waitForJobs provides while it waits.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include <memory>
#include <vector>

// A scheduler of our own in a temporary directory, listening on a unix socket
// inside it, so tests never touch the machine's printers. Its queues print to
// a listener on loopback that keeps every job's bytes.
class PrivateCups {
public:
    PrivateCups() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied here.
            // The handlers capture the slot's index instead of a reference, since a later
            // emplace_back can move the stored arrays.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                const std::size_t index = jobs_.size();
                jobs_.emplace_back();
                finished_.push_back(false);
                QObject::connect(socket, &QTcpSocket::readyRead,
                                 [this, socket, index] { jobs_[index] += socket->readAll(); });
                QObject::connect(socket, &QTcpSocket::disconnected, [this, socket, index] {
                    // Takes the bytes still buffered before the flag is set, since waitForJobs
                    // copies a job once its flag is true.
                    jobs_[index] += socket->readAll();
                    finished_[index] = true;
                    socket->deleteLater();
                });
            }
        });
    }

    ~PrivateCups() {
        cupsSetServer(nullptr);
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            // Asks first and kills after five seconds; the second wait lets the process end before
            // its QProcess and directory are destroyed.
            if (!cupsd_.waitForFinished(5000))
                cupsd_.kill();
            cupsd_.waitForFinished(2000);
        }
    }

    // Empty when the scheduler runs; otherwise why it does not.
    QString start() {
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"});
        if (cupsd.isEmpty())
            return "cupsd is not installed";
        if (!dir_.isValid() || !server_.isListening())
            return "no temporary directory or listener";
        const QDir root(dir_.path());
        for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
            root.mkpath(sub);
        write("cups-files.conf",
              QString("RequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                      "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                      "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                  .arg(dir_.path()));
        write("cupsd.conf",
              QString("Listen %1\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                      "<Policy default>\n<Limit All>\nAuthType None\nOrder allow,deny\nAllow all\n"
                      "</Limit>\n</Policy>\n")
                  .arg(socketPath()));
        // lpadmin and lpstat are separate processes and inherit this variable; cupsSetServer below
        // reaches only the current process.
        qputenv("CUPS_SERVER", socketPath().toUtf8());
        // libcups keeps the server it first read, and its connection, for the
        // whole process: point both at this scheduler.
        cupsSetServer(socketPath().toUtf8().constData());
        cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -f keeps cupsd in the foreground, so cupsd_ stays tied to the real scheduler process and
        // can terminate it.
        cupsd_.start(cupsd,
                     {"-f", "-c", root.filePath("cupsd.conf"), "-s", root.filePath("cups-files.conf")});
        if (!cupsd_.waitForStarted(5000))
            return "cupsd does not start: " + cupsd_.errorString();
        if (!QTest::qWaitFor([this] { return QFile::exists(socketPath()) && tool("lpstat", {"-r"}); }, 10000))
            return "cupsd does not answer";
        return {};
    }

    // A raw queue whose device is the listener.
    bool addRawQueue(const QString& name) {
        // -E after -p enables the queue and lets it accept jobs; placed before, it would ask for
        // encryption instead.
        return tool("lpadmin", {"-p", name, "-E", "-v",
                                QString("socket://127.0.0.1:%1").arg(server_.serverPort()), "-m", "raw"});
    }

    // Runs one of the CUPS tools against this scheduler.
    bool tool(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // A time-out or a program that cannot start returns here and leaves lastToolOutput_ from
        // the previous run.
        if (!process.waitForFinished(10000))
            return false;
        lastToolOutput_ = process.readAll();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // The bytes of every job the listener received whole, in arrival order.
    std::vector<QByteArray> waitForJobs(std::size_t count, int timeoutMs = 15000) {
        (void)QTest::qWaitFor(
            [&] { return std::count(finished_.begin(), finished_.end(), true) >= static_cast<long>(count); },
            timeoutMs);
        // A time-out is not reported: the result just holds fewer jobs. The count covers the
        // object's whole life, so after one job the next needs count 2. With finished_ {true,
        // false, true} and count 2, jobs 0 and 2 come back.
        std::vector<QByteArray> whole;
        for (std::size_t i = 0; i < jobs_.size(); ++i)
            if (finished_[i])
                whole.push_back(jobs_[i]);
        return whole;
    }

    std::size_t connections() const { return jobs_.size(); }
    const QByteArray& lastToolOutput() const { return lastToolOutput_; }

private:
    QString socketPath() const { return dir_.filePath("cups.sock"); }

    void write(const QString& name, const QString& text) {
        QFile file(QDir(dir_.path()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }

    // Destroyed last, being declared first, so the files outlive the scheduler process.
    QTemporaryDir dir_;
    QProcess cupsd_;
    QTcpServer server_;
    std::vector<QByteArray> jobs_;
    std::vector<bool> finished_;
    QByteArray lastToolOutput_;
};
