// The layout loader: a layout file (with the maps' frame beside it) is a
// report or a LayoutError, never anything else.

#include "FuzzSupport.h"

#include "LayoutLoader.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportItem.h"

#include <cmath>

using namespace kovra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::ensureApplication(); // fonts
    std::unique_ptr<report::Report> loaded;
    try {
        loaded = report::loadLayoutFromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                            QStringLiteral("fuzz.json"), QStringLiteral(KOVRA_FUZZ_FRAME_DIR));
    } catch (const report::LayoutError &) {
        return 0;
    }
    // What was taken is within the page's reach: finite, as the painter and
    // the paginator need it.
    for (const QString &name : loaded->itemNames()) {
        const QRectF box = loaded->item(name).geometry();
        for (const double v : {box.x(), box.y(), box.width(), box.height()})
            fuzz::check(std::isfinite(v) && std::fabs(v) <= 1e5, "an item placed out of any page's reach", name);
    }
    const QSizeF paper = loaded->page.paperSize;
    fuzz::check(std::isfinite(paper.width()) && std::isfinite(paper.height()), "a paper of no size");
    return 0;
}
