#include "support/preferences_fixture.h"

#include <QCoro/QCoroTask>
#include <QFile>

// Runs inside its own D-Bus session with an unlocked gnome-keyring (see
// tests/CMakeLists.txt): the tokens go to the keyring and come back after a
// restart, never into the preferences file.
namespace {
using KeychainTokens = PreferencesFixture;

TEST_F(KeychainTokens, TokensSurviveARestartThroughTheKeyring) {
    QCoro::waitFor(StorageUtils::setMainAccessToken(QStringLiteral("access-token-value")));
    QCoro::waitFor(StorageUtils::setMainRefreshToken(QStringLiteral("refresh-token-value")));
    EXPECT_FALSE(SecureTokenStore::keyringUnavailable());

    SecureTokenStore::forgetCache();
    EXPECT_EQ(QCoro::waitFor(StorageUtils::getMainAccessToken()), QStringLiteral("access-token-value"));
    EXPECT_EQ(QCoro::waitFor(StorageUtils::getMainRefreshToken()), QStringLiteral("refresh-token-value"));

    QFile file(dir.filePath(QStringLiteral("preferences.ini")));
    if (file.open(QIODevice::ReadOnly))
        EXPECT_FALSE(file.readAll().contains("token-value"));

    QCoro::waitFor(StorageUtils::clear());
    SecureTokenStore::forgetCache();
    EXPECT_FALSE(QCoro::waitFor(StorageUtils::getMainAccessToken()));
    EXPECT_FALSE(QCoro::waitFor(StorageUtils::getMainRefreshToken()));
    EXPECT_FALSE(SecureTokenStore::keyringUnavailable());
}
} // namespace
