#pragma once

#include "models/cashdesk/money_model.h"
#include "utils/decimal.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

// The counting behind the open and close cash-desk dialogs: seven notes and
// eight coins counted one by one, or one typed amount. Every sum is exact; the
// amount leaves the store as a double only when it is submitted. One instance
// per open dialog.
class CashDeskDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the cash-desk dialog with its expected amount and submit action")
    Q_PROPERTY(QVariantList banknots READ banknotsRows NOTIFY countsChanged)
    Q_PROPERTY(QVariantList coins READ coinsRows NOTIFY countsChanged)
    Q_PROPERTY(
        bool isDisableButton READ isDisableButton WRITE setIsDisableButton NOTIFY isDisableButtonChanged)
    Q_PROPERTY(bool isCustomInputMode READ isCustomInputMode NOTIFY isCustomInputModeChanged)
    Q_PROPERTY(bool isClosingMode READ isClosingMode CONSTANT)
    Q_PROPERTY(QString customCurrencyText READ customCurrencyText NOTIFY customCurrencyChanged)
    Q_PROPERTY(QString banknotsCurrencyText READ banknotsCurrencyText NOTIFY countsChanged)
    Q_PROPERTY(QString coinsCurrencyText READ coinsCurrencyText NOTIFY countsChanged)
    Q_PROPERTY(QString totalCurrencyText READ totalCurrencyText NOTIFY countsChanged)
    Q_PROPERTY(QString totalCurrencyPlain READ totalCurrencyPlain NOTIFY countsChanged)
    Q_PROPERTY(QString expectedAmountText READ expectedAmountText CONSTANT)
    Q_PROPERTY(QString differenseCoinsText READ differenseCoinsText NOTIFY countsChanged)
    Q_PROPERTY(bool isDifferenseCoinsNegative READ isDifferenseCoinsNegative NOTIFY countsChanged)
    Q_PROPERTY(QString differenseCustomText READ differenseCustomText NOTIFY customCurrencyChanged)
    Q_PROPERTY(bool isDifferenseCustomNegative READ isDifferenseCustomNegative NOTIFY customCurrencyChanged)
public:
    using SubmitAction = std::function<QCoro::Task<>(double amount)>;

    // expectedAmount: none when opening, the desk's expected cash when closing.
    CashDeskDialogState(std::optional<Decimal> expectedAmount, SubmitAction onSubmit,
                        QObject* parent = nullptr);

    const std::vector<MoneyModel>& banknots() const { return m_banknots; }
    const std::vector<MoneyModel>& coins() const { return m_coins; }
    bool isDisableButton() const { return m_isDisableButton; }
    bool isCustomInputMode() const { return m_isCustomInputMode; }
    const Decimal& customCurrency() const { return m_customCurrency; }
    const std::optional<Decimal>& expectedAmount() const { return m_expectedAmount; }
    bool isClosingMode() const { return m_expectedAmount.has_value(); }

    Decimal banknotsCurrency() const;
    Decimal coinsCurrency() const;
    Decimal totalCurrency() const { return banknotsCurrency() + coinsCurrency(); }
    // Counted or typed minus expected; negative means less cash than expected.
    Decimal differenseCoins() const { return totalCurrency() - m_expectedAmount.value_or(Decimal()); }
    Decimal differenseCustom() const { return m_customCurrency - m_expectedAmount.value_or(Decimal()); }

    // Restores the stored input mode (custom when the device never chose).
    void initState();
    // 0: the typed amount; any other tab: counting. Remembered on the device.
    Q_INVOKABLE void onChangedInputMode(int tabIndex);
    // Plus and minus of a row; a count never goes below zero.
    Q_INVOKABLE void changeBanknotsCount(int step, int index, bool isCoin);
    // The count typed into a row's field.
    Q_INVOKABLE void changeBanknotsCountFromTextField(int count, int index, bool isCoin);

    void setCustomCurrency(const Decimal& value);
    void setIsDisableButton(bool value);
    // The rule of the typed amount: empty or starting with "." is no amount
    // (submit disabled, amount 0); otherwise the exact decimal of the text.
    Q_INVOKABLE void onCustomTextChanged(const QString& text);
    // The text the amount field shows after it lost focus; an empty field
    // shows the amount again and submit is enabled.
    Q_INVOKABLE QString onCustomFieldFocusLost(const QString& text);

    // Hands the typed amount (custom mode) or the counted total to the submit action.
    QCoro::Task<> sendRequest();
    QString toString() const;

signals:
    void countsChanged();
    void isDisableButtonChanged();
    void isCustomInputModeChanged();
    void customCurrencyChanged();

private:
    std::vector<MoneyModel>* rowsOf(bool isCoin) { return isCoin ? &m_coins : &m_banknots; }
    void setCount(int index, bool isCoin, std::int64_t count);
    void setCustomInputMode(bool value);
    static QVariantList rows(const std::vector<MoneyModel>& list);
    QVariantList banknotsRows() const { return rows(m_banknots); }
    QVariantList coinsRows() const { return rows(m_coins); }
    QString customCurrencyText() const { return QString::fromStdString(m_customCurrency.toString()); }
    QString banknotsCurrencyText() const;
    QString coinsCurrencyText() const;
    QString totalCurrencyText() const;
    QString totalCurrencyPlain() const { return QString::fromStdString(totalCurrency().toStringAsFixed(2)); }
    QString expectedAmountText() const;
    QString differenseCoinsText() const;
    QString differenseCustomText() const;
    bool isDifferenseCoinsNegative() const { return differenseCoins().isNegative(); }
    bool isDifferenseCustomNegative() const { return differenseCustom().isNegative(); }

    std::optional<Decimal> m_expectedAmount;
    SubmitAction m_onSubmit;
    std::vector<MoneyModel> m_banknots;
    std::vector<MoneyModel> m_coins;
    bool m_isDisableButton = false;
    bool m_isCustomInputMode = true;
    Decimal m_customCurrency;
};
