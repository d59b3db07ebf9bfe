#pragma once

#include "models/order/tab_label_model.h"
#include "store/order_store/kitchen_step.h"
#include "store/order_store/payable_order_state.h"

#include <QVariantList>

// The store of the new-order screen and of the online-order dialogs: one
// order composed or edited in a flat line list, its tabs, customer, delivery
// details and table, priced per fiscal block and paid or completed without
// payment. Sending, updating, the status step and printing follow the order
// core's rules.
class NewOrderState : public PayableOrderState {
    Q_OBJECT
    Q_PROPERTY(QVariantList labels READ labelsForView NOTIFY labelsChanged)
    Q_PROPERTY(int tabActiveIndex READ tabActiveIndex WRITE setTabActiveIndex NOTIFY labelsChanged)
    Q_PROPERTY(bool isReadyMode READ isReadyMode CONSTANT)
    Q_PROPERTY(bool showEditButton READ showEditButton NOTIFY orderChanged)
    Q_PROPERTY(bool isEditedTable READ isEditedTable NOTIFY orderChanged)
    Q_PROPERTY(bool isAddNewCustomer READ isAddNewCustomer WRITE setAddNewCustomer NOTIFY selectionChanged)
    Q_PROPERTY(bool isEditCustomer READ isEditCustomer WRITE setEditCustomer NOTIFY selectionChanged)
    Q_PROPERTY(int selectedGuestNumber READ selectedGuestNumber NOTIFY selectionChanged)
public:
    // Without an order: a new order of `orderType` (the Quick screen passes
    // PickUp in ready mode); with one: that order, opened for editing.
    NewOrderState(std::optional<OrderPostDto> order, OrderType orderType, bool isReadyMode = false,
                  OrderStoreServices services = OrderStoreServices::defaultServices(),
                  QObject* parent = nullptr);

    OrderType orderType() const { return m_orderType; }
    bool isReadyMode() const { return m_isReadyMode; }
    const std::vector<OrderTabBarType>& tabBarLabels() const { return m_tabBarLabels; }
    const ImmList<TabLabelModel>& labels() const { return m_labels; }
    int tabActiveIndex() const { return m_tabActiveIndex; }
    Q_INVOKABLE void setTabActiveIndex(int index);

    // ---- lines ----
    bool showEditButton() const;
    bool hasProductCategory() const;
    void onMenuDishSelect(const ProductDto& product) override;
    Q_INVOKABLE void onDishCountChange(int countChange, int position);
    Q_INVOKABLE void updateProductPrice(int position, double price);
    // Marks the lines new, edited or deleted against the saved side.
    Q_INVOKABLE void updateOrderProductStatuses();
    void checkEqualityBetweenLists();
    // The receipt's edit button: back to the saved copy, edit mode inverted.
    Q_INVOKABLE void toggleEditProducts();

    // ---- payment ----
    PayPanelKind panelKind() const override { return PayPanelKind::NewOrder; }

    // ---- customers, delivery, table ----
    const std::optional<CustomerUserModel>& selectedCustomer() const { return m_selectedCustomer; }
    const std::optional<CustomerAddressModel>& selectedCustomerAddress() const { return m_selectedAddress; }
    const std::optional<EmployeeModel>& selectedCourier() const { return m_selectedCourier; }
    const std::optional<DeliveryZoneModel>& selectedZone() const { return m_selectedZone; }
    const std::optional<TableModel>& selectedTable() const { return m_selectedTable; }
    int selectedGuestNumber() const { return m_selectedGuestNumber; }
    bool isAddNewCustomer() const { return m_isAddNewCustomer; }
    void setAddNewCustomer(bool value);
    bool isEditCustomer() const { return m_isEditCustomer; }
    void setEditCustomer(bool value);
    ImmList<DeliveryZoneModel> deliveryZones() const;
    ImmList<TableModel> tables() const;
    bool isEditedTable() const;

