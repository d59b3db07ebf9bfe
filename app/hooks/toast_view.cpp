/*
 * Queues lasting and routine toasts and shows one at a time. The show methods and settle change a
 * queue and then call refresh, which compares the first entry in rank with the shown one by id and
 * hands a different one to present. A toast leaves through dismiss, which waits for the host's
 * slide-out, or directly through endShown; both take it out of its queue, and endShown calls
 * refresh for the next. The changed signal makes QML read the properties again, while gone
 * completes a waiting dismiss.
 */
#include "hooks/toast_view.h"
#include "hooks/next_signal.h"

#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/order_store/order_messages.h"
#include "themes/theme_state.h"

#include <QElapsedTimer>
#include <QJSEngine>
#include <QPointer>

#include <algorithm>

ToastView& ToastView::instance() {
    // Not deleted at exit, so a ToastController destroyed late can still reach it.
    static ToastView* view = new ToastView();
    return *view;
}

ToastView* ToastView::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

namespace {
// Returns a function that words the text when called. Arguments may themselves be translated
// texts, so each is unpacked by the same function; one without a key ends the recursion and
// returns unchanged.
std::function<QString()> sayAgain(const QString& text) {
    const auto keyed = keyedTextOf(text);
    if (!keyed)
        return [text] { return text; };
    std::vector<std::function<QString()>> args;
    for (const QString& arg : keyed->args)
        args.push_back(sayAgain(arg));
    return [key = keyed->key, args] {
        QStringList said;
        for (const auto& arg : args)
            said << arg();
        return translateKey(key, said);
    };
}
} // namespace

ToastWords::ToastWords(const QString& text) : m_say(sayAgain(text)) {}

ToastView::ToastView() {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { dismiss(true); });
    // The toast shown is read again in the new language.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this, [this] {
        if (m_visible)
            emit changed();
    });
}

QString ToastView::icon() const {
    switch (m_shown.type) {
    case ToastMessageType::WELL_DONE:
        return QStringLiteral("qrc:/assets/icons/welldone.png");
    case ToastMessageType::ERROR:
        return QStringLiteral("qrc:/assets/icons/error.png");
    case ToastMessageType::WARNING:
        return QStringLiteral("qrc:/assets/icons/warning.png");
    }
    return {};
}

QColor ToastView::backgroundColor() const {
    const auto& scheme = ThemeState::instance().colorScheme();
    switch (m_shown.type) {
    case ToastMessageType::WELL_DONE:
        return scheme.green;
    case ToastMessageType::ERROR:
        return scheme.red;
    case ToastMessageType::WARNING:
        return scheme.primary;
    }
    return scheme.green;
}

