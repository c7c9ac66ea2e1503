#include "BatchOptions.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace kovra::host {

namespace {

bool wholeNumber(const QString &value, QString *error)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (digits.match(value).hasMatch())
        return true;
    *error = QCoreApplication::translate("BatchOptions", "não é um número inteiro: %1").arg(value);
    return false;
}

// An option that sets one control to a whole number.
Shorthand setsNumber(const char *option, const char *control, const char *help)
{
    const QString name = QString::fromLatin1(control);
    return {QString::fromLatin1(option), QStringLiteral("N"), QString::fromUtf8(help),
            [name](const QString &value, const QString &opt, QList<BatchAction> *actions, QString *error) {
                if (!wholeNumber(value, error))
                    return false;
                actions->append({BatchAction::Set, name, value, opt});
                return true;
            }};
}

// A flag that ticks one box.
Shorthand ticks(const char *option, const char *box, const char *help)
{
    const QString name = QString::fromLatin1(box);
    return {QString::fromLatin1(option), QString(), QString::fromUtf8(help),
            [name](const QString &, const QString &opt, QList<BatchAction> *actions, QString *) {
                actions->append({BatchAction::Tick, name, {}, opt});
                return true;
            }};
}

// An option that sets one text field as typed.
Shorthand setsText(const char *option, const char *control, const char *help)
{
    const QString name = QString::fromLatin1(control);
    return {QString::fromLatin1(option), QStringLiteral("TEXT"), QString::fromUtf8(help),
            [name](const QString &value, const QString &opt, QList<BatchAction> *actions, QString *) {
                actions->append({BatchAction::Set, name, value, opt});
                return true;
            }};
}

// An option that fills a list memo with comma-separated whole numbers, one
// per line (written as the two characters \n that --set reads as a break).
Shorthand setsList(const char *option, const char *memo, const char *help)
{
    const QString name = QString::fromLatin1(memo);
    return {QString::fromLatin1(option), QStringLiteral("N[,N...]"), QString::fromUtf8(help),
            [name](const QString &value, const QString &opt, QList<BatchAction> *actions, QString *error) {
                const QStringList codes = value.split(QLatin1Char(','));
                for (const QString &code : codes) {
                    if (!wholeNumber(code.trimmed(), error))
                        return false;
                }
                QStringList lines;
                for (const QString &code : codes)
                    lines << code.trimmed();
                actions->append({BatchAction::Set, name, lines.join(QStringLiteral("\\n")), opt});
                return true;
            }};
}

// The production kind: the item of cbTipoProd named by the option's value.
Shorthand productionKind()
{
    return {QStringLiteral("production-kind"), QStringLiteral("auto|manual"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: o tipo de produção, \"auto\" (Automática, padrão) ou \"manual\".")),
            [](const QString &value, const QString &opt, QList<BatchAction> *actions, QString *error) {
                QString item;
                if (value == QLatin1String("auto"))
                    item = QStringLiteral("Automática");
                else if (value == QLatin1String("manual"))
                    item = QStringLiteral("Manual");
                else {
                    *error = QCoreApplication::translate("BatchOptions", "não é auto nem manual: %1").arg(value);
                    return false;
                }
                actions->append({BatchAction::Set, QStringLiteral("cbTipoProd"), item, opt});
                return true;
            }};
}

// A repeatable option that names boxes of one set by a value each: the
// first occurrence unticks the whole set, then each occurrence ticks its
// box, so that exactly the listed boxes end up ticked. Without the option
// the boxes keep the screen's defaults.
Shorthand ticksExactly(const char *option, const char *help, QList<std::pair<QString, QString>> valueToBox)
{
    const QString name = QString::fromLatin1(option);
    QStringList values;
    for (const auto &[value, box] : valueToBox)
        values << value;
    return {name, values.join(QLatin1Char('|')), QString::fromUtf8(help),
            [name, valueToBox, values](const QString &value, const QString &opt, QList<BatchAction> *actions,
                                       QString *error) {
                QString box;
                for (const auto &[v, b] : valueToBox)
                    if (v == value)
                        box = b;
                if (box.isEmpty()) {
                    *error = QCoreApplication::translate("BatchOptions", "esperado um de %1: %2").arg(values.join(QStringLiteral(", ")), value);
                    return false;
                }
                const QString prefix = QStringLiteral("--") + name + QLatin1Char(' ');
                const bool first = std::none_of(actions->begin(), actions->end(),
                                                [&](const BatchAction &a) { return a.option.startsWith(prefix); });
                if (first)
                    for (const auto &[v, b] : valueToBox)
                        actions->append({BatchAction::Untick, b, {}, opt});
                actions->append({BatchAction::Tick, box, {}, opt});
                return true;
            }};
}

} // namespace

