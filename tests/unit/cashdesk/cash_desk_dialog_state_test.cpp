/*
 * Checks the state behind the counting dialog: rows of notes and coins whose counts add up to
 * decimal sums, a typed amount beside them, and an input mode that picks which of the two is
 * submitted. The fixture's callback collects submitted amounts instead of sending them. Passing an
 * expected amount to make() gives closing mode, where differences are taken against it. The chosen
 * mode is kept in the preferences, so it outlives one state object and is read back by the next.
 */
#include "store/cashdesk_dialog/cash_desk_dialog_state.h"
#include "support/preferences_fixture.h"

#include <QCoro/QCoroTask>

namespace {

class Counting : public PreferencesFixture {
protected:
    std::unique_ptr<CashDeskDialogState> make(std::optional<Decimal> expected = std::nullopt) {
        // The callback captures the fixture, so a state must not submit after the test has ended.
        return std::make_unique<CashDeskDialogState>(expected, [this](double amount) -> QCoro::Task<> {
            submitted.push_back(amount);
            co_return;
        });
    }
    static Decimal d(const char* text) { return Decimal::parse(text); }
    // Rows by denomination text, so the tests read as the cashier counts.
    static void count(CashDeskDialogState& s, const char* value, int n) {
        // Notes are searched first, then coins, and the index passed on is the row's place within
        // its own list. FAIL() leaves this helper but not the calling test, which runs on with the
        // count unchanged.
        for (bool isCoin : {false, true}) {
            const auto& rows = isCoin ? s.coins() : s.banknots();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].value == d(value))
                    return s.changeBanknotsCountFromTextField(n, static_cast<int>(i), isCoin);
        }
        FAIL() << "no row " << value;
    }

    std::vector<double> submitted;
};

TEST_F(Counting, FreshStoreHasTheFixedSeriesAllZeroInCustomMode) {
    const auto s = make();
    std::vector<std::string> notes, coins;
    for (const auto& r : s->banknots()) {
        notes.push_back(r.value.toString());
        EXPECT_FALSE(r.hasDigits);
        EXPECT_EQ(r.count, 0);
    }
    // The star marks rows with hasDigits, which are the coins below 1.
    for (const auto& r : s->coins())
        coins.push_back(r.value.toString() + (r.hasDigits ? "*" : ""));
    EXPECT_EQ(notes, (std::vector<std::string>{"500", "200", "100", "50", "20", "10", "5"}));
    EXPECT_EQ(coins, (std::vector<std::string>{"2", "1", "0.5*", "0.2*", "0.1*", "0.05*", "0.02*", "0.01*"}));
    EXPECT_TRUE(s->isCustomInputMode());
    EXPECT_FALSE(s->isDisableButton());
    EXPECT_TRUE(s->customCurrency().isZero());
    EXPECT_TRUE(s->totalCurrency().isZero());
    EXPECT_FALSE(s->isClosingMode());
}

TEST_F(Counting, SumsAndDifferencesAreExact) {
    auto s = make();
    count(*s, "0.1", 3);
    count(*s, "0.2", 1);
    EXPECT_EQ(s->coinsCurrency(), d("0.5"));

    // 500 + 2 × 20 + 3 × 0.05 = 540.15, which is 59.85 short of the expected 600.
    auto c = make(d("600"));
    count(*c, "500", 1);
    count(*c, "20", 2);
    count(*c, "0.05", 3);
    EXPECT_EQ(c->banknotsCurrency(), d("540"));
    EXPECT_EQ(c->coinsCurrency(), d("0.15"));
    EXPECT_EQ(c->totalCurrency(), d("540.15"));
    EXPECT_EQ(c->differenseCoins(), d("-59.85"));
    EXPECT_TRUE(c->isClosingMode());
    // The typed amount has its own difference, untouched by the counted rows.
    c->onCustomTextChanged("600");
    EXPECT_TRUE(c->differenseCustom().isZero());

    // With no expected amount the difference is simply the counted total.
    auto open = make();
    count(*open, "500", 1);
    count(*open, "20", 2);
    count(*open, "0.05", 3);
    EXPECT_EQ(open->differenseCoins(), d("540.15"));
}

