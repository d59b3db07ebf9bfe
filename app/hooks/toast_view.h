#pragma once

#include "constants/ui_enums.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

class QQmlEngine;
class QJSEngine;

// The one toast of the whole application: at most one is visible. Each show
// replaces the toast shown (without its slide-out) and restarts the 5 s after
// which it slides out. A lasting toast (a message staff must act on: money
// booked or not, a slip not printed, a change not saved) stays until staff
// close it: no timer and no screen closing under it takes it away. A toast
// raised over a lasting one shows at once; the lasting one comes back once
// that toast is gone. Lasting toasts are keyed (by default by their text): a
// new one with the key of one shown or waiting replaces it, so the same
// message for the same order or printer is there once, kept up to date.
// MyApp's ToastHost draws it and reports when a slide-out has ended.
class ToastView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Toast)
    QML_SINGLETON
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(bool slidingOut READ isSlidingOut NOTIFY changed)
    Q_PROPERTY(int serial READ serial NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString type READ typeName NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
public:
    static ToastView& instance();
    static ToastView* create(QQmlEngine*, QJSEngine*);

    static inline std::chrono::milliseconds visibleFor{5000};

    bool isVisible() const { return m_visible; }
    bool isSlidingOut() const { return m_slidingOut; }
    int serial() const { return m_serial; }
    QString message() const { return m_message; }
    ToastMessageType type() const { return m_type; }
    QString typeName() const { return QString::fromStdString(enumName(m_type)); }
    QString icon() const;
    // From the colour scheme in force at the navigator, not the caller's.
    QColor backgroundColor() const;

    // `key`: the lasting toast this one ends (its subject is settled), besides showing.
    void show(const QString& message, ToastMessageType type, const QString& key = {});
    Q_INVOKABLE void show(const QString& message, const QString& typeName);
    // `key` names what the message is about (an order, a printer); empty: the text itself.
    void showLasting(const QString& message, ToastMessageType type, const QString& key = {});
    bool isLasting() const { return m_visible && m_lasting; }
    // The lasting toasts waiting behind the shown one, the next last.
    int heldCount() const { return static_cast<int>(m_held.size()); }
    // Slides the toast out and completes once it is gone; nothing when none is visible.
    QCoro::Task<> dismiss(bool animated = true);
    // Staff's close button: ends a lasting toast too.
    Q_INVOKABLE void close() { dismiss(true); }
    // A screen that goes: its toast goes with it, a lasting one stays.
    void dismissForScreen();

    // The host that draws the toast; without one a slide-out ends at once.
    Q_INVOKABLE void attachHost(bool attached) { m_hostAttached = attached; }
    Q_INVOKABLE void slideOutFinished();

signals:
    void changed();
    // A new toast is shown (slide it in) / the shown one starts to slide out.
    void shown();
    void slideOutStarted();
    void gone();

private:
    ToastView();
    struct Entry {
        QString message;
        ToastMessageType type;
        QString key;
    };
    void present(const QString& message, ToastMessageType type, const QString& lastingKey);
    // Puts the shown lasting toast aside to come back after the next one; `replacedKey`'s is dropped.
    void holdLasting(const QString& replacedKey);
    void hide(bool bringBackHeld = true);

    bool m_visible = false;
    bool m_slidingOut = false;
    bool m_hostAttached = false;
    int m_serial = 0;
    QString m_message;
    ToastMessageType m_type = ToastMessageType::WELL_DONE;
    bool m_lasting = false;
    QString m_key;
    // Lasting toasts another toast came over, the latest last.
    std::vector<Entry> m_held;
    QTimer m_timer;
};

// The toast hook: a handle for a component; when the component goes, the
// toast shown slides out.
class ToastController : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    ~ToastController() override;

    Q_INVOKABLE void show(const QString& message, const QString& typeName);
    Q_INVOKABLE void dismiss();
};
