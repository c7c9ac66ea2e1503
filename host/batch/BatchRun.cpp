#include "BatchRun.h"

#include "Csv.h"
#include "Messages.h"
#include "OutputFiles.h"
#include "Query.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace kovra::host {

namespace {

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

template <typename Widget>
Widget *field(QWidget *screen, const char *name)
{
    auto *w = screen->findChild<Widget *>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("the screen has no field ") + name);
    return w;
}

// Focus, as a user's click or Tab would give it; leaving a field is giving
// the focus to the next one.
void focus(QWidget *w)
{
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// Leaves a field for a field without an exit check of its own, so that only
// the check of the field left runs.
void leave(QWidget *screen, QWidget *w)
{
    auto *start = field<QWidget>(screen, "cxDataInicial");
    focus(w == start ? field<QWidget>(screen, "cxDataFinal") : start);
    QCoreApplication::processEvents();
}

// The screen's date fields are line edits typed whole; they hold their
// value in the property "date".
bool isDateField(const QWidget *w)
{
    return w->inherits("kovra::forms::DateEdit");
}

bool chooseByData(QComboBox *combo, double value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toDouble() == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// The item whose data or text equals the value, or -1.
int comboIndex(const QComboBox *combo, const QString &value)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        if (data.isValid() && data.toString() == value)
            return i;
        bool numeric = false;
        const double number = value.toDouble(&numeric);
        if (numeric && data.isValid() && data.canConvert<double>() && data.toDouble() == number)
            return i;
        if (combo->itemText(i) == value)
            return i;
    }
    return -1;
}

