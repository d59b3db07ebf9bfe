#pragma once

#include "models/core/record.h"

#include <string>

// An entry of the language menu: its shown name and the two parts of its locale.
struct LanguageCodeModel {
    std::string name;
    std::string code;
    std::string languageCode;

    QV_RECORD(LanguageCodeModel)
    static auto fields() {
        using X = LanguageCodeModel;
        return std::make_tuple(field("name", &X::name, Required), field("code", &X::code, Required),
                               field("languageCode", &X::languageCode, Required));
    }
};
