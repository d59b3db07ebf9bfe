/*
 * Holds the form of a cash operation, books it through the backend and keeps the list of booked
 * ones page by page. The text and payment setters store a value, run its check and emit
 * formChanged; the three error flags decide canCreate(), which createTransaction() and confirm()
 * test first. confirm() ties the steps together: it books, then clears the form or reloads the
 * first page, and m_lastOutcomeUnknown carries a failed reload over to the next tap. Coroutines
 * that use members after an await hold a QPointer to this object, since it may be gone by then.
 */
#include "store/transaction/transaction_state.h"

#include "hooks/loading_state.h"
#include "store/cashdesk/cash_desk_state.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTransactions, "quorvel.cashdesk.transactions")

const QString unexpectedErrorKey = QStringLiteral("errors.unexpectedError");

} // namespace

TransactionState::TransactionState(std::shared_ptr<CashDeskBackend> backend,
                                   std::shared_ptr<CashDeskSession> session,
                                   std::shared_ptr<CashDeskPrinter> printer, CashDeskState* cashDesk,
                                   QObject* parent)
    : QObject(parent), m_backend(std::move(backend)), m_session(std::move(session)),
      m_printer(std::move(printer)), m_cashDesk(cashDesk) {
    // The checks run once at once, as the form's reactions do: an empty form cannot be sent.
    onChangedDescription(m_descriptionText);
    onChangedDropPaymentMethod();
    onChangedAmount(m_amountText);
}

std::optional<BranchModel> TransactionState::branch() const {
    return m_session ? m_session->currentBranch() : std::nullopt;
}

void TransactionState::setAmountText(const QString& text) {
    m_amountText = text;
    onChangedAmount(text);
}

void TransactionState::setDescriptionText(const QString& text) {
    m_descriptionText = text;
    onChangedDescription(text);
}

void TransactionState::setPaymentMethodsModel(std::optional<PaymentMethodsModel> method) {
    m_paymentMethodsModel = std::move(method);
    onChangedDropPaymentMethod();
}

void TransactionState::setSelectedCategory(std::optional<ExpenseModel> category) {
    m_selectedCategory = std::move(category);
    emit formChanged();
}

void TransactionState::setSelectedTransactionType(TransactionType type) {
    m_selectedTransactionType = type;
    emit formChanged();
}

void TransactionState::onChangedAmount(const QString& text) {
    // An engaged but empty text is the flag and nullopt means valid: "" blocks canCreate(), "5"
    // releases it.
    m_amoutErrorText = text.isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
    emit formChanged();
}

void TransactionState::onChangedDescription(const QString& text) {
    // Counted in Unicode code points, not UTF-16 units: an emoji outside the basic plane counts
    // once where text.size() would give two. 511 pass, 512 do not.
    const bool tooLong = text.toUcs4().size() > maxDescriptionLength;
    m_descriptionErrorText =
        tooLong ? std::optional<QString>(QStringLiteral("Note is too long")) : std::nullopt;
    emit formChanged();
}

void TransactionState::onChangedDropPaymentMethod() {
    // A safe drop needs no chosen method because createTransaction() looks up the branch's "Cash"
    // method for it.
    if (m_selectedTransactionType == TransactionType::SafeDrop || m_paymentMethodsModel)
        m_paymentErrorText.reset();
    else
        m_paymentErrorText = QString();
    emit formChanged();
}

void TransactionState::clearData() {
    m_selectedCategory.reset();
    m_paymentMethodsModel.reset();
    m_amountText.clear();
    m_descriptionText.clear();
    // The checks run again on the emptied values, so the amount is flagged and canCreate() turns
    // false. The selected type, the category lists and the transactions stay.
    onChangedAmount(m_amountText);
    onChangedDescription(m_descriptionText);
    onChangedDropPaymentMethod();
}

void TransactionState::selectTransactionType(const QString& name) {
    const auto type = enumFromName<TransactionType>(name.toStdString());
    if (!type || *type == m_selectedTransactionType)
        return;
    // Set before clearData(), whose payment check reads the type: after a switch to SafeDrop the
    // missing method is no error.
    m_selectedTransactionType = *type;
    clearData();
}

