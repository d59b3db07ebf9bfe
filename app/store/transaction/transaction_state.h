#pragma once

#include "constants/transaction_type.h"
#include "models/common/meta.h"
#include "store/cashdesk/cash_desk_services.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class CashDeskState;
class LoadingState;

// The operations page's store: the form of a new pay-in, pay-out or safe drop
// with its validation, the categories offered, and the paged list of
// transactions. An error text is a flag: empty marks the value invalid
// without a message; only the note's error carries one.
class TransactionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the operations page")
    Q_PROPERTY(QString selectedTransactionType READ selectedTransactionTypeName NOTIFY formChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY formChanged)
    Q_PROPERTY(QString descriptionText READ descriptionText WRITE setDescriptionText NOTIFY formChanged)
    Q_PROPERTY(QString descriptionErrorText READ descriptionErrorTextOrEmpty NOTIFY formChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY formChanged)
    Q_PROPERTY(bool hasNextPage READ hasNextPage NOTIFY transactionsChanged)
public:
    static constexpr int maxDescriptionLength = 511;

    TransactionState(std::shared_ptr<CashDeskBackend> backend, std::shared_ptr<CashDeskSession> session,
                     std::shared_ptr<CashDeskPrinter> printer, CashDeskState* cashDesk,
                     QObject* parent = nullptr);

    const std::vector<TransactionModel>& transactions() const { return m_transactions; }
    const std::vector<ExpenseModel>& incomeCategory() const { return m_incomeCategory; }
    const std::vector<ExpenseModel>& expenseCategory() const { return m_expenseCategory; }
    TransactionType selectedTransactionType() const { return m_selectedTransactionType; }
    const std::optional<ExpenseModel>& selectedCategory() const { return m_selectedCategory; }
    const std::optional<PaymentMethodsModel>& paymentMethodsModel() const { return m_paymentMethodsModel; }
    const QString& descriptionText() const { return m_descriptionText; }
    const std::optional<QString>& descriptionErrorText() const { return m_descriptionErrorText; }
    const std::optional<QString>& amoutErrorText() const { return m_amoutErrorText; }
    const std::optional<QString>& paymentErrorText() const { return m_paymentErrorText; }
    const QString& amountText() const { return m_amountText; }
    const Meta& meta() const { return m_meta; }
    bool canCreate() const { return !m_paymentErrorText && !m_amoutErrorText && !m_descriptionErrorText; }
    bool hasNextPage() const { return m_meta.hasNextPage(); }

    // Each setter runs the check of its field, as the form's reactions do.
    void setAmountText(const QString& text);
    void setDescriptionText(const QString& text);
    void setPaymentMethodsModel(std::optional<PaymentMethodsModel> method);
    void setSelectedCategory(std::optional<ExpenseModel> category);
    void setSelectedTransactionType(TransactionType type);

    void onChangedAmount(const QString& text);
    void onChangedDescription(const QString& text);
    void onChangedDropPaymentMethod();
    Q_INVOKABLE void clearData();

    // A type button: another type empties the form; the selected one changes nothing.
    Q_INVOKABLE void selectTransactionType(const QString& name);
    // The first of the branch's shift payment methods with this name.
    Q_INVOKABLE void selectPaymentMethod(const QString& name);

    // Loads the next page and appends it.
    QCoro::Task<> getTransaction();
    QCoro::Task<> getTransactionType();
    void getTransactionTypeUpdate(const std::vector<ExpenseModel>& categories);
    // Books the operation of the form; true when the server stored it. A
    // failure is reported through operationFailed and leaves the form as it is.
    QCoro::Task<bool> createTransaction();
    // The confirm button: busy page, booking, then an empty form after a
    // success; after a failure the values stay and the list reloads its first
    // page, so the cashier sees whether the server booked it anyway. While
    // that reload has not succeeded, a confirm only retries the reload.
    QCoro::Task<> confirm(LoadingState* pageLoading);
    void dispose() { clearData(); }

    QString toString() const;

signals:
    void formChanged();
    void transactionsChanged();
    void categoriesChanged();
    // A translation key or text for the page's toast.
    void operationFailed(const QString& text);

private:
    QString selectedTransactionTypeName() const;
    QString descriptionErrorTextOrEmpty() const { return m_descriptionErrorText.value_or(QString()); }
    std::optional<BranchModel> branch() const;
    QCoro::Task<> reloadFirstPage();
    QCoro::Task<bool> tryReloadFirstPage();

    std::shared_ptr<CashDeskBackend> m_backend;
    std::shared_ptr<CashDeskSession> m_session;
    std::shared_ptr<CashDeskPrinter> m_printer;
    QPointer<CashDeskState> m_cashDesk;

    std::vector<TransactionModel> m_transactions;
    std::vector<ExpenseModel> m_incomeCategory;
    std::vector<ExpenseModel> m_expenseCategory;
    TransactionType m_selectedTransactionType = TransactionType::PAY_IN;
    std::optional<ExpenseModel> m_selectedCategory;
    std::optional<PaymentMethodsModel> m_paymentMethodsModel;
    QString m_descriptionText;
    std::optional<QString> m_descriptionErrorText;
    std::optional<QString> m_amoutErrorText;
    std::optional<QString> m_paymentErrorText;
    QString m_amountText;
    Meta m_meta;
    bool m_lastOutcomeUnknown = false;
};
