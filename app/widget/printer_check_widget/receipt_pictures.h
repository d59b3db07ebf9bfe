#pragma once

#include <QImage>
#include <QString>

// The small pictures of the receipts, drawn in black whatever their own colours.
namespace receipt_pictures {
inline const QString delivery = QStringLiteral(":/assets/icons/delivery.png");
inline const QString dineIn = QStringLiteral(":/assets/icons/Dine_in.png");
inline const QString pickUp = QStringLiteral(":/assets/icons/Pick_up.png");
inline const QString edited = QStringLiteral(":/assets/icons/is_edited.png");
// The picture with every pixel black, keeping its opacity.
QImage black(const QString& path);
} // namespace receipt_pictures
