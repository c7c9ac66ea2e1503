#include "Binding.h"
#include "C_Form5.h"
#include "C_Print_Form5.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "Grids.h"
#include "KeyPreview.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "SilentAbort.h"
#include "Translations.h"
#include "U_Preview.h"
#include "WidgetFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace kovra;
using forms::TF_Print_Form5;
using forms::TF_Single_Form5;

namespace {

// A report screen whose view handler the tests script.
class ProbeReport : public TF_Print_Form5 {
public:
    std::function<void(QObject *)> onView;
    int views = 0;
    void B_VisualizaClick(QObject *sender) override
    {
        ++views;
        if (onView)
            onView(sender);
    }
};

template <typename Form>
void showAndActivate(Form &form)
{
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Counts the key presses a widget itself receives.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

} // namespace

class TestForms : public QObject {
    Q_OBJECT

    platform::ModuleApplication *app = nullptr;
    std::vector<QString> reported;

private slots:
    void initTestCase()
    {
        app = new platform::ModuleApplication;
        platform::FieldExits::install(app);
        app->setExceptionHandler([this](QObject *, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                reported.push_back(QString::fromUtf8(e.what()));
            }
        });
    }

    void cleanupTestCase() { delete app; }

    void enterMovesToNextField()
    {
        TF_Single_Form5 form;
        auto *layout = new QVBoxLayout(form.body());
        auto *first = new QLineEdit(form.body());
        auto *second = new QLineEdit(form.body());
        layout->addWidget(first);
        layout->addWidget(second);
        showAndActivate(form);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(second->hasFocus());
        QCOMPARE(first->text(), QString());
    }

    void enterInGridWalksColumns_data()
    {
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<int>("toColumn");
        QTest::newRow("middle column") << 1 << 2;
        QTest::newRow("last column wraps") << 2 << 0;
    }

