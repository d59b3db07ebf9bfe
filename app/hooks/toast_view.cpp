#include "hooks/toast_view.h"
#include "hooks/next_signal.h"

#include "themes/theme_state.h"

#include <QJSEngine>
#include <QPointer>

ToastView& ToastView::instance() {
    static ToastView* view = new ToastView();
    return *view;
}

ToastView* ToastView::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

ToastView::ToastView() {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { dismiss(true); });
}

QString ToastView::icon() const {
    switch (m_type) {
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
    switch (m_type) {
    case ToastMessageType::WELL_DONE:
        return scheme.green;
    case ToastMessageType::ERROR:
        return scheme.red;
    case ToastMessageType::WARNING:
        return scheme.primary;
    }
    return scheme.green;
}

void ToastView::show(const QString& message, ToastMessageType type, const QString& key) {
    holdLasting(key);
    present(message, type, {});
}

void ToastView::showLasting(const QString& message, ToastMessageType type, const QString& key) {
    const QString lastingKey = key.isEmpty() ? message : key;
    holdLasting(lastingKey);
    present(message, type, lastingKey);
}

void ToastView::holdLasting(const QString& replacedKey) {
    if (!replacedKey.isEmpty())
        std::erase_if(m_held, [&](const Entry& held) { return held.key == replacedKey; });
    if (!m_visible || !m_lasting || m_slidingOut || m_key == replacedKey)
        return;
    std::erase_if(m_held, [this](const Entry& held) { return held.key == m_key; });
    m_held.push_back({m_message, m_type, m_key});
}

void ToastView::present(const QString& message, ToastMessageType type, const QString& lastingKey) {
    hide(false);
    m_timer.stop();
    m_message = message;
    m_type = type;
    m_lasting = !lastingKey.isEmpty();
    m_key = lastingKey;
    m_visible = true;
    ++m_serial;
    emit changed();
    emit shown();
    if (!m_lasting)
        m_timer.start(visibleFor);
}

void ToastView::show(const QString& message, const QString& typeName) {
    show(message,
         enumFromName<ToastMessageType>(typeName.toStdString()).value_or(ToastMessageType::WELL_DONE));
}

QCoro::Task<> ToastView::dismiss(bool animated) {
    if (!m_visible)
        co_return;
    m_timer.stop();
    if (animated && m_hostAttached) {
        const int shown = m_serial;
        if (!m_slidingOut) {
            m_slidingOut = true;
            emit changed();
            emit slideOutStarted();
        }
        QPointer<ToastView> self(this);
        co_await nextSignal(this, &ToastView::gone);
        if (!self || m_serial != shown)
            co_return;
    }
    hide();
}

void ToastView::slideOutFinished() {
    if (m_slidingOut)
        hide();
}

void ToastView::hide(bool bringBackHeld) {
    if (!m_visible && !m_slidingOut)
        return;
    m_visible = false;
    m_slidingOut = false;
    m_lasting = false;
    m_key.clear();
    emit changed();
    emit gone();
    if (bringBackHeld && !m_held.empty()) {
        const Entry held = m_held.back();
        m_held.pop_back();
        present(held.message, held.type, held.key);
    }
}

void ToastView::dismissForScreen() {
    if (!m_lasting)
        dismiss(true);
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
