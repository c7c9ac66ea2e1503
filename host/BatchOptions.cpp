#include "BatchOptions.h"

#include <QRegularExpression>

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
    };
    return list;
}

} // namespace kovra::host
