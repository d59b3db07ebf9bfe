#pragma once

#include <QString>

#include <functional>

// The two REST base URLs of the build ("…/v1/mobile" and "…/v1"), asked for at
// every request so a changed configuration takes effect at once.
struct ApiUrls {
    QString apiUrl;
    QString altUrl;
};

using ApiUrlsSource = std::function<ApiUrls()>;
