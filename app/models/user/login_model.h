#pragma once

#include "models/core/record.h"

#include <optional>
#include <string>

// The body of the sign-in (user name and password) and of the token refresh
// (refresh token alone). Written only.
struct LoginModel {
    std::optional<std::string> username;
    std::optional<std::string> password;
    std::optional<std::string> refreshToken;

    QV_RECORD(LoginModel)
    static auto fields() {
        using X = LoginModel;
        return std::make_tuple(field("username", &X::username), field("password", &X::password, Secret),
                               field("refreshToken", &X::refreshToken, Secret));
    }
};
