#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;

namespace Ui {
class TF_Preview;
}

namespace kovra::report {
class Report;
class ReportViewer;
} // namespace kovra::report

namespace kovra::forms {

class TNumEdit;

// The report preview: one page at a time, page navigation, a page-number
// box, zoom choices and a print button. The report is produced once per
// opening, when the page box first takes the focus (after the window is
// visible).
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr);
    ~TF_Preview() override;

    // Attaches the report to the viewer and shows the window modally
    // (through the dialog seam); returns when it is closed. The caller set
    // the report's device to the screen and releases the window afterwards.
    int Execute(report::Report &report);

    // The report has been produced into the viewer.
    bool Executed = false;

    report::ReportViewer *ppViewer1() const;
    TNumEdit *NumEdit1() const;
    QComboBox *AdrockComboBox1() const;
    QLabel *L_Status() const;
    QToolButton *B_Imprime() const;
    QToolButton *B_Sair() const;
    QMenu *PopupMenu1() const { return popupMenu1_; }

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // True when the key was handled and must not reach the box.
    bool NumEdit1KeyDown(QKeyEvent *event);
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange(const QString &status);
    void B_ImprimeClick();
    void B_SairClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindHandlers();
    void zoomBy(const QString &choice);

    std::unique_ptr<Ui::TF_Preview> ui_;
    QMenu *popupMenu1_ = nullptr;
};

} // namespace kovra::forms
