#pragma once

#include "constants/enum_meta.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

QV_ENUM(ButtonColor, RED, GREEN, YELLOW, BLUE, WHITE, TRANSPARENT)
QV_ENUM(ButtonSize, SMALL, MEDIUM, LARGE)

// The colours, border and padding of a coloured button in one state.
struct ButtonStyle {
    Q_GADGET
    QML_VALUE_TYPE(buttonStyle)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(QColor overlay MEMBER overlay CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding CONSTANT)
    Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding CONSTANT)
    Q_PROPERTY(qreal radius MEMBER radius CONSTANT)
public:
    QColor background, foreground, overlay, border;
    qreal horizontalPadding = 24;
    qreal verticalPadding = 14;
    qreal radius = 32;

    friend bool operator==(const ButtonStyle&, const ButtonStyle&) = default;
};

namespace ElevatedButtonExtension {
// The style of every coloured button. darkTheme is the brightness of the theme the button is
// drawn in; a disabled button shows its background and foreground at half opacity and no border.
ButtonStyle buttonStyle(bool darkTheme, ButtonColor color = ButtonColor::GREEN,
                        ButtonSize size = ButtonSize::SMALL, bool disabled = false);
} // namespace ElevatedButtonExtension
