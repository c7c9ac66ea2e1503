// The screen's field checks: on leaving a filter field, the description of
// its code or the placeholder and the focus back; and how a code and a
// production list's line are read and written.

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

// Code checks on leaving a field: the description of the code, or the
// placeholder and the focus back.

void TF_RMapa_SIGSIF_PCP063::refuseCode()
{
    // The clerk was told the code does not exist: a click that left the
    // field stops here, instead of running the map with a filter that
    // selects nothing (or, for the header, a code without its name).
    platform::abortSilently();
}
void TF_RMapa_SIGSIF_PCP063::NumSIFExit()
{
    const double value = num("NumSIF")->Value();
    if (value == 0) {
        label("lbGrupoSIF")->setText(QStringLiteral("<Todos>"));
        return;
    }
    const QVariant found = BuscaCampo(QStringLiteral("KOVRA_PEC.INSPECAO_FEDERAL"), QStringLiteral("descricao"),
                                      QStringLiteral("codigo_inspecao"), QString(), value);
    if (!found.isNull()) {
        label("lbGrupoSIF")->setText(found.toString());
        return;
    }
    information(QStringLiteral("O Grupo SIF não foi encontrado!"));
    label("lbGrupoSIF")->setText(QStringLiteral("< Todos >"));
    focusLater("NumSIF");
    refuseCode();
}

void TF_RMapa_SIGSIF_PCP063::NumCategoriaExit()
{
    const double value = num("NumCategoria")->Value();
    if (value == 0) {
        label("lbCategoria")->setText(QStringLiteral("<Todos>"));
        return;
    }
    const QVariant found = BuscaCampo(QStringLiteral("KOVRA_VEN.V_CATEGORIA_SIF"), QStringLiteral("descricao"),
                                      QStringLiteral("ID_CATEGORIA_SIF"), QString(), value);
    if (!found.isNull()) {
        label("lbCategoria")->setText(found.toString());
        return;
    }
    information(QStringLiteral("Categoria SIF não encontrada!"));
    label("lbCategoria")->setText(QStringLiteral("< Todas >"));
    focusLater("NumCategoria");
    refuseCode();
}

// Leaving the listing's category checks the common category field, as the
// screen always has: the listing's own default (99999) is never checked and
// never bothers the user, and no label changes here.
void TF_RMapa_SIGSIF_PCP063::NumCategoriaProdExit()
{
    const double value = num("NumCategoria")->Value();
    if (value == 0)
        return;
    const QVariant found = BuscaCampo(QStringLiteral("KOVRA_VEN.V_CATEGORIA_SIF"), QStringLiteral("descricao"),
                                      QStringLiteral("ID_CATEGORIA_SIF"), QString(), value);
    if (found.isNull()) {
        information(QStringLiteral("Categoria SIF não encontrada!"));
        focusLater("NumCategoria");
        refuseCode();
    }
}

void TF_RMapa_SIGSIF_PCP063::edDestinoExit()
{
    const QString text = ui_->edDestino->text();
    if (text.isEmpty()) {
        ui_->lbDestino->setText(QStringLiteral("< Todos >"));
        return;
    }
    const bool international = ticked("ckInternacionalMapaVendas");
    if (international && ticked("ckEstadualMapaVendas")) {
        information(QStringLiteral("Para Selecionar o Destino, Escolha Imprimir Interestadual ou Internacional!"));
        // A refused destination filters nothing: the maps run with what
        // the header says, all destinations.
        ui_->edDestino->clear();
        ui_->lbDestino->setText(QStringLiteral("< Todos >"));
        return;
    }
    // A country id is a number: a text that cannot be one is not looked up
    // (the database would refuse to compare it), it is simply not found.
    const QString country = international ? countryKey(text) : QString();
    QVariant found;
    if (!international)
        found = BuscaCampo(QStringLiteral("KOVRA_MAT.ESTADO"), QStringLiteral("nome"), QStringLiteral("uf"), QString(), text);
    else if (!country.isEmpty())
        found = BuscaCampo(QStringLiteral("KOVRA_FIS.PAIS"), QStringLiteral("descricao"), QStringLiteral("id_pais"), QString(), country);
    if (!found.isNull()) {
        ui_->lbDestino->setText(found.toString());
        return;
    }
    information(international ? QStringLiteral("País não encontrado!") : QStringLiteral("Estado não encontrado!"));
    ui_->lbDestino->setText(QStringLiteral("< Todos >"));
    focusLater("edDestino");
    refuseCode();
}

void TF_RMapa_SIGSIF_PCP063::NumLoteExit()
{
    const double value = num("NumLote")->Value();
    if (value == 0) {
        label("lbLote")->setText(QStringLiteral("<Todos>"));
        return;
    }
    // The company code is a number of the program, never typed text.
    const QString company = codeText(currentCompany().toDouble());
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_PCP.PARAMETRO_LOTE"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("NUMERO_LOTE"), QStringLiteral(" codigo_empresa = ") + company, value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbLote")->setText(wRetorno);
    else
        focusLater("NumLote");
}

