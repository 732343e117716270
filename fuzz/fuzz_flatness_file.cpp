// Arbitrary bytes as a flatness file, loaded as the work loads it (header,
// then the archive) with the flatness settings layer installed; a file that
// loads is written back into memory.
#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "CBOOmbrelWork.h"
#include "FuzzInput.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CBBusinessSettings::GetInstance()->SetModel(new FuzzSettings<CBOBusinessSettingsModel>);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CBOOmbrelWork work;
    if (!LoadAs(work, input.Open()))
        return 0;
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (work.CheckHeader(&written, false))
    {
        CBArchive archive(&written, CBArchive::Writing);
        work.Serialize(archive);
    }
    return 0;
}
