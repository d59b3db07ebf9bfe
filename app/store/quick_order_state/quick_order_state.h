#pragma once

#include "store/customer_state/customer_state.h"
#include "store/order_store/order_courses.h"
#include "store/order_store/order_tab_strip.h"
#include "store/order_store/payable_order_state.h"

#include <QPointer>
#include <QVariant>
#include <QVariantList>

// The store of the quick (counter) order screen: one order on screen at a
// time, switched between a blank new quick order and the signed-in user's
// open quick orders; composed in courses, sent straight to Ready, paid and
// handed out at the counter, optionally at a table.
class QuickOrderState : public PayableOrderState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick order page")
    Q_PROPERTY(QVariantList tabs READ tabsForView NOTIFY tabsChanged)
    Q_PROPERTY(QString selectedTab READ selectedTabName NOTIFY tabsChanged)
    Q_PROPERTY(bool isEditedTable READ isEditedTable NOTIFY viewChanged)
    Q_PROPERTY(bool isComposing READ isComposing NOTIFY viewChanged)
    Q_PROPERTY(bool canSetClientName READ canSetClientName NOTIFY viewChanged)
    Q_PROPERTY(QString readyLabel READ readyLabel NOTIFY viewChanged)
    Q_PROPERTY(QString readyColor READ readyColor NOTIFY viewChanged)
    Q_PROPERTY(bool offersStep READ offersStep NOTIFY viewChanged)
    Q_PROPERTY(QVariantList tables READ tablesForView CONSTANT)
    Q_PROPERTY(QVariant selectedTable READ selectedTableForView NOTIFY viewChanged)
    Q_PROPERTY(
        int selectedGuestNumber READ selectedGuestNumber WRITE setSelectedGuestNumber NOTIFY viewChanged)
    Q_PROPERTY(bool isTableAttached READ isTableAttached NOTIFY viewChanged)
    Q_PROPERTY(QVariantList orderChoices READ orderChoicesForView NOTIFY viewChanged)
    // The shown order's number as every screen writes it ("1116 - 87"); empty for a new order.
    Q_PROPERTY(QString orderNumberText READ orderNumberText NOTIFY orderChanged)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY viewChanged)
public:
    // How the ready button acts on the order as it stands.
    enum class ReadyPath { Send, EditSaved, HandOver };

    QuickOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                    OrderStoreServices services = OrderStoreServices::defaultServices(),
                    QObject* parent = nullptr);

    PayPanelKind panelKind() const override { return PayPanelKind::Quick; }

    // ---- tabs ----
    const OrderTabStrip& tabStrip() const { return m_tabs; }
    Q_INVOKABLE void setTabActiveIndex(const QString& tab);
    void setTabStatuses();

    // ---- the orders of the screen ----
    // The blank new quick order, built once and reused for every new order.
    const OrderPostDto& newOrderModel() const;
    // The template, then the board's ready orders taken in ready mode.
    std::vector<OrderPostDto> quickOrders() const;
    // The drop-down's entries: the template, then those of the signed-in
    // user, without the order on screen.
    std::vector<OrderPostDto> orderChoices() const;
    // Shows `order`, or a new quick order without one.
    void onChangeOrder(std::optional<OrderPostDto> order);
    void onChangeOrder() override { onChangeOrder(std::nullopt); }
    // The drop-down's door: the entry at `index` of orderChoices.
    Q_INVOKABLE void chooseOrder(int index);
    // The order the split dialog returned for the one on screen.
    void updateSplitOrderModel(const OrderPostDto& split);
    // The menu's cancel: once the server cancelled the shown order, the
    // counter goes on with a new order; a refusal keeps it on screen.
    Q_INVOKABLE void cancelShown();
    // The server's id, status, times and payment status taken over; saved, editing off.
    void updateOrderModel(const OrderPostDto& fromServer);

    // ---- table ----
    ImmList<TableModel> tables() const;
    const std::optional<TableModel>& selectedTable() const { return m_selectedTable; }
    void setSelectedTable(std::optional<TableModel> table);
    int selectedGuestNumber() const { return m_selectedGuestNumber; }
    void setSelectedGuestNumber(int guests);
    bool isEditedTable() const;
    // A table is chosen and the order sits at it.
    bool isTableAttached() const;
    void updateTable(std::optional<std::int64_t> tableId, std::optional<int> busyGuestNumber);
    Q_INVOKABLE void removeTable();
    // The table control: a table chosen (guests back to 1), or a guest number.
    Q_INVOKABLE void chooseTable(qint64 tableId);
    Q_INVOKABLE void chooseGuestNumber(int guests);

    // ---- lines ----
    bool canSetClientName() const { return !order().customer.has_value(); }
    bool hasLines() const { return !order().orderProducts.empty(); }
    Q_INVOKABLE void onChangedKitchenPrint(bool value) override;

    // ---- customer ----
    QCoro::Task<> attachCustomer() override;
    QCoro::Task<> detachCustomer() override;

    // ---- the ready button ----
    // Composing: the order is unsent, its lines or its table are being edited.
    bool isComposing() const;
    QString readyLabel() const;
    QString readyColor() const;
    // An order that has ended (shown after a refused edit) has no step for the ready button.
    bool offersStep() const;
    ReadyPath readyPath() const;
    // Sends, opens the saved lines for editing, or hands a paid order out
    // and shows a new one. A failed send leaves the order as the server has it.
    QCoro::Task<> onReadyPressed();
    // The QML door: a failure is toasted.
    Q_INVOKABLE void pressReady();

    // The receipt as a quick order prints it: the kitchen receipt only when
    // the order asks for both.
    void printQuickReceipt(const OrderPostDto& order, bool printCustomer, bool openDrawer = false);

    void dispose() override;

signals:
    void tabsChanged();
    void viewChanged();

protected:
    OrderPostDto recordToCreate(int minutes) const override;
    bool createsQuick() const override { return true; }
    std::optional<OrderStatus> statusAfterCreate(const OrderPostDto&) const override { return std::nullopt; }
    std::optional<PaymentStatus> paymentStatusAfterCreate(const OrderPostDto&) const override {
        return std::nullopt;
    }
    void afterCreate(const OrderPostDto& created, const OrderPostDto& sent) override;
    LineMarks::SameKey lineKey() const override { return LineMarks::sameProductInCourse; }
    OrderPostDto updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const override;
    void afterUpdate(const OrderPostDto& before, const SendOptions& options) override;
    ButtonStatus statusStep(bool isCook) const override;
    bool cooksAfterUpdate(const SendOptions&) const override { return false; }
    bool closesAfterStatusStep(ButtonStatus) const override { return false; }
    bool foldsAfterUpdate() const override { return true; }
    void settlePaid(const OrderPostDto& receipt, bool drawer, bool kitchen, bool isPickedUp) override;
    // After a change of the lines: a payment reset too.
    void afterLinesChanged() override;
    bool companionDrawerNeedsSetting() const override { return true; }

private:
    void setEditableOrder(const OrderPostDto& order);
    // The saved copy with the payment reset: the base of a customer change.
    OrderPostDto customerChangeBase() const;
    QVariantList tabsForView() const { return m_tabs.forView(); }
    QString selectedTabName() const { return m_tabs.selectedName(); }
    QVariantList tablesForView() const;
    QVariant selectedTableForView() const;
    QVariantList orderChoicesForView() const;
    QString orderNumberText() const;

    OrderTabStrip m_tabs;
    mutable std::optional<OrderPostDto> m_newOrderModel;
    std::optional<TableModel> m_selectedTable;
    int m_selectedGuestNumber = 1;
    QMetaObject::Connection m_boardChanges;
};
