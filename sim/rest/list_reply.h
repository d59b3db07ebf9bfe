#pragma once

#include "rest/sim_http.h"

// One page {"item1": records, "item2": total} from the "offset" and "limit" of the query.
SimReply listReply(const Json& all, const SimRequest& request);
// Every element, as {"item1": …, "item2": count}.
SimReply wholeListReply(const Json& all);
SimReply byIdReply(const Json& array, std::int64_t id);
// The elements whose "branchId" is the one asked for; all without a branch filter.
Json ofBranch(const Json& all, const std::optional<QString>& branchId);
