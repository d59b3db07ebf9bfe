#pragma once

#include "models/printer/printer_model.h"
#include "store/printer/printer_state.h"
#include "store/printer_page/saved_printers_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class USBPrinterState;

// The printers page: which saved printer is selected, the edited name, address
// and port with their validation, and every change staff make to a printer.
// The printers themselves stay in PrinterState and its transports.
//
// The selection is a position in the saved list, clamped to the list: the USB
// scan may shorten the list under it. An empty list selects nothing.
class PrinterPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrinterState* printerState READ printerState WRITE setPrinterState NOTIFY printerStateChanged)
    Q_PROPERTY(SavedPrintersModel* printers READ printers CONSTANT)
    Q_PROPERTY(int selectedPrinterIndex READ selectedPrinterIndex NOTIFY selectedPrinterIndexChanged)
    Q_PROPERTY(QVariant printerModel READ printerModelValue NOTIFY printerModelChanged)
    Q_PROPERTY(bool hasPrinter READ hasPrinter NOTIFY printerModelChanged)
    Q_PROPERTY(bool isConnectedPrinter READ isConnectedPrinter NOTIFY printerModelChanged)
    Q_PROPERTY(bool stationsSelectable READ stationsSelectable NOTIFY printerModelChanged)
    Q_PROPERTY(bool hasAnyDisabledPrinter READ hasAnyDisabledPrinter NOTIFY hasAnyDisabledPrinterChanged)
    Q_PROPERTY(QString deviceNameText READ deviceNameTextValue WRITE setDeviceNameText NOTIFY textsChanged)
    Q_PROPERTY(QString ipText READ ipTextValue WRITE setIpText NOTIFY textsChanged)
    Q_PROPERTY(QString portText READ portTextValue WRITE setPortText NOTIFY textsChanged)
    // undefined while valid, "" while invalid: the text field's red border without a message.
    Q_PROPERTY(QVariant deviceErrorNameText READ deviceErrorNameTextValue NOTIFY errorsChanged)
    Q_PROPERTY(QVariant ipErrorText READ ipErrorTextValue NOTIFY errorsChanged)
    Q_PROPERTY(QVariant portErrorText READ portErrorTextValue NOTIFY errorsChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY errorsChanged)
public:
    explicit PrinterPageState(QObject* parent = nullptr);
    PrinterPageState(PrinterState* printerState, QObject* parent = nullptr);
    ~PrinterPageState() override;

    PrinterState* printerState() const { return m_printerState; }
    void setPrinterState(PrinterState* printerState);
    SavedPrintersModel* printers() const { return m_printers; }

    int selectedPrinterIndex() const { return m_selectedPrinterIndex; }
    std::optional<PrinterModel> printerModel() const;
    bool hasPrinter() const { return printerModel().has_value(); }
    bool isConnectedPrinter() const;
    // The stations tab only means something for a network printer that prints
    // kitchen receipts and has stations.
    bool stationsSelectable() const;
    bool hasAnyDisabledPrinter() const;
    bool isValid() const { return !m_deviceErrorNameText && !m_ipErrorText && !m_portErrorText; }

    const std::optional<QString>& deviceNameText() const { return m_deviceNameText; }
    const std::optional<QString>& ipText() const { return m_ipText; }
    const std::optional<QString>& portText() const { return m_portText; }
    const std::optional<QString>& deviceErrorNameText() const { return m_deviceErrorNameText; }
    const std::optional<QString>& ipErrorText() const { return m_ipErrorText; }
    const std::optional<QString>& portErrorText() const { return m_portErrorText; }

    void setDeviceNameText(std::optional<QString> text);
    void setIpText(std::optional<QString> text);
    void setPortText(std::optional<QString> text);
    void setDeviceNameText(const QString& text) { setDeviceNameText(std::optional<QString>(text)); }
    void setIpText(const QString& text) { setIpText(std::optional<QString>(text)); }
    void setPortText(const QString& text) { setPortText(std::optional<QString>(text)); }

    Q_INVOKABLE void selectPrinter(int index);
    Q_INVOKABLE void savePrinter();
    // Saves and connects a network printer (the callback gets the outcome), or
    // opens a USB printer through the host (no callback: the USB store reports).
    void connectPrinterAndSave(std::function<void(bool)> onResult);
    // From the screen: the outcome arrives as connectionResult.
    Q_INVOKABLE void connectPrinterAndSave();
    Q_INVOKABLE void disconnect();
    Q_INVOKABLE void removePrinter(int index);
    // Brings back every USB printer staff hid.
    Q_INVOKABLE void restoreUsbPrinters();

    void onChangedPrinterName(const std::optional<QString>& value);
    void onChangedPrinterIp(const std::optional<QString>& value);
    void onChangedPrinterPort(const std::optional<QString>& value);
    Q_INVOKABLE void onChangePrinterKitchenSetting(bool value);
    Q_INVOKABLE void onChangePrinterCustomerSetting(bool value);
    Q_INVOKABLE void onChangePrinterDrawerSetting(bool value);
    Q_INVOKABLE void onChangePrinterStationSetting(int position, bool value);

    // While the edit panel is shown: validate every edit, and load the texts of
    // the shown printer whenever another printer comes into its place.
    Q_INVOKABLE void setupReactions();
    Q_INVOKABLE void dispose();
    bool reactionsInstalled() const { return m_reactionsInstalled; }

signals:
    void printerStateChanged();
    void selectedPrinterIndexChanged();
    void printerModelChanged();
    void hasAnyDisabledPrinterChanged();
    void textsChanged();
    void errorsChanged();
    void connectionResult(bool connected);

private:
    void onSavedPrintersChanged();
    void clampSelection();
    void setSelectedPrinterIndex(int index);
    void loadTexts(const PrinterModel& printer);
    void followShownPrinter();
    void replaceSelected(const PrinterModel& printer);
    void removeLanPrinter(int index, const PrinterModel& printer);
    void removeUsbPrinter(int index, const PrinterModel& printer);
    void disconnectPrinter(const PrinterModel& printer);
    USBPrinterState* usbPrinterState() const;
    template <class Apply> void changeSelected(Apply apply);

    QVariant printerModelValue() const;
    QString deviceNameTextValue() const { return m_deviceNameText.value_or(QString()); }
    QString ipTextValue() const { return m_ipText.value_or(QString()); }
    QString portTextValue() const { return m_portText.value_or(QString()); }
    static QVariant errorValue(const std::optional<QString>& error);
    QVariant deviceErrorNameTextValue() const { return errorValue(m_deviceErrorNameText); }
    QVariant ipErrorTextValue() const { return errorValue(m_ipErrorText); }
    QVariant portErrorTextValue() const { return errorValue(m_portErrorText); }

    QPointer<PrinterState> m_printerState;
    SavedPrintersModel* m_printers = nullptr;
    int m_selectedPrinterIndex = 0;
    std::optional<QString> m_deviceNameText;
    std::optional<QString> m_ipText;
    std::optional<QString> m_portText;
    std::optional<QString> m_deviceErrorNameText;
    std::optional<QString> m_ipErrorText;
    std::optional<QString> m_portErrorText;
    bool m_reactionsInstalled = false;
    // The printer whose values the edit panel shows; another one in its place
    // reloads the texts, the same one (a USB rescan, a flag) keeps what is typed.
    std::optional<PrinterModel> m_shownPrinter;
};

// The validation of the printer forms: none or an empty text is invalid ("");
// anything else is valid (none). Address and port are not checked further.
std::optional<QString> printerFieldError(const std::optional<QString>& value);

// A printer as the screens read it.
QVariantMap printerToVariant(const PrinterModel& printer);
