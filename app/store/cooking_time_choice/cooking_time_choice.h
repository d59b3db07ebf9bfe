#pragma once

#include "models/order/order_post_dto.h"
#include "utils/date_time.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>

class OrderStoreBase;

// The cooking minutes chosen for one order: a preset or a custom time of
// hours and ten-minute steps, what is left of the cooking time of an order
// being edited, and the range the custom time may take. The new-order page
// and the online dialogs hold one in a TimePageState; the other order stores
// embed one over themselves.
class CookingTimeChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by an order store or a TimePageState")
    Q_PROPERTY(bool isCustom READ isCustom WRITE setIsCustom NOTIFY choiceChanged)
    Q_PROPERTY(int selectedHour READ selectedHour WRITE setSelectedHour NOTIFY choiceChanged)
    Q_PROPERTY(
        int selectedCustomMinute READ selectedCustomMinute WRITE setSelectedCustomMinute NOTIFY choiceChanged)
    Q_PROPERTY(int selectedMinute READ selectedMinute WRITE setSelectedMinute NOTIFY choiceChanged)
    Q_PROPERTY(int minutes READ minutes NOTIFY choiceChanged)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY orderChanged)
    Q_PROPERTY(int time READ time NOTIFY orderChanged)
    Q_PROPERTY(bool hasTime READ hasTime NOTIFY orderChanged)
    Q_PROPERTY(bool limitByDeadline READ limitByDeadline CONSTANT)
    Q_PROPERTY(int maximum READ maximum NOTIFY limitsChanged)
    Q_PROPERTY(QList<int> presets READ availibleCookingMinutes NOTIFY limitsChanged)
    Q_PROPERTY(QList<int> hours READ hours NOTIFY limitsChanged)
    Q_PROPERTY(int largestHour READ largestHour NOTIFY limitsChanged)
    Q_PROPERTY(QList<int> customMinutes READ customMinutes NOTIFY limitsChanged)
    Q_PROPERTY(bool isPlatformWolt READ isPlatformWolt NOTIFY orderChanged)
    Q_PROPERTY(int cookingTime READ cookingTime NOTIFY orderChanged)
    Q_PROPERTY(QString orderType READ orderType NOTIFY orderChanged)
    Q_PROPERTY(bool timeShowsHours READ timeShowsHours NOTIFY orderChanged)
    Q_PROPERTY(int timeHours READ timeHours NOTIFY orderChanged)
    Q_PROPERTY(int timeMinutes READ timeMinutes NOTIFY orderChanged)
public:
    using Clock = std::function<DateTime()>;

    // The custom range without a deadline: 12 hours 50 minutes.
    static constexpr int kFullRange = 770;

    // How a failed confirm is told.
    enum FailureText {
        // Always "errors.unexpectedError".
        UnexpectedError,
        // The failed request's own message ("errors.unexpectedError" when not HTTP).
        RequestMessage,
        // The failed check's message, else "errors.unexpectedError".
        CheckMessage,
    };
    Q_ENUM(FailureText)

    // Reads `store`'s live order and saved copy. With `limitByDeadline` the
    // custom time may not run past the order's deadline.
    explicit CookingTimeChoice(OrderStoreBase& store, bool limitByDeadline = false,
                               QObject* parent = nullptr);

    bool isCustom() const { return m_isCustom; }
    void setIsCustom(bool value);
    int selectedHour() const { return m_selectedHour; }
    void setSelectedHour(int value);
    int selectedCustomMinute() const { return m_selectedCustomMinute; }
    void setSelectedCustomMinute(int value);
    int selectedMinute() const { return m_selectedMinute; }
    void setSelectedMinute(int value);
    // A preset tapped: its minutes, or 0 for the custom time (whose hours and
    // minutes keep their last values).
    Q_INVOKABLE void choosePreset(int preset);

    int minutes() const;
    // The order is being edited: the order not saved yet, else its saved
    // copy, is past New.
    bool isEdit() const;
    // Cooking minutes left on an order being edited (0 when not editing);
    // negative once the cooking end has passed.
    int time() const;
    // The time left is known: editing, and the time the end counts from is there.
    bool hasTime() const;
    bool limitByDeadline() const { return m_limitByDeadline; }
    // The longest custom time in minutes.
    int maximum() const;
    QList<int> availibleCookingMinutes() const;
    // 1 up to the hours of the maximum, made on first use and kept.
    QList<int> hours() const;
    int largestHour() const { return maximum() / 60; }
    // The minute steps offered for the selected hour.
    QList<int> customMinutes() const;
    bool isPlatformWolt() const;
    int cookingTime() const;
    // The live order's type name ("Online", "PickUp", …).
    QString orderType() const;
    // The time left as the header tells it: hours (truncated toward zero,
    // signed) and the minutes beyond them once it is an hour or more either
    // way, else the minutes alone; the minutes are never signed.
    bool timeShowsHours() const;
    int timeHours() const;
    int timeMinutes() const;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Tells the limits to redraw (the deadline moves closer as time passes).
    Q_INVOKABLE void refresh() { emit limitsChanged(); }

    // The text a failed confirm shows.
    static QString failureText(FailureText kind, std::exception_ptr error);

    // One value per line, for logs.
    QString describe() const;

signals:
    void choiceChanged();
    void orderChanged();
    void limitsChanged();

private:
    const OrderPostDto& liveOrder() const;
    const OrderPostDto& editedOrder() const;
    std::optional<int> timeLeft() const;
    void changed();

    QPointer<OrderStoreBase> m_store;
    bool m_limitByDeadline;
    Clock m_clock = [] { return DateTime::now(); };
    bool m_isCustom = false;
    int m_selectedHour = 1;
    int m_selectedCustomMinute = 0;
    int m_selectedMinute = 1;
    mutable std::optional<QList<int>> m_hours;
};
