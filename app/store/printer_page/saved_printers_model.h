#pragma once

#include "models/printer/printer_model.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

class PrinterState;

// The rows of the printers list: the saved printers in their order, each with
// whether it is connected now. Rows that did not change are left alone, so the
// 3-second USB rescan does not rebuild the list.
class SavedPrintersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by PrinterPageState")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { PrinterNameRole = Qt::UserRole + 1, IpRole, PortRole, IsUsbRole, IsConnectedRole };

    explicit SavedPrintersModel(QObject* parent = nullptr);

    void setPrinterState(PrinterState* printerState);
    int count() const { return static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Row {
        PrinterModel printer;
        bool connected = false;
        bool sameAs(const Row& other) const;
    };
    void refresh();

    QPointer<PrinterState> m_printerState;
    std::vector<Row> m_rows;
};
