// The screen's lookup buttons and their F3 key: each opens its dialog and
// writes the pick into its field as if typed.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Binding.h"
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "C_PesquisaMultiplaSelecao5.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "Guard.h"
#include "KeyPreview.h"
#include "LayoutLoader.h"
#include "MapLayouts.h"
#include "NumEdit.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "Report.h"
#include "SharedLookups.h"
#include "SilentAbort.h"
#include "U_KOVRA.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QCheckBox>
#include <QComboBox>
#include "DateEdit.h"
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace kovra::sigsif {

using module::BuscaCampo;
using module::DataBaseAlias;

// Filter lookups. Each button takes the focus to its field, opens its
// dialog and, on a pick, writes it as if typed and runs the field's exit
// check; a cancel changes nothing. Codes and the company written into a
// statement are numbers of the program, never text typed by the user.

namespace {

lookup::SharedLookups &lookups()
{
    lookup::SharedLookups &l = lookup::sharedLookups();
    if (!l.F_PesquisaGlobal || !l.F_PesquisaGlobal5 || !l.F_PesquisaGlobal5Report)
        throw std::logic_error("the shared lookup dialogs were not created");
    return l;
}

QString wholeNumber(const QVariant &value)
{
    return codeText(value.toDouble());
}

} // namespace

void TF_RMapa_SIGSIF_PCP063::bindLookups()
{
    using Handler = void (TF_RMapa_SIGSIF_PCP063::*)();
    const std::pair<const char *, Handler> buttons[] = {
        {"b_GrupoSif", &TF_RMapa_SIGSIF_PCP063::b_GrupoSifClick},
        {"b_Categoria", &TF_RMapa_SIGSIF_PCP063::b_CategoriaClick},
        {"b_Destino", &TF_RMapa_SIGSIF_PCP063::b_DestinoClick},
        {"b_Lote", &TF_RMapa_SIGSIF_PCP063::b_LoteClick},
        {"b_Familia", &TF_RMapa_SIGSIF_PCP063::b_FamiliaClick},
        {"b_familiaRend", &TF_RMapa_SIGSIF_PCP063::b_familiaRendClick},
        {"b_Grupo", &TF_RMapa_SIGSIF_PCP063::b_GrupoClick},
        {"b_Linha", &TF_RMapa_SIGSIF_PCP063::b_LinhaClick},
        {"b_Ordem", &TF_RMapa_SIGSIF_PCP063::b_OrdemClick},
        {"b_LinhaProducao", &TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoClick},
        {"b_LinhaProducaoNao", &TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoNaoClick},
        {"b_grupoSifNao", &TF_RMapa_SIGSIF_PCP063::b_grupoSifNaoClick},
    };
    for (const auto &[name, handler] : buttons) {
        platform::bindClick(this, QString::fromLatin1(name), [this, handler = handler](QObject *) { (this->*handler)(); });
        // The way to the lookup from the keyboard.
        control<QWidget>(name)->setToolTip(QStringLiteral("Pesquisar (F3)"));
    }
    // The common filters' lookups are always at hand.
    setEnabled({"b_Categoria", "b_GrupoSif"}, true);
    for (const char *name : {"NumLote", "NumFamilia", "NumFamiliaREND", "NumGrupo", "NumLinha", "NumOrdem", "NumSIF",
                             "NumCategoria", "edDestino"})
        control<QWidget>(name)->installEventFilter(this);
}

bool TF_RMapa_SIGSIF_PCP063::lookupKey(QObject *watched, QKeyEvent *event)
{
    using KeyDown = bool (TF_RMapa_SIGSIF_PCP063::*)(QKeyEvent *);
    const std::pair<const char *, KeyDown> fields[] = {
        {"NumLote", &TF_RMapa_SIGSIF_PCP063::NumLoteKeyDown},
        {"NumFamilia", &TF_RMapa_SIGSIF_PCP063::NumFamiliaKeyDown},
        {"NumFamiliaREND", &TF_RMapa_SIGSIF_PCP063::NumFamiliaRENDKeyDown},
        {"NumGrupo", &TF_RMapa_SIGSIF_PCP063::NumGrupoKeyDown},
        {"NumLinha", &TF_RMapa_SIGSIF_PCP063::NumLinhaKeyDown},
        {"NumOrdem", &TF_RMapa_SIGSIF_PCP063::NumOrdemKeyDown},
        {"memoLinhaProd", &TF_RMapa_SIGSIF_PCP063::memoLinhaProdKeyDown},
        {"MemoLinhaProdNao", &TF_RMapa_SIGSIF_PCP063::MemoLinhaProdNaoKeyDown},
        {"MemoGrupoSIFNao", &TF_RMapa_SIGSIF_PCP063::MemoGrupoSIFNaoKeyDown},
        {"NumSIF", &TF_RMapa_SIGSIF_PCP063::NumSIFKeyDown},
        {"NumCategoria", &TF_RMapa_SIGSIF_PCP063::NumCategoriaKeyDown},
        {"edDestino", &TF_RMapa_SIGSIF_PCP063::edDestinoKeyDown},
    };
    for (const auto &[name, keyDown] : fields) {
        if (watched->objectName() == QLatin1String(name)) {
            bool taken = false;
            platform::runGuarded(watched, [&, keyDown = keyDown] { taken = (this->*keyDown)(event); });
            return taken;
        }
    }
    return false;
}

// F3, whatever the shift state, presses the field's lookup button.
bool TF_RMapa_SIGSIF_PCP063::NumLoteKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LoteClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumFamiliaKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_FamiliaClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumFamiliaRENDKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    if (control<QWidget>("b_familiaRend")->isEnabled())
        b_familiaRendClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumGrupoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_GrupoClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumLinhaKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LinhaClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumOrdemKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_OrdemClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::memoLinhaProdKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LinhaProducaoClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::MemoLinhaProdNaoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LinhaProducaoNaoClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::MemoGrupoSIFNaoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_grupoSifNaoClick();
    return true;
}

