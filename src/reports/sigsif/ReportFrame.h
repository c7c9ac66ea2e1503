#pragma once

#include <QString>
#include <QVariant>

namespace kovra::report {
class Report;
}

namespace kovra::sigsif {

// What a map report's header asks of the screen that owns the report: the
// company chosen on it (its SIF number goes into the header).
class ReportOwner {
public:
    virtual ~ReportOwner();
    // CODIGO_EMPRESA of the company chosen on the screen; null when none.
    virtual QVariant currentCompany() const = 0;
};

// The run-time items of the header and footer frame of one map report.
struct FrameItems {
    QString userLabel;
    QString logoImage;
    QString sifLabel; // empty: the report has no SIF label
};

// The frame items of each of the eight map reports, by report name; throws
// std::out_of_range for another name.
const FrameItems &frameItemsOf(const QString &reportName);

// The before-print behaviour of every map report, run at each generation:
//  1. the user label: "Usuário: " and the database user;
//  2. the logo, at most once per report instance (the image's tag): any
//     failure leaves the picture as it was and is not retried;
//  3. the SIF label: "SIF: " and the SIF of the company the owner chose, when
//     it has one (otherwise the label keeps its design-time caption).
// Database errors of steps 1 and 3 are not caught.
void frameBeforePrint(report::Report &report, const ReportOwner &owner);

// Sets the caption of the report's label of that name (a header's filter
// line); throws like Report::item when the report has no such label.
void setCaption(report::Report &report, const char *name, const QString &text);

} // namespace kovra::sigsif
