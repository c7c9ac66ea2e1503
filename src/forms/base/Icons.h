#pragma once

#include <QIcon>
#include <QStyle>

namespace kovra::forms {

// The print buttons' picture: the icon theme's printer ("document-print"),
// or the module's own where the theme has none (Qt's standard icons hold no
// printer).
QIcon printerIcon();

// The style's standard picture, as style->standardIcon(which) gives it. The
// style draws it anew from its files at every call, and every screen opened
// asks for the same few: each is made once per style.
QIcon styleIcon(const QStyle *style, QStyle::StandardPixmap which);

} // namespace kovra::forms
