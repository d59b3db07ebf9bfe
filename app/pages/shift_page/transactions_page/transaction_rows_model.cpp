/*
 * Serves transactions to a QML list as display-ready values and keeps the view in step with the
 * store. data() formats a row's fields on demand, under the names given by roleNames(). sync()
 * takes the store's whole list, compares it with the rows held here and announces the smallest
 * change it recognises: rows added at the end, rows added at the top, nothing, or a full reset.
 */
#include "pages/shift_page/transactions_page/transaction_rows_model.h"

#include "extensions/cash_desk_display.h"
#include "extensions/num_extension.h"
#include "extensions/transaction_type_extension.h"

#include <algorithm>

int TransactionRowsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has rows, and a valid parent, being a row itself,
    // has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TransactionRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto& t = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case TitleKey:
        return t.transactionType ? TransactionTypeExtension::titleKey(*t.transactionType)
                                 : QStringLiteral("Other");
    case Platform:
        return QString::fromStdString(t.platformType);
    case Category:
        return t.expenseCategory && t.expenseCategory->name ? QString::fromStdString(*t.expenseCategory->name)
                                                            : QStringLiteral("-");
    case Amount:
        return DecimalHelper::toCurrency(NumExtension::d(t.amount.value_or(0.0)));
    case AmountColor:
        return CashDeskDisplay::amountColor(t.transactionType);
    case Created:
        return t.created ? CashDeskDisplay::listTime(*t.created) : QString();
    case FirstName:
        return t.user ? QString::fromStdString(t.user->firstName.value_or("")) : QString();
    case LastName:
        return t.user ? QString::fromStdString(t.user->lastName.value_or("")) : QString();
    case Note:
        return QString::fromStdString(t.description.value_or(""));
    default:
        // Roles outside the enum, such as Qt::DisplayRole, get an invalid QVariant.
        return {};
    }
}

QHash<int, QByteArray> TransactionRowsModel::roleNames() const {
    return {{TitleKey, "titleKey"},   {Platform, "platform"},       {Category, "category"},
            {Amount, "amount"},       {AmountColor, "amountColor"}, {Created, "created"},
            {FirstName, "firstName"}, {LastName, "lastName"},       {Note, "note"}};
}

void TransactionRowsModel::sync(const std::vector<TransactionModel>& transactions) {
    const auto oldSize = m_rows.size();
    const auto newSize = transactions.size();
    // The size test must come first: this form of std::equal reads as many elements from the
    // second range as the first one has. Going from 20 rows to 40 with the first 20 unchanged
    // inserts rows 20 to 39; an empty model matches trivially and takes this path too.
    if (newSize > oldSize && std::equal(m_rows.begin(), m_rows.end(), transactions.begin())) {
        beginInsertRows({}, static_cast<int>(oldSize), static_cast<int>(newSize) - 1);
        // The rows may change only between the begin and end calls, as views rely on rowCount()
        // matching what was announced.
        m_rows = transactions;
        endInsertRows();
        return;
    }
    // Compares the old rows with the tail of the new list. Going from 20 to 21 with the old ones
    // at positions 1 to 20 inserts row 0 alone.
    if (newSize > oldSize &&
        std::equal(m_rows.begin(), m_rows.end(), transactions.end() - static_cast<long>(oldSize))) {
        beginInsertRows({}, 0, static_cast<int>(newSize - oldSize) - 1);
        m_rows = transactions;
        endInsertRows();
        return;
    }
    if (newSize == oldSize && std::equal(m_rows.begin(), m_rows.end(), transactions.begin()))
        return;
    // Whatever is left, such as a shorter list, an edited row or an insertion in the middle, is
    // announced as a reset, after which the views rebuild their rows.
    beginResetModel();
    m_rows = transactions;
    endResetModel();
}
