#pragma once

#include "hooks/loading_state.h"
#include "pages/shift_page/transactions_page/transaction_rows_model.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/transaction/transaction_state.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The operations page: its TransactionState (list, paging and form), the page's and the
// list's loading flags, the rows of the list and what the form's drop-downs offer.
class TransactionsPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TransactionState* transactionState READ transactionState NOTIFY started)
    Q_PROPERTY(TransactionRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(LoadingState* pageLoading READ pageLoading CONSTANT)
    Q_PROPERTY(bool listLoading READ listLoading NOTIFY listLoadingChanged)
    Q_PROPERTY(QVariantList operationTypes READ operationTypes CONSTANT)
    Q_PROPERTY(QString selectedType READ selectedType NOTIFY formChanged)
    Q_PROPERTY(bool isSafeDrop READ isSafeDrop NOTIFY formChanged)
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY formChanged)
    Q_PROPERTY(QString selectedCategoryName READ selectedCategoryName NOTIFY formChanged)
    Q_PROPERTY(QStringList paymentMethodNames READ paymentMethodNames NOTIFY formChanged)
    Q_PROPERTY(QString selectedPaymentMethodName READ selectedPaymentMethodName NOTIFY formChanged)
public:
    explicit TransactionsPageState(QObject* parent = nullptr);

    TransactionState* transactionState() const { return m_transactions; }
    TransactionRowsModel* rows() { return &m_rows; }
    LoadingState* pageLoading() { return &m_pageLoading; }
    bool listLoading() const { return m_listLoading; }
    QVariantList operationTypes() const;
    QString selectedType() const;
    bool isSafeDrop() const;
    QStringList categoryNames() const;
    QString selectedCategoryName() const;
    QStringList paymentMethodNames() const;
    QString selectedPaymentMethodName() const;

    // Makes the page's store over the cash desk and loads the first page and the categories.
    Q_INVOKABLE void start(CashDeskState* cashDesk);
    Q_INVOKABLE void selectCategory(int index);
    Q_INVOKABLE void selectPaymentMethod(const QString& name);
    Q_INVOKABLE void confirm();
    // The end of the list was reached: the next page, when there is one and none is loading.
    Q_INVOKABLE void loadMore();
    // The page closes: the cash desk reloads its session so the shift page shows the new operations.
    Q_INVOKABLE void close();

signals:
    void started();
    void listLoadingChanged();
    void formChanged();

private:
    static QCoro::Task<> firstLoad(QPointer<TransactionsPageState> self);
    static QCoro::Task<> nextPage(QPointer<TransactionsPageState> self);
    static QCoro::Task<> runConfirm(QPointer<TransactionsPageState> self);
    void setListLoading(bool value);

    QPointer<CashDeskState> m_cashDesk;
    TransactionState* m_transactions = nullptr;
    TransactionRowsModel m_rows;
    LoadingState m_pageLoading;
    bool m_listLoading = false;
};

// The selected row of the operations list; lives as long as the list is built.
class TransactionListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedTransactionIndex READ selectedTransactionIndex WRITE setSelectedTransactionIndex
                   NOTIFY selectedTransactionIndexChanged)
public:
    using QObject::QObject;
    int selectedTransactionIndex() const { return m_index; }
    void setSelectedTransactionIndex(int index) {
        if (m_index == index)
            return;
        m_index = index;
        emit selectedTransactionIndexChanged();
    }
    QString toString() const {
        return QStringLiteral("selectedTransactionIndex: ") +
               (m_index < 0 ? QStringLiteral("null") : QString::number(m_index));
    }

signals:
    void selectedTransactionIndexChanged();

private:
    // -1: no row selected.
    int m_index = -1;
};