// The common filters have their lookup on F3 too, so every lookup button's
// key is the same one.
bool TF_RMapa_SIGSIF_PCP063::NumSIFKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_GrupoSifClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumCategoriaKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_CategoriaClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::edDestinoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    if (control<QWidget>("b_Destino")->isEnabled())
        b_DestinoClick();
    return true;
}

// The word searches compare without accents where the database can
// (SEM_ACENTO of the host database: "suina" finds "CARNE SUÍNA").
QVariant TF_RMapa_SIGSIF_PCP063::pickWithWordSearch(const QStringList &statement, const QString &subject)
{
    lookup::TF_PesquisaGlobal &dialog = *lookups().F_PesquisaGlobal;
    dialog.setSubject(subject);
    dialog.Query().close();
    dialog.Query().clearSql();
    for (const QString &line : statement)
        dialog.Query().addLine(line);
    dialog.ResultField = 2;
    dialog.WordSearch = true;
    return dialog.Open();
}

QVariant TF_RMapa_SIGSIF_PCP063::pickCode(const QString &statement, const QString &subject)
{
    lookups().F_PesquisaGlobal5->setSubject(subject);
    return lookups().F_PesquisaGlobal5->Open(statement, 1, 2, 3, lookup::pgWordSearch, QString());
}

