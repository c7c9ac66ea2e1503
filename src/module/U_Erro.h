#pragma once

#include <QDialog>

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace Ui {
class TF_Erro;
}

namespace kovra::module {

// The module's error window: the database's wording of an error for the
// user, the technical message kept for support (copied to the clipboard on
// request). Errors of the host's online accounting ("CTB_ONLINE") open the
// accounting inconsistency report instead.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    // The application's exception handler.
    void Translate(QObject *Sender, std::exception_ptr E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // Opens the accounting inconsistency report between recording and
    // clearing the inconsistencies; true when it had rows to show (null:
    // nothing to show).
    std::function<bool()> showInconsistencies;

    QString sMensagemTecnica;
    QString memoText() const;
    QMenu *PopupMenu1() const { return popupMenu1_; }
    QAction *Fechar1() const { return fechar1_; }
    QAction *Copiarinformaestcnicas1() const { return copiar_; }

    // The text of an exception as the user would read it.
    static QString messageOf(std::exception_ptr error);

private:
    void showTranslated(const QString &message);
    void handleAccountingError(const QString &message);

    std::unique_ptr<Ui::TF_Erro> ui_;
    QMenu *popupMenu1_ = nullptr;
    QAction *copiar_ = nullptr;
    QAction *fechar1_ = nullptr;
};

} // namespace kovra::module
