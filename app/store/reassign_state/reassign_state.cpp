/*
 * Loads the employees an order can be given to, holds the one picked and sends the reassignment.
 * Loading starts in the constructor and fills both the model list and the rows QML shows. A pick
 * enables the button, and reassign() then runs reassignOrder(), which reads the order back from
 * the server before writing. Both requests are coroutines that can outlive the dialog, so they
 * check a QPointer after each wait before touching members.
 */
#include "store/reassign_state/reassign_state.h"

#include "http/api_exception.h"
#include "http/repositories/employee_repository.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_write_gate.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcReassign, "quorvel.reassign")

ReassignState::ReassignState(QObject* parent)
    : ReassignState(OrderStoreServices::defaultServices(), parent) {}

ReassignState::ReassignState(OrderStoreServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    // A QCoro task runs at once up to its first wait, so the loading flag is already set when the
    // constructor returns. The services have to be in place before this call.
    ErrorReporter::guarded(getEmployeesList());
}

// "Al" gives 65 + 108 = 173, and 173 % 4 = 1. An empty name gives 0.
int ReassignState::avatarColorIndex(const EmployeeModel& employee) {
    const QString name = QString::fromStdString(employee.fullName());
    unsigned sum = 0;
    for (const QChar unit : name)
        sum += unit.unicode();
    return static_cast<int>(sum % 4);
}

// Filters on each call by whoever is signed in at that moment; without a user nobody is left out.
// The QML rows are a snapshot of this list from when loading finished.
std::vector<EmployeeModel> ReassignState::employeesList() const {
    const auto user = m_services.currentUser ? m_services.currentUser() : std::nullopt;
    std::vector<EmployeeModel> shown;
    for (const auto& employee : m_employeesList)
        if (!user || employee.id != user->id)
            shown.push_back(employee);
    return shown;
}

// The button's state depends on the pick as well, so both signals are needed.
EmployeeModel ReassignState::selectEmployee(const EmployeeModel& employee) {
    m_selectedEmployee = employee;
    emit selectionChanged();
    emit buttonChanged();
    return employee;
}

// Searches the filtered list, so an unknown id or the acting user's own id leaves the earlier pick
// in place.
void ReassignState::selectEmployeeById(qint64 id) {
    for (const auto& employee : employeesList())
        if (employee.id == id) {
            selectEmployee(employee);
            return;
        }
}

QCoro::Task<> ReassignState::getEmployeesList() {
    QPointer<ReassignState> self(this);
    setEmployeesLoading(true);
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    try {
        auto employees = co_await EmployeeRepository::getEmployees(
            PermissionType::MANAGE_POS_SESSIONS, branch ? std::optional(branch->id) : std::nullopt, true);
        // The dialog was closed during the request, so no member may be touched any more.
        if (!self)
            co_return;
        m_employeesList = employees.toVector();
        m_rows.clear();
        for (const auto& employee : employeesList()) {
            // Without a first name the letter is empty, even if the full name is not.
            const QString first = QString::fromStdString(employee.firstName.value_or(""));
            m_rows.append(QVariantMap{{"id", QVariant::fromValue(employee.id.value_or(0))},
                                      {"fullName", QString::fromStdString(employee.fullName())},
                                      {"letter", first.left(1).toUpper()},
                                      {"colorIndex", avatarColorIndex(employee)}});
        }
        emit employeesChanged();
    } catch (const ApiException& e) {
        // A failed request is only logged: the rows stay as they were, and the code after the try
        // still ends the loading state.
        qCWarning(lcReassign).noquote() << "the employees could not be loaded:" << e.what();
    } catch (...) {
        // Rethrowing skips the code after the try, so the flag is cleared here or the list would
        // seem to load forever.
        if (self)
            self->setEmployeesLoading(false);
        throw;
    }
    if (self)
        setEmployeesLoading(false);
}

QCoro::Task<bool> ReassignState::reassignOrder(std::int64_t orderId) {
    // A second call while one is running returns false without sending anything, so an order is
    // not written twice by a double press.
    if (!m_selectedEmployee || isLoading())
        co_return false;
    QPointer<ReassignState> self(this);
    // Copied because the user can pick someone else while the requests run.
    const EmployeeModel employee = *m_selectedEmployee;
    setLoading(true);
    bool done = false;
    OrderWriteGate writes;
    writes.showServerCopy = m_services.takeSavedCopy;
    std::optional<QString> refusal;
    try {
        // An order ended elsewhere keeps the waiter it ended with; a waiter follows whatever else
        // the order does, so the server's copy is all it is compared with.
        OrderWriteGate::refuseDuringOwnRequest(orderId);
        const OrderPostDto server = co_await OrderEdit::readBack(orderId);
        writes.compare(server, server, OrderWriteGate::Write::Details);
        co_await writes.reassign(employee.businessEntityId.value_or(0), orderId, employee.id.value_or(0));
        done = true;
    } catch (const OrderStepRefused& refused) {
        // Only kept here; it is shown further down, once the loading state has ended.
        refusal = refused.text();
    } catch (const ApiException& e) {
        qCWarning(lcReassign).noquote() << "the order was not reassigned:" << e.what();
    } catch (...) {
        if (self)
            self->setLoading(false);
        throw;
    }
    // The result still reaches the caller when the dialog is gone, but no message is shown.
    if (!self)
        co_return done;
    setLoading(false);
    // A refusal goes to the lasting error, or with its own text to showError if that service is
    // not set. An API failure has no refusal text, so it shows the general message.
    if (refusal && m_services.showLastingError)
        m_services.showLastingError(*refusal);
    else if (!done && m_services.showError)
        m_services.showError(refusal.value_or(translateKey(QStringLiteral("errors.unexpectedError"))));
    co_return done;
}

void ReassignState::reassign(qint64 orderId) {
    // The store and the order id are parameters so that they live in the coroutine's frame. The
    // pointer is checked again before the signal, as the store may be gone by then.
    ErrorReporter::guarded([](QPointer<ReassignState> self, qint64 orderId) -> QCoro::Task<> {
        const bool done = co_await self->reassignOrder(orderId);
        if (done && self)
            emit self->reassigned();
    }(this, orderId));
}

// isButtonDisabled reads this flag, so the button is notified too. The employees' flag below has
// no part in it and emits only loadingChanged.
void ReassignState::setLoading(bool value) {
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    emit loadingChanged();
    emit buttonChanged();
}

void ReassignState::setEmployeesLoading(bool value) {
    if (m_isEmployeesLoading == value)
        return;
    m_isEmployeesLoading = value;
    emit loadingChanged();
}

QVariantList ReassignState::employeesRows() const {
    return m_rows;
}

// Invalid, so undefined in QML, both with no pick and with a picked employee who has no id.
QVariant ReassignState::selectedEmployeeId() const {
    return m_selectedEmployee && m_selectedEmployee->id ? QVariant::fromValue(*m_selectedEmployee->id)
                                                        : QVariant();
}
