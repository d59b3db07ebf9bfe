#pragma once

#include "constants/ui_enums.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QQmlEngine;
class QJSEngine;

// What a toast says, worded anew in the language in force each time it is read: a message that
// stays is read in the language staff switched to after it came. A text translateKey made (its
// arguments too) keeps its key and arguments; any other text stays as it is.
class ToastWords {
public:
    ToastWords() = default;
    ToastWords(const QString& text);
    template <typename Say>
    requires std::is_invocable_r_v<QString, Say> ToastWords(Say say) : m_say(std::move(say)) {}
    QString text() const { return m_say ? m_say() : QString(); }

private:
    std::function<QString()> m_say;
};

// A button on a lasting toast: one press that does what the message offers (print the slips a
// printer missed). The toast goes once it ran.
struct ToastAction {
    ToastWords label;
    std::function<void()> run;
};

// The one toast of the whole application: at most one is visible. A routine toast (a refusal
// naming its order, a step done) shows for 5 s and is replaced by the next routine one. A lasting
// toast (money booked or not, a slip or drawer that did not work, a change not saved) stays until
// staff close it or its trouble is over (`settle` with its key): no timer and no screen closing
// under it takes it away, and it comes before routine toasts. A routine toast that comes while
// another message shows waits behind it, in turn, and shows for its 5 s once the ones before it
// went, however they went: no message is lost unread. Lasting toasts are keyed (by default by
// their text): one per order and kind, or per printer; a new one with the key of one shown or
// waiting replaces it and comes forward. The toast says how many wait behind it. A toast staff
// closed is gone for good, also while it still slides out. MyApp's ToastHost draws it and reports
// when a slide-out has ended.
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
    Q_PROPERTY(int waiting READ heldCount NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
public:
    static ToastView& instance();
    static ToastView* create(QQmlEngine*, QJSEngine*);

    static inline std::chrono::milliseconds visibleFor{5000};
    // How long a message's button and close take no tap once that message shows: a tap aimed at
    // the message before it never presses or closes the one that took its place.
    static inline std::chrono::milliseconds actionSettleTime{600};

    bool isVisible() const { return m_visible; }
    bool isSlidingOut() const { return m_slidingOut; }
    int serial() const { return m_serial; }
    QString message() const { return m_shown.words.text(); }
    ToastMessageType type() const { return m_shown.type; }
    QString typeName() const { return QString::fromStdString(enumName(m_shown.type)); }
    QString icon() const;
    // From the colour scheme in force at the navigator, not the caller's.
    QColor backgroundColor() const;
    QString actionLabel() const { return m_visible ? m_shown.action.label.text() : QString(); }

    // A routine toast. `key`: the lasting toast this one ends (its subject is settled).
    void show(const ToastWords& message, ToastMessageType type, const QString& key = {});
    Q_INVOKABLE void show(const QString& message, const QString& typeName);
    // `key` names what the message is about (an order and kind, a printer); empty: the text itself.
    void showLasting(const ToastWords& message, ToastMessageType type, const QString& key = {},
                     ToastAction action = {});
    // The trouble of the lasting toast with this key is over: it goes, shown or waiting.
    void settle(const QString& key);
    bool isLasting() const { return m_visible && m_shownLasting; }
    // The toasts waiting behind the shown one.
    int heldCount() const;
    // Slides the shown toast out and completes once it is gone; nothing when none is visible.
    QCoro::Task<> dismiss(bool animated = true);
    // Ends the shown toast, a lasting one too.
    Q_INVOKABLE void close() { dismiss(true); }
    // Staff's tap on the close button: as close, but nothing while the message is newer than
    // actionSettleTime.
    Q_INVOKABLE void closePressed();
    // Staff's press of the shown toast's button: runs it, and the toast goes; nothing while the
    // message is newer than actionSettleTime.
    Q_INVOKABLE void runAction();
    // A screen that goes: its routine toast shown goes with it; a lasting one and what waits stay.
    void dismissForScreen();
    // Every toast, shown or waiting, goes at once (a test's start).
    Q_INVOKABLE void clearAll();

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
        ToastWords words;
        ToastMessageType type = ToastMessageType::WELL_DONE;
        QString key;
        ToastAction action;
        qint64 raisedAt = 0;
        // Tells an update of a toast from the toast shown.
        int id = 0;
    };
    // Shows what comes first now (the latest lasting toast, else the oldest routine one), if it is
    // not shown.
    void refresh();
    // The shown toast is gone: it leaves the queue, and the next one shows.
    void endShown();
    void present(const Entry& entry, bool lasting);
    // Drops the shown toast from the queue: what slides out never comes back.
    void forgetShown();
    bool isShownEntry(const Entry& entry) const { return m_visible && entry.id == m_shown.id; }
    // The shown toast takes no tap yet: it has just come.
    bool isNew() const;
    qint64 now() const;

    bool m_visible = false;
    bool m_slidingOut = false;
    bool m_hostAttached = false;
    int m_serial = 0;
    int m_lastId = 0;
    Entry m_shown;
    qint64 m_shownAt = 0;
    bool m_shownLasting = false;
    // The lasting toasts, the latest raised last; the routine ones in the order they came.
    std::vector<Entry> m_lasting;
    std::vector<Entry> m_routines;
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
