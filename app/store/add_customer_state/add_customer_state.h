#pragma once

#include "models/customer/customer_user_model.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The add/edit customer form's texts, field errors and address list. It
// validates nothing until the first add-address or save; from then each of
// the six tracked texts re-runs its rule whenever it changes. Saving builds
// the record and hands it to the caller's callback; the store never calls the
// backend.
class AddCustomerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstNameText READ firstNameForView WRITE setFirstNameText NOTIFY textsChanged)
    Q_PROPERTY(QString lastNameText READ lastNameForView WRITE setLastNameText NOTIFY textsChanged)
    Q_PROPERTY(QString phoneNumberText READ phoneForView WRITE setPhoneNumberText NOTIFY textsChanged)
    Q_PROPERTY(QString emailText READ emailForView WRITE setEmailText NOTIFY textsChanged)
    Q_PROPERTY(QString birthDayText READ birthDayForView WRITE setBirthDayText NOTIFY textsChanged)
    Q_PROPERTY(QString commentText READ commentForView WRITE setCommentText NOTIFY textsChanged)
    Q_PROPERTY(
        QString streetAndNumberText READ streetForView WRITE setStreetAndNumberText NOTIFY textsChanged)
    Q_PROPERTY(QString entranceText READ entranceForView WRITE setEntranceText NOTIFY textsChanged)
    // undefined while no error is set; "" is an error without a message.
    Q_PROPERTY(QVariant firstNameErrorText READ firstNameErrorForView NOTIFY errorsChanged)
    Q_PROPERTY(QVariant phoneNumberErrorText READ phoneErrorForView NOTIFY errorsChanged)
    Q_PROPERTY(QVariant emailErrorText READ emailErrorForView NOTIFY errorsChanged)
    Q_PROPERTY(QVariant birthDayErrorText READ birthDayErrorForView NOTIFY errorsChanged)
    Q_PROPERTY(QVariant entranceErrorText READ entranceErrorForView NOTIFY errorsChanged)
    Q_PROPERTY(QVariant addressErrorText READ addressErrorForView NOTIFY errorsChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY errorsChanged)
    Q_PROPERTY(bool isDisabledButton READ isDisabledButton NOTIFY errorsChanged)
    Q_PROPERTY(QVariantList customerCreatedAddresses READ addressesForView NOTIFY addressesChanged)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY customerChanged)
    // The edited customer's birthday as the form shows it; empty without one.
    Q_PROPERTY(QString customerBirthDayText READ customerBirthDayText NOTIFY customerChanged)
    // The begun customer's texts the fields start from (firstName, lastName, phoneNumber,
    // emailAddress, comment): a later change of the record does not replace what is typed.
    Q_PROPERTY(QVariantMap customerTexts READ customerTexts NOTIFY customerChanged)
public:
    using Text = std::optional<QString>;
    using SaveCallback = std::function<void(const CustomerUserModel&)>;

    explicit AddCustomerState(QObject* parent = nullptr) : QObject(parent) {}
    explicit AddCustomerState(std::optional<CustomerUserModel> customer, QObject* parent = nullptr);
    ~AddCustomerState() override;

    // The form's first show: the customer to edit (none to add) and its
    // addresses as the starting list. Only the first call counts.
    Q_INVOKABLE void begin(const QVariant& customer);
    void begin(std::optional<CustomerUserModel> customer);

    const std::optional<CustomerUserModel>& customer() const { return m_customer; }
    bool isEdit() const { return m_customer.has_value(); }
    QString customerBirthDayText() const { return initialValue(BirthDay); }
    QVariantMap customerTexts() const;

    const Text& firstNameText() const { return m_texts[FirstName]; }
    const Text& lastNameText() const { return m_lastNameText; }
    const Text& phoneNumberText() const { return m_texts[Phone]; }
    const Text& emailText() const { return m_texts[Email]; }
    const Text& birthDayText() const { return m_texts[BirthDay]; }
    const Text& commentText() const { return m_commentText; }
    const Text& streetAndNumberText() const { return m_texts[Street]; }
    const Text& entranceText() const { return m_texts[Entrance]; }
    void setFirstNameText(const Text& text) { setTracked(FirstName, text); }
    void setLastNameText(const Text& text);
    void setPhoneNumberText(const Text& text) { setTracked(Phone, text); }
    void setEmailText(const Text& text) { setTracked(Email, text); }
    void setBirthDayText(const Text& text) { setTracked(BirthDay, text); }
    void setCommentText(const Text& text);
    void setStreetAndNumberText(const Text& text) { setTracked(Street, text); }
    void setEntranceText(const Text& text) { setTracked(Entrance, text); }
    // The form writes present texts.
    void setFirstNameText(const QString& text) { setFirstNameText(Text(text)); }
    void setLastNameText(const QString& text) { setLastNameText(Text(text)); }
    void setPhoneNumberText(const QString& text) { setPhoneNumberText(Text(text)); }
    void setEmailText(const QString& text) { setEmailText(Text(text)); }
    void setBirthDayText(const QString& text) { setBirthDayText(Text(text)); }
    void setCommentText(const QString& text) { setCommentText(Text(text)); }
    void setStreetAndNumberText(const QString& text) { setStreetAndNumberText(Text(text)); }
    void setEntranceText(const QString& text) { setEntranceText(Text(text)); }

    const Text& firstNameErrorText() const { return m_firstNameErrorText; }
    const Text& phoneNumberErrorText() const { return m_phoneNumberErrorText; }
    const Text& emailErrorText() const { return m_emailErrorText; }
    const Text& birthDayErrorText() const { return m_birthDayErrorText; }
    const Text& entranceErrorText() const { return m_entranceErrorText; }
    const Text& addressErrorText() const { return m_addressErrorText; }
    bool isValid() const { return m_isValid; }
    bool isDisabledButton() const;
    const std::vector<CustomerAddressModel>& customerCreatedAddresses() const { return m_addresses; }
    Q_INVOKABLE void removeAddressAt(int index);

    void setupReactions();
    void onChangedFirstName(const QString& text);
    void onChangedEmail(const QString& text);
    void onChangedPhoneNumber(const QString& text);
    void onChangedBirthday(const QString& text);
    void onChangedEntrance(const QString& text);
    void onChangedAddress(const QString& text);

    void onAddCustomerAddress(const std::function<void()>& onAdded);
    // The add button: addressAdded tells the form to clear its two fields.
    Q_INVOKABLE void addAddress();
    void onAddCustommer(const SaveCallback& onSave);
    Q_INVOKABLE void clearAllData();
    Q_INVOKABLE void dispose();

