#include "C_Print_Form5.h"

#include "FieldExits.h"
#include "Icons.h"
#include "KeyPreview.h"
#include "ModuleApplication.h"
#include "SilentAbort.h"
#include "ToolBarFit.h"
#include "ui_C_Print_Form5.h"

#include <QEvent>
#include <QPointer>
#include <QIcon>
#include <QStyle>

namespace kovra::forms {

TF_Print_Form5::TF_Print_Form5(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TF_Print_Form5>())
{
    ui_->setupUi(this);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    setWindowTitle(formCaption());
    ui_->B_Visualiza->setIcon(styleIcon(style(), QStyle::SP_FileDialogContentsView));
    ui_->B_Imprime->setIcon(printerIcon());
    ui_->B_Exportar->setIcon(styleIcon(style(), QStyle::SP_DialogSaveButton));
    ui_->B_Envia->setIcon(styleIcon(style(), QStyle::SP_ArrowForward));
    ui_->B_Sair->setIcon(styleIcon(style(), QStyle::SP_DialogCloseButton));
    fitToolBar(ui_->Panel_ToolBar, ui_->ToolBar1);
    keyPreview_ = new KeyPreview(this, [this](QWidget *target, QKeyEvent *event) {
        return FormKeyPress(target, event);
    });
    FormCreate();
}

TF_Print_Form5::~TF_Print_Form5()
{
    platform::FieldExits::forgetWindow(this);
}

QWidget *TF_Print_Form5::body() const { return ui_->Body; }
QToolButton *TF_Print_Form5::B_Visualiza() const { return ui_->B_Visualiza; }
QToolButton *TF_Print_Form5::B_Imprime() const { return ui_->B_Imprime; }
QToolButton *TF_Print_Form5::B_Exportar() const { return ui_->B_Exportar; }
QToolButton *TF_Print_Form5::B_Envia() const { return ui_->B_Envia; }
QToolButton *TF_Print_Form5::B_Sair() const { return ui_->B_Sair; }

void TF_Print_Form5::FormCreate()
{
    platform::ModuleApplication::processMessages();
    // The calls resolve the virtual handlers when clicked, so a derived
    // screen's overrides are the ones saved.
    EventoVisualizaFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject *sender) { B_ImprimeClick(sender); };
    platform::bindClick(this, QStringLiteral("B_Visualiza"), [this](QObject *s) { ClickVisualiza(s); });
    platform::bindClick(this, QStringLiteral("B_Imprime"), [this](QObject *s) { ClickImprime(s); });
    platform::bindClick(this, QStringLiteral("B_Sair"), [this](QObject *) { B_SairClick(); });
    BotaoClicado = false;
}

void TF_Print_Form5::B_VisualizaClick(QObject *) {}
void TF_Print_Form5::B_ImprimeClick(QObject *) {}

void TF_Print_Form5::B_SairClick()
{
    close();
}

void TF_Print_Form5::ClickVisualiza(QObject *sender)
{
    guardedClick(sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ClickImprime(QObject *sender)
{
    guardedClick(sender, EventoImprimeFilho);
}

void TF_Print_Form5::guardedClick(QObject *sender, const platform::Handler &handler)
{
    // The focused field is left first: its exit check runs, and a refusal
    // or an error cancels the click.
    QWidget *focused = focusWidget();
    // Leaving the field clears the focus; without it given back, the window
    // would hand it to its first field (the company) when the preview or
    // the print dialog closes, and the next key would land there.
    const QPointer<QWidget> before = focused && isAncestorOf(focused) ? focused : nullptr;
    const auto giveFocusBack = [this, before](bool always) {
        if (!before || !before->isVisible() || !before->isEnabled())
            return;
        // A check that failed may have sent the focus to the field to mend.
        if (always || !focusWidget())
            before->setFocus(Qt::OtherFocusReason);
    };
    // A field whose check refused (or failed) has sent the focus where the
    // clerk is to mend it; it is not given back here, which would leave that
    // field a second time and repeat its message.
    if (before && !platform::FieldExits::leave(before))
        return;
    try {
        // A click while the previous view or print still runs (re-entered
        // through a modal loop) is dropped.
        if (BotaoClicado)
            platform::abortSilently();
        BotaoClicado = true;
        struct Reset {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{BotaoClicado};
        if (handler)
            handler(sender);
    } catch (...) {
        giveFocusBack(false);
        throw;
    }
    giveFocusBack(true);
}

bool TF_Print_Form5::FormKeyPress(QWidget *target, QKeyEvent *event)
{
    return handleEnterKey(this, target, event, EnterRule::PrintForm);
}

QString TF_Print_Form5::formCaption() const
{
    return QCoreApplication::translate("TF_Print_Form5", "Relatorio");
}

void TF_Print_Form5::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        setWindowTitle(formCaption());
        fitToolBar(ui_->Panel_ToolBar, ui_->ToolBar1);
    }
    QWidget::changeEvent(event);
}

} // namespace kovra::forms
