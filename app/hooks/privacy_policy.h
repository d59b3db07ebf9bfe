#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// Opening URLs with the platform; tests replace it.
struct UrlLauncher {
    std::function<bool(const QUrl&)> canLaunch;
    std::function<bool(const QUrl&)> launch;
    static UrlLauncher& current();
};

// Opens the privacy-policy document (its address is an installation setting);
// when the platform cannot, a dialog shows the address to copy.
class PrivacyPolicy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fallbackVisible READ fallbackVisible NOTIFY fallbackChanged)
    Q_PROPERTY(QString address READ address CONSTANT)
public:
    static PrivacyPolicy& instance();
    static PrivacyPolicy* create(QQmlEngine*, QJSEngine*);

    QString address() const;
    bool fallbackVisible() const { return m_fallbackVisible; }

    // Completes once the document was opened or the fallback dialog closed.
    QCoro::Task<> openPrivacyPolicy();
    Q_INVOKABLE void open() { openPrivacyPolicy(); }
    Q_INVOKABLE void closeFallback();

signals:
    void fallbackChanged();

private:
    using QObject::QObject;
    bool m_fallbackVisible = false;
};