void TF_RMapa_SIGSIF_PCP063::b_CategoriaClick()
{
    num("NumCategoria")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickWithWordSearch({
        QStringLiteral("SELECT Descricao \"Descrição\", ID_CATEGORIA_SIF \"Código\""),
        QStringLiteral("FROM KOVRA_VEN.V_CATEGORIA_SIF"),
        QStringLiteral("WHERE sem_acento(descricao) like sem_acento(:wordsearch)"),
    }, QStringLiteral("de Categoria SIF"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumCategoria")->setText(wholeNumber(code));
    NumCategoriaExit();
}

void TF_RMapa_SIGSIF_PCP063::b_GrupoSifClick()
{
    num("NumSIF")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickWithWordSearch({
        QStringLiteral("SELECT Descricao \"Descrição\", CODIGO_INSPECAO \"Código\""),
        QStringLiteral("FROM KOVRA_PEC.INSPECAO_FEDERAL"),
        QStringLiteral("WHERE sem_acento(descricao) like sem_acento(:wordsearch)"),
    }, QStringLiteral("de Grupo SIF"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumSIF")->setText(wholeNumber(code));
    NumSIFExit();
}

void TF_RMapa_SIGSIF_PCP063::b_DestinoClick()
{
    const bool international = ticked("ckInternacionalMapaVendas");
    if (international == ticked("ckEstadualMapaVendas")) {
        information(QStringLiteral("Para Pesquisar o Destino, Escolha Imprimir Interestadual ou Internacional!"));
        return;
    }
    ui_->edDestino->setFocus(Qt::OtherFocusReason);
    const QVariant code = international
        ? pickWithWordSearch({
              QStringLiteral("SELECT Descricao \"Descrição\", id_pais \"Código\""),
              QStringLiteral("FROM KOVRA_FIS.PAIS"),
              QStringLiteral("WHERE sem_acento(descricao) like sem_acento(:wordsearch)"),
              // A clerk looks a country up by its name.
              QStringLiteral("ORDER BY Descricao"),
          }, QStringLiteral("de País (Venda Internacional)"))
        : pickWithWordSearch({
              QStringLiteral("SELECT NOME \"Descrição\", UF \"UF\""),
              QStringLiteral("FROM KOVRA_MAT.ESTADO"),
              QStringLiteral("WHERE sem_acento(NOME) like sem_acento(:wordsearch)"),
              QStringLiteral("ORDER BY NOME"),
          }, QStringLiteral("de Estado (Venda Interestadual)"));
    if (code.isNull() || !code.isValid())
        return;
    ui_->edDestino->setText(international ? wholeNumber(code) : code.toString());
    edDestinoExit();
}

void TF_RMapa_SIGSIF_PCP063::b_FamiliaClick()
{
    num("NumFamilia")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickCode(QStringLiteral(
        "SELECT codigo_familia \"Código\", nome \"Nome\" FROM KOVRA_MAT.FAMILIA ORDER BY nome"),
                                   QStringLiteral("de Família"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumFamilia")->setValue(code.toDouble());
    NumFamiliaExit();
}

void TF_RMapa_SIGSIF_PCP063::b_GrupoClick()
{
    const double family = num("NumFamilia")->Value();
    if (family == 0) {
        platform::showMessage(this, platform::MessageKind::Warning, QStringLiteral("É necessário informar a família! "));
        focusLater("NumFamilia");
        platform::abortSilently();
    }
    num("NumGrupo")->setFocus(Qt::OtherFocusReason);
    const QString f = wholeNumber(family);
    const QVariant code = pickCode(QStringLiteral("SELECT DISTINCT codigo_grupo \"Código\", Nome \"Nome\" "
                                                  "FROM KOVRA_MAT.GRUPO "
                                                  "WHERE codigo_familia = decode(%1, 0, codigo_familia, %1) "
                                                  "ORDER BY nome")
                                       .arg(f),
                                   QStringLiteral("de Grupo"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumGrupo")->setValue(code.toDouble());
    NumGrupoExit();
}

void TF_RMapa_SIGSIF_PCP063::b_LinhaClick()
{
    num("NumLinha")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickCode(QStringLiteral(
        "SELECT codigo_linha \"Código\", descricao \"Descrição\" FROM KOVRA_VEN.LINHA ORDER BY descricao"),
                                   QStringLiteral("de Linha"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumLinha")->setText(code.toString());
    NumLinhaExit();
}

void TF_RMapa_SIGSIF_PCP063::b_LoteClick()
{
    num("NumLote")->setFocus(Qt::OtherFocusReason);
    // Lot numbers repeat across companies, and the lot's check and the map
    // take the number under the chosen company: only its lots are offered.
    const QVariant code = pickCode(QStringLiteral("SELECT numero_lote \"Lote\", descricao \"Descrição\" "
                                                  "FROM KOVRA_PCP.PARAMETRO_LOTE WHERE codigo_empresa = %1")
                                       .arg(wholeNumber(currentCompany())),
                                   QStringLiteral("de Lote"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumLote")->setValue(code.toDouble());
    NumLoteExit();
}

void TF_RMapa_SIGSIF_PCP063::b_OrdemClick()
{
    num("NumOrdem")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickCode(QStringLiteral(
        "SELECT ID_TABELA_PCP \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_PCP.TABELA_PCP"),
                                   QStringLiteral("de Ordem de Produção"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumOrdem")->setValue(code.toDouble());
    NumOrdemExit();
}

void TF_RMapa_SIGSIF_PCP063::b_familiaRendClick()
{
    num("NumFamiliaREND")->setFocus(Qt::OtherFocusReason);
    lookup::TF_PesquisaGlobal5Report &dialog = *lookups().F_PesquisaGlobal5Report;
    dialog.setSubject(QStringLiteral("de Família Rendimento"));
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\", ATIVO FROM KOVRA_PCP.FAMILIA");
    const std::optional<QStringList> picked = dialog.Open();
    if (!picked || picked->isEmpty())
        return;
    // The code comes as the data layer writes numbers (a dot, if any).
    bool ok = false;
    const double code = picked->first().toDouble(&ok);
    if (!ok)
        return;
    num("NumFamiliaREND")->setValue(code);
    NumFamiliaRENDExit();
}

QString TF_RMapa_SIGSIF_PCP063::productionLinesStatement() const
{
    return QStringLiteral("SELECT l.id_linha_producao, l.descricao "
                          "FROM KOVRA_PCP.LINHA_PRODUCAO l, KOVRA_FIS.EMPRESA e, KOVRA_PCP.USUARIO_LINHA_PRODUCAO u "
                          "WHERE l.codigo_empresa = e.codigo_empresa "
                          "AND KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1 "
                          "AND l.Id_Linha_Producao = u.Id_Linha_Producao "
                          "AND u.usuario = TRIM(USER) "
                          "AND l.codigo_empresa = %1 "
                          "ORDER BY l.descricao")
        .arg(wholeNumber(currentCompany()));
}

bool TF_RMapa_SIGSIF_PCP063::appendPicks(const char *memo, const QString &statement, const QString &subject)
{
    auto *field = control<QPlainTextEdit>(memo);
    field->setFocus(Qt::OtherFocusReason);
    // One dialog per use, released with its list also when an error passes.
    const auto dialog = std::make_unique<lookup::TF_PesquisaMultiplaSelecao5>();
    dialog->setSubject(subject);
    // The production lines' statement names its columns as the tables do.
    dialog->setColumnCaptions({{QStringLiteral("id_linha_producao"), QStringLiteral("Código")},
                               {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    const std::optional<QStringList> picked =
        dialog->Open(statement, 1, 2, 3, lookup::pgWordSearchMultiplaSelecao, QString());
    if (!picked)
        return false;
    for (const QString &code : *picked)
        field->appendPlainText(code);
    return true;
}

void TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoClick()
{
    const bool picked = appendPicks("memoLinhaProd", productionLinesStatement(), QStringLiteral("de Linha de Produção"));
    label("lbLinhaProducao")->setText(picked ? QString() : QStringLiteral("<Todos>"));
}

void TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoNaoClick()
{
    appendPicks("MemoLinhaProdNao", productionLinesStatement(),
                QStringLiteral("de Linha de Produção (Não Listar)"));
}

void TF_RMapa_SIGSIF_PCP063::b_grupoSifNaoClick()
{
    appendPicks("MemoGrupoSIFNao", QStringLiteral("SELECT CODIGO_INSPECAO \"Código\", Descricao \"Descrição\" "
                                                  "FROM KOVRA_PEC.INSPECAO_FEDERAL ORDER BY CODIGO_INSPECAO"),
                QStringLiteral("de Grupo SIF (Não Listar)"));
}

} // namespace kovra::sigsif
