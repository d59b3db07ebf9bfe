/*
 * Serves the saved printers to list views as rows, each a copy of a printer with a flag telling
 * whether it is connected. A change of the saved or the connected list runs refresh, which
 * rebuilds the rows and compares them with the old ones to choose between a full reset and updates
 * of single rows.
 */
#include "store/printer_page/saved_printers_model.h"

#include "store/printer/printer_state.h"

SavedPrintersModel::SavedPrintersModel(QObject* parent) : QAbstractListModel(parent) {}

void SavedPrintersModel::setPrinterState(PrinterState* printerState) {
    // Disconnecting first means that setting the same store again doesn't make refresh run twice
    // per signal. A null store ends in an empty list.
    if (m_printerState)
        m_printerState->disconnect(this);
    m_printerState = printerState;
    if (printerState) {
        connect(printerState, &PrinterState::savedPrintersChanged, this, &SavedPrintersModel::refresh);
        connect(printerState, &PrinterState::connectedPrintersChanged, this, &SavedPrintersModel::refresh);
    }
    refresh();
}

bool SavedPrintersModel::Row::sameAs(const Row& other) const {
    return connected == other.connected && printer.isSameWith(other.printer) &&
           printer.isUsb == other.printer.isUsb;
}

void SavedPrintersModel::refresh() {
    std::vector<Row> rows;
    if (m_printerState) {
        const auto& connected = m_printerState->connectedPrinters();
        for (const auto& printer : m_printerState->savedPrinters())
            rows.push_back({printer, indexOfSamePrinter(connected, printer) >= 0});
    }
    // Another number of rows resets the whole model. With an equal number, even one printer
    // swapped for another is reported as a change of its row, which spares the views a rebuild.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        emit countChanged();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Compared before the move, which takes the new row's contents. The row is stored even
        // when it counts as unchanged, so values that sameAs ignores stay current.
        const bool changed = !rows[i].sameAs(m_rows[i]);
        m_rows[i] = std::move(rows[i]);
        if (changed)
            emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
    }
}

int SavedPrintersModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : count();
}

QVariant SavedPrintersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case PrinterNameRole:
        return QString::fromStdString(row.printer.printerName);
    case IpRole:
        return QString::fromStdString(row.printer.ipAddressOrProductId);
    case PortRole:
        return QString::fromStdString(row.printer.portOrVendorId);
    case IsUsbRole:
        return row.printer.isUsb;
    case IsConnectedRole:
        return row.connected;
    default:
        return {};
    }
}

QHash<int, QByteArray> SavedPrintersModel::roleNames() const {
    return {{PrinterNameRole, "printerName"},
            {IpRole, "ipAddressOrProductId"},
            {PortRole, "portOrVendorId"},
            {IsUsbRole, "isUsb"},
            {IsConnectedRole, "isConnected"}};
}
