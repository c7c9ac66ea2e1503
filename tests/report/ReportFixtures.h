#pragma once

#include "DataPipeline.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace kovra::report {
class Report;
}

namespace kovra::test {

// One slaughter day: its date, how many lots it has and how many of them
// (the first ones) came from farms in a second municipality, so that they
// are listed twice.
struct SlaughterDay {
    QDate date;
    int lots;
    int listedTwice = 0;
};

// Rows shaped as the slaughter map's query returns them. Lot i of a day
// weighs 1000 + i * 10.5 kg (the first lot of the first day weighs
// -12.25 kg, to show the negative section of the format), has 10 + i head
// and i % 3 dead. The lot columns carry those figures on the lot's first row
// and 0 on its second; both rows of a lot listed twice are marked "*".
std::unique_ptr<report::MemoryPipeline> slaughterRows(const std::vector<SlaughterDay> &days);

double slaughterWeight(int dayIndex, int lot);
int slaughterHeads(int lot);
int slaughterDead(int lot);

// The print time the tests' reports show.
QDateTime fixedPrintTime();

// The slaughter layout bound to `pipeline`, its clock fixed and its header
// captions filled as the run would; `beforePrintRuns` counts generations.
std::unique_ptr<report::Report> slaughterReport(report::DataPipeline &pipeline, int *beforePrintRuns = nullptr);

// Text of a PDF, pages separated by form feeds (pdftotext -layout).
QString pdfText(const QString &pdfPath);
// The font table of a PDF (pdffonts).
QString pdfFonts(const QString &pdfPath);

} // namespace kovra::test
