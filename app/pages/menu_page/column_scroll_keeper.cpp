#include "pages/menu_page/column_scroll_keeper.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

int roleOf(const QAbstractItemModel& model, const QByteArray& name) {
    const auto roles = model.roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        if (it.value() == name)
            return it.key();
    return -1;
}

} // namespace

void ColumnScrollKeeper::setList(QQuickItem* list) {
    if (m_list == list)
        return;
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    if (m_list) {
        connect(m_list, SIGNAL(modelChanged()), this, SLOT(watchModel()));
        connect(m_list, SIGNAL(contentYChanged()), this, SLOT(onContentY()));
        m_lastContentY = contentY();
    }
    watchModel();
    emit listChanged();
}

void ColumnScrollKeeper::notePressed(qint64 orderId) {
    m_pressedOrder = orderId;
    m_pressedAt.start();
}

void ColumnScrollKeeper::watchModel() {
    for (const auto& watch : std::as_const(m_rowWatches))
        disconnect(watch);
    m_rowWatches.clear();
    m_pin.reset();
    m_model =
        m_list ? qobject_cast<QAbstractItemModel*>(m_list->property("model").value<QObject*>()) : nullptr;
    if (!m_model)
        return;
    m_rowWatches << connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                            [this](const QModelIndex&, int first, int) { pinWorked(first, 0, -1); });
    m_rowWatches << connect(m_model, &QAbstractItemModel::rowsInserted, this,
                            [this](const QModelIndex&, int first, int last) { inserted(first, last); });
    // A card leaving or moving above the worked one does not move it either.
    m_rowWatches << connect(
        m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { pinWorked(first, first, last); });
    m_rowWatches << connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                            [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                                pinWorked(std::min(first, to), first, last);
                            });
    m_rowWatches << connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { settleChange(); });
    m_rowWatches << connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] { settleChange(); });
    // A reset or a layout change starts over: no card is pinned across it.
    m_rowWatches << connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_pin.reset();
        recount();
    });
    recount();
}

void ColumnScrollKeeper::pinWorked(int from, int leavingFirst, int leavingLast) {
    m_pin.reset();
    if (!m_model || !m_list)
        return;
    const auto leaving = [&](int row) { return row >= leavingFirst && row <= leavingLast; };
    // The card pressed lately is the one worked on, wherever it is; else the first open card in view
    // at or below the change (those above it do not move). A card that leaves or moves itself is
    // not held.
    std::optional<int> worked;
    if (m_pressedOrder != 0 && m_pressedAt.isValid() && m_pressedAt.elapsed() < pressHolds.count())
        worked = rowOf(m_pressedOrder);
    if (worked && leaving(*worked))
        return;
    if (!worked) {
        for (int row = from; row < m_model->rowCount(); ++row) {
            if (!isExpandedAt(row) || leaving(row))
                continue;
            if (const QQuickItem* item = itemAt(row); item && inView(item)) {
                worked = row;
                break;
            }
        }
    }
    if (!worked || *worked < from)
        return;
    const QQuickItem* item = itemAt(*worked);
    if (!item)
        return;
    m_pin = Pin{orderIdAt(*worked), item->y() - contentY()};
}

void ColumnScrollKeeper::settleChange() {
    keepPinned();
    m_pin.reset();
    recount();
}

void ColumnScrollKeeper::inserted(int first, int last) {
    if (!m_pin || !m_list)
        return;
    const auto row = rowOf(m_pin->orderId);
    if (!row || *row <= last)
        return;
    m_pinnedSince.start();
    keepPinned();
    // A card laid out after its arrival grows once more: its growth is made up for too.
    for (int inRow = first; inRow <= last; ++inRow)
        if (QQuickItem* item = itemAt(inRow))
            m_rowWatches << connect(item, &QQuickItem::heightChanged, this, [this] {
                if (m_pin && m_pinnedSince.isValid() && m_pinnedSince.elapsed() < settleFor.count())
                    keepPinned();
            });
    for (int inRow = first; inRow <= last; ++inRow)
        m_arrivedAbove.insert(orderIdAt(inRow));
    recount();
}

void ColumnScrollKeeper::recount() {
    const int first = firstRowInView();
    int above = 0;
    for (auto it = m_arrivedAbove.begin(); it != m_arrivedAbove.end();) {
        const auto row = rowOf(*it);
        // Seen: its card came into view (or the list now has it below).
        if (row && first >= 0 && *row >= first) {
            it = m_arrivedAbove.erase(it);
            continue;
        }
        // A card the search hides, or an empty list, shows nothing above.
        if (row && first >= 0)
            ++above;
        ++it;
    }
    setNewAbove(above);
}

int ColumnScrollKeeper::firstRowInView() const {
    if (!m_model || !m_list)
        return -1;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (const QQuickItem* item = itemAt(row); item && inView(item))
            return row;
    return -1;
}

void ColumnScrollKeeper::keepPinned() {
    if (!m_pin || !m_list || m_list->property("moving").toBool())
        return;
    // Laid out now, so the card's place is known before the frame is drawn.
    QMetaObject::invokeMethod(m_list, "forceLayout");
    const auto row = rowOf(m_pin->orderId);
    const QQuickItem* item = row ? itemAt(*row) : nullptr;
    if (!item)
        return;
    const qreal moved = item->y() - contentY() - m_pin->offset;
    if (std::abs(moved) < 0.01)
        return;
    m_adjusting = true;
    m_list->setProperty("contentY", contentY() + moved);
    m_adjusting = false;
}

void ColumnScrollKeeper::onContentY() {
    const qreal now = contentY();
    // Staff scrolling up take the column in hand: no card is held for them any more.
    if (!m_adjusting && now < m_lastContentY && m_list && m_list->property("moving").toBool())
        m_pin.reset();
    m_lastContentY = now;
    // What came above and is now in view was seen.
    if (!m_arrivedAbove.isEmpty())
        recount();
}

void ColumnScrollKeeper::setNewAbove(int count) {
    if (m_newAbove == count)
        return;
    m_newAbove = count;
    emit newAboveChanged();
}

std::optional<int> ColumnScrollKeeper::rowOf(qint64 orderId) const {
    if (!m_model)
        return std::nullopt;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (orderIdAt(row) == orderId)
            return row;
    return std::nullopt;
}

qint64 ColumnScrollKeeper::orderIdAt(int row) const {
    const int role = roleOf(*m_model, "orderId");
    return role < 0 ? 0 : m_model->data(m_model->index(row, 0), role).toLongLong();
}

bool ColumnScrollKeeper::isExpandedAt(int row) const {
    const int role = roleOf(*m_model, "isExpanded");
    return role >= 0 && m_model->data(m_model->index(row, 0), role).toBool();
}

QQuickItem* ColumnScrollKeeper::itemAt(int row) const {
    QQuickItem* item = nullptr;
    if (m_list)
        QMetaObject::invokeMethod(m_list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item;
}

qreal ColumnScrollKeeper::contentY() const {
    return m_list ? m_list->property("contentY").toReal() : 0;
}

bool ColumnScrollKeeper::inView(const QQuickItem* item) const {
    const qreal top = item->y() - contentY();
    return top + item->height() > 0 && top < m_list->height();
}
