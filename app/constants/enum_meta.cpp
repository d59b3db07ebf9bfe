#include "constants/enum_meta.h"

namespace enum_detail {

std::vector<std::string> splitNames(std::string_view list) {
    std::vector<std::string> out;
    std::string current;
    for (char c : list) {
        if (c == ',') {
            out.push_back(current);
            current.clear();
        } else if (c != ' ' && c != '\n' && c != '\t') {
            current.push_back(c);
        }
    }
    if (!current.empty())
        out.push_back(current);
    return out;
}

} // namespace enum_detail

std::string unsupportedEnumMessage(std::string_view typeName, std::string_view text,
                                   const std::vector<std::string>& names) {
    // Appended piece by piece: GCC 12 at -O2 and above warns wrongly (-Wrestrict) about
    // a literal + std::string.
    std::string msg = "\"";
    msg.append(text).append("\" is not a value of ").append(typeName).append("; supported: ");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            msg += ", ";
        msg += names[i];
    }
    return msg;
}
