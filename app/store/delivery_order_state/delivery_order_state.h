#pragma once

#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/customer_state/customer_state.h"
#include "store/order_store/order_courses.h"
#include "store/order_store/order_store_base.h"
#include "store/order_store/order_tab_strip.h"
#include "utils/decimal.h"

#include <QPointer>
#include <QVariant>
#include <QVariantList>

// The store of the delivery order screen: one delivery order of the
// terminal's own intake, composed in courses, with its customer's address,
// the delivery zone that fixes the fee, the courier and the cooking time.
// It takes no payment: the board does, once the order is on its way.
class DeliveryOrderState : public OrderStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the delivery order page")
    Q_PROPERTY(QVariantList tabs READ tabsForView NOTIFY tabsChanged)
    Q_PROPERTY(QString selectedTab READ selectedTabName NOTIFY tabsChanged)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY tabsChanged)
    Q_PROPERTY(CookingTimeChoice* choice READ choice CONSTANT)
    Q_PROPERTY(bool showEditButton READ showEditButton NOTIFY viewChanged)
    Q_PROPERTY(bool canSetClientName READ canSetClientName NOTIFY viewChanged)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY viewChanged)
    Q_PROPERTY(bool hadLines READ hadLines CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY viewChanged)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY viewChanged)
    Q_PROPERTY(QVariantList deliveryZones READ deliveryZonesForView CONSTANT)
    Q_PROPERTY(QVariantList couriers READ couriersForView CONSTANT)
    Q_PROPERTY(int selectedZoneIndex READ selectedZoneIndex NOTIFY viewChanged)
    Q_PROPERTY(int selectedCourierIndex READ selectedCourierIndex NOTIFY viewChanged)
    Q_PROPERTY(double deliveryFee READ deliveryFee NOTIFY viewChanged)
    Q_PROPERTY(
        bool isOrderReadyAndDeliveryNotAttached READ isOrderReadyAndDeliveryNotAttached NOTIFY viewChanged)
public:
    DeliveryOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                       OrderStoreServices services = OrderStoreServices::defaultServices(),
                       QObject* parent = nullptr);

    CookingTimeChoice* choice() { return &m_choice; }

    // ---- tabs ----
    const OrderTabStrip& tabStrip() const { return m_tabs; }
    void setTabActiveIndex(OrderTabBarType tab);
    Q_INVOKABLE void setTabActiveIndex(const QString& tab);
    int selectedTabIndex() const { return m_tabs.indexOf(m_tabs.selected()); }
    // The tab the screen opens on: DELIVERY for an own Ready order still
    // without its delivery, unless it was opened for editing.
    OrderTabBarType openingTab(bool isEdit) const;
    Q_INVOKABLE void openOn(bool isEdit) { setTabActiveIndex(openingTab(isEdit)); }
    void setTabStatuses();

    // ---- delivery ----
    ImmList<DeliveryZoneModel> deliveryZones() const;
    std::vector<EmployeeModel> couriers() const;
    const std::optional<DeliveryZoneModel>& selectedZone() const { return m_selectedZone; }
    void setSelectedZone(std::optional<DeliveryZoneModel> zone);
    const std::optional<EmployeeModel>& selectedCourier() const { return m_selectedCourier; }
    void setSelectedCourier(std::optional<EmployeeModel> courier);
    // The fee of the zone chosen (0 without one).
    double deliveryFee() const { return m_selectedZone ? m_selectedZone->price : 0; }
    // An own order in Ready that still lacks its courier, zone or address.
    bool isOrderReadyAndDeliveryNotAttached() const;
    bool isEditedTable() const;
    // The delivery form's three texts with the zone and courier chosen.
    Q_INVOKABLE void onAddDelivery(const QString& entrance, const QString& note, const QString& street);
    // The form's menus: a choice, then the form's texts written again.
    Q_INVOKABLE void chooseZone(int index, const QString& entrance, const QString& note,
                                const QString& street);
    Q_INVOKABLE void chooseCourier(int index, const QString& entrance, const QString& note,
                                   const QString& street);
    // An address row tapped; the order changes only for its own customer.
    void setSelectedCustomerAddress(const CustomerAddressModel& address,
                                    std::optional<std::int64_t> customerId);
    Q_INVOKABLE void chooseAddress(const QVariant& address, const QVariant& customerId);
    void resetDeliveryTab();
    // Throws OrderValidationError with the text to show when the order may not be split.
    void trySplit() const;
    // The split door: the refusal's text, empty when the split may go ahead.
    Q_INVOKABLE QString splitRefusal() const;

    // ---- lines ----
    bool showEditButton() const;
    bool canSetClientName() const { return !order().customer.has_value(); }
    bool hasLines() const { return !order().orderProducts.empty(); }
    bool hadLines() const { return !initialProducts().empty(); }
    Q_INVOKABLE void onChangedKitchenPrint(bool value);
    // Marks the lines new, edited or deleted against what the server holds.
    void updateOrderProductStatuses();
    // The lines differ from those the order was opened with.
    void checkEqualityBetweenLists();

    // ---- customer ----
    QCoro::Task<> attachCustomer() override;
    QCoro::Task<> detachCustomer() override;

    // ---- sending ----
    // The record a create sends; throws without a branch or an open cash desk.
    OrderPostDto setMinutesOrder(int minutes) const;
    // The cooking-time picker's confirm: the order sent with its cooking time
    // plus the minutes chosen, then the screen closes; a failure is toasted
    // (a failed check with its own text) and the picker stays.
    QCoro::Task<> confirmCookingTime();
    Q_INVOKABLE void confirm();
    // The receipt's status button: the picker for an unsent or edited order,
    // else the order sent and moved on (a Ready order only with its delivery
    // attached, else the DELIVERY tab). A failure is toasted.
    QCoro::Task<> onStatusPressed();
    Q_INVOKABLE void pressStatus();
    QString statusLabel() const;
    QString statusColor() const;

    void dispose() override;

    // The diagnostic text form: every value of the store, one per line as "name: value".
    QString toString() const;

