#pragma once

#include "Binding.h"

#include <QWidget>

#include <memory>

class QToolButton;

namespace Ui {
class TF_Print_Form5;
}

namespace kovra::forms {

class KeyPreview;

// Base window of the report screens: the report tool bar (view, print, exit;
// export and e-mail hidden), the click guard around the view and print
// handlers, the Enter rule and the translated tool bar texts.
class TF_Print_Form5 : public QWidget {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    QWidget *body() const;
    QToolButton *B_Visualiza() const;
    QToolButton *B_Imprime() const;
    QToolButton *B_Exportar() const;
    QToolButton *B_Envia() const;
    QToolButton *B_Sair() const;
    KeyPreview *keyPreview() const { return keyPreview_; }

    // A view or print handler is running.
    bool BotaoClicado = false;
    // The screen's own handlers of the two buttons, run by the click guard.
    // By default the virtual handlers below; a screen may rebind them (the
    // report screen sends both buttons to its view handler).
    platform::Handler EventoVisualizaFilho;
    platform::Handler EventoImprimeFilho;

    // Empty here; derived screens override them.
    virtual void B_VisualizaClick(QObject *sender);
    virtual void B_ImprimeClick(QObject *sender);
    void B_SairClick();

    // The guarded clicks the two buttons are bound to.
    void ClickVisualiza(QObject *sender);
    void ClickImprime(QObject *sender);

    bool FormKeyPress(QWidget *target, QKeyEvent *event);

protected:
    // The window caption in the active language; screens give their own.
    virtual QString formCaption() const;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void guardedClick(QObject *sender, const platform::Handler &handler);

    std::unique_ptr<Ui::TF_Print_Form5> ui_;
    KeyPreview *keyPreview_ = nullptr;
};

} // namespace kovra::forms