TEST_F(Counting, StepsNeverGoBelowZeroAndHaveNoUpperBound) {
    auto s = make();
    s->changeBanknotsCount(-1, 0, false);
    EXPECT_EQ(s->banknots()[0].count, 0);
    // Coin row 2 is 0.5, so 99999 plus one step makes 100000 pieces worth 50000.
    s->changeBanknotsCountFromTextField(99999, 2, true);
    s->changeBanknotsCount(+1, 2, true);
    EXPECT_EQ(s->coins()[2].count, 100000);
    EXPECT_EQ(s->coinsCurrency(), d("50000"));
    // A row index outside the list is ignored rather than crashing.
    s->changeBanknotsCount(+1, 8, true);
    s->changeBanknotsCountFromTextField(3, -1, false);
    EXPECT_TRUE(s->banknotsCurrency().isZero());
}

TEST_F(Counting, CustomAmountRule) {
    auto s = make();
    struct Case {
        const char* text;
        bool disabled;
        const char* amount;
    };
    // An amount needs a digit before the point: "", "." and ".5" disable the button and read as
    // zero, while "12." is taken as 12.
    for (const Case& c :
         {Case{"12.5", false, "12.5"}, Case{"", true, "0"}, Case{".5", true, "0"}, Case{"0", false, "0"},
          Case{"12.", false, "12"}, Case{"12.345", false, "12.345"}, Case{".", true, "0"}}) {
        s->onCustomTextChanged(c.text);
        EXPECT_EQ(s->isDisableButton(), c.disabled) << c.text;
        EXPECT_EQ(s->customCurrency(), d(c.amount)) << c.text;
    }
    // Leaving the field empty turns it into "0", which enables the button again.
    s->onCustomTextChanged("");
    EXPECT_EQ(s->onCustomFieldFocusLost(""), "0");
    EXPECT_FALSE(s->isDisableButton());
    // The field keeps the text as typed, whereas the property gives the parsed value without the
    // trailing zero.
    s->onCustomTextChanged("12.50");
    EXPECT_EQ(s->onCustomFieldFocusLost("12.50"), "12.50");
    EXPECT_EQ(s->property("customCurrencyText").toString(), "12.5");
}

TEST_F(Counting, SubmitsTheAmountOfTheActiveModeOnly) {
    auto s = make();
    // Two fifties are counted while custom mode is active, so the first request sends 12.3 and the
    // counted 100 goes out after the switch to mode 1.
    count(*s, "50", 2);
    s->onCustomTextChanged("12.3");
    QCoro::waitFor(s->sendRequest());
    s->onChangedInputMode(1);
    QCoro::waitFor(s->sendRequest());
    EXPECT_EQ(submitted, (std::vector<double>{12.3, 100}));

    auto empty = make();
    empty->onChangedInputMode(1);
    QCoro::waitFor(empty->sendRequest());
    EXPECT_EQ(submitted.back(), 0.0);
}

TEST_F(Counting, TheInputModeIsStoredAndRestored) {
    {
        // The inner scope destroys this state, so the next one can learn the mode from storage
        // alone. Mode 1 is stored as false and mode 0, custom input, as true.
        auto s = make();
        s->onChangedInputMode(1);
        EXPECT_FALSE(s->isCustomInputMode());
    }
    EXPECT_FALSE(StorageUtils::getCurrencyInputMode());
    auto next = make(d("10"));
    EXPECT_FALSE(next->isCustomInputMode());
    next->onChangedInputMode(0);
    EXPECT_TRUE(StorageUtils::getCurrencyInputMode());
    EXPECT_TRUE(make()->isCustomInputMode());
}

TEST_F(Counting, RowsForTheViewShowTotalsByDenominationKind) {
    auto s = make();
    count(*s, "0.5", 3);
    count(*s, "20", 3);
    const auto coins = s->property("coins").toList();
    const auto notes = s->property("banknots").toList();
    // Coin totals carry two decimals (3 × 0.5 is 1.50) and note totals none (3 × 20 is 60); a row
    // with no pieces has an empty total.
    EXPECT_TRUE(coins[2].toMap()["total"].toString().contains("1.50"));
    EXPECT_FALSE(notes[4].toMap()["total"].toString().contains("."));
    EXPECT_TRUE(notes[4].toMap()["total"].toString().contains("60"));
    EXPECT_TRUE(notes[0].toMap()["total"].toString().isEmpty());
    EXPECT_EQ(make()->property("totalCurrencyPlain").toString(), "0.00");
}

} // namespace
