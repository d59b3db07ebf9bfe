#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The name, address and port that staff type for a printer, with their validation: the edit
// panel of the printers page and the add-printer dialog both build on it. While the reactions
// are installed every change is checked at once; before that the fields show no error.
class PrinterFormState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString deviceNameText READ deviceNameTextValue WRITE setDeviceNameText NOTIFY textsChanged)
    Q_PROPERTY(QString ipText READ ipTextValue WRITE setIpText NOTIFY textsChanged)
    Q_PROPERTY(QString portText READ portTextValue WRITE setPortText NOTIFY textsChanged)
    // undefined while valid, "" while invalid: the text field's red border without a message.
    Q_PROPERTY(QVariant deviceErrorNameText READ deviceErrorNameTextValue NOTIFY errorsChanged)
    Q_PROPERTY(QVariant ipErrorText READ ipErrorTextValue NOTIFY errorsChanged)
    Q_PROPERTY(QVariant portErrorText READ portErrorTextValue NOTIFY errorsChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY errorsChanged)
public:
    enum class Field { name, ip, port };

    using QObject::QObject;

    bool isValid() const { return !m_deviceErrorNameText && !m_ipErrorText && !m_portErrorText; }
    bool reactionsInstalled() const { return m_reactionsInstalled; }

    const std::optional<QString>& deviceNameText() const { return m_deviceNameText; }
    const std::optional<QString>& ipText() const { return m_ipText; }
    const std::optional<QString>& portText() const { return m_portText; }
    const std::optional<QString>& deviceErrorNameText() const { return m_deviceErrorNameText; }
    const std::optional<QString>& ipErrorText() const { return m_ipErrorText; }
    const std::optional<QString>& portErrorText() const { return m_portErrorText; }

    void setDeviceNameText(std::optional<QString> text) { setField(Field::name, std::move(text)); }
    void setIpText(std::optional<QString> text) { setField(Field::ip, std::move(text)); }
    void setPortText(std::optional<QString> text) { setField(Field::port, std::move(text)); }
    void setDeviceNameText(const QString& text) { setDeviceNameText(std::optional<QString>(text)); }
    void setIpText(const QString& text) { setIpText(std::optional<QString>(text)); }
    void setPortText(const QString& text) { setPortText(std::optional<QString>(text)); }

    void onChangedPrinterName(const std::optional<QString>& value);
    void onChangedPrinterIp(const std::optional<QString>& value);
    void onChangedPrinterPort(const std::optional<QString>& value);

    // All three fields filled and none in error.
    bool isComplete() const { return isValid() && m_deviceNameText && m_ipText && m_portText; }

signals:
    void textsChanged();
    void errorsChanged();

protected:
    // What a cleared field shows while the reactions are installed.
    virtual QString clearedText(Field) const { return QString(QLatin1String("")); }
    // What the field keeps of a new text.
    virtual std::optional<QString> kept(std::optional<QString> text) const { return text; }
    void setReactionsInstalled(bool installed) { m_reactionsInstalled = installed; }
    // Checks the fields as they stand (once the reactions are installed).
    void revalidate();

private:
    void setField(Field field, std::optional<QString> value);
    QString deviceNameTextValue() const { return m_deviceNameText.value_or(QString()); }
    QString ipTextValue() const { return m_ipText.value_or(QString()); }
    QString portTextValue() const { return m_portText.value_or(QString()); }
    static QVariant errorValue(const std::optional<QString>& error);
    QVariant deviceErrorNameTextValue() const { return errorValue(m_deviceErrorNameText); }
    QVariant ipErrorTextValue() const { return errorValue(m_ipErrorText); }
    QVariant portErrorTextValue() const { return errorValue(m_portErrorText); }

    std::optional<QString> m_deviceNameText;
    std::optional<QString> m_ipText;
    std::optional<QString> m_portText;
    std::optional<QString> m_deviceErrorNameText;
    std::optional<QString> m_ipErrorText;
    std::optional<QString> m_portErrorText;
    bool m_reactionsInstalled = false;
};

// A field's error: "" for an absent or empty text (the red border), none otherwise.
std::optional<QString> printerFieldError(const std::optional<QString>& value);