qint64 ToastView::now() const {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void ToastView::show(const ToastWords& message, ToastMessageType type, const QString& key) {
    if (!key.isEmpty())
        std::erase_if(m_lasting, [&](const Entry& entry) { return entry.key == key; });
    // A routine toast shown had its look: the new one takes its place. One waiting stays in turn,
    // but the same words wait once.
    const QString text = message.text();
    // With B shown and C waiting, a new D removes B and leaves C, D, so C shows next. If the new
    // text is C's own, the waiting C goes too and only the new entry remains.
    std::erase_if(m_routines, [&](const Entry& entry) {
        return (isShownEntry(entry) && !m_shownLasting) || entry.words.text() == text;
    });
    m_routines.push_back(Entry{message, type, key, {}, now(), ++m_lastId});
    refresh();
}

void ToastView::showLasting(const ToastWords& message, ToastMessageType type, const QString& key,
                            ToastAction action) {
    // Unkeyed: a press's trouble is keyed by its order, so what ends it finds it; else by its text.
    QString lastingKey = key;
    if (lastingKey.isEmpty()) {
        const QString text = message.text();
        lastingKey = OrderMessages::keyOf(text);
        if (lastingKey.isEmpty())
            lastingKey = text;
    }
    std::erase_if(m_lasting, [&](const Entry& entry) { return entry.key == lastingKey; });
    // A routine toast shown at this moment stays in m_routines: it waits behind this one and later
    // gets its full time again. The new id makes refresh present a replacement with the same key
    // as a new toast.
    m_lasting.push_back({message, type, lastingKey, std::move(action), now(), ++m_lastId});
    refresh();
}

void ToastView::settle(const QString& key) {
    if (key.isEmpty())
        return;
    // If the shown toast was removed, refresh finds another id in front, or none, and replaces or
    // hides it without a slide-out.
    const auto removed = std::erase_if(m_lasting, [&](const Entry& entry) { return entry.key == key; });
    if (removed)
        refresh();
}

int ToastView::heldCount() const {
    const auto waits = [this](const Entry& entry) { return !isShownEntry(entry); };
    return static_cast<int>(std::count_if(m_lasting.begin(), m_lasting.end(), waits) +
                            std::count_if(m_routines.begin(), m_routines.end(), waits));
}

void ToastView::refresh() {
    const Entry* next =
        !m_lasting.empty() ? &m_lasting.back() : (!m_routines.empty() ? &m_routines.front() : nullptr);
    if (!next) {
        // A toast sliding out ends with its slide.
        if (m_visible && !m_slidingOut) {
            m_timer.stop();
            m_visible = false;
            m_slidingOut = false;
            emit changed();
            emit gone();
        }
        return;
    }
    // The same toast stays in front, so its timer runs on; the signal is for what may have changed
    // around it, such as the waiting count.
    if (m_visible && !m_slidingOut && m_shown.id == next->id) {
        emit changed();
        return;
    }
    present(*next, !m_lasting.empty());
}

void ToastView::present(const Entry& entry, bool lasting) {
    // The toast shown is replaced without its slide-out.
    const bool replacing = m_visible || m_slidingOut;
    m_timer.stop();
    // Copied before any signal: entry refers into a queue that a slot may change, so it must not
    // be read after the first emit.
    m_shown = entry;
    m_shownAt = now();
    m_shownLasting = lasting;
    m_visible = true;
    m_slidingOut = false;
    ++m_serial;
    // Completes a dismiss still waiting for the old toast, whose slide-out will now not be
    // finished.
    if (replacing)
        emit gone();
    emit changed();
    emit shown();
    if (!lasting)
        m_timer.start(visibleFor);
}

void ToastView::show(const QString& message, const QString& typeName) {
    // A type name that matches no enum value shows as WELL_DONE.
    show(message,
         enumFromName<ToastMessageType>(typeName.toStdString()).value_or(ToastMessageType::WELL_DONE));
}

// Matches by id, so calling it again after the entry has left does nothing; dismiss and endShown
// both rely on that.
void ToastView::forgetShown() {
    auto& queue = m_shownLasting ? m_lasting : m_routines;
    std::erase_if(queue, [this](const Entry& entry) { return entry.id == m_shown.id; });
}

QCoro::Task<> ToastView::dismiss(bool animated) {
    if (!m_visible)
        co_return;
    m_timer.stop();
    forgetShown();
    if (animated && m_hostAttached) {
        // A second dismiss during the slide does not start it again; it waits for the same gone.
        if (!m_slidingOut) {
            m_slidingOut = true;
            emit changed();
            emit slideOutStarted();
        }
        co_await nextSignal(this, &ToastView::gone);
        co_return;
    }
    endShown();
}

void ToastView::slideOutFinished() {
    if (m_slidingOut)
        endShown();
}

void ToastView::endShown() {
    if (!m_visible && !m_slidingOut)
        return;
    // Needed for runAction, which comes here without passing through dismiss.
    forgetShown();
    m_timer.stop();
    m_visible = false;
    m_slidingOut = false;
    emit changed();
    emit gone();
    // Comes last, with m_visible already false, so presenting the next toast does not emit gone a
    // second time.
    refresh();
}

bool ToastView::isNew() const {
    // For a toast shown at 10000 ms, a press at 10500 is ignored (500 < 600) and one at 10600
    // counts.
    return now() - m_shownAt < static_cast<qint64>(actionSettleTime.count());
}

void ToastView::closePressed() {
    if (!m_visible || m_slidingOut || isNew())
        return;
    dismiss(true);
}

void ToastView::runAction() {
    if (!m_visible || m_slidingOut || !m_shown.action.run || isNew())
        return;
    // Copied first, because endShown may put the next toast into m_shown. Running it last lets a
    // toast raised by the action show after this one has gone.
    const auto run = m_shown.action.run;
    endShown();
    run();
}

void ToastView::dismissForScreen() {
    // What waits was not read yet: it names its order and shows on the next screen.
    if (m_visible && !m_shownLasting)
        dismiss(true);
}

void ToastView::clearAll() {
    m_lasting.clear();
    m_routines.clear();
    refresh();
    // With both queues empty refresh hides a resting toast but leaves a sliding one, which is
    // ended here.
    if (m_slidingOut)
        endShown();
}

ToastController::~ToastController() {
    // The controller keeps no record of what it showed: whichever routine toast is visible slides
    // out.
    ToastView::instance().dismissForScreen();
}

void ToastController::show(const QString& message, const QString& typeName) {
    ToastView::instance().show(message, typeName);
}

void ToastController::dismiss() {
    ToastView::instance().dismissForScreen();
}
