// Arbitrary bytes as a flatness file, loaded as the work loads it (header,
// then the archive) with the flatness settings layer installed; of a file
// that loads every figure, point value and class is computed, against the
// raw results and against the reference plane, and the file is written back
// into memory.
#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "CBOGrid.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBOResultsCalculator.h"
#include "FuzzInput.h"

#include <QBuffer>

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
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (work.CheckHeader(&written, false))
    {
        CBArchive archive(&written, CBArchive::Writing);
        work.Serialize(archive);
    }
    return 0;
}
