/*
 * Drives the operations page: start() creates the page's TransactionState, wires its signals to
 * the page and launches the first load. The store's list flows through m_rows.sync() to the view,
 * while the form's getters read the store directly and are refreshed by formChanged(). Loading,
 * paging and booking run as coroutines that hold the page by QPointer and check it again after a
 * suspension. m_pageLoading and m_listLoading keep these operations from overlapping.
 */
#include "pages/shift_page/transactions_page/transactions_page_state.h"

#include "extensions/cash_desk_display.h"
#include "extensions/transaction_type_extension.h"
#include "hooks/toast_view.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/transaction/transaction_state.h"

#include <QLoggingCategory>
#include <QVariantMap>

namespace {
Q_LOGGING_CATEGORY(lcOperations, "quorvel.cashdesk.operations")

void warn(const QString& text) {
    // Takes a translation key, not finished text; the messages of operationFailed are passed
    // through the same lookup.
    ToastView::instance().show(CashDeskDisplay::translate(text), QStringLiteral("WARNING"));
}
} // namespace

TransactionsPageState::TransactionsPageState(QObject* parent) : QObject(parent) {}

void TransactionsPageState::start(CashDeskState* cashDesk) {
    // Works once per page: later calls return here, even with another cash desk, so the signals
    // are never connected twice.
    if (m_transactions || !cashDesk)
        return;
    m_cashDesk = cashDesk;
    const auto& services = cashDesk->services();
    m_transactions =
        new TransactionState(services.backend, services.session, services.printer, cashDesk, this);
    connect(m_transactions, &TransactionState::formChanged, this, &TransactionsPageState::formChanged);
    connect(m_transactions, &TransactionState::categoriesChanged, this, &TransactionsPageState::formChanged);
    // Connected before firstLoad() starts, so the first page of operations already reaches the
    // rows.
    connect(m_transactions, &TransactionState::transactionsChanged, this,
            [this] { m_rows.sync(m_transactions->transactions()); });
    connect(m_transactions, &TransactionState::operationFailed, this,
            [](const QString& text) { warn(text); });
    // QML reads transactionState again on started(), and the form's values, which had only
    // defaults until now, on formChanged().
    emit started();
    emit formChanged();
    firstLoad(this);
}

QCoro::Task<> TransactionsPageState::firstLoad(QPointer<TransactionsPageState> self) {
    // Used unchecked because a QCoro task starts running at once, inside the caller's call, while
    // the page still exists.
    self->m_pageLoading.startLoading();
    try {
        co_await self->m_transactions->getTransaction();
        // The page may have been destroyed during the wait. If the first request throws, the types
        // are not requested at all.
        if (self)
            co_await self->m_transactions->getTransactionType();
    } catch (const std::exception& e) {
        qCWarning(lcOperations) << "loading the operations failed:" << e.what();
        warn(QStringLiteral("errors.unexpectedError"));
    }
    // Reached after success and failure alike; a flag left set would block confirm() and
    // loadMore().
    if (self)
        self->m_pageLoading.stopLoading();
}

QVariantList TransactionsPageState::operationTypes() const {
    QVariantList types;
    for (const auto type : TransactionFilter::operationFilters())
        types.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(enumName(type))},
                                 {QStringLiteral("titleKey"), TransactionTypeExtension::titleKey(type)}});
    return types;
}

QString TransactionsPageState::selectedType() const {
    return m_transactions ? QString::fromStdString(enumName(m_transactions->selectedTransactionType()))
                          : QStringLiteral("PAY_IN");
}

bool TransactionsPageState::isSafeDrop() const {
    return m_transactions && m_transactions->selectedTransactionType() == TransactionType::SafeDrop;
}

QStringList TransactionsPageState::categoryNames() const {
    QStringList names;
    if (!m_transactions)
        return names;
    // Only PAY_IN uses the income categories; every other type, SafeDrop included, gets the
    // expense list. selectCategory() must choose in the same way, since it receives an index into
    // these names.
    const bool income = m_transactions->selectedTransactionType() == TransactionType::PAY_IN;
    for (const auto& c : income ? m_transactions->incomeCategory() : m_transactions->expenseCategory())
        names << QString::fromStdString(c.name.value_or(""));
    return names;
}

