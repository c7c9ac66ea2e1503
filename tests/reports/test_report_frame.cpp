/*
 * Checks the frame code that fills a map report just before it prints, using layouts loaded from
 * their files and a test database. Two company rows are written through the admin connection; a
 * test then sets the session's company with setCompany and the owner's company in Owner, and calls
 * frameBeforePrint on a loaded report. Keeping the two companies apart shows which item follows
 * which: the SIF label the owner, the logo the session.
 */
#include "Database.h"
#include "LayoutLoader.h"
#include "MapLayouts.h"
#include "Query.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportItem.h"
#include "U_KOVRA.h"
#include "module_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace kovra;

namespace {

class Owner : public sigsif::ReportOwner {
public:
    QVariant company;
    QVariant currentCompany() const override { return company; }
};

} // namespace

// The header and footer every map report shares, filled at each generation.
class TestReportFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;

    // Runs on the module's alias, not on admin, because the choice has to hold for the session the
    // module's own queries use.
    void setCompany(int code)
    {
        data::Query q(module::DataBaseAlias());
        q.setSql(QStringLiteral("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:e); END;"));
        q.paramByName(QStringLiteral("e")).setAsFloat(code);
        q.execSql();
    }

    QString caption(report::Report &r, const QString &name) { return r.item<report::LabelItem>(name).caption(); }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        // The leading DELETE clears rows that an interrupted run may have left, so the fixed codes
        // can be inserted again. userLogoAndSif recognises the 8 x 6 image by its size.
        admin->exec(QStringLiteral(
            "DELETE FROM kovra_fis.empresa WHERE codigo_empresa IN (911, 912);"
            "INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social, sif, logotipo) VALUES "
            "(911, 'Com SIF', 1234, decode('%1', 'hex')), (912, 'Sem SIF', NULL, NULL)")
                        .arg(test::pngHex(QSize(8, 6), Qt::blue)));
    }

    void cleanupTestCase()
    {
        admin->exec(QStringLiteral("DELETE FROM kovra_fis.empresa WHERE codigo_empresa IN (911, 912)"));
        session.reset();
    }

    void everyMapReportHasItsFrame()
    {
        for (const char *name : {"ppRelAbate", "ppRelRecEst", "ppRelRecImp", "ppRelVendEst", "ppRelVendInt",
                                 "ppRelMapaProd", "ppRelMapaEst", "ppVerificaProd"})
            QVERIFY(!sigsif::frameItemsOf(QString::fromLatin1(name)).userLabel.isEmpty());
        // A report without a SIF label is expressed by an empty name; an unknown report throws
        // instead.
        QVERIFY(sigsif::frameItemsOf(QStringLiteral("ppVerificaProd")).sifLabel.isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, sigsif::frameItemsOf(QStringLiteral("Relatorio")));
    }

    void userLogoAndSif()
    {
        auto report = report::loadLayout(sigsif::layoutPath(QStringLiteral("ppRelAbate")));
        const QString placeholder = caption(*report, QStringLiteral("ppLabel1"));
        Owner owner;
        owner.company = 912; // no SIF: the label keeps its design-time caption
        setCompany(911);     // the logo follows the session's company
        sigsif::frameBeforePrint(*report, owner);
        QCOMPARE(caption(*report, QStringLiteral("pplNomeUsuarioMPAbate")),
                 QStringLiteral("Usuário: ") + module::UsuarioAtual());
        QCOMPARE(caption(*report, QStringLiteral("ppLabel1")), placeholder);
        auto &logo = report->item<report::ImageItem>(QStringLiteral("ppImageLogo"));
        QCOMPARE(logo.image().size(), QSize(8, 6));
        QCOMPARE(logo.tag(), 1);

        // The next generation: a new company's SIF, the logo not loaded again.
        logo.setImage(QImage());
        // The image was emptied by hand while the session stays on 911, which has a logo: a second
        // load would bring it back and fail the last check.
        owner.company = 911;
        sigsif::frameBeforePrint(*report, owner);
        QCOMPARE(caption(*report, QStringLiteral("ppLabel1")), QStringLiteral("SIF: 1234"));
        QVERIFY(logo.image().isNull());
    }

    void logoThatFailsIsNotRetried()
    {
        auto report = report::loadLayout(sigsif::layoutPath(QStringLiteral("ppRelAbate")));
        Owner owner;
        owner.company = 911;
        setCompany(912); // a company without a logo
        sigsif::frameBeforePrint(*report, owner);
        auto &logo = report->item<report::ImageItem>(QStringLiteral("ppImageLogo"));
        QVERIFY(logo.image().isNull());
        // The tag records the attempt, not its success: it is 1 although no image came.
        QCOMPARE(logo.tag(), 1);
        setCompany(911);
        sigsif::frameBeforePrint(*report, owner);
        QVERIFY(logo.image().isNull()); // once per screen
    }
};

QTEST_MAIN(TestReportFrame)
#include "test_report_frame.moc"
