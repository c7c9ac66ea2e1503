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
};

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
