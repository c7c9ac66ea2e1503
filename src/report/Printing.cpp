#include "Printing.h"

#include "Dialogs.h"
#include "PagePainter.h"
#include "Paginator.h"
#include "Report.h"
#include "ReportError.h"
#include "RunTimes.h"
#include "SafeFiles.h"
#include "SystemErrors.h"
#include "WaitCursor.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace kovra::report {

namespace {

void setUpPage(const Report &report, QPrinter &printer)
{
    const QPageSize size(report.page.paperSize, QPageSize::Millimeter, report.page.paperName, QPageSize::ExactMatch);
    printer.setPageSize(size);
    printer.setPageOrientation(report.page.orientation == PageSetup::Orientation::Portrait ? QPageLayout::Portrait
                                                                                        : QPageLayout::Landscape);
    // The layouts carry their own margins: the painter starts at the
    // paper's corner.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The PDF's document title; the component name is for the code only.
    printer.setDocName(report.title.isEmpty() ? report.name() : report.title);
    printer.setCreator(QStringLiteral("KOVRA PCP063"));
}

// Qt's print dialog on Linux fills its file field once, when it is made,
// from the working folder and (under X11 only) the document name; the field
// is its line edit "filename". Writing the field changes no destination:
// the printer list still decides between a printer and the file, so the
// default printer stays the default. Elsewhere (a native dialog) there is
// no such field and nothing is changed.
// The dialog writes its file field again as it is shown, which puts the
// cursor at the end; once that is done the field is turned to its start.
class FolderFirst : public QObject {
public:
    explicit FolderFirst(QLineEdit *field)
        : QObject(field)
        , field_(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            QMetaObject::invokeMethod(field_, [field = field_] { field->setCursorPosition(0); }, Qt::QueuedConnection);
        return false;
    }

private:
    QLineEdit *field_;
};

void proposeFile(QPrintDialog &dialog, const QString &path)
{
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!field)
        return;
    field->setText(path);
    // The folder is what the clerk checks first: the field shows the path
    // from its start, and is widened (within the screen) to show it whole.
    field->setCursorPosition(0);
    new FolderFirst(field);
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() * 3 / 4 : 800;
    const int wanted = field->fontMetrics().horizontalAdvance(path) + field->fontMetrics().averageCharWidth() * 4;
    field->setMinimumWidth(std::min(std::max(wanted, field->minimumSizeHint().width()), room));
}

// PDF/A-1b for the files kept for years (the month's filing pack): every
// PDF file the engine writes in a process that asks for it. The XMP packet
// is the engine's own, so that it carries the author (the plant) as well as
// the title; its identification is what makes a reader treat it as PDF/A.
bool archivalPdf()
{
    return qEnvironmentVariableIntValue("KOVRA_PDF_ARCHIVAL") > 0;
}

QByteArray archivalMetadata(const QString &title, const QString &author, const QString &creator)
{
    const QString stamp = QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                              .toString(Qt::ISODate);
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
               "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
               "</rdf:Description>\n"
               "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
               "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
               "<xmp:CreateDate>%4</xmp:CreateDate>\n"
               "<xmp:ModifyDate>%4</xmp:ModifyDate>\n"
               "</rdf:Description>\n"
               "<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
               "<pdf:Producer>Qt " QT_VERSION_STR "</pdf:Producer>\n"
               "</rdf:Description>\n"
               "<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
               "<pdfaid:part>1</pdfaid:part>\n"
               "<pdfaid:conformance>B</pdfaid:conformance>\n"
               "</rdf:Description>\n"
               "</rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end='w'?>\n")
        .arg(title.toHtmlEscaped(), author.toHtmlEscaped(), creator.toHtmlEscaped(), stamp)
        .toUtf8();
}

void paintPages(Report &report, QPagedPaintDevice &device, int first, int last, double pixelsPerMillimetre);

} // namespace

QString proposedFileName(const QString &title, const QDate &from, const QDate &to, const QStringList &details)
{
    QString stem = title.simplified();
    while (stem.endsWith(QLatin1Char('.')))
        stem.chop(1);
    if (stem.trimmed().isEmpty())
        stem = QStringLiteral("Relatório");
    QStringList parts;
    for (const QString &detail : details)
        if (!detail.simplified().isEmpty())
            parts << detail.simplified();
    if (!parts.isEmpty()) {
        // A name stays well within the 255 bytes a Linux folder takes.
        constexpr int kMostDetail = 120;
        QString joined = parts.join(QStringLiteral(" - "));
        if (joined.size() > kMostDetail)
            joined = joined.left(kMostDetail).trimmed();
        stem += QStringLiteral(" - ") + joined;
    }
    if (from.isValid() && to.isValid())
        stem += QLatin1Char(' ') + from.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" a ")
            + to.toString(QStringLiteral("dd-MM-yyyy"));
    // "/" is the one a Linux name refuses; the rest Windows refuses, where
    // the plants' files end up too.
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    for (QChar &c : stem)
        if (c.unicode() < 0x20 || refused.contains(c))
            c = QLatin1Char('-');
    // Windows drops trailing dots and blanks of a name.
    while (!stem.isEmpty() && (stem.back() == QLatin1Char('.') || stem.back() == QLatin1Char(' ')))
        stem.chop(1);
    return stem + QStringLiteral(".pdf");
}

