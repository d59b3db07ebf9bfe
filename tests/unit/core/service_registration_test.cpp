/*
 * Checks how services and stores get into the locator, how the stores are replaced there, and how
 * the configuration is built from the installation's settings. The Registration fixture listens to
 * the locator and logs each change as "+Name" or "-Name", so a whole sequence can be compared as
 * one list. The FlavorConfiguration tests do without that fixture: they fill the settings in
 * memory or write small JSON files to a temporary directory, then look at the addresses, the
 * errors and the text that come out.
 */
#include "hooks/connectivity_state.h"
#include "providers/flavor_service.h"
#include "providers/installation_settings.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "providers/stores.h"
#include "store/auth/auth_state.h"
#include "store/settings/settings_state.h"
#include "support/empty_locator_fixture.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

class Registration : public EmptyLocatorFixture {
protected:
    // The observer is set after the base setup, so the log holds only what the test itself does to
    // the locator.
    void SetUp() override {
        EmptyLocatorFixture::SetUp();
        ServiceLocator::instance().setObserver(
            [this](ServiceLocator::Change change, const std::string& name) {
                log.push_back((change == ServiceLocator::Change::Registered ? "+" : "-") + name);
            });
    }
    // The observer writes to this fixture's log, so it has to go first: a change reported after
    // the fixture is destroyed would write to freed memory.
    void TearDown() override {
        ServiceLocator::instance().setObserver(nullptr);
        EmptyLocatorFixture::TearDown();
    }

    std::vector<std::string> log;
};

// In the order of registration, which both tests below rely on. ConnectivityState and
// SettingsState are left out because they survive a re-registration.
const std::vector<std::string> nineStores = {"AuthState",    "SocketState",        "CashDeskState",
                                             "OptionsState", "MenuState",          "OrdersState",
                                             "PrinterState", "ServiceStatusState", "DeviceInfoState"};

TEST_F(Registration, ServicesThenStoresInOrder) {
    registerServices();
    std::vector<std::string> expected = {"+FlavorService", "+AppLogger", "+ConnectivityState",
                                         "+SettingsState"};
    for (const auto& s : nineStores)
        expected.push_back("+" + s);
    EXPECT_EQ(log, expected);
}

TEST_F(Registration, ReRegistrationKeepsTwoStoresAndReplacesNine) {
    registerStores();
    auto& locator = ServiceLocator::instance();
    auto* connectivity = &locator.get<ConnectivityState>();
    auto* settings = &locator.get<SettingsState>();
    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    QPointer<AuthState> oldAuth = &locator.get<AuthState>();
    QSignalSpy replaced(Stores::instance(), &Stores::storesChanged);
    // Forgets the first registration, so that the log starts with the replacement.
    log.clear();

    reRegisterStores();

    // All nine old stores go before the first new one comes. They go in an order of their own:
    // CashDeskState before SocketState, for example, though they are registered the other way
    // round.
    std::vector<std::string> expected;
    for (const char* s : {"AuthState", "CashDeskState", "SocketState", "ServiceStatusState", "MenuState",
                          "OptionsState", "OrdersState", "PrinterState", "DeviceInfoState"})
        expected.push_back(std::string("-") + s);
    for (const auto& s : nineStores)
        expected.push_back("+" + s);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(&locator.get<ConnectivityState>(), connectivity);
    EXPECT_EQ(&locator.get<SettingsState>(), settings);
    // The old store is still alive here, so the new one cannot have been given its address by
    // chance.
    EXPECT_NE(&locator.get<AuthState>(), oldAuth.data());
    // One signal for the whole exchange, not one for each store.
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(Stores::instance()->auth(), &locator.get<AuthState>());

    // A dropped store goes only once the event loop has run, so calls already
    // queued for it still find it alive.
    EXPECT_FALSE(oldAuth.isNull());
    // Deferred deletes wait for the event loop, which does not run in this test, so they are
    // delivered by hand for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldAuth.isNull());
}

