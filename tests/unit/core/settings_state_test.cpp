/*
 * Starts the settings from stored preferences, changes them and reads the storage back, so that
 * both the state and the written text are held to account. Stored values are read in init(), so a
 * test puts its raw text in place through StorageUtils before that call. The platform's brightness
 * comes through a replaceable probe, which the fixture points at its own field. The button tests
 * use AppBarButtonsState on its own; the others reach it, where needed, through SettingsState.
 */
#include "store/settings/settings_state.h"
#include "support/preferences_fixture.h"
#include "themes/brightness_probe.h"

#include <QCoro/QCoroTask>
#include <QSettings>
#include <QSignalSpy>

namespace {

class Settings : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        savedProbe = platformBrightness();
        // The probe reads the field at each call, so a test can change the brightness midway
        // without installing the probe again.
        platformBrightness() = [this] { return brightness; };
    }
    // The installed probe refers to this fixture, so the saved one must be back before the fixture
    // is destroyed.
    void TearDown() override {
        platformBrightness() = savedProbe;
        PreferencesFixture::TearDown();
    }
    // Keeps the order of the buttons and marks the ones switched off: Quick on and PickUp off give
    // "Quick", "PickUp-off".
    QStringList buttons(const AppBarButtonsState& s) {
        QStringList out;
        for (const auto& [b, on] : s.orderTypes())
            out << QString::fromStdString(enumName(b)) + (on ? "" : "-off");
        return out;
    }

    Brightness brightness = Brightness::light;
    BrightnessProbe savedProbe;
};

TEST_F(Settings, FirstStartFollowsThePlatformOnceAndWritesOnlyTheTheme) {
    brightness = Brightness::dark;
    SettingsState settings;
    // Before init() there is no mode at all, neither a default nor the platform's.
    EXPECT_FALSE(settings.themeMode());
    QCoro::waitFor(settings.init());
    EXPECT_EQ(settings.themeMode(), ThemeMode::dark);
    EXPECT_TRUE(settings.isDarkMode());
    EXPECT_EQ(StorageUtils::getThemeMode(), QStringLiteral("dark"));
    EXPECT_EQ(settings.selectedViewMode(), ViewMode::BOARD);
    // Printing switches and buttons run on their defaults without being stored; the theme alone is
    // written.
    EXPECT_FALSE(StorageUtils::getPrintersSettings());
    EXPECT_FALSE(StorageUtils::getOrderTypes());
    EXPECT_EQ(
        buttons(*settings.appBarButtonsState()),
        QStringList({"Search", "Filter", "Cashbox", "Quick", "PickUp", "DineIn", "Delivery", "SwitchUser"}));

    // From then on the stored mode holds, whatever the platform says.
    brightness = Brightness::light;
    // A second start on the same storage: had the platform been asked again, the mode would now be
    // light.
    SettingsState again;
    QCoro::waitFor(again.init());
    EXPECT_EQ(again.themeMode(), ThemeMode::dark);
}

TEST_F(Settings, StoredThemeModes) {
    const std::tuple<const char*, std::optional<ThemeMode>, bool> cases[] = {
        {"system", ThemeMode::system, false},
        {"light", ThemeMode::light, false},
        {"dark", ThemeMode::dark, true},
        // Unreadable: read as absent, so the platform (light here) decides and is stored.
        {"Dark", ThemeMode::light, false},
        {"true", ThemeMode::light, false}};
    // The platform stays light throughout, which is why "system" does not count as dark. Names are
    // matched with their case, so "Dark" is as unreadable as "true".
    for (const auto& [stored, mode, dark] : cases) {
        StorageUtils::setThemeMode(QString::fromUtf8(stored));
        SettingsState settings;
        QCoro::waitFor(settings.init());
        EXPECT_EQ(settings.themeMode(), mode) << stored;
        EXPECT_EQ(settings.isDarkMode(), dark) << stored;
    }
    // The last case stored "true"; the mode decided by the platform has taken its place.
    EXPECT_EQ(StorageUtils::getThemeMode(), QStringLiteral("light"));
}

TEST_F(Settings, PrintingSwitchesAreReadAndWrittenAsAJsonList) {
    StorageUtils::setPrintersSettings(QStringLiteral("[true,false,true]"));
    SettingsState settings;
    QCoro::waitFor(settings.init());
    EXPECT_TRUE(settings.printerSetting(PrinterSettingsType::CUSTOMER));
    EXPECT_FALSE(settings.printerSetting(PrinterSettingsType::KITCHEN));
    EXPECT_TRUE(settings.printerSetting(PrinterSettingsType::DRAWER));
    // This switch is the drawer's: only the third value changes, and the whole list is written
    // again.
    settings.onChangePrinterSettings(false);
    EXPECT_EQ(StorageUtils::getPrintersSettings(), QStringLiteral("[true,false,false]"));
}

TEST_F(Settings, UnreadablePrintingListsKeepTheDefaults) {
    // A list is taken whole or not at all. In "[1,true,false]" the 1 is not read as true, and the
    // valid false at the end is ignored with it, so the drawer stays on.
    for (const char* stored :
         {"[false]", "not json", "{\"a\":1}", "[1,true,false]", "[true,true,\"x\"]", "[]"}) {
        StorageUtils::setPrintersSettings(QString::fromUtf8(stored));
        SettingsState settings;
        QCoro::waitFor(settings.init());
        EXPECT_TRUE(settings.printerSetting(PrinterSettingsType::CUSTOMER)) << stored;
        EXPECT_TRUE(settings.printerSetting(PrinterSettingsType::KITCHEN)) << stored;
        EXPECT_TRUE(settings.printerSetting(PrinterSettingsType::DRAWER)) << stored;
    }
    // The last element is the drawer, also in a longer list.
    StorageUtils::setPrintersSettings(QStringLiteral("[false,true,true,false]"));
    SettingsState settings;
    QCoro::waitFor(settings.init());
    EXPECT_FALSE(settings.printerSetting(PrinterSettingsType::DRAWER));
}

