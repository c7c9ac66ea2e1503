#pragma once

#include "Band.h"
#include "ReportError.h"

#include <QDateTime>
#include <QHash>
#include <QMarginsF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kovra::report {

class DataPipeline;

// The clock every report stamps its print date and time with ("Emissão"),
// unless the report sets its own: the machine's local time until the program
// sets another (the module sets the plant's clock). Empty: the local time.
using PrintClock = std::function<QDateTime()>;
void setPrintClock(PrintClock clock);
QDateTime printClockNow();

struct PageSetup {
    enum class Orientation { Portrait, Landscape };

    QString paperName = QStringLiteral("A4");
    QSizeF paperSize{210, 297}; // millimetres, portrait
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35}; // left, top, right, bottom

    // The page as printed, orientation applied.
    QSizeF pageSize() const;
    // The area inside the margins.
    QRectF printableRect() const;
};

// A banded report: page set-up, bands with named items, optional groups,
// and the pipeline it reads. Its layout is usually loaded from a layout file
// (LayoutLoader); code then binds the pipeline and fills captions, found by
// item name.
class Report {
public:
    enum class DeviceType { Screen, Printer };

    explicit Report(QString name = {});
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &name() const { return name_; }

    // The title the user knows the report by ("Mapa de Abate"): the PDF's
    // document title.
    QString title;
    // The period the report covers, when it has one: with the title it
    // names the file the print dialog proposes.
    QDate periodFrom;
    QDate periodTo;
    // Who the report is of (the plant): the author of an archival PDF.
    QString author;
    // What sets this run apart from another of the same report and period
    // (the plant, the filters in force), in the order the proposed file
    // name carries them after the title.
    QStringList fileNameDetails;

    PageSetup page;
    DeviceType deviceType = DeviceType::Screen;
    bool allowPrintToFile = true;
    QString defaultFileDevice = QStringLiteral("PDF");
    // The font of text items a layout does not give one.
    FontStyle defaultFont;

    // Runs at the start of every generation: preview, print, print from the
    // preview. Its exceptions stop the generation.
    std::function<void(Report &)> beforePrint;
    // The print date and time; empty: the print clock below.
    std::function<QDateTime()> clock;

    void setPipeline(DataPipeline *pipeline) { pipeline_ = pipeline; }
    DataPipeline *pipeline() const { return pipeline_; }

    Band &header() { return header_; }
    Band &detail() { return detail_; }
    Band &summary() { return summary_; }
    Band &footer() { return footer_; }
    const Band &header() const { return header_; }
    const Band &detail() const { return detail_; }
    const Band &summary() const { return summary_; }
    const Band &footer() const { return footer_; }

    // Groups from the outermost to the innermost.
    Group &addGroup(const QString &name, const QString &field);
    const std::vector<std::unique_ptr<Group>> &groups() const { return groups_; }
    Group &group(const QString &name) const;

    // Items by name; an unknown name throws ReportError, so a layout whose
    // item was renamed fails where the code uses it.
    ReportItem &item(const QString &name) const;
    template <typename Item>
    Item &item(const QString &name) const
    {
        ReportItem &found = item(name);
        if (auto *typed = dynamic_cast<Item *>(&found))
            return *typed;
        throw ReportError(QStringLiteral("report item '%1' of '%2' is a %3").arg(name, name_, itemKindName(found.kind())));
    }
    bool hasItem(const QString &name) const { return items_.contains(name); }
    QStringList itemNames() const { return items_.keys(); }

    // The generation protocol of the paginator: each call starts a new one
    // and runs beforePrint; an older generation must stop reading the
    // pipeline, which the new one has rewound.
    int beginGeneration();
    int generation() const { return generation_; }

private:
    friend class Band;
    void registerItem(ReportItem &item);

    QString name_;
    DataPipeline *pipeline_ = nullptr;
    QHash<QString, ReportItem *> items_;
    Band header_;
    Band detail_;
    Band summary_;
    Band footer_;
    std::vector<std::unique_ptr<Group>> groups_;
    int generation_ = 0;
};

} // namespace kovra::report
