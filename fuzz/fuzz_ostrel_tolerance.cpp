// Arbitrary bytes as an Ostrel tolerance-table file, written back when it
// reads.
#include "CBQuorvaneAxoToleranceFile.h"
#include "FuzzInput.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CBQuorvaneAxoToleranceFile file;
    if (!file.ReadHeader(input.Open(), false))
        return 0;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    file.WriteHeader(&out, false);
    return 0;
}
