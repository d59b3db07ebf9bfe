/*
 * Edits the lines of an order, which are held in groups, together with the index of the selected
 * group. An editing method opens a ChangeNotice, checks its indexes through groupAt, lineAt or
 * checkIndex, copies the group's list to a vector, changes the copy and puts it back with
 * storeGroup. Misuse throws std::logic_error before the groups are touched. Lines are matched by
 * product id, so adding, moving or merging a product already in the target group raises its
 * quantity instead of creating a second line.
 */
#include "store/OrderProductsState/order_products_state.h"

#include "extensions/product_groups.h"
#include "hooks/change_notice.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Price, edits and the deleted flag play no part, so lines that differ in these still merge.
bool sameProduct(const OrderProductModel& a, const OrderProductModel& b) {
    return a.productId == b.productId;
}

// Returns lines.end() when there is no match. The iterator points into the caller's vector and is
// invalid once that grows.
std::vector<OrderProductModel>::iterator findSameProduct(std::vector<OrderProductModel>& lines,
                                                         const OrderProductModel& line) {
    return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return sameProduct(l, line); });
}

OrderProductModel withQuantity(const OrderProductModel& line, std::int64_t quantity) {
    return copyWith(line, set(&OrderProductModel::quantity, quantity));
}

[[noreturn]] void misuse(const std::string& what) {
    throw std::logic_error("OrderProductsState: " + what);
}

// Valid indexes run from 0 to size - 1. Index 3 in a group of three fails with "line index 3 out
// of range (3)".
void checkIndex(int index, std::size_t size, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        misuse(std::string(what) + " " + std::to_string(index) + " out of range (" + std::to_string(size) +
               ")");
}

} // namespace

OrderProductsState::OrderProductsState(QObject* parent) : QObject(parent) {}

OrderProductsState::OrderProductsState(const ImmList<OrderProductModel>& lines, QObject* parent)
    : QObject(parent) {
    // Going through updaeProduct drops deleted lines and groups the rest, just as a later reload
    // does.
    updaeProduct(lines);
}

// Flattens the groups and stamps each line copy with its current position: for [A, B], [C], line C
// gets groupIndex 1 and productIndex 0. The stored lines are not updated, so take positions from
// this result.
ImmList<OrderProductModel> OrderProductsState::orderProducts() const {
    std::vector<OrderProductModel> all;
    for (std::size_t g = 0; g < m_productGroups.size(); ++g) {
        const auto& lines = m_productGroups[g].orderProducts;
        for (std::size_t i = 0; i < lines.size(); ++i)
            all.push_back(copyWith(lines[i],
                                   set(&OrderProductModel::groupIndex, static_cast<std::int64_t>(g)),
                                   set(&OrderProductModel::productIndex, static_cast<std::int64_t>(i))));
    }
    return ImmList<OrderProductModel>(std::move(all));
}

const ProductGroupModel& OrderProductsState::groupAt(int groupIndex) const {
    checkIndex(groupIndex, m_productGroups.size(), "group index");
    return m_productGroups[static_cast<std::size_t>(groupIndex)];
}

const OrderProductModel& OrderProductsState::lineAt(int lineIndex, int groupIndex) const {
    const auto& lines = groupAt(groupIndex).orderProducts;
    checkIndex(lineIndex, lines.size(), "line index");
    return lines[static_cast<std::size_t>(lineIndex)];
}

// Does not check the index; callers have done so. References to the group's former lines end here.
void OrderProductsState::storeGroup(int groupIndex, std::vector<OrderProductModel> lines) {
    m_productGroups[static_cast<std::size_t>(groupIndex)] =
        ProductGroupModel{ImmList<OrderProductModel>(std::move(lines))};
}

void OrderProductsState::removeGroupWithItems(int groupIndex) {
    m_productGroups.erase(m_productGroups.begin() + groupIndex);
    // Keeps the selection valid after the erase: with group 1 removed, a selection of 2 or 1 drops
    // by one, while 0 stays.
    if (m_selectedProductGroupIndex != 0 && m_selectedProductGroupIndex >= groupIndex)
        --m_selectedProductGroupIndex;
}

void OrderProductsState::updaeProduct(const ImmList<OrderProductModel>& lines) {
    ChangeNotice change(*this);
    std::vector<OrderProductModel> kept;
    // Lines marked deleted are left out before grouping, so they cannot form a group.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const auto& l) { return !l.isDeleted; });
    m_productGroups = productListToGroups(ImmList<OrderProductModel>(std::move(kept)));
    // Fewer groups may remain than before. With none left, groupCount() - 1 is -1 and the max
    // brings the index to 0.
    if (m_selectedProductGroupIndex >= groupCount())
        m_selectedProductGroupIndex = std::max(0, groupCount() - 1);
}

