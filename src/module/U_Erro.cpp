#include "U_Erro.h"

#include "Binding.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"
#include "U_KOVRA.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "ui_U_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace kovra::module {

namespace {

// The window's background artwork: a soft frame, drawn once.
QPixmap backgroundArtwork(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QLinearGradient band(0, 0, 0, 28);
    band.setColorAt(0, QColor(0x1f, 0x3a, 0x7a));
    band.setColorAt(1, QColor(0x4a, 0x6f, 0xb8));
    painter.fillRect(QRect(0, 0, size.width(), 28), band);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(12, 0, size.width() - 24, 28), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Mensagem"));
    painter.setPen(QColor(0x4a, 0x6f, 0xb8));
    painter.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    return pixmap;
}

void execBlock(const QString &text)
{
    data::Query q(DataBaseAlias());
    q.setSql(text);
    q.execSql();
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui_(std::make_unique<Ui::TF_Erro>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TF_Erro"));
    ui_->Image1->setPixmap(backgroundArtwork(size()));
    ui_->Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    // A flat button, never the dialog's default: Enter closes through
    // "Fechar" alone.
    ui_->SpeedButton1->setAutoDefault(false);
    ui_->SpeedButton1->setDefault(false);

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    copiar_ = popupMenu1_->addAction(QStringLiteral("Copiar informações técnicas"));
    copiar_->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    fechar1_ = popupMenu1_->addAction(QStringLiteral("Fechar"));
    fechar1_->setObjectName(QStringLiteral("Fechar1"));
    fechar1_->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    fechar1_->setShortcutContext(Qt::WindowShortcut);
    addAction(fechar1_);
    connect(ui_->Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupMenu1_->popup(ui_->Memo1->mapToGlobal(at)); });

    showInconsistencies = [] {
        // The report of what the database recorded, shown only when it has
        // rows, and released afterwards.
        auto form = std::make_unique<forms::TF_ProcessarContabilizacaoInconsistencia>();
        form->Q_Inconsistencia().close();
        form->Q_Inconsistencia().open();
        if (form->Q_Inconsistencia().recordCount() == 0)
            return false;
        platform::execModalWindow(form.get());
        return true;
    };

    platform::bindClick(this, QStringLiteral("SpeedButton1"), [this](QObject *) { SpeedButton1Click(); });
    platform::bindClick(this, QStringLiteral("Fechar1"), [this](QObject *) { SpeedButton1Click(); });
    platform::bindClick(this, QStringLiteral("Copiarinformaestcnicas1"),
                        [this](QObject *) { Copiarinformaestcnicas1Click(); });
}

TF_Erro::~TF_Erro() = default;

QString TF_Erro::memoText() const
{
    return ui_->Memo1->toPlainText();
}

QString TF_Erro::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const data::DatabaseError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void TF_Erro::Translate(QObject *, std::exception_ptr E)
{
    const QString message = messageOf(E);
    if (message.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive))
        handleAccountingError(message);
    else
        showTranslated(message);
}

void TF_Erro::showTranslated(const QString &message)
{
    sMensagemTecnica = message;
    QString shown;
    try {
        data::Query q(DataBaseAlias());
        q.setSql(QStringLiteral("select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.paramByName(QStringLiteral("1")).setAsString(message);
        q.open();
        shown = q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (...) {
        // The database cannot word it (a lost connection, say): the user
        // sees the technical message rather than nothing.
        shown = message;
    }
    ui_->Memo1->setPlainText(shown);
    platform::execModal(this);
}

void TF_Erro::handleAccountingError(const QString &message)
{
    execBlock(QStringLiteral("BEGIN") + QStringLiteral("  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
              + QStringLiteral("END;"));
    const QString clear = QStringLiteral("BEGIN")
        + QStringLiteral("  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
        + QStringLiteral("  DELETE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");
    bool shown = false;
    try {
        shown = showInconsistencies && showInconsistencies();
    } catch (...) {
        execBlock(clear);
        throw;
    }
    execBlock(clear);
    // Nothing recorded to list: the user still learns that the accounting
    // failed, in the database's wording.
    if (!shown)
        showTranslated(message);
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    const QString text = QStringLiteral("****** Mensagem Exibida ******\n") + ui_->Memo1->toPlainText()
        + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica + QStringLiteral("\n");
    QApplication::clipboard()->setText(text);
}

} // namespace kovra::module
