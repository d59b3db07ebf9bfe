#include "store/split_order_state/split_order_state.h"

#include "http/api_error_extension.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_store_base.h"
#include "store/orders/orders_list_model.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

constexpr std::int64_t kDefaultCookingMinutes = 15;

std::int64_t unitsOfKind(const std::vector<OrderProductModel>& lines, const OrderProductModel& kind) {
    std::int64_t units = 0;
    for (const auto& line : lines)
        if (!line.isDeleted && SplitOrderItemState::sameKind(line, kind))
            units += line.quantity;
    return units;
}

bool sameProduct(const OrderProductModel& a, const OrderProductModel& b) {
    return a.productId == b.productId && a.manualPrice == b.manualPrice &&
           a.woltDiscountedPrice == b.woltDiscountedPrice;
}

// Every kind of `product` has as many units in `a` as in `b`.
bool sameUnitsOfProduct(const std::vector<OrderProductModel>& a, const std::vector<OrderProductModel>& b,
                        const OrderProductModel& product) {
    for (const auto* lines : {&a, &b})
        for (const auto& line : *lines)
            if (!line.isDeleted && sameProduct(line, product) && unitsOfKind(a, line) != unitsOfKind(b, line))
                return false;
    return true;
}

// `quantity` of `option` added (or, negative, taken) to the totals in `options`.
void addOption(std::vector<ProductOptionDto>& options, ProductOptionDto option, std::int64_t quantity) {
    const auto same = std::find_if(options.begin(), options.end(), [&](const ProductOptionDto& o) {
        return SplitOrderItemState::sameOptionKind(o, option);
    });
    if (same != options.end()) {
        same->quantity += quantity;
        return;
    }
    option.quantity = quantity;
    options.push_back(std::move(option));
}

// The server's lines of `product` less what moved from the screen's lines (`local`) to other
// parts: another terminal may have changed their options, so the kinds no longer match, but
// every unit and option still ends on exactly one order. None when what moved is not there.
std::optional<std::vector<OrderProductModel>> serverLessMoved(const OrderProductModel& product,
                                                              const std::vector<OrderProductModel>& local,
                                                              const std::vector<OrderProductModel>& server,
                                                              const std::vector<OrderProductModel>& first) {
    std::int64_t movedUnits = 0;
    std::vector<ProductOptionDto> movedOptions;
    for (const auto& [lines, sign] : {std::pair{&local, 1}, std::pair{&first, -1}})
        for (const auto& line : *lines)
            if (!line.isDeleted && sameProduct(line, product)) {
                movedUnits += sign * line.quantity;
                for (const auto& option : line.options)
                    addOption(movedOptions, option, sign * option.quantity);
            }
    std::vector<OrderProductModel> kept;
    for (auto line : server) {
        if (line.isDeleted || !sameProduct(line, product))
            continue;
        line.isNew = line.isEdited = line.isDeleted = false;
        const std::int64_t taken = std::min(line.quantity, movedUnits);
        line.quantity -= taken;
        movedUnits -= taken;
        auto options = line.options.toVector();
        for (auto& option : options)
            for (auto& moved : movedOptions)
                if (moved.quantity > 0 && SplitOrderItemState::sameOptionKind(option, moved)) {
                    const std::int64_t share = std::min(option.quantity, moved.quantity);
                    option.quantity -= share;
                    moved.quantity -= share;
                }
        std::erase_if(options, [](const ProductOptionDto& o) { return o.quantity == 0; });
        // An option stays with the units left on its line; with none left it would be on no order.
        if (line.quantity == 0 && !options.empty())
            return std::nullopt;
        line.options = ImmList<ProductOptionDto>(std::move(options));
        if (line.quantity > 0)
            kept.push_back(std::move(line));
    }
    if (movedUnits != 0 || std::any_of(movedOptions.begin(), movedOptions.end(),
                                       [](const ProductOptionDto& o) { return o.quantity != 0; }))
        return std::nullopt;
    return kept;
}

// The name staff know `line` by, from its product record or another line of the same product.
QString lineName(const OrderProductModel& line, const OrderPostDto& order,
                 const std::optional<OrderPostDto>& saved) {
    const std::string language = TranslationService::instance().languageCode().toStdString();
    if (line.product)
        return QString::fromStdString(line.product->name(language));
    for (const auto* copy : {&order, saved ? &*saved : nullptr})
        if (copy)
            for (const auto& other : copy->orderProducts)
                if (other.productId == line.productId && other.product)
                    return QString::fromStdString(other.product->name(language));
    return QStringLiteral("#%1").arg(line.productId);
}

} // namespace