    void setSelectedCustomer(std::optional<CustomerUserModel> customer);
    void setSelectedCustomerAddress(const CustomerAddressModel& address,
                                    std::optional<std::int64_t> customerId);
    void setSelectedCourier(std::optional<EmployeeModel> courier);
    void setSelectedZone(std::optional<DeliveryZoneModel> zone);
    void setSelectedTable(std::optional<TableModel> table);
    QCoro::Task<> getCustomer();
    QCoro::Task<> attachCustomer() override;
    QCoro::Task<> detachCustomer() override;
    Q_INVOKABLE void onAddDelivery(const QString& entrance, const QString& note, const QString& street);
    void updateTable(std::optional<std::int64_t> tableId, std::optional<int> busyGuestNumber);
    Q_INVOKABLE void removeTable();
    void resetDeliveryTab();
    // The receipts of an online order's accept once its step landed, with the lines the server holds:
    // the kitchen never had it, so every line goes on its slip, whatever the save changed.
    KitchenStep::Receipts acceptedReceipts(const OrderPostDto& accepted, bool printKitchen) const;

    // The QML doors of the customer actions: run and toast a failure.

signals:
    void labelsChanged();
    void selectionChanged();

protected:
    // The receipts a save prints, for `saved` made from `before`.
    void printSaved(const OrderPostDto& saved, const OrderPostDto& before, bool printKitchen);
    bool printsCustomerReceiptOnSave(const OrderPostDto& saved) const;
    void validateBeforeSend() const override;
    OrderPostDto recordToCreate(int minutes) const override;
    bool createsQuick() const override { return order().isReadyMode; }
    std::optional<OrderStatus> statusAfterCreate(const OrderPostDto& sent) const override;
    std::optional<PaymentStatus> paymentStatusAfterCreate(const OrderPostDto& sent) const override;
    void afterCreate(const OrderPostDto& created, const OrderPostDto& sent) override;
    OrderPostDto updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const override;
    void afterUpdate(const OrderPostDto& before, const SendOptions& options) override;
    bool closesAfterStatusStep(ButtonStatus primary) const override;
    bool foldsAfterUpdate() const override { return true; }
    void changePaymentTabStatus(bool done) override;

private:
    OrderPostDto newOrderModel() const;
    void setEditableOrder(const OrderPostDto& order);
    void initSelections(const std::optional<OrderPostDto>& given);
    void initOrderPaymentsOnline();
    void setLabels(ImmList<TabLabelModel> labels);
    // The order a line edit made: total, equality with the opened lines, payment reset.
    void finishLineEdit(std::vector<OrderProductModel> lines);
    void changeCustomerTabStatus(bool attached);
    // The paid-at-the-counter rule.
    static bool paidAtCounter(const OrderPostDto& order);
    // The delivery order's one payment entry, when it has none.
    ImmList<OrderPaymentModel> withDeliveryEntry(const OrderPostDto& order) const;
    OrderPostDto setMinutesOrder(const OrderPostDto& order, int minutes, bool readyMode) const;
    void updateOrderModel(const OrderPostDto& fromServer);
    QCoro::Task<> changeCustomer(OrderPostDto base, bool attached);
    QVariantList labelsForView() const;

    OrderType m_orderType;
    bool m_isReadyMode;
    std::vector<OrderTabBarType> m_tabBarLabels;
    ImmList<TabLabelModel> m_labels;
    int m_tabActiveIndex = 0;
    mutable std::optional<bool> m_hasProductCategory;
    std::optional<CustomerUserModel> m_selectedCustomer;
    std::optional<CustomerAddressModel> m_selectedAddress;
    std::optional<EmployeeModel> m_selectedCourier;
    std::optional<DeliveryZoneModel> m_selectedZone;
    std::optional<TableModel> m_selectedTable;
    int m_selectedGuestNumber = 1;
    bool m_isAddNewCustomer = false;
    bool m_isEditCustomer = false;
};
