/*
 * Turns JSON arrays of the simulator's state into replies: a page, a whole list, one record or a
 * 404, with a filter by branch to narrow a list first.
 */
#include "rest/list_reply.h"

#include "rest/sim_state.h"

SimReply listReply(const Json& all, const SimRequest& request) {
    // A negative offset counts as 0; one past the end gives an empty page, still with the full
    // total.
    const auto offset = std::max<std::int64_t>(0, request.queryInt("offset", 0));
    const auto limit = request.queryInt("limit", -1);
    Json page = Json::array();
    for (std::int64_t i = offset; i < static_cast<std::int64_t>(all.size()); ++i) {
        // Without a limit, or with a negative one, the page runs to the end.
        if (limit >= 0 && static_cast<std::int64_t>(page.size()) >= limit)
            break;
        page.push_back(all[static_cast<std::size_t>(i)]);
    }
    return SimReply::json({{"item1", page}, {"item2", all.size()}});
}

SimReply wholeListReply(const Json& all) {
    return SimReply::json({{"item1", all}, {"item2", all.size()}});
}

SimReply byIdReply(const Json& array, std::int64_t id) {
    if (const Json* found = findById(array, id))
        return SimReply::json(*found);
    return SimReply::message(404, "not_found");
}

Json ofBranch(const Json& all, const std::optional<QString>& branchId) {
    if (!branchId)
        return all;
    Json matching = Json::array();
    // An element without a branchId counts as branch 0.
    for (const auto& element : all)
        if (element.value("branchId", std::int64_t{0}) == branchId->toLongLong())
            matching.push_back(element);
    return matching;
}
