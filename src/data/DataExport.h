#pragma once

#include <QtCore/qglobal.h>

// The data-access layer is one shared library used by both the host and the
// module, so that a handle opened by the host is recognised by the module.
#if defined(KOVRA_DATA_LIBRARY)
#  define KOVRA_DATA_EXPORT Q_DECL_EXPORT
#else
#  define KOVRA_DATA_EXPORT Q_DECL_IMPORT
#endif
