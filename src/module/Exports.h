#pragma once

// The module's three entry points, as the host calls them (dlsym by these
// unmangled names). The first and third arguments of DBSync and the first of
// Ex_F_RMapa_SIGSIF_PCP063 are accepted and ignored.
//
// A failure of DBSync (a foreign handle, a failing session-table query or
// delete) or of reading the server time reaches the host as a C++ exception
// (kovra::data::DatabaseError or another std::exception): the host catches
// around each call.

#include <stdint.h>

extern "C" {
typedef void (*DBSyncFn)(uint32_t, void *, uint32_t);
typedef void (*ExFRMapaSigsifFn)(uint32_t, uint8_t);
typedef void (*LibExitFn)(void);

void DBSync(uint32_t ignored1, void *handle, uint32_t ignored2);
void Ex_F_RMapa_SIGSIF_PCP063(uint32_t ignored, uint8_t modal);
void LibExit(void);
}
