/*
 * Exercises TranslationService, a single instance shared by the process: the choice of the start
 * locale, the memory of a chosen language across init(), the result for a missing key, and the
 * languages offered in the drop-down. Texts are read through QCoreApplication::translate, so the
 * cases test what Qt code gets after init() or setLocale(). The remembered language lives in the
 * fixture's preferences, whereas the loaded translation belongs to the process and has to be
 * unloaded separately.
 */
#include "providers/translation/translation_service.h"
#include "support/preferences_fixture.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
// Every case leaves the process without a translation, as the other tests expect.
class Translation : public PreferencesFixture {
protected:
    // Unloads before the base class tears down, so the service is done while the fixture is still
    // intact.
    void TearDown() override {
        TranslationService::instance().unload();
        PreferencesFixture::TearDown();
    }
};

TEST_F(Translation, StartLocaleRule) {
    // Only the language decides: "ru_KZ" gives ru-RU despite the other country. A language without
    // a file, such as "de_DE", and the "C" locale fall back to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB", "en-US"}, {"uk", "uk-UA"},    {"ru_KZ", "ru-RU"}, {"de_DE", "en-US"},
        {"et_EE", "et-EE"}, {"ru_RU", "ru-RU"}, {"C", "en-US"}};
    for (const auto& [system, expected] : cases)
        EXPECT_EQ(TranslationService::startLocale(std::nullopt, QLocale(QString::fromLatin1(system))),
                  QString::fromLatin1(expected))
            << system;
    // A remembered locale wins over the system's.
    EXPECT_EQ(TranslationService::startLocale(QStringLiteral("ru-RU"), QLocale(QStringLiteral("de_DE"))),
              QStringLiteral("ru-RU"));
}

TEST_F(Translation, AChosenLanguageIsRememberedAndTranslates) {
    auto& service = TranslationService::instance();
    service.init(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(QCoreApplication::translate("", "errors.noConnection"),
              QStringLiteral("No internet connection"));

    service.setLocale(QStringLiteral("ru"), QStringLiteral("RU"));
    EXPECT_EQ(service.currentLocale(), QStringLiteral("ru-RU"));
    EXPECT_EQ(QCoreApplication::translate("MyApp", "keywords.ok"), QStringLiteral("ОК"));
    // Nothing of its own under "quorvel.".
    for (const QString& key : StorageUtils::store().allKeys())
        EXPECT_FALSE(key.startsWith(QStringLiteral("quorvel."))) << key.toStdString();

    // A restart on a German system starts in the remembered language.
    service.init(QLocale(QStringLiteral("de_DE")));
    // German alone would have given en-US, so ru-RU can only come from the stored choice.
    EXPECT_EQ(service.currentLocale(), QStringLiteral("ru-RU"));
    service.setLocale(QStringLiteral("en"), QStringLiteral("US"));
}

// The order mode of a counter order is named as such in Estonian, as the mode filter names it,
// not "without network connection", nor as the Dine-in order type; turning a platform's intake off
// keeps that word.
TEST_F(Translation, TheEstonianOrderModeNamesACounterOrder) {
    auto& service = TranslationService::instance();
    service.init(QLocale(QStringLiteral("et_EE")));
    // A missing key would come back as itself, and these two keys differ, so the comparison also
    // fails if either text is absent.
    EXPECT_EQ(QCoreApplication::translate("", "orderType.offlineMode"),
              QCoreApplication::translate("", "modeFilterType.OFFLINE"));
    EXPECT_NE(QCoreApplication::translate("", "orderType.offlineMode"),
              QCoreApplication::translate("", "orderType.dineIn"));
    EXPECT_EQ(QCoreApplication::translate("", "orderType.offline"), QStringLiteral("Võrguühenduseta"));
}

TEST_F(Translation, AMissingKeyShowsTheKeyItself) {
    TranslationService::instance().init(QLocale(QStringLiteral("et_EE")));
    // Text that is no key at all, quotes included, must pass through unchanged.
    EXPECT_EQ(QCoreApplication::translate("", "\"Speed Rack\""), QStringLiteral("\"Speed Rack\""));
    EXPECT_EQ(QCoreApplication::translate("", "no.such.key"), QStringLiteral("no.such.key"));
    TranslationService::instance().setLocale(QStringLiteral("en"), QStringLiteral("US"));
}

TEST_F(Translation, DropDownListsTheOtherLanguagesInOrder) {
    auto& service = TranslationService::instance();
    const auto names = [&] {
        QStringList out;
        for (const auto& l : service.dropDownLanguages())
            out << QString::fromStdString(l.name);
        return out;
    };
    service.setLocale(QStringLiteral("en"), QStringLiteral("US"));
    // The current language is left out and the rest keep their places: once Ukrainian is chosen,
    // English appears between Estonian and Russian.
    EXPECT_EQ(names(), QStringList({"Estonian", "Russian", "Ukrainian"}));
    service.setLocale(QStringLiteral("uk"), QStringLiteral("UA"));
    EXPECT_EQ(names(), QStringList({"Estonian", "English", "Russian"}));
    service.setLocale(QStringLiteral("en"), QStringLiteral("US"));
}
} // namespace
