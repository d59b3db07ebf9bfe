/*
 * Tests the store behind the add and edit customer form. Setters only keep the typed texts until
 * the first onAddCustommer or onAddCustomerAddress starts the field rules; from then on each
 * change reruns the rule of its text, until dispose stops them. A save hands a finished
 * CustomerUserModel to its callback, and the callback is not called while an error stands in the
 * way. The tests read results through the error texts, isDisabledButton, isValid and that
 * callback.
 */
#include "store/add_customer_state/add_customer_state.h"
#include "store/add_customer_state/customer_field_rules.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using Text = AddCustomerState::Text;

// The day-first form in which the store reads and shows a birthday, so a computed date can be
// typed into the field.
QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A saved customer for the edit tests. The birthday carries a UTC time of 15:30 so that cutting it
// down to the day shows, and the e-mail is left absent so that the save has something to fill in.
CustomerUserModel mari() {
    CustomerUserModel c;
    c.id = 7;
    c.firstName = "Mari";
    c.lastName = "Tamm";
    c.phoneNumber = "+37255512345";
    c.birthday = DateTime::fromParts({1990, 2, 14, 15, 30}, true);
    c.comment = "Door code 1234";
    c.created = DateTime::fromParts({2024, 1, 2}, true);
    c.bonusAmount = 12.5;
    c.userId = 3;
    CustomerAddressModel home;
    home.id = 70;
    home.customerId = 7;
    home.address = "Narva mnt 7";
    c.customerAddresses = ImmList<CustomerAddressModel>({home});
    return c;
}

