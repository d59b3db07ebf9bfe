#include "models/branch/payment_methods_model.h"

namespace {
// The dark theme shows the accent at 10 % opacity, the light theme a pale tint.
constexpr std::uint32_t kDarkAlpha = 0x1A000000u;

struct TileColours {
    std::uint32_t accent;
    std::uint32_t light;
};

TileColours coloursFor(const std::string& name) {
    if (name == "Bonus")
        return {0xFF5C5Cu, 0xFFFFEDEDu};
    if (name == "Online" || name == "Card")
        return {0x408CFFu, 0xFFDBE9FFu};
    if (name == "Cash")
        return {0x6DCD77u, 0xFFE7FFE8u};
    return {0xFFD335u, 0xFFFFF6DEu};
}
} // namespace

std::uint32_t PaymentMethodsModel::color(bool darkTheme) const {
    const auto c = coloursFor(name);
    return darkTheme ? (kDarkAlpha | c.accent) : c.light;
}