QString proposedFilePath(const Report &report)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(
        proposedFileName(report.title, report.periodFrom, report.periodTo, report.fileNameDetails));
}

bool printReport(Report &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(report, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QLatin1String(kPrintDialogName));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, report.allowPrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, 9999);
    proposeFile(dialog, proposedFilePath(report));
    if (platform::execModal(&dialog) != QDialog::Accepted)
        return false;
    // A file chosen in the dialog is written as PDF, the report's default
    // file type; the page set-up is the report's, whatever the dialog kept.
    const QString target = printer.outputFileName();
    const platform::WaitCursor busy; // the pages are made and sent now
    if (target.isEmpty()) {
        setUpPage(report, printer);
        printReport(report, printer);
        return true;
    }
    // The pages the dialog asked for.
    int first = 1;
    int last = std::numeric_limits<int>::max();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::max(first, printer.toPage());
    }
    writePdfFile(report, target, first, last);
    return true;
}

void writePdfFile(Report &report, const QString &target, int first, int last)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    setUpPage(report, printer);
    auto cannotWrite = [&](const QString &reason) {
        return ReportError(QCoreApplication::translate("Printing", "não foi possível gravar %1: %2").arg(target, reason));
    };
    // The file is written under a temporary name beside it, made for this
    // run alone, and takes its name only when whole and on disk: a full disk
    // or a failed run never leaves a truncated report where the user expects
    // one, nor spoils an earlier one, and a name someone else put there
    // first is never written through.
    QString error;
    QByteArray name;
    const platform::files::Folder folder = platform::files::Folder::openParent(target, &name, &error);
    platform::files::NewFile file;
    if (!folder.isOpen() || !file.create(folder.fd(), name, &error))
        throw cannotWrite(error);
    {
        QFile device;
        if (!device.open(file.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw cannotWrite(platform::inUserLanguage(device.errorString()));
        // A PDF writer on the file made, rather than the printer's own,
        // which would open the file again by its name.
        QPdfWriter writer(&device);
        if (archivalPdf()) {
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
            writer.setDocumentXmpMetadata(archivalMetadata(printer.docName(), report.author, printer.creator()));
        }
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        paintPages(report, writer, first, last, writer.resolution() / 25.4);
        if (!device.flush())
            throw cannotWrite(platform::inUserLanguage(device.errorString()));
    }
    // Whole: it ends with the PDF trailer (a full disk cuts it short).
    char tail[32] = {};
    const off_t size = ::lseek(file.fd(), 0, SEEK_END);
    if (size < off_t(sizeof tail) || ::pread(file.fd(), tail, sizeof tail, size - off_t(sizeof tail)) != off_t(sizeof tail)
        || !QByteArray(tail, sizeof tail).contains("%%EOF"))
        throw cannotWrite(QCoreApplication::translate("Printing", "o arquivo não foi gravado inteiro (o disco está cheio?)"));
    if (!file.publish(&error))
        throw cannotWrite(error);
}

void printReport(Report &report, QPrinter &printer)
{
    int first = 1;
    int last = std::numeric_limits<int>::max();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::max(first, printer.toPage());
    }
    paintPages(report, printer, first, last, printer.resolution() / 25.4);
}

namespace {

void paintPages(Report &report, QPagedPaintDevice &printer, int first, int last, double pixelsPerMillimetre)
{
    using data::RunPhase;
    using data::RunPhaseTimer;
    // Pages are made one at a time as they are printed: the time of making
    // them is told apart from the time of writing them.
    std::unique_ptr<Paginator> pages;
    {
        const RunPhaseTimer making(RunPhase::Pages);
        pages = std::make_unique<Paginator>(report);
    }
    QPainter painter;
    const RunPhaseTimer writing(RunPhase::Output);
    bool begun = false;
    for (int number = first; number <= last; ++number) {
        const Page *page = nullptr;
        {
            const RunPhaseTimer making(RunPhase::Pages);
            page = pages->page(number - 1);
        }
        if (!page)
            break;
        if (!begun) {
            if (!painter.begin(&printer))
                throw ReportError(QStringLiteral("cannot print report '%1': the printer refused to start").arg(report.name()));
            begun = true;
        } else {
            if (!printer.newPage())
                throw ReportError(QStringLiteral("cannot print report '%1': page %2 was refused").arg(report.name()).arg(number));
        }
        paintPage(*page, painter, pixelsPerMillimetre);
        pages->releasePagesBefore(number);
    }
    if (begun && !painter.end())
        throw ReportError(QStringLiteral("cannot print report '%1': the printer did not finish").arg(report.name()));
}

} // namespace

int answerPrintDialog(QDialog *dialog, const QString &pdfPath)
{
    auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
    if (!printDialog)
        return QDialog::Rejected;
    printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    printDialog->printer()->setOutputFileName(pdfPath);
    return QDialog::Accepted;
}

} // namespace kovra::report
