// Arbitrary bytes as a measurement file: the header with its user strings,
// then the archive of a small object tree behind it, as a file root loads it.
#include "CBQuorvaneAxoFile.h"
#include "FuzzInput.h"
#include "TestObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    QIODevice* device = input.Open();
    CBQuorvaneAxoFile header;
    if (!header.ReadHeader(device, true))
        return 0;
    CBArchive archive(device, CBArchive::Reading);
    TestNode root;
    root.Serialize(archive);
    return 0;
}
