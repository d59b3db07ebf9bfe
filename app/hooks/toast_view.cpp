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
    static ToastView* view = new ToastView();
    return *view;
}

ToastView* ToastView::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

namespace {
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
    m_routineExpiry.setSingleShot(true);
    connect(&m_routineExpiry, &QTimer::timeout, this, [this] { refresh(); });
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
    m_routine = Entry{message, type, key, {}, now(), ++m_lastId};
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
    m_lasting.push_back({message, type, lastingKey, std::move(action), now(), ++m_lastId});
    refresh();
}

void ToastView::settle(const QString& key) {
    if (key.isEmpty())
        return;
    const auto removed = std::erase_if(m_lasting, [&](const Entry& entry) { return entry.key == key; });
    if (removed)
        refresh();
}

int ToastView::heldCount() const {
    const auto isShown = [this](const Entry& entry) { return m_visible && entry.id == m_shown.id; };
    const auto lasting = std::count_if(m_lasting.begin(), m_lasting.end(),
                                       [&](const Entry& entry) { return !isShown(entry); });
    const bool routineWaits = m_routine && !isShown(*m_routine) &&
                              now() - m_routine->raisedAt < static_cast<qint64>(visibleFor.count());
    return static_cast<int>(lasting) + (routineWaits ? 1 : 0);
}

void ToastView::refresh() {
    const bool routineShown = m_visible && !m_shownLasting && m_routine && m_shown.id == m_routine->id;
    // A routine toast that waited behind lasting ones longer than it would have shown is stale.
    if (m_routine && !routineShown && now() - m_routine->raisedAt >= static_cast<qint64>(visibleFor.count()))
        m_routine.reset();
    watchRoutineExpiry();
    const Entry* next = !m_lasting.empty() ? &m_lasting.back() : (m_routine ? &*m_routine : nullptr);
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
    m_shown = entry;
    m_shownAt = now();
    m_shownLasting = lasting;
    m_visible = true;
    m_slidingOut = false;
    ++m_serial;
    if (replacing)
        emit gone();
    emit changed();
    emit shown();
    if (!lasting)
        m_timer.start(visibleFor);
}

void ToastView::show(const QString& message, const QString& typeName) {
    show(message,
         enumFromName<ToastMessageType>(typeName.toStdString()).value_or(ToastMessageType::WELL_DONE));
}

void ToastView::watchRoutineExpiry() {
    const bool waits = m_routine && !(m_visible && !m_shownLasting && m_shown.id == m_routine->id);
    if (!waits) {
        m_routineExpiry.stop();
        return;
    }
    const qint64 left = static_cast<qint64>(visibleFor.count()) - (now() - m_routine->raisedAt);
    m_routineExpiry.start(static_cast<int>(std::max<qint64>(0, left)));
}

void ToastView::forgetShown() {
    if (m_shownLasting)
        std::erase_if(m_lasting, [this](const Entry& entry) { return entry.id == m_shown.id; });
    else if (m_routine && m_routine->id == m_shown.id)
        m_routine.reset();
}

QCoro::Task<> ToastView::dismiss(bool animated) {
    if (!m_visible)
        co_return;
    m_timer.stop();
    forgetShown();
    if (animated && m_hostAttached) {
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
    forgetShown();
    m_timer.stop();
    m_visible = false;
    m_slidingOut = false;
    emit changed();
    emit gone();
    refresh();
}

void ToastView::runAction() {
    if (!m_visible || m_slidingOut || !m_shown.action.run ||
        now() - m_shownAt < static_cast<qint64>(actionSettleTime.count()))
        return;
    const auto run = m_shown.action.run;
    endShown();
    run();
}

void ToastView::dismissForScreen() {
    // A routine toast waiting behind a lasting one was the screen's too.
    if (m_routine && !(m_visible && m_shown.id == m_routine->id)) {
        m_routine.reset();
        emit changed();
    }
    if (m_visible && !m_shownLasting)
        dismiss(true);
}

void ToastView::clearAll() {
    m_lasting.clear();
    m_routine.reset();
    refresh();
    if (m_slidingOut)
        endShown();
}

ToastController::~ToastController() {
    ToastView::instance().dismissForScreen();
}

void ToastController::show(const QString& message, const QString& typeName) {
    ToastView::instance().show(message, typeName);
}

void ToastController::dismiss() {
    ToastView::instance().dismissForScreen();
}
