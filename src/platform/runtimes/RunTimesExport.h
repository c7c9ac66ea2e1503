#pragma once

#include <QtCore/qglobal.h>

// The run timer is one shared library loaded by the host and the module, so
// that the times the module's statements and pages charge are the ones the
// host reads.
#if defined(KOVRA_RUNTIMES_LIBRARY)
#  define KOVRA_RUNTIMES_EXPORT Q_DECL_EXPORT
#else
#  define KOVRA_RUNTIMES_EXPORT Q_DECL_IMPORT
#endif
