#pragma once

#include "models/order/order_post_dto.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// What the on-screen bill shows of one order, ready for the view: its rows
// (course headers, new markers, lines with their badge, name, total and
// options), the courier block and the employee line. The bill only reads.
class OrderCheckModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool showChanges READ showChanges NOTIFY changed)
    Q_PROPERTY(bool isDelivery READ isDelivery NOTIFY changed)
    Q_PROPERTY(QString courierName READ courierName NOTIFY changed)
    Q_PROPERTY(QString courierPhoneNumber READ courierPhoneNumber NOTIFY changed)
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
public:
    using QObject::QObject;

    // `languageCode` picks the product and option names (the interface language).
    void setOrder(const OrderPostDto& order, bool showChanges, const std::vector<EmployeeModel>& couriers,
                  const std::string& languageCode);

    QVariantList rows() const { return m_rows; }
    bool showChanges() const { return m_showChanges; }
    bool isDelivery() const { return m_isDelivery; }
    QString courierName() const { return m_courierName; }
    QString courierPhoneNumber() const { return m_courierPhoneNumber; }
    QString employeeName() const { return m_employeeName; }

signals:
    void changed();

private:
    QVariantList m_rows;
    bool m_showChanges = false;
    bool m_isDelivery = false;
    QString m_courierName;
    QString m_courierPhoneNumber;
    QString m_employeeName;
};