std::optional<std::vector<OrderProductModel>> SplitOrderState::followServer(
    const std::vector<OrderProductModel>& base, const std::vector<OrderProductModel>& local,
    const std::vector<OrderProductModel>& server, std::vector<OrderProductModel> first) {
    std::vector<OrderProductModel> kinds;
    for (const auto* lines : {&base, &server})
        for (const auto& line : *lines)
            if (!line.isDeleted && std::none_of(kinds.begin(), kinds.end(), [&](const OrderProductModel& k) {
                    return SplitOrderItemState::sameKind(k, line);
                }))
                kinds.push_back(line);
    // A product whose units and options this screen left takes the server's lines less what moved.
    std::vector<OrderProductModel> followed;
    const auto isFollowed = [&](const OrderProductModel& kind) {
        return std::any_of(followed.begin(), followed.end(),
                           [&](const OrderProductModel& p) { return sameProduct(p, kind); });
    };
    for (const auto& kind : kinds) {
        // Both sides changed the product's units or options, each its own way: which units are meant
        // cannot be told, and taking both would put them on the order twice.
        if (!sameUnitsOfProduct(local, base, kind) && !sameUnitsOfProduct(server, base, kind) &&
            !sameUnitsOfProduct(local, server, kind))
            return std::nullopt;
    }
    for (const auto& kind : kinds) {
        if (isFollowed(kind) || !sameUnitsOfProduct(local, base, kind) ||
            sameUnitsOfProduct(server, base, kind))
            continue;
        followed.push_back(kind);
        auto lines = serverLessMoved(kind, local, server, first);
        if (!lines)
            return std::nullopt;
        const auto at = std::find_if(first.begin(), first.end(),
                                     [&](const OrderProductModel& l) { return sameProduct(l, kind); });
        const auto offset = at - first.begin();
        std::erase_if(first, [&](const OrderProductModel& l) { return sameProduct(l, kind); });
        first.insert(first.begin() + std::min(offset, static_cast<std::ptrdiff_t>(first.size())),
                     lines->begin(), lines->end());
    }
    for (const auto& kind : kinds) {
        if (isFollowed(kind))
            continue;
        const std::int64_t was = unitsOfKind(base, kind);
        const std::int64_t now = unitsOfKind(server, kind);
        // What this screen changed keeps its value; what it left follows the server.
        if (unitsOfKind(local, kind) != was || now == was)
            continue;
        const auto same = [&](const OrderProductModel& l) { return SplitOrderItemState::sameKind(l, kind); };
        auto found = std::find_if(first.begin(), first.end(), same);
        const std::int64_t kept = found == first.end() ? 0 : found->quantity;
        // The units moved to other parts are no longer on the order.
        if (kept + now - was < 0)
            return std::nullopt;
        if (now > was) {
            const auto from = std::find_if(server.begin(), server.end(), same);
            for (std::int64_t i = 0; i < now - was; ++i) {
                auto unit = SplitOrderItemState::oneUnit(*from);
                unit.isNew = unit.isEdited = unit.isDeleted = false;
                if (found == first.end()) {
                    first.push_back(std::move(unit));
                    found = first.end() - 1;
                } else {
                    SplitOrderItemState::addUnits(*found, unit);
                }
            }
            continue;
        }
        for (std::int64_t i = 0; i < was - now; ++i) {
            if (found->quantity > 1) {
                *found = SplitOrderItemState::withoutOneUnit(*found);
            } else {
                first.erase(found);
                break;
            }
        }
    }
    return first;
}

std::vector<ProductDto> SplitOrderState::knownProducts() const {
    std::vector<ProductDto> known;
    std::vector<const OrderPostDto*> copies{&m_order, m_tmpOrder ? &*m_tmpOrder : nullptr};
    for (const auto* part : m_parts.parts())
        copies.push_back(&part->orderModel());
    for (const auto* copy : copies)
        if (copy)
            for (const auto& line : copy->orderProducts)
                if (line.product)
                    known.push_back(*line.product);
    return known;
}

QCoro::Task<OrderPostDto> SplitOrderState::updateAtLinesValue(OrderWriteGate writes, OrderPostDto seen,
                                                              UpdateOrderDto body,
                                                              std::vector<ProductDto> known) {
    auto reply = co_await writes.update(seen, std::move(body));
    if (!reply)
        throw std::runtime_error("the update's answer is not an order");
    // A dish another device added while the update was on its way stays on the order, but the total
    // stored is the one sent: it is set to the value of the lines held.
    OrderPostDto priced = co_await OrderEdit::withKnownPrices(std::move(*reply), std::move(known));
    if (const auto mend = OrderEdit::totalMend(priced))
        if (auto mended = co_await writes.update(seen, *mend))
            co_return std::move(*mended);
    co_return priced;
}

std::vector<OrderProductModel>
SplitOrderState::mapQueueToQuantity(const std::vector<OrderProductModel>& lines) {
    std::vector<OrderProductModel> merged;
    for (const auto& line : lines) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const OrderProductModel& m) {
            return SplitOrderItemState::sameKind(m, line);
        });
        if (same != merged.end()) {
            SplitOrderItemState::addUnits(*same, line);
        } else {
            merged.push_back(line);
            merged.back().groupIndex = 0;
        }
    }
    return merged;
}

bool SplitOrderState::isOrderChangedFor(const OrderPostDto& order,
                                        const std::optional<OrderPostDto>& tmpOrder) {
    if (order.orderStatus == OrderStatus::None)
        return true;
    return tmpOrder && OrderModelExtension::isOrderChanged(order, *tmpOrder);
}

