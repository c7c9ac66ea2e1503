#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class TF_Global_Form5;
class TF_Single_Form5;
} // namespace Ui

namespace kovra::forms {

class KeyPreview;

// Root of the module's ordinary windows: a white tool bar strip along the
// top and a body for the screen's own controls.
class TF_Global_Form5 : public QWidget {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

    // Where a derived screen lays out its controls.
    QWidget *body() const;
    // The tool bar row; derived screens append their buttons.
    QWidget *toolBar() const;
    // Puts a widget at the end of the tool bar's buttons.
    void addToToolBar(QWidget *widget);

protected:
    // The tool bar is sized to its buttons again: a screen may have given
    // them their pictures after adding them.
    void showEvent(QShowEvent *event) override;

    std::unique_ptr<Ui::TF_Global_Form5> globalUi;
};

// Adds the exit button, Esc and the rule that Enter moves to the next field.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton *B_Sair() const;
    QMenu *PopupMenu3() const { return popupMenu3_; }
    QAction *Sair1() const { return sair1_; }
    KeyPreview *keyPreview() const { return keyPreview_; }

    // Handlers derived screens call when they override an event.
    void FormCreate();
    bool FormKeyPress(QWidget *target, QKeyEvent *event);
    void B_SairClick();
    void Sair1Click();

private:
    std::unique_ptr<Ui::TF_Single_Form5> singleUi_;
    QWidget *tools_ = nullptr;
    QMenu *popupMenu3_ = nullptr;
    QAction *sair1_ = nullptr;
    KeyPreview *keyPreview_ = nullptr;
};

} // namespace kovra::forms
