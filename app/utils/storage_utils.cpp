/*
 * Gives the app's persistent settings typed getters and setters over a single QSettings object,
 * created on first use. Ordinary values go through small string and bool helpers to an INI file,
 * while the two session tokens go to SecureTokenStore and are awaited. Optional getters return
 * nullopt for a key that was never set; others fall back to a default. Texts are stored and
 * returned as they are, without any check of their content.
 */
#include "utils/storage_utils.h"

#include "utils/secure_token_store.h"

#include <QSettings>

#include <memory>

namespace {
// Empty until store() is first called, and again after useSettingsFile has been given an empty
// path.
std::unique_ptr<QSettings>& settings() {
    static std::unique_ptr<QSettings> instance;
    return instance;
}
} // namespace

// Don't keep the returned reference across a call of useSettingsFile, which destroys the object
// behind it.
QSettings& StorageUtils::store() {
    auto& s = settings();
    if (!s)
        s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quorvel"),
                                        QStringLiteral("quorvel_app"));
    return *s;
}

// An empty path drops the current object, and the next access opens the default user file again.
// Destroying a QSettings writes out its pending changes first.
void StorageUtils::useSettingsFile(const QString& path) {
    if (path.isEmpty())
        settings().reset();
    else
        settings() = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

std::optional<QString> StorageUtils::_getString(const QString& key) {
    const QVariant value = store().value(key);
    // Tells a missing key from a stored empty text, which is returned as such.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void StorageUtils::_setString(const QString& key, const QString& value) {
    store().setValue(key, value);
}

// A missing key reads as true. A setting that should start as false has to read the store itself,
// as isPrintFinalReport does.
bool StorageUtils::_getBool(const QString& key) {
    return store().value(key, true).toBool();
}

void StorageUtils::_setBool(const QString& key, bool value) {
    store().setValue(key, value);
}

void StorageUtils::_remove(const QString& key) {
    store().remove(key);
}

// A missing id comes back as an empty string, so callers cannot tell the two apart.
QString StorageUtils::getDeviceId() {
    return _getString(deviceIdKey).value_or(QString());
}
void StorageUtils::setDeviceId(const QString& value) {
    _setString(deviceIdKey, value);
}

// There are three outcomes: nullopt for a missing key, the number, or an exception when the stored
// value is not an integer, such as "abc".
std::optional<qint64> StorageUtils::getUserId() {
    const QVariant value = store().value(userIdKey);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!ok)
        throw std::runtime_error("quorvel.userId does not hold an integer");
    return id;
}
void StorageUtils::setUserId(qint64 value) {
    store().setValue(userIdKey, value);
}

// The result is nullopt both when no token is stored and when the keyring failed or did not answer
// in time.
QCoro::Task<std::optional<QString>> StorageUtils::getMainAccessToken() {
    co_return co_await SecureTokenStore::read(mainAuthTokenKey);
}
// Completes normally even if the keyring refused the token; SecureTokenStore::keyringUnavailable()
// tells whether that happened.
QCoro::Task<> StorageUtils::setMainAccessToken(const QString& value) {
    co_await SecureTokenStore::write(mainAuthTokenKey, value);
}
QCoro::Task<std::optional<QString>> StorageUtils::getMainRefreshToken() {
    co_return co_await SecureTokenStore::read(mainRefreshTokenKey);
}
QCoro::Task<> StorageUtils::setMainRefreshToken(const QString& value) {
    co_await SecureTokenStore::write(mainRefreshTokenKey, value);
}

std::optional<QString> StorageUtils::getThemeMode() {
    return _getString(themeModeKey);
}
void StorageUtils::setThemeMode(const QString& value) {
    _setString(themeModeKey, value);
}

ViewMode StorageUtils::getViewMode() {
    // Anything but exactly "LIST", a missing key included, means the board.
    return _getString(viewModeKey) == QStringLiteral("LIST") ? ViewMode::LIST : ViewMode::BOARD;
}
void StorageUtils::setIsViewModeBoard(ViewMode value) {
    // The getter compares with "LIST", so enumName has to give that text for ViewMode::LIST or the
    // choice is lost on the next read.
    _setString(viewModeKey, QString::fromStdString(enumName(value)));
}

std::optional<QString> StorageUtils::getPrintersSettings() {
    return _getString(printersSettingsKey);
}
void StorageUtils::setPrintersSettings(const QString& value) {
    _setString(printersSettingsKey, value);
}

std::optional<QString> StorageUtils::getOrderTypes() {
    return _getString(orderTypesKey);
}
void StorageUtils::setOrderTypes(const QString& value) {
    _setString(orderTypesKey, value);
}

