// Every translation key the application uses exists in each of the four bundled language files,
// and the files hold the same keys: there is no fallback to English, a missing key shows the
// key itself to staff.
#include "extensions/order_display_extension.h"
#include "extensions/transaction_type_extension.h"
#include "pages/settings/settings_page_rules.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "support/preferences_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// QV_FIXTURES_DIR has to expand to a string literal, because the compiler joins it to "/../..".
// The language files and the application sources are read from this tree at run time, so the tests
// need the sources on disk, not only the built binary.
const QString sourceRoot = QStringLiteral(QV_FIXTURES_DIR "/../..");

// The namespaces of translation keys. A dotted text in the code whose first part is one of
// these, or a top-level group of a language file, is a key; other dotted texts (preference keys,
// query parameters, file names, included relations) are not.
const std::set<QString> keyNamespaces = [] {
    // Groups found in the language files are added to these by namespacesOf, so this list matters
    // for a group that all the files lack: its keys in the code are still recognised and reported.
    // The names are split at single spaces, so a doubled space would add an empty name.
    const QStringList names =
        QStringLiteral(
            "acceptWidget addCustomerPage boardOrderType cashdesk cashdeskDialog dashboardPage "
            "dataTable deliveryTab editMenuPage error errors ingredients keywords languages loginPage "
            "modeFilterType newOrderPage optionsStatusEnum orderCustomFilter orderFiltersModal "
            "orderHistoryPage orderInfo orderPaymentStatus orderStatus orderType paymentMethodTypes "
            "paymentStatusFilterType pinPage platformFilterType printerPage productFilterEnums "
            "productStatusEnums profile reassignOrderDialog receiptsFilterType search "
            "settingsMenuEnums settingsPage shiftPage splitOrderPage toastMessage transactionPage "
            "validationsMessage")
            .split(QLatin1Char(' '));
    return std::set<QString>(names.begin(), names.end());
}();

// Keys that come from the backend ("errors." + the code in its answer) for the codes the
// application knows of, and "null" for an answer without one.
const QStringList backendErrorCodes = {QStringLiteral("wrong_credentials"),
                                       QStringLiteral("you_still_have_active_cashboxes"),
                                       QStringLiteral("null")};

// A key built from a prefix in QML must have its values enumerated here.
const std::set<QString> enumeratedQmlPrefixes = {QStringLiteral("languages.")};

using KeySet = std::set<QString>;

// Walks the object depth first and joins the names with dots: {"orderStatus": {"pay": "Pay"}}
// gives "orderStatus.pay". Blank strings, numbers, arrays and nulls go to `problems` by their path
// and not to `out`, so such an entry also counts as missing in the later comparisons. An empty
// object adds nothing to either.
void flatten(const QJsonObject& object, const QString& prefix, KeySet& out, QStringList& problems) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
        if (it->isObject())
            flatten(it->toObject(), key, out, problems);
        else if (it->isString() && !it->toString().trimmed().isEmpty())
            out.insert(key);
        else
            problems << key;
    }
}

// One parsed language file. `texts` has an entry for each of `keys`, so the two can be used side
// by side.
struct LanguageFile {
    QString locale;
    KeySet keys;
    std::map<QString, QString> texts;
};

