#include "LayoutLoader.h"
#include "MapLayouts.h"
#include "Report.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;
using report::CalcItem;
using report::CheckBoxItem;
using report::LabelItem;
using report::LayoutError;
using report::ReportError;

namespace {

// The module's layouts, from their owners' resources: the maps' beside the
// screen, the inconsistency report's beside its form.
std::unique_ptr<report::Report> builtIn(const QString &name)
{
    if (name == QLatin1String("Relatorio"))
        return report::loadLayout(QStringLiteral(":/kovra/auxiliary/layouts/Relatorio.json"));
    return report::loadLayout(sigsif::layoutPath(name));
}

QString frameDirectory()
{
    return QFileInfo(sigsif::layoutPath(QStringLiteral("pcp063_frame"))).absolutePath();
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void slaughterReportSetUp()
    {
        const auto report = builtIn(QStringLiteral("ppRelAbate"));
        QCOMPARE(report->name(), QStringLiteral("ppRelAbate"));
        QCOMPARE(report->page.pageSize(), QSizeF(210, 297));
        QCOMPARE(report->page.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
        QCOMPARE(report->deviceType, report::Report::DeviceType::Screen);
        QVERIFY(report->allowPrintToFile);
        QCOMPARE(report->defaultFileDevice, QStringLiteral("PDF"));
        QCOMPARE(report->groups().size(), size_t(1));
        QCOMPARE(report->groups()[0]->name(), QStringLiteral("ppGroup1"));
        QCOMPARE(report->groups()[0]->field(), QStringLiteral("DATA"));
        QVERIFY(report->groups()[0]->keepTogether);
    }

    // The names the map code fills at run time, with the kind it expects.
    void runTimeItems_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        using K = report::ItemKind;
        const QString abate = QStringLiteral("ppRelAbate");
        QTest::newRow("logo") << abate << "ppImageLogo" << int(K::Image);
        QTest::newRow("SIF label") << abate << "ppLabel1" << int(K::Label);
        QTest::newRow("user label") << abate << "pplNomeUsuarioMPAbate" << int(K::Label);
        QTest::newRow("company") << abate << "rlblEmpresa" << int(K::Label);
        QTest::newRow("line") << abate << "rblLinhaProducaoAbate" << int(K::Label);
        QTest::newRow("period") << abate << "rlblPeriodoAbate" << int(K::Label);
        QTest::newRow("page number") << abate << "ppPagina" << int(K::SystemVariable);
        QTest::newRow("weight of the day") << abate << "ppDBCalcPesoDia" << int(K::Calc);
        const QString inconsistencias = QStringLiteral("Relatorio");
        QTest::newRow("inconsistency company") << inconsistencias << "pplbEmpresa" << int(K::Label);
        QTest::newRow("inconsistency period") << inconsistencias << "pplbPeriodo" << int(K::Label);
        QTest::newRow("error text") << inconsistencias << "ppDBDescricaoErro" << int(K::Field);
    }

    void runTimeItems()
    {
        QFETCH(QString, report);
        QFETCH(QString, item);
        QFETCH(int, kind);
        QCOMPARE(int(builtIn(report)->item(item).kind()), kind);
    }

    void frameDifferencesOfTheSlaughterReport()
    {
        const auto report = builtIn(QStringLiteral("ppRelAbate"));
        const auto &title = report->item<LabelItem>(QStringLiteral("ppTitulo"));
        QCOMPARE(title.caption(), QStringLiteral("Mapa de Abate"));
        QCOMPARE(title.font.size, 12.0);
        QVERIFY(title.font.bold);
        QCOMPARE(title.alignment, Qt::AlignRight);
        // Right-aligned at the right edge of the printable area.
        QCOMPARE(title.geometry().right(), report->page.printableRect().width());
        const auto &page = report->item<LabelItem>(QStringLiteral("ppPaginaCaption"));
        QCOMPARE(page.caption(), QStringLiteral("Página: "));
        QCOMPARE(page.font.size, 7.0);
        QVERIFY(!page.font.bold);
        const auto &code = report->item<LabelItem>(QStringLiteral("ppCodigoTela"));
        QCOMPARE(code.caption(), QStringLiteral("PCP063"));
        QCOMPARE(code.background, QColor(QStringLiteral("silver")));
        const auto &caption = report->item<LabelItem>(QStringLiteral("rlblPeriodoAbateCaption"));
        QCOMPARE(caption.caption(), QStringLiteral("Data de Movimentação:"));
        QCOMPARE(caption.alignment, Qt::AlignRight);
        QVERIFY(caption.font.italic);
        QCOMPARE(report->item<CalcItem>(QStringLiteral("ppDBCalcPesoDia")).resetGroup, QStringLiteral("ppGroup1"));
        QVERIFY(report->item<CalcItem>(QStringLiteral("ppDBCalcPesoTotal")).resetGroup.isEmpty());
    }

    void inconsistencyReportSetUp()
    {
        const auto report = builtIn(QStringLiteral("Relatorio"));
        QCOMPARE(report->page.margins, QMarginsF(6.35, 6.35, 6.35, 19.05));
        QCOMPARE(report->item<LabelItem>(QStringLiteral("pplbEmpresa")).caption(), QStringLiteral("-"));
        QCOMPARE(report->item<LabelItem>(QStringLiteral("pplbPeriodo")).caption(), QStringLiteral("-"));
        QCOMPARE(report->item<LabelItem>(QStringLiteral("ppTitulo")).font.size, 14.0);
        // What the PDF and the proposed file are named by, never "Relatorio".
        QCOMPARE(report->title, report->item<LabelItem>(QStringLiteral("ppTitulo")).caption());
    }

    void itemsByName()
    {
        const auto report = builtIn(QStringLiteral("ppRelAbate"));
        report->item<LabelItem>(QStringLiteral("rlblEmpresa")).setCaption(QStringLiteral("01 - EMPRESA"));
        QCOMPARE(report->item<LabelItem>(QStringLiteral("rlblEmpresa")).caption(), QStringLiteral("01 - EMPRESA"));
        QVERIFY_THROWS_EXCEPTION(ReportError, report->item(QStringLiteral("rlblEmpresaRenamed")));
        QVERIFY_THROWS_EXCEPTION(ReportError, report->item<CheckBoxItem>(QStringLiteral("rlblEmpresa")));
    }

    void invalidLayoutsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        auto layout = [](const char *detailItems) {
            return QByteArray(R"({"name": "r", "detail": {"height": 4, "items": [)") + detailItems + "]}}";
        };
        QTest::newRow("unknown key") << layout(R"({"type": "label", "name": "a", "txt": "x"})") << "unknown key 'txt'";
        QTest::newRow("unknown type") << layout(R"({"type": "barcode", "name": "a"})") << "unknown item type";
        QTest::newRow("duplicate name")
            << layout(R"({"type": "label", "name": "a"}, {"type": "line", "name": "a"})") << "used twice";
        QTest::newRow("nameless item") << layout(R"({"type": "label"})") << "no name";
        QTest::newRow("sum without field") << layout(R"({"type": "calc", "name": "a"})") << "needs a 'field'";
        QTest::newRow("reset on an unknown group")
            << layout(R"({"type": "calc", "name": "a", "field": "X", "reset": "ppGroup9"})") << "ppGroup9";
        QTest::newRow("unsupported format")
            << layout(R"({"type": "calc", "name": "a", "field": "X", "format": "0.0E+0"})") << "scientific";
        QTest::newRow("bad colour") << layout(R"({"type": "shape", "name": "a", "fill": "no-such-colour"})")
                                    << "not a colour";
        QTest::newRow("bad alignment") << layout(R"({"type": "label", "name": "a", "align": "middle"})") << "'align'";
        // Numbers out of their range would overflow where the engine turns
        // them into an int or device units.
        QTest::newRow("tag beyond an int") << layout(R"({"type": "label", "name": "a", "tag": 1e10})") << "'tag' must be";
        QTest::newRow("tag not whole") << layout(R"({"type": "label", "name": "a", "tag": 1.5})") << "whole number";
        QTest::newRow("position far off the page") << layout(R"({"type": "label", "name": "a", "x": 1e300})") << "'x' must be";
        QTest::newRow("negative width") << layout(R"({"type": "label", "name": "a", "w": -1})") << "'w' must be";
        QTest::newRow("huge height") << layout(R"({"type": "shape", "name": "a", "h": 1e12})") << "'h' must be";
        QTest::newRow("negative line weight") << layout(R"({"type": "line", "name": "a", "weight": -0.5})") << "'weight' must be";
        QTest::newRow("font of no size")
            << layout(R"({"type": "label", "name": "a", "font": {"size": 0}})") << "'size' must be";
        QTest::newRow("negative band height") << QByteArray(R"({"name": "r", "detail": {"height": -4}})") << "'height' must be";
        QTest::newRow("margins beyond any paper")
            << QByteArray(R"({"name": "r", "page": {"margins": 1e20}})") << "'margins' must be";
        QTest::newRow("custom paper of negative size")
            << QByteArray(R"({"name": "r", "page": {"paper": "Custom", "width": -210, "height": 297}})") << "'width' must be";
        QTest::newRow("malformed JSON") << QByteArray(R"({"name": "r", )") << "invalid JSON";
        QTest::newRow("override of a missing frame item")
            << QByteArray(R"({"name": "r", "frame": {"file": "pcp063_frame.json",
                 "params": {"title": "T", "logo": "l", "sif": "s", "user": "u"},
                 "override": {"ppNoSuchItem": {"visible": false}}}})")
            << "ppNoSuchItem";
        QTest::newRow("frame parameter missing")
            << QByteArray(R"({"name": "r", "frame": {"file": "pcp063_frame.json", "params": {"title": "T", "sif": "s"}}})")
            << "parameter";
    }

    void invalidLayoutsAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        try {
            report::loadLayoutFromJson(json, QStringLiteral("test.json"), frameDirectory());
            QFAIL("the layout was accepted");
        } catch (const LayoutError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }

    // A frame is the reports' own, not the engine's: it is found beside the
    // layout that uses it, and a layout held in memory must say where.
    void frameIsFoundBesideItsLayout()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto write = [&](const char *name, const QByteArray &json) {
            QFile out(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(json);
        };
        write("own_frame.json", R"({"header": [{"type": "label", "name": "frameTitle", "text": "${title}",
                                    "x": 0, "y": 0, "w": 50, "h": 5}]})");
        const QByteArray layout = R"({"name": "r", "frame": {"file": "own_frame.json", "params": {"title": "Própria"}},
                                     "header": {"height": 10}})";
        write("r.json", layout);
        const auto report = report::loadLayout(dir.filePath(QStringLiteral("r.json")));
        QCOMPARE(report->item<LabelItem>(QStringLiteral("frameTitle")).caption(), QStringLiteral("Própria"));
        try {
            report::loadLayoutFromJson(layout, QStringLiteral("r.json"));
            QFAIL("a frame was looked up without a folder");
        } catch (const LayoutError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("no folder to find frame 'own_frame.json'")), e.what());
        }
    }

    // Parts of the frame a report does without: the listing has no SIF
    // label and no page number.
    void frameItemsLeftOut()
    {
        const auto report = report::loadLayoutFromJson(R"({"name": "ppVerificaProd",
            "frame": {"file": "pcp063_frame.json",
                      "params": {"title": "Listagem", "logo": "ImageLogoVerificaProd", "user": "lblNomeUsuarioVerificaProd"},
                      "filters": [{"caption": "Empresa:", "label": "pplblDEscEmpresaVerificaProd"}],
                      "omit": ["ppPaginaCaption", "ppPagina"]},
            "header": {"height": 30}, "footer": {"height": 6}})", QStringLiteral("ppVerificaProd.json"), frameDirectory());
        QVERIFY(report->hasItem(QStringLiteral("ImageLogoVerificaProd")));
        QVERIFY(report->hasItem(QStringLiteral("pplblDEscEmpresaVerificaProd")));
        QVERIFY(!report->hasItem(QStringLiteral("ppPagina")));
        QVERIFY(!report->hasItem(QStringLiteral("ppLabel1")));
        const QStringList names = report->itemNames();
        QVERIFY2(std::none_of(names.begin(), names.end(), [](const QString &n) { return n.contains(QLatin1Char('$')); }),
                 qPrintable(names.join(QLatin1Char(','))));
    }
};

QTEST_GUILESS_MAIN(TestLayout)
#include "test_layout.moc"
