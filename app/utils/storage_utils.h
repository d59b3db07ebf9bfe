#pragma once

#include "constants/filter_enums.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

// The one place through which data is kept on the device between runs. Every
// key starts with "quorvel.". The preferences are answered from QSettings'
// in-memory copy, so their operations complete at once; the two session tokens
// live in the protected per-user storage (SecureTokenStore) under the same
// key names and are asynchronous.
class StorageUtils {
public:
    static inline const QString deviceIdKey = QStringLiteral("quorvel.deviceID");
    static inline const QString userIdKey = QStringLiteral("quorvel.userId");
    static inline const QString mainAuthTokenKey = QStringLiteral("quorvel.mainAuthToken");
    static inline const QString mainRefreshTokenKey = QStringLiteral("quorvel.mainRefreshToken");
    static inline const QString themeModeKey = QStringLiteral("quorvel.isDarkMode");
    static inline const QString viewModeKey = QStringLiteral("quorvel.viewMode");
    static inline const QString printersSettingsKey = QStringLiteral("quorvel.savedPrintersSettings");
    static inline const QString orderTypesKey = QStringLiteral("quorvel.orderTypes");
    static inline const QString isMenuListKey = QStringLiteral("quorvel.isMenuList");
    static inline const QString menuExpandedCategoryIdsKey =
        QStringLiteral("quorvel.menuExpandedCategoryIds");
    static inline const QString boardFilterTypeKey = QStringLiteral("quorvel.boardFilterType");
    static inline const QString savedPrintersKey = QStringLiteral("quorvel.savedPrinters");
    static inline const QString connectedPrinterKey = QStringLiteral("quorvel.connectedPrinter");
    static inline const QString missedPrintsKey = QStringLiteral("quorvel.missedPrints");
    static inline const QString dueSlipsKey = QStringLiteral("quorvel.dueSlips");
    static inline const QString ownStepsKey = QStringLiteral("quorvel.ownSteps");
    static inline const QString localSavedPrinterKey = QStringLiteral("quorvel.localSavedPrinter");
    static inline const QString disabledUsbPrintersKey = QStringLiteral("quorvel.disabledUsbPrinters");
    static inline const QString finalPrintKey = QStringLiteral("quorvel.finalPrint");
    static inline const QString currencyInputModeKey =
        QStringLiteral("quorvel.isCashdeskCurrencyInputCustom");

    static QString getDeviceId();
    static void setDeviceId(const QString& value);

    static std::optional<qint64> getUserId();
    static void setUserId(qint64 value);

    static QCoro::Task<std::optional<QString>> getMainAccessToken();
    static QCoro::Task<> setMainAccessToken(const QString& value);
    static QCoro::Task<std::optional<QString>> getMainRefreshToken();
    static QCoro::Task<> setMainRefreshToken(const QString& value);

    static std::optional<QString> getThemeMode();
    static void setThemeMode(const QString& value);

    // LIST only for the exact text "LIST"; anything else, absence included, is BOARD.
    static ViewMode getViewMode();
    static void setIsViewModeBoard(ViewMode value);

    static std::optional<QString> getPrintersSettings();
    static void setPrintersSettings(const QString& value);

    static std::optional<QString> getOrderTypes();
    static void setOrderTypes(const QString& value);

    static bool getIsMenuList();
    static void setIsMenuList(bool value);

    static std::optional<QStringList> getMenuExpandedCategories();
    static void setMenuExpandedCategories(const QStringList& value);

    static std::optional<QString> getBoardFilterType();
    static void setBoardFilterType(const QString& value);

    static std::optional<QString> getPrinters();
    static void setPrinters(const QString& value);
    static void removePrinters();

    static std::optional<QString> getConnectedPrinter();
    static void setConnectedPrinter(const QString& value);
    static void removeConnectedPrinter();

    static std::optional<QString> getMissedPrints();
    static void setMissedPrints(const QString& value);
    static void removeMissedPrints();

    static std::optional<QString> getDueSlips();
    static void setDueSlips(const QString& value);
    static void removeDueSlips();

    static std::optional<QString> getOwnSteps();
    static void setOwnSteps(const QString& value);
    static void removeOwnSteps();

    static std::optional<QString> getLocalSavedPrinter();
    static void setLocalSavedPrinter(const QString& value);
    static void removeLocalSavedPrinter();

    static std::optional<QString> getDisabledUsbPrinters();
    static void setDisabledUsbPrinters(const QString& value);

    static bool isPrintFinalReport();
    static void setPrintFinalReport(bool value);

    static bool getCurrencyInputMode();
    static void setCurrencyInputMode(bool value);

    // Removes the user id and the two tokens, together; everything else stays.
    static QCoro::Task<> clear();

    // Keeps the preferences in the given file instead of the user's own
    // (tests, scripts). Empty: back to the default location.
    static void useSettingsFile(const QString& path);

    // The preferences file itself, for the translation layer's own setting.
    static QSettings& store();

private:
    static std::optional<QString> _getString(const QString& key);
    static void _setString(const QString& key, const QString& value);
    static bool _getBool(const QString& key);
    static void _setBool(const QString& key, bool value);
    static void _remove(const QString& key);
};
