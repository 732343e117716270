/*
 * Checks each host-to-instrument enumeration map of CConverterPCToOstrelBrevikQuillet as a flat
 * list of single rows, with one map call per row. A map returns an optional: either a value to
 * store, or none when the instrument keeps the value it already holds. The rows cover each map's
 * whole table plus values just outside it, which fall to the map's else value or to none.
 */
#include "CConverterPCToOstrelBrevikQuillet.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace
{
using Engine = CConverterPCToOstrelBrevikQuillet;

struct SMapCase
{
    const char* map;
    // Each row carries the map it calls, so a single loop covers every map.
    std::function<std::optional<int>(int)> apply;
    // Averaging rows turn a host index into a sample count of 2 to the power of index + 3: index 4
    // gives 2^7 = 128 and index 27 gives 2^30. Indexes 28 and -1 lie outside 0 to 27 and give
    // none. Oval modes 0 and 3 also give none. Element type 4 gives 8, and anything outside 1 to 9
    // gives 2.
    int host;
    // None: the instrument keeps its own value.
    std::optional<int> instrument;
};

// Every row of each map, and the "else" row with values around the table.
const SMapCase mapCases[] = {
    {"result type", Engine::MapResultType, 0, 0},
    {"result type", Engine::MapResultType, 1, 1},
    {"result type", Engine::MapResultType, 2, 2},
    {"result type", Engine::MapResultType, 3, 2},
    {"result type", Engine::MapResultType, -1, 2},
    {"reference line", Engine::MapReferenceLine, 1, 0},
    {"reference line", Engine::MapReferenceLine, 2, 0},
    {"reference line", Engine::MapReferenceLine, 3, 0},
    {"reference line", Engine::MapReferenceLine, 4, 0},
    {"reference line", Engine::MapReferenceLine, 5, 1},
    {"reference line", Engine::MapReferenceLine, 6, 1},
    {"reference line", Engine::MapReferenceLine, 7, 1},
    {"reference line", Engine::MapReferenceLine, 0, 0},
    {"reference line", Engine::MapReferenceLine, 8, 0},
    {"optimizing", Engine::MapOptimizing, 1, 0},
    {"optimizing", Engine::MapOptimizing, 2, 1},
    {"optimizing", Engine::MapOptimizing, 3, 1},
    {"optimizing", Engine::MapOptimizing, 4, 1},
    {"optimizing", Engine::MapOptimizing, 5, 0},
    {"optimizing", Engine::MapOptimizing, 6, 1},
    {"optimizing", Engine::MapOptimizing, 7, 1},
    {"optimizing", Engine::MapOptimizing, 0, 1},
    {"optimizing", Engine::MapOptimizing, 8, 1},
    {"view type", Engine::MapResultViewType, 1, 0},
    {"view type", Engine::MapResultViewType, 2, 1},
    {"view type", Engine::MapResultViewType, 3, 2},
    {"view type", Engine::MapResultViewType, 0, 0},
    {"view type", Engine::MapResultViewType, 4, 0},
    {"labels", Engine::MapLabelsVH, 1, 1},
    {"labels", Engine::MapLabelsVH, 2, 0},
    {"labels", Engine::MapLabelsVH, 3, 2},
    {"labels", Engine::MapLabelsVH, 4, 3},
    {"labels", Engine::MapLabelsVH, 0, 1},
    {"labels", Engine::MapLabelsVH, 5, 1},
    {"coordinate system", Engine::MapCoordinateSystem, 0, 0},
    {"coordinate system", Engine::MapCoordinateSystem, 1, 1},
    {"coordinate system", Engine::MapCoordinateSystem, 2, 0},
    {"coordinate system", Engine::MapCoordinateSystem, -1, 0},
    {"naming schema", Engine::MapNamingSchema, 0, 0},
    {"naming schema", Engine::MapNamingSchema, 3, 3},
    {"naming schema", Engine::MapNamingSchema, 6, 6},
    {"naming schema", Engine::MapNamingSchema, 7, 0},
    {"naming schema", Engine::MapNamingSchema, -1, 0},
    {"setup type", Engine::MapLaserSetupType, 2, 1},
    {"setup type", Engine::MapLaserSetupType, 1, 2},
    {"setup type", Engine::MapLaserSetupType, 3, 3},
    {"setup type", Engine::MapLaserSetupType, 0, 1},
    {"setup type", Engine::MapLaserSetupType, 4, 1},
    {"laser type", Engine::MapLaserType, 1, 0},
    {"laser type", Engine::MapLaserType, 6, 5},
    {"laser type", Engine::MapLaserType, 0, 0},
    {"laser type", Engine::MapLaserType, 7, 0},
    {"sensor type", Engine::MapSensorType, 1, 1},
    {"sensor type", Engine::MapSensorType, 2, 2},
    {"sensor type", Engine::MapSensorType, 0, 0},
    {"sensor type", Engine::MapSensorType, 3, 0},
    {"setup direction", Engine::MapSetupDirection, 1, 0},
    {"setup direction", Engine::MapSetupDirection, 2, 1},
    {"setup direction", Engine::MapSetupDirection, 0, 0},
    {"setup direction", Engine::MapSetupDirection, 3, 0},
    {"element type", Engine::MapElementType, 1, 0},
    {"element type", Engine::MapElementType, 2, 1},
    {"element type", Engine::MapElementType, 3, 2},
    {"element type", Engine::MapElementType, 4, 8},
    {"element type", Engine::MapElementType, 5, 3},
    {"element type", Engine::MapElementType, 6, 4},
    {"element type", Engine::MapElementType, 7, 5},
    {"element type", Engine::MapElementType, 8, 6},
    {"element type", Engine::MapElementType, 9, 7},
    {"element type", Engine::MapElementType, 0, 2},
    {"element type", Engine::MapElementType, 10, 2},
    {"group type", Engine::MapGroupType, 1, 0},
    {"group type", Engine::MapGroupType, 2, 1},
    {"group type", Engine::MapGroupType, 3, 2},
    {"group type", Engine::MapGroupType, 0, 1},
    {"group type", Engine::MapGroupType, 4, 1},
    {"correction method", Engine::MapCorrectionMethod, 1, 0},
    {"correction method", Engine::MapCorrectionMethod, 2, 1},
    {"correction method", Engine::MapCorrectionMethod, 3, 2},
    {"correction method", Engine::MapCorrectionMethod, 0, 1},
    {"correction method", Engine::MapCorrectionMethod, 4, 1},
    {"splice method", Engine::MapSpliceMethod, 1, 0},
    {"splice method", Engine::MapSpliceMethod, 2, 1},
    {"splice method", Engine::MapSpliceMethod, 3, 2},
    {"splice method", Engine::MapSpliceMethod, 0, 0},
    {"splice method", Engine::MapSpliceMethod, 4, 0},
    {"oval algorithm", Engine::MapOvalAlgorithm, 0, 0},
    {"oval algorithm", Engine::MapOvalAlgorithm, 3, 3},
    {"oval algorithm", Engine::MapOvalAlgorithm, 4, 0},
    {"oval algorithm", Engine::MapOvalAlgorithm, -1, 0},
    {"oval mode", Engine::MapOvalMode, 4, 1},
    {"oval mode", Engine::MapOvalMode, 12, 2},
    {"oval mode", Engine::MapOvalMode, 1, 3},
    {"oval mode", Engine::MapOvalMode, 2, 4},
    {"oval mode", Engine::MapOvalMode, 0, std::nullopt},
    {"oval mode", Engine::MapOvalMode, 3, std::nullopt},
    {"averaging", Engine::MapAveraging, 0, 8},
    {"averaging", Engine::MapAveraging, 4, 128},
    {"averaging", Engine::MapAveraging, 6, 512},
    {"averaging", Engine::MapAveraging, 27, 1 << 30},
    {"averaging", Engine::MapAveraging, 28, std::nullopt},
    {"averaging", Engine::MapAveraging, -1, std::nullopt},
};

} // namespace

TEST(CConverterPCToOstrelBrevikQuilletMaps, EveryRowAndTheElseRow)
{
    for (const SMapCase& c : mapCases)
    {
        // Many rows share a map name, so the trace adds the host value to identify the failing
        // row.
        SCOPED_TRACE(std::string(c.map) + " of " + std::to_string(c.host));
        // Both sides are optionals. A none row passes only when the map also returns none, and a
        // value row only when the map returns exactly that value.
        EXPECT_EQ(c.apply(c.host), c.instrument);
    }
}
