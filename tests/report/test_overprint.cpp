/*
 * Lays out reports and checks the drawn pages in three forms: lists of elements, measured text and
 * painted pixels. Two table-driven tests go through the paths of test::moduleLayouts(); one reads
 * the JSON itself, the other paginates each report with its widest rows. Others build a one-band
 * report in code and follow a value through the paginator, or skip the paginator and hand a text
 * run straight to the painter or the measurer. Where a report is paginated, its pipeline is set
 * before the Paginator is built on it.
 */
#include "DataPipeline.h"
#include "LayoutLoader.h"
#include "LayoutSamples.h"
#include "PagePainter.h"
#include "Paginator.h"
#include "Printing.h"
#include "Report.h"
#include "TextMeasurer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPrinter>
#include <QTest>

using namespace kovra;

namespace {

// A file that cannot be opened and one that does not parse to a JSON object both give an empty
// object, so the caller tests isEmpty() before it reads on.
QJsonObject layoutJson(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object();
}

// The row bands of a layout: the detail and the groups' headers and footers.
QList<QJsonObject> rowBands(const QJsonObject &layout)
{
    // A key the layout lacks still adds an entry, an empty object with no items, which the
    // caller's inner loop passes over. Two groups give five bands: detail, header, footer, header,
    // footer.
    QList<QJsonObject> bands{layout.value(QStringLiteral("detail")).toObject()};
    for (const QJsonValue &group : layout.value(QStringLiteral("groups")).toArray())
        bands << group[QStringLiteral("header")].toObject() << group[QStringLiteral("footer")].toObject();
    return bands;
}

// A one-row report of a single detail band holding `items`.
std::unique_ptr<report::Report> oneBand(const QString &items)
{
    // `items` goes in at %1, inside the brackets: JSON objects with commas between them and no
    // brackets of their own. The paper is 100 by 60 with margins of 5, which leaves 90 by 50 to
    // print on. An item at y 0.2 and 3.4 high ends at 3.6, inside the band's 4.
    return report::loadLayoutFromJson(QStringLiteral(R"({"name": "band", "font": {"family": "Arial", "size": 7},
        "page": {"paper": "Custom", "width": 100, "height": 60, "margins": 5},
        "detail": {"height": 4, "items": [%1]}})")
                                           .arg(items)
                                           .toUtf8());
}

} // namespace

// No text of a drawn page prints over another item or off the page, with
// every column of every module layout at its widest.
class TestOverprint : public QObject {
    Q_OBJECT

    static QString nameOf(const QString &path) { return path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0); }

