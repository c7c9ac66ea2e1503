#include "Exports.h"

#include "Library.h"

#include <QCoreApplication>

#define KOVRA_EXPORT __attribute__((visibility("default")))

extern "C" {

KOVRA_EXPORT void DBSync(uint32_t, void *handle, uint32_t)
{
    kovra::module::DBSync(handle);
}

KOVRA_EXPORT void Ex_F_RMapa_SIGSIF_PCP063(uint32_t, uint8_t modal)
{
    kovra::module::Ex_F_RMapa_SIGSIF_PCP063(modal != 0);
}

KOVRA_EXPORT void LibExit(void)
{
    kovra::module::LibExit();
}

} // extern "C"

// Load-time initialisation: the host has created its QApplication before
// loading the module.
__attribute__((constructor)) static void moduleLoaded()
{
    // Without an application (a tool merely inspecting the library) the
    // objects are made by the first DBSync instead.
    if (QCoreApplication::instance())
        kovra::module::initializeModule();
}