void TransactionState::selectPaymentMethod(const QString& name) {
    const auto current = branch();
    if (!current)
        return;
    // A name without a match leaves the earlier selection in place.
    for (const auto& method : current->shiftPaymentMethods())
        if (QString::fromStdString(method.name) == name)
            return setPaymentMethodsModel(method);
}

QCoro::Task<> TransactionState::getTransaction() {
    if (!m_backend)
        co_return;
    Meta request = m_meta;
    // The offset counts rows, not pages: with a page size of 20, page 2 would start at row 40.
    request.offset = m_meta.page * Meta::pageSize;
    request.limit = Meta::pageSize;
    QPointer<TransactionState> self(this);
    auto page = co_await m_backend->getTransactions(request);
    if (!self)
        co_return;
    for (const auto& t : page.item1)
        m_transactions.push_back(t);
    // Moves on only after the rows are added. When getTransactions() throws, neither the list nor
    // m_meta has changed, so the next call asks for the same page.
    m_meta = m_meta.afterPage(page.item2);
    emit transactionsChanged();
}

QCoro::Task<> TransactionState::getTransactionType() {
    if (!m_backend)
        co_return;
    QPointer<TransactionState> self(this);
    auto categories = co_await m_backend->getExpense();
    if (self)
        getTransactionTypeUpdate(categories.toVector());
}

void TransactionState::getTransactionTypeUpdate(const std::vector<ExpenseModel>& categories) {
    m_incomeCategory.clear();
    m_expenseCategory.clear();
    for (const auto& c : categories) {
        // Entries without a parent are left out of both lists, and so is an entry of a type other
        // than PAY_IN or PAY_OUT.
        if (!c.parentId)
            continue;
        if (c.transactionType == TransactionType::PAY_IN)
            m_incomeCategory.push_back(c);
        else if (c.transactionType == TransactionType::PAY_OUT)
            m_expenseCategory.push_back(c);
    }
    emit categoriesChanged();
}

QCoro::Task<bool> TransactionState::createTransaction() {
    // A form that fails its checks returns false in silence; the later refusals also emit
    // operationFailed.
    if (!canCreate())
        co_return false;
    const auto current = branch();
    const auto cashSession = m_cashDesk ? m_cashDesk->session() : std::nullopt;
    // Booking needs the branch and an open session; without them the server
    // would get an operation that belongs nowhere.
    if (!m_backend || !current || !cashSession || !cashSession->id) {
        emit operationFailed(unexpectedErrorKey);
        co_return false;
    }
    std::optional<std::int64_t> paymentMethodId;
    const bool isSafeDrop = m_selectedTransactionType == TransactionType::SafeDrop;
    if (isSafeDrop) {
        // The form's method is not used for a safe drop: the first branch method named "Cash" is
        // taken, and without one paymentMethodId stays empty and the booking is refused below.
        for (const auto& m : current->paymentMethods)
            if (m.name == "Cash") {
                paymentMethodId = m.id;
                break;
            }
    } else if (m_paymentMethodsModel) {
        paymentMethodId = m_paymentMethodsModel->id;
    }
    if (!paymentMethodId) {
        emit operationFailed(unexpectedErrorKey);
        co_return false;
    }

    TransactionModel t;
    t.branchId = current->id;
    t.transactionType = m_selectedTransactionType;
    // The formatter admits digits with one point: "0." reads as 0. The type gives the direction.
    t.amount = m_amountText.toDouble();
    t.paymentMethodId = paymentMethodId;
    t.description = m_descriptionText.toStdString();
    if (m_selectedCategory)
        t.expenseCategoryId = m_selectedCategory->id;
    t.sessionId = cashSession->id;
    // m_cashDesk needs no test here, since cashSession could not be set without it.
    if (const auto& desk = m_cashDesk->sessionBusinessEntity())
        t.businessEntityId = desk->businessEntityId;
    t.platformType = "Pos";
    // Worked out before the await, because the selected type and method can change while the
    // request runs.
    const bool kickDrawer = isSafeDrop || (m_paymentMethodsModel && m_paymentMethodsModel->name == "Cash");

    QPointer<TransactionState> self(this);
    std::optional<TransactionModel> saved;
    // An exception is logged and leaves saved empty, which the check below reports as a failure.
    try {
        saved = co_await m_backend->createTransaction(t);
    } catch (const std::exception& e) {
        qCWarning(lcTransactions) << "booking the cash operation failed:" << e.what();
    }
    // The object is gone, but the caller still learns whether the booking was stored; the list,
    // the signals and the drawer are skipped.
    if (!self)
        co_return saved.has_value();
    if (!saved) {
        emit operationFailed(unexpectedErrorKey);
        co_return false;
    }
    m_transactions.insert(m_transactions.begin(), *saved);
    m_meta.itemsCount += 1;
    emit transactionsChanged();
    if (kickDrawer && m_printer)
        m_printer->openDrawer();
    co_return true;
}

