#pragma once

namespace kovra::lookup {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The lookup dialogs shared by every call, one each for the module's life:
// made at load, freed by LibExit (each reference cleared first).
struct SharedLookups {
    TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
    TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
    TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
    TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;
};

SharedLookups &sharedLookups();
// Creates the four, in this order, unless they exist.
void createSharedLookups();
// Frees them in creation order.
void releaseSharedLookups();

} // namespace kovra::lookup