// Every field rule through the store once validation runs.
TEST(AddCustomerStateTest, FieldRulesTable) {
    // 64 characters is the longest text accepted for the first name and the entrance, so l64 must
    // pass and l65 must fail.
    const QString l64(64, QLatin1Char('a'));
    const QString l65(65, QLatin1Char('a'));
    const QDate today = QDate::currentDate();
    const Text phoneError = QStringLiteral("validationsMessage.phoneNumberValid");
    const Text emailError = QStringLiteral("validationsMessage.emailValid");
    const Text birthError = QStringLiteral("validationsMessage.birthDayDateValid");
    // An absent Text means no error. It differs from Text(QString()), which is a present but empty
    // error: the field is marked without a message.
    const Text none;
    // A row names the setter to type through and the getter of the error to read, both as member
    // pointers, so one loop can drive every field.
    struct Case {
        const char* name;
        void (AddCustomerState::*set)(const QString&);
        QString text;
        const Text& (AddCustomerState::*error)() const;
        Text expected;
    };
    // The rows sit on both sides of each limit. The last label of an e-mail takes 2 to 4 letters,
    // so .c and .abcde fail while .ee and .info pass. A birthday may have a one-digit day but not
    // a one-digit month, and may be today but not tomorrow. The line break rows matter because a
    // pattern ending in $ also matches just before a final line break, which would let such a text
    // through.
    const std::vector<Case> cases = {
        {"first name 64", &AddCustomerState::setFirstNameText, l64, &AddCustomerState::firstNameErrorText,
         none},
        {"first name 65", &AddCustomerState::setFirstNameText, l65, &AddCustomerState::firstNameErrorText,
         QStringLiteral("validationsMessage.maxLenghtError")},
        {"first name empty", &AddCustomerState::setFirstNameText, "", &AddCustomerState::firstNameErrorText,
         QStringLiteral("validationsMessage.firstNameValid")},
        {"digits", &AddCustomerState::setPhoneNumberText, "5551234", &AddCustomerState::phoneNumberErrorText,
         none},
        {"plus digits", &AddCustomerState::setPhoneNumberText, "+3725551",
         &AddCustomerState::phoneNumberErrorText, none},
        {"empty phone", &AddCustomerState::setPhoneNumberText, "", &AddCustomerState::phoneNumberErrorText,
         none},
        {"lone plus", &AddCustomerState::setPhoneNumberText, "+", &AddCustomerState::phoneNumberErrorText,
         phoneError},
        {"plus hyphen", &AddCustomerState::setPhoneNumberText, "+-1", &AddCustomerState::phoneNumberErrorText,
         phoneError},
        {"letters before digits", &AddCustomerState::setPhoneNumberText, "abc123",
         &AddCustomerState::phoneNumberErrorText, phoneError},
        {"digits with blank", &AddCustomerState::setPhoneNumberText, "1 2",
         &AddCustomerState::phoneNumberErrorText, phoneError},
        {"digits with hyphen", &AddCustomerState::setPhoneNumberText, "555-123",
         &AddCustomerState::phoneNumberErrorText, phoneError},
        {"phone line break", &AddCustomerState::setPhoneNumberText, "555\n",
         &AddCustomerState::phoneNumberErrorText, phoneError},
        {"e-mail", &AddCustomerState::setEmailText, "mari.tamm-1@mail.ee", &AddCustomerState::emailErrorText,
         none},
        {"e-mail 4-letter label", &AddCustomerState::setEmailText, "a@b.info",
         &AddCustomerState::emailErrorText, none},
        {"e-mail 1-letter label", &AddCustomerState::setEmailText, "a@b.c", &AddCustomerState::emailErrorText,
         emailError},
        {"e-mail 5-letter label", &AddCustomerState::setEmailText, "a@b.abcde",
         &AddCustomerState::emailErrorText, emailError},
        {"e-mail without dot", &AddCustomerState::setEmailText, "a@bcom", &AddCustomerState::emailErrorText,
         emailError},
        {"e-mail non-ASCII", &AddCustomerState::setEmailText, QStringLiteral("ä@b.ee"),
         &AddCustomerState::emailErrorText, emailError},
        {"e-mail line break", &AddCustomerState::setEmailText, "a.b@x.com\n",
         &AddCustomerState::emailErrorText, emailError},
        {"single-digit day", &AddCustomerState::setBirthDayText, "1/02/1990",
         &AddCustomerState::birthDayErrorText, none},
        {"single-digit month", &AddCustomerState::setBirthDayText, "01/2/1990",
         &AddCustomerState::birthDayErrorText, birthError},
        {"1899", &AddCustomerState::setBirthDayText, "01/02/1899", &AddCustomerState::birthDayErrorText,
         birthError},
        {"31/02 rolls over", &AddCustomerState::setBirthDayText, "31/02/1990",
         &AddCustomerState::birthDayErrorText, none},
        {"today", &AddCustomerState::setBirthDayText, dayText(today), &AddCustomerState::birthDayErrorText,
         none},
        {"tomorrow", &AddCustomerState::setBirthDayText, dayText(today.addDays(1)),
         &AddCustomerState::birthDayErrorText, birthError},
        {"birthday line break", &AddCustomerState::setBirthDayText, "01/02/1990\n",
         &AddCustomerState::birthDayErrorText, birthError},
        {"entrance 64", &AddCustomerState::setEntranceText, l64, &AddCustomerState::entranceErrorText, none},
        {"entrance 65", &AddCustomerState::setEntranceText, l65, &AddCustomerState::entranceErrorText,
         QStringLiteral("validationsMessage.entranceApartmentValid")},
        {"street 65", &AddCustomerState::setStreetAndNumberText, l65, &AddCustomerState::addressErrorText,
         QStringLiteral("validationsMessage.streetNameIsTooLongValid")},
    };
    // A new store for each row keeps errors and started rules from leaking into the next one.
    for (const auto& c : cases) {
        AddCustomerState store;
        store.setFirstNameText(QStringLiteral("Mari"));
        // Starts the rules. Without this call the setter below would leave the error absent and
        // the failing rows could not be seen. The valid first name is set before it so that the
        // name adds no error of its own to the other rows.
        store.onAddCustommer([](const CustomerUserModel&) {});
        (store.*c.set)(c.text);
        EXPECT_EQ((store.*c.error)(), c.expected) << c.name;
        // Rows on the first name are left out of the button check; the other errors must disable
        // the button.
        const bool disabling = c.expected && c.error != &AddCustomerState::firstNameErrorText;
        if (disabling)
            EXPECT_TRUE(store.isDisabledButton()) << c.name;
    }
}

