#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "support/preferences_fixture.h"
#include "widget/printer_check_widget/check_header.h"
#include "widget/printer_check_widget/customer_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

#include "unit/widget/printer_check_widget/receipt_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace receipt_fixtures;

namespace {

// Every word a kitchen slip or a bill prints that is not a name from the menu or the receipt's
// fixed Estonian texts: the due words, the order kind, the bonus row, an option's amount.
QStringList printedWords(const OrderPostDto& order) {
    QStringList words;
    for (const CheckForm form : {CheckForm::Kitchen, CheckForm::Customer}) {
        const auto header = CheckHeader::content(order, form, session());
        words << header.typeWord << header.timeLabel << header.timeValue;
    }
    const auto bill = CustomerReceipt::content(order, std::nullopt, session());
    for (const auto& row : bill.totals)
        words << row.label;
    for (const auto& line : bill.lines)
        for (const auto& option : line.options)
            words << option.label;
    return words;
}

} // namespace

class PrintedLanguage : public PreferencesFixture {
protected:
    void TearDown() override {
        // The other tests expect no translation.
        TranslationService::instance().unload();
        PreferencesFixture::TearDown();
    }
};

// A quick and an online order without a due time, paid partly with bonus, with a bacon counted in
// pieces: in Estonian, Russian and Ukrainian not one English word is printed, the bill's words are
// Estonian, and a whole count prints without decimals.
TEST_F(PrintedLanguage, SlipsAndBillsHoldNoEnglishWord) {
    const QStringList english = {"Order", "ready", "soon", "possible", "Quick", "Online", "Cashback", "pcs"};
    for (const auto& [language, country] : {std::pair{"et", "EE"}, {"ru", "RU"}, {"uk", "UA"}}) {
        TranslationService::instance().setLocale(QString::fromLatin1(language), QString::fromLatin1(country));
        for (const OrderType type : {OrderType::Quick, OrderType::Online}) {
            auto bacon =
                withOptions(line(product(1, "Burger", 9)), {option("Peekon", 1, 1, std::nullopt, 1, "pcs")});
            auto o = order({bacon}, type);
            o.totalPrice = 10;
            o.orderPaymentMethods = ImmList<OrderPaymentModel>{payment("Bonus", 1)};
            const QStringList words = printedWords(o);
            SCOPED_TRACE(language + std::string(" ") + words.join(" | ").toStdString());
            for (const QString& word : english)
                EXPECT_FALSE(words.join(' ').contains(word, Qt::CaseInsensitive)) << word.toStdString();
            EXPECT_TRUE(words.contains(QStringLiteral("Peekon (1 tk)")))
                << "a whole count prints whole, with the Estonian unit";
            // The bill's words are the receipt's own, whatever the screen's language.
            for (const auto& row : CustomerReceipt::content(o, std::nullopt, session()).totals)
                EXPECT_FALSE(std::any_of(row.label.begin(), row.label.end(), [](QChar c) {
                    return c.script() == QChar::Script_Cyrillic;
                })) << row.label.toStdString();
        }
    }
}
