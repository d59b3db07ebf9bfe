// Rendering and encoding one kitchen receipt of 40 lines (with options, two
// courses), warm. Reported as a share of the time a 203-dpi printer at 250 mm/s
// needs to print it (height in dots / 8 dots per mm / 250 mm/s); target < 5 %.
#include "bench_application.h"

#include "utils/escpos/escpos_image.h"
#include "widget/printer_check_widget/kitchen_receipt.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

LocalizedNames etName(const std::string& name) {
    return LocalizedNames{{"et", Json(name)}};
}

// 40 lines over two courses at the grill station, every line with one option
// and every other line with a second one.
OrderPostDto kitchenOrder() {
    std::vector<OrderProductModel> lines;
    for (int i = 0; i < 40; ++i) {
        ProductDto product;
        product.id = i + 1;
        product.nameTranslations = etName("Grillitud lõhe ürtidega " + std::to_string(i));
        product.stationId = 1;
        std::vector<ProductOptionDto> options;
        for (int k = 0; k < (i % 2 == 0 ? 2 : 1); ++k) {
            OptionDto option;
            option.id = k + 1;
            option.nameTranslations = etName(k == 0 ? "Lisakaste" : "Ilma sibulata");
            option.units = "g";
            ProductOptionDto chosen;
            chosen.quantity = 1;
            chosen.optionGroupQuantity = 50;
            chosen.option = option;
            options.push_back(chosen);
        }
        OrderProductModel line;
        line.productId = i + 1;
        line.product = product;
        line.quantity = i % 3 + 1;
        line.groupIndex = i < 20 ? 0 : 1;
        line.productIndex = i % 20;
        line.options = ImmList<ProductOptionDto>(std::move(options));
        lines.push_back(std::move(line));
    }
    OrderPostDto order;
    order.id = 512;
    order.dailyNumber = 12;
    order.type = OrderType::DineIn;
    order.orderProducts = ImmList<OrderProductModel>(std::move(lines));
    return order;
}

QImage kitchenReceipt(const OrderPostDto& order) {
    return renderKitchenReceipt(order, {1}, ReceiptSession{}).image;
}

void BM_KitchenReceiptRenderAndEncode(benchmark::State& state) {
    ensureBenchApplication();
    const OrderPostDto order = kitchenOrder();
    int height = 0;
    std::size_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage image = kitchenReceipt(order);
        const QByteArray encoded = escpos::receiptImage(image);
        benchmark::DoNotOptimize(encoded.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        height = image.height();
        bytes = static_cast<std::size_t>(encoded.size());
    }
    const double printSeconds = height / 8.0 / 250.0;
    state.counters["height_dots"] = height;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["print_seconds"] = printSeconds;
    // Wall time of the work per receipt divided by the printer's time for it.
    state.counters["share_of_print_time"] = seconds / static_cast<double>(state.iterations()) / printSeconds;
}
BENCHMARK(BM_KitchenReceiptRenderAndEncode)->Unit(benchmark::kMillisecond);

void BM_KitchenReceiptEncodeOnly(benchmark::State& state) {
    ensureBenchApplication();
    const QImage image = kitchenReceipt(kitchenOrder());
    for (auto _ : state)
        benchmark::DoNotOptimize(escpos::receiptImage(image).data());
}
BENCHMARK(BM_KitchenReceiptEncodeOnly)->Unit(benchmark::kMillisecond);

} // namespace