signals:
    void textsChanged();
    void errorsChanged();
    void addressesChanged();
    void customerChanged();
    void addressAdded();

private:
    enum Tracked { FirstName, Email, Phone, BirthDay, Entrance, Street, TrackedCount };

    // A batch of text changes whose rules run once, when the outermost ends.
    class Action {
    public:
        explicit Action(AddCustomerState& s) : m_s(s) { ++m_s.m_actionDepth; }
        ~Action() {
            if (--m_s.m_actionDepth == 0)
                m_s.runPendingRules();
        }
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        AddCustomerState& m_s;
    };

    void setTracked(Tracked field, const Text& text);
    void runPendingRules();
    void runRule(Tracked field, const QString& text);
    QString initialValue(Tracked field) const;
    void setError(Text& error, Text value);
    void setValid(bool value);

    QString firstNameForView() const { return m_texts[FirstName].value_or(QString()); }
    QString lastNameForView() const { return m_lastNameText.value_or(QString()); }
    QString phoneForView() const { return m_texts[Phone].value_or(QString()); }
    QString emailForView() const { return m_texts[Email].value_or(QString()); }
    QString birthDayForView() const { return m_texts[BirthDay].value_or(QString()); }
    QString commentForView() const { return m_commentText.value_or(QString()); }
    QString streetForView() const { return m_texts[Street].value_or(QString()); }
    QString entranceForView() const { return m_texts[Entrance].value_or(QString()); }
    static QVariant errorForView(const Text& error) { return error ? QVariant(*error) : QVariant(); }
    QVariant firstNameErrorForView() const { return errorForView(m_firstNameErrorText); }
    QVariant phoneErrorForView() const { return errorForView(m_phoneNumberErrorText); }
    QVariant emailErrorForView() const { return errorForView(m_emailErrorText); }
    QVariant birthDayErrorForView() const { return errorForView(m_birthDayErrorText); }
    QVariant entranceErrorForView() const { return errorForView(m_entranceErrorText); }
    QVariant addressErrorForView() const { return errorForView(m_addressErrorText); }
    QVariantList addressesForView() const;

    std::optional<CustomerUserModel> m_customer;
    bool m_begun = false;
    std::array<Text, TrackedCount> m_texts;
    Text m_lastNameText;
    Text m_commentText;
    Text m_firstNameErrorText;
    Text m_phoneNumberErrorText;
    Text m_emailErrorText;
    Text m_birthDayErrorText;
    Text m_entranceErrorText;
    Text m_addressErrorText;
    bool m_isValid = true;
    std::vector<CustomerAddressModel> m_addresses;

    // The reactions: built once, never again after dispose.
    bool m_reactionsBuilt = false;
    bool m_reactionsLive = false;
    // The text each rule last ran with; none before its first run.
    std::array<Text, TrackedCount> m_lastRun;
    int m_actionDepth = 0;
};
