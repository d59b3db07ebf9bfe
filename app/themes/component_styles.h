/*
 * Holds one theme's component colours as a plain value that QML can read. build() fills a set for
 * one brightness and lerp() blends two sets, handing each pair of colours to lerpColor(), which is
 * free-standing so that other styles can mix single colours too.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours the themes give the toolkit's own components (page and dialog backgrounds, tab
// bars, app bar, text buttons, input fields, check boxes, radios and switches).
struct ComponentStyles {
    // A gadget is copied by value and has no signals, so QML sees other colours only when it is
    // given another ComponentStyles.
    Q_GADGET
    QML_VALUE_TYPE(componentStyles)
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor CONSTANT)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor CONSTANT)
    Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground CONSTANT)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground CONSTANT)
    Q_PROPERTY(QColor popupMenuColor MEMBER popupMenuColor CONSTANT)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QColor tooltipColor MEMBER tooltipColor CONSTANT)
    Q_PROPERTY(QColor tabIndicator MEMBER tabIndicator CONSTANT)
    Q_PROPERTY(QColor tabLabelSelected MEMBER tabLabelSelected CONSTANT)
    Q_PROPERTY(QColor tabLabelUnselected MEMBER tabLabelUnselected CONSTANT)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT)
    Q_PROPERTY(QColor textButtonForeground MEMBER textButtonForeground CONSTANT)
    Q_PROPERTY(QColor textButtonBackground MEMBER textButtonBackground CONSTANT)
    Q_PROPERTY(QColor textButtonOverlay MEMBER textButtonOverlay CONSTANT)
    Q_PROPERTY(QColor elevatedButtonBackground MEMBER elevatedButtonBackground CONSTANT)
    Q_PROPERTY(QColor inputBorder MEMBER inputBorder CONSTANT)
    Q_PROPERTY(QColor inputEnabledBorder MEMBER inputEnabledBorder CONSTANT)
    Q_PROPERTY(QColor hintColor MEMBER hintColor CONSTANT)
    Q_PROPERTY(QColor inputLabelColor MEMBER inputLabelColor CONSTANT)
    Q_PROPERTY(QColor checkboxFill MEMBER checkboxFill CONSTANT)
    Q_PROPERTY(QColor radioFill MEMBER radioFill CONSTANT)
    Q_PROPERTY(QColor switchFill MEMBER switchFill CONSTANT)
    Q_PROPERTY(QColor controlOutline MEMBER controlOutline CONSTANT)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor CONSTANT)
public:
    // A new colour needs its property above, a value in build() and an entry in the member list of
    // lerp(). That method starts from a copy of this set, so a colour missing from its list would
    // keep this set's value at any t.
    QColor primaryColor, shadowColor, scaffoldBackground, dialogBackground, popupMenuColor, dividerColor,
        iconColor, tooltipColor, tabIndicator, tabLabelSelected, tabLabelUnselected, appBarBackground,
        appBarForeground, textButtonForeground, textButtonBackground, textButtonOverlay,
        elevatedButtonBackground, inputBorder, inputEnabledBorder, hintColor, inputLabelColor, checkboxFill,
        radioFill, switchFill, controlOutline, selectionColor;

    // Most values are written out in build() rather than taken from AppColorScheme, so a changed
    // primary or green there has to be changed here as well.
    static ComponentStyles build(bool dark);
    // Every colour mixed component by component: 0 gives this, 1 the other.
    ComponentStyles lerp(const ComponentStyles& other, double t) const;
    // Compares with QColor's own equality, which also looks at the colour model. build() and
    // lerpColor() both make their colours through fromRgba, so their results compare by component.
    friend bool operator==(const ComponentStyles&, const ComponentStyles&) = default;
};

// Each ARGB component mixed linearly.
QColor lerpColor(const QColor& a, const QColor& b, double t);