// Loads the files in the order of supportedLocales(), which callers rely on when they take the
// first as English. The checks inside are non-fatal, as gtest's ASSERT macros cannot be used in a
// function that returns a value. A file that fails to open or parse therefore still yields an
// entry, one without keys, and the callers then report the keys they expected in it.
std::vector<LanguageFile> languageFiles() {
    std::vector<LanguageFile> files;
    for (const QString& locale : TranslationService::supportedLocales()) {
        QFile file(sourceRoot + QStringLiteral("/assets/translations/") + locale + QStringLiteral(".json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << locale.toStdString();
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError)
            << locale.toStdString() << ": " << error.errorString().toStdString();
        LanguageFile language{locale, {}, {}};
        QStringList problems;
        flatten(document.object(), QString(), language.keys, problems);
        EXPECT_TRUE(problems.isEmpty())
            << locale.toStdString()
            << " has empty or non-text entries: " << problems.join(QStringLiteral(", ")).toStdString();
        // flatten keeps only the paths, so each text is looked up again from the root:
        // "orderStatus.pay" takes the value "orderStatus" and then "pay" within it. A JSON name
        // that itself held a dot would be split here and get an empty text.
        for (const QString& key : language.keys) {
            QJsonValue value = document.object();
            for (const QString& part : key.split(QLatin1Char('.')))
                value = value.toObject().value(part);
            language.texts[key] = value.toString();
        }
        files.push_back(std::move(language));
    }
    return files;
}

// Key -> the first file that uses it.
using Usage = std::map<QString, QString>;

// A source file with its whole text; the path serves only to say in a failure where a key is used.
struct Source {
    QString path;
    QString text;
};

std::vector<Source> sources(const QStringList& patterns) {
    std::vector<Source> out;
    QDirIterator it(sourceRoot + QStringLiteral("/app"), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Cuts the path down to start at "app/": "<root>/app/pages/X.qml" becomes
        // "app/pages/X.qml". The +1 skips the slash in front.
        if (file.open(QIODevice::ReadOnly))
            out.push_back(
                {path.mid(path.indexOf(QStringLiteral("/app/")) + 1), QString::fromUtf8(file.readAll())});
    }
    return out;
}

// Dotted literals whose first part is a key namespace.
void collectKeyLiterals(const std::vector<Source>& files, const std::set<QString>& namespaces, Usage& used);

// "namespace.key" as a whole string literal.
const QRegularExpression keyLiteral(QStringLiteral("\"(([a-z][A-Za-z0-9]*)\\.[A-Za-z][A-Za-z0-9_]*)\""));

void collectKeyLiterals(const std::vector<Source>& files, const std::set<QString>& namespaces, Usage& used) {
    for (const auto& file : files)
        for (auto match = keyLiteral.globalMatch(file.text); match.hasNext();) {
            const auto m = match.next();
            if (namespaces.count(m.captured(2)))
                used.emplace(m.captured(1), file.path);
        }
}

// Joins the fixed list with the top-level groups of the files. A group that exists in just one
// language is thus enough for its keys in the code to be checked against all of them.
std::set<QString> namespacesOf(const std::vector<LanguageFile>& files) {
    std::set<QString> out = keyNamespaces;
    for (const auto& file : files)
        for (const QString& key : file.keys)
            out.insert(key.section(QLatin1Char('.'), 0, 0));
    return out;
}

// E appears in no parameter, so callers must name it, while F is deduced. Going through enumValues
// means that a value added to the enum is checked without a change here. An empty key means that
// the value has no text, as with OrderStatus::SentToBolt, and is left out, since no file could
// hold it.
template <WireEnum E, class F> void addForEach(Usage& used, const char* where, F keyOf) {
    for (E value : enumValues<E>()) {
        const QString key = keyOf(value);
        if (!key.isEmpty())
            used.emplace(key, QString::fromLatin1(where));
    }
}

// Keys formed at run time from a prefix and a value, enumerated.
Usage enumeratedKeys() {
    // Several enums can lead to the same key: SliderActionStatus::REDY and OrderStatus::Ready both
    // give "keywords.ready". It is stored once, under the earlier call, so a failure names only
    // one of its users.
    Usage used;
    addForEach<BoardOrderType>(used, "BoardOrderTypeExtension", BoardOrderTypeExtension::translationKey);
    addForEach<ModeFilterType>(used, "ModeFilterTypeExtension", ModeFilterTypeExtension::translationKey);
    addForEach<PaymentStatusFilterType>(used, "PaymentStatusFilterTypeExtension",
                                        PaymentStatusFilterTypeExtension::translationKey);
    addForEach<PlatformFilterType>(used, "PlatformFilterTypeExtension",
                                   PlatformFilterTypeExtension::translationKey);
    addForEach<OptionStatusEnum>(used, "OptionStatusEnumExtension",
                                 OptionStatusEnumExtension::translationKey);
    addForEach<ProductFilter>(used, "ProductFiltersExtension", ProductFiltersExtension::translationKey);
    addForEach<ProductStatus>(used, "ProductStatusExtension", ProductStatusExtension::translationKey);
    addForEach<OrderTabBarType>(used, "OrderTabBarExtension", OrderTabBarExtension::translationKey);
    addForEach<PaymentStatus>(used, "PaymentStatusExtension", PaymentStatusExtension::titleKey);
    addForEach<ReceiptsFilterType>(used, "ReceiptsFilterTypeExtension",
                                   ReceiptsFilterTypeExtension::titleKey);
    addForEach<SliderActionStatus>(used, "SliderActionStatusExtension",
                                   SliderActionStatusExtension::titleKey);
    addForEach<OrderStatus>(used, "OrderStatusExtension", OrderStatusExtension::titleKey);
    // OrderStatus has a second set of keys. For statuses without a secondary title, such as
    // Delivered, the key is empty and addForEach skips it.
    addForEach<OrderStatus>(used, "OrderStatusExtension", OrderStatusExtension::secondaryTitleKey);
    addForEach<TransactionType>(used, "TransactionTypeExtension", TransactionTypeExtension::titleKey);
    addForEach<AppBarMenuEnum>(used, "AppBarMenuExtension", AppBarMenuExtension::labelKey);
    // The app-bar buttons heading is a fixed text, not looked up in the files.
    addForEach<SettingsMenuItem>(used, "SettingsItemsExtension", [](SettingsMenuItem item) {
        return item == SettingsMenuItem::ORDER_TYPES ? QString()
                                                     : SettingsItemsExtension::translationKey(item);
    });
    // The modes are listed by hand, so one added to ThemeMode is not checked until it is added
    // here as well.
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        used.emplace(ThemeModeExtension::titleKey(mode), QStringLiteral("ThemeModeExtension"));
    // These are the values behind the "languages." prefix accepted in enumeratedQmlPrefixes.
    // Another prefix allowed there needs a loop like this one.
    for (const auto& language : TranslationService::languages())
        used.emplace(QStringLiteral("languages.") + QString::fromStdString(language.languageCode),
                     QStringLiteral("language list"));
    for (const QString& code : backendErrorCodes)
        used.emplace(QStringLiteral("errors.") + code, QStringLiteral("backend error codes"));
    return used;
}

// Gathers the gaps of a language before reporting, so one failure lists all its missing keys, each
// with a place that uses it. The check is non-fatal, so the remaining languages are still
// examined.
void expectAllPresent(const Usage& used, const std::vector<LanguageFile>& files, const char* what) {
    for (const auto& file : files) {
        QStringList missing;
        for (const auto& [key, where] : used)
            if (file.keys.count(key) == 0)
                missing << key + QStringLiteral(" (") + where + QLatin1Char(')');
        EXPECT_TRUE(missing.isEmpty())
            << file.locale.toStdString() << " lacks " << missing.size() << " " << what << ":\n  "
            << missing.join(QStringLiteral("\n  ")).toStdString();
    }
}

} // namespace

