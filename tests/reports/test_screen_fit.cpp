#include "FieldExits.h"
#include "ModuleApplication.h"
#include "Translations.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "WidgetFit.h"
#include "module_fixture.h"

#include <QCheckBox>
#include <QTest>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

// The PCP063 screen as the user sees it, at the font its widgets really
// have: nothing cut, crowded or overlapping, its tool bar in each language.
// With KOVRA_SCREEN_GRAB=<folder> it also leaves a picture of each case
// there, to look at.
class TestScreenFit : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    std::unique_ptr<test::AttachedModuleDatabase> session;

private slots:
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        session = std::make_unique<test::AttachedModuleDatabase>();
    }

    void cleanupTestCase()
    {
        platform::setLanguage(1);
        session.reset();
        app.reset();
    }

    void nothingCutOrCrowded_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("as opened") << 1 << QString();
        // Ticking a map enables its group: the texts are drawn in their
        // enabled colours, the geometry must not care.
        QTest::newRow("stock map ticks its sources") << 1 << QStringLiteral("ckMapaEstoque");
        // The slaughter box's longer caption in stock mode.
        QTest::newRow("slaughter first in stock mode") << 1 << QStringLiteral("ckMapaAbate,ckMapaEstoque");
        QTest::newRow("Spanish tool bar") << 2 << QString();
        QTest::newRow("English tool bar") << 3 << QString();
    }

    void nothingCutOrCrowded()
    {
        QFETCH(int, language);
        QFETCH(QString, ticked);
        platform::setLanguage(language);
        TF_RMapa_SIGSIF_PCP063 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (!ticked.isEmpty()) {
            for (const QString &name : ticked.split(QLatin1Char(',')))
                form.findChild<QCheckBox *>(name)->setChecked(true);
            QCoreApplication::processEvents();
        }
        const QByteArray folder = qgetenv("KOVRA_SCREEN_GRAB");
        if (!folder.isEmpty())
            form.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/pcp063-%1.png")
                                                                   .arg(QString::fromLatin1(QTest::currentDataTag())
                                                                            .replace(QLatin1Char(' '), QLatin1Char('-'))));
        const QStringList problems = test::fitProblems(&form);
        platform::setLanguage(1);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The window opens at its design size and grows: the "Não Listar" lists
    // share the extra height, they and the description labels the extra
    // width,
    // nothing is cut, crowded or left outside its box; smaller than the
    // design it does not go.
    void growsWithTheWindow_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::newRow("design size") << QSize(731, 634);
        QTest::newRow("taller") << QSize(731, 901);
        QTest::newRow("wider and taller") << QSize(1100, 860);
        QTest::newRow("smaller than the design") << QSize(600, 500);
    }

    void growsWithTheWindow()
    {
        QFETCH(QSize, asked);
        TF_RMapa_SIGSIF_PCP063 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(731, 634));
        QVERIFY(form.maximumWidth() > 731 && form.maximumHeight() > 634);
        auto *skipLines = form.findChild<QWidget *>(QStringLiteral("MemoLinhaProdNao"));
        auto *skipSif = form.findChild<QWidget *>(QStringLiteral("MemoGrupoSIFNao"));
        auto *label = form.findChild<QWidget *>(QStringLiteral("lbLote"));
        const int linesHeight = skipLines->height();
        const int sifHeight = skipSif->height();
        const int labelWidth = label->width();
        form.resize(asked);
        QCoreApplication::processEvents();
        const QSize got = form.size();
        QCOMPARE(got, asked.expandedTo(QSize(731, 634)));
        const int dy = got.height() - 634;
        const int dx = got.width() - 731;
        QCOMPARE(skipLines->height(), linesHeight + dy / 2);
        QCOMPARE(skipSif->height(), sifHeight + dy / 2);
        QCOMPARE(label->width(), labelWidth + dx / 2);
        QCOMPARE(skipSif->width(), skipLines->width());
        const QByteArray folder = qgetenv("KOVRA_SCREEN_GRAB");
        if (!folder.isEmpty())
            form.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/pcp063-grown-%1x%2.png")
                                                                   .arg(got.width())
                                                                   .arg(got.height()));
        const QStringList problems = test::fitProblems(&form);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
