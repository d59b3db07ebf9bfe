#pragma once

#include <QObject>

// Whether the backend answered the last request: a request that got no
// answer at all (refused, timed out) marks it unreachable, any answer marks
// it reachable again. While it is unreachable the screens show figures that
// may be old, and the connectivity banner says so.
class BackendReachability : public QObject {
    Q_OBJECT
public:
    static BackendReachability& instance();

    bool reachable() const { return m_reachable; }
    // Publishes only changes.
    void report(bool reachable);

signals:
    void reachableChanged(bool reachable);

private:
    bool m_reachable = true;
};
