#pragma once

#include "models/printer/printer_model.h"
#include "store/printer/printer_state.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The add-printer dialog: a form for a network printer's name, address and
// port, and the network search that can fill it. A fresh form shows no error:
// the fields are first checked when staff press add. One per opened dialog.
class PrinterDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrinterState* printerState READ printerState WRITE setPrinterState NOTIFY printerStateChanged)
    Q_PROPERTY(bool showSearchPage READ showSearchPage WRITE setShowSearchPage NOTIFY showSearchPageChanged)
    // Position in foundPrinters of the picked printer; -1 for none.
    Q_PROPERTY(int selectedPrinterIndex READ selectedPrinterIndex WRITE setSelectedPrinterIndex NOTIFY
                   selectedPrinterChanged)
    Q_PROPERTY(bool hasSelectedPrinter READ hasSelectedPrinter NOTIFY selectedPrinterChanged)
    Q_PROPERTY(QVariantList foundPrinters READ foundPrinters NOTIFY foundPrintersChanged)
    Q_PROPERTY(QString deviceNameText READ deviceNameTextValue WRITE setDeviceNameText NOTIFY textsChanged)
    Q_PROPERTY(QString ipText READ ipTextValue WRITE setIpText NOTIFY textsChanged)
    Q_PROPERTY(QString portText READ portTextValue WRITE setPortText NOTIFY textsChanged)
    Q_PROPERTY(QVariant deviceErrorNameText READ deviceErrorNameTextValue NOTIFY errorsChanged)
    Q_PROPERTY(QVariant ipErrorText READ ipErrorTextValue NOTIFY errorsChanged)
    Q_PROPERTY(QVariant portErrorText READ portErrorTextValue NOTIFY errorsChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY errorsChanged)
public:
    // Every field of the form takes at most this many characters.
    static constexpr int maxFieldLength = 64;

    explicit PrinterDialogState(QObject* parent = nullptr);
    PrinterDialogState(PrinterState* printerState, QObject* parent = nullptr);

    PrinterState* printerState() const { return m_printerState; }
    void setPrinterState(PrinterState* printerState);
    bool showSearchPage() const { return m_showSearchPage; }
    void setShowSearchPage(bool show);
    int selectedPrinterIndex() const { return m_selectedPrinterIndex; }
    void setSelectedPrinterIndex(int index);
    bool hasSelectedPrinter() const { return selectedPrinter().has_value(); }
    std::optional<PrinterModel> selectedPrinter() const;
    // The printers of the last search, as the screens read them.
    QVariantList foundPrinters() const;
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

    void onChangedPrinterName(const std::optional<QString>& value);
    void onChangedPrinterIp(const std::optional<QString>& value);
    void onChangedPrinterPort(const std::optional<QString>& value);

    // Validates and, unless a saved printer has the same address and port,
    // saves the printer and reports printerAdded; a duplicate runs onAlreadySaved.
    // True when the printer was added.
    bool addPrinter(std::function<void()> onAlreadySaved);
    // From the screen: a duplicate is reported as alreadySaved.
    Q_INVOKABLE bool addPrinter();
    // Copies the picked printer into the form and goes back to it.
    Q_INVOKABLE void selectPrinter();
    // The form's search: shows the search page and starts a new search.
    Q_INVOKABLE void search();
    // The search page's refresh: forgets the pick and searches again.
    Q_INVOKABLE void refresh();
    // The search page's back: the form, with nothing picked.
    Q_INVOKABLE void back();

    void setupReactions();
    Q_INVOKABLE void dispose();

signals:
    void printerStateChanged();
    void showSearchPageChanged();
    void selectedPrinterChanged();
    void foundPrintersChanged();
    void textsChanged();
    void errorsChanged();
    void printerAdded();
    void alreadySaved();

private:
    void searchPrinters();
    void onFoundPrintersChanged();
    QString deviceNameTextValue() const { return m_deviceNameText.value_or(QString()); }
    QString ipTextValue() const { return m_ipText.value_or(QString()); }
    QString portTextValue() const { return m_portText.value_or(QString()); }
    QVariant deviceErrorNameTextValue() const;
    QVariant ipErrorTextValue() const;
    QVariant portErrorTextValue() const;

    QPointer<PrinterState> m_printerState;
    bool m_showSearchPage = false;
    int m_selectedPrinterIndex = -1;
    std::optional<QString> m_deviceNameText;
    std::optional<QString> m_ipText;
    std::optional<QString> m_portText;
    std::optional<QString> m_deviceErrorNameText;
    std::optional<QString> m_ipErrorText;
    std::optional<QString> m_portErrorText;
    bool m_reactionsInstalled = false;
};
