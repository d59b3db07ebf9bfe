/*
 * Maps a transaction type to a translation key and that key to its shown title, and lists the
 * types offered for manual booking.
 */
#include "extensions/transaction_type_extension.h"

#include <QCoreApplication>

#include <array>

QString TransactionTypeExtension::titleKey(TransactionType type) {
    // Chosen by index: the enumeration's order is part of the contract.
    static const std::array<const char*, 5> keys{"shiftPage.income", "shiftPage.revenue",
                                                 "shiftPage.expenses", "shiftPage.cashdrop",
                                                 "shiftPage.bonus"};
    // A negative value would turn into a huge index here, so it also ends at "Other" instead of
    // reading outside the array.
    const auto index = static_cast<std::size_t>(type);
    return QString::fromLatin1(index < keys.size() ? keys[index] : "Other");
}

QString TransactionTypeExtension::title(TransactionType type) {
    // Qt returns the key itself when no installed translation has it.
    return QCoreApplication::translate("", titleKey(type).toUtf8().constData());
}

std::vector<TransactionType> TransactionFilter::operationFilters() {
    return {TransactionType::PAY_IN, TransactionType::PAY_OUT, TransactionType::SafeDrop};
}
