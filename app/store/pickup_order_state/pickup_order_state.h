#pragma once

#include "models/order/tab_label_model.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/customer_state/customer_state.h"
#include "store/order_store/order_courses.h"
#include "store/order_store/payable_order_state.h"

#include <QPointer>
#include <QVariantList>

// The store of one pickup order screen: the order composed in courses, its
// tabs, customer, cooking time and payment. Creating, updating, the status
// step, printing and paying follow the order core's rules; this store sets
// the pickup order's own.
class PickupOrderState : public PayableOrderState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pickup page")
    Q_PROPERTY(QVariantList tabs READ tabsForView NOTIFY tabsChanged)
    Q_PROPERTY(QString selectedTab READ selectedTabName NOTIFY tabsChanged)
    Q_PROPERTY(OrderProductsState* orderProductsState READ orderProductsState CONSTANT)
    Q_PROPERTY(CustomerState* customerState READ customerState CONSTANT)
    Q_PROPERTY(bool isCookPressed READ isCookPressed WRITE setCookPressed NOTIFY editingChanged)
    Q_PROPERTY(bool isEditingProducts READ isEditingProducts NOTIFY editingChanged)
    Q_PROPERTY(bool showEditButton READ showEditButton NOTIFY orderChanged)
    Q_PROPERTY(bool canSetClientName READ canSetClientName NOTIFY orderChanged)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY orderChanged)
    Q_PROPERTY(CookingTimeChoice* cookingTimeChoice READ cookingTimeChoice CONSTANT)
public:
    // `customerState` is the screen's; without an order a new one is started
    // (the session must have a branch and an open cash desk: refusalToStart).
    PickupOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                     OrderStoreServices services = OrderStoreServices::defaultServices(),
                     QObject* parent = nullptr);

    CustomerState* customerState() const { return m_customerState; }
    OrderProductsState* orderProductsState() const { return m_courses.state(); }

    // ---- tabs ----
    const ImmList<TabLabelModel>& tabs() const { return m_tabs; }
    OrderTabBarType selectedTab() const { return m_selectedTab; }
    void setTabActiveIndex(OrderTabBarType tab);
    Q_INVOKABLE void setTabActiveIndex(const QString& tab);
    void setTabStatuses();

    // ---- cooking time ----
    bool isCookPressed() const { return m_isCookPressed; }
    void setCookPressed(bool pressed);
    // The picker's choice, kept for the store's life so that the last choice shows again.
    CookingTimeChoice* cookingTimeChoice() { return &m_cookingTime; }
    bool isCustom() const { return m_cookingTime.isCustom(); }
    int selectedHour() const { return m_cookingTime.selectedHour(); }
    int selectedCustomMinute() const { return m_cookingTime.selectedCustomMinute(); }
    int selectedMinute() const { return m_cookingTime.selectedMinute(); }
    int minutes() const { return m_cookingTime.minutes(); }
    // A saved order (its status neither None nor New).
    bool isEdit() const { return m_cookingTime.isEdit(); }
    // Whole minutes of cooking left (negative once over); 0 unless isEdit or without a start time.
    int time() const { return m_cookingTime.time(); }

    // ---- sending ----
    // Marks the lines new, edited or deleted against what the server holds.
    Q_INVOKABLE void updateOrderProductStatuses();
    // The record a create sends; throws without a branch or an open cash desk.
    OrderPostDto setMinutesOrder(int minutes) const;
    // The offline customer-receipt rule: not a delivery, offline, kitchen flag set, paid.
    static bool shouldPrintCustomerReceiptOffline(const OrderPostDto& order);

    // ---- lines, notes, customer ----
    bool isEditingProducts() const { return m_isEditingProducts; }
    bool showEditButton() const;
    bool canSetClientName() const { return !order().customer.has_value(); }
    void checkEqualityBetweenLists();
    void onMenuDishSelect(const ProductDto& product);
    Q_INVOKABLE void addGroup(int lineIndex);
    Q_INVOKABLE void deleteGroup();
    Q_INVOKABLE void onDishCountChange(int delta, int lineIndex, int courseIndex);
    Q_INVOKABLE void updateProductPrice(int lineIndex, int courseIndex, double price);
    Q_INVOKABLE void setNote(const QString& note);
    Q_INVOKABLE void setClientName(const QString& name);
    Q_INVOKABLE void onCancelEditing();
    void setSelectedCustomer(const CustomerUserModel& customer);
    QCoro::Task<> attachCustomer();
    QCoro::Task<> detachCustomer();
    // The QML doors of the customer actions: run and toast a failure.
    Q_INVOKABLE void attach();
    Q_INVOKABLE void detach();
    // The print-kitchen switch: the order and the board's copy, nothing sent.
    Q_INVOKABLE void onChangedKitchenPrint(bool value) override;

    PayPanelKind panelKind() const override { return PayPanelKind::Pickup; }

    void dispose() override;

signals:
    void tabsChanged();
    void editingChanged();

protected:
    OrderPostDto recordToCreate(int minutes) const override { return setMinutesOrder(minutes); }
    std::optional<OrderStatus> statusAfterCreate(const OrderPostDto& sent) const override;
    std::optional<PaymentStatus> paymentStatusAfterCreate(const OrderPostDto& sent) const override;
    void afterCreate(const OrderPostDto& created, const OrderPostDto& sent) override;
    OrderPostDto updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const override;
    void afterUpdate(const OrderPostDto& before, const SendOptions& options) override;
    bool cooksAfterUpdate(const SendOptions&) const override { return true; }
    LineMarks::SameKey lineKey() const override { return LineMarks::sameProductInCourse; }
    bool subtractsBonus() const override { return true; }
    void applyOrderUpdate(const OrderPostDto& incoming) override;
    void changePaymentTabStatus(bool done) override;
    void setEditingProducts(bool editing) override;

private:
    OrderPostDto newOrderModel() const;
    void setEditableOrder(const OrderPostDto& order);
    void setTabs(ImmList<TabLabelModel> tabs);
    void changeCustomerTabStatus(bool attached);
    void onMenuDishDeleted(std::int64_t productId);
    // Take over the lines of the courses.
    void takeOverLines();
    // After a change of quantities or prices: take over, total, comparison, payment reset.
    void afterLinesChanged();
    // The base of a customer change: the order itself when unsent, else its saved copy.
    OrderPostDto customerChangeBase() const;
    QVariantList tabsForView() const;
    QString selectedTabName() const;

    QPointer<CustomerState> m_customerState;
    OrderCourses m_courses;
    CookingTimeChoice m_cookingTime{*this};
    ImmList<TabLabelModel> m_tabs;
    OrderTabBarType m_selectedTab = OrderTabBarType::RECEIPT;
    bool m_isCookPressed = false;
    bool m_isEditingProducts = false;
    QMetaObject::Connection m_deletedProducts;
};
