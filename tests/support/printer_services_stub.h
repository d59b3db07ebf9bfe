#pragma once

#include "store/printer/printer_services.h"

// Printing services of a branch with the kitchen stations Grill (1) and Bar (2) and nothing
// else: no network search, no USB printers, no repositories.
inline PrinterServices grillAndBarServices(std::int64_t branchId) {
    PrinterServices services;
    services.currentBranch = [branchId] {
        BranchModel branch;
        branch.id = branchId;
        return std::optional<BranchModel>(branch);
    };
    services.getStations = [](std::int64_t) -> QCoro::Task<ImmList<StationModel>> {
        co_return ImmList<StationModel>(std::vector<StationModel>{{1, "Grill"}, {2, "Bar"}});
    };
    return services;
}