private slots:
    // Each column of the row bands says whether it wraps; a column of a
    // register's text wraps, so its row grows instead of cutting it.
    void everyColumnDeclaresWhetherItWraps_data()
    {
        // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row.
        // The row's tag is the file name up to its first dot, so a failure names the layout.
        QTest::addColumn<QString>("path");
        for (const QString &path : test::moduleLayouts())
            QTest::newRow(qPrintable(nameOf(path))) << path;
    }

    void everyColumnDeclaresWhetherItWraps()
    {
        QFETCH(QString, path);
        const QJsonObject layout = layoutJson(path);
        QVERIFY(!layout.isEmpty());
        // Counted so that a layout in which no field is found fails instead of passing with
        // nothing checked.
        int columns = 0;
        for (const QJsonObject &band : rowBands(layout))
            for (const QJsonValue &entry : band.value(QStringLiteral("items")).toArray()) {
                const QJsonObject item = entry.toObject();
                const QString type = item.value(QStringLiteral("type")).toString();
                const QString name = item.value(QStringLiteral("name")).toString();
                // This stands before the skip below, which would let a memo bound to a field go by
                // unseen. A memo without a field is fixed text and is skipped there.
                QVERIFY2(type != QLatin1String("memo") || !item.contains(QStringLiteral("field")),
                         qPrintable(name + QStringLiteral(": a column of a register's text is a wrapping field")));
                if (type != QLatin1String("field"))
                    continue;
                ++columns;
                // isBool() fails for a missing key and also for a value of another type, such as
                // the string "true".
                QVERIFY2(item.value(QStringLiteral("wrap")).isBool(), qPrintable(name + QStringLiteral(" declares no wrap")));
            }
        QVERIFY(columns > 0);
    }

    void widestValuesPrintInsideTheirBoxes_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : test::moduleLayouts())
            QTest::newRow(qPrintable(nameOf(path))) << path;
    }

    void widestValuesPrintInsideTheirBoxes()
    {
        QFETCH(QString, path);
        // The order matters: the widest rows are worked out from the loaded report, then become
        // its pipeline, and the items filled at run time get their texts before the paginator is
        // built. The report receives a bare pointer, so `rows` stays the owner and has to live as
        // long as pages are drawn.
        auto report = report::loadLayout(path);
        auto rows = test::widestRows(*report);
        report->setPipeline(rows.get());
        test::fillRunTimeItems(*report);
        // A fixed time keeps the result the same on every run. Its day, month, hour, minute and
        // second all need two digits, so a printed time is not shorter than on other days.
        report->clock = [] { return QDateTime(QDate(2026, 12, 28), QTime(23, 58, 59)); };
        report::Paginator paginator(*report);
        // Counting the pages produces them all, so the loop below can fetch each one by index.
        const int pages = paginator.pageCount();
        QVERIFY(pages > 0);
        QStringList faults;
        int texts = 0;
        for (int i = 0; i < pages; ++i) {
            const report::Page &page = *paginator.page(i);
            // Faults are collected over all pages and checked once after the loop, so a single
            // failure lists them all, one to a line.
            faults << test::pageFaults(page, report->page.printableRect());
            texts += int(page.allTexts().size());
        }
        QVERIFY(texts > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // With KOVRA_LAYOUT_SHOTS=<folder>, the PDF of each, to look at.
        const QString folder = qEnvironmentVariable("KOVRA_LAYOUT_SHOTS");
        // A failed check above returns from the test, so a layout with faults leaves no PDF.
        if (!folder.isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder + QLatin1Char('/') + nameOf(path) + QStringLiteral(".pdf"));
            // As the print dialog sets it up: the layout's paper, no margins
            // of the printer's own.
            printer.setPageSize(QPageSize(report->page.paperSize, QPageSize::Millimeter));
            printer.setPageOrientation(report->page.orientation == report::PageSetup::Orientation::Portrait
                                           ? QPageLayout::Portrait
                                           : QPageLayout::Landscape);
            // Full page puts the painter's origin at the corner of the paper instead of the
            // printable area, so positions counted from the paper's edge are not shifted.
            printer.setFullPage(true);
            printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            report::printReport(*report, printer);
        }
    }

    // A register's text wraps in its column and its row grows; the next row
    // starts below its last line.
    void aWrappingColumnGrowsItsRow()
    {
        // The two boxes lie side by side, 0 to 20 and 21 to 27, so the wrapped text has to stay in
        // its own column.
        auto report = oneBand(QStringLiteral(R"(
            {"type": "field", "name": "city", "field": "CIDADE", "wrap": true, "x": 0, "y": 0.2, "w": 20, "h": 3.4},
            {"type": "field", "name": "uf", "field": "UF", "wrap": false, "x": 21, "y": 0.2, "w": 6, "h": 3.4})"));
        report::MemoryPipeline rows({QStringLiteral("CIDADE"), QStringLiteral("UF")},
                                    {{test::wideText(60), QStringLiteral("SC")}, {QStringLiteral("ITA"), QStringLiteral("SC")}});
        report->setPipeline(&rows);
        report::Paginator paginator(*report);
        const report::Page &page = *paginator.page(0);
        const auto city = page.elementsOf(QStringLiteral("city"));
        // One element is drawn per line, so this asks for at least three lines of the long text
        // plus the one of "ITA", and it makes the index size() - 2 below valid. The texts are
        // compared without spaces, since a break may fall at one.
        QVERIFY(city.size() > 3);
        // Every line of the long text, then the short one, under each other.
        QCOMPARE(page.texts(QStringLiteral("city")).join(QString()).remove(QLatin1Char(' ')),
                 QString(test::wideText(60) + QStringLiteral("ITA")).remove(QLatin1Char(' ')));
        // "ITA" takes the last element, so the one before it is the long text's last line. With
        // five lines, city[4] is that line and city[5] is "ITA".
        const QRectF last = report::boundsOf(*city[city.size() - 2]);
        const QRectF next = report::boundsOf(*city.back());
        QVERIFY2(next.top() >= last.bottom() - 1e-6, "the second row starts inside the first");
        const auto uf = page.elementsOf(QStringLiteral("uf"));
        // The neighbour prints once per row, not once per line, and its second value is level with
        // the second row's first line.
        QCOMPARE(uf.size(), size_t(2));
        QCOMPARE(report::boundsOf(*uf[1]).top(), next.top());
        QVERIFY(test::pageFaults(page, report->page.printableRect()).isEmpty());
    }

    // A text that does not wrap is cut at its box, whole characters only; a
    // figure never is, even in a wrapping column, and one wider than its box
    // is a fault of the layout.
    void textsAreCutFiguresAreNot_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("lines"); // 0: cut on one line, 1: whole on one, 2: several
        QTest::addColumn<bool>("figure");
        QTest::addColumn<bool>("fault");
        const QString number = QStringLiteral("#,0.000");
        QTest::newRow("text, cut") << QVariant(test::wideText(40)) << QString() << false << 0 << false << false;
        QTest::newRow("text, wrapped") << QVariant(test::wideText(40)) << QString() << true << 2 << false << false;
        QTest::newRow("text that fits") << QVariant(QStringLiteral("SIM")) << QString() << false << 1 << false << false;
        // The format decides for a string: these digits have none and are cut as text, while the
        // string two rows on has a number format and counts as a figure.
        QTest::newRow("digits as text, no format")
            << QVariant(QStringLiteral("123456789012345")) << QString() << false << 0 << false << false;
        // Grouped and with three decimals this is 19 characters, too wide for the box of 14, so a
        // fault is expected although the column wraps.
        QTest::newRow("number") << QVariant(123456789012.5) << number << true << 1 << true << true;
        QTest::newRow("number as text, with a format")
            << QVariant(QStringLiteral("123456789012.5")) << number << true << 1 << true << true;
        QTest::newRow("whole number") << QVariant(qint64(123456789012345)) << QString() << false << 1 << true << true;
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 1), QTime(8, 1, 2))) << QString() << true << 1
                                       << true << true;
        QTest::newRow("number that fits") << QVariant(12.5) << number << false << 1 << true << false;
    }

    void textsAreCutFiguresAreNot()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(bool, wrap);
        QFETCH(int, lines);
        QFETCH(bool, figure);
        QFETCH(bool, fault);
        // The label starts at 15, just 1 past the value's box, so a figure that runs over its box
        // also runs into the label and gives the "overlaps" fault checked at the end.
        auto report = oneBand(QStringLiteral(R"({"type": "field", "name": "value", "field": "V", "wrap": %1,
            "format": "%2", "x": 0, "y": 0.2, "w": 14, "h": 3.4},
            {"type": "label", "name": "next", "text": "X", "x": 15, "y": 0.2, "w": 5, "h": 3.4})")
                                  .arg(wrap ? QStringLiteral("true") : QStringLiteral("false"), format));
        report::MemoryPipeline rows({QStringLiteral("V")}, {{value}});
        report->setPipeline(&rows);
        report::Paginator paginator(*report);
        const report::Page &page = *paginator.page(0);
        const auto runs = page.elementsOf(QStringLiteral("value"));
        // Only a wrapped text may have several runs. A cut text and a figure stay on one line,
        // whatever `wrap` says.
        QCOMPARE(runs.size() > 1, lines == 2);
        QVERIFY(!runs.empty());
        if (lines == 2) // every character, a line under the other
            QCOMPARE(page.texts(QStringLiteral("value")).join(QString()).remove(QLatin1Char(' ')),
                     value.toString().remove(QLatin1Char(' ')));
        const auto &run = std::get<report::TextRun>(*runs.front());
        report::TextMeasurer measurer;
        if (lines == 0) {
            // The characters that fit, and not one more.
            const QString full = value.toString();
            QVERIFY(run.clipped);
            // More than three characters must remain, so a cut that drops nearly everything does
            // not pass.
            QVERIFY(run.text.size() > 3 && run.text.size() < full.size());
            QVERIFY(full.startsWith(run.text));
            QVERIFY(measurer.width(run.text, run.font) <= run.box.width());
            // Shows that the cut is as late as it can be: if seven characters were kept, the first
            // eight must measure wider than the box.
            QVERIFY(measurer.width(full.left(run.text.size() + 1), run.font) > run.box.width());
        }
        for (const report::DisplayElement *element : runs) {
            // The flag tells whether a run may be cut, not whether it was: "SIM" fits whole and
            // still carries it.
            QCOMPARE(std::get<report::TextRun>(*element).clipped, !figure);
            if (!figure)
                QVERIFY(measurer.paintedArea(*element).right() <= run.box.right() + 1e-6);
        }
        const QString faults = test::pageFaults(page, report->page.printableRect()).join(QLatin1Char('\n'));
        if (!fault)
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
        else
            QVERIFY2(faults.contains(QStringLiteral("figure")) && faults.contains(QStringLiteral("overlaps")), qPrintable(faults));
    }

    // The painter cuts a clipped text at its box, even one the paginator did
    // not shorten; a figure it paints whole.
    void painterCutsAtTheBox_data()
    {
        QTest::addColumn<bool>("clipped");
        QTest::newRow("text") << true;
        QTest::newRow("figure") << false;
    }

    void painterCutsAtTheBox()
    {
        QFETCH(bool, clipped);
        report::Page page;
        // The page is put together by hand, so the text reaches the painter longer than its box.
        page.number = 1;
        page.size = QSizeF(60, 20);
        report::TextRun run{QStringLiteral("t"), QRectF(5, 5, 20, 4), test::wideText(30), report::FontStyle{}};
        run.clipped = clipped;
        page.elements.emplace_back(run);
        // At this scale the page of 60 by 20 exactly fills the image of 600 by 200 pixels.
        constexpr double scale = 10; // pixels per millimetre
        QImage image(600, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before the pixels are read.
            QPainter painter(&image);
            report::paintPage(page, painter, scale);
        }
        int inkInside = 0;
        int inkBeyond = 0;
        // The box ends at 5 + 20 = 25 mm, pixel 250. Columns 0 to 250 count as inside, which
        // leaves one pixel for a soft edge, and only dark pixels count as ink.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++(x < 25 * scale + 1 ? inkInside : inkBeyond);
        QVERIFY(inkInside > 0);
        // The figure row proves that the text is long enough to pass the box, so the text row
        // shows a real cut.
        QCOMPARE(inkBeyond > 0, !clipped);
    }

    // The painted area of a text follows its alignment and, cut, its box.
    void paintedAreaOfAText()
    {
        report::TextMeasurer measurer;
        const report::FontStyle font{QStringLiteral("Arial"), 7, false, false};
        const double width = measurer.width(QStringLiteral("123"), font);
        QVERIFY(width > 1 && width < 6);
        report::TextRun run{QStringLiteral("t"), QRectF(10, 20, 30, 4), QStringLiteral("123"), font};
        run.alignment = Qt::AlignRight;
        // The box runs from 10 to 40, so a right-aligned text starts its own width before 40, and
        // a centred one has its middle at 10 + 15 = 25.
        QCOMPARE(measurer.paintedArea(run).left(), 40 - width);
        run.alignment = Qt::AlignHCenter;
        QVERIFY(qAbs(measurer.paintedArea(run).center().x() - 25) < 1e-9);
        run.text = test::wideText(60);
        run.alignment = Qt::AlignLeft;
        // No flag has been set on this run yet: a TextRun is clipped by default, and the area
        // stops at the box.
        QCOMPARE(measurer.paintedArea(run).right(), 40.0);
        // The same text unclipped reaches more than 20 past the box, so the measurer does report
        // an overrun.
        run.clipped = false;
        QVERIFY(measurer.paintedArea(run).right() > 60);
    }
};

// QTEST_MAIN supplies main(). The .moc include after it is needed because a class with Q_OBJECT is
// declared in a .cpp file.
QTEST_MAIN(TestOverprint)
#include "test_overprint.moc"