// True until it has been set, through the default in _getBool.
bool StorageUtils::getIsMenuList() {
    return _getBool(isMenuListKey);
}
void StorageUtils::setIsMenuList(bool value) {
    _setBool(isMenuListKey, value);
}

std::optional<QStringList> StorageUtils::getMenuExpandedCategories() {
    const QVariant value = store().value(menuExpandedCategoryIdsKey);
    if (!value.isValid())
        return std::nullopt;
    // A list with one entry can come back from an INI file as a plain string; toStringList makes
    // it a list of one again.
    return value.toStringList();
}
void StorageUtils::setMenuExpandedCategories(const QStringList& value) {
    store().setValue(menuExpandedCategoryIdsKey, value);
}

std::optional<QString> StorageUtils::getBoardFilterType() {
    return _getString(boardFilterTypeKey);
}
void StorageUtils::setBoardFilterType(const QString& value) {
    _setString(boardFilterTypeKey, value);
}

std::optional<QString> StorageUtils::getPrinters() {
    return _getString(savedPrintersKey);
}
void StorageUtils::setPrinters(const QString& value) {
    _setString(savedPrintersKey, value);
}
// Removes the key itself, so getPrinters returns nullopt afterwards and not an empty text.
void StorageUtils::removePrinters() {
    _remove(savedPrintersKey);
}

std::optional<QString> StorageUtils::getConnectedPrinter() {
    return _getString(connectedPrinterKey);
}
void StorageUtils::setConnectedPrinter(const QString& value) {
    _setString(connectedPrinterKey, value);
}
void StorageUtils::removeConnectedPrinter() {
    _remove(connectedPrinterKey);
}

std::optional<QString> StorageUtils::getMissedPrints() {
    return _getString(missedPrintsKey);
}
// Not forced to disk here, unlike the due slips: QSettings writes the change at a later moment of
// its own.
void StorageUtils::setMissedPrints(const QString& value) {
    _setString(missedPrintsKey, value);
}
void StorageUtils::removeMissedPrints() {
    _remove(missedPrintsKey);
}

std::optional<QString> StorageUtils::getDueSlips() {
    return _getString(dueSlipsKey);
}
void StorageUtils::setDueSlips(const QString& value) {
    // On disk before the slip is sent: a crash in between must not lose it.
    _setString(dueSlipsKey, value);
    // setValue alone only changes memory and leaves the writing for later; sync writes before this
    // method returns.
    store().sync();
}
// Without a sync, so the removal reaches the disk with a later save.
void StorageUtils::removeDueSlips() {
    _remove(dueSlipsKey);
}

std::optional<QString> StorageUtils::getOwnSteps() {
    return _getString(ownStepsKey);
}
void StorageUtils::setOwnSteps(const QString& value) {
    // On disk before the request or slip it records goes out.
    _setString(ownStepsKey, value);
    // Callers should send only after this has returned, or the record may not be on disk yet.
    store().sync();
}
void StorageUtils::removeOwnSteps() {
    _remove(ownStepsKey);
}

std::optional<QString> StorageUtils::getLocalSavedPrinter() {
    return _getString(localSavedPrinterKey);
}
void StorageUtils::setLocalSavedPrinter(const QString& value) {
    _setString(localSavedPrinterKey, value);
}
void StorageUtils::removeLocalSavedPrinter() {
    _remove(localSavedPrinterKey);
}

std::optional<QString> StorageUtils::getDisabledUsbPrinters() {
    return _getString(disabledUsbPrintersKey);
}
void StorageUtils::setDisabledUsbPrinters(const QString& value) {
    _setString(disabledUsbPrintersKey, value);
}

bool StorageUtils::isPrintFinalReport() {
    // Read directly because _getBool would turn a missing key into true; this setting starts as
    // false.
    return store().value(finalPrintKey, false).toBool();
}
void StorageUtils::setPrintFinalReport(bool value) {
    _setBool(finalPrintKey, value);
}

// True while nothing has been stored.
bool StorageUtils::getCurrencyInputMode() {
    return _getBool(currencyInputModeKey);
}
void StorageUtils::setCurrencyInputMode(bool value) {
    _setBool(currencyInputModeKey, value);
}

// Forgets the user id and both tokens; the device id, printers, view choices and other settings
// stay.
QCoro::Task<> StorageUtils::clear() {
    _remove(userIdKey);
    // Both removals start before either is awaited.
    auto access = SecureTokenStore::remove(mainAuthTokenKey);
    // A QCoro task runs at once up to its first suspension, and remove updates the in-memory copy
    // before that. Both tokens therefore read as absent before the first wait below, however long
    // the keyring takes.
    auto refresh = SecureTokenStore::remove(mainRefreshTokenKey);
    co_await access;
    co_await refresh;
}
