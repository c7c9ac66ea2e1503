// The PCP063 screen as a clerk goes through it every month, with the mouse
// and the keyboard: typing over what the fields hold, the map boxes' rules,
// the lists of the production map and the look of the groups.

#include "DateEdit.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "Query.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "module_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <limits>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

namespace {

// True when some pixel of the widget is drawn in navy, the colour of the
// description labels of a group in use.
bool drawnInNavy(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 40 && c.green() < 40 && c.blue() > 90)
                return true;
        }
    return false;
}

} // namespace

class TestScreenClerk : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<TF_RMapa_SIGSIF_PCP063> form;
    // Answers whatever a test does not watch itself: no real window waits.
    std::unique_ptr<platform::RecordingDialogSeam> quiet;
    QStringList errors;

    QCheckBox *box(const char *name) { return form->control<QCheckBox>(name); }
    QWidget *widget(const char *name) { return form->control<QWidget>(name); }
    forms::DateEdit *dateField(const char *name) { return form->control<forms::DateEdit>(name); }

    // A click into the field, as the user gives it the focus with the mouse.
    void clickInto(const char *name)
    {
        QWidget *field = widget(name);
        QVERIFY(!field->hasFocus());
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() / 3, field->height() / 2));
        QVERIFY(field->hasFocus());
    }

    QStringList messagesOf(const platform::RecordingDialogSeam &seam)
    {
        QStringList texts;
        for (const auto &m : seam.messages)
            texts << m.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        app->setExceptionHandler([this](QObject *, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                errors << QString::fromUtf8(e.what());
            }
        });
        session = std::make_unique<test::AttachedModuleDatabase>();
    }

    void init()
    {
        errors.clear();
        quiet = std::make_unique<platform::RecordingDialogSeam>();
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        widget("dbLookEmpresa")->setFocus(Qt::TabFocusReason);
    }

    void cleanup()
    {
        form.reset();
        quiet.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        session.reset();
        app.reset();
    }

    // A click into a full date field, then the new date typed: it replaces
    // the old one (every key used to be refused).
    void dateTypedAfterAClick_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::newRow("start, with slashes") << "cxDataInicial" << "01/12/2026";
        QTest::newRow("end, digits only") << "cxDataFinal" << "01122026";
    }

    void dateTypedAfterAClick()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        const QByteArray name = field.toLatin1();
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        dateField("cxDataFinal")->setDate(QDate(2027, 3, 31));
        clickInto(name.constData());
        QTest::keyClicks(widget(name.constData()), keys);
        QTest::keyClick(widget(name.constData()), Qt::Key_Tab);
        QCOMPARE(dateField(name.constData())->text(), QStringLiteral("01/12/2026"));
        QVERIFY(quiet->messages.isEmpty());
    }

    // After a date message the focus is back on the start date with its
    // text selected: the date typed next replaces it.
    void dateTypedAfterItsMessage_data()
    {
        QTest::addColumn<bool>("byTheRun");
        QTest::newRow("leaving the end date") << false;
        QTest::newRow("the run") << true;
    }

    void dateTypedAfterItsMessage()
    {
        QFETCH(bool, byTheRun);
        platform::RecordingDialogSeam seam;
        box("ckMapaAbate")->setChecked(true);
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 20));
        dateField("cxDataFinal")->setDate(QDate(2026, 3, 10));
        if (byTheRun) {
            // Straight from the start date to the button, the cursor at its end.
            dateField("cxDataInicial")->setFocus(Qt::TabFocusReason);
            dateField("cxDataInicial")->end(false);
            QTest::mouseClick(form->B_Visualiza(), Qt::LeftButton);
        } else {
            clickInto("cxDataFinal");
            QTest::keyClick(widget("cxDataFinal"), Qt::Key_Tab);
        }
        QCoreApplication::processEvents();
        QCOMPARE(messagesOf(seam), QStringList{QStringLiteral("Data Final menor que a Data Inicial! ")});
        QVERIFY(widget("cxDataInicial")->hasFocus());
        QTest::keyClicks(widget("cxDataInicial"), QStringLiteral("01032026"));
        QCOMPARE(dateField("cxDataInicial")->date(), QDate(2026, 3, 1));
    }

    // A click into a code field selects it: the code typed replaces it (2
    // then 7 used to read 72).
    void codeTypedAfterAClick_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("before");
        QTest::newRow("NumSIF") << "NumSIF" << "" << "2";
        QTest::newRow("NumCategoria") << "NumCategoria" << "" << "3";
        QTest::newRow("NumLote") << "NumLote" << "ckMapaProducao" << "12";
        QTest::newRow("NumCategoriaProd") << "NumCategoriaProd" << "" << "99999";
    }

    void codeTypedAfterAClick()
    {
        QFETCH(QString, field);
        QFETCH(QString, tick);
        QFETCH(QString, before);
        if (!tick.isEmpty())
            form->findChild<QCheckBox *>(tick)->setChecked(true);
        auto *edit = form->findChild<forms::TNumEdit *>(field);
        edit->setText(before);
        const QByteArray name = field.toLatin1();
        clickInto(name.constData());
        QCOMPARE(edit->selectedText(), before);
        QTest::keyClick(edit, '7');
        QCOMPARE(edit->text(), QStringLiteral("7"));
    }

    // Ticking "Verificar Produtos" in stock mode leaves stock mode and keeps
    // the listing, in one click (the two rules used to untick everything).
    void listingTickedInStockMode()
    {
        platform::RecordingDialogSeam seam;
        QTest::mouseClick(box("ckMapaEstoque"), Qt::LeftButton);
        QVERIFY(box("ckMapaEstoque")->isChecked());
        QTest::mouseClick(box("ckProdutos"), Qt::LeftButton);
        QVERIFY(box("ckProdutos")->isChecked());
        for (const char *name : {"ckMapaEstoque", "CkMapaRecebimento", "ckMapaVendas", "ckMapaProducao"})
            QVERIFY2(!box(name)->isChecked(), name);
        form->B_Visualiza()->click();
        QVERIFY(!messagesOf(seam).contains(QStringLiteral("Favor Selecionar um Mapa, para geração do relatório!")));
    }

    // In stock mode the slaughter box says that its map comes first.
    void slaughterComesFirstInStockMode()
    {
        const QString plain = box("ckMapaAbate")->text();
        box("ckMapaAbate")->setChecked(true);
        QCOMPARE(box("ckMapaAbate")->text(), plain);
        box("ckMapaEstoque")->setChecked(true);
        QVERIFY(box("ckMapaAbate")->text().contains(QStringLiteral("antes do Estoque")));
        QVERIFY(!box("ckMapaAbate")->toolTip().isEmpty());
        box("ckMapaEstoque")->setChecked(false);
        QCOMPARE(box("ckMapaAbate")->text(), plain);
        // Stock mode alone: nothing comes before it.
        box("ckMapaAbate")->setChecked(false);
        box("ckMapaEstoque")->setChecked(true);
        QCOMPARE(box("ckMapaAbate")->text(), plain);
    }

    // The product listing has no period: the dates never stop it (ticking
    // it unticks every other map); another map's run still checks them.
    void listingIgnoresThePeriod_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("dateMessage");
        QTest::newRow("reversed, listing") << "ckProdutos" << QDate(2026, 3, 20) << QDate(2026, 3, 10) << "";
        QTest::newRow("blank, listing") << "ckProdutos" << QDate() << QDate(2026, 3, 10) << "";
        QTest::newRow("reversed, slaughter map")
            << "ckMapaAbate" << QDate(2026, 3, 20) << QDate(2026, 3, 10) << "Data Final menor que a Data Inicial! ";
    }

    void listingIgnoresThePeriod()
    {
        QFETCH(QString, map);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, dateMessage);
        platform::RecordingDialogSeam seam;
        form->findChild<QCheckBox *>(map)->setChecked(true);
        dateField("cxDataInicial")->setDate(from);
        dateField("cxDataFinal")->setDate(to);
        form->B_Visualiza()->click();
        const QStringList shown = messagesOf(seam);
        if (dateMessage.isEmpty()) {
            for (const QString &m : shown)
                QVERIFY2(!m.startsWith(QStringLiteral("Data ")), qPrintable(m));
            // The listing ran: previewed, or said it found nothing.
            QVERIFY(seam.modalDialogs.contains(QStringLiteral("TF_Preview"))
                    || shown.contains(QStringLiteral("Listagem de Produtos - Nenhuma informação encontrada!")));
        } else {
            QCOMPARE(shown, QStringList{dateMessage});
        }
    }

    // A line of the production lists that is not a whole number is
    // "Campo Inválido: "; "1.000" is not read as 1000.
    void memoLineAsAWholeNumber_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("number"); // -1: not a whole number
        QTest::newRow("plain") << "12" << qint64(12);
        QTest::newRow("blanks around") << "  7 " << qint64(7);
        QTest::newRow("leading zeros") << "007" << qint64(7);
        QTest::newRow("group separator") << "1.000" << qint64(-1);
        QTest::newRow("decimal comma") << "12,5" << qint64(-1);
        QTest::newRow("decimal point") << "12.0" << qint64(-1);
        QTest::newRow("exponent") << "1e3" << qint64(-1);
        QTest::newRow("nan") << "nan" << qint64(-1);
        QTest::newRow("inf") << "inf" << qint64(-1);
        QTest::newRow("beyond an id") << "99999999999" << qint64(-1);
        QTest::newRow("beyond any number") << "1" + QString(40, QLatin1Char('0')) << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("other digits") << QStringLiteral("١٢") << qint64(-1);
        QTest::newRow("sign alone") << "-" << qint64(-1);
    }

    void memoLineAsAWholeNumber()
    {
        QFETCH(QString, line);
        QFETCH(qint64, number);
        const std::optional<qint64> read = sigsif::memoWholeNumber(line);
        QCOMPARE(read.has_value(), number >= 0);
        if (read)
            QCOMPARE(*read, number);
    }

    void codeAsText_data()
    {
        QTest::addColumn<double>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 42.0 << "42";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("below a half") << 7.4 << "7";
        QTest::newRow("a half up") << 7.5 << "8";
        QTest::newRow("negative half away from zero") << -2.5 << "-3";
        QTest::newRow("small negative is zero") << -0.3 << "0";
        QTest::newRow("a 32-bit id") << 2147483647.0 << "2147483647";
        QTest::newRow("beyond 32 bits") << 99999999999.0 << "99999999999";
        QTest::newRow("beyond 64 bits") << 1e20 << "100000000000000000000";
        QTest::newRow("far below 64 bits") << -1e20 << "-100000000000000000000";
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << "inf";
    }

    void codeAsText()
    {
        QFETCH(double, code);
        QFETCH(QString, text);
        QCOMPARE(sigsif::codeText(code), text);
    }

    void memoLineWithAGroupSeparatorIsInvalid()
    {
        platform::RecordingDialogSeam seam;
        box("ckMapaProducao")->setChecked(true);
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        dateField("cxDataFinal")->setDate(QDate(2026, 3, 31));
        form->control<QPlainTextEdit>("MemoLinhaProdNao")->setPlainText(QStringLiteral("1.000"));
        form->B_Visualiza()->click();
        QCOMPARE(messagesOf(seam).value(0), QStringLiteral("Campo Inválido: 1.000"));
    }

    // A group not in use shows its labels greyed out with its controls,
    // not navy and bold as if active.
    void disabledGroupsLookDisabled_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("production") << "ckMapaProducao" << QStringList{"lbLote", "lbFamilia", "lblNumLote", "lblMemoLinha"};
        QTest::newRow("sales") << "ckMapaVendas" << QStringList{"lbDestino", "lblDestino"};
        QTest::newRow("receiving") << "CkMapaRecebimento" << QStringList{"lblTipo", "lblSituacao"};
        QTest::newRow("slaughter") << "ckMapaAbate" << QStringList{"lblLinhaProducao"};
    }

    void disabledGroupsLookDisabled()
    {
        QFETCH(QString, map);
        QFETCH(QStringList, labels);
        auto navyLabel = [&](const QString &name) { return name.startsWith(QStringLiteral("lb")) && !name.startsWith(QStringLiteral("lbl")); };
        for (const QString &name : labels) {
            auto *label = form->findChild<QLabel *>(name);
            QVERIFY2(!label->isEnabled(), qPrintable(name));
            if (navyLabel(name))
                QVERIFY2(!drawnInNavy(label), qPrintable(name));
        }
        form->findChild<QCheckBox *>(map)->setChecked(true);
        for (const QString &name : labels) {
            auto *label = form->findChild<QLabel *>(name);
            QVERIFY2(label->isEnabled(), qPrintable(name));
            if (navyLabel(name))
                QVERIFY2(drawnInNavy(label), qPrintable(name));
        }
        // The production kind is never disabled.
        QVERIFY(form->findChild<QLabel *>(QStringLiteral("lblTipoProd"))->isEnabled());
    }

    // The tool bar's pictures at the platform's tool bar size.
    void toolBarIconsAtThePlatformSize()
    {
        const int size = form->B_Visualiza()->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr,
                                                                   form->B_Visualiza());
        QVERIFY(size > 12);
        QCOMPARE(form->B_Visualiza()->iconSize(), QSize(size, size));
        QCOMPARE(form->B_Imprime()->iconSize(), QSize(size, size));
    }
};

QTEST_MAIN(TestScreenClerk)
#include "test_screen_clerk.moc"
