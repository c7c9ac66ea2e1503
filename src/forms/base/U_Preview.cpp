#include "U_Preview.h"

#include "Binding.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "Guard.h"
#include "Icons.h"
#include "NumEdit.h"
#include "Report.h"
#include "ReportViewer.h"
#include "ui_U_Preview.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace kovra::forms {

TF_Preview::TF_Preview(QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TF_Preview>())
{
    ui_->setupUi(this);
    // Maximised; restored, centred at its design size.
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());
    setWindowState(windowState() | Qt::WindowMaximized);

    ui_->B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui_->B_Imprime->setIcon(printerIcon());
    ui_->SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui_->SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    ui_->SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ui_->SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    ui_->NumEdit1->setAlignment(Qt::AlignHCenter);
    ui_->NumEdit1->setDecimals(0);
    ui_->NumEdit1->setShowSeparator(true);
    ui_->NumEdit1->setValue(1);

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->addAction(ui_->Imprime1);
    popupMenu1_->addSeparator();
    popupMenu1_->addAction(ui_->Irparapgina1);
    popupMenu1_->addAction(ui_->Zoom1);
    popupMenu1_->addSeparator();
    popupMenu1_->addAction(ui_->Sair1);
    // The menu's shortcuts are the window's.
    addActions({ui_->Imprime1, ui_->Irparapgina1, ui_->Zoom1, ui_->Sair1});
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupMenu1_->popup(mapToGlobal(at)); });
    ui_->ppViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->ppViewer1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupMenu1_->popup(ui_->ppViewer1->mapToGlobal(at)); });

    bindHandlers();
}

TF_Preview::~TF_Preview() = default;

report::ReportViewer *TF_Preview::ppViewer1() const { return ui_->ppViewer1; }
TNumEdit *TF_Preview::NumEdit1() const { return ui_->NumEdit1; }
QComboBox *TF_Preview::AdrockComboBox1() const { return ui_->AdrockComboBox1; }
QLabel *TF_Preview::L_Status() const { return ui_->L_Status; }
QToolButton *TF_Preview::B_Imprime() const { return ui_->B_Imprime; }
QToolButton *TF_Preview::B_Sair() const { return ui_->B_Sair; }

