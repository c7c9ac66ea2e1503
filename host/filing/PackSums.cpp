#include "PackParts.h"

#include "PackVerify.h"

namespace kovra::host {

namespace {

// The sums of every file the pack wrote, whatever its name, written last:
// their presence says the pack is whole.
PartOutcome writeSums(PackContext &pack)
{
    const QString name = QString::fromLatin1(packfiles::kSumsName);
    if (QString error; !packSums(pack.staging.path(), &pack.sums, &error))
        return cannotWrite(pack, name, error);
    return writePackFile(pack, name, packfiles::sumsText(pack.sums));
}

} // namespace

PackPart sumsPart()
{
    const QString name = QString::fromLatin1(packfiles::kSumsName);
    return {name, {name}, nullptr, PartTiming::Sums, writeSums};
}

} // namespace kovra::host
