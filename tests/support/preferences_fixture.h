#pragma once

#include "utils/secure_token_store.h"
#include "utils/storage_utils.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Preferences in a fresh file of their own, and no keyring reachable unless
// the test runs inside its own D-Bus session (the keychain tests do).
class PreferencesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (qEnvironmentVariableIsEmpty("QV_KEYRING_SESSION"))
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
        StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("preferences.ini")));
        SecureTokenStore::forgetCache();
    }
    void TearDown() override {
        StorageUtils::useSettingsFile(QString());
        SecureTokenStore::forgetCache();
    }

    QTemporaryDir dir;
};
