/*
 * Renders route arguments as one line of text. The overload for an argument struct feeds its
 * fields to a TextForm in declaration order and closes it with done(). The overload for the
 * RouteArgs variant visits the held value and forwards it to the struct's own overload.
 */
#include "router/route_args.h"

namespace {
// Builds "Name{a: 1, b: null}" one field at a time.
class TextForm {
public:
    explicit TextForm(const char* name) : m_out(std::string(name) + "{") {}

    TextForm& add(const char* field, const std::string& value) {
        // The separator goes before a field, not after it, so the last one leaves no trailing
        // comma.
        if (!m_first)
            m_out += ", ";
        m_first = false;
        m_out += field;
        m_out += ": ";
        m_out += value;
        return *this;
    }
    // The explicit std::string selects the string overload. A bare literal would convert to bool
    // first and call this overload again without end.
    TextForm& add(const char* field, bool value) { return add(field, std::string(value ? "true" : "false")); }
    TextForm& add(const char* field, const std::optional<QString>& value) {
        return add(field, value ? value->toStdString() : std::string("null"));
    }
    TextForm& add(const char* field, const std::optional<OrderPostDto>& value) {
        return add(field, value ? ::toText(*value) : std::string("null"));
    }
    // The closing brace goes on a copy, so m_out stays open; with no fields added the result is
    // "Name{}".
    std::string done() { return m_out + "}"; }

private:
    std::string m_out;
    bool m_first = true;
};
} // namespace

std::string toText(const InitialRouteArgs& a) {
    return TextForm("InitialRouteArgs")
        .add("key", a.key)
        .add("showCashboxCloseToast", a.showCashboxCloseToast)
        .add("isShowSessionClosedToast", a.isShowSessionClosedToast)
        .done();
}

std::string toText(const NewOrderRouteArgs& a) {
    return TextForm("NewOrderRouteArgs")
        .add("type", enumText(a.type))
        .add("order", a.order)
        .add("isPay", a.isPay)
        .add("isEdit", a.isEdit)
        .add("key", a.key)
        .done();
}

std::string toText(const DeliveryOrderRouteArgs& a) {
    return TextForm("DeliveryOrderRouteArgs")
        .add("key", a.key)
        .add("order", a.order)
        .add("isEdit", a.isEdit)
        .done();
}

std::string toText(const DineinOrderRouteArgs& a) {
    return TextForm("DineinOrderRouteArgs")
        .add("order", a.order)
        .add("isPay", a.isPay)
        .add("isEdit", a.isEdit)
        .add("key", a.key)
        .done();
}

std::string toText(const PickupRouteArgs& a) {
    return TextForm("PickupRouteArgs")
        .add("order", a.order)
        .add("isPay", a.isPay)
        .add("isEdit", a.isEdit)
        .add("key", a.key)
        .done();
}

std::string toText(const QuickOrderRouteArgs& a) {
    return TextForm("QuickOrderRouteArgs")
        .add("order", a.order)
        .add("isPay", a.isPay)
        .add("isEdit", a.isEdit)
        .add("key", a.key)
        .done();
}

std::string toText(const RouteArgs& args) {
    return std::visit(
        [](const auto& a) -> std::string {
            // The branch must be settled at compile time: std::monostate converts to RouteArgs, so
            // toText(a) would come straight back here.
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                return "null";
            else
                return toText(a);
        },
        args);
}
