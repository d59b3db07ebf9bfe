/*
 * Provides the receipt fonts and a canvas that records drawing instead of doing it at once. Calls
 * such as text() and fillRect() store closures with fixed coordinates, and render() replays them
 * in the order they were recorded, so later steps cover earlier ones. The running height decides
 * how tall the image becomes: separator(), textBlock() and space() advance it, while the other
 * drawing calls leave that to the caller.
 */
#include "widget/printer_check_widget/receipt_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace receipt_style {

namespace {
// Bundled so that every machine prints the same glyphs, Cyrillic included.
QString family() {
    // Fonts are registered once, on first use, and the name is kept for later calls. If no file
    // loads, the name stays "Roboto" and Qt picks whatever matches it.
    static const QString loaded = [] {
        QString name = QStringLiteral("Roboto");
        for (const char* file : {":/assets/fonts/Roboto-Regular.ttf", ":/assets/fonts/Roboto-Medium.ttf",
                                 ":/assets/fonts/Roboto-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).constFirst();
        }
        return name;
    }();
    return loaded;
}
} // namespace

QFont weighted(qreal pixelSize, QFont::Weight weight) {
    QFont font(family());
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QFont base(qreal pixelSize) {
    return weighted(pixelSize, QFont::Bold);
}
QFont medium(qreal pixelSize) {
    return weighted(pixelSize, QFont::Medium);
}

} // namespace receipt_style

namespace {

// Breaks the text into lines of width w and stacks them from zero, so the caller can draw the
// layout at any position. The same function serves measuring and painting, which keeps
// textHeight() equal to what text() returns for the same font and width.
std::shared_ptr<QTextLayout> layoutText(const QString& text, const QFont& font, qreal w,
                                        Qt::Alignment align) {
    // The layout breaks lines only at the Unicode line separator.
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(laidOut, font);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A width of zero or less is raised to 1.
        line.setLineWidth(std::max<qreal>(w, 1));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

qreal layoutHeight(const QTextLayout& layout) {
    qreal h = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        h += layout.lineAt(i).height();
    return h;
}

} // namespace

void ReceiptCanvas::separator() {
    fillRect(QRectF(0, m_y, width, 1), Qt::black);
    m_y += 1;
}

qreal ReceiptCanvas::text(qreal x, qreal top, qreal w, const QString& text, const QFont& font,
                          Qt::Alignment align, const QColor& color) {
    if (text.isEmpty())
        return 0;
    auto layout = layoutText(text, font, w, align);
    // The closure shares ownership of the layout, which must live until render(), and
    // std::function needs a copyable capture.
    m_steps.push_back([layout, x, top, color](QPainter& p) {
        p.setPen(color);
        layout->draw(&p, QPointF(x, top));
    });
    return layoutHeight(*layout);
}

void ReceiptCanvas::textBlock(const QString& value, const QFont& font, Qt::Alignment align, qreal x,
                              qreal w) {
    m_y += text(x, m_y, w, value, font, align);
}

void ReceiptCanvas::fillRect(const QRectF& rect, const QColor& color, qreal radius) {
    m_steps.push_back([rect, color, radius](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        if (radius > 0)
            p.drawRoundedRect(rect, radius, radius);
        else
            p.drawRect(rect);
    });
}

// The four bars lie inside the rectangle, so a thick frame does not grow beyond it.
void ReceiptCanvas::strokeRect(const QRectF& rect, qreal thickness) {
    const qreal t = thickness;
    fillRect(QRectF(rect.left(), rect.top(), rect.width(), t), Qt::black);
    fillRect(QRectF(rect.left(), rect.bottom() - t, rect.width(), t), Qt::black);
    fillRect(QRectF(rect.left(), rect.top(), t, rect.height()), Qt::black);
    fillRect(QRectF(rect.right() - t, rect.top(), t, rect.height()), Qt::black);
}

// The stroke is centred on the given coordinates, and the flat caps end it exactly at its end
// points.
void ReceiptCanvas::line(qreal x1, qreal y1, qreal x2, qreal y2, qreal thickness) {
    m_steps.push_back([=](QPainter& p) {
        p.setPen(QPen(Qt::black, thickness, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    });
}

void ReceiptCanvas::image(const QRectF& target, const QImage& picture) {
    m_steps.push_back([target, picture](QPainter& p) { p.drawImage(target, picture); });
}

qreal ReceiptCanvas::textHeight(const QString& text, const QFont& font, qreal w) {
    return text.isEmpty() ? 0 : layoutHeight(*layoutText(text, font, w, Qt::AlignLeft));
}

qreal ReceiptCanvas::textWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

QImage ReceiptCanvas::render(qreal maxHeight) const {
    // At least one pixel is kept, since an empty canvas would otherwise produce a null image.
    const qreal height = std::clamp<qreal>(m_y, 1, maxHeight);
    // Rounding the height up keeps the last partial row: 100.5 logical pixels become 190.95 and
    // then 191 dots.
    QImage image(static_cast<int>(std::lround(width * pixelRatio)),
                 static_cast<int>(std::ceil(height * pixelRatio)), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter scales by itself and the recorded steps stay in
    // logical pixels. It must be set before the painter is opened.
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(QRectF(0, 0, width, height));
    for (const auto& step : m_steps)
        step(painter);
    return image;
}
