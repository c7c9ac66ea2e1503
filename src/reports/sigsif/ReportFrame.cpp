/*
 * Fills the header frame that the map reports share, just before each one prints. The report's
 * name selects a row of item names in a fixed table, and those names then locate the user label,
 * the logo and the SIF label on the report. The company comes from the owner at print time, so a
 * reprint follows the current choice. Filter captions take a separate path through a small helper
 * that the run steps call.
 */
#include "ReportFrame.h"

#include "Report.h"
#include "ReportItem.h"
#include "U_KOVRA.h"
#include "U_RMapa_SIGSIF_PCP063.h"

#include <QHash>

#include <cmath>
#include <stdexcept>

namespace kovra::sigsif {

ReportOwner::~ReportOwner() = default;

// The table is built on the first call and never changed, so the returned reference stays valid
// until program exit. Names match case-sensitively.
const FrameItems &frameItemsOf(const QString &reportName)
{
    static const QHash<QString, FrameItems> table = {
        {QStringLiteral("ppRelAbate"), {QStringLiteral("pplNomeUsuarioMPAbate"), QStringLiteral("ppImageLogo"), QStringLiteral("ppLabel1")}},
        {QStringLiteral("ppRelRecEst"), {QStringLiteral("ppLabel26"), QStringLiteral("ppImageLogoRecEst"), QStringLiteral("ppLabel19")}},
        {QStringLiteral("ppRelRecImp"), {QStringLiteral("ppLabel64"), QStringLiteral("ppImageLogoRecImp"), QStringLiteral("ppLabel42")}},
        {QStringLiteral("ppRelVendEst"), {QStringLiteral("ppLabel94"), QStringLiteral("ImageLogoVendEst"), QStringLiteral("ppLabel49")}},
        {QStringLiteral("ppRelVendInt"), {QStringLiteral("ppLabel102"), QStringLiteral("ImageLogoVendInt"), QStringLiteral("ppLabel100")}},
        {QStringLiteral("ppRelMapaProd"), {QStringLiteral("lblNomeUsuarioProducao"), QStringLiteral("ImageLogoProducao"), QStringLiteral("ppLabel119")}},
        {QStringLiteral("ppRelMapaEst"), {QStringLiteral("ppLabel147"), QStringLiteral("ImageLogoMapaEst"), QStringLiteral("ppLabel145")}},
        {QStringLiteral("ppVerificaProd"), {QStringLiteral("lblNomeUsuarioVerificaProd"), QStringLiteral("ImageLogoVerificaProd"), QString()}},
    };
    const auto it = table.constFind(reportName);
    if (it == table.constEnd())
        throw std::out_of_range("no report frame for " + reportName.toStdString());
    return *it;
}

// The lookup comes first, so an unknown report name throws before any item changes. A database
// error in the SIF step leaves the user label and logo already updated.
void frameBeforePrint(report::Report &report, const ReportOwner &owner)
{
    const FrameItems &items = frameItemsOf(report.name());

    report.item<report::LabelItem>(items.userLabel).setCaption(QStringLiteral("Usuário: ") + module::UsuarioAtual());

    auto &logo = report.item<report::ImageItem>(items.logoImage);
    if (logo.isVisible() && logo.tag() == 0) {
        // Marked before loading, so a throw also counts as the one attempt. A hidden logo keeps
        // tag 0 and can still load in a later generation.
        logo.setTag(1);
        try {
            const auto bitmap = module::LogotipoEmpresa();
            // Having no bitmap is not a failure: a null image is assigned, whereas a throw skips
            // this assignment.
            logo.setImage(bitmap ? *bitmap : QImage());
        } catch (...) {
            // A logo that cannot be loaded leaves the picture as it was.
        }
    }

    if (!items.sifLabel.isEmpty()) {
        const QVariant sif = module::BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("SIF"),
                                                QStringLiteral("CODIGO_EMPRESA"), QString(), owner.currentCompany());
        if (!sif.isNull()) {
            // A whole number prints without decimals.
            const double number = sif.toDouble();
            // A double 1234.0 goes through codeText, while 12.5 or a text "0123" keeps its
            // toString form. The finite check matters because trunc(infinity) equals infinity.
            const QString text = sif.typeId() == QMetaType::Double && std::isfinite(number) && std::trunc(number) == number
                ? codeText(number)
                : sif.toString();
            report.item<report::LabelItem>(items.sifLabel).setCaption(QStringLiteral("SIF: ") + text);
        }
    }
}

// The item name is read as Latin-1, so a UTF-8 literal with accents would not match; the text has
// no such limit.
void setCaption(report::Report &report, const char *name, const QString &text)
{
    report.item<report::LabelItem>(QString::fromLatin1(name)).setCaption(text);
}

} // namespace kovra::sigsif
