#include "ReportViewer.h"

#include "Guard.h"
#include "WaitCursor.h"

#include "PagePainter.h"
#include "Paginator.h"
#include "Printing.h"
#include "Report.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

namespace kovra::report {

namespace {

constexpr int kSpace = 30; // pixels around the page
constexpr int kScrollStep = 20;

} // namespace

class PageView : public QWidget {
public:
    explicit PageView(ReportViewer *viewer)
        : QWidget(viewer)
        , viewer_(viewer)
    {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const Page *page = viewer_->paginator_ && viewer_->current_ >= 0
            ? viewer_->paginator_->page(viewer_->current_)
            : nullptr;
        if (!page)
            return;
        const double scale = viewer_->pixelsPerMillimetre();
        const QRectF sheet(kSpace, kSpace, page->size.width() * scale, page->size.height() * scale);
        painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(sheet, palette().color(QPalette::Base));
        painter.translate(sheet.topLeft());
        paintPage(*page, painter, scale);
    }

private:
    ReportViewer *viewer_;
};

ReportViewer::ReportViewer(QWidget *parent)
    : QScrollArea(parent)
    , view_(new PageView(this))
    , background_(new QTimer(this))
{
    background_->setSingleShot(true);
    background_->setInterval(0);
    // A failure reading the rest is reported once, as a failure of page 1
    // would be; the pages made so far stay readable.
    connect(background_, &QTimer::timeout, this, [this] {
        if (!platform::runGuarded(this, [this] { produceNextPage(); }))
            background_->stop();
    });
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark); // the button-shadow colour
    setWidget(view_);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    updateView();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(Report *report)
{
    report_ = report;
    background_->stop();
    paginator_.reset();
    current_ = -1;
    updateView();
}

void ReportViewer::generate()
{
    if (!report_)
        return;
    background_->stop();
    paginator_.reset();
    current_ = -1;
    setStatus(tr("Gerando o relatório..."));
    const platform::WaitCursor busy; // the first page is made now
    paginator_ = std::make_unique<Paginator>(*report_);
    showPage(0, true);
    // The rest once page 1 is on the screen.
    background_->start();
}

void ReportViewer::produceNextPage()
{
    if (!paginator_ || paginator_->isFinished())
        return;
    paginator_->page(paginator_->producedPageCount());
    if (paginator_->isFinished())
        showPage(current_, false);
    else
        background_->start();
}

int ReportViewer::pageCount()
{
    return paginator_ ? paginator_->pageCount() : 0;
}

bool ReportViewer::pageCountKnown() const
{
    return paginator_ && paginator_->isFinished();
}

void ReportViewer::firstPage()
{
    gotoPage(1);
}

void ReportViewer::priorPage()
{
    gotoPage(absolutePageNo() - 1);
}

void ReportViewer::nextPage()
{
    gotoPage(absolutePageNo() + 1);
}

void ReportViewer::lastPage()
{
    if (!paginator_)
        return;
    const platform::WaitCursor busy; // every page is made to count them
    gotoPage(paginator_->pageCount());
}

void ReportViewer::gotoPage(int number)
{
    if (!paginator_)
        return;
    const platform::WaitCursor busy; // pages up to it may still be made
    int index = std::max(number, 1) - 1;
    if (!paginator_->page(index))
        index = paginator_->pageCount() - 1;
    showPage(index, true);
}

void ReportViewer::showPage(int index, bool announce)
{
    const bool changed = index != current_;
    current_ = index;
    if (changed)
        updateView();
    const int number = current_ + 1;
    setStatus(pageCountKnown() ? tr("Página %1 de %2").arg(number).arg(paginator_->producedPageCount())
                               : tr("Página %1").arg(number));
    if (announce)
        emit pageChanged(number);
}

void ReportViewer::setZoom(Zoom zoom, int percentage)
{
    zoom_ = zoom;
    percentage_ = percentage;
    updateView();
}

double ReportViewer::pixelsPerMillimetre() const
{
    const QSizeF page = report_ ? report_->page.pageSize() : QSizeF(210, 297);
    const QSize room = viewport()->size() - QSize(2 * kSpace, 2 * kSpace);
    const double widthFit = std::max(1, room.width()) / page.width();
    switch (zoom_) {
    case Zoom::PageWidth:
        return widthFit;
    case Zoom::WholePage:
        return std::min(widthFit, std::max(1, room.height()) / page.height());
    case Zoom::Percentage:
        break;
    }
    return logicalDpiX() / 25.4 * percentage_ / 100.0;
}

void ReportViewer::updateView()
{
    // Resizing the page may show or hide a scroll bar, which resizes the
    // viewport and brings us back here: the first answer stands.
    if (updating_)
        return;
    updating_ = true;
    const QSizeF page = report_ ? report_->page.pageSize() : QSizeF(210, 297);
    const double scale = pixelsPerMillimetre();
    view_->resize(qRound(page.width() * scale) + 2 * kSpace, qRound(page.height() * scale) + 2 * kSpace);
    view_->update();
    updating_ = false;
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateView();
}

bool ReportViewer::viewportEvent(QEvent *event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    // The fitting zooms follow the room the scroll bars leave.
    if (event->type() == QEvent::Resize && zoom_ != Zoom::Percentage)
        updateView();
    return handled;
}

void ReportViewer::setStatus(const QString &status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

void ReportViewer::print()
{
    if (!report_)
        return;
    // The print generation rewinds the pipeline: the pages still to come
    // on the screen are produced first.
    if (paginator_)
        paginator_->pageCount();
    printReport(*report_, this);
    if (paginator_)
        showPage(std::max(current_, 0), false);
}

} // namespace kovra::report
