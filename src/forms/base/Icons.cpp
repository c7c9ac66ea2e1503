#include "Icons.h"

namespace kovra::forms {

QIcon printerIcon()
{
    QIcon bundled;
    for (int size : {12, 16, 24, 32})
        bundled.addFile(QStringLiteral(":/kovra/forms/icons/document-print-%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("document-print"), bundled);
}

} // namespace kovra::forms
