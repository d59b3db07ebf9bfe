/*
 * Loads the device identifier from storage, or makes and stores one when none is there, then
 * announces it.
 */
#include "store/device_info/device_info_state.h"

#include "utils/storage_utils.h"

#include <chrono>

namespace {
std::int64_t nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

QCoro::Task<> DeviceInfoState::initDevice() {
    QString id = StorageUtils::getDeviceId();
    if (id.isEmpty()) {
        // With the clock pinned to 5 the id is "5windows".
        id = QString::number(clock ? clock() : nowMicros()) + QStringLiteral("windows");
        StorageUtils::setDeviceId(id);
    }
    m_deviceId = id;
    emit deviceIdChanged();
    co_return;
}