TEST(TranslationKeys, EveryFileHoldsTheSameKeysWithTheSamePlaceholders) {
    const auto files = languageFiles();
    // Fatal on purpose: files.front() below would be undefined on an empty list.
    ASSERT_EQ(files.size(), 4u);
    KeySet all;
    for (const auto& file : files)
        all.insert(file.keys.begin(), file.keys.end());
    // Comparing each file with the union finds differences in both directions: a key present in
    // only one file is reported as lacking in the other three.
    for (const auto& file : files) {
        QStringList missing;
        for (const QString& key : all)
            if (file.keys.count(key) == 0)
                missing << key;
        EXPECT_TRUE(missing.isEmpty()) << file.locale.toStdString() << " lacks keys the others have:\n  "
                                       << missing.join(QStringLiteral("\n  ")).toStdString();
    }
    // A text with fewer "{}" than the English one drops an argument in that language.
    const auto& english = files.front();
    // The counts must be equal, so a surplus "{}" fails just like a missing one. Keys that English
    // lacks are skipped, because at() would throw for them and the loop above has already reported
    // them.
    for (const auto& file : files)
        for (const auto& [key, text] : file.texts)
            if (english.texts.count(key))
                EXPECT_EQ(text.count(QStringLiteral("{}")), english.texts.at(key).count(QStringLiteral("{}")))
                    << file.locale.toStdString() << " " << key.toStdString();
}