// A number as a user could type it into a numeric edit with these decimals:
// an optional minus, digits, and at most `decimals` decimals after a comma
// (or a dot).
bool numberFits(const QString &text, int decimals)
{
    static const QRegularExpression shape(QStringLiteral("^-?[0-9]{1,15}(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    if (m.capturedLength(1) > decimals)
        return false;
    return decimals > 0 || (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.')));
}

// The screen's code lists take one whole number a line; a line that reads
// as a number but is no whole number of at most 15 digits (1e20, 1,5) would
// only fail when the map runs. Returns that line, or a null text. Lines
// that are no number at all are the screen's to warn about.
QString numberOutOfRange(const QString &lines)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*-?[0-9]{1,15}\\s*$"));
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    for (const QString &line : lines.split(QLatin1Char('\n'))) {
        if (whole.match(line).hasMatch())
            continue;
        bool number = false;
        brazil.toDouble(line.trimmed(), &number);
        if (!number)
            QLocale::c().toDouble(line.trimmed(), &number);
        if (number)
            return line.trimmed();
    }
    return {};
}

// The place of a control in the screen's tab order (-1: not in it).
int tabPosition(QWidget *screen, const QWidget *w)
{
    int position = 0;
    for (QWidget *x = screen->nextInFocusChain(); x && x != screen; x = x->nextInFocusChain(), ++position)
        if (x == w)
            return position;
    return -1;
}

// After a field was set and left: its check refused the value when it kept
// the focus on the field, or sent it back to the field itself or to one
// before it in the tab order (the yield family's check sends it to the
// family, without a message). A check that accepts may move the focus on,
// to a later field (the family's check moves it to the yield family).
bool checkSentFocusBack(QWidget *screen, const QString &name)
{
    QWidget *now = QApplication::focusWidget();
    if (!now)
        return false;
    if (now->objectName() == name)
        return true;
    const QString left = name == QLatin1String("cxDataInicial") ? QStringLiteral("cxDataFinal") : QStringLiteral("cxDataInicial");
    if (now->objectName() == left || !screen->isAncestorOf(now))
        return false;
    const QWidget *set = screen->findChild<QWidget *>(name);
    const int from = tabPosition(screen, set);
    const int to = tabPosition(screen, now);
    return from >= 0 && to >= 0 && to < from;
}

class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void refuse(const BatchAction &action, const QString &why)
{
    throw Refused((action.option + QStringLiteral(": ") + why).toStdString());
}

// Applies one action as the user would; throws Refused for a control the
// user could not reach or a value it cannot take.
void apply(QWidget *screen, const BatchAction &action)
{
    QWidget *w = screen->findChild<QWidget *>(action.name);
    if (!w || w->isWindow())
        refuse(action, QCoreApplication::translate("BatchRun", "a tela não tem controle chamado %1").arg(action.name));
    if (!w->isEnabled())
        refuse(action, QCoreApplication::translate("BatchRun", "%1 está desabilitado").arg(action.name));
    if (action.kind != BatchAction::Set) {
        auto *box = qobject_cast<QCheckBox *>(w);
        if (!box)
            refuse(action, QCoreApplication::translate("BatchRun", "%1 não é uma caixa de marcação").arg(action.name));
        if (box->isChecked() != (action.kind == BatchAction::Tick))
            box->click();
        QCoreApplication::processEvents();
        return;
    }
    if (qobject_cast<QCheckBox *>(w))
        refuse(action, QCoreApplication::translate("BatchRun", "%1 é uma caixa de marcação: use --tick ou --untick").arg(action.name));
    if (qobject_cast<QDateEdit *>(w) || isDateField(w)) {
        const QDate value = QDate::fromString(action.value, QStringLiteral("dd/MM/yyyy"));
        if (!value.isValid()) {
            // Written as asked but no day of the calendar (31/02/2026):
            // the form is not what is wrong.
            static const QRegularExpression form(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
            refuse(action, form.match(action.value).hasMatch()
                               ? QCoreApplication::translate("BatchRun", "o dia %1 não existe").arg(shown(action.value))
                               : QCoreApplication::translate("BatchRun", "não é uma data escrita dd/mm/aaaa: %1")
                                     .arg(shown(action.value)));
        }
        focus(w);
        w->setProperty("date", value);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        const int index = comboIndex(combo, action.value);
        if (index < 0)
            refuse(action, QCoreApplication::translate("BatchRun", "%1 não oferece o item %2").arg(action.name, shown(action.value)));
        focus(combo);
        combo->setCurrentIndex(index);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        const QString lines = QString(action.value).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (const QString line = numberOutOfRange(lines); !line.isNull())
            refuse(action, QCoreApplication::translate("BatchRun", "%1 aceita números inteiros de até 15 dígitos: %2")
                               .arg(action.name, shown(line)));
        focus(memo);
        memo->setPlainText(lines);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (edit->isReadOnly())
            refuse(action, QCoreApplication::translate("BatchRun", "%1 é somente leitura").arg(action.name));
        // The numeric edit says how many decimals it takes.
        const QVariant decimals = edit->property("Decimals");
        if (edit->inherits("kovra::forms::TNumEdit")) {
            if (!numberFits(action.value, decimals.isValid() ? decimals.toInt() : 0))
                refuse(action, QCoreApplication::translate("BatchRun", "não é um número que %1 aceita: %2").arg(action.name, shown(action.value)));
        } else if (edit->maxLength() < action.value.size()) {
            refuse(action, QCoreApplication::translate("BatchRun", "%1 aceita no máximo %2 caracteres").arg(action.name).arg(edit->maxLength()));
        }
        focus(edit);
        edit->setText(edit->inherits("kovra::forms::TNumEdit") ? QString(action.value).replace(QLatin1Char('.'), QLatin1Char(','))
                                                                : action.value);
        // An upper-case field shows capitals as the user types.
        Q_EMIT edit->textEdited(edit->text());
    } else {
        refuse(action, QCoreApplication::translate("BatchRun", "%1 não é um campo que o modo em lote preenche").arg(action.name));
    }
    leave(screen, w);
}

} // namespace

WindowAnswerer::WindowAnswerer()
{
    // The screen's own modal loops run inside the calls of the host; a short
    // timer of the host looks for their windows.
    connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
    timer_.start(10);
    // A window shown is answered as soon as its loop runs rather than at
    // the timer's next beat: a pack answers a print dialog for every map.
    qApp->installEventFilter(this);
}

bool WindowAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        QTimer::singleShot(0, this, [this] { answer(); });
    return QObject::eventFilter(watched, event);
}

void WindowAnswerer::reset(const QString &pdf, const QString &shown)
{
    pdf_ = pdf;
    shown_ = shown;
    printed = failed = noRows = refused = false;
    messages = 0;
    texts.clear();
}

QString WindowAnswerer::named(QString text) const
{
    if (pdf_.isEmpty() || shown_.isEmpty())
        return text;
    // The report engine names the file it was given: the temporary.
    return text.replace(pdf_, shown_);
}

void WindowAnswerer::answer()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
        if (pdf_.isEmpty()) {
            toStderr(QCoreApplication::translate("BatchRun", "diálogo de impressão inesperado"));
            failed = true;
            print->done(QDialog::Rejected);
            return;
        }
        if (refused) {
            print->done(QDialog::Rejected);
            return;
        }
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf_);
        printed = true;
        print->done(QDialog::Accepted);
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        toStderr(named(box->text()));
        texts << named(box->text());
        ++messages;
        if (box->text().contains(QStringLiteral("Nenhuma informação encontrada")))
            noRows = true;
        if (box->text().startsWith(QStringLiteral("Campo Inválido: ")))
            refused = true;
        box->done(QMessageBox::Ok);
    } else if (modal->objectName() == QLatin1String("TF_Erro")) {
        if (auto *memo = modal->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))) {
            toStderr(named(memo->toPlainText()));
            texts << named(memo->toPlainText());
        }
        failed = true;
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        const QString text = QCoreApplication::translate("BatchRun", "janela inesperada: %1").arg(dialog->windowTitle());
        toStderr(text);
        texts << text;
        failed = true;
        dialog->done(QDialog::Rejected);
    }
}

