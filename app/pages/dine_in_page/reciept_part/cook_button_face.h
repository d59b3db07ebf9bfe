#pragma once

#include "constants/ui_enums.h"
#include "models/order/order_post_dto.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class OrderStoreBase;

// What the cook button of a receipt shows and whether it takes a tap, read
// from a small contract every order screen meets: the store's order, whether
// its lines are being edited, whether cook was pressed, and its busy flag.
class CookButtonFace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY inputChanged)
    Q_PROPERTY(bool isEditingProducts MEMBER m_isEditingProducts NOTIFY inputChanged)
    Q_PROPERTY(bool isCookPressed MEMBER m_isCookPressed NOTIFY inputChanged)
    Q_PROPERTY(bool busy MEMBER m_busy NOTIFY inputChanged)
    Q_PROPERTY(QString label READ label NOTIFY faceChanged)
    Q_PROPERTY(QString buttonColor READ buttonColor NOTIFY faceChanged)
    Q_PROPERTY(bool isDisabled READ isDisabled NOTIFY faceChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY faceChanged)
    Q_PROPERTY(bool offersStep READ offersStep NOTIFY faceChanged)
public:
    struct Face {
        QString label;
        QString color;
    };
    enum class Enabling { Enabled, Disabled, Loading };

    // The label (a translation key) and the ButtonColor name: "cook" in
    // green for an unsent order or one whose lines are being edited, else
    // the face of the order's next step.
    static Face face(const OrderPostDto& order, bool isEditingProducts);
    static Face stepFace(ButtonStatus step);
    static Enabling enabling(bool hasLines, bool busy, bool isCookPressed);
    // An order that has ended (completed, cancelled, rejected) has no next step to offer.
    static bool offersStep(const OrderPostDto& order);

    explicit CookButtonFace(QObject* parent = nullptr);

    QObject* store() const;
    void setStore(QObject* store);
    QString label() const;
    QString buttonColor() const;
    bool isDisabled() const;
    bool isLoading() const;
    bool offersStep() const { return offersStep(order()); }

signals:
    void inputChanged();
    void faceChanged();

private:
    const OrderPostDto& order() const;
    Enabling currentEnabling() const;

    QPointer<OrderStoreBase> m_store;
    QMetaObject::Connection m_orderConnection;
    bool m_isEditingProducts = false;
    bool m_isCookPressed = false;
    bool m_busy = false;
};
