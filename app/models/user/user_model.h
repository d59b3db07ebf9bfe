#pragma once

#include "models/branch/business_entities_model.h"
#include "models/core/record.h"
#include "models/user/permission_model.h"

#include <cstdint>
#include <optional>
#include <string>

// A staff user of the account: the signed-in user and the acting user.
struct UserModel {
    std::optional<std::int64_t> id;
    std::optional<std::string> email;
    std::optional<DateTime> created;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::int64_t> accountId;
    std::optional<BusinessEntitiesModel> businessEntity;
    // Absent when the reply has no "permissions": absent is not an empty list.
    std::optional<ImmList<PermissionModel>> permissions;

    std::string fullName() const { return firstName.value_or("") + " " + lastName.value_or(""); }
    // May this user open and close cash-desk sessions?
    bool hasPermission() const {
        if (!permissions)
            return false;
        for (const auto& p : *permissions)
            if (p.code == PermissionType::MANAGE_POS_SESSIONS)
                return true;
        return false;
    }

    QV_RECORD(UserModel)
    static auto fields() {
        using X = UserModel;
        return std::make_tuple(field("id", &X::id), field("email", &X::email), field("created", &X::created),
                               field("firstName", &X::firstName), field("lastName", &X::lastName),
                               field("accountId", &X::accountId), field("businessEntity", &X::businessEntity),
                               field("permissions", &X::permissions));
    }
};
