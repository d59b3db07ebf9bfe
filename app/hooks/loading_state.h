#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The busy flag of one screen or dialog. Created in QML it is the screen's own
// loading hook: it lives with the component and stops loading when disposed.
class LoadingState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    explicit LoadingState(QObject* parent = nullptr);
    ~LoadingState() override;

    // The delay of timerLoading (3 s); tests shorten it.
    static inline std::chrono::milliseconds timerLoadingDelay{3000};

    bool isLoading() const { return m_isLoading; }

    Q_INVOKABLE void startLoading() { setLoading(true); }
    Q_INVOKABLE void stopLoading() { setLoading(false); }
    // Busy now, and not busy once the delay has passed since the last call.
    Q_INVOKABLE void timerLoading();

signals:
    void isLoadingChanged();

private:
    void setLoading(bool value);

    bool m_isLoading = false;
    QTimer m_stopTimer;
};
