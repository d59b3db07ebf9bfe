/*
 * Checks that a device id is made once and then kept. The first initDevice joins the clock's
 * microseconds and "windows" and stores the result; later stores read that value back. A store has
 * no id until its initDevice task has finished, so each test waits for it.
 */
#include "store/device_info/device_info_state.h"
#include "support/coro_wait.h"
#include "support/preferences_fixture.h"

#include <QRegularExpression>

namespace {

class DeviceId : public PreferencesFixture {
protected:
    // The clock is static and would outlive the test. Resetting it gives later tests the real
    // clock again.
    void TearDown() override {
        DeviceInfoState::clock = nullptr;
        PreferencesFixture::TearDown();
    }
};

TEST_F(DeviceId, MadeOnceFromMicrosecondsAndNeverReplaced) {
    DeviceInfoState::clock = [] { return std::int64_t{1733400000123456}; };
    DeviceInfoState first;
    EXPECT_FALSE(first.deviceId());
    waitForTask(first.initDevice());
    EXPECT_EQ(first.deviceId(), QStringLiteral("1733400000123456windows"));
    EXPECT_EQ(StorageUtils::getDeviceId(), QStringLiteral("1733400000123456windows"));

    // A later store (after a sign-out or a restart) reads the same id.
    DeviceInfoState::clock = [] { return std::int64_t{1999999999999999}; };
    // The clock now gives another number, so a newly made id could not pass for the stored one.
    DeviceInfoState second;
    EXPECT_FALSE(second.deviceId());
    waitForTask(second.initDevice());
    EXPECT_EQ(second.deviceIdText(), QStringLiteral("1733400000123456windows"));
}

TEST_F(DeviceId, RealClockGivesSixteenDigitsThenWindows) {
    DeviceInfoState state;
    waitForTask(state.initDevice());
    // Microseconds since 1970 have 16 digits from 2001 until 2286.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{16}windows$")).match(state.deviceIdText()).hasMatch())
        << state.deviceIdText().toStdString();
}

TEST_F(DeviceId, StoredIdIsUsedUnchanged) {
    StorageUtils::setDeviceId(QStringLiteral("legacy-id"));
    DeviceInfoState state;
    waitForTask(state.initDevice());
    EXPECT_EQ(state.deviceIdText(), QStringLiteral("legacy-id"));
}

} // namespace
