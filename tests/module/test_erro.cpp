#include "Database.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"
#include "U_Erro.h"
#include "U_KOVRA.h"
#include "module_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kovra;
using namespace kovra::module;

// The error window on a connection attached as the host's.
class TestErro : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;

    int inconsistencies()
    {
        data::Query q(DataBaseAlias());
        q.setSql(QStringLiteral("SELECT count(*) n FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        q.open();
        return int(q.field(0).asInteger());
    }

    // A real online accounting failure, raised by the database.
    std::exception_ptr accountingError()
    {
        data::Query q(DataBaseAlias());
        q.setSql(QStringLiteral("CALL kovra_fis.contabiliza_online(1, 'NF 123', 'Conta contábil não encontrada')"));
        try {
            q.execSql();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    // The user's wording of a technical message, as the database gives it.
    QString translated(const QString &technical)
    {
        data::Query t(DataBaseAlias());
        t.setSql(QStringLiteral("select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        t.paramByName(QStringLiteral("1")).setAsString(technical);
        t.open();
        return t.field(0).asString();
    }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
    }

    void cleanupTestCase()
    {
        session.reset();
    }

    void translatesAndKeepsTheTechnicalText()
    {
        platform::RecordingDialogSeam seam;
        TF_Erro erro;
        const QString technical = QStringLiteral("mensagem técnica desconhecida 42");
        erro.Translate(nullptr, std::make_exception_ptr(data::DatabaseError(technical)));
        QCOMPARE(seam.modalDialogs, QStringList{QStringLiteral("TF_Erro")});
        QCOMPARE(erro.sMensagemTecnica, technical);
        QCOMPARE(erro.memoText(), technical); // unknown: unchanged

        // A known technical message comes back in the user's wording.
        data::Query q(DataBaseAlias());
        q.setSql(QStringLiteral("SELECT * FROM kovra.senha_papel"));
        std::exception_ptr missing;
        try {
            q.open();
        } catch (...) {
            missing = std::current_exception();
        }
        QVERIFY(missing);
        erro.Translate(nullptr, missing);
        const QString expected = [&] {
            data::Query t(DataBaseAlias());
            t.setSql(QStringLiteral("select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual"));
            t.paramByName(QStringLiteral("1")).setAsString(erro.sMensagemTecnica);
            t.open();
            return t.field(0).asString();
        }();
        QCOMPARE(erro.memoText(), expected);
        QVERIFY(erro.memoText() != erro.sMensagemTecnica);
    }

    // The shown text is the database's wording, unlike the technical one, so
    // each heading must carry its own text.
    void copiesBothTexts()
    {
        platform::RecordingDialogSeam seam;
        TF_Erro erro;
        const QString technical = QStringLiteral("ORA-01400: cannot insert NULL into (\"X\".\"Y\")");
        erro.Translate(nullptr, std::make_exception_ptr(std::runtime_error(technical.toStdString())));
        const QString shown = translated(technical);
        QVERIFY(shown != technical);
        QCOMPARE(erro.memoText(), shown);
        erro.Copiarinformaestcnicas1()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("****** Mensagem Exibida ******\n") + shown
                     + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + technical + QStringLiteral("\n"));
    }

    // Enter closes through "Fechar", not through a default button: the OK
    // button is a flat button that is never the dialog's default.
    void enterClosesLikeOk()
    {
        TF_Erro erro;
        QSignalSpy fechar(erro.Fechar1(), &QAction::triggered);
        erro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&erro));
        erro.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&erro));
        auto *ok = erro.findChild<QPushButton *>(QStringLiteral("SpeedButton1"));
        QVERIFY(ok);
        QVERIFY(!ok->isDefault() && !ok->autoDefault());
        QTest::keyClick(&erro, Qt::Key_Return);
        QCOMPARE(fechar.count(), 1);
        QVERIFY(!erro.isVisible());
        QCOMPARE(erro.result(), int(QDialog::Accepted));
        QCOMPARE(erro.Fechar1()->text(), QStringLiteral("Fechar"));
    }

    void translationFailureShowsTheTechnicalText()
    {
        platform::RecordingDialogSeam seam;
        TF_Erro erro;
        test::HostConnection other;
        session->database.attach(other.handle);
        data::HostHandle::close(other.handle); // the connection is lost
        erro.Translate(nullptr, std::make_exception_ptr(std::runtime_error("server closed the connection")));
        QCOMPARE(erro.memoText(), QStringLiteral("server closed the connection"));
        QCOMPARE(seam.modalDialogs.size(), 1);
        session->database.attach(session->host.handle);
    }

    // The real report: with inconsistencies recorded it opens (and no
    // message window); with none, the translated message shows instead of
    // nothing. Either way they are recorded before and cleared after.
    void accountingErrorsOpenTheReportAndAreCleared_data()
    {
        QTest::addColumn<bool>("withError");
        QTest::newRow("inconsistencies recorded") << true;
        QTest::newRow("none recorded") << false;
    }

    void accountingErrorsOpenTheReportAndAreCleared()
    {
        QFETCH(bool, withError);
        platform::RecordingDialogSeam seam;
        TF_Erro erro;
        int seenRows = -1;
        const auto report = erro.showInconsistencies;
        erro.showInconsistencies = [&] {
            seenRows = inconsistencies();
            return report();
        };
        const QString technical = QStringLiteral("ORA-20001: CTB_ONLINE lançamento sem conta");
        std::exception_ptr error = withError ? accountingError()
                                             : std::make_exception_ptr(data::DatabaseError(technical));
        QVERIFY(error);
        QVERIFY(TF_Erro::messageOf(error).contains(QStringLiteral("CTB_ONLINE")));
        erro.Translate(nullptr, error);
        QCOMPARE(seenRows, withError ? 1 : 0); // recorded before the window
        QCOMPARE(inconsistencies(), 0);        // cleared after it
        if (withError) {
            QCOMPARE(seam.modalDialogs, QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});
        } else {
            QCOMPARE(seam.modalDialogs, QStringList{QStringLiteral("TF_Erro")});
            QCOMPARE(erro.sMensagemTecnica, technical);
            QCOMPARE(erro.memoText(), translated(technical));
            QVERIFY(!erro.memoText().isEmpty());
        }
    }

    void accountingClearedWhenTheReportFails()
    {
        platform::RecordingDialogSeam seam;
        TF_Erro erro;
        erro.showInconsistencies = []() -> bool { throw std::runtime_error("report failed"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, erro.Translate(nullptr, accountingError()));
        QCOMPARE(inconsistencies(), 0);
    }

    void markerIsCaseSensitive()
    {
        platform::RecordingDialogSeam seam;
        TF_Erro erro;
        bool opened = false;
        erro.showInconsistencies = [&] {
            opened = true;
            return true;
        };
        erro.Translate(nullptr, std::make_exception_ptr(std::runtime_error("ctb_online failure")));
        QVERIFY(!opened);
        QCOMPARE(seam.modalDialogs.size(), 1);
    }
};

QTEST_MAIN(TestErro)
#include "test_erro.moc"