TEST_F(Registration, LocatorRules) {
    auto& locator = ServiceLocator::instance();
    int made = 0;
    // The factory runs at the first get() and its object is kept: three calls to get() follow, and
    // made still ends at 1.
    locator.registerLazySingleton<std::string>([&made] {
        ++made;
        return new std::string("made");
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(locator.get<std::string>(), "made");
    EXPECT_EQ(&locator.get<std::string>(), &locator.get<std::string>());
    EXPECT_EQ(made, 1);
    // The type is the key, so a second std::string is refused and does not replace the first.
    EXPECT_THROW(locator.registerSingleton<std::string>(new std::string("twice")), ServiceLocatorError);
    EXPECT_THROW(locator.get<int>(), ServiceLocatorError);
    int other = 0;
    // A valid pointer is not enough: int was never registered, so this throws and the std::string
    // entry stays.
    EXPECT_THROW(locator.unregister<int>(&other), ServiceLocatorError);
    EXPECT_TRUE(locator.isRegistered<std::string>());
    locator.unregister(&locator.get<std::string>());
    EXPECT_FALSE(locator.isRegistered<std::string>());
}

TEST(FlavorConfiguration, BuiltFromConstantsAndTheInstallation) {
    InstallationSettings installation;
    installation.printerToken = "aaa.bbb.ccc";
    installation.backendHost = "127.0.0.1:8080";
    installation.backendScheme = "http";
    const FlavorService flavor(installation);
    EXPECT_EQ(flavor.flavor(), FlavorType::PROD);
    EXPECT_TRUE(flavor.isProduction());
    EXPECT_FALSE(flavor.isDevelopment());
    EXPECT_EQ(flavor.config().apiUrl, "http://127.0.0.1:8080/v1/mobile");
    EXPECT_EQ(flavor.config().altUrl, "http://127.0.0.1:8080/v1");
    EXPECT_EQ(flavor.config().socketUrl, "http://127.0.0.1:8080/v2/message");
    EXPECT_EQ(flavor.config().env, FlavorType::PROD);
    EXPECT_TRUE(flavor.config().production);
    EXPECT_FALSE(flavor.config().sentryDsn);
    // The text form may end up in a log, so the printer token must not appear in it.
    EXPECT_EQ(toText(flavor.config()).find("aaa.bbb.ccc"), std::string::npos);
}

TEST(FlavorConfiguration, AMissingPrinterTokenStopsTheStartWithoutValues) {
    InstallationSettings installation;
    // Set only to see that the error names the missing field without quoting the values of the
    // others.
    installation.sentryDsn = "https://0123456789abcdef0123456789abcdef@ingest.example/42";
    try {
        FlavorService flavor(installation);
        FAIL() << "created without a printer token";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("printerToken"), std::string::npos) << message;
        EXPECT_EQ(message.find("0123456789abcdef"), std::string::npos) << message;
    }
}

TEST(FlavorConfiguration, ConfigRecordRules) {
    Json map = FlavorService::configurationMap(InstallationSettings{});
    // Empty settings have no printer token, so it is added by hand before the map is read as a
    // record.
    map["printerToken"] = "t";
    map["env"] = "STAGING";
    EXPECT_EQ(recordFromJson<Config>(map).env, FlavorType::STAGING);
    // An unset value is left out of the written record altogether.
    EXPECT_FALSE(recordToJson(recordFromJson<Config>(map)).contains("sentryDsn"));
    EXPECT_FALSE(recordToJson(recordFromJson<Config>(map)).contains("appName"));
    // Names are matched with their case: "STAGING" is read above, "staging" throws.
    map["env"] = "staging";
    EXPECT_THROW(recordFromJson<Config>(map), JsonReadError);
}

TEST(FlavorConfiguration, InstallationFileIsChecked) {
    QTemporaryDir dir;
    // Each call overwrites the same file. The QFile is closed when the lambda returns, so the text
    // is on disk before load() reads it.
    const auto write = [&](const char* text) {
        QFile file(dir.filePath(QStringLiteral("settings.json")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return file.fileName();
    };
    // A file that is not there is no error at this point: the settings come back without a token.
    EXPECT_FALSE(InstallationSettings::load(dir.filePath(QStringLiteral("absent.json"))).printerToken);
    EXPECT_EQ(*InstallationSettings::load(write(R"({"printerToken":"x.y.z","backendHost":"localhost:9"})"))
                   .printerToken,
              "x.y.z");
    // A file that is there but wrong is refused as a whole: broken JSON, a host with a path or a
    // user in it, a scheme that is not accepted, and a token that is not text.
    for (const char* bad :
         {"{not json", R"({"backendHost":"evil.example/path"})", R"({"backendHost":"user@evil.example"})",
          R"({"backendScheme":"file"})", R"({"printerToken":5})"})
        EXPECT_THROW(InstallationSettings::load(write(bad)), std::runtime_error) << bad;
}
} // namespace
