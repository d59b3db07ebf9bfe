/*
 * Renders the three receipts from fixed data and judges them by the dots a printer would make, not
 * by their raw pixels. dots applies the printer's threshold, bitmap turns the result into a black
 * and white image, and expectMatchesGolden compares that with the stored picture or, on request,
 * replaces it. ReceiptRender holds the Estonian money locale during a test, and ReceiptGolden is
 * the same fixture under a second name, so the golden tests can be filtered on their own.
 */
#include "extensions/num_extension.h"
#include "widget/printer_check_widget/customer_receipt.h"
#include "widget/printer_check_widget/final_report_receipt.h"
#include "widget/printer_check_widget/kitchen_receipt.h"

#include "unit/widget/printer_check_widget/receipt_fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

// Rendered receipts: their size, their blank ground, and golden images.
//
// The goldens live in tests/fixtures/receipts/ as 1-bit PNGs. After a deliberate
// layout change, regenerate them with
//     QV_UPDATE_GOLDEN=1 build/tests/unit_tests --gtest_filter='ReceiptGolden.*'
// (run from the source root, with the test environment: TZ=Europe/Tallinn
// LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen) and look at the PNGs before committing.
// Every run also leaves the rendered receipts in <build>/tests/receipt_artifacts/.

using namespace receipt_fixtures;

namespace {

// A printed dot: the printer's rule, the inverted colour weighted by opacity above half.
std::vector<bool> dots(const QImage& image) {
    // Fixes the byte order to red, green, blue, alpha with four bytes a pixel, which the pointer
    // steps below count on.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    std::vector<bool> out(static_cast<std::size_t>(rgba.width()) * rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* px = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x, px += 4) {
            // The weights add up to 1, so black gives about 255 and white 0.
            const double inverted = 0.299 * (255 - px[0]) + 0.587 * (255 - px[1]) + 0.114 * (255 - px[2]);
            // Opaque grey 100 inverts to 155 and prints; grey 200 gives 55 and stays blank. Black
            // at alpha 100 weighs about 100 and stays blank too. A fully transparent pixel weighs
            // 0 whatever its colour.
            out[static_cast<std::size_t>(y) * rgba.width() + x] = inverted * (px[3] / 255.0) > 127.0;
        }
    }
    return out;
}

QImage bitmap(const QImage& image) {
    const auto d = dots(image);
    QImage mono(image.width(), image.height(), QImage::Format_Mono);
    // In this format a pixel holds an index into the colour table: 0 is paper, 1 is a dot.
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    // A new QImage starts with uninitialised data, so every pixel has to be written, the blank
    // ones included.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mono.setPixel(x, y, d[static_cast<std::size_t>(y) * image.width() + x] ? 1 : 0);
    return mono;
}

