/*
 * Holds what is typed into the customer form, checks it and turns it into a record. A tracked text
 * enters through setTracked, which stores and signals it; runPendingRules then runs the rule of
 * each text that differs from the one its rule last saw. The rules write the error texts and the
 * valid flag, and isDisabledButton combines these to decide whether onAddCustommer may build a
 * record. Work that changes several texts opens an Action, so that the rules see only the final
 * state.
 */
#include "store/add_customer_state/add_customer_state.h"

#include "models/core/record_variant.h"
#include "providers/translation/translate_key.h"
#include "store/add_customer_state/customer_field_rules.h"

namespace {

// Inclusive, and counted in UTF-16 units as QString::size() does: 64 pass, 65 fail, and a
// character outside the basic plane counts as two.
constexpr qsizetype maxLength = 64;

// Keeps "never set" apart from "set to empty": nullopt stays nullopt, while an empty text becomes
// a present empty string.
std::optional<std::string> toStd(const std::optional<QString>& text) {
    return text ? std::optional(text->toStdString()) : std::nullopt;
}

} // namespace

// Uses up the one begin() that counts, so a later begin() on this object changes nothing.
AddCustomerState::AddCustomerState(std::optional<CustomerUserModel> customer, QObject* parent)
    : QObject(parent) {
    begin(std::move(customer));
}

AddCustomerState::~AddCustomerState() = default;

void AddCustomerState::begin(const QVariant& customer) {
    begin(recordFromVariant<CustomerUserModel>(customer));
}

void AddCustomerState::begin(std::optional<CustomerUserModel> customer) {
    // A second begin would overwrite the address list and lose the addresses added or removed
    // since the first.
    if (m_begun)
        return;
    m_begun = true;
    m_customer = std::move(customer);
    // Only the addresses are taken over here. The tracked texts stay unset until runPendingRules
    // fills them from the customer.
    if (m_customer)
        m_addresses = m_customer->customerAddresses.toVector();
    emit customerChanged();
    emit addressesChanged();
}

// The last name has no rule, so no rules run here. It stays unset until someone writes it, and
// onAddCustommer relies on that to tell an untouched field from a cleared one.
void AddCustomerState::setLastNameText(const Text& text) {
    if (m_lastNameText == text)
        return;
    m_lastNameText = text;
    emit textsChanged();
}

void AddCustomerState::setCommentText(const Text& text) {
    if (m_commentText == text)
        return;
    m_commentText = text;
    emit textsChanged();
}

void AddCustomerState::setTracked(Tracked field, const Text& text) {
    // An unset text and an empty one compare as different, so a first write of "" is stored and
    // signalled.
    if (m_texts[field] == text)
        return;
    m_texts[field] = text;
    emit textsChanged();
    // Inside an Action the rules are left to its destructor.
    if (m_actionDepth == 0)
        runPendingRules();
}

void AddCustomerState::runPendingRules() {
    if (!m_reactionsLive)
        return;
    for (int i = 0; i < TrackedCount; ++i) {
        const auto field = static_cast<Tracked>(i);
        // A field nobody wrote takes the customer's stored value. Editing "Anna" without typing
        // therefore checks "Anna", not an empty name. As no rule has run yet on the first pass,
        // all six run then.
        if (!m_texts[field]) {
            m_texts[field] = initialValue(field);
            emit textsChanged();
        }
        if (m_lastRun[field] == m_texts[field])
            continue;
        // Recorded before the rule runs: a slot on errorsChanged may write a text and re-enter
        // this loop, which must not start the same rule again for the same text.
        m_lastRun[field] = m_texts[field];
        runRule(field, *m_texts[field]);
    }
}

void AddCustomerState::runRule(Tracked field, const QString& text) {
    switch (field) {
    case FirstName:
        return onChangedFirstName(text);
    case Email:
        return onChangedEmail(text);
    case Phone:
        return onChangedPhoneNumber(text);
    case BirthDay:
        return onChangedBirthday(text);
    case Entrance:
        return onChangedEntrance(text);
    case Street:
        return onChangedAddress(text);
    // Only the size of the arrays, never a field; listed so that the switch covers the whole enum.
    case TrackedCount:
        break;
    }
}

