#pragma once

#include "http/connectivity_source.h"

#include <QPointer>

class ConnectivityState;

// The app-wide connectivity store as the re-send sees it; before its first
// check, and without a store, the device counts as connected.
class ConnectivityStateSource : public ConnectivitySource {
    Q_OBJECT
public:
    explicit ConnectivityStateSource(ConnectivityState* state, QObject* parent = nullptr);
    bool hasInternet() const override;

private:
    QPointer<ConnectivityState> m_state;
};
