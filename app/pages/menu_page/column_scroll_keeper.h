#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class QAbstractItemModel;

// Keeps the card staff work on where it is when orders arrive above it in a board column. The
// worked card is the one pressed in the last few seconds, else the first open card in view at or
// below the arrival. An arrival above it moves the column's scroll position by what the arrival
// moved it, before the frame is drawn, so its controls stay under the finger; the arrivals that
// came above it are counted until staff scroll up.
class ColumnScrollKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The column's ListView.
    Q_PROPERTY(QQuickItem* list READ list WRITE setList NOTIFY listChanged)
    Q_PROPERTY(int newAbove READ newAbove NOTIFY newAboveChanged)
public:
    using QObject::QObject;

    // How long a pressed card counts as worked on.
    static inline std::chrono::milliseconds pressHolds{5000};
    // How long after an arrival its card's first growth (its content laid out) is still made up for.
    static inline std::chrono::milliseconds settleFor{1000};

    QQuickItem* list() const { return m_list; }
    void setList(QQuickItem* list);
    int newAbove() const { return m_newAbove; }

    // A press on the card of this order (its controls are about to be used).
    Q_INVOKABLE void notePressed(qint64 orderId);

signals:
    void listChanged();
    void newAboveChanged();

private slots:
    void watchModel();
    void onContentY();

private:
    struct Pin {
        qint64 orderId = 0;
        // The card's top, from the top of the column's view.
        qreal offset = 0;
    };
    void aboutToInsert(int first);
    void inserted(int first, int last);
    void keepPinned();
    void setNewAbove(int count);
    std::optional<int> rowOf(qint64 orderId) const;
    qint64 orderIdAt(int row) const;
    bool isExpandedAt(int row) const;
    QQuickItem* itemAt(int row) const;
    qreal contentY() const;
    bool inView(const QQuickItem* item) const;

    QPointer<QQuickItem> m_list;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_rowWatches;
    std::optional<Pin> m_pin;
    QElapsedTimer m_pinnedSince;
    qint64 m_pressedOrder = 0;
    QElapsedTimer m_pressedAt;
    int m_newAbove = 0;
    qreal m_lastContentY = 0;
    bool m_adjusting = false;
};