QVariantMap SplitOrderState::dialogArguments(const OrderStoreBase& store, bool isEditingProducts) {
    OrderPostDto order = store.order();
    order.orderProducts = ImmList<OrderProductModel>(OrderModelExtension::notDeletedProducts(order));
    const bool sent = order.orderStatus != OrderStatus::None;
    QVariant saved;
    if (sent && store.tmpOrder()) {
        // The lines as the server holds them: an update just accepted is not in the saved copy
        // until the board's next copy arrives.
        OrderPostDto copy = *store.tmpOrder();
        copy.orderProducts = ImmList<OrderProductModel>(store.savedLines());
        saved = QVariant::fromValue(copy);
    }
    return {{QStringLiteral("order"), QVariant::fromValue(order)},
            {QStringLiteral("tmpOrder"), saved},
            {QStringLiteral("isEditingProducts"), sent && isEditingProducts},
            {QStringLiteral("isSaveUnresolved"), sent && store.isSaveUnresolved()},
            {QStringLiteral("readBackWaitMs"), sent ? static_cast<int>(store.readBackWait().count()) : 0}};
}

SplitOrderState::SplitOrderState(QObject* parent) : QObject(parent) {}

SplitOrderState::SplitOrderState(bool isEditingProducts, bool isOrderChanged, const OrderPostDto& order,
                                 std::optional<OrderPostDto> tmpOrder, OrderStoreServices services,
                                 QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    build(isEditingProducts, isOrderChanged, order, std::move(tmpOrder));
}

void SplitOrderState::open(const QVariant& order, const QVariant& tmpOrder, bool isEditingProducts,
                           bool isSaveUnresolved, int readBackWaitMs) {
    if (!m_parts.parts().empty() || !order.canConvert<OrderPostDto>())
        return;
    m_services = OrderStoreServices::defaultServices();
    const auto record = order.value<OrderPostDto>();
    const auto saved =
        tmpOrder.canConvert<OrderPostDto>() ? std::optional(tmpOrder.value<OrderPostDto>()) : std::nullopt;
    build(isEditingProducts, isOrderChangedFor(record, saved), record, saved);
    if (isSaveUnresolved)
        setSaveUnresolved(std::chrono::milliseconds(readBackWaitMs));
    emit splitOrdersChanged();
}

void SplitOrderState::setSaveUnresolved(std::chrono::milliseconds mayStillLandFor) {
    m_saveUnresolved = true;
    m_readBackNotBefore = std::chrono::steady_clock::now() + mayStillLandFor;
}

void SplitOrderState::build(bool isEditingProducts, bool isOrderChanged, const OrderPostDto& order,
                            std::optional<OrderPostDto> tmpOrder) {
    m_isEditingProducts = isEditingProducts;
    m_isOrderChanged = isOrderChanged;
    m_tmpOrder = std::move(tmpOrder);
    m_order = order;
    m_order.orderProducts = ImmList<OrderProductModel>(mapQueueToQuantity(order.orderProducts.toVector()));
    OrderPostDto first = m_order;
    first.cookingTime = m_order.isReadyMode        ? 1
                        : m_order.cookingTime == 0 ? kDefaultCookingMinutes
                                                   : m_order.cookingTime;
    first.discount = 0;
    append(std::move(first));
    append(newPart(OrderPostDto::kSplitUnsavedId));
    // A create whose answer is lost is found again among the orders the hub reports.
    if (m_services.subscribeCreatedOnThisDevice)
        m_services.subscribeCreatedOnThisDevice(this, [this](const OrderPostDto& created) {
            for (auto& [id, placement] : m_placements)
                placement.creation.heard(created);
        });
}

OrderPostDto SplitOrderState::newPart(std::int64_t id) const {
    OrderPostDto part = m_order;
    part.id = id;
    part.cookingTime = m_order.isReadyMode ? 1 : kDefaultCookingMinutes;
    part.discount = 0;
    part.orderProducts = ImmList<OrderProductModel>(std::vector<OrderProductModel>{});
    // One delivery, one fee: it stays with the first part.
    if (part.deliveryDetails)
        part.deliveryDetails->deliveryFee = 0.0;
    if (m_order.type != OrderType::Delivery) {
        part.customerId.reset();
        part.clientName.reset();
    }
    return part;
}

void SplitOrderState::append(OrderPostDto order) {
    m_parts.append(new SplitOrderItemState(std::move(order), this));
}

SplitOrderItemState* SplitOrderState::partById(std::int64_t id) const {
    const auto& parts = m_parts.parts();
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&](SplitOrderItemState* p) { return p->orderModel().id == id; });
    return found == parts.end() ? nullptr : *found;
}

void SplitOrderState::onAddSplitItem() {
    if (m_parts.parts().empty() || m_placing)
        return;
    append(newPart(m_parts.parts().back()->partId() - 1));
    emit splitOrdersChanged();
}

