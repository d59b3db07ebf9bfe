/*
 * Matches names against a search text by lowering them through QString; the caller lowers the
 * needle, and an empty needle matches any text name.
 */
#include "store/menu/name_search.h"

#include <QString>

namespace name_search {

std::string lower(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

bool anyNameContains(const LocalizedNames& names, const std::string& lowerNeedle) {
    for (const auto& [language, name] : names)
        if (name.is_string() && lower(name.get<std::string>()).find(lowerNeedle) != std::string::npos)
            return true;
    return false;
}

} // namespace name_search
