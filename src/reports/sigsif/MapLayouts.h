#pragma once

#include <QString>

namespace kovra::sigsif {

// The map reports' layouts and their shared frame live beside the screen,
// in layouts/, compiled into the resources of their own small library so
// that the engine's tests and benchmarks can print a real map without the
// screen.

// The resource path of a map layout: ":/kovra/sigsif/layouts/<name>.json".
QString layoutPath(const QString &reportName);

} // namespace kovra::sigsif
