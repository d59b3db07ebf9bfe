#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class NewOrderState;

// The new-order page's own state: the one NewOrderState it owns from its
// first build to its closing, the product pick and tab choice that the page
// hands to its parts, and the steps that run however the page closes.
class NewOrderPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY storeChanged)
    Q_PROPERTY(QObject* store READ storeObject NOTIFY storeChanged)
public:
    explicit NewOrderPageState(QObject* parent = nullptr);
    ~NewOrderPageState() override;

    QString type() const { return m_type; }
    void setType(const QString& type);
    NewOrderState* store() const { return m_store.get(); }
    QObject* storeObject() const;

    // The warning the coming change shows first; empty when it clears nothing.
    Q_INVOKABLE QString resetWarning() const;
    // Adds the picked product (a ProductDto from the menu); returns the warning to show.
    Q_INVOKABLE QString pickProduct(const QVariant& product);
    Q_INVOKABLE void selectTab(int index);
    // A close is ignored while the store is busy.
    Q_INVOKABLE bool canClose() const;
    // An order not sent yet asks before the page closes.
    Q_INVOKABLE bool asksBeforeClose() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storeChanged();

private:
    // Customers back to their first page, reloaded; the store stops following the board.
    void runClosingSteps();

    QString m_type = QStringLiteral("Online");
    bool m_complete = false;
    std::unique_ptr<NewOrderState> m_store;
};
