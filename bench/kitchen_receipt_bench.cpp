// Rendering and encoding one kitchen receipt of 40 lines (with options, two
// courses), warm. Reported as a share of the time a 203-dpi printer at 250 mm/s
// needs to print it (height in dots / 8 dots per mm / 250 mm/s); target < 5 %.
#include "store/printer/receipt_renderers.h"
#include "utils/escpos/escpos_image.h"

#include <QFontMetricsF>

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "benchmarks";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

QImage kitchenReceipt() {
    QFont title;
    title.setPixelSize(22);
    title.setBold(true);
    QFont body;
    body.setPixelSize(16);
    QFont option;
    option.setPixelSize(13);
    const qreal titleHeight = QFontMetricsF(title).height();
    const qreal bodyHeight = QFontMetricsF(body).height();
    const qreal optionHeight = QFontMetricsF(option).height();
    const qreal height = 3 * titleHeight + 40 * bodyHeight + 60 * optionHeight + 40;
    return receipt::paint(height, receipt::receiptMaxHeight, [&](QPainter& p) {
        p.setPen(Qt::black);
        qreal y = 0;
        auto text = [&](const QFont& font, qreal h, const QString& s, qreal indent = 0) {
            p.setFont(font);
            p.drawText(QRectF(indent, y, receipt::logicalWidth - indent, h), Qt::AlignLeft | Qt::AlignVCenter,
                       s);
            y += h;
        };
        text(title, titleHeight, QStringLiteral("Table 12 · #512"));
        for (int course = 1; course <= 2; ++course) {
            text(title, titleHeight, QStringLiteral("Course %1").arg(course));
            p.drawLine(QPointF(0, y), QPointF(receipt::logicalWidth, y));
            y += 20;
            for (int i = 0; i < 20; ++i) {
                text(body, bodyHeight,
                     QStringLiteral("%1 x Grilled salmon with herbs %2").arg(i % 3 + 1).arg(i));
                text(option, optionHeight, QStringLiteral("+ extra sauce"), 16);
                if (i % 2 == 0)
                    text(option, optionHeight, QStringLiteral("- no onion"), 16);
            }
        }
    });
}

void BM_KitchenReceiptRenderAndEncode(benchmark::State& state) {
    ensureApplication();
    int height = 0;
    std::size_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage image = kitchenReceipt();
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
    ensureApplication();
    const QImage image = kitchenReceipt();
    for (auto _ : state)
        benchmark::DoNotOptimize(escpos::receiptImage(image).data());
}
BENCHMARK(BM_KitchenReceiptEncodeOnly)->Unit(benchmark::kMillisecond);

} // namespace
