/*
 * Checks what StorageUtils returns from a fresh store, after its settings file is opened again,
 * and after clear(). The tests run on PreferencesFixture, whose `dir` holds the preferences.ini
 * that some cases write or read directly. Plain preferences are set and read synchronously, while
 * the token calls are coroutines that a test has to block on with QCoro::waitFor before it can
 * judge the result.
 */
#include "support/preferences_fixture.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QSettings>

namespace {
using Storage = PreferencesFixture;

TEST_F(Storage, FreshDeviceReadsTheDefaults) {
    EXPECT_EQ(StorageUtils::getDeviceId(), QString());
    EXPECT_TRUE(StorageUtils::getIsMenuList());
    EXPECT_TRUE(StorageUtils::getCurrencyInputMode());
    EXPECT_FALSE(StorageUtils::isPrintFinalReport());
    EXPECT_EQ(StorageUtils::getViewMode(), ViewMode::BOARD);
    EXPECT_FALSE(StorageUtils::getUserId());
    // QString has no conversion to bool, so EXPECT_FALSE on a text getter asks whether a value is
    // present, not whether the text is empty.
    EXPECT_FALSE(StorageUtils::getThemeMode());
    EXPECT_FALSE(StorageUtils::getPrintersSettings());
    EXPECT_FALSE(StorageUtils::getOrderTypes());
    EXPECT_FALSE(StorageUtils::getMenuExpandedCategories());
    EXPECT_FALSE(StorageUtils::getBoardFilterType());
    EXPECT_FALSE(StorageUtils::getPrinters());
    EXPECT_FALSE(StorageUtils::getConnectedPrinter());
    EXPECT_FALSE(StorageUtils::getLocalSavedPrinter());
    EXPECT_FALSE(StorageUtils::getDisabledUsbPrinters());
    EXPECT_FALSE(QCoro::waitFor(StorageUtils::getMainAccessToken()));
    EXPECT_FALSE(QCoro::waitFor(StorageUtils::getMainRefreshToken()));
}

TEST_F(Storage, ViewModeIsListOnlyForTheExactName) {
    const std::pair<const char*, ViewMode> cases[] = {{"LIST", ViewMode::LIST},   {"list", ViewMode::BOARD},
                                                      {"BOARD", ViewMode::BOARD}, {"board", ViewMode::BOARD},
                                                      {"", ViewMode::BOARD},      {"LIST ", ViewMode::BOARD}};
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    for (const auto& [text, expected] : cases) {
        // The temporary QSettings writes its change to disk when it is destroyed at the end of
        // this statement, so the file is complete before useSettingsFile opens it.
        QSettings(path, QSettings::IniFormat).setValue(StorageUtils::viewModeKey, QString::fromUtf8(text));
        StorageUtils::useSettingsFile(path);
        EXPECT_EQ(StorageUtils::getViewMode(), expected) << text;
    }
    // The loop ends with "LIST " stored, which reads as BOARD, so LIST below can only come from
    // this call.
    StorageUtils::setIsViewModeBoard(ViewMode::LIST);
    EXPECT_EQ(StorageUtils::getViewMode(), ViewMode::LIST);
}

TEST_F(Storage, ValuesSurviveAReopenAndListsKeepTheirOrder) {
    StorageUtils::setMenuExpandedCategories({QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("7")});
    // Both flags are set to the opposite of their defaults (false and true), so a lost write would
    // show after the reopen.
    StorageUtils::setPrintFinalReport(true);
    StorageUtils::setIsMenuList(false);
    StorageUtils::setUserId(42);
    // Opening the same path again stands in for a restart.
    StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("preferences.ini")));
    EXPECT_EQ(StorageUtils::getMenuExpandedCategories(),
              (QStringList{QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("7")}));
    EXPECT_TRUE(StorageUtils::isPrintFinalReport());
    EXPECT_FALSE(StorageUtils::getIsMenuList());
    EXPECT_EQ(StorageUtils::getUserId(), 42);
}

TEST_F(Storage, ClearRemovesOnlyTheUserAndTheTokens) {
    StorageUtils::setDeviceId(QStringLiteral("1700000000000000windows"));
    StorageUtils::setUserId(7);
    StorageUtils::setThemeMode(QStringLiteral("dark"));
    // "[]" is stored text like any other: the getter must return it afterwards, not report it as
    // absent.
    StorageUtils::setPrinters(QStringLiteral("[]"));
    QCoro::waitFor(StorageUtils::setMainAccessToken(QStringLiteral("access")));
    QCoro::waitFor(StorageUtils::setMainRefreshToken(QStringLiteral("refresh")));

    QCoro::waitFor(StorageUtils::clear());

    EXPECT_FALSE(StorageUtils::getUserId());
    EXPECT_FALSE(QCoro::waitFor(StorageUtils::getMainAccessToken()));
    EXPECT_FALSE(QCoro::waitFor(StorageUtils::getMainRefreshToken()));
    EXPECT_EQ(StorageUtils::getDeviceId(), QStringLiteral("1700000000000000windows"));
    EXPECT_EQ(StorageUtils::getThemeMode(), QStringLiteral("dark"));
    EXPECT_EQ(StorageUtils::getPrinters(), QStringLiteral("[]"));
}

// Without a keyring the tokens live in memory only: they are never written to
// the preferences file, and a restart forgets them.
TEST_F(Storage, WithoutAKeyringTokensStayInMemoryOnly) {
    QCoro::waitFor(StorageUtils::setMainAccessToken(QStringLiteral("secret-access-token")));
    EXPECT_TRUE(SecureTokenStore::keyringUnavailable());
    EXPECT_EQ(QCoro::waitFor(StorageUtils::getMainAccessToken()), QStringLiteral("secret-access-token"));

    QFile file(dir.filePath(QStringLiteral("preferences.ini")));
    // A file that does not exist passes too: the content is checked only when the file opens.
    if (file.open(QIODevice::ReadOnly))
        EXPECT_FALSE(file.readAll().contains("secret-access-token"));

    // The token was readable just above, so its absence afterwards is due to dropping the cache.
    SecureTokenStore::forgetCache();
    EXPECT_FALSE(QCoro::waitFor(StorageUtils::getMainAccessToken()));
}
} // namespace
