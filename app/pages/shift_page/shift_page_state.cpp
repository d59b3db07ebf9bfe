/*
 * Turns the state of the cash desk into texts, flags and maps for QML. Nothing is cached: each
 * getter reads the desk afresh, and setCashDesk() joins three of the desk's signals into
 * changed(), on which the bindings read again. The desk is held weakly, so every getter also has
 * an answer for when there is none. The blocks pass through a short-lived CashDeskListState, and
 * opening the desk runs as a coroutine that reports back with openingFinished().
 */
#include "pages/shift_page/shift_page_state.h"

#include "extensions/cash_desk_display.h"
#include "pages/shift_page/cash_desk_list_state.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/cashdesk/open_cash_desk_flow.h"
#include "store/printer/printer_state.h"
#include "widget/cashdesk_dialogs/cash_desk_dialog_model.h"

#include <QCoreApplication>

namespace {

QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

QVariantMap block(const std::vector<TransactionModel>& transactions, bool cashOnly,
                  const std::optional<BranchModel>& branch) {
    // The list lives only for this call; view() returns its map by value, so the result does not
    // depend on it.
    CashDeskListState list(cashOnly);
    list.setTransactionModels(transactions);
    return list.view(branch);
}

// Both objects come as QPointer copies kept in the coroutine's frame, because either may be
// destroyed while the flow is suspended. A page that is gone by then gets no signal.
QCoro::Task<> runOpening(QPointer<ShiftPageState> page, QPointer<CashDeskState> cashDesk) {
    co_await openCashDeskWithToasts(cashDesk);
    if (page)
        emit page->openingFinished();
}
} // namespace

void ShiftPageState::setCashDesk(CashDeskState* cashDesk) {
    if (m_cashDesk == cashDesk)
        return;
    // Drops only the links from the old desk to this page; other listeners of that desk keep
    // theirs. If they stayed, a desk no longer shown would still trigger changed().
    if (m_cashDesk)
        disconnect(m_cashDesk, nullptr, this, nullptr);
    m_cashDesk = cashDesk;
    if (cashDesk) {
        connect(cashDesk, &CashDeskState::isCashDeskOpenedChanged, this, &ShiftPageState::changed);
        connect(cashDesk, &CashDeskState::sessionChanged, this, &ShiftPageState::changed);
        connect(cashDesk, &CashDeskState::sumsChanged, this, &ShiftPageState::changed);
    }
    // Emitted for a null desk too, so the bindings fall back to their empty values.
    emit changed();
}

bool ShiftPageState::isCashDeskOpened() const {
    // isClosedHere() outweighs the desk's own opened flag: a desk reported as opened still counts
    // as closed on this page while it is true.
    return m_cashDesk && m_cashDesk->isCashDeskOpened() && !m_cashDesk->isClosedHere();
}

bool ShiftPageState::canView() const {
    // Without a desk there is no user to ask about, so the permission is denied; canManage() does
    // the same.
    return m_cashDesk && userHasPermission(m_cashDesk->currentUser(), PermissionType::VIEW_POS_SESSIONS);
}

bool ShiftPageState::canManage() const {
    return m_cashDesk && userHasPermission(m_cashDesk->currentUser(), PermissionType::MANAGE_POS_SESSIONS);
}

bool ShiftPageState::isFinanceBlurred() const {
    return m_cashDesk && CashDeskDisplay::isFinanceBlurred(m_cashDesk->currentBranch());
}

QString ShiftPageState::shiftNumber() const {
    // The checks run from left to right, each making the next dereference valid: desk, then
    // session, then id. The getters below follow the same pattern and return an empty text at the
    // first gap.
    if (!m_cashDesk || !m_cashDesk->session() || !m_cashDesk->session()->id)
        return {};
    return QString::number(*m_cashDesk->session()->id);
}