void SplitOrderState::onMove(qint64 targetId) {
    auto* target = partById(targetId);
    // Nothing moves while parts are sent, nor into an order already on the server.
    if (!target || m_placing || target->isLocked())
        return;
    for (auto* source : m_parts.parts()) {
        if (source == target)
            continue;
        if (source->selectedProducts().empty())
            continue;
        auto targetLines = target->orderModel().orderProducts.toVector();
        std::vector<OrderProductModel> remaining;
        for (const auto& line : source->orderModel().orderProducts) {
            if (!source->isSelected(line)) {
                remaining.push_back(line);
                continue;
            }
            // The unit moves with its share of the line's options, so the parts together are
            // worth what the order was.
            auto unit = SplitOrderItemState::oneUnit(line);
            unit.isNew = unit.isEdited = unit.isDeleted = false;
            const auto same =
                std::find_if(targetLines.begin(), targetLines.end(), [&](const OrderProductModel& l) {
                    return SplitOrderItemState::sameKind(l, unit);
                });
            if (same != targetLines.end())
                SplitOrderItemState::addUnits(*same, unit);
            else
                targetLines.push_back(std::move(unit));
            if (line.quantity > 1)
                remaining.push_back(SplitOrderItemState::withoutOneUnit(line));
        }
        auto targetOrder = target->orderModel();
        targetOrder.orderProducts = ImmList<OrderProductModel>(std::move(targetLines));
        target->setOrderModel(std::move(targetOrder));

        auto sourceOrder = source->orderModel();
        sourceOrder.orderProducts = ImmList<OrderProductModel>(std::move(remaining));
        source->setOrderModel(std::move(sourceOrder));
    }
    for (auto* part : m_parts.parts())
        part->clearSelection();
    m_parts.reassign();
    emit splitOrdersChanged();
}

bool SplitOrderState::isPlaceOrderEnabled() const {
    const auto& parts = m_parts.parts();
    if (parts.empty() || parts.front()->isProductEmpty())
        return false;
    return std::any_of(parts.begin(), parts.end(), [&](SplitOrderItemState* p) {
        return p->orderModel().id != m_order.id && !p->isProductEmpty();
    });
}

bool SplitOrderState::hasPlacedParts() const {
    return std::any_of(m_placements.begin(), m_placements.end(), [](const auto& entry) {
        return entry.second.saved.has_value() || entry.second.creation.isPending();
    });
}

std::vector<PaymentMethodsModel> SplitOrderState::paymentMethods() const {
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    return branch ? branch->offlinePaymentMethods().toVector() : std::vector<PaymentMethodsModel>{};
}

OrderStatus SplitOrderState::targetStatus() const {
    if (m_order.isReadyMode)
        return OrderStatus::Ready;
    if (m_isEditingProducts || m_order.orderStatus == OrderStatus::None)
        return OrderStatus::InPreparation;
    return m_order.orderStatus;
}

ImmList<OrderPaymentModel> SplitOrderState::paymentsOf(const OrderPostDto& part) const {
    if (m_order.type != OrderType::Delivery)
        return ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{});
    const auto methods = paymentMethods();
    if (methods.empty())
        throw OrderStepRefused("errors.unexpectedError");
    const auto& details = part.deliveryDetails;
    const Decimal fee =
        details && details->deliveryFee ? Decimal::fromDouble(*details->deliveryFee) : Decimal();
    OrderPaymentModel payment;
    payment.paymentMethodId = methods.front().id;
    payment.amount = (OrderModelExtension::toPay(part) + fee).toDouble();
    return ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{payment});
}

void SplitOrderState::refreshLocks() {
    for (auto* part : m_parts.parts()) {
        const auto found = m_placements.find(part->partId());
        part->setLocked(found != m_placements.end() &&
                        (found->second.saved.has_value() || found->second.creation.isPending()));
    }
    emit splitOrdersChanged();
}

void SplitOrderState::placeOrder() {
    ErrorReporter::guarded(onTapPlaceOrder());
}

QCoro::Task<> SplitOrderState::onTapPlaceOrder() {
    if (m_placing || !isPlaceOrderEnabled())
        co_return;
    QPointer<SplitOrderState> self(this);
    m_placing = true;
    m_loadingState.startLoading();
    std::exception_ptr failure;
    try {
        co_await placeAll();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_placing = false;
    m_loadingState.stopLoading();
    refreshLocks();
    if (failure) {
        // Lasting: a split that stopped halfway leaves money and lines for staff to look at.
        if (const auto& say =
                m_services.showLastingError ? m_services.showLastingError : m_services.showError)
            say(failureText(failure));
        // Paid or ended meanwhile, the order can no longer be split: the dialog goes, the words stay.
        if (!hasPlacedParts() && !OrderStoreBase::mayHaveBeenSaved(failure) &&
            (OrderMoney::holdsTaken(m_order) || OrderEdit::hasEnded(m_order)))
            emit closeRequested();
        co_return;
    }
    if (m_paidMeanwhile)
        sayPaidMeanwhile();
    const auto popToDashboard = m_services.popToDashboard;
    const bool readyMode = m_order.isReadyMode;
    emit finished(readyMode && m_resultOrder ? QVariant::fromValue(*m_resultOrder) : QVariant());
    if (!readyMode && popToDashboard)
        popToDashboard();
}

QString SplitOrderState::failureText(std::exception_ptr failure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const OrderStepRefused& refused) {
        return refused.hasOwnText() ? refused.text() : OrderWriteGate::aboutOrder(m_order, refused.text());
    } catch (const ApiException& failed) {
        // A lost answer says the outcome is unknown, a refusal its reason.
        return ApiErrorExtension::errorMessage(failed);
    } catch (...) {
        return translateKey(QStringLiteral("errors.unexpectedError"));
    }
}

