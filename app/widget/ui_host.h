#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Window-level helpers for QML code that has no window of its own at hand.
class UiHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // False until the window's first frame is out: what that frame does not show waits for it.
    // The first frame shows no text; the bundled fonts are registered before this turns true, so
    // that every text made after it starts in them.
    Q_PROPERTY(bool firstFrameShown READ firstFrameShown NOTIFY firstFrameShownChanged)
public:
    explicit UiHost(QObject* parent = nullptr);

    bool firstFrameShown() const { return m_firstFrameShown; }

    // The content item of the item's window, else of the application's first window.
    Q_INVOKABLE QQuickItem* contentItemOf(QQuickItem* item) const;
    // What lies behind dialogs: the application's root item in that window.
    Q_INVOKABLE QQuickItem* backdropOf(QQuickItem* contentItem) const;
    // The window's popup layer (dialogs and their dims), once made; it lies below the message band.
    Q_INVOKABLE QQuickItem* popupLayerOf(QQuickItem* contentItem) const;
    // Takes the keyboard focus from every field and closes the on-screen keyboard.
    Q_INVOKABLE void hideKeyboard() const;

signals:
    void firstFrameShownChanged();

private:
    bool m_firstFrameShown = false;
};