    void enterInGridWalksColumns()
    {
        QFETCH(int, fromColumn);
        QFETCH(int, toColumn);
        TF_Single_Form5 form;
        auto *layout = new QVBoxLayout(form.body());
        auto *grid = new forms::TDBGrid(form.body());
        QStandardItemModel model(3, 3);
        grid->setModel(&model);
        layout->addWidget(grid);
        showAndActivate(form);
        grid->setFocus();
        grid->setCurrentIndex(model.index(1, fromColumn));
        KeyCounter counter;
        grid->installEventFilter(&counter);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().column(), toColumn);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(counter.presses, 1); // the grid got the key too
    }

    void enterInMemoMakesNewLine()
    {
        TF_Print_Form5 form;
        auto *layout = new QVBoxLayout(form.body());
        auto *memo = new QPlainTextEdit(form.body());
        layout->addWidget(memo);
        layout->addWidget(new QLineEdit(form.body()));
        showAndActivate(form);
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("12"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("15"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("12\n15"));
        QVERIFY(memo->hasFocus());
    }

    void richGridKeepsEnterOnlyInSingleForms()
    {
        QStandardItemModel model(2, 2);
        {
            TF_Single_Form5 form;
            auto *layout = new QVBoxLayout(form.body());
            auto *grid = new forms::TcxGridSite(form.body());
            grid->setModel(&model);
            layout->addWidget(grid);
            layout->addWidget(new QLineEdit(form.body()));
            showAndActivate(form);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(grid->hasFocus());
        }
        {
            TF_Print_Form5 form;
            auto *layout = new QVBoxLayout(form.body());
            auto *grid = new forms::TcxGridSite(form.body());
            grid->setModel(&model);
            auto *next = new QLineEdit(form.body());
            layout->addWidget(grid);
            layout->addWidget(next);
            showAndActivate(form);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(next->hasFocus());
        }
    }

    void escapeClosesThroughExitButton()
    {
        TF_Single_Form5 form;
        showAndActivate(form);
        int clicks = 0;
        connect(form.B_Sair(), &QToolButton::clicked, [&] { ++clicks; });
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(clicks, 1);
        QVERIFY(!form.isVisible());
    }

    void toolBarLayout()
    {
        TF_Print_Form5 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatorio"));
        QVERIFY(!form.B_Exportar()->isVisibleTo(&form));
        QVERIFY(!form.B_Envia()->isVisibleTo(&form));
        QVERIFY(form.B_Visualiza()->isVisibleTo(&form));
        QCOMPARE(form.B_Visualiza()->toolTip(), QStringLiteral("Exibir o relatório em vídeo"));
        QCOMPARE(form.B_Sair()->text(), QStringLiteral("&Sair"));
        TF_Single_Form5 single;
        QCOMPARE(single.B_Sair()->toolTip(), QStringLiteral("Fechar a tela"));
        QCOMPARE(single.Sair1()->shortcut(), QKeySequence(Qt::Key_Escape));
    }

    void doubleClickRunsTheViewOnce()
    {
        ProbeReport form;
        showAndActivate(form);
        // The second click arrives while the first still runs, as it would
        // through the preview's modal loop.
        form.onView = [&](QObject *) { form.B_Visualiza()->click(); };
        form.B_Visualiza()->click();
        QCOMPARE(form.views, 1);
        QVERIFY(!form.BotaoClicado);
        form.onView = nullptr;
        form.B_Visualiza()->click();
        QCOMPARE(form.views, 2);
    }

    void guardClearedWhenTheHandlerFails()
    {
        ProbeReport form;
        reported.clear();
        form.onView = [](QObject *) { throw std::runtime_error("ORA-00942: table or view does not exist"); };
        form.B_Visualiza()->click();
        QCOMPARE(reported.size(), size_t(1));
        QVERIFY(!form.BotaoClicado);
        form.onView = [](QObject *) { platform::abortSilently(); };
        form.B_Visualiza()->click();
        QCOMPARE(reported.size(), size_t(1)); // silent abort: no message
        QVERIFY(!form.BotaoClicado);
    }

    void printButtonRunsItsOwnHandlerWithItsSender()
    {
        ProbeReport form;
        QObject *seen = nullptr;
        form.EventoImprimeFilho = [&](QObject *sender) { seen = sender; };
        form.B_Imprime()->click();
        QCOMPARE(seen, form.B_Imprime());
        QCOMPARE(form.views, 0);
    }

    void focusedFieldExitDecidesTheClick_data()
    {
        QTest::addColumn<QString>("exitOutcome");
        QTest::addColumn<int>("views");
        QTest::newRow("value out of range") << "range" << 0;
        QTest::newRow("exit handler aborts") << "abort" << 0;
        QTest::newRow("exit handler fails") << "error" << 0;
        QTest::newRow("exit handler only warns") << "warn" << 1;
        QTest::newRow("exit passes") << "ok" << 1;
    }

    void focusedFieldExitDecidesTheClick()
    {
        QFETCH(QString, exitOutcome);
        QFETCH(int, views);
        platform::RecordingDialogSeam seam;
        ProbeReport form;
        auto *layout = new QVBoxLayout(form.body());
        auto *code = new forms::TNumEdit(form.body());
        layout->addWidget(code);
        showAndActivate(form);
        code->setMinValue(1);
        code->setMaxValue(99);
        code->setValue(exitOutcome == QLatin1String("range") ? 500 : 5);
        int exits = 0;
        platform::FieldExits::setHandler(code, [&] {
            ++exits;
            if (exitOutcome == QLatin1String("abort"))
                platform::abortSilently();
            if (exitOutcome == QLatin1String("error"))
                throw std::runtime_error("lookup failed");
            if (exitOutcome == QLatin1String("warn"))
                platform::showMessage(&form, platform::MessageKind::Information, QStringLiteral("not found"));
        });
        code->setFocus();
        QVERIFY(code->hasFocus());
        form.B_Visualiza()->click();
        QCoreApplication::processEvents();
        QCOMPARE(form.views, views);
        QCOMPARE(exits, exitOutcome == QLatin1String("range") ? 0 : 1); // the exit ran once
        QVERIFY(!form.BotaoClicado);
    }

    void closingAScreenRunsNoExit()
    {
        int exits = 0;
        {
            ProbeReport form;
            auto *layout = new QVBoxLayout(form.body());
            auto *code = new QLineEdit(form.body());
            layout->addWidget(code);
            showAndActivate(form);
            platform::FieldExits::setHandler(code, [&] { ++exits; });
            code->setFocus();
            QVERIFY(code->hasFocus());
        } // destroyed with the focus in the field
        QCOMPARE(exits, 0);
    }

    void missingComponentFailsTheBinding()
    {
        TF_Print_Form5 form;
        QVERIFY_THROWS_EXCEPTION(platform::MissingComponent,
                                 platform::bindClick(&form, QStringLiteral("B_Renamed"), [](QObject *) {}));
    }

    void checkBoxHandlersRunForCodeSetTicks()
    {
        QWidget form;
        auto *box = new QCheckBox(&form);
        box->setObjectName(QStringLiteral("ckMapaAbate"));
        int runs = 0;
        platform::bindToggle(&form, QStringLiteral("ckMapaAbate"), [&](QObject *sender) {
            QCOMPARE(sender, box);
            ++runs;
        });
        box->setChecked(true);
        box->setChecked(true); // no change, no handler
        box->setChecked(false);
        QCOMPARE(runs, 2);
    }

    void languageRetranslatesOpenScreens_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("viewHint");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<QString>("warningTitle");
        QTest::addColumn<QString>("errorTitle");
        QTest::newRow("Spanish") << 2 << "Reporte" << "&Ver" << "Vea el informe en video" << "&Salir" << "Advertencia"
                                 << "Error";
        QTest::newRow("English") << 3 << "Report" << "&View" << "View the report on video" << "E&xit" << "Warning"
                                 << "Error";
        QTest::newRow("Portuguese") << 1 << "Relatorio" << "&Visualiza" << "Exibir o relatório em vídeo" << "&Sair"
                                    << "Aviso" << "Erro";
        QTest::newRow("unknown is Portuguese") << 7 << "Relatorio" << "&Visualiza" << "Exibir o relatório em vídeo"
                                               << "&Sair" << "Aviso" << "Erro";
    }

    void languageRetranslatesOpenScreens()
    {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, view);
        QFETCH(QString, viewHint);
        QFETCH(QString, exit);
        QFETCH(QString, warningTitle);
        QFETCH(QString, errorTitle);
        TF_Print_Form5 form;
        form.show();
        platform::setLanguage(language);
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(form.B_Visualiza()->text(), view);
        QCOMPARE(form.B_Visualiza()->toolTip(), viewHint);
        QCOMPARE(form.B_Sair()->text(), exit);
        QCOMPARE(platform::messageTitle(platform::MessageKind::Warning), warningTitle);
        QCOMPARE(platform::messageTitle(platform::MessageKind::Error), errorTitle);
        platform::setLanguage(1);
    }

    // Qt's own texts (standard buttons, print dialog) follow the language.
    void qtTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("print");
        QTest::newRow("Portuguese") << 1 << "Salvar" << "Imprimir";
        QTest::newRow("Spanish") << 2 << "Guardar" << "Imprimir";
        QTest::newRow("English") << 3 << "Save" << "Print";
    }

    void qtTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, save);
        QFETCH(QString, print);
        platform::setLanguage(language);
        QDialogButtonBox buttons(QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), save);
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), print);
        platform::setLanguage(1);
    }

    // The fit walker itself: each small window holds one fault it must
    // name, and a sound one passes.
    void fitWalkerSeesTheFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("sound") << "none" << QString();
        QTest::newRow("label touching its buddy") << "touch" << "lblCode: text";
        QTest::newRow("label narrower than its text") << "narrow" << "lblCode: text";
        QTest::newRow("bottom cut by the group box") << "cut" << "edCode: (";
        QTest::newRow("siblings overlapping") << "overlap" << "lblCode and edCode overlap";
        QTest::newRow("caption cut") << "caption" << "btGo: \"&Visualiza\" needs";
        QTest::newRow("group title cut") << "title" << "box: title";
    }

    void fitWalkerSeesTheFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        window.resize(400, 200);
        auto *box = new QGroupBox(fault == QLatin1String("title") ? QStringLiteral("A title far too long for its box")
                                                                   : QStringLiteral("Box"),
                                  &window);
        box->setObjectName(QStringLiteral("box"));
        box->setGeometry(10, 10, fault == QLatin1String("title") ? 80 : 380, 120);
        auto *label = new QLabel(QStringLiteral("Linha de Produção"), box);
        label->setObjectName(QStringLiteral("lblCode"));
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("edCode"));
        label->setBuddy(edit);
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        label->setGeometry(8, 30, textWidth + 2, 20);
        edit->setGeometry(8 + textWidth + 12, 30, 100, 22);
        if (fault == QLatin1String("touch"))
            edit->move(8 + textWidth + 2, 30);
        if (fault == QLatin1String("narrow"))
            label->resize(textWidth - 10, 20);
        if (fault == QLatin1String("cut"))
            edit->move(edit->x(), 120 - 22);
        if (fault == QLatin1String("overlap"))
            label->resize(textWidth + 20, 20);
        auto *button = new QToolButton(&window);
        button->setObjectName(QStringLiteral("btGo"));
        button->setText(QStringLiteral("&Visualiza"));
        button->setGeometry(10, 150, fault == QLatin1String("caption") ? 20 : button->sizeHint().width(),
                            button->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList problems = test::fitProblems(&window);
        if (named.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(std::any_of(problems.begin(), problems.end(), [&](const QString &p) { return p.startsWith(named); }),
                 qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The tool bar's captions are whole at the screen's font, in every
    // language of the module.
    void toolBarCaptionsFit_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Portuguese") << 1;
        QTest::newRow("Spanish") << 2;
        QTest::newRow("English") << 3;
    }

    void toolBarCaptionsFit()
    {
        QFETCH(int, language);
        platform::setLanguage(language);
        TF_Print_Form5 report;
        report.resize(481, 199);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QStringList problems = test::fitProblems(&report);
        TF_Single_Form5 single;
        single.show();
        QVERIFY(QTest::qWaitForWindowExposed(&single));
        problems += test::fitProblems(&single);
        forms::TF_Preview preview;
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        problems += test::fitProblems(&preview);
        platform::setLanguage(1);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The print button shows a printer: the theme's, or the module's own
    // where the theme has none; never the save icon it once borrowed.
    void printButtonShowsAPrinter()
    {
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("kovra-test-no-icons"));
        TF_Print_Form5 form;
        QIcon::setThemeName(theme);
        const QImage shown = form.B_Imprime()->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage bundled = QImage(QStringLiteral(":/kovra/forms/icons/document-print-16.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!bundled.isNull());
        QCOMPARE(shown, bundled);
        const QImage save = form.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(shown != save);
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"