QCoro::Task<> SplitOrderState::placeAll() {
    QPointer<SplitOrderState> self(this);
    // Refused before anything is sent (a delivery split needs an offline payment method).
    if (m_order.type == OrderType::Delivery && paymentMethods().empty())
        throw OrderStepRefused("errors.unexpectedError");
    // Once the original was changed, the split finishes what it began whatever was paid meanwhile:
    // stopped, the units it took off would be on no order.
    if (!hasPlacedParts())
        refuseOverMoneyTaken(m_order);
    const auto parts = m_parts.parts();
    for (std::size_t index = 0; index < parts.size(); ++index) {
        auto* part = parts[index];
        OrderPostDto copy = part->orderModel();
        copy.cookingTime = part->coockingTime();
        copy.clientName = part->clientName();
        if (part->isProductEmpty())
            continue;
        copy.totalPrice = part->totalPrice().toDouble();
        copy.orderPaymentMethods = paymentsOf(copy);
        auto& placement = m_placements[part->partId()];
        if (index > 0 && !placement.saved && !placement.creation.isPending()) {
            co_await putBackIfPaid();
            if (!self)
                co_return;
            if (m_putBack.done)
                break;
        }
        co_await publishOrders(index == 0, std::move(copy), placement);
        if (!self)
            co_return;
        refreshLocks();
        // The units moved out are back on the original: there is no part left to make.
        if (m_putBack.done)
            break;
    }
    // A payment may land after the read before the last part and before its create.
    if (!m_putBack.done) {
        co_await putBackIfPaid();
        if (!self)
            co_return;
    }
    if (m_putBack.done && !m_putBack.stopped)
        co_await cancelPartsPutBack();
}

QCoro::Task<> SplitOrderState::publishOrders(bool isFirst, OrderPostDto part, Placement& placement) {
    QPointer<SplitOrderState> self(this);
    if (!isFirst) {
        part.orderStatus = OrderStatus::Ready;
        co_await createOrder(std::move(part), placement);
        co_return;
    }
    const auto lines = OrderModelExtension::products(part);
    std::optional<OrderPostDto> result;
    if (part.orderStatus == OrderStatus::None) {
        part.orderStatus = OrderStatus::Ready;
        result = co_await createOrder(std::move(part), placement);
    } else {
        result = co_await updateOrder(std::move(part), placement);
    }
    if (!self)
        co_return;
    if (result)
        result->orderProducts = ImmList<OrderProductModel>(m_putBack.done ? withMovedBack(lines) : lines);
    m_resultOrder = std::move(result);
}

std::optional<QString> SplitOrderState::refusalOverMoneyTaken(const OrderPostDto& order) {
    // The parts are paid each on its own: money taken on the whole has no part to stay with.
    if (!OrderMoney::holdsTaken(order))
        return std::nullopt;
    return translateKey(QStringLiteral("errors.splitAfterPayment"),
                        {OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber),
                         DecimalHelper::toCurrency(OrderMoney::paidFor(order))});
}

void SplitOrderState::refuseOverMoneyTaken(const OrderPostDto& order) {
    if (const auto refusal = refusalOverMoneyTaken(order))
        throw OrderStepRefused("errors.splitAfterPayment", *refusal);
}

OrderWriteGate SplitOrderState::gate() {
    OrderWriteGate gate;
    gate.showServerCopy = [self = QPointer<SplitOrderState>(this),
                           board = m_services.takeSavedCopy](const OrderPostDto& copy) {
        if (board)
            board(copy);
        if (self)
            self->takeServerState(copy);
    };
    gate.sayLasting = m_services.showLastingError ? m_services.showLastingError : m_services.showError;
    // A payment met puts the units back or makes the parts; the split says what it did itself.
    gate.refusalsShown = false;
    return gate;
}

void SplitOrderState::takeServerState(const OrderPostDto& server) {
    if (!server.id || server.id != m_order.id)
        return;
    for (OrderPostDto* copy : {&m_order, m_tmpOrder ? &*m_tmpOrder : nullptr}) {
        if (!copy)
            continue;
        copy->orderStatus = server.orderStatus;
        copy->paymentStatus = server.paymentStatus;
        copy->orderPaymentMethods = server.orderPaymentMethods;
    }
}

