#pragma once

#include <QScrollArea>

class QTimer;

#include <memory>

namespace kovra::report {

class Paginator;
class Report;
class PageView;

// The screen viewer: shows one page of a report at a time in a scroll box,
// with 30 pixels of space around it, painted by the shared page painter.
// Page 1 is produced and shown first; the rest are produced in the
// background, one per turn of the event loop, so the page count shows as
// soon as it is known while the user already reads page 1.
class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReport(Report *report);
    Report *report() const { return report_; }

    // Starts a generation of the report (its beforePrint runs) and shows
    // page 1.
    void generate();
    bool isGenerated() const { return paginator_ != nullptr; }

    // From 1; 0 before the report was generated.
    int absolutePageNo() const { return current_ + 1; }
    // Produces every page.
    int pageCount();
    bool pageCountKnown() const;

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Clamped to the existing pages; announces the page even when it stays.
    void gotoPage(int number);

    Zoom zoom() const { return zoom_; }
    int zoomPercentage() const { return percentage_; }
    void setZoom(Zoom zoom, int percentage = 100);
    double pixelsPerMillimetre() const;

    QString status() const { return status_; }

    // Prints the report through the print dialog (a new generation).
    void print();

signals:
    void pageChanged(int absolutePage);
    void statusChanged(const QString &status);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    friend class PageView;
    void showPage(int index, bool announce);
    void updateView();
    void setStatus(const QString &status);
    // One more page in the background; the status gains the count at the
    // last one.
    void produceNextPage();

    Report *report_ = nullptr;
    std::unique_ptr<Paginator> paginator_;
    PageView *view_;
    int current_ = -1;
    Zoom zoom_ = Zoom::PageWidth;
    int percentage_ = 100;
    QString status_;
    bool updating_ = false;
    QTimer *background_;
};

} // namespace kovra::report
