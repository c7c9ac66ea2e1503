#pragma once

#include <QIcon>

namespace kovra::forms {

// The print buttons' picture: the icon theme's printer ("document-print"),
// or the module's own where the theme has none (Qt's standard icons hold no
// printer).
QIcon printerIcon();

} // namespace kovra::forms