// Reads the begun customer, not the typed texts; a missing customer or value gives an empty
// string.
QVariantMap AddCustomerState::customerTexts() const {
    const auto text = [](const std::optional<std::string>& value) {
        return QString::fromStdString(value.value_or(std::string()));
    };
    return {{QStringLiteral("firstName"), initialValue(FirstName)},
            {QStringLiteral("lastName"), m_customer ? text(m_customer->lastName) : QString()},
            {QStringLiteral("phoneNumber"), initialValue(Phone)},
            {QStringLiteral("emailAddress"), initialValue(Email)},
            {QStringLiteral("comment"), m_customer ? text(m_customer->comment) : QString()}};
}

QString AddCustomerState::initialValue(Tracked field) const {
    if (!m_customer)
        return QString();
    switch (field) {
    case FirstName:
        return QString::fromStdString(m_customer->firstName);
    case Email:
        return QString::fromStdString(m_customer->emailAddress.value_or(""));
    case Phone:
        return QString::fromStdString(m_customer->phoneNumber.value_or(""));
    case BirthDay:
        return m_customer->birthday ? customer_field_rules::formatBirthday(*m_customer->birthday) : QString();
    // Street and entrance start empty: the customer's existing addresses are in the list, and
    // these two fields are for a new one.
    default:
        return QString();
    }
}

// Signals only on a real change. Unset means no error, so going from unset to "" counts as one.
void AddCustomerState::setError(Text& error, Text value) {
    if (error == value)
        return;
    error = std::move(value);
    emit errorsChanged();
}

void AddCustomerState::setValid(bool value) {
    if (m_isValid == value)
        return;
    m_isValid = value;
    emit errorsChanged();
}

// Tests whether an error is present, not its text, so an empty error disables as well. The
// first-name error is not listed because its rule sets m_isValid to false along with it.
bool AddCustomerState::isDisabledButton() const {
    return !m_isValid || m_addressErrorText || m_phoneNumberErrorText || m_entranceErrorText ||
           m_emailErrorText || m_birthDayErrorText;
}

void AddCustomerState::removeAddressAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_addresses.size()))
        return;
    m_addresses.erase(m_addresses.begin() + index);
    emit addressesChanged();
}

QVariantList AddCustomerState::addressesForView() const {
    QVariantList out;
    for (const auto& address : m_addresses)
        out.append(recordToVariant(address));
    return out;
}

// m_reactionsBuilt is not reset by dispose(), so a call after it returns at once and the rules
// stay off.
void AddCustomerState::setupReactions() {
    if (m_reactionsBuilt)
        return;
    m_reactionsBuilt = true;
    m_reactionsLive = true;
    // Only the first-name rule sets this back to true, and it is among the rules of the first
    // pass.
    setValid(false);
    // Inside an action the first runs wait for its end, like any change.
    if (m_actionDepth == 0)
        runPendingRules();
}

// The one rule that also drives m_isValid, since the first name is the only required text: length
// 0 and 65 or more are invalid, 1 to 64 valid.
void AddCustomerState::onChangedFirstName(const QString& text) {
    if (text.isEmpty()) {
        setError(m_firstNameErrorText, QStringLiteral("validationsMessage.firstNameValid"));
        setValid(false);
    } else if (text.size() <= maxLength) {
        setError(m_firstNameErrorText, std::nullopt);
        setValid(true);
    } else {
        setError(m_firstNameErrorText, QStringLiteral("validationsMessage.maxLenghtError"));
        setValid(false);
    }
}

// Email, phone and birthday are optional: an empty text clears the error, and only a filled one is
// tested.
void AddCustomerState::onChangedEmail(const QString& text) {
    setError(m_emailErrorText, text.isEmpty() || customer_field_rules::isValidEmail(text)
                                   ? Text()
                                   : Text(QStringLiteral("validationsMessage.emailValid")));
}

void AddCustomerState::onChangedPhoneNumber(const QString& text) {
    setError(m_phoneNumberErrorText, text.isEmpty() || customer_field_rules::isValidPhoneNumber(text)
                                         ? Text()
                                         : Text(QStringLiteral("validationsMessage.phoneNumberValid")));
}

void AddCustomerState::onChangedBirthday(const QString& text) {
    setError(m_birthDayErrorText, text.isEmpty() || customer_field_rules::isPastBirthday(text)
                                      ? Text()
                                      : Text(QStringLiteral("validationsMessage.birthDayDateValid")));
}

void AddCustomerState::onChangedEntrance(const QString& text) {
    setError(m_entranceErrorText,
             text.size() > maxLength
                 ? Text(translateKey(QStringLiteral("validationsMessage.entranceApartmentValid")))
                 : Text());
}