void TF_RMapa_SIGSIF_PCP063::NumFamiliaExit()
{
    const double value = num("NumFamilia")->Value();
    if (value == 0) {
        label("lbFamilia")->setText(QStringLiteral("<Todas>"));
        num("NumGrupo")->setValue(0);
        label("lbGrupo")->setText(QStringLiteral("<Todos>"));
        return;
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_MAT.FAMILIA"), QStringLiteral("Nome"), QStringLiteral("codigo_familia"),
                          QString(), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty()) {
        label("lbFamilia")->setText(wRetorno);
        setEnabled({"NumGrupo", "b_Grupo"}, true);
        focusLater("NumFamiliaREND");
    } else {
        focusLater("NumFamilia");
    }
}

void TF_RMapa_SIGSIF_PCP063::NumFamiliaRENDExit()
{
    const double value = num("NumFamiliaREND")->Value();
    if (value == 0) {
        label("lbFamiliaRend")->setText(QStringLiteral("<Todas>"));
        return;
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_PCP.FAMILIA"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_FAMILIA"), QString(), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbFamiliaRend")->setText(wRetorno);
    else
        focusLater("NumFamilia"); // the family field, as the screen always did
}

void TF_RMapa_SIGSIF_PCP063::NumGrupoExit()
{
    const double value = num("NumGrupo")->Value();
    if (value == 0) {
        label("lbGrupo")->setText(QStringLiteral("<Todos>"));
        return;
    }
    const double family = num("NumFamilia")->Value();
    if (family == 0) {
        platform::showMessage(this, platform::MessageKind::Warning, QStringLiteral("É necessário informar a família! "));
        focusLater("NumFamilia");
        platform::abortSilently();
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_MAT.GRUPO"), QStringLiteral("Nome"), QStringLiteral("codigo_grupo"),
                          QStringLiteral("codigo_familia = ") + codeText(family), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbGrupo")->setText(wRetorno);
    else
        focusLater("NumGrupo");
}

void TF_RMapa_SIGSIF_PCP063::NumLinhaExit()
{
    forms::TNumEdit *field = num("NumLinha");
    const QString text = field->text().trimmed();
    if (text == QLatin1String("0")) {
        label("lbLinha")->setText(QStringLiteral("<Todas>"));
        return;
    }
    if (text.isEmpty()) {
        field->setValue(0);
        label("lbLinha")->setText(QStringLiteral("<Todas>"));
        return;
    }
    const QVariant sequence = BuscaCampo(QStringLiteral("KOVRA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA"),
                                         QStringLiteral("CODIGO_LINHA"), QString(), text);
    const QVariant found = sequence.isNull()
        ? QVariant()
        : BuscaCampo(QStringLiteral("KOVRA_VEN.LINHA"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_LINHA"),
                     QString(), sequence.toDouble());
    if (!found.isNull()) {
        label("lbLinha")->setText(found.toString());
        return;
    }
    label("lbLinha")->setText(QStringLiteral("< Todas >"));
    focusLater("NumLinha");
}

void TF_RMapa_SIGSIF_PCP063::NumOrdemExit()
{
    const double value = num("NumOrdem")->Value();
    if (value == 0) {
        label("lbOrdem")->setText(QStringLiteral("<Todas>"));
        return;
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_PCP.TABELA_PCP"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("ID_TABELA_PCP"), QString(), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbOrdem")->setText(wRetorno);
    else
        focusLater("NumOrdem");
}

void TF_RMapa_SIGSIF_PCP063::memoLinhaProdEnter()
{
    // Enter makes a new line in a memo instead of moving on.
    keyPreview()->setEnabled(false);
}

void TF_RMapa_SIGSIF_PCP063::memoLinhaProdExit()
{
    keyPreview()->setEnabled(true);
    label("lbLinhaProducao")->setText(ui_->memoLinhaProd->toPlainText().trimmed().isEmpty() ? QStringLiteral("<Todos>")
                                                                                           : QString());
}

QString codeText(double code)
{
    if (!std::isfinite(code))
        return QString::number(code);
    // Adding 0 turns a negative zero (a small negative rounded) into 0.
    return QString::number(std::round(code) + 0.0, 'f', 0);
}

std::optional<qint64> memoWholeNumber(const QString &line)
{
    // Plain ASCII digits only: QString::toLongLong would take other
    // scripts' digits, the locale's conversions group separators,
    // exponents, nan and inf.
    const QString text = line.trimmed();
    qsizetype at = 0;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        ++at;
    if (at == text.size())
        return std::nullopt;
    for (qsizetype i = at; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

} // namespace kovra::sigsif
