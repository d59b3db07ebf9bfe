#pragma once

#include "store/order_store/course_order_state.h"

#include <QList>
#include <QVariantList>

#include <functional>

// The store of one dine-in order at a table: a course order that also keeps
// the table and the guests seated, prints them on its receipts, and has a
// ready step of its own on the cook button.
class DineinOrderState : public CourseOrderState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dine-in page")
    Q_PROPERTY(QVariantList tables READ tablesForView CONSTANT)
    Q_PROPERTY(qint64 selectedTableId READ selectedTableId NOTIFY tableChanged)
    Q_PROPERTY(QString selectedTableName READ selectedTableName NOTIFY tableChanged)
    Q_PROPERTY(int selectedGuestNumber READ selectedGuestNumber NOTIFY tableChanged)
    Q_PROPERTY(QList<int> guestNumbers READ guestNumbers NOTIFY tableChanged)
    Q_PROPERTY(bool isEditedTable READ isEditedTable NOTIFY orderChanged)
    Q_PROPERTY(bool hasInitialProducts READ hasInitialProducts CONSTANT)
public:
    // `customerState` is the page's; without an order a new one is started at
    // the branch's first table (refusalToStart tells when none can be).
    DineinOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                     OrderStoreServices services = OrderStoreServices::defaultServices(),
                     QObject* parent = nullptr);

    // ---- table and guests ----
    const ImmList<TableModel>& tables() const { return m_tables; }
    const std::optional<TableModel>& selectedTable() const { return m_selectedTable; }
    void setSelectedTable(std::optional<TableModel> table);
    int selectedGuestNumber() const { return m_selectedGuestNumber; }
    void setSelectedGuestNumber(int guests);
    // The guests given become the selected ones; the order then sits at the
    // table given, else at its own table, with the selected guests.
    void updateTable(std::optional<std::int64_t> tableId, std::optional<int> busyGuestNumber);
    // The table chooser: that table with one guest.
    Q_INVOKABLE void chooseTable(qint64 tableId);
    // The guest chooser.
    Q_INVOKABLE void chooseGuests(int guests);
    // 1 up to the selected table's seats; none without a table or seat count.
    QList<int> guestNumbers() const;
    // A saved order whose table or guests differ from its saved copy.
    bool isEditedTable() const;
    bool hasInitialProducts() const { return !initialProducts().empty(); }

    // ---- ready ----
    // The cook button on a sent order not being edited: saves a changed
    // table, guests, client name or discount, then moves the order on (a
    // Ready order without payments shows the pay tab through `showTab`).
    QCoro::Task<> onReadyPressed(std::function<void(OrderTabBarType)> showTab);
    // The QML door: runs it (the pay tab shown by selecting it) and toasts a failure.
    Q_INVOKABLE void readyPressed();
    // The page's cancel entry: closes the page once the server cancelled the order.
    Q_INVOKABLE void cancelAndClose();
    // The page's print entry: the customer receipt of the order as it stands.
    Q_INVOKABLE void printCustomerReceipt();

    // The menu's category of the (never changed) filter, else its first one.
    std::optional<ProductCategoryDto> selectedProductCategory() const;
    // That category's products whose name matches the filter's search text.
    std::vector<ProductDto> products() const;

    PayPanelKind panelKind() const override { return PayPanelKind::DineIn; }

    // One entry per observable value, for logs.
    QString toString() const;

signals:
    void tableChanged();

protected:
    OrderPostDto newOrderModel() const override;
    void setEditableOrder(const OrderPostDto& order) override;
    FiscalRules fiscalRules() const override { return {.deliveryFeeInOther = false}; }
    OrderPostDto orderToPrint(const OrderPostDto& order) const override;
    // The choosers follow the table the merged copy sits at.
    void applyOrderUpdate(const OrderPostDto& incoming) override;
    void savedSideTaken(const std::optional<OrderPostDto>& previous) override;

private:
    std::optional<TableModel> tableWithId(std::int64_t id) const;
    // The selected table and guests as the order's table assignment.
    std::optional<TablePostModel> selectedAssignment() const;
    // The table, guests or client name differ from the saved copy.
    bool readyChanges() const;
    qint64 selectedTableId() const { return m_selectedTable ? m_selectedTable->id : -1; }
    QString selectedTableName() const;
    QVariantList tablesForView() const;

    ImmList<TableModel> m_tables;
    std::optional<TableModel> m_selectedTable;
    int m_selectedGuestNumber = 1;
};