const std::vector<BatchMap> &batchMaps()
{
    // The order of the screen's run.
    static const std::vector<BatchMap> maps = {
        {QStringLiteral("abate"), {QStringLiteral("ckMapaAbate")}, QStringLiteral("ppRelAbate"), QStringLiteral("Q_RelMapaAbate")},
        {QStringLiteral("recebimento-interestadual"), {QStringLiteral("CkMapaRecebimento"), QStringLiteral("ckInterMapRec")},
         QStringLiteral("ppRelRecEst"), QStringLiteral("Q_RelMapaRecEst")},
        {QStringLiteral("recebimento-importacao"), {QStringLiteral("CkMapaRecebimento"), QStringLiteral("ckImpMapRec")},
         QStringLiteral("ppRelRecImp"), QStringLiteral("Q_RelMapaRecImp")},
        {QStringLiteral("vendas-interestaduais"), {QStringLiteral("ckMapaVendas"), QStringLiteral("ckEstadualMapaVendas")},
         QStringLiteral("ppRelVendEst"), QStringLiteral("Q_RelMapaVendEst")},
        {QStringLiteral("vendas-internacionais"), {QStringLiteral("ckMapaVendas"), QStringLiteral("ckInternacionalMapaVendas")},
         QStringLiteral("ppRelVendInt"), QStringLiteral("Q_RelMapaVendInt")},
        {QStringLiteral("producao"), {QStringLiteral("ckMapaProducao")}, QStringLiteral("ppRelMapaProd"), QStringLiteral("Q_RelMapaProd")},
        // The stock box ticks its five sources with all their kinds.
        {QStringLiteral("estoque"), {QStringLiteral("ckMapaEstoque")}, QStringLiteral("ppRelMapaEst"), QStringLiteral("Q_RelMapaEst")},
        {QStringLiteral("listagem"), {QStringLiteral("ckProdutos")}, QStringLiteral("ppVerificaProd"),
         QStringLiteral("Q_MAPA_VerificaProd")},
    };
    return maps;
}