TEST(TranslationKeys, KeysUsedInQmlExistInEveryFile) {
    const auto files = languageFiles();
    const auto qml = sources({QStringLiteral("*.qml")});
    Usage used;
    collectKeyLiterals(qml, namespacesOf(files), used);
    // Whatever qsTr is given as a literal is a key, whatever its namespace.
    const QRegularExpression qsTrLiteral(QStringLiteral("qsTr\\(\\s*\"([^\"]+)\"\\s*\\)"));
    // Matches a literal followed by a plus: qsTr("languages." + code) yields the prefix
    // "languages.". The literal pattern needs the closing bracket right after the quote, so one
    // call cannot match both.
    const QRegularExpression qsTrPrefix(QStringLiteral("qsTr\\(\\s*\"([^\"]*)\"\\s*\\+"));
    for (const auto& file : qml) {
        for (auto match = qsTrLiteral.globalMatch(file.text); match.hasNext();)
            used.emplace(match.next().captured(1), file.path);
        for (auto match = qsTrPrefix.globalMatch(file.text); match.hasNext();) {
            const QString prefix = match.next().captured(1);
            // The rest of such a key is known only at run time, so the prefix itself cannot be
            // looked up. It must be one whose full keys enumeratedKeys() supplies to the
            // enumeration test.
            EXPECT_EQ(enumeratedQmlPrefixes.count(prefix), 1u)
                << file.path.toStdString() << " builds keys from \"" << prefix.toStdString()
                << "\": enumerate its values in this test";
        }
    }
    // Guards against an empty scan. If the path or the patterns stopped matching, `used` would be
    // empty and expectAllPresent would pass without having checked a key.
    EXPECT_GT(used.size(), 5u);
    expectAllPresent(used, files, "keys used in QML");
}

TEST(TranslationKeys, KeysUsedInCppExistInEveryFile) {
    const auto files = languageFiles();
    Usage used;
    // sources() searches only below app/, so made-up keys in the tests, such as "errors.notAKey",
    // are not collected. Keys put together at run time are left to the enumeration test.
    collectKeyLiterals(sources({QStringLiteral("*.cpp"), QStringLiteral("*.h")}), namespacesOf(files), used);
    EXPECT_GT(used.size(), 5u);
    expectAllPresent(used, files, "keys used in C++");
}

TEST(TranslationKeys, KeysBuiltFromEnumerationsExistInEveryFile) {
    const Usage used = enumeratedKeys();
    // Two keys of known spelling, from ProductStatus::SoldOut and OrderTabBarType::CUSTOMERS, show
    // that the enumeration ran and formed keys as expected.
    EXPECT_EQ(used.count(QStringLiteral("productStatusEnums.SoldOut")), 1u);
    EXPECT_EQ(used.count(QStringLiteral("keywords.customers")), 1u);
    expectAllPresent(used, languageFiles(), "keys built from enumerations");
}

// The chosen locale is remembered: fresh preferences for it.
using TranslateKey = PreferencesFixture;

TEST_F(TranslateKey, FillsPlaceholdersInOrder) {
    auto& service = TranslationService::instance();
    // The service is one instance for the whole process, so the locale is noted here and put back
    // at the end for the tests that follow.
    const QString before = service.currentLocale();
    service.setLocale(QStringLiteral("en"), QStringLiteral("US"));
    // The argument carries a "{}" of its own, which must come out as plain text and not be taken
    // for another placeholder.
    EXPECT_EQ(translateKey(QStringLiteral("printerPage.usbSendFailed"), {QStringLiteral("EPSON {}")}),
              QStringLiteral(
                  "The receipt did not reach the printer EPSON {}. Connect it again on the printers page."));
    // No translation: the key itself, arguments ignored.
    EXPECT_EQ(translateKey(QStringLiteral("errors.notAKey"), {QStringLiteral("x")}),
              QStringLiteral("errors.notAKey"));
    // currentLocale() joins language and country with a hyphen, while setLocale takes them apart:
    // "en-US" is split into "en" and "US".
    service.setLocale(before.section(QLatin1Char('-'), 0, 0), before.section(QLatin1Char('-'), 1, 1));
}
