#pragma once

#include "models/report/final_report_dto.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One piece of the printed final report, top to bottom.
struct FinalReportItem {
    enum class Kind { Space, Separator, Line, Heading, Row };
    Kind kind = Kind::Space;
    qreal space = 0;
    QString label;
    std::optional<std::int64_t> count;
    QString value;
    bool boldLabel = false;

    friend bool operator==(const FinalReportItem&, const FinalReportItem&) = default;
};

namespace FinalReport {
// The report's rows and texts. Throws when a member is of an unexpected kind.
std::vector<FinalReportItem> items(const FinalReportDto& report);
} // namespace FinalReport

// The report 280 logical pixels wide, cut at 4,000 logical pixels; the single
// text "Final Print Error" when its rows cannot be laid out.
QImage renderFinalReport(const FinalReportDto& report);

namespace FinalReport {
constexpr qreal maxHeight = 4000;
}