signals:
    void tabsChanged();
    void viewChanged();

protected:
    void validateBeforeSend() const override;
    LineMarks::SameKey lineKey() const override { return LineMarks::sameProductInCourse; }
    bool marksInScreenOrder() const override { return true; }
    OrderPostDto recordToCreate(int minutes) const override { return setMinutesOrder(minutes); }
    std::optional<OrderStatus> statusAfterCreate(const OrderPostDto&) const override {
        return OrderStatus::InPreparation;
    }
    std::optional<PaymentStatus> paymentStatusAfterCreate(const OrderPostDto&) const override {
        return PaymentStatus::UnPaid;
    }
    void afterCreate(const OrderPostDto& created, const OrderPostDto& sent) override;
    OrderPostDto updateCandidate(const OrderPostDto& draft, std::optional<int> minutes) const override;
    void afterUpdate(const OrderPostDto& before, const SendOptions& options) override;
    bool cooksAfterUpdate(const SendOptions&) const override { return true; }
    // After a change of the lines: the comparison with the opened lines too.
    void afterLinesChanged() override;
    void applyOrderUpdate(const OrderPostDto& incoming) override;
    void savedSideTaken(const std::optional<OrderPostDto>& previous) override;

private:
    OrderPostDto newOrderModel() const;
    ImmList<PaymentMethodsModel> paymentMethods() const;
    // The payments an update or a create carries: a paid order's own, else the placeholder.
    ImmList<OrderPaymentModel> paymentsToSend(const OrderPostDto& order) const;
    void onMenuDishDeleted(std::int64_t productId);
    // The zone and courier of the lists that the order's details name; none when not exactly one.
    std::optional<DeliveryZoneModel> zoneOf(const OrderPostDto& o) const;
    std::optional<EmployeeModel> courierOf(const OrderPostDto& o) const;
    // The zone or courier picker differs from the last saved copy.
    bool zoneChosenHere() const;
    bool courierChosenHere() const;
    // The base of a customer change: the order itself when unsent, else its saved copy.
    OrderPostDto customerChangeBase() const;
    // The change saved (a saved order) with the delivery choices reset, without the send's checks.
    QCoro::Task<> saveCustomerChange(OrderPostDto changed, bool attached);
    QVariantList tabsForView() const { return m_tabs.forView(); }
    QString selectedTabName() const { return m_tabs.selectedName(); }
    QVariantList deliveryZonesForView() const;
    QVariantList couriersForView() const;
    int selectedZoneIndex() const;
    int selectedCourierIndex() const;

    OrderTabStrip m_tabs;
    CookingTimeChoice m_choice;
    std::optional<DeliveryZoneModel> m_selectedZone;
    std::optional<EmployeeModel> m_selectedCourier;
    // A customer change saves without the zone and address checks of a send.
    bool m_changingCustomer = false;
    QMetaObject::Connection m_deletedProducts;
    // What the store took as entered per payment method at set-up: every method but "Online", at
    // 0. No payment is taken here, so only the text form shows it.
    std::vector<std::pair<PaymentMethodsModel, Decimal>> zeroEnteredAmounts() const;
    const std::vector<std::pair<PaymentMethodsModel, Decimal>> m_enteredAmount = zeroEnteredAmounts();
};
