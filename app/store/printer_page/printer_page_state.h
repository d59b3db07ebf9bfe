#pragma once

#include "models/printer/printer_model.h"
#include "store/printer/printer_state.h"
#include "store/printer_page/printer_form_state.h"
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
// The selection is a position in the saved list that follows the chosen printer
// when the list changes under it (a USB scan), and moves to a network printer
// just added. An empty list selects nothing.
class PrinterPageState : public PrinterFormState {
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

    Q_INVOKABLE void onChangePrinterKitchenSetting(bool value);
    Q_INVOKABLE void onChangePrinterCustomerSetting(bool value);
    Q_INVOKABLE void onChangePrinterDrawerSetting(bool value);
    Q_INVOKABLE void onChangePrinterStationSetting(int position, bool value);

    // While the edit panel is shown: validate every edit, and load the texts of
    // the shown printer whenever another printer comes into its place.
    Q_INVOKABLE void setupReactions();
    Q_INVOKABLE void dispose();

signals:
    void printerStateChanged();
    void selectedPrinterIndexChanged();
    void printerModelChanged();
    void hasAnyDisabledPrinterChanged();
    void connectionResult(bool connected);

protected:
    QString clearedText(Field field) const override;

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

    QPointer<PrinterState> m_printerState;
    SavedPrintersModel* m_printers = nullptr;
    int m_selectedPrinterIndex = 0;
    // The saved list as the selection last saw it.
    std::vector<PrinterModel> m_listed;
    // The printer whose values the edit panel shows; another one in its place
    // reloads the texts, the same one (a USB rescan, a flag) keeps what is typed.
    std::optional<PrinterModel> m_shownPrinter;
};

// A printer as the screens read it.
QVariantMap printerToVariant(const PrinterModel& printer);
