#pragma once

#include "models/branch/loyalty_program_dto.h"
#include "models/printer/printer_configuration_dto.h"
#include "models/user/logged_user_dto.h"
#include "models/user/login_model.h"
#include "models/user/user_model.h"

#include <QCoroTask>
#include <QString>

// Sign-in, token renewal, employee switch, PIN check, the signed-in user and
// the branch's printer configuration and loyalty program.
class AuthRepository {
public:
    AuthRepository() = delete;

    // The answer as a JSON object ("accessToken", "refreshToken").
    static QCoro::Task<Json> logIn(LoginModel login);
    static QCoro::Task<LoggedUserDto> switchUser(QString pin, std::int64_t userId);
    // The signed-in user's id.
    static QCoro::Task<std::int64_t> sendPin(QString pin);
    static QCoro::Task<UserModel> getUser();
    static QCoro::Task<PrinterConfigurationDto> getCheckConfiguration(std::int64_t branchId);
    static QCoro::Task<LoyaltyProgramDto> getLoyaltyProgram(std::int64_t accountId);
};