const QList<Shorthand> &shorthands()
{
    static const QList<Shorthand> list = {
        // Slaughter map.
        setsNumber("line", "DBLookLinha",
                   QT_TRANSLATE_NOOP("BatchOptions", "Mapa de abate: id da linha de produção (padrão 0, todas).")),
        ticks("order-by-municipality", "ckOrdMunicipio",
              QT_TRANSLATE_NOOP("BatchOptions", "Mapa de abate: ordena os lotes de cada dia por município.")),
        // Maps 2 to 6.
        setsNumber("sif-group", "NumSIF",
                   QT_TRANSLATE_NOOP("BatchOptions", "Grupo SIF (código de inspeção; padrão 0, todos).")),
        setsNumber("category", "NumCategoria", QT_TRANSLATE_NOOP("BatchOptions", "Categoria SIF (padrão 0, todas).")),
        // Product listing.
        setsNumber("listing-category", "NumCategoriaProd",
                   QT_TRANSLATE_NOOP("BatchOptions", "Listagem de produtos: categoria SIF (padrão 99999; 0, todas).")),
        setsNumber("listing-sif-group", "NumSIFProd",
                   QT_TRANSLATE_NOOP("BatchOptions", "Listagem de produtos: grupo SIF (padrão 0, todos).")),
        ticks("blank-sif", "ckSifBr",
              QT_TRANSLATE_NOOP("BatchOptions", "Listagem de produtos: também os produtos com grupo SIF em branco.")),
        // Sales maps.
        setsText("destination", "edDestino",
                 QT_TRANSLATE_NOOP("BatchOptions", "Mapas de vendas: destino, a sigla de um estado (interestadual) ou o "
                                                   "id de um país (internacional); padrão todos.")),
        // Production map (the family before its group: the group is checked
        // within the family).
        productionKind(),
        setsNumber("lot", "NumLote",
                   QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: número do lote (padrão 0, todos).")),
        setsNumber("family", "NumFamilia",
                   QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: família de produtos (padrão 0, todas).")),
        setsNumber("yield-family", "NumFamiliaREND",
                   QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: família de rendimento (padrão 0, todas).")),
        setsNumber("group", "NumGrupo",
                   QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: grupo de produtos da família (padrão 0, todos).")),
        setsNumber("line-code", "NumLinha",
                   QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: código da linha de venda (padrão 0, todas).")),
        setsNumber("production-order", "NumOrdem",
                   QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: tabela de ordem de produção (padrão 0, todas).")),
        setsList("production-lines", "memoLinhaProd",
                 QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: somente estas linhas de produção.")),
        setsList("skip-lines", "MemoLinhaProdNao",
                 QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: deixa de fora estas linhas de produção.")),
        setsList("skip-sif-groups", "MemoGrupoSIFNao",
                 QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: deixa de fora estes grupos SIF.")),
        ticks("leftovers", "ckvisualizaSobras",
              QT_TRANSLATE_NOOP("BatchOptions", "Mapa de produção: mostra a coluna de sobras (\"Visualizar Sobras\").")),
        // Receiving maps.
        ticksExactly("situation",
                     QT_TRANSLATE_NOOP("BatchOptions",
                                       "Mapas de recebimento: recepções ainda abertas (abertos) ou encerradas "
                                       "(encerrados). Repetível; quando dada, ficam marcadas exatamente as situações "
                                       "listadas (padrão: só encerrados)."),
                     {{QStringLiteral("abertos"), QStringLiteral("chkAbertos")},
                      {QStringLiteral("encerrados"), QStringLiteral("ChkEncerrados")}}),
        ticksExactly("type",
                     QT_TRANSLATE_NOOP("BatchOptions",
                                       "Mapas de recebimento: tipo de recepção E (transferência de produto), N "
                                       "(retorno de estoque), X (transferência triangular), C (compra), A (retorno de "
                                       "armazenagem), R (produto rastreado). Repetível; quando dada, ficam marcados "
                                       "exatamente os tipos listados (padrão: os seis)."),
                     {{QStringLiteral("E"), QStringLiteral("chkTransP")},
                      {QStringLiteral("N"), QStringLiteral("chkRetEst")},
                      {QStringLiteral("X"), QStringLiteral("chkTransTri")},
                      {QStringLiteral("C"), QStringLiteral("chkComp")},
                      {QStringLiteral("A"), QStringLiteral("chkRetArm")},
                      {QStringLiteral("R"), QStringLiteral("chkProdRast")}}),
    };
    return list;
}

} // namespace kovra::host
