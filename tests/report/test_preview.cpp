#include "Dialogs.h"
#include "FieldExits.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "Printing.h"
#include "Report.h"
#include "ReportFixtures.h"
#include "ReportViewer.h"
#include "U_Preview.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using forms::TF_Preview;

namespace {

constexpr int kPages = 5;

// Five days of 40 lots: one day per page.
std::unique_ptr<report::MemoryPipeline> fivePagesOfRows()
{
    std::vector<test::SlaughterDay> days;
    for (int d = 0; d < kPages; ++d)
        days.push_back({QDate(2026, 3, 1 + d), 40});
    return test::slaughterRows(days);
}

QToolButton *button(TF_Preview &preview, const char *name)
{
    return preview.findChild<QToolButton *>(QString::fromLatin1(name));
}

int pageBox(TF_Preview &preview)
{
    return int(preview.NumEdit1()->Value());
}

// Picks a zoom entry with the keyboard, as a user would: Ctrl+Z to the
// list, then an arrow key per entry (each choice sends the focus back to
// the page box).
void chooseZoom(TF_Preview &preview, int index)
{
    QComboBox *zoom = preview.AdrockComboBox1();
    while (zoom->currentIndex() != index) {
        QTest::keyClick(preview.NumEdit1(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(zoom->hasFocus());
        QTest::keyClick(zoom, zoom->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(preview.NumEdit1()->hasFocus());
    }
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

    platform::ModuleApplication *app = nullptr;
    QStringList reported;
    QTemporaryDir dir;
    std::unique_ptr<report::MemoryPipeline> rows;
    std::unique_ptr<report::Report> report;
    int beforePrintRuns = 0;

    // Opens the preview on the report; `body` runs while it is shown, inside
    // its modal call. Print dialogs are answered with `pdfPath`.
    void withPreview(const std::function<void(TF_Preview &)> &body, const QString &pdfPath = {})
    {
        platform::RecordingDialogSeam seam;
        TF_Preview preview;
        bool shown = false;
        seam.onModal = [&](QDialog *dialog) -> int {
            if (dialog != &preview)
                return report::answerPrintDialog(dialog, pdfPath);
            preview.show();
            shown = QTest::qWaitForWindowActive(&preview);
            if (shown)
                body(preview);
            preview.close();
            return QDialog::Accepted;
        };
        preview.Execute(*report);
        QVERIFY(shown);
        QCOMPARE(seam.modalDialogs.first(), QStringLiteral("TF_Preview"));
    }

private slots:
    void initTestCase()
    {
        app = new platform::ModuleApplication;
        platform::FieldExits::install(app);
        app->setExceptionHandler([this](QObject *, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                reported << QString::fromUtf8(e.what());
            }
        });
    }

    void init()
    {
        beforePrintRuns = 0;
        reported.clear();
        rows = fivePagesOfRows();
        report = test::slaughterReport(*rows, &beforePrintRuns);
    }

    void cleanup() { QVERIFY2(reported.isEmpty(), qPrintable(reported.join(QLatin1Char('\n')))); }

    void cleanupTestCase() { delete app; }

    void producedOnceOnTheFirstFocusOfThePageBox()
    {
        withPreview([this](TF_Preview &preview) {
            QVERIFY(preview.NumEdit1()->hasFocus());
            QVERIFY(preview.Executed);
            QCOMPARE(beforePrintRuns, 1);
            QCOMPARE(preview.ppViewer1()->absolutePageNo(), 1);
            QCOMPARE(pageBox(preview), 1);
            QCOMPARE(preview.AdrockComboBox1()->currentText(), QStringLiteral("Largura da Página"));

            preview.AdrockComboBox1()->setFocus();
            QVERIFY(!preview.NumEdit1()->hasFocus());
            preview.NumEdit1()->setFocus();
            QVERIFY(preview.NumEdit1()->hasFocus());
            QCOMPARE(beforePrintRuns, 1);
        });
    }

    // Page 1 is shown before the rest is paginated; the count follows in
    // the background, without a visit to the last page.
    void pageCountFollowsTheFirstPage()
    {
        platform::RecordingDialogSeam seam;
        TF_Preview preview;
        QStringList statuses;
        int producedAtPageOne = -1;
        bool countKnownAtPageOne = true;
        connect(preview.ppViewer1(), &report::ReportViewer::statusChanged, this,
                [&](const QString &status) { statuses << status; });
        connect(preview.ppViewer1(), &report::ReportViewer::pageChanged, this, [&](int page) {
            if (page == 1 && producedAtPageOne < 0) {
                countKnownAtPageOne = preview.ppViewer1()->pageCountKnown();
                producedAtPageOne = preview.L_Status()->text() == QStringLiteral("Página 1") ? 1 : 0;
            }
        });
        bool shown = false;
        bool counted = false;
        seam.onModal = [&](QDialog *) -> int {
            preview.show();
            shown = QTest::qWaitForWindowActive(&preview);
            counted = QTest::qWaitFor([&] { return preview.L_Status()->text() == QStringLiteral("Página 1 de 5"); });
            preview.close();
            return QDialog::Accepted;
        };
        preview.Execute(*report);
        QVERIFY(shown);
        QVERIFY(counted);
        QVERIFY(!countKnownAtPageOne);
        QCOMPARE(producedAtPageOne, 1);
        QCOMPARE(statuses, (QStringList{"Gerando o relatório...", "Página 1", "Página 1 de 5"}));
        QCOMPARE(preview.ppViewer1()->absolutePageNo(), 1);
        QCOMPARE(beforePrintRuns, 1);
    }

    void navigationUpdatesThePageBox()
    {
        withPreview([](TF_Preview &preview) {
            const struct {
                const char *button;
                int page;
            } steps[] = {{"SpeedButton5", 2}, {"SpeedButton5", 3}, {"SpeedButton6", kPages},
                         {"SpeedButton5", kPages}, {"SpeedButton4", kPages - 1}, {"SpeedButton3", 1},
                         {"SpeedButton4", 1}};
            for (const auto &step : steps) {
                button(preview, step.button)->click();
                QCOMPARE(preview.ppViewer1()->absolutePageNo(), step.page);
                QCOMPARE(pageBox(preview), step.page);
            }
            // Once the last page was reached, the count is known.
            button(preview, "SpeedButton6")->click();
            QCOMPARE(preview.L_Status()->text(), QStringLiteral("Página 5 de 5"));
        });
    }

    void typedPageAndEnterKeepTheFocus()
    {
        withPreview([](TF_Preview &preview) {
            QTest::keyClicks(preview.NumEdit1(), QStringLiteral("3"));
            QTest::keyClick(preview.NumEdit1(), Qt::Key_Return);
            QCOMPARE(preview.ppViewer1()->absolutePageNo(), 3);
            QVERIFY(preview.NumEdit1()->hasFocus());
            QCOMPARE(pageBox(preview), 3);

            preview.NumEdit1()->selectAll();
            QTest::keyClicks(preview.NumEdit1(), QStringLiteral("99"));
            QTest::keyClick(preview.NumEdit1(), Qt::Key_Enter);
            QCOMPARE(preview.ppViewer1()->absolutePageNo(), kPages);
            QCOMPARE(pageBox(preview), kPages);
        });
    }

    void pageBoxIsLeftForThePageTyped()
    {
        withPreview([](TF_Preview &preview) {
            QTest::keyClicks(preview.NumEdit1(), QStringLiteral("2"));
            preview.AdrockComboBox1()->setFocus();
            QCOMPARE(preview.ppViewer1()->absolutePageNo(), 2);
        });
    }

    void scrollingKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<QString>("expected");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Page Down inside a page") << 2 << "top" << int(Qt::Key_PageDown) << none << 2 << "10 steps down";
        QTest::newRow("Page Down at the bottom") << 2 << "bottom" << int(Qt::Key_PageDown) << none << 3 << "top";
        QTest::newRow("Page Down at the bottom of the last page")
            << kPages << "bottom" << int(Qt::Key_PageDown) << none << kPages << "top";
        QTest::newRow("Page Up inside a page") << 3 << "bottom" << int(Qt::Key_PageUp) << none << 3 << "10 steps up";
        QTest::newRow("Page Up at the top") << 3 << "top" << int(Qt::Key_PageUp) << none << 2 << "bottom";
        QTest::newRow("Page Up at the top of the first page") << 1 << "top" << int(Qt::Key_PageUp) << none << 1 << "bottom";
        QTest::newRow("Ctrl+Home") << 3 << "middle" << int(Qt::Key_Home) << ctrl << 1 << "middle";
        QTest::newRow("Ctrl+Shift+Home") << 3 << "middle" << int(Qt::Key_Home) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                         << 3 << "top";
        QTest::newRow("Home") << 3 << "middle" << int(Qt::Key_Home) << none << 3 << "top";
        QTest::newRow("Ctrl+End") << 3 << "middle" << int(Qt::Key_End) << ctrl << kPages << "middle";
        QTest::newRow("Ctrl+Alt+End") << 3 << "middle" << int(Qt::Key_End) << int(Qt::ControlModifier | Qt::AltModifier)
                                      << 3 << "bottom";
        QTest::newRow("End") << 3 << "top" << int(Qt::Key_End) << none << 3 << "bottom";
        QTest::newRow("Down") << 3 << "top" << int(Qt::Key_Down) << none << 3 << "1 step down";
        QTest::newRow("Up") << 3 << "bottom" << int(Qt::Key_Up) << none << 3 << "1 step up";
    }

    void scrollingKeys()
    {
        QFETCH(int, page);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expectedPage);
        QFETCH(QString, expected);
        withPreview([&](TF_Preview &preview) {
            // Zoomed in, so each page scrolls a good way.
            preview.ppViewer1()->setZoom(report::ReportViewer::Zoom::Percentage, 150);
            QScrollBar *vertical = preview.ppViewer1()->verticalScrollBar();
            const int step = vertical->singleStep();
            QVERIFY2(vertical->maximum() > 20 * step, "the page must be taller than the window");
            const int middle = vertical->maximum() / 2;
            auto position = [&](const QString &where, int at) {
                if (where == QLatin1String("top"))
                    return vertical->minimum();
                if (where == QLatin1String("bottom"))
                    return vertical->maximum();
                if (where == QLatin1String("middle"))
                    return middle;
                if (where == QLatin1String("10 steps down"))
                    return at + 10 * step;
                if (where == QLatin1String("10 steps up"))
                    return at - 10 * step;
                if (where == QLatin1String("1 step down"))
                    return at + step;
                return at - step;
            };
            preview.ppViewer1()->gotoPage(page);
            const int start = position(from, 0);
            vertical->setValue(start);
            QTest::keyClick(preview.NumEdit1(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(preview.ppViewer1()->absolutePageNo(), expectedPage);
            QCOMPARE(pageBox(preview), expectedPage);
            QCOMPARE(vertical->value(), position(expected, start));
            QVERIFY(preview.NumEdit1()->hasFocus());
        });
    }

    void normalSizeIsOneHundredPercent()
    {
        withPreview([](TF_Preview &preview) {
            report::ReportViewer *viewer = preview.ppViewer1();
            const double pageWidth = viewer->pixelsPerMillimetre();
            chooseZoom(preview, 2);
            QCOMPARE(preview.AdrockComboBox1()->currentText(), QStringLiteral("Tamanho Normal"));
            const double normal = viewer->pixelsPerMillimetre();
            const QSize normalSize = viewer->widget()->size();
            QVERIFY(qAbs(normal - pageWidth) > 0.1);
            chooseZoom(preview, 7);
            QCOMPARE(preview.AdrockComboBox1()->currentText(), QStringLiteral("100%"));
            QCOMPARE(viewer->pixelsPerMillimetre(), normal);
            QCOMPARE(viewer->widget()->size(), normalSize);
            chooseZoom(preview, 8);
            QCOMPARE(viewer->pixelsPerMillimetre(), normal * 1.5);
            chooseZoom(preview, 1);
            QVERIFY(viewer->widget()->height() <= viewer->viewport()->height());
        });
    }

    void printFromThePreviewGeneratesAgain()
    {
        const QString path = dir.filePath(QStringLiteral("preview.pdf"));
        withPreview(
            [&](TF_Preview &preview) {
                button(preview, "SpeedButton5")->click();
                preview.B_Imprime()->click();
                QCOMPARE(beforePrintRuns, 2);
                QCOMPARE(preview.ppViewer1()->absolutePageNo(), 2);
                QCOMPARE(test::pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), kPages);
                // The screen keeps its pages: all of them can still be shown.
                button(preview, "SpeedButton6")->click();
                QCOMPARE(preview.ppViewer1()->absolutePageNo(), kPages);
            },
            path);
        QCOMPARE(beforePrintRuns, 2);
    }

    void popupMenuAndShortcuts()
    {
        const QString path = dir.filePath(QStringLiteral("shortcut.pdf"));
        withPreview(
            [&](TF_Preview &preview) {
                QStringList entries;
                for (const QAction *action : preview.PopupMenu1()->actions())
                    entries << (action->isSeparator() ? QStringLiteral("-")
                                                      : action->text() + QLatin1Char('=') + action->shortcut().toString());
                QCOMPARE(entries, (QStringList{"Imprime=Ctrl+P", "-", "Ir para página ...=Ctrl+G", "Zoom=Ctrl+Z", "-",
                                               "Sair=Esc"}));

                QTest::keyClick(preview.NumEdit1(), Qt::Key_Z, Qt::ControlModifier);
                QVERIFY(preview.AdrockComboBox1()->hasFocus());
                QTest::keyClick(preview.AdrockComboBox1(), Qt::Key_G, Qt::ControlModifier);
                QVERIFY(preview.NumEdit1()->hasFocus());
                QTest::keyClick(preview.NumEdit1(), Qt::Key_P, Qt::ControlModifier);
                QCOMPARE(beforePrintRuns, 2);
                QVERIFY(QFile::exists(path));
                QTest::keyClick(preview.NumEdit1(), Qt::Key_Escape);
                QVERIFY(!preview.isVisible());
            },
            path);
    }
};

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
