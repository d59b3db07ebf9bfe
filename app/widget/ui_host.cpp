#include "widget/ui_host.h"

#include "providers/first_frame.h"
#include "themes/theme.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickWindow>

namespace {
QQuickWindow* mainWindow() {
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            return quick;
    return nullptr;
}
} // namespace

UiHost::UiHost(QObject* parent) : QObject(parent) {
    FirstFrame::whenShown(this, [this] {
        loadBundledFonts();
        m_firstFrameShown = true;
        emit firstFrameShownChanged();
    });
}

QQuickItem* UiHost::contentItemOf(QQuickItem* item) const {
    if (item && item->window())
        return item->window()->contentItem();
    QQuickWindow* window = mainWindow();
    return window ? window->contentItem() : nullptr;
}

QQuickItem* UiHost::backdropOf(QQuickItem* contentItem) const {
    if (!contentItem)
        return nullptr;
    // The popup overlay is a child of the content item too; blurring it would blur the dialog.
    for (QQuickItem* child : contentItem->childItems())
        if (!child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

QQuickItem* UiHost::popupLayerOf(QQuickItem* contentItem) const {
    if (!contentItem)
        return nullptr;
    for (QQuickItem* child : contentItem->childItems())
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

void UiHost::hideKeyboard() const {
    // Focusing the window's root scope would hand the focus straight back to the item inside that
    // holds it (a field, or a button a key could still press): that item lets it go instead.
    if (QQuickWindow* window = mainWindow())
        if (QQuickItem* focused = window->activeFocusItem(); focused && focused != window->contentItem())
            focused->setFocus(false);
    QGuiApplication::inputMethod()->hide();
}
