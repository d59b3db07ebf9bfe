#pragma once

#include "store/cooking_time_choice/cooking_time_choice.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

class NewOrderState;

// One cooking-time choice over a NewOrderState: the new-order page makes a
// fresh one each time its picker shows, an online-order dialog keeps one for
// its whole life (limited by the order's deadline).
class TimePageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject* store READ storeObject WRITE setStoreObject NOTIFY storeChanged)
    Q_PROPERTY(bool isOnlineOrder READ isOnlineOrder WRITE setOnlineOrder NOTIFY storeChanged)
    Q_PROPERTY(CookingTimeChoice* choice READ choice NOTIFY storeChanged)
public:
    explicit TimePageState(QObject* parent = nullptr);
    TimePageState(NewOrderState& store, bool isOnlineOrder, QObject* parent = nullptr);
    ~TimePageState() override;

    NewOrderState* store() const { return m_store; }
    void setStore(NewOrderState* store);
    QObject* storeObject() const;
    void setStoreObject(QObject* store);
    bool isOnlineOrder() const { return m_isOnlineOrder; }
    void setOnlineOrder(bool value);
    CookingTimeChoice* choice() const { return m_choice.get(); }

    // The new-order picker's confirm: the lines marked, the order sent with
    // its cooking time plus the choice, then confirmed(); a failure is toasted
    // as `failureText` tells and the picker stays.
    QCoro::Task<> confirm(CookingTimeChoice::FailureText failureText = CookingTimeChoice::UnexpectedError);
    Q_INVOKABLE void runConfirm(int failureText);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storeChanged();
    void confirmed();
    void failed(const QString& message);

private:
    void makeChoice();

    QPointer<NewOrderState> m_store;
    bool m_isOnlineOrder = false;
    bool m_complete = false;
    std::unique_ptr<CookingTimeChoice> m_choice;
};
