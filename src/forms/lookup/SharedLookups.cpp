#include "SharedLookups.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"

#include <utility>

namespace kovra::lookup {

SharedLookups &sharedLookups()
{
    static SharedLookups lookups;
    return lookups;
}

void createSharedLookups()
{
    SharedLookups &l = sharedLookups();
    if (!l.F_PesquisaGlobal)
        l.F_PesquisaGlobal = new TF_PesquisaGlobal;
    if (!l.F_PesquisaGlobal2)
        l.F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    if (!l.F_PesquisaGlobal5)
        l.F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    if (!l.F_PesquisaGlobal5Report)
        l.F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
}

void releaseSharedLookups()
{
    SharedLookups &l = sharedLookups();
    delete std::exchange(l.F_PesquisaGlobal, nullptr);
    delete std::exchange(l.F_PesquisaGlobal2, nullptr);
    delete std::exchange(l.F_PesquisaGlobal5, nullptr);
    delete std::exchange(l.F_PesquisaGlobal5Report, nullptr);
}

} // namespace kovra::lookup
