#include "BatchOptions.h"

#include <QRegularExpression>

#include <algorithm>

namespace kovra::host {

namespace {

bool wholeNumber(const QString &value, QString *error)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (digits.match(value).hasMatch())
        return true;
    *error = QStringLiteral("not a whole number: ") + value;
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
            QStringLiteral("Production map: the production kind, \"auto\" (Automática, default) or \"manual\"."),
            [](const QString &value, const QString &opt, QList<BatchAction> *actions, QString *error) {
                QString item;
                if (value == QLatin1String("auto"))
                    item = QStringLiteral("Automática");
                else if (value == QLatin1String("manual"))
                    item = QStringLiteral("Manual");
                else {
                    *error = QStringLiteral("not auto or manual: ") + value;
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
                    *error = QStringLiteral("expected one of ") + values.join(QStringLiteral(", ")) + QStringLiteral(": ")
                             + value;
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
        setsNumber("line", "DBLookLinha", "Slaughter map: production line id (default 0, all)."),
        ticks("order-by-municipality", "ckOrdMunicipio", "Slaughter map: order the lots of each day by municipality."),
        // Maps 2 to 6.
        setsNumber("sif-group", "NumSIF", "SIF group (inspection code; default 0, all)."),
        setsNumber("category", "NumCategoria", "SIF category (default 0, all)."),
        // Product listing.
        setsNumber("listing-category", "NumCategoriaProd", "Product listing: SIF category (default 99999; 0, all)."),
        setsNumber("listing-sif-group", "NumSIFProd", "Product listing: SIF group (default 0, all)."),
        ticks("blank-sif", "ckSifBr", "Product listing: also the products whose SIF group is blank."),
        // Sales maps.
        setsText("destination", "edDestino",
                 "Sales maps: destination, a state code (interstate) or a country id (international); default all."),
        // Production map (the family before its group: the group is checked
        // within the family).
        productionKind(),
        setsNumber("lot", "NumLote", "Production map: lot number (default 0, all)."),
        setsNumber("family", "NumFamilia", "Production map: product family (default 0, all)."),
        setsNumber("yield-family", "NumFamiliaREND", "Production map: yield family (default 0, all)."),
        setsNumber("group", "NumGrupo", "Production map: product group of the family (default 0, all)."),
        setsNumber("line-code", "NumLinha", "Production map: sales line code (default 0, all)."),
        setsNumber("production-order", "NumOrdem", "Production map: production order table (default 0, all)."),
        setsList("production-lines", "memoLinhaProd", "Production map: only these production lines."),
        setsList("skip-lines", "MemoLinhaProdNao", "Production map: leave out these production lines."),
        setsList("skip-sif-groups", "MemoGrupoSIFNao", "Production map: leave out these SIF groups."),
        ticks("leftovers", "ckvisualizaSobras", "Production map: show the leftover column (\"Visualizar Sobras\")."),
        // Receiving maps.
        ticksExactly("situation",
                     "Receiving maps: receptions still open (abertos) or closed (encerrados). Repeatable; when given, "
                     "exactly the listed situations are ticked (default: closed only).",
                     {{QStringLiteral("abertos"), QStringLiteral("chkAbertos")},
                      {QStringLiteral("encerrados"), QStringLiteral("ChkEncerrados")}}),
        ticksExactly("type",
                     "Receiving maps: reception type E (product transfer), N (stock return), X (triangular transfer), "
                     "C (purchase), A (storage return), R (traced product). Repeatable; when given, exactly the listed "
                     "types are ticked (default: all six).",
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
