#pragma once

class QPainter;

namespace kovra::report {

struct Page;

// Paints a page's display list onto any painter (screen, printer, PDF).
// The painter's origin is the page's top-left corner; `pixelsPerMillimetre`
// is the scale in the painter's device units. Fonts are sized from the
// device's resolution, so text keeps its point size at scale 1.
void paintPage(const Page &page, QPainter &painter, double pixelsPerMillimetre);

} // namespace kovra::report