TEST(AddCustomerStateTest, NothingIsValidatedBeforeTheFirstAddOrSave) {
    AddCustomerState store;
    store.setPhoneNumberText(QStringLiteral("abc"));
    store.setEmailText(QStringLiteral("nope"));
    // The wrong texts are kept but not marked, since no add or save has happened yet.
    EXPECT_FALSE(store.phoneNumberErrorText());
    EXPECT_FALSE(store.isDisabledButton());

    int saved = 0;
    // This first attempt starts the rules and is itself stopped by them: the errors are set and
    // the callback does not run.
    store.onAddCustommer([&](const CustomerUserModel&) { ++saved; });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(store.firstNameErrorText(), Text(QStringLiteral("validationsMessage.firstNameValid")));
    EXPECT_EQ(store.phoneNumberErrorText(), Text(QStringLiteral("validationsMessage.phoneNumberValid")));
    EXPECT_FALSE(store.isValid());

    // From now on each text's rule follows its changes.
    store.setFirstNameText(QStringLiteral("Mari"));
    EXPECT_FALSE(store.firstNameErrorText());
    // True although the phone is still abc and the e-mail still nope. isValid does not report
    // those two; they show in isDisabledButton, which is free again only after both are corrected
    // below.
    EXPECT_TRUE(store.isValid());
    store.setPhoneNumberText(QStringLiteral("+372"));
    // An empty e-mail is accepted, so clearing the text removes its error.
    store.setEmailText(QString());
    EXPECT_FALSE(store.isDisabledButton());
}

TEST(AddCustomerStateTest, NewCustomerRecordKeepsUntypedTextsAbsent) {
    AddCustomerState store;
    store.setFirstNameText(QStringLiteral("Jaan"));
    store.setBirthDayText(QStringLiteral("31/02/1990"));
    store.setStreetAndNumberText(QStringLiteral("Pikk 1"));
    // Stays empty if the callback is not called, so the assertion after the save also proves that
    // the save went through.
    std::optional<CustomerUserModel> saved;
    store.onAddCustommer([&](const CustomerUserModel& c) { saved = c; });
    ASSERT_TRUE(saved);
    // The id is absent because the store was made without a customer.
    EXPECT_FALSE(saved->id);
    EXPECT_EQ(saved->firstName, "Jaan");
    // The last name and comment were never typed and have to stay absent, not turn into empty
    // texts.
    EXPECT_FALSE(saved->lastName);
    EXPECT_FALSE(saved->comment);
    // Filled in by the rules as empty texts.
    EXPECT_EQ(saved->phoneNumber, std::optional<std::string>(""));
    EXPECT_EQ(saved->emailAddress, std::optional<std::string>(""));
    ASSERT_TRUE(saved->birthday);
    const auto day = saved->birthday->parts();
    // February 1990 has 28 days, so 31/02 runs 31 - 28 = 3 days into March and is saved as 3
    // March, at midnight in local time.
    EXPECT_EQ(std::tie(day.year, day.month, day.day, day.hour), std::make_tuple(1990, 3, 3, 0));
    EXPECT_FALSE(saved->birthday->isUtc());
    // The street typed but not added goes with the customer.
    ASSERT_EQ(saved->customerAddresses.size(), 1u);
    EXPECT_EQ(saved->customerAddresses[0].address, std::optional<std::string>("Pikk 1"));
}

TEST(AddCustomerStateTest, UnchangedEditKeepsTheCustomer) {
    AddCustomerState store(mari());
    ASSERT_EQ(store.customerCreatedAddresses().size(), 1u);
    std::optional<CustomerUserModel> saved;
    store.onAddCustommer([&](const CustomerUserModel& c) { saved = c; });
    ASSERT_TRUE(saved);
    // The whole record is compared, so a field lost on the way through the form would show, the
    // address with its id 70 included. Two differences are expected: the absent e-mail becomes an
    // empty text, and the birthday loses its time.
    CustomerUserModel expected = mari();
    expected.emailAddress = "";
    // Reduced to the day of its own calendar, as a local midnight.
    expected.birthday = DateTime::fromParts({1990, 2, 14}, false);
    EXPECT_EQ(*saved, expected) << toText(*saved);
}