QCoro::Task<std::optional<OrderPostDto>> SplitOrderState::updateOrder(OrderPostDto part,
                                                                      Placement& placement) {
    QPointer<SplitOrderState> self(this);
    const OrderStatus status = targetStatus();
    // Made before the awaits: GCC destroys a temporary made inside a co_await expression twice.
    // It keeps the last server copy a refusal or an answer showed: one that shows this split's own
    // change of the original landed on an order paid meanwhile lets the split go on.
    std::optional<OrderPostDto> shown;
    OrderWriteGate writes = gate();
    writes.showServerCopy = [show = writes.showServerCopy, &shown](const OrderPostDto& copy) {
        shown = copy;
        if (show)
            show(copy);
    };
    const std::int64_t id = *part.id;
    OrderPostDto saved;
    if (!placement.saved) {
        // The update is marked against the server's copy read back, so no line it already has is
        // added again; an unknown outcome (the screen's last save, or this update sent before)
        // means that copy may hold this screen's own change.
        const bool readsBack = m_saveUnresolved || m_edit.isUnresolved(id);
        // An update without an answer may still land: read back too early, its lines would be sent again.
        // So may one of another screen of this terminal: read back too early, the split would
        // miss it and write over it.
        if (OrderEdit::terminalWait(id).count() > 0 ||
            (readsBack && (m_edit.mayStillLand() || std::chrono::steady_clock::now() < m_readBackNotBefore)))
            throw OrderStepRefused("errors.changeOutcomeUnknown");
        // Another terminal may also have changed the order since the dialog opened, or ended it.
        std::exception_ptr refusal;
        try {
            saved = (co_await writes.check(m_tmpOrder.value_or(m_order), OrderWriteGate::Write::Split,
                                           std::nullopt, readsBack))
                        .server;
        } catch (const OrderStepRefused&) {
            refusal = std::current_exception();
        }
        if (!self)
            co_return std::nullopt;
        if (refusal && !takeLandedOverPayment(placement, shown))
            std::rethrow_exception(refusal);
        // Paid elsewhere since the dialog opened: the parts would move or drop that money.
        if (!refusal && OrderMoney::holdsTaken(saved) && !takeLandedOverPayment(placement, saved)) {
            if (writes.showServerCopy)
                writes.showServerCopy(saved);
            refuseOverMoneyTaken(saved);
        }
    }
    if (!placement.saved) {
        // Lines marked deleted are no longer on the server.
        saved.orderProducts = ImmList<OrderProductModel>(LineMarks::asSaved(saved.orderProducts.toVector()));
        const bool readsBack = m_saveUnresolved || m_edit.isUnresolved(id);
        // After an unknown outcome of this split's own update the server may hold it already; after
        // one of the screen's save the merge keeps what the screen changed since its saved copy.
        const auto server = mapQueueToQuantity(saved.orderProducts.toVector());
        if (!m_edit.isUnresolved(id) || placement.sent) {
            std::optional<std::vector<OrderProductModel>> followed;
            if (!m_edit.isUnresolved(id)) {
                const auto base =
                    m_tmpOrder ? m_tmpOrder->orderProducts.toVector() : m_order.orderProducts.toVector();
                followed =
                    followServer(mapQueueToQuantity(LineMarks::asSaved(base)),
                                 m_order.orderProducts.toVector(), server, part.orderProducts.toVector());
            } else {
                // The update sent before may have landed or not. Only a server that shows it on
                // every moved line tells that it did; any other copy (also one equal to what it
                // was sent over: another device may have put a moved unit back) cannot tell which
                // units are where. Splitting again would guess, and a wrong guess leaves a unit on
                // no order: the outcome stays unknown, nothing is sent, and staff are told which
                // line to check on the order.
                if (const auto unclear = lineNotShowingSent(placement, server)) {
                    if (writes.showServerCopy)
                        writes.showServerCopy(saved);
                    refuseOutcomeUnknown(placement, server, *unclear);
                }
                followed = followServer(*placement.sent, *placement.sent, server, *placement.sent);
            }
            if (!followed || followed->empty()) {
                if (writes.showServerCopy)
                    writes.showServerCopy(saved);
                throw OrderStepRefused("errors.splitLinesGone");
            }
            Decimal total;
            for (const auto& line : *followed)
                total += SplitOrderItemState::itemPrice(line);
            part.orderProducts = ImmList<OrderProductModel>(std::move(*followed));
            part.totalPrice = total.toDouble();
            part.orderPaymentMethods = paymentsOf(part);
        }
        OrderPostDto edited = part;
        edited.orderStatus = status;
        // The backend applies only marked lines: what moved out leaves the order here.
        edited.orderProducts = ImmList<OrderProductModel>(LineMarks::markMerged(
            saved.orderProducts.toVector(), part.orderProducts.toVector(), &SplitOrderItemState::sameLine));
        const UpdateOrderDto body = OrderModelExtension::toUpdateOrderDto(edited, saved);
        std::optional<OrderPostDto> reply = saved;
        std::exception_ptr failure;
        if (!readsBack || OrderEdit::changesAnything(body, saved)) {
            placement.sentOver = server;
            placement.sent = mapQueueToQuantity(part.orderProducts.toVector());
            try {
                // Made before the await: GCC destroys a temporary made inside a co_await expression twice.
                auto known = knownProducts();
                reply = co_await updateAtLinesValue(writes, saved, body, std::move(known));
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (!self)
            co_return std::nullopt;
        // A refusal of the update's answer: the update landed, whatever another device did to its lines.
        if (failure && !takeLandedOverPayment(placement, shown, OrderStoreBase::isRefusal(failure))) {
            m_edit.failed(id, saved, failure, false);
            std::rethrow_exception(failure);
        }
        if (!failure) {
            m_saveUnresolved = false;
            m_edit.settled();
            placement.saved = *reply;
            noteMoneyMet(*reply, saved);
        }
    }
    // A payment met that counted the units moved out: they go back to the order paid for them.
    if (m_paidMeanwhile && OrderMoney::over(*m_paidMeanwhile) && !m_putBack.done && !m_putBack.declined) {
        co_await putBackOverPayment(placement);
        if (!self)
            co_return std::nullopt;
    }
    // The units went back on an order the kitchen moved on meanwhile: no step takes it back.
    if (m_putBack.done && placement.saved && OrderWriteGate::goesBack(placement.saved->orderStatus, status))
        placement.statusDone = true;
    if (part.orderStatus != OrderStatus::InPreparation && !placement.statusDone) {
        co_await writes.status(id, status);
        if (!self)
            co_return std::nullopt;
        placement.statusDone = true;
    }
    OrderPostDto printed = *placement.saved;
    if (!placement.done && m_services.printCheck) {
        printed.orderProducts = m_putBack.done
                                    ? ImmList<OrderProductModel>(withMovedBack(part.orderProducts.toVector()))
                                    : part.orderProducts;
        const bool readyMode = m_order.isReadyMode;
        // Money another device took is its receipt to print, not this split's.
        m_services.printCheck(printed,
                              !readyMode && !m_paidMeanwhile && printed.paymentStatus == PaymentStatus::Paid,
                              false, !readyMode && m_isOrderChanged);
    }
    placement.done = true;
    co_return m_order.isReadyMode ? placement.saved : std::nullopt;
}

bool SplitOrderState::takeLandedOverPayment(Placement& placement, const std::optional<OrderPostDto>& server,
                                            bool landed) {
    // Only an order still open, on which this split's own change landed (known, or shown on every line
    // it changed): stopping now would leave the units it took off on no order. Nothing is written over
    // the payment: the parts still to place are new orders.
    if (!placement.sent || !server || !OrderMoney::holdsTaken(*server) || OrderEdit::hasEnded(*server))
        return false;
    const auto lines = mapQueueToQuantity(LineMarks::asSaved(server->orderProducts.toVector()));
    if (!landed && lineNotShowingSent(placement, lines))
        return false;
    m_paidMeanwhile = *server;
    m_saveUnresolved = false;
    m_edit.settled();
    placement.saved = *server;
    return true;
}

void SplitOrderState::refuseOutcomeUnknown(const Placement& placement,
                                           const std::vector<OrderProductModel>& server,
                                           const OrderProductModel& unclear) const {
    // Another device is named only when the read shows a line the split changed as neither this
    // split's update found it nor as it left it.
    const OrderProductModel* named = &unclear;
    bool elsewhere = false;
    for (const auto* lines : {&*placement.sent, &*placement.sentOver})
        for (const auto& kind : *lines) {
            const auto held = unitsOfKind(server, kind);
            if (!elsewhere && unitsOfKind(*placement.sent, kind) != unitsOfKind(*placement.sentOver, kind) &&
                held != unitsOfKind(*placement.sent, kind) &&
                held != unitsOfKind(*placement.sentOver, kind)) {
                named = &kind;
                elsewhere = true;
            }
        }
    const QString name = lineName(*named, m_order, m_tmpOrder);
    const char* key = elsewhere ? "errors.splitOutcomeUnknownElsewhere" : "errors.splitOutcomeUnknown";
    throw OrderStepRefused(
        key,
        translateKey(QString::fromLatin1(key),
                     {OrderNumberExtension::text(m_order.id.value_or(0), m_order.dailyNumber), name, name}));
}

QStringList SplitOrderState::unitsOfPart(std::size_t index) const {
    QStringList units;
    for (const auto& line : m_parts.parts()[index]->orderModel().orderProducts)
        units << QStringLiteral("%1 × %2").arg(line.quantity).arg(lineName(line, m_order, m_tmpOrder));
    return units;
}

void SplitOrderState::sayPaidMeanwhile() const {
    const auto& say = m_services.showLastingError ? m_services.showLastingError : m_services.showError;
    // A payment of what the original costs without the units moved out leaves nothing to say.
    if (!say || (!m_putBack.done && !m_putBack.declined))
        return;
    const auto& paid = *m_paidMeanwhile;
    const QString original = OrderNumberExtension::text(paid.id.value_or(0), paid.dailyNumber);
    const auto& parts = m_parts.parts();
    if (m_putBack.stopped) {
        say(*m_putBack.stopped);
        return;
    }
    if (m_putBack.done) {
        say(putBackWords(original).join(QLatin1Char(' ')));
        return;
    }
    QStringList moved;
    for (std::size_t index = 1; index < parts.size(); ++index) {
        const auto found = m_placements.find(parts[index]->partId());
        if (found == m_placements.end() || !found->second.saved)
            continue;
        const auto& created = *found->second.saved;
        moved << translateKey(QStringLiteral("splitOrderPage.unitsOnOrder"),
                              {unitsOfPart(index).join(QStringLiteral(", ")),
                               OrderNumberExtension::text(created.id.value_or(0), created.dailyNumber)});
    }
    say(translateKey(QStringLiteral("splitOrderPage.metPayment"),
                     {original, moved.join(QStringLiteral("; ")), original}));
}

std::optional<OrderProductModel>
SplitOrderState::lineNotShowingSent(const std::vector<OrderProductModel>& sent,
                                    const std::vector<OrderProductModel>& sentOver,
                                    const std::vector<OrderProductModel>& server) {
    // Each kind of line the update changed must hold what it sent.
    for (const auto* lines : {&sent, &sentOver})
        for (const auto& kind : *lines)
            if (unitsOfKind(sent, kind) != unitsOfKind(sentOver, kind) &&
                unitsOfKind(server, kind) != unitsOfKind(sent, kind))
                return kind;
    return std::nullopt;
}

bool SplitOrderState::sameUnits(const std::vector<OrderProductModel>& a,
                                const std::vector<OrderProductModel>& b) {
    for (const auto* lines : {&a, &b})
        for (const auto& kind : *lines)
            if (unitsOfKind(a, kind) != unitsOfKind(b, kind))
                return false;
    return true;
}

std::optional<OrderProductModel>
SplitOrderState::lineNotShowingSent(const Placement& placement,
                                    const std::vector<OrderProductModel>& server) {
    return lineNotShowingSent(*placement.sent, *placement.sentOver, server);
}

QCoro::Task<std::optional<OrderPostDto>> SplitOrderState::createOrder(OrderPostDto part,
                                                                      Placement& placement) {
    QPointer<SplitOrderState> self(this);
    const bool readyMode = m_order.isReadyMode;
    const OrderWriteGate writes = gate();
    if (!placement.saved) {
        if (!readyMode) {
            // New details without id, so that the backend stores them anew for this order.
            if (m_order.deliveryDetails) {
                DeliveryDetails details = *m_order.deliveryDetails;
                details.id.reset();
                details.deliveryFee = part.deliveryDetails ? part.deliveryDetails->deliveryFee : std::nullopt;
                part.deliveryDetails = details;
            } else {
                part.deliveryDetails.reset();
            }
        }
        auto post = [readyMode](OrderPostDto record) -> QCoro::Task<OrderPostDto> {
            auto body = OrderPostDtoHelper::toCreateOrderDto(record);
            // Not a conditional expression: GCC awaits both of its operands.
            if (readyMode)
                co_return co_await OrdersRepository::createQuickOrder(std::move(body));
            co_return co_await OrdersRepository::createOrder(std::move(body));
        };
        const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
        auto reload = [branchId = branch ? std::optional(branch->id)
                                         : std::nullopt]() -> QCoro::Task<std::vector<OrderPostDto>> {
            if (!branchId)
                throw OrderStepRefused("errors.unexpectedError");
            auto open = co_await OrderCreation::openOrders(*branchId);
            co_return open;
        };
        const auto user = m_services.currentUser ? m_services.currentUser() : std::nullopt;
        OrderPostDto created =
            co_await placement.creation.ensureCreated(part, post, reload, user ? user->id : std::nullopt);
        if (!self)
            co_return std::nullopt;
        if (!created.id)
            throw std::runtime_error("the created order has no id");
        placement.saved = std::move(created);
    }
    const std::int64_t id = *placement.saved->id;
    if (!readyMode && !placement.statusDone) {
        co_await writes.status(id, targetStatus());
        if (!self)
            co_return std::nullopt;
        placement.statusDone = true;
    }
    if (!placement.done && m_services.printCheck) {
        OrderPostDto printed = *placement.saved;
        // A part of an order never sent goes to the kitchen for the first time, with every line
        // (as a first cook sends it); a part taken out of a sent order was cooked already.
        const bool firstCook = !readyMode && m_order.orderStatus == OrderStatus::None;
        printed.orderProducts =
            firstCook ? ImmList<OrderProductModel>(LineMarks::asSaved(part.orderProducts.toVector()))
                      : part.orderProducts;
        m_services.printCheck(printed, !readyMode && printed.paymentStatus == PaymentStatus::Paid, false,
                              firstCook && part.shouldPrintKitchenReceipt);
    }
    placement.creation.finish();
    placement.done = true;
    co_return readyMode ? placement.saved : std::nullopt;
}
