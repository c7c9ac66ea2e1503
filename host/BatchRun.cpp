#include "BatchRun.h"

#include "Query.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace kovra::host {

namespace {

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Answers the modal windows the screen opens, as the user in front of it
// would, and remembers what they said.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(QString pdf)
        : pdf_(std::move(pdf))
    {
        // The screen's own modal loops run inside the calls below; a short
        // timer of the host looks for their windows.
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(10);
    }

    bool printed = false;
    bool failed = false;
    bool noRows = false;
    int messages = 0;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf_);
            printed = true;
            print->done(QDialog::Accepted);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            toStderr(box->text());
            ++messages;
            if (box->text().contains(QStringLiteral("Nenhuma informação encontrada")))
                noRows = true;
            box->done(QMessageBox::Ok);
        } else if (modal->objectName() == QLatin1String("TF_Erro")) {
            if (auto *memo = modal->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
                toStderr(memo->toPlainText());
            failed = true;
            static_cast<QDialog *>(modal)->done(QDialog::Accepted);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            toStderr(QStringLiteral("unexpected window: ") + dialog->windowTitle());
            failed = true;
            dialog->done(QDialog::Rejected);
        }
    }

    QString pdf_;
    QTimer timer_;
};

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

QString csvField(const QVariant &value)
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'f', 6);
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        text = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    default:
        text = value.isNull() ? QString() : value.toString();
    }
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

bool writeCsv(const QObject *object, const QString &path, QString *error)
{
    const auto *query = qobject_cast<const data::Query *>(object);
    if (!query || !query->isActive()) {
        *error = QStringLiteral("the map's query is not open");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    QStringList header;
    for (const QString &name : query->fieldNames())
        header << name.toUpper();
    QByteArray out = header.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (int row = 0; row < query->recordCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < query->fieldCount(); ++column)
            fields << csvField(query->value(row, column));
        out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    if (file.write(out) != out.size()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

int runBatch(QWidget *screen, const BatchOptions &options)
{
    ModalAnswerer answers(options.pdf);
    screen->activateWindow();
    QCoreApplication::processEvents();
    try {
        auto *company = field<QComboBox>(screen, "dbLookEmpresa");
        focus(company);
        if (!chooseByData(company, options.company)) {
            toStderr(QStringLiteral("A empresa %1 não está entre as empresas do usuário.").arg(options.company));
            return BatchRefused;
        }
        auto *from = field<QDateEdit>(screen, "cxDataInicial");
        focus(from); // leaves the company: its lines are reloaded
        from->setDate(options.from);
        auto *to = field<QDateEdit>(screen, "cxDataFinal");
        focus(to);
        to->setDate(options.to);
        focus(field<QWidget>(screen, "NumCategoria")); // leaves the end date: its check runs
        if (answers.messages > 0)
            return BatchRefused;

        if (options.map != QLatin1String("abate")) {
            toStderr(QStringLiteral("mapa desconhecido: ") + options.map);
            return BatchRefused;
        }
        field<QCheckBox>(screen, "ckMapaAbate")->click();
        auto *line = field<QComboBox>(screen, "DBLookLinha");
        focus(line);
        if (!chooseByData(line, options.line)) {
            toStderr(QStringLiteral("A linha de produção %1 não está entre as linhas do usuário.").arg(options.line));
            return BatchRefused;
        }
        auto *order = field<QCheckBox>(screen, "ckOrdMunicipio");
        if (order->isChecked() != options.orderByMunicipality)
            order->click();

        field<QToolButton>(screen, "B_Imprime")->click();
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        toStderr(QString::fromUtf8(e.what()));
        return BatchFailed;
    }
    if (answers.failed)
        return BatchFailed;
    if (answers.noRows)
        return BatchNoRows;
    if (!answers.printed)
        return BatchRefused;
    if (!options.csv.isEmpty()) {
        QString error;
        if (!writeCsv(screen->findChild<data::Query *>(QStringLiteral("Q_RelMapaAbate")), options.csv, &error)) {
            toStderr(QStringLiteral("cannot write ") + options.csv + QStringLiteral(": ") + error);
            return BatchFailed;
        }
    }
    return BatchPrinted;
}

} // namespace kovra::host