void OrderProductsState::addProduct(const ProductDto& product) {
    ChangeNotice change(*this);
    if (!product.id)
        misuse("a product without id cannot become a line");
    // Called for its range check, since selectGroup stores an index as given. With no groups the
    // check is skipped, because group 0 is created below.
    if (!m_productGroups.empty())
        groupAt(m_selectedProductGroupIndex);
    OrderProductModel line;
    line.productId = *product.id;
    line.quantity = 1;
    line.product = product;
    if (m_productGroups.empty()) {
        m_productGroups.push_back(
            ProductGroupModel{ImmList<OrderProductModel>(std::vector<OrderProductModel>{})});
        m_selectedProductGroupIndex = 0;
    }
    auto lines =
        m_productGroups[static_cast<std::size_t>(m_selectedProductGroupIndex)].orderProducts.toVector();
    auto same = findSameProduct(lines, line);
    // A live line of quantity 4 becomes 5, but a deleted one restarts at 1 and is live again.
    if (same == lines.end())
        lines.push_back(std::move(line));
    else
        *same = copyWith(*same, set(&OrderProductModel::quantity, same->isDeleted ? 1 : same->quantity + 1),
                         set(&OrderProductModel::isDeleted, false));
    storeGroup(m_selectedProductGroupIndex, std::move(lines));
}

void OrderProductsState::changeDishCount(int countChange, int lineIndex, int groupIndex) {
    ChangeNotice change(*this);
    // lineAt checks both indexes, which the unchecked accesses below rely on.
    const auto quantity = lineAt(lineIndex, groupIndex).quantity + countChange;
    auto lines = groupAt(groupIndex).orderProducts.toVector();
    // Reaching exactly zero removes the line: quantity 1 with a change of -1. If it was the
    // group's last line, the group goes too.
    if (quantity == 0)
        lines.erase(lines.begin() + lineIndex);
    else
        lines[static_cast<std::size_t>(lineIndex)] =
            withQuantity(lines[static_cast<std::size_t>(lineIndex)], quantity);
    if (lines.empty())
        removeGroupWithItems(groupIndex);
    else
        storeGroup(groupIndex, std::move(lines));
}

// Records the manual price on the line and copies it into the line's product, if it has one. Both
// product prices are set, so neither keeps the old amount.
void OrderProductsState::updateProductPrice(int lineIndex, int groupIndex, double price) {
    ChangeNotice change(*this);
    const auto& line = lineAt(lineIndex, groupIndex);
    std::optional<ProductDto> product = line.product;
    if (product)
        product =
            copyWith(*product, set(&ProductDto::price, price), set(&ProductDto::discountedPrice, price));
    auto lines = groupAt(groupIndex).orderProducts.toVector();
    lines[static_cast<std::size_t>(lineIndex)] =
        copyWith(line, set(&OrderProductModel::manualPrice, price), set(&OrderProductModel::isEdited, true),
                 set(&OrderProductModel::product, product));
    // line refers into the stored group, so it must not be used after this call.
    storeGroup(groupIndex, std::move(lines));
}

// Splits the last group after lineIndex and selects the new one. [A, B, C] with index 0 becomes
// [A] and [B, C]; with index 2 the new group is empty, ready for further products.
void OrderProductsState::addGroup(int lineIndex) {
    ChangeNotice change(*this);
    if (m_productGroups.empty())
        misuse("addGroup needs a group to split");
    const int last = groupCount() - 1;
    const auto lines = m_productGroups.back().orderProducts.toVector();
    checkIndex(lineIndex, lines.size(), "line index");
    const auto split = lines.begin() + lineIndex + 1;
    storeGroup(last, std::vector<OrderProductModel>(lines.begin(), split));
    m_productGroups.push_back(
        ProductGroupModel{ImmList<OrderProductModel>(std::vector<OrderProductModel>(split, lines.end()))});
    m_selectedProductGroupIndex = groupCount() - 1;
}

