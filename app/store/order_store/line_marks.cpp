/*
 * Compares the lines an order was saved with against its current ones and sets the new, edited and
 * deleted marks. pairLines matches the two lists by index, and markLines and
 * markLinesInScreenOrder hand each pair to a rule such as markByQuantity, differing only in the
 * order of their result. markMerged does without pairs, since one merged line can stand for
 * several saved ones, and shares out quantities instead. All work on copies and leave the lists
 * they are given unchanged.
 */
#include "store/order_store/line_marks.h"

#include <algorithm>

namespace LineMarks {

namespace {

// Sets all three marks at once, so no mark the line carried before survives.
OrderProductModel marked(OrderProductModel line, bool isNew, bool isEdited, bool isDeleted) {
    line.isNew = isNew;
    line.isEdited = isEdited;
    line.isDeleted = isDeleted;
    return line;
}

} // namespace

bool sameProduct(const OrderProductModel& a, const OrderProductModel& b) {
    return a.productId == b.productId;
}

bool sameProductInCourse(const OrderProductModel& a, const OrderProductModel& b) {
    return a.productId == b.productId && a.groupIndex == b.groupIndex;
}

std::vector<LinePair> pairLines(const std::vector<OrderProductModel>& saved,
                                const std::vector<OrderProductModel>& current, const SameKey& sameKey) {
    // Indexed by saved line; together with taken it keeps the pairing one to one over both passes.
    std::vector<std::optional<std::size_t>> partner(saved.size());
    std::vector<bool> taken(current.size(), false);
    auto pass = [&](bool equalOptions) {
        for (std::size_t s = 0; s < saved.size(); ++s) {
            if (partner[s])
                continue;
            for (std::size_t c = 0; c < current.size(); ++c) {
                if (taken[c] || !sameKey(saved[s], current[c]))
                    continue;
                if (equalOptions && !(saved[s].options == current[c].options))
                    continue;
                partner[s] = c;
                taken[c] = true;
                break;
            }
        }
    };
    // Equal options must claim their partners first. With a product saved without onions and then
    // plain, and only the plain one left, this pass pairs the two plain lines; the second pass
    // alone would give it to the first saved line and report the plain one as gone.
    pass(true);
    pass(false);
    std::vector<LinePair> pairs;
    for (std::size_t s = 0; s < saved.size(); ++s)
        pairs.push_back({s, partner[s]});
    for (std::size_t c = 0; c < current.size(); ++c)
        if (!taken[c])
            pairs.push_back({std::nullopt, c});
    return pairs;
}

// The rule gets null for the side a pair lacks. The pointers lead into the two given lists, so a
// rule must not keep them.
std::vector<OrderProductModel> markLines(const std::vector<OrderProductModel>& saved,
                                         const std::vector<OrderProductModel>& current,
                                         const SameKey& sameKey, const MarkRule& rule) {
    std::vector<OrderProductModel> result;
    for (const auto& pair : pairLines(saved, current, sameKey)) {
        const OrderProductModel* s = pair.saved ? &saved[*pair.saved] : nullptr;
        const OrderProductModel* c = pair.current ? &current[*pair.current] : nullptr;
        if (auto line = rule(s, c))
            result.push_back(std::move(*line));
    }
    return result;
}

std::vector<OrderProductModel> markLinesInScreenOrder(const std::vector<OrderProductModel>& saved,
                                                      const std::vector<OrderProductModel>& current,
                                                      const SameKey& sameKey, const MarkRule& rule) {
    // Pairs arrive in saved order, so each result is put in the slot of its current line; a slot
    // stays empty when the rule leaves that line out.
    std::vector<std::optional<OrderProductModel>> onScreen(current.size());
    std::vector<OrderProductModel> gone;
    for (const auto& pair : pairLines(saved, current, sameKey)) {
        const OrderProductModel* s = pair.saved ? &saved[*pair.saved] : nullptr;
        if (pair.current)
            onScreen[*pair.current] = rule(s, &current[*pair.current]);
        else if (auto line = rule(s, nullptr))
            gone.push_back(std::move(*line));
    }
    std::vector<OrderProductModel> result;
    for (auto& line : onScreen)
        if (line)
            result.push_back(std::move(*line));
    result.insert(result.end(), gone.begin(), gone.end());
    return result;
}

// At least one side must be given: with saved null, current is read unchecked. pairLines never
// produces a pair without both.
std::optional<OrderProductModel> markByQuantity(const OrderProductModel* saved,
                                                const OrderProductModel* current) {
    if (!saved)
        return current->isDeleted ? std::nullopt : std::optional(marked(*current, true, false, false));
    if (!current)
        return marked(*saved, false, false, true);
    if (current->quantity != saved->quantity)
        return marked(*current, false, true, false);
    if (current->isDeleted)
        return marked(*saved, false, false, true);
    // A hand-set price is an edit too: the server takes a line's price only from an edited line.
    return marked(*current, false, current->manualPrice != saved->manualPrice, false);
}

// For example, saved lines of 2 and 3 of one kind against a merged 4: the first keeps 2 unchanged,
// the second keeps 2 and is edited. Against a merged 7 both stay whole and a new line of 2
// follows.
std::vector<OrderProductModel> markMerged(const std::vector<OrderProductModel>& saved,
                                          const std::vector<OrderProductModel>& merged,
                                          const SameKey& sameKey) {
    // What each merged line still has to give out; saved lines draw it down in turn, so no unit is
    // counted twice.
    std::vector<std::int64_t> left;
    for (const auto& line : merged)
        left.push_back(line.quantity);
    std::vector<OrderProductModel> result;
    for (const auto& line : saved) {
        std::int64_t kept = 0;
        for (std::size_t m = 0; m < merged.size() && kept < line.quantity; ++m) {
            if (!sameKey(line, merged[m]))
                continue;
            const auto taken = std::min(left[m], line.quantity - kept);
            left[m] -= taken;
            kept += taken;
        }
        if (kept == 0) {
            result.push_back(marked(line, false, false, true));
        } else {
            // Copied from the saved line: of the merged line only the quantity is taken over here.
            auto edited = marked(line, false, kept != line.quantity, false);
            edited.quantity = kept;
            result.push_back(std::move(edited));
        }
    }
    for (std::size_t m = 0; m < merged.size(); ++m) {
        if (left[m] == 0)
            continue;
        // The surplus copies the merged line, with just the quantity no saved line took up.
        auto added = marked(merged[m], true, false, false);
        added.quantity = left[m];
        result.push_back(std::move(added));
    }
    return result;
}

std::vector<OrderProductModel> asSaved(const std::vector<OrderProductModel>& sent) {
    std::vector<OrderProductModel> lines;
    for (const auto& line : sent)
        if (!line.isDeleted)
            lines.push_back(marked(line, false, false, false));
    return lines;
}

} // namespace LineMarks