void TF_Preview::bindHandlers()
{
    using platform::bindClick;
    bindClick(this, QStringLiteral("B_Sair"), [this](QObject *) { B_SairClick(); });
    bindClick(this, QStringLiteral("B_Imprime"), [this](QObject *) { B_ImprimeClick(); });
    bindClick(this, QStringLiteral("SpeedButton3"), [this](QObject *) { ui_->ppViewer1->firstPage(); });
    bindClick(this, QStringLiteral("SpeedButton4"), [this](QObject *) { ui_->ppViewer1->priorPage(); });
    bindClick(this, QStringLiteral("SpeedButton5"), [this](QObject *) { ui_->ppViewer1->nextPage(); });
    bindClick(this, QStringLiteral("SpeedButton6"), [this](QObject *) { ui_->ppViewer1->lastPage(); });
    bindClick(this, QStringLiteral("Imprime1"), [this](QObject *) { ui_->B_Imprime->click(); });
    bindClick(this, QStringLiteral("Irparapgina1"), [this](QObject *) { ui_->NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    bindClick(this, QStringLiteral("Zoom1"), [this](QObject *) { ui_->AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    bindClick(this, QStringLiteral("Sair1"), [this](QObject *) { ui_->B_Sair->click(); });

    // A choice of the user, not one made by code (FormShow's first item).
    auto *zoom = qobject_cast<QComboBox *>(platform::component(this, QStringLiteral("AdrockComboBox1")));
    connect(zoom, &QComboBox::activated, this,
            [this, zoom] { platform::runGuarded(zoom, [this] { AdrockComboBox1Change(); }); });

    auto *viewer = qobject_cast<report::ReportViewer *>(platform::component(this, QStringLiteral("ppViewer1")));
    connect(viewer, &report::ReportViewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    connect(viewer, &report::ReportViewer::statusChanged, this, [this](const QString &s) { ppViewer1StatusChange(s); });

    auto *pageBox = qobject_cast<TNumEdit *>(platform::component(this, QStringLiteral("NumEdit1")));
    platform::FieldExits::setHandler(pageBox, [this] { NumEdit1Exit(); });
    pageBox->installEventFilter(this);
}

int TF_Preview::Execute(report::Report &report)
{
    ui_->ppViewer1->setReport(&report);
    return platform::execModal(this);
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TF_Preview::FormShow()
{
    Executed = false;
    // The viewer starts at the page width already: no zoom change.
    ui_->AdrockComboBox1->setCurrentIndex(0);
    ui_->NumEdit1->setFocus(Qt::OtherFocusReason);
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui_->NumEdit1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        platform::runGuarded(ui_->NumEdit1, [this] { NumEdit1Enter(); });
        break;
    case QEvent::ShortcutOverride: {
        // The box would take Ctrl+Z as its own undo: the window's
        // shortcuts come first.
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action : actions())
            if (action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        break;
    }
    case QEvent::KeyPress: {
        bool handled = false;
        platform::runGuarded(ui_->NumEdit1, [&] { handled = NumEdit1KeyDown(static_cast<QKeyEvent *>(event)); });
        return handled;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    // Marked first: a failed generation is reported once, not again each
    // time the window gets the focus back from the error message.
    Executed = true;
    ui_->ppViewer1->generate();
}

void TF_Preview::NumEdit1Exit()
{
    bool ok = false;
    const int page = QString::number(ui_->NumEdit1->Value(), 'f', 0).toInt(&ok);
    if (ok)
        ui_->ppViewer1->gotoPage(page);
}

bool TF_Preview::NumEdit1KeyDown(QKeyEvent *event)
{
    QScrollBar *vertical = ui_->ppViewer1->verticalScrollBar();
    QScrollBar *horizontal = ui_->ppViewer1->horizontalScrollBar();
    const bool ctrlAlone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        if (vertical->value() > vertical->minimum()) {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            ui_->ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        if (vertical->value() < vertical->maximum()) {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        } else {
            ui_->ppViewer1->nextPage();
            vertical->setValue(vertical->minimum());
        }
        return true;
    case Qt::Key_Home:
        if (ctrlAlone)
            ui_->ppViewer1->firstPage();
        else
            vertical->setValue(vertical->minimum());
        return true;
    case Qt::Key_End:
        if (ctrlAlone)
            ui_->ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        return true;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        return true;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        return true;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return true;
    default:
        return false;
    }
}

void TF_Preview::AdrockComboBox1Change()
{
    zoomBy(ui_->AdrockComboBox1->currentText());
    ui_->NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::zoomBy(const QString &choice)
{
    using Zoom = report::ReportViewer::Zoom;
    if (choice == u"Largura da Página") {
        ui_->ppViewer1->setZoom(Zoom::PageWidth);
    } else if (choice == u"Página Inteira") {
        ui_->ppViewer1->setZoom(Zoom::WholePage);
    } else if (choice == u"Tamanho Normal") {
        ui_->ppViewer1->setZoom(Zoom::Percentage, 100);
    } else {
        QString percent = choice;
        percent.remove(QLatin1Char('%'));
        bool ok = false;
        const int value = percent.toInt(&ok);
        if (ok)
            ui_->ppViewer1->setZoom(Zoom::Percentage, value);
    }
}

void TF_Preview::ppViewer1PageChange()
{
    ui_->NumEdit1->setValue(ui_->ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(const QString &status)
{
    ui_->L_Status->setText(status);
}

void TF_Preview::B_ImprimeClick()
{
    ui_->ppViewer1->print();
}

void TF_Preview::B_SairClick()
{
    close();
}

} // namespace kovra::forms