// Merges the selected group into the one before it, which becomes selected. A×1, B×2 followed by
// B×3, C×1 gives A×1, B×5, C×1.
void OrderProductsState::deleteGroup() {
    ChangeNotice change(*this);
    const int selected = m_selectedProductGroupIndex;
    if (selected < 1)
        misuse("the first group cannot be merged into a group before it");
    const auto& removed = groupAt(selected).orderProducts;
    auto target = groupAt(selected - 1).orderProducts.toVector();
    for (const auto& line : removed) {
        auto same = findSameProduct(target, line);
        if (same == target.end())
            target.push_back(line);
        else
            *same = withQuantity(*same, same->quantity + line.quantity);
    }
    storeGroup(selected - 1, std::move(target));
    // The erase has to come after the loop and the store, because removed refers into this group.
    m_productGroups.erase(m_productGroups.begin() + selected);
    m_selectedProductGroupIndex = selected - 1;
}

void OrderProductsState::selectGroup(int groupIndex) {
    ChangeNotice change(*this);
    m_selectedProductGroupIndex = groupIndex;
}

void OrderProductsState::reorderProducts(int oldLineIndex, int oldGroupIndex, int newLineIndex,
                                         int newGroupIndex) {
    ChangeNotice change(*this);
    const auto moved = lineAt(oldLineIndex, oldGroupIndex);
    // Checks the target index before anything changes.
    groupAt(newGroupIndex);
    auto source = groupAt(oldGroupIndex).orderProducts.toVector();
    source.erase(source.begin() + oldLineIndex);
    // Within one group the target already lacks the moved line, so newLineIndex counts positions
    // after the removal: moving 0 to 2 in [A, B, C] gives [B, C, A].
    auto target = oldGroupIndex == newGroupIndex ? source : groupAt(newGroupIndex).orderProducts.toVector();
    auto same = findSameProduct(target, moved);
    // On a merge the quantities add up and newLineIndex is ignored. Otherwise an index equal to
    // the target's size is allowed and appends.
    if (same != target.end()) {
        *same = withQuantity(*same, same->quantity + moved.quantity);
    } else {
        if (newLineIndex < 0 || static_cast<std::size_t>(newLineIndex) > target.size())
            misuse("drop position " + std::to_string(newLineIndex) + " out of range");
        target.insert(target.begin() + newLineIndex, moved);
    }
    // Must be worked out before source is moved from in the next step.
    const bool sourceEmptied = oldGroupIndex != newGroupIndex && source.empty();
    if (oldGroupIndex != newGroupIndex)
        storeGroup(oldGroupIndex, std::move(source));
    storeGroup(newGroupIndex, std::move(target));
    if (!sourceEmptied)
        return;
    m_productGroups.erase(m_productGroups.begin() + oldGroupIndex);
    const int selected = m_selectedProductGroupIndex;
    // A selection on either group follows the line. Its group slides down by one if the erased
    // group stood before it: moving from 0 to 2 selects 1. An unrelated selection just shifts when
    // it lay behind the erased group.
    if (selected == oldGroupIndex || selected == newGroupIndex)
        m_selectedProductGroupIndex = oldGroupIndex < newGroupIndex ? newGroupIndex - 1 : newGroupIndex;
    else if (oldGroupIndex < selected)
        --m_selectedProductGroupIndex;
}

void OrderProductsState::reorderGroups(int oldGroupIndex, int newGroupIndex) {
    ChangeNotice change(*this);
    groupAt(oldGroupIndex);
    groupAt(newGroupIndex);
    // A copy is needed, since the erase removes the element before it is inserted again.
    const auto moved = m_productGroups[static_cast<std::size_t>(oldGroupIndex)];
    m_productGroups.erase(m_productGroups.begin() + oldGroupIndex);
    // newGroupIndex is the final position; the last index equals end() after the erase, which
    // insert accepts.
    m_productGroups.insert(m_productGroups.begin() + newGroupIndex, moved);
    int& selected = m_selectedProductGroupIndex;
    // The selection stays with the same group. Moving group 3 to 1 pushes a selected 2 up to 3;
    // moving 0 to 2 pulls a selected 1 down to 0.
    if (selected == oldGroupIndex)
        selected = newGroupIndex;
    else if (newGroupIndex < oldGroupIndex && selected >= newGroupIndex && selected <= oldGroupIndex - 1)
        ++selected;
    else if (oldGroupIndex < newGroupIndex && selected >= oldGroupIndex + 1 && selected <= newGroupIndex)
        --selected;
}

void OrderProductsState::clearProducts() {
    ChangeNotice change(*this);
    // Index 0 goes with the empty list; the next addProduct creates that group.
    m_selectedProductGroupIndex = 0;
    m_productGroups.clear();
}
