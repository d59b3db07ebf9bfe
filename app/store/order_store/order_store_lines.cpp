// The order core's line edits, editing flags and customer doors, shared by
// every order screen; each store reacts to a change through afterLinesChanged.
#include "store/order_store/order_store_base.h"

// Applies the edits staff make to an open order. A dish edit passes refuseLineChange, changes the
// state behind m_courses, and then afterLinesChanged copies the course lines back into the order
// and calls getTotalPrice. The order therefore follows the courses while lines are edited, and
// without m_courses these edits do nothing. Note, name and cancelling are guarded by
// refuseWhileLocked instead.
void OrderStoreBase::setEditingProducts(bool editing) {
    if (m_isEditingProducts == editing)
        return;
    m_isEditingProducts = editing;
    emit editingChanged();
}

void OrderStoreBase::setCookPressed(bool pressed) {
    // Paid or ended, the order keeps its dishes: no cooking-time picker opens to send a change of
    // them (it would lie under the screen's lock), and staff are told why.
    if (pressed && isReadOnly()) {
        if (!hasUnsavedLines())
            refuseLineChange();
        else
            toastFailure(std::make_exception_ptr(OrderStepRefused("toastMessage.paidOrderChangeNotSaved")));
        pressed = false;
    }
    // Compared after a refusal has turned pressed to false: a refused press on a released button
    // emits nothing, while a button already pressed is released and the view told.
    if (m_isCookPressed == pressed)
        return;
    m_isCookPressed = pressed;
    emit editingChanged();
}

void OrderStoreBase::setNote(const QString& note) {
    if (refuseWhileLocked())
        return;
    OrderPostDto next = order();
    next.note = note.toStdString();
    setOrder(std::move(next));
}

void OrderStoreBase::setClientName(const QString& name) {
    if (refuseWhileLocked())
        return;
    OrderPostDto next = order();
    next.clientName = name.toStdString();
    setOrder(std::move(next));
}

// ---- lines in courses ----

void OrderStoreBase::composeInCourses(const ImmList<OrderProductModel>& lines) {
    m_courses = std::make_unique<OrderCourses>(lines, this);
}

void OrderStoreBase::takeOverLines() {
    if (m_courses)
        setOrder(m_courses->withCourseLines(order()));
}

void OrderStoreBase::afterLinesChanged() {
    takeOverLines();
    getTotalPrice();
}

void OrderStoreBase::onMenuDishSelect(const ProductDto& product) {
    // An unbound hasMenuCategories counts as no categories, so no dish is added.
    const bool hasCategory = m_services.hasMenuCategories && m_services.hasMenuCategories();
    if (!m_courses || refuseLineChange() || !hasCategory || !product.id)
        return;
    m_courses->state()->addProduct(product);
    setEditingProducts(true);
    afterLinesChanged();
}

void OrderStoreBase::addGroup(int lineIndex) {
    if (!m_courses || refuseLineChange())
        return;
    m_courses->state()->addGroup(lineIndex);
    // Grouping skips afterLinesChanged: the order takes over the new lines, but getTotalPrice is
    // not called.
    takeOverLines();
}

void OrderStoreBase::deleteGroup() {
    if (!m_courses || refuseLineChange())
        return;
    m_courses->state()->deleteGroup();
    takeOverLines();
}

void OrderStoreBase::onDishCountChange(int delta, int lineIndex, int courseIndex) {
    if (!m_courses || refuseLineChange())
        return;
    m_courses->state()->changeDishCount(delta, lineIndex, courseIndex);
    afterLinesChanged();
}

void OrderStoreBase::updateProductPrice(int lineIndex, int courseIndex, double price) {
    if (!m_courses || refuseLineChange())
        return;
    m_courses->state()->updateProductPrice(lineIndex, courseIndex, price);
    afterLinesChanged();
}

void OrderStoreBase::onCancelEditing() {
    if (refuseWhileLocked())
        return;
    // The order goes back first because rebuild reads its orderProducts; the other way round, the
    // courses would be built from the lines being cancelled.
    if (tmpOrder())
        setOrder(*tmpOrder());
    if (m_courses)
        m_courses->rebuild(order().orderProducts);
    setEditingProducts(!m_isEditingProducts);
}

// ---- customer ----

void OrderStoreBase::setSelectedCustomer(const CustomerUserModel& customer) {
    // A paid order keeps its customer, and the choice is dropped without a message.
    if (order().paymentStatus == PaymentStatus::Paid || !m_customerState)
        return;
    m_customerState->setSelectedCustomer(customer);
}

// Works on the copy passed in, so the store's own order stays as it was. With no customer state or
// nobody selected it throws before a field is changed.
OrderPostDto OrderStoreBase::withSelectedCustomer(OrderPostDto order) const {
    const auto customer = m_customerState ? m_customerState->selectedCustomerUserModel() : std::nullopt;
    if (!customer)
        throw OrderStepRefused("errors.unexpectedError");
    order.customerId = customer->id;
    order.customer = customer;
    order.clientName = customer->fullName();
    return order;
}

// Clears id, customer and name together, so that no part of the former customer stays on the
// returned copy.
OrderPostDto OrderStoreBase::withoutCustomer(OrderPostDto order) {
    order.customerId = OrderPostDto::kNoCustomerId;
    order.customer = std::nullopt;
    order.clientName = "";
    return order;
}

void OrderStoreBase::attach() {
    runToasted([this] { return attachCustomer(); });
}

void OrderStoreBase::detach() {
    runToasted([this] { return detachCustomer(); });
}