const BatchMap *batchMapNamed(const QString &name)
{
    for (const BatchMap &map : batchMaps())
        if (map.name == name)
            return &map;
    return nullptr;
}

QString unknownMapText(const QString &name)
{
    QStringList names;
    for (const BatchMap &map : batchMaps())
        names << map.name;
    return QCoreApplication::translate("BatchRun", "--map: mapa desconhecido %1; os mapas são: %2").arg(name, names.join(QStringLiteral(", ")));
}

bool writeCsv(const QObject *object, const QString &path, QString *error)
{
    const auto *query = qobject_cast<const data::Query *>(object);
    if (!query || !query->isActive()) {
        *error = QCoreApplication::translate("BatchRun", "a consulta do mapa não está aberta");
        return false;
    }
    QStringList header;
    for (const QString &name : query->fieldNames())
        header << name.toUpper();
    QByteArray out = csv::record(header);
    for (int row = 0; row < query->recordCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < query->fieldCount(); ++column)
            fields << csv::valueText(query->value(row, column));
        out += csv::record(fields);
    }
    return OutputFiles::writeChecked(path, out, error);
}

BatchResult runBatch(QWidget *screen, const BatchOptions &options, WindowAnswerer &answers)
{
    BatchResult result;
    auto finish = [&](BatchStatus status) {
        result.status = status;
        result.message = answers.texts.join(QLatin1Char(' '));
        OutputFiles::discard();
        return result;
    };
    // The files are written under temporary names beside their targets and
    // take their names only when both are complete.
    const QString pdfShown = options.pdfShown.isEmpty() ? options.pdf : options.pdfShown;
    const QString csvShown = options.csvShown.isEmpty() ? options.csv : options.csvShown;
    OutputFiles::prepare(options.pdf, options.csv, pdfShown, csvShown);
    answers.reset();
    if (QString error; !OutputFiles::writable(&error)) {
        toStderr(error);
        answers.texts << error;
        return finish(BatchFailed);
    }
    answers.reset(OutputFiles::pdfTemporary(), pdfShown);
    // The dates and filters are the caller's, given on purpose: the screen
    // asks no question a clerk's slip would deserve (a date far from today).
    screen->setProperty("unattended", true);
    screen->activateWindow();
    QCoreApplication::processEvents();
    try {
        auto *company = field<QComboBox>(screen, "dbLookEmpresa");
        focus(company);
        if (!chooseByData(company, options.company)) {
            const QString text = QStringLiteral("A empresa %1 não está entre as empresas do usuário.").arg(options.company);
            toStderr(text);
            answers.texts << text;
            return finish(BatchRefused);
        }
        auto *from = field<QWidget>(screen, "cxDataInicial");
        focus(from); // leaves the company: its lines are reloaded
        from->setProperty("date", options.from);
        auto *to = field<QWidget>(screen, "cxDataFinal");
        focus(to);
        to->setProperty("date", options.to);
        focus(field<QWidget>(screen, "NumCategoria")); // leaves the end date: its check runs
        if (answers.failed)
            return finish(BatchFailed);
        if (answers.messages > 0)
            return finish(BatchRefused);

        QList<BatchAction> actions;
        // Only boxes ticked by name choose the maps; a shorthand's tick (the
        // slaughter map's order) belongs to the map already chosen.
        const bool anyTick = std::any_of(options.actions.begin(), options.actions.end(), [](const BatchAction &a) {
            return a.kind == BatchAction::Tick && a.option.startsWith(QLatin1String("--tick "));
        });
        QString mapName = options.map;
        if (mapName.isEmpty() && !anyTick)
            mapName = QStringLiteral("abate");
        if (!mapName.isEmpty()) {
            const BatchMap *map = batchMapNamed(mapName);
            if (!map) {
                const QString text = unknownMapText(mapName);
                toStderr(text);
                answers.texts << text;
                return finish(BatchRefused);
            }
            for (const QString &box : map->ticks)
                actions << BatchAction{BatchAction::Tick, box, {}, QStringLiteral("--map ") + mapName};
        }
        actions << options.actions;
        for (const BatchAction &action : actions) {
            const int before = answers.messages;
            apply(screen, action);
            if (answers.failed)
                return finish(BatchFailed);
            if (answers.messages > before)
                return finish(BatchRefused);
            if (action.kind == BatchAction::Set && checkSentFocusBack(screen, action.name)) {
                const QString text = action.option + QStringLiteral(": ")
                                     + QCoreApplication::translate("BatchRun", "%1 recusou o valor %2").arg(action.name, shown(action.value));
                toStderr(text);
                answers.texts << text;
                return finish(BatchRefused);
            }
        }

        field<QToolButton>(screen, "B_Imprime")->click();
        QCoreApplication::processEvents();
    } catch (const Refused &e) {
        toStderr(QString::fromUtf8(e.what()));
        answers.texts << QString::fromUtf8(e.what());
        return finish(BatchRefused);
    } catch (const std::exception &e) {
        toStderr(QString::fromUtf8(e.what()));
        answers.texts << QString::fromUtf8(e.what());
        return finish(BatchFailed);
    }
    if (answers.failed)
        return finish(BatchFailed);
    if (!answers.printed)
        return finish(answers.noRows && !answers.refused ? BatchNoRows : BatchRefused);

    // The rows of the map that was output.
    const QString report = screen->property("outputReport").toString();
    const BatchMap *printed = nullptr;
    for (const BatchMap &map : batchMaps())
        if (map.report == report)
            printed = &map;
    const auto *query = printed ? screen->findChild<data::Query *>(printed->query) : nullptr;
    result.map = printed ? printed->name : QString();
    result.rows = query && query->isActive() ? query->recordCount() : -1;
    if (query)
        result.parameters = query->paramValues();
    if (printed)
        result.kind = screen->property("outputKind").toString();
    QString error;
    if (!OutputFiles::pdfComplete(&error)) {
        const QString text = QCoreApplication::translate("BatchRun", "não foi possível gravar %1: %2").arg(pdfShown, error);
        toStderr(text);
        answers.texts << text;
        return finish(BatchFailed);
    }
    if (!options.csv.isEmpty()) {
        if (!printed) {
            error = QCoreApplication::translate("BatchRun", "nenhuma linha conhecida para o relatório %1").arg(report);
        } else if (writeCsv(query, OutputFiles::csvTemporary(), &error)) {
            error.clear();
        }
        if (!error.isEmpty()) {
            const QString text = QCoreApplication::translate("BatchRun", "não foi possível gravar %1: %2").arg(csvShown, error);
            toStderr(text);
            answers.texts << text;
            return finish(BatchFailed);
        }
    }
    if (!OutputFiles::commit(&error, options.final)) {
        toStderr(error);
        answers.texts << error;
        return finish(BatchFailed);
    }
    result.status = BatchPrinted;
    result.message = answers.texts.join(QLatin1Char(' '));
    return result;
}

BatchResult runOnNewScreen(const std::function<QWidget *()> &openScreen, const BatchOptions &batch, WindowAnswerer &answers)
{
    answers.reset();
    BatchResult result;
    QWidget *screen = nullptr;
    try {
        screen = openScreen();
    } catch (const std::exception &e) {
        answers.texts << QString::fromUtf8(e.what());
        toStderr(QString::fromUtf8(e.what()));
    }
    if (!screen || answers.failed) {
        result.status = BatchFailed;
        result.message = answers.texts.isEmpty() ? QCoreApplication::translate("PackRun", "o módulo não abriu a tela")
                                                 : answers.texts.join(QLatin1Char(' '));
    } else {
        result = runBatch(screen, batch, answers);
    }
    if (screen) {
        screen->close();
        delete screen;
    }
    return result;
}

} // namespace kovra::host
