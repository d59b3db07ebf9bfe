/*
 * Describes a group placed above menu categories, with a translated name and a position;
 * categories point to it by id through their parentId, and the group itself holds no list of them.
 */
#pragma once

#include "models/core/localized_name.h"
#include "models/core/record.h"

// A level above the menu categories that gathers several of them.
struct ParrentGroupModel {
    std::int64_t id = 0;
    // Not marked Required, unlike the id and the name, and starts at 0.
    std::int64_t fakePosition = 0;
    LocalizedNames nameTranslations;

    std::string name(const std::string& languageCode) const {
        return localized_name::lookup(nameTranslations, languageCode);
    }

    QV_RECORD(ParrentGroupModel)
    static auto fields() {
        using X = ParrentGroupModel;
        return std::make_tuple(
            field("id", &X::id, Required), field("fakePosition", &X::fakePosition),
            keyed<LocalizedNameCodec>("nameTranslations", "name", &X::nameTranslations, Required));
    }
};
