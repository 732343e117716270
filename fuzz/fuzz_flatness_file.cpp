// Arbitrary bytes as a flatness file, loaded as the work loads it (header,
// then the archive) with the flatness settings layer installed; of a file
// that loads every figure, point value and class is computed, against the
// raw results and against the reference plane, and the file is written back
// into memory. What is written loads again and writes the same bytes, the
// modification date aside: load, save, load is a fixed point. A job that
// loads also goes to a host train through the Caldrix module's engine and
// back into a new job, which then writes and loads again.
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "CBOGrid.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBOResultsCalculator.h"
#include "CConverterOstrelBrevikToPCFlatness.h"
#include "CConverterPCToOstrelBrevikFlatness.h"
#include "FuzzInput.h"

#include <QBuffer>
#include <QtEndian>

#include <cstdlib>

namespace
{
void ComputeResults(CBOOmbrelWork& work)
{
    CBOGrid* grid = work.GetGrid();
    if (!grid)
        return;
    CBOResultsCalculator* results = grid->GetResultsCalculator();
    for (int referenceMode : {1, 2})
    {
        work.GetParameters().GetResultsParameters().SetReferenceMode(referenceMode);
        for (int axis : {0, 1})
        {
            results->GetFlatness(axis);
            results->GetMean(axis);
            results->GetDeviation(axis);
            results->GetMaxAbsolute(axis);
        }
        for (CBOPoint* point : grid->GetPoints())
        {
            for (int axis : {0, 1, 2})
            {
                QString text;
                results->GetPointText(point, text, axis);
                results->GetPointToleranceClass(point, axis);
            }
        }
    }
}

// The work written into memory as a file; empty when it does not write.
QByteArray Written(CBOOmbrelWork& work)
{
    QByteArray bytes;
    QBuffer written(&bytes);
    written.open(QIODevice::WriteOnly);
    if (!work.CheckHeader(&written, false))
        return {};
    const qint64 archiveStart = written.pos();
    CBArchive archive(&written, CBArchive::Writing);
    if (!work.Serialize(archive))
        return {};
    // Writing stamps the modification date, the last field but three ints
    // of the job base's frame, which follows the work's frame head.
    constexpr qint64 frameHead = 12;
    constexpr qint64 dateAndInts = 8 + 3 * 4;
    const qint64 base = archiveStart + frameHead;
    if (bytes.size() < base + 4)
        return {};
    const qint64 baseSize = qFromBigEndian<qint32>(bytes.constData() + base);
    const qint64 date = base + baseSize - dateAndInts;
    if (date < base || date + 8 > bytes.size())
        return {};
    bytes.replace(date, 8, QByteArray(8, '\0'));
    return bytes;
}

// The job to the host and back; what comes back with a grid must write and
// load again.
void CrossBothWays(CBOOmbrelWork& work)
{
    CAxoTrain train;
    CConverterOstrelBrevikToPCFlatness toHost;
    if (toHost.Convert(&train, work) != 0)
        return;
    CBOOmbrelWork returned;
    CConverterPCToOstrelBrevikFlatness back;
    if (back.Convert(returned, &train) != 0 || !returned.GetGrid())
        return;
    QByteArray written = Written(returned);
    QBuffer reread(&written);
    reread.open(QIODevice::ReadOnly);
    CBOOmbrelWork reloaded;
    if (written.isEmpty() || !LoadAs(reloaded, &reread))
        std::abort();
}
} // namespace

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
    ComputeResults(work);
    CrossBothWays(work);
    const QByteArray saved = Written(work);
    if (saved.isEmpty())
        return 0;
    QByteArray savedBytes = saved;
    QBuffer reread(&savedBytes);
    reread.open(QIODevice::ReadOnly);
    CBOOmbrelWork reloaded;
    // A file the model wrote must load, and write itself again unchanged.
    if (!LoadAs(reloaded, &reread) || Written(reloaded) != saved)
        std::abort();
    return 0;
}
