#pragma once

#include "models/order/tab_label_model.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/customer_state/customer_state.h"
#include "store/order_store/order_courses.h"
#include "store/order_store/payable_order_state.h"

#include <QPointer>
#include <QVariantList>

#include <memory>

// The store of an order screen that composes its order in courses at the
// terminal (pickup, dine-in): the tabs RECEIPT, CUSTOMERS and PAY, the
// screen's customer, the cooking-time choice, line edits with the comparison
// against the saved copy, and the deleted-product watch. Creating, updating,
// the status step, printing and paying follow the order core; each screen's
// store adds its own differences.
class CourseOrderState : public PayableOrderState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by an order screen")
    Q_PROPERTY(QVariantList tabs READ tabsForView NOTIFY tabsChanged)
    Q_PROPERTY(QString selectedTab READ selectedTabName NOTIFY tabsChanged)
    Q_PROPERTY(CookingTimeChoice* cookingTimeChoice READ cookingTimeChoice CONSTANT)
    Q_PROPERTY(bool showEditButton READ showEditButton NOTIFY orderChanged)
    Q_PROPERTY(bool canSetClientName READ canSetClientName NOTIFY orderChanged)
public:
    // The picker's choice, kept for the store's life so that the last choice shows again.
    CookingTimeChoice* cookingTimeChoice() const { return m_cookingTime.get(); }

    // The first payment made with the branch's first "Bonus" method.
    std::optional<Decimal> bonusAmount() const override;

    // ---- tabs ----
    const ImmList<TabLabelModel>& tabs() const { return m_tabs; }
    OrderTabBarType selectedTab() const { return m_selectedTab; }
    void setTabActiveIndex(OrderTabBarType tab);
    Q_INVOKABLE void setTabActiveIndex(const QString& tab);
    void setTabStatuses();

    // ---- cooking ----
    // The picker's confirm: the lines marked, the order sent with its cooking
    // time plus the choice, then the screen closes; a failure is toasted as
    // `failureText` (CookingTimeChoice::FailureText) tells and the picker stays.
    QCoro::Task<> confirmCooking(CookingTimeChoice::FailureText failureText);
    Q_INVOKABLE void runConfirm(int failureText);

    // ---- sending ----
    // Marks the lines new, edited or deleted against what the server holds.
    Q_INVOKABLE void updateOrderProductStatuses();
    // The record a create sends; throws without a branch or an open cash desk.
    OrderPostDto setMinutesOrder(int minutes) const;
    // The offline customer-receipt rule: not a delivery, offline, kitchen flag set, paid.
    static bool shouldPrintCustomerReceiptOffline(const OrderPostDto& order);

    // ---- lines, notes, customer ----
    bool showEditButton() const;
    bool canSetClientName() const { return !order().customer.has_value(); }
    void checkEqualityBetweenLists();
    QCoro::Task<> attachCustomer() override;
    QCoro::Task<> detachCustomer() override;
    // The print-kitchen switch: the order and the board's copy, nothing sent.
    Q_INVOKABLE void onChangedKitchenPrint(bool value) override;

    void dispose() override;

signals:
    void tabsChanged();

protected:
    // `customerState` is the screen's. Each store calls init at the end of its constructor.
    CourseOrderState(CustomerState* customerState, OrderType orderType,
                     const std::optional<OrderPostDto>& order, OrderStoreServices services, QObject* parent);
    // Opens the order (or starts a new one), then follows the menu and the board.
    void init(const std::optional<OrderPostDto>& order);

    // The order a new screen starts with.
    virtual OrderPostDto newOrderModel() const;
    // Takes an opened order and its saved copy.
    virtual void setEditableOrder(const OrderPostDto& order);

    OrderPostDto recordToCreate(int minutes) const override { return setMinutesOrder(minutes); }
    std::optional<OrderStatus> statusAfterCreate(const OrderPostDto& sent) const override;
    std::optional<PaymentStatus> paymentStatusAfterCreate(const OrderPostDto& sent) const override;
    void afterCreate(const OrderPostDto& created, const OrderPostDto& sent) override;
    OrderPostDto updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const override;
    void afterUpdate(const OrderPostDto& before, const SendOptions& options) override;
    bool cooksAfterUpdate(const SendOptions&) const override { return true; }
    LineMarks::SameKey lineKey() const override { return LineMarks::sameProductInCourse; }
    bool marksInScreenOrder() const override { return true; }
    bool subtractsBonus() const override { return true; }
    void applyOrderUpdate(const OrderPostDto& incoming) override;
    // After a change of quantities or prices: the comparison with the kitchen's copy and a payment reset too.
    void afterLinesChanged() override;
    void changePaymentTabStatus(bool done) override;

    OrderType orderType() const { return m_orderType; }

private:
    void setTabs(ImmList<TabLabelModel> tabs);
    void changeCustomerTabStatus(bool attached);
    void onMenuDishDeleted(std::int64_t productId);
    // The base of a customer change: the order itself when unsent, else its saved copy.
    OrderPostDto customerChangeBase() const;
    QVariantList tabsForView() const;
    QString selectedTabName() const;

    OrderType m_orderType;
    std::unique_ptr<CookingTimeChoice> m_cookingTime;
    ImmList<TabLabelModel> m_tabs;
    OrderTabBarType m_selectedTab = OrderTabBarType::RECEIPT;
    QMetaObject::Connection m_deletedProducts;
};
