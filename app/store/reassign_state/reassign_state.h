#pragma once

#include "models/customer/employee_model.h"
#include "store/order_store/order_store_services.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

// The reassign dialog's store: the employees who may manage POS sessions
// (fetched once when it is made; the acting user is never listed), the one
// picked, and the reassignment of an order to them. A refused reassignment
// shows an error and leaves the dialog open: the order did not move.
class ReassignState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each row: id, fullName, letter (first of the first name, upper case) and colorIndex (0 red,
    // 1 green, 2 blue, 3 primary).
    Q_PROPERTY(QVariantList employeesList READ employeesRows NOTIFY employeesChanged)
    Q_PROPERTY(QVariant selectedEmployeeId READ selectedEmployeeId NOTIFY selectionChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool isEmployeesLoading READ isEmployeesLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool isButtonDisabled READ isButtonDisabled NOTIFY buttonChanged)
public:
    explicit ReassignState(QObject* parent = nullptr);
    explicit ReassignState(OrderStoreServices services, QObject* parent = nullptr);

    // The avatar colour's index: the sum of the UTF-16 code units of the full name, modulo 4.
    static int avatarColorIndex(const EmployeeModel& employee);

    std::vector<EmployeeModel> employeesList() const;
    const std::optional<EmployeeModel>& selectedEmployee() const { return m_selectedEmployee; }
    bool isLoading() const { return m_isLoading; }
    bool isEmployeesLoading() const { return m_isEmployeesLoading; }
    bool isButtonDisabled() const { return m_isLoading || !m_selectedEmployee; }

    EmployeeModel selectEmployee(const EmployeeModel& employee);
    // Sends the reassignment to the picked employee; true once the server accepted it.
    QCoro::Task<bool> reassignOrder(std::int64_t orderId);

    // The QML doors: a tapped row (by the employee's id), and the assign button, which ends in
    // reassigned() or, after an error toast, in nothing.
    Q_INVOKABLE void selectEmployeeById(qint64 id);
    Q_INVOKABLE void reassign(qint64 orderId);

signals:
    void employeesChanged();
    void selectionChanged();
    void loadingChanged();
    void buttonChanged();
    void reassigned();

private:
    QCoro::Task<> getEmployeesList();
    void setLoading(bool value);
    void setEmployeesLoading(bool value);
    QVariantList employeesRows() const;
    QVariant selectedEmployeeId() const;

    OrderStoreServices m_services;
    std::vector<EmployeeModel> m_employeesList;
    QVariantList m_rows;
    std::optional<EmployeeModel> m_selectedEmployee;
    bool m_isLoading = false;
    bool m_isEmployeesLoading = false;
};