TEST_F(Settings, StoredButtonsAreMigrated) {
    // Each case gives the stored text, the buttons shown for it and the text stored afterwards. In
    // the first, Search, Filter and Cashbox go in front and SwitchUser at the end, while Quick and
    // PickUp keep their places and their switches.
    const std::tuple<const char*, QStringList, const char*> cases[] = {
        {R"({"Quick":true,"PickUp":false})",
         {"Search", "Filter", "Cashbox", "Quick", "PickUp-off", "SwitchUser"},
         R"({"Search":true,"Filter":true,"Cashbox":true,"Quick":true,"PickUp":false,"SwitchUser":true})"},
        // Cashbox present: neither Filter nor SwitchUser is added; Search still goes first.
        {R"({"Cashbox":false,"Delivery":true})",
         {"Search", "Cashbox-off", "Delivery"},
         R"({"Search":true,"Cashbox":false,"Delivery":true})"},
        // Nothing to migrate: read as stored, nothing written.
        {R"({"Search":true,"Filter":true,"Online":true,"SwitchUser":false})",
         {"Search", "Filter", "Online", "SwitchUser-off"},
         R"({"Search":true,"Filter":true,"Online":true,"SwitchUser":false})"},
        // An unknown name or a non-boolean drops that entry only.
        {R"({"Search":true,"Pizza":true,"Filter":1,"Cashbox":true,"Quick":false})",
         {"Search", "Cashbox", "Quick-off"},
         R"({"Search":true,"Pizza":true,"Filter":1,"Cashbox":true,"Quick":false})"},
    };
    for (const auto& [stored, expected, written] : cases) {
        StorageUtils::setOrderTypes(QString::fromUtf8(stored));
        AppBarButtonsState state;
        state.init();
        EXPECT_EQ(buttons(state), expected) << stored;
        // Compared as exact text because the order of the keys is the order of the buttons.
        // Writing through an object that sorts its keys, as QJsonObject does, would lose it. In
        // the last case the dropped entries are still in the storage, since nothing was written
        // back.
        EXPECT_EQ(StorageUtils::getOrderTypes(), QString::fromUtf8(written)) << stored;
    }
    // Text that is not a JSON object gives the full default set, not an empty bar.
    for (const char* broken : {"[1,2]", "{broken"}) {
        StorageUtils::setOrderTypes(QString::fromUtf8(broken));
        AppBarButtonsState state;
        state.init();
        EXPECT_EQ(state.orderTypes(), AppBarButtonsState::defaultOrderTypes()) << broken;
    }
}

TEST_F(Settings, ReorderAndSwitchButtons) {
    StorageUtils::setOrderTypes(
        QStringLiteral(R"({"Search":true,"Filter":true,"Cashbox":true,"Quick":true})"));
    AppBarButtonsState state;
    state.init();
    QSignalSpy changed(&state, &AppBarButtonsState::orderTypesChanged);
    // The target counts positions before the button is taken out: moving Search from 0 to 3 puts
    // it in front of Quick, which was at 3, so it ends at index 2.
    state.reorder(0, 3);
    EXPECT_EQ(buttons(state), QStringList({"Filter", "Cashbox", "Search", "Quick"}));
    EXPECT_EQ(changed.count(), 1);
    // Moving up needs no such shift. The first call brings Search back to the front, the second
    // puts Quick before it.
    state.reorder(2, 0);
    state.reorder(3, 0);
    EXPECT_EQ(buttons(state), QStringList({"Quick", "Search", "Filter", "Cashbox"}));
    // Position 9 is outside the four buttons, so the call changes nothing.
    state.reorder(9, 0);
    EXPECT_EQ(buttons(state), QStringList({"Quick", "Search", "Filter", "Cashbox"}));

    // Switching a button off keeps its place: Search stays among all four and is missing only from
    // the active ones.
    state.changeTypeStatus(AppBarMenuEnum::Search);
    EXPECT_EQ(state.allOrderTypesList().size(), 4u);
    EXPECT_EQ(state.activeOrderTypesList(),
              (std::vector{AppBarMenuEnum::Quick, AppBarMenuEnum::Filter, AppBarMenuEnum::Cashbox}));
    EXPECT_EQ(StorageUtils::getOrderTypes(),
              QStringLiteral(R"({"Quick":true,"Search":false,"Filter":true,"Cashbox":true})"));
}

TEST_F(Settings, ViewModeSectionAndDispose) {
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // before StorageUtils is pointed at that file.
    QSettings(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
        .setValue(StorageUtils::viewModeKey, QStringLiteral("board"));
    StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("preferences.ini")));
    SettingsState settings;
    QCoro::waitFor(settings.init());
    EXPECT_EQ(settings.selectedViewMode(), ViewMode::BOARD);
    settings.changeViewMode(ViewMode::LIST);
    EXPECT_EQ(StorageUtils::getViewMode(), ViewMode::LIST);
    // Any index but 0 would do: it lets the return to 0 in dispose() be seen.
    settings.selectMenuItem(3);
    settings.dispose();
    EXPECT_EQ(settings.selectedMenuItemIndex(), 0);
    // Only the beginning is compared, so what follows the index in the text is left open.
    EXPECT_TRUE(settings.toString().startsWith(QStringLiteral(
        "printerSettings: {CUSTOMER: true, KITCHEN: true, DRAWER: true},\nselectedMenuItemIndex: 0")));
}
} // namespace
