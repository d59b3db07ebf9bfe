/*
 * Orders a branch's payment methods when they are read and later filters that list for each place
 * that offers them.
 */
#include "models/branch/branch_model.h"

#include <deque>

ImmList<PaymentMethodsModel> paymentMethodsToJson(const Json& json) {
    const auto read = ValueTraits<ImmList<PaymentMethodsModel>>::read(json);
    std::deque<PaymentMethodsModel> ordered;
    for (const auto& method : read) {
        // Cash, Card A, Online, Card B is read as Card B, Card A, Cash, Online, since each push to
        // the front overtakes the previous one.
        if (method.name == "Card")
            ordered.push_front(method);
        else
            ordered.push_back(method);
    }
    return ImmList<PaymentMethodsModel>(std::vector<PaymentMethodsModel>(ordered.begin(), ordered.end()));
}

namespace {
// Copies the matches in order into a new list; the branch's own list stays untouched.
template <class Keep>
ImmList<PaymentMethodsModel> selected(const ImmList<PaymentMethodsModel>& all, Keep keep) {
    std::vector<PaymentMethodsModel> out;
    for (const auto& m : all)
        if (keep(m))
            out.push_back(m);
    return ImmList<PaymentMethodsModel>(std::move(out));
}
} // namespace

ImmList<PaymentMethodsModel> BranchModel::onlinePaymentMethods() const {
    return selected(paymentMethods, [](const PaymentMethodsModel& m) { return m.isOnlineActive; });
}

ImmList<PaymentMethodsModel> BranchModel::offlinePaymentMethods() const {
    return selected(paymentMethods, [](const PaymentMethodsModel& m) { return m.isOfflineActive; });
}

ImmList<PaymentMethodsModel> BranchModel::shiftPaymentMethods() const {
    // Goes by name alone, so a method inactive both online and offline is still included.
    return selected(paymentMethods, [](const PaymentMethodsModel& m) { return m.name != "Bonus"; });
}