// An empty street leaves the error as it is. onAddCustomerAddress sets its empty-street error
// inside an Action, and this rule may run right afterwards with ""; clearing here would wipe that
// error before it is seen.
void AddCustomerState::onChangedAddress(const QString& text) {
    if (text.size() > maxLength)
        setError(m_addressErrorText,
                 translateKey(QStringLiteral("validationsMessage.streetNameIsTooLongValid")));
    else if (!text.isEmpty())
        setError(m_addressErrorText, std::nullopt);
}

void AddCustomerState::onAddCustomerAddress(const std::function<void()>& onAdded) {
    // Opened before setupReactions so that the first rule runs also wait. On success they see the
    // two cleared fields rather than the address just added.
    Action action(*this);
    setupReactions();
    const QString street = m_texts[Street].value_or(QString());
    const QString entrance = m_texts[Entrance].value_or(QString());
    if (!street.isEmpty() && street.size() <= maxLength && entrance.size() <= maxLength) {
        setError(m_addressErrorText, std::nullopt);
        CustomerAddressModel address;
        address.address = street.toStdString();
        address.details = entrance.toStdString();
        m_addresses.push_back(std::move(address));
        emit addressesChanged();
        setStreetAndNumberText(QString());
        setEntranceText(QString());
        // Runs while the Action is still open, so texts written by the callback are checked
        // together with the rest.
        if (onAdded)
            onAdded();
    } else if (street.isEmpty()) {
        // A street or entrance that is too long gets no error here; its own rule reports it when
        // the Action ends.
        setError(m_addressErrorText, QString());
    }
}

void AddCustomerState::addAddress() {
    onAddCustomerAddress([this] { emit addressAdded(); });
}

void AddCustomerState::onAddCustommer(const SaveCallback& onSave) {
    // No Action is open here, so on the first save the rules run at once and the check below reads
    // their results.
    setupReactions();
    if (isDisabledButton())
        return;
    const QString street = m_texts[Street].value_or(QString());
    const QString entrance = m_texts[Entrance].value_or(QString());
    // An entrance without a street would be lost, so the save is refused. The error disables the
    // button until onChangedAddress clears it for a typed street.
    if (street.isEmpty() && !entrance.isEmpty()) {
        setError(m_addressErrorText, QString());
        return;
    }
    setError(m_addressErrorText, std::nullopt);

    // A copy, so that an address typed but not added goes into the record without joining the
    // list: two listed and one typed give three saved, and a repeated save does not add it twice.
    std::vector<CustomerAddressModel> addresses = m_addresses;
    if (!street.isEmpty()) {
        CustomerAddressModel typed;
        typed.address = street.toStdString();
        typed.details = entrance.toStdString();
        addresses.push_back(std::move(typed));
    }
    const QString birthDay = m_texts[BirthDay].value_or(QString());
    const auto birthday = birthDay.isEmpty() ? std::nullopt : customer_field_rules::readBirthday(birthDay);

    // Starting from the edited customer keeps the values this form does not write.
    CustomerUserModel record = m_customer.value_or(CustomerUserModel{});
    record.firstName = m_texts[FirstName].value_or(QString()).toStdString();
    // On an edit, an unset last name or comment was never touched and keeps its stored value. The
    // tracked texts need no such test, because the rules have already filled them from the
    // customer.
    if (!m_customer || m_lastNameText)
        record.lastName = toStd(m_lastNameText);
    record.phoneNumber = toStd(m_texts[Phone]);
    record.emailAddress = toStd(m_texts[Email]);
    record.birthday = birthday;
    if (!m_customer || m_commentText)
        record.comment = toStd(m_commentText);
    record.customerAddresses = ImmList<CustomerAddressModel>(std::move(addresses));
    if (onSave)
        onSave(record);
}

// Writes empty texts rather than unset ones, which runPendingRules would fill from the customer
// again. The customer and the address list are kept.
void AddCustomerState::clearAllData() {
    Action action(*this);
    setCommentText(QString());
    setEmailText(QString());
    setStreetAndNumberText(QString());
    setEntranceText(QString());
    setBirthDayText(QString());
    setLastNameText(QString());
    setPhoneNumberText(QString());
    setFirstNameText(QString());
}

void AddCustomerState::dispose() {
    // Cleared while the rules are still on, so that they run once more on the empty texts;
    // afterwards texts are stored and signalled without being checked.
    clearAllData();
    m_reactionsLive = false;
}
