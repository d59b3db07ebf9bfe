#pragma once

#include "models/printer/printer_model.h"
#include "store/printer/printer_state.h"
#include "store/printer_page/printer_form_state.h"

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
class PrinterDialogState : public PrinterFormState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrinterState* printerState READ printerState WRITE setPrinterState NOTIFY printerStateChanged)
    Q_PROPERTY(bool showSearchPage READ showSearchPage WRITE setShowSearchPage NOTIFY showSearchPageChanged)
    // Position in foundPrinters of the picked printer; -1 for none.
    Q_PROPERTY(int selectedPrinterIndex READ selectedPrinterIndex WRITE setSelectedPrinterIndex NOTIFY
                   selectedPrinterChanged)
    Q_PROPERTY(bool hasSelectedPrinter READ hasSelectedPrinter NOTIFY selectedPrinterChanged)
    Q_PROPERTY(QVariantList foundPrinters READ foundPrinters NOTIFY foundPrintersChanged)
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
    void printerAdded();
    void alreadySaved();

protected:
    std::optional<QString> kept(std::optional<QString> text) const override;

private:
    void searchPrinters();
    void onFoundPrintersChanged();

    QPointer<PrinterState> m_printerState;
    bool m_showSearchPage = false;
    int m_selectedPrinterIndex = -1;
};
