#pragma once

#include "models/cashdesk/session_business_entities_model.h"
#include "models/cashdesk/session_model.h"
#include "models/report/final_report_dto.h"

#include <QCoroTask>

#include <optional>

// Shifts and cash desks, the final report, and the Wolt and Bolt switches.
class CashDeskRepository {
public:
    CashDeskRepository() = delete;

    // The branch's open shift; none when there is none.
    static QCoro::Task<std::optional<SessionModel>> getSession(std::int64_t branchId);
    static QCoro::Task<SessionModel> createBusinessEntity(SessionBusinessEntitiesModel cashDesk);
    static QCoro::Task<SessionModel> createShiftEntity(SessionBusinessEntitiesModel cashDesk);
    static QCoro::Task<> closeShift(SessionBusinessEntitiesModel cashDesk);
    static QCoro::Task<> closeSession(SessionBusinessEntitiesModel cashDesk);
    // None when the answer is not a JSON object.
    static QCoro::Task<std::optional<FinalReportDto>> fetchFinalReport(std::int64_t sessionId,
                                                                       std::int64_t businessEntityId);
    static QCoro::Task<> updateBoltStatus(std::int64_t branchId, bool status);
    static QCoro::Task<> updateWoltStatus(std::int64_t branchId, bool status);
};
