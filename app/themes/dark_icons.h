#pragma once

#include <QQuickImageProvider>

// The application's two-tone icons are drawn in the light theme's dark blue. In the dark theme
// their dark-blue parts take the theme's icon colour and their white inner parts the dark surface,
// so that they stand out from a dark background; coloured parts (the yellow, blue and red accents)
// stay as drawn. Pictures without dark-blue parts come back unchanged.
QImage darkIconVariant(const QImage& image);

// "image://darkicon/<asset path>": the asset decoded at the requested size, then darkIconVariant
// unless it is a picture drawn for the dark theme already.
class DarkIconProvider : public QQuickImageProvider {
public:
    static constexpr const char* id = "darkicon";
    DarkIconProvider();
    QImage requestImage(const QString& asset, QSize* size, const QSize& requestedSize) override;
};