TEST(AddCustomerStateTest, AddressButtonRules) {
    AddCustomerState store;
    store.setFirstNameText(QStringLiteral("Jaan"));
    int added = 0;
    // Empty street: a bare mark that keeps saving disabled until a street is typed.
    store.onAddCustomerAddress([&] { ++added; });
    // Present but empty: the street is marked without a message. That alone is enough to disable
    // saving.
    EXPECT_EQ(store.addressErrorText(), Text(QString()));
    EXPECT_TRUE(store.isDisabledButton());
    // Typing any accepted street takes the mark away; 64 characters is still accepted.
    store.setStreetAndNumberText(QString(64, QLatin1Char('s')));
    EXPECT_FALSE(store.addressErrorText());

    store.setEntranceText(QStringLiteral("2"));
    store.onAddCustomerAddress([&] { ++added; });
    EXPECT_EQ(added, 1);
    ASSERT_EQ(store.customerCreatedAddresses().size(), 1u);
    // The entrance text ends up in the details of the new address.
    EXPECT_EQ(store.customerCreatedAddresses()[0].details, std::optional<std::string>("2"));
    // Adding empties the street field, so the same street is not added again by the next save. The
    // text is then present and empty, not absent.
    EXPECT_EQ(store.streetAndNumberText(), Text(QString()));
    EXPECT_FALSE(store.isDisabledButton());

    // 65 characters: nothing added, the translated error set.
    store.setStreetAndNumberText(QString(65, QLatin1Char('s')));
    store.onAddCustomerAddress([&] { ++added; });
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(store.addressErrorText());

    // An entrance alone blocks saving and marks the street.
    store.setStreetAndNumberText(QStringLiteral("Pikk 2"));
    // The valid street typed just before has cleared the length error, so the mark expected at the
    // end can come only from the entrance without a street.
    store.setStreetAndNumberText(QString());
    store.setEntranceText(QStringLiteral("B"));
    int saved = 0;
    store.onAddCustommer([&](const CustomerUserModel&) { ++saved; });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(store.addressErrorText(), Text(QString()));
}

// The store starts from a saved customer, and adding an address is the first action that starts
// the rules. The address has to be added first and the rules run after it, which is when the name
// and birthday texts are filled from the customer.
TEST(AddCustomerStateTest, FirstAddRunsTheRulesAfterItsOwnSteps) {
    AddCustomerState store(mari());
    store.setStreetAndNumberText(QStringLiteral("Pikk 1"));
    int added = 0;
    store.onAddCustomerAddress([&] { ++added; });
    EXPECT_EQ(added, 1);
    // The texts got the customer's values when the rules first ran.
    EXPECT_EQ(store.firstNameText(), Text(QStringLiteral("Mari")));
    EXPECT_EQ(store.birthDayText(), Text(QStringLiteral("14/02/1990")));
    EXPECT_TRUE(store.isValid());
    // The customer's own address and the one just added.
    EXPECT_EQ(store.customerCreatedAddresses().size(), 2u);
}

TEST(AddCustomerStateTest, DisposeStopsTheRules) {
    AddCustomerState store;
    // Starts the rules, so that there is something for dispose to stop.
    store.onAddCustommer([](const CustomerUserModel&) {});
    store.dispose();
    // clearAllData ran the rules once more: the empty first name is marked.
    EXPECT_TRUE(store.firstNameErrorText());
    store.setPhoneNumberText(QStringLiteral("abc"));
    // With live rules this name would clear the first name error and abc would mark the phone.
    // Both errors staying as they were shows that the setters no longer trigger anything.
    store.setFirstNameText(QStringLiteral("Jaan"));
    EXPECT_FALSE(store.phoneNumberErrorText());
    EXPECT_TRUE(store.firstNameErrorText());
    // Never built again.
    store.onAddCustommer([](const CustomerUserModel&) {});
    // The phone text is still wrong, so an error here would mean that the save had started the
    // rules again after dispose.
    EXPECT_FALSE(store.phoneNumberErrorText());
}

} // namespace