QString ShiftPageState::shiftOpenerName() const {
    if (!m_cashDesk || !m_cashDesk->session() || !m_cashDesk->session()->openingUser)
        return {};
    const auto& opener = *m_cashDesk->session()->openingUser;
    // A missing name counts as empty text, but the two blanks between the names stay.
    return text(opener.firstName) + QStringLiteral("  ") + text(opener.lastName);
}

QString ShiftPageState::shiftOpened() const {
    if (!m_cashDesk || !m_cashDesk->session() || !m_cashDesk->session()->opened)
        return {};
    return CashDeskDisplay::shiftTime(*m_cashDesk->session()->opened);
}

QString ShiftPageState::deskName() const {
    if (!m_cashDesk || !m_cashDesk->sessionBusinessEntity() ||
        !m_cashDesk->sessionBusinessEntity()->businessEntity)
        return {};
    return QString::fromStdString(m_cashDesk->sessionBusinessEntity()->businessEntity->name.value_or(""));
}

QString ShiftPageState::deskOpenerName() const {
    // The user is optional even with a desk present; both gaps end in the translated
    // "shiftPage.noName" and not in an empty text.
    const auto user = m_cashDesk ? m_cashDesk->currentUser() : std::nullopt;
    if (!user)
        return CashDeskDisplay::translate(QStringLiteral("shiftPage.noName"));
    return QString::fromStdString(user->fullName());
}

QString ShiftPageState::openingAmount() const {
    return CashDeskDisplay::money(m_cashDesk ? m_cashDesk->openingBalance() : 0.0);
}

QString ShiftPageState::deskOpened() const {
    // The conditional makes a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& desk = m_cashDesk ? m_cashDesk->sessionBusinessEntity() : std::nullopt;
    // With no desk or no opening time the current moment is shown, so this text is computed from
    // the clock at each read.
    return CashDeskDisplay::shiftTime(desk && desk->opened ? *desk->opened : DateTime::now());
}

QVariantMap ShiftPageState::incomeBlock() const {
    if (!m_cashDesk)
        return {};
    // true limits the rows to "Cash", while the block's total still covers every income
    // transaction. The expenses are built the same way.
    return block(m_cashDesk->incomeTransactions(), true, m_cashDesk->currentBranch());
}

QVariantMap ShiftPageState::expensesBlock() const {
    if (!m_cashDesk)
        return {};
    return block(m_cashDesk->expenseTransactions(), true, m_cashDesk->currentBranch());
}

QVariantMap ShiftPageState::revenueBlock() const {
    if (!m_cashDesk)
        return {};
    // false gives a row for each of the branch's shift payment methods, including those whose sum
    // is 0.
    return block(m_cashDesk->revenueTransactions(), false, m_cashDesk->currentBranch());
}

QString ShiftPageState::safeDropAmount() const {
    return CashDeskDisplay::money(m_cashDesk ? m_cashDesk->safeDropTransactionAmount() : 0.0);
}

QString ShiftPageState::bonusAmount() const {
    return CashDeskDisplay::money(m_cashDesk ? m_cashDesk->bonusTransactionAmount() : 0.0);
}

QString ShiftPageState::expectedAmount() const {
    return CashDeskDisplay::money(m_cashDesk ? m_cashDesk->expectedAmount() : 0.0);
}

void ShiftPageState::openCashDesk() {
    // Returns at the flow's first suspension; the end is announced by openingFinished(), not by
    // this call returning.
    runOpening(this, m_cashDesk);
}

void ShiftPageState::openDrawer() {
    if (m_cashDesk && m_cashDesk->services().printer)
        m_cashDesk->services().printer->openDrawer();
}

CashDeskDialogModel* ShiftPageState::closeDialog() {
    if (!m_cashDesk)
        return nullptr;
    // The expected amount is read at the moment of the call, so ask for a new model each time the
    // sheet opens. Without a desk the result is null.
    return CashDeskDialogModel::closing(m_cashDesk, m_cashDesk->expectedAmount(), this);
}
