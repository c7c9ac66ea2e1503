#include "C_Form5.h"

#include "Binding.h"
#include "FieldExits.h"
#include "KeyPreview.h"
#include "ModuleApplication.h"
#include "ToolBarFit.h"
#include "ui_C_Form5.h"
#include "ui_C_Single_Form5.h"

#include <QAction>
#include <QMenu>
#include <QStyle>

namespace kovra::forms {

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , globalUi(std::make_unique<Ui::TF_Global_Form5>())
{
    globalUi->setupUi(this);
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
}

TF_Global_Form5::~TF_Global_Form5()
{
    platform::FieldExits::forgetWindow(this);
}

QWidget *TF_Global_Form5::body() const
{
    return globalUi->Body;
}

QWidget *TF_Global_Form5::toolBar() const
{
    return globalUi->ToolBar1;
}

void TF_Global_Form5::addToToolBar(QWidget *widget)
{
    // The last item of the row is the spacer that keeps the buttons left.
    globalUi->ToolBar1Layout->insertWidget(globalUi->ToolBar1Layout->count() - 1, widget);
    fitToolBar(globalUi->Panel_ToolBar, globalUi->ToolBar1);
}

void TF_Global_Form5::showEvent(QShowEvent *event)
{
    fitToolBar(globalUi->Panel_ToolBar, globalUi->ToolBar1);
    QWidget::showEvent(event);
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
    , singleUi_(std::make_unique<Ui::TF_Single_Form5>())
{
    // Sizeable, with the system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    tools_ = new QWidget(globalUi->ToolBar1);
    singleUi_->setupUi(tools_);
    singleUi_->B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    addToToolBar(tools_);

    popupMenu3_ = new QMenu(this);
    popupMenu3_->setObjectName(QStringLiteral("PopupMenu3"));
    sair1_ = popupMenu3_->addAction(tr("&Sair"));
    sair1_->setObjectName(QStringLiteral("Sair1"));
    sair1_->setShortcut(QKeySequence(Qt::Key_Escape));
    sair1_->setShortcutContext(Qt::WindowShortcut);
    addAction(sair1_); // Esc works without opening the menu
    platform::bindClick(this, QStringLiteral("B_Sair"), [this](QObject *) { B_SairClick(); });
    platform::bindClick(this, QStringLiteral("Sair1"), [this](QObject *) { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupMenu3_->popup(mapToGlobal(at)); });

    keyPreview_ = new KeyPreview(this, [this](QWidget *target, QKeyEvent *event) {
        return FormKeyPress(target, event);
    });
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() = default;

QToolButton *TF_Single_Form5::B_Sair() const
{
    return singleUi_->B_Sair;
}

void TF_Single_Form5::FormCreate()
{
    platform::ModuleApplication::processMessages();
}

bool TF_Single_Form5::FormKeyPress(QWidget *target, QKeyEvent *event)
{
    return handleEnterKey(this, target, event, EnterRule::SingleForm);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    singleUi_->B_Sair->click();
}

} // namespace kovra::forms
