/*
 * Turns the filter enumerations into lists that QML can show, leaving out platforms the current
 * branch is not subscribed to.
 */
#include "pages/dashboard/board_filter_choices.h"

#include "extensions/order_display_extension.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"

#include <QJSEngine>
#include <QVariantMap>

namespace {
// The label function returns a translation key, not translated text; the name is the enumeration's
// own, so a choice can be mapped back to its value.
template <class E> QVariantList choices(const std::vector<E>& values, QString (*label)(E)) {
    QVariantList out;
    for (E value : values)
        out << QVariantMap{{QStringLiteral("name"), QString::fromStdString(enumName(value))},
                           {QStringLiteral("label"), label(value)}};
    return out;
}
} // namespace

std::vector<PlatformFilterType> platformFilterChoices(const std::optional<BranchModel>& branch) {
    std::vector<PlatformFilterType> out;
    for (PlatformFilterType value : enumValues<PlatformFilterType>()) {
        // Without a branch this holds for BOLT, and the test below for WOLT, so both are left out.
        if (value == PlatformFilterType::BOLT && !(branch && branch->subscribedToBolt))
            continue;
        if (value == PlatformFilterType::WOLT && !(branch && branch->subscribedToWolt))
            continue;
        out.push_back(value);
    }
    return out;
}

BoardFilterChoices* BoardFilterChoices::create(QQmlEngine*, QJSEngine*) {
    return new BoardFilterChoices();
}

QVariantList BoardFilterChoices::platformChoices() const {
    auto& locator = ServiceLocator::instance();
    // Looked up on each call, so a replaced AuthState or a changed branch counts from the next
    // call on. An unregistered AuthState is treated as no branch.
    const auto branch =
        locator.isRegistered<AuthState>() ? locator.get<AuthState>().currentBranch() : std::nullopt;
    return choices(platformFilterChoices(branch), &PlatformFilterTypeExtension::translationKey);
}

QVariantList BoardFilterChoices::paymentStatusChoices() const {
    return choices(enumValues<PaymentStatusFilterType>(), &PaymentStatusFilterTypeExtension::translationKey);
}

QVariantList BoardFilterChoices::modeChoices() const {
    return choices(enumValues<ModeFilterType>(), &ModeFilterTypeExtension::translationKey);
}
