#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

// The 23 named colours that screens use instead of the toolkit's colour roles,
// one scheme per theme.
class AppColorScheme {
    Q_GADGET
    QML_VALUE_TYPE(appColorScheme)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surface1 MEMBER surface1 CONSTANT)
    Q_PROPERTY(QColor surface2 MEMBER surface2 CONSTANT)
    Q_PROPERTY(QColor cardBackground MEMBER cardBackground CONSTANT)
    Q_PROPERTY(QColor lightBackground MEMBER lightBackground CONSTANT)
    Q_PROPERTY(QColor lightBackground1 MEMBER lightBackground1 CONSTANT)
    Q_PROPERTY(QColor lightBackground2 MEMBER lightBackground2 CONSTANT)
    Q_PROPERTY(QColor translucentSurface MEMBER translucentSurface CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor onBackground MEMBER onBackground CONSTANT)
    Q_PROPERTY(QColor fieldBackground MEMBER fieldBackground CONSTANT)
    Q_PROPERTY(QColor lightColor MEMBER lightColor CONSTANT)
    Q_PROPERTY(QColor lightColor1 MEMBER lightColor1 CONSTANT)
    Q_PROPERTY(QColor lightText MEMBER lightText CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor red MEMBER red CONSTANT)
    Q_PROPERTY(QColor green MEMBER green CONSTANT)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
    Q_PROPERTY(QColor buttonBackground MEMBER buttonBackground CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
public:
    QColor primary, background, surface, surface1, surface2, cardBackground, lightBackground,
        lightBackground1, lightBackground2, translucentSurface, onPrimary, onBackground, fieldBackground,
        lightColor, lightColor1, lightText, textColor, secondaryText, red, green, blue, buttonBackground,
        shadow;

    static constexpr int slotCount = 23;
    // The slots in declaration order (slot 1 is primary).
    std::array<QColor*, slotCount> colorSlots();
    std::array<const QColor*, slotCount> colorSlots() const;

    // Slot by slot, each ARGB component mixed linearly: 0 gives this scheme, 1 the other.
    AppColorScheme lerp(const AppColorScheme& other, double t) const;

    static AppColorScheme light();
    static AppColorScheme dark();

    friend bool operator==(const AppColorScheme& a, const AppColorScheme& b);
};

// 0xAARRGGBB with the alpha set to the given percent of 255, rounded half away from zero.
QColor withOpacityPercent(QRgb argb, int percent);

namespace DarkBlue {
inline constexpr QRgb shade50 = 0xFFDEDFE1, shade100 = 0xFF858DA0, shade200 = 0xFF777F91,
                      shade300 = 0xFF5A6172, shade400 = 0xFF3E4454, shade500 = 0xFF212735,
                      shade600 = 0xFF1A1F2A, shade700 = 0xFF0F1218;
inline constexpr QRgb color = shade500;
} // namespace DarkBlue
