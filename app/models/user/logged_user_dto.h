#pragma once

#include "models/core/record.h"
#include "models/user/user_model.h"

#include <string>

// The reply of an employee switch: the new tokens and the acting user.
struct LoggedUserDto {
    std::string accessToken;
    std::string refreshToken;
    UserModel user;

    QV_RECORD(LoggedUserDto)
    static auto fields() {
        using X = LoggedUserDto;
        return std::make_tuple(field("accessToken", &X::accessToken, Required | Secret),
                               field("refreshToken", &X::refreshToken, Required | Secret),
                               field("user", &X::user, Required));
    }
};