QCoro::Task<> TransactionState::confirm(LoadingState* pageLoading) {
    if (!canCreate())
        co_return;
    // The page may close during the awaits, so its loading state is checked again before
    // stopLoading().
    QPointer<LoadingState> loading(pageLoading);
    QPointer<TransactionState> self(this);
    if (loading)
        loading->startLoading();
    if (m_lastOutcomeUnknown) {
        // The last booking may have reached the server and the list could not
        // show it: this tap shows the list first, the next one books.
        const bool shown = co_await tryReloadFirstPage();
        if (self) {
            m_lastOutcomeUnknown = !shown;
            if (!shown)
                emit operationFailed(unexpectedErrorKey);
        }
    } else {
        const bool booked = co_await createTransaction();
        if (self) {
            if (booked) {
                clearData();
            } else {
                // createTransaction() has already reported the failure, so a failed reload here
                // only sets the flag. Without the flag the next tap could book the same operation
                // twice.
                const bool shown = co_await tryReloadFirstPage();
                if (self)
                    m_lastOutcomeUnknown = !shown;
            }
        }
    }
    if (loading)
        loading->stopLoading();
}

QCoro::Task<bool> TransactionState::tryReloadFirstPage() {
    // Turns a failure into false so that confirm() goes on to stopLoading(); an exception passing
    // through would skip that call.
    try {
        co_await reloadFirstPage();
        co_return true;
    } catch (const std::exception& e) {
        qCWarning(lcTransactions) << "reloading the transactions failed:" << e.what();
        co_return false;
    }
}

QCoro::Task<> TransactionState::reloadFirstPage() {
    // Emptied before the request, so after a failure the list stays empty and m_meta is back at
    // its start values.
    m_transactions.clear();
    m_meta = Meta{};
    emit transactionsChanged();
    co_await getTransaction();
}

QString TransactionState::selectedTransactionTypeName() const {
    return QString::fromStdString(enumName(m_selectedTransactionType));
}

// An unset optional prints as null and an engaged empty error text as nothing, so a valid field
// and a flagged one can be told apart.
QString TransactionState::toString() const {
    const auto opt = [](const auto& v) {
        return v ? QString::fromStdString(toText(*v)) : QStringLiteral("null");
    };
    const auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
    const auto list = [](const auto& l) {
        QStringList parts;
        for (const auto& x : l)
            parts << QString::fromStdString(toText(x));
        return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
    };
    return QStringList{QStringLiteral("transactions: ") + list(m_transactions),
                       QStringLiteral("incomeCategory: ") + list(m_incomeCategory),
                       QStringLiteral("expenseCategory: ") + list(m_expenseCategory),
                       QStringLiteral("selectedTransactionType: ") +
                           QString::fromStdString(enumText(m_selectedTransactionType)),
                       QStringLiteral("selectedCategory: ") + opt(m_selectedCategory),
                       QStringLiteral("paymentMethodsModel: ") + opt(m_paymentMethodsModel),
                       QStringLiteral("descriptionText: ") + m_descriptionText,
                       QStringLiteral("descriptionErrorText: ") + text(m_descriptionErrorText),
                       QStringLiteral("amoutErrorText: ") + text(m_amoutErrorText),
                       QStringLiteral("paymentErrorText: ") + text(m_paymentErrorText),
                       QStringLiteral("amountText: ") + m_amountText,
                       QStringLiteral("canCreate: ") +
                           (canCreate() ? QStringLiteral("true") : QStringLiteral("false"))}
        .join(QLatin1Char('\n'));
}
