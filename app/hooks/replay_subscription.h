#pragma once

#include <QObject>

#include <optional>
#include <utility>

// A subscription to a stream that replays its latest value: the handler gets
// that value at once (when there is one), then each new one for as long as
// the context lives. The listener cancels by disconnecting the connection.
template <class Sender, class Signal, class T, class Handler>
QMetaObject::Connection subscribeWithReplay(Sender* sender, Signal signal, const std::optional<T>& latest,
                                            QObject* context, Handler handler) {
    if (latest)
        handler(*latest);
    return QObject::connect(sender, signal, context, std::move(handler));
}