// Counts the dots from fromRow up to but not including toRow. Both are clamped to the image, so a
// range reaching past an edge counts just the rows that exist.
int dotsInRows(const QImage& image, int fromRow, int toRow) {
    const auto d = dots(image);
    int n = 0;
    for (int y = std::max(fromRow, 0); y < std::min(toRow, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += d[static_cast<std::size_t>(y) * image.width() + x];
    return n;
}

// Saved as the dots the printer makes: the receipts themselves have a transparent ground.
void saveArtifact(const QImage& image, const QString& name) {
    // The path is relative to the working directory of the run. mkpath also succeeds when the
    // directory is already there.
    QDir().mkpath(QStringLiteral("receipt_artifacts"));
    bitmap(image).save(QStringLiteral("receipt_artifacts/") + name + QStringLiteral(".png"));
}

// Compares the receipt's dots with the golden bitmap; a small share of
// differing dots is allowed for font rasterisation differences.
void expectMatchesGolden(const QImage& rendered, const QString& name) {
    // Saved before any check, so the picture is there to look at when the comparison fails.
    saveArtifact(rendered, name);
    const QImage actual = bitmap(rendered);
    const QString path = QStringLiteral(QV_FIXTURES_DIR "/receipts/") + name + QStringLiteral(".png");
    // An unset variable reads as 0, so an ordinary run goes on to compare. An update run returns
    // early: it compares nothing and fails only if the picture can't be saved.
    if (qEnvironmentVariableIntValue("QV_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(QV_FIXTURES_DIR "/receipts"));
        ASSERT_TRUE(actual.save(path)) << path.toStdString();
        return;
    }
    QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << "missing golden " << path.toStdString();
    // Both images are compared in RGB32, so the way the PNG stores its colours plays no part.
    golden = golden.convertToFormat(QImage::Format_RGB32);
    // Stops here on a mismatch, because the loop below reads both images across the same width.
    ASSERT_EQ(actual.width(), golden.width());
    // Up to 4 rows of difference in height pass here, but they still count as differing dots
    // below.
    ASSERT_NEAR(actual.height(), golden.height(), 4) << name.toStdString();
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const int h = std::min(a.height(), golden.height());
    // Rows that only one image has count as wholly different: 2 extra rows of 532 dots start the
    // sum at 1064.
    long differing = std::abs(a.height() - golden.height()) * a.width();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += (qGray(a.pixel(x, y)) < 128) != (qGray(golden.pixel(x, y)) < 128);
    // The limit is one dot in a hundred. A receipt of 532 by 1000 has 532000 dots, so fewer than
    // 5320 may differ.
    const double share = double(differing) / (double(a.width()) * a.height());
    EXPECT_LT(share, 0.01) << name.toStdString() << ": " << differing << " dots differ";
}

class ReceiptRender : public ::testing::Test {
protected:
    void SetUp() override { MoneyLocale::set(QLocale(QLocale::Estonian, QLocale::Estonia)); }
    void TearDown() override { MoneyLocale::set(std::nullopt); }
};
using ReceiptGolden = ReceiptRender;

// Has one line for each change flag: a new soup with an option, an edited pasta with a long name,
// and a deleted borscht in the second course. The cake is unchanged and so stays off a receipt
// that prints changes. The Cyrillic name and note bring a second script into the picture.
OrderPostDto kitchenFixture() {
    auto soup = product(1, "Seljanka", 6.5, 1);
    auto pasta = product(2, "Pasta carbonara ekstra suure portsjoniga", 11.9, 1);
    auto borsch = product(3, "Борщ украинский", 5.9, 1);
    auto cake = product(4, "Kook", 4);
    OrderPostDto o =
        order({withOptions(marked(line(soup, 2, 0, 0), true, false, false), {option("Hapukoor", 1, 0.5)}),
               marked(line(pasta, 1, 0, 1), false, true, false),
               marked(line(borsch, 1, 1, 0), false, false, true), line(cake, 1, 1, 1)});
    o.deadline = DateTime::tryParse("2026-12-14T18:30:00Z");
    o.note = "Allergia: pähklid! Ілля просить без цибулі.";
    // The outer table needs a value before the inner one can be set through it.
    o.table = TablePostModel{};
    o.table->table = TableModel{};
    o.table->table->name = "Laud 7";
    return o;
}

OrderPostDto customerFixture() {
    auto burger = product(1, "Veiseliha burger", 12.2);
    // The net price and the rate agree with the gross price: 10 plus 22% is 12.20.
    burger.withoutVatPrice = 10;
    burger.taxes = vat(1, "KM 22%", 22);
    auto juice = product(2, "Õunamahl", 3.3);
    juice.withoutVatPrice = 3;
    juice.taxes = vat(2, "KM 9%", 9);
    auto cheese = option("Cheddar", 2, 0.8);
    OrderPostDto o =
        order({withOptions(line(burger, 2, 0, 0), {cheese}), line(juice, 1, 0, 1)}, OrderType::Delivery);
    // Two burgers at 12.20, 1.60 for the Cheddar and 3.30 for the juice make 29.30. Less the
    // discount of 2 and plus the delivery fee of 3.50 that is 30.80, the amount in cardPayment.
    // Keep these in step when changing a price.
    o.totalPrice = 29.3;
    o.discount = 2;
    o.paymentStatus = PaymentStatus::Paid;
    o.deliveryDetails = DeliveryDetails{};
    o.deliveryDetails->deliveryFee = 3.5;
    o.customer = CustomerUserModel{};
    o.customer->firstName = "Jaan";
    o.customer->lastName = "Tamm";
    o.customer->phoneNumber = "+372 5555 1234";
    o.createdUser = EmployeeModel{};
    o.createdUser->firstName = "Mari";
    o.createdUser->lastName = "Maasikas";
    o.updatedUser = EmployeeModel{};
    o.updatedUser->tipsLink = "https://tips.example/mari";
    o.deadline = DateTime::tryParse("2026-12-14T18:30:00Z");
    o.change = 7.7;
    o.note = "This note is for the kitchen";
    return o;
}

ReceiptSession customerSession() {
    ReceiptSession s = session();
    // session has already set the branch, so its configuration can be filled in directly.
    s.branch->printerConfiguration = PrinterConfigurationDto{};
    s.branch->printerConfiguration->customerReceiptUpperText = "Kohvik Quorvel OÜ\nTartu mnt 1, Tallinn";
    s.branch->printerConfiguration->customerReceiptLowerText = "Aitäh ja tulge jälle!";
    return s;
}

ImmList<TransactionModel> cardPayment() {
    TransactionModel t;
    t.amount = 30.8;
    PaymentMethodsModel m;
    m.name = "Card";
    t.paymentMethod = m;
    return ImmList<TransactionModel>{t};
}

FinalReportDto reportFixture() {
    FinalReportDto r;
    r.currency = "€";
    r.cashShift = 42;
    r.cashier = "Mari Maasikas";
    r.cashbox = "Kassa 1";
    r.opened = DateTime::tryParse("2026-12-14T08:00:00Z");
    // This is 00:15 on the next day in the Tallinn zone of the test environment, so the shift
    // closes on a later date than it opened.
    r.closed = DateTime::tryParse("2026-12-14T22:15:00Z");
    // The sum of the three ways of paying: 410.50 in cash, 1009.90 by card and 100 online. The
    // count of 64 is 20 + 40 + 4, and 1520.40 / 64 rounds to the average of 23.76.
    r.completedPaidAmount = Json(1520.4);
    r.completedPaidCount = 64;
    r.completedPaidAverageAmount = Json(23.76);
    r.opening = Json(100);
    r.paidByCashCount = 20;
    r.paidByCashAmount = Json(410.5);
    r.payIn = Json(0);
    r.payOut = Json(25);
    r.safeDrop = Json(300);
    // Opening 100 plus cash 410.50, less pay-out 25 and safe drop 300, is 185.50. The counted 185
    // then leaves the difference of -0.50.
    r.expectedClosing = Json(185.5);
    r.actualClosing = Json(185);
    r.difference = Json(-0.5);
    r.paidByCardCount = 40;
    r.paidByCardAmount = Json(1009.9);
    r.paidByOnlineCount = 4;
    r.paidByOnlineAmount = Json(100);
    r.shop = true;
    r.shopAmount = Json(100);
    r.shopRejectedCount = 1;
    r.shopRejectedAmount = Json(12);
    r.bolt = true;
    r.boltCount = 3;
    r.boltAmount = Json(45.3);
    r.canceledCount = 1;
    r.canceledAmount = Json(8);
    OrderHistoryModel h;
    h.orderId = 9001;
    OrderHistoryProductModel p;
    p.nameTranslations = LocalizedNames{{"et", Json("Kana-nuudlisupp")}};
    h.orderHistoryProducts = ImmList<OrderHistoryProductModel>{p};
    r.orderHistoriesWithDeletedProducts = ImmList<OrderHistoryModel>{h};
    return r;
}

} // namespace

TEST_F(ReceiptRender, WidthGroundAndEmptyKitchenReceipt) {
    const auto kitchen = renderKitchenReceipt(kitchenFixture(), {1}, session());
    const QImage customer = renderCustomerReceipt(customerFixture(), cardPayment(), customerSession());
    const QImage report = renderFinalReport(reportFixture());
    for (const QImage* image : {&kitchen.image, &customer, &report}) {
        EXPECT_EQ(image->width(), 532);
        EXPECT_GT(image->height(), 200);
        // Guards against an image of the right size with next to nothing drawn on it.
        EXPECT_GT(dotsInRows(*image, 0, image->height()), 1000);
    }
    // The kitchen receipt opens with a space of 10 and the report ends with one: blank ground.
    EXPECT_EQ(dotsInRows(kitchen.image, 0, 15), 0) << "the ground prints blank";
    EXPECT_EQ(dotsInRows(report, report.height() - 15, report.height()), 0);
    EXPECT_EQ(qAlpha(customer.pixel(1, 1)), 0) << "no background is painted";
    EXPECT_TRUE(kitchen.hasKitchenContent);

    auto o = kitchenFixture();
    std::vector<OrderProductModel> deleted;
    // marked also clears the new flag of the soup. That matters, because a line both new and
    // deleted counts as new and would keep the content flag true.
    for (auto l : o.orderProducts)
        deleted.push_back(marked(l, false, false, true));
    o.orderProducts = ImmList<OrderProductModel>(deleted);
    EXPECT_FALSE(renderKitchenReceipt(o, {1}, session()).hasKitchenContent);
}

TEST_F(ReceiptRender, LongNamesWrapWithinThePaper) {
    auto shortName = order({line(product(1, "Tee", 2), 1)});
    // 120 letters without a space give no word boundary to break at, so the wrap has to split the
    // word itself.
    auto longName = order({line(product(1, std::string(120, 'W'), 2), 1)});
    // The products have no station, so they print even for an empty station list.
    const QImage a = renderKitchenReceipt(shortName, {}, session()).image;
    const QImage b = renderKitchenReceipt(longName, {}, session()).image;
    EXPECT_EQ(b.width(), 532);
    EXPECT_GT(b.height(), a.height() + 60) << "an unbroken name wraps onto further lines";
    saveArtifact(b, QStringLiteral("kitchen_long_name"));
}

TEST_F(ReceiptGolden, KitchenReceipt) {
    expectMatchesGolden(renderKitchenReceipt(kitchenFixture(), {1}, session()).image,
                        QStringLiteral("kitchen"));
}

TEST_F(ReceiptGolden, CustomerReceipt) {
    // The payment is passed beside the order, whose own list of payments the fixture leaves unset.
    expectMatchesGolden(renderCustomerReceipt(customerFixture(), cardPayment(), customerSession()),
                        QStringLiteral("customer"));
}

TEST_F(ReceiptGolden, FinalReport) {
    expectMatchesGolden(renderFinalReport(reportFixture()), QStringLiteral("final_report"));
}
