#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class QAbstractItemModel;

// Keeps the card staff work on where it is when orders arrive above it in a board column. The
// worked card is the one pressed in the last few seconds, else the first open card in view at or
// below the change. An arrival, a removal or a move above it moves the column's scroll position by
// what the change moved it, before the frame is drawn, so its controls stay under the finger; the
// arrivals that came above it are counted while they are above the first card in view.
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
    // Holds the worked card at or below row `from` where it is, before rows come, leave
    // (leavingFirst..leavingLast) or move there.
    void pinWorked(int from, int leavingFirst, int leavingLast);
    void inserted(int first, int last);
    // After a removal or a move: the held card back in its place, the count anew.
    void settleChange();
    void keepPinned();
    // newAbove: the arrivals counted that are still above the first card in view; those seen go.
    void recount();
    int firstRowInView() const;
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
    // The orders that arrived above the worked card, until their card is seen.
    QSet<qint64> m_arrivedAbove;
    int m_newAbove = 0;
    qreal m_lastContentY = 0;
    bool m_adjusting = false;
};