QString TransactionsPageState::selectedCategoryName() const {
    if (!m_transactions || !m_transactions->selectedCategory())
        return {};
    return QString::fromStdString(m_transactions->selectedCategory()->name.value_or(""));
}

QStringList TransactionsPageState::paymentMethodNames() const {
    QStringList names;
    const auto branch = m_cashDesk ? m_cashDesk->currentBranch() : std::nullopt;
    // The methods come from the desk's current branch; without a desk or a branch the drop-down is
    // empty.
    if (branch)
        for (const auto& m : branch->shiftPaymentMethods())
            names << QString::fromStdString(m.name);
    return names;
}

QString TransactionsPageState::selectedPaymentMethodName() const {
    if (!m_transactions || !m_transactions->paymentMethodsModel())
        return {};
    return QString::fromStdString(m_transactions->paymentMethodsModel()->name);
}

void TransactionsPageState::selectCategory(int index) {
    if (!m_transactions)
        return;
    const bool income = m_transactions->selectedTransactionType() == TransactionType::PAY_IN;
    const auto& list = income ? m_transactions->incomeCategory() : m_transactions->expenseCategory();
    // An index outside the list, such as -1, leaves the selection as it was.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        m_transactions->setSelectedCategory(list[static_cast<std::size_t>(index)]);
}

void TransactionsPageState::selectPaymentMethod(const QString& name) {
    if (m_transactions)
        m_transactions->selectPaymentMethod(name);
}

void TransactionsPageState::confirm() {
    // Nothing is booked while the page's loading flag is set, for example during the first load.
    if (m_transactions && m_transactions->canCreate() && !m_pageLoading.isLoading())
        runConfirm(this);
}

QCoro::Task<> TransactionsPageState::runConfirm(QPointer<TransactionsPageState> self) {
    try {
        co_await self->m_transactions->confirm(&self->m_pageLoading);
    } catch (const std::exception& e) {
        qCWarning(lcOperations) << "booking the operation failed:" << e.what();
        warn(QStringLiteral("errors.unexpectedError"));
        // The store was handed this flag for the booking, so it is cleared here in case the
        // exception left it set.
        if (self)
            self->m_pageLoading.stopLoading();
    }
}

void TransactionsPageState::loadMore() {
    // nextPage() sets m_listLoading before it first suspends, so when the view reports the end of
    // the list several times, only the first call requests a page.
    if (!m_transactions || m_listLoading || m_pageLoading.isLoading() || !m_transactions->hasNextPage())
        return;
    nextPage(this);
}

QCoro::Task<> TransactionsPageState::nextPage(QPointer<TransactionsPageState> self) {
    self->setListLoading(true);
    try {
        co_await self->m_transactions->getTransaction();
    } catch (const std::exception& e) {
        qCWarning(lcOperations) << "loading more operations failed:" << e.what();
        warn(QStringLiteral("errors.unexpectedError"));
    }
    // Also cleared after a failure, so reaching the end again can retry while hasNextPage() holds.
    if (self)
        self->setListLoading(false);
}

void TransactionsPageState::setListLoading(bool value) {
    if (m_listLoading == value)
        return;
    m_listLoading = value;
    emit listLoadingChanged();
}

void TransactionsPageState::close() {
    if (!m_cashDesk)
        return;
    // The desk is a parameter and not a capture: parameters are copied into the coroutine's frame,
    // while captures would vanish with the temporary lambda at the first suspension. The page
    // itself is not needed, so it may be destroyed meanwhile.
    [](QPointer<CashDeskState> cashDesk) -> QCoro::Task<> {
        try {
            co_await cashDesk->getSession();
        } catch (const std::exception& e) {
            // A failure is only logged, with no toast, unlike the other loads of this page.
            qCWarning(lcOperations) << "reloading the cash desk failed:" << e.what();
        }
    }(m_cashDesk);
}
