// Arbitrary bytes read as an archive, twice: as the frames of a small nested
// object tree, and as one frame holding every field form. A read may fail,
// but never crash, hang or allocate without bound.
#include "FuzzInput.h"
#include "TestObjects.h"

#include <QDateTime>

namespace
{
void ReadEveryFieldForm(CBArchive& ar)
{
    bool b;
    short s;
    int i;
    unsigned int u;
    long l;
    unsigned long ul;
    qint64 big;
    double d;
    QString text;
    QDateTime when;
    ar.ReadObject(TestNode::CLASS_ID);
    ar >> b >> s >> i >> u >> l >> ul >> big >> d >> text >> when;
    ar.EndOfObject(TestNode::CLASS_ID);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    {
        CBArchive archive(input.Open(), CBArchive::Reading);
        TestNode root;
        root.Serialize(archive);
    }
    CBArchive archive(input.Open(), CBArchive::Reading);
    ReadEveryFieldForm(archive);
    return 0;
}
