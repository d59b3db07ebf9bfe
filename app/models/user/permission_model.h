#pragma once

#include "constants/permission_type.h"
#include "models/core/record.h"

#include <cstdint>
#include <string>

// The backend sends permission codes ("m.possessions"); the record is written
// with the enumeration's own name, so a written permission does not read back.
struct PermissionCodeField {
    static PermissionType read(const Json& j) {
        if (!j.is_string())
            value_detail::throwKind(j, "a permission code text");
        return permissionCodetoEnum(j.get_ref<const std::string&>());
    }
    static Json write(PermissionType v) { return enumName(v); }
};

// One permission of a user's role.
struct PermissionModel {
    std::int64_t id = 0;
    PermissionType code = PermissionType::OTHER;
    std::string type;

    QV_RECORD(PermissionModel)
    static auto fields() {
        using X = PermissionModel;
        return std::make_tuple(field("id", &X::id, Required),
                               field<PermissionCodeField>("code", &X::code, Required),
                               field("type", &X::type, Required));
    }
};
