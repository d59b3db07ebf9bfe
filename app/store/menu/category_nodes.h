#pragma once

#include "models/menu/parse_category_model.h"

#include <QVariantList>

#include <string>
#include <vector>

// The menu tree as the category columns draw it: per node {isGroup, id,
// name} and, for a category, "count" (its products, whatever the screen's
// search or filters); a group's "children" holds its categories. Groups
// without categories are left out. Names are in the given language.
QVariantList categoryNodes(const std::vector<ParseCategoryModel>& tree, const std::string& languageCode);
