// The host-to-instrument maps of CConverterPCToOstrelBrevikQuillet: fixed
// tables, one per quantity; a host value outside a table gets the table's
// last answer.
#include "CConverterPCToOstrelBrevikQuillet.h"

#include <array>
#include <utility>

namespace
{
using Pair = std::pair<int, int>;

// Searches the rows in order and returns the first row whose host value matches. Any value with no
// row gets the caller's fallback.
template <std::size_t N>
int Lookup(const std::array<Pair, N>& table, int value, int otherwise)
{
    for (const Pair& row : table)
    {
        if (row.first == value)
            return row.second;
    }
    return otherwise;
}

// Values from first to last cross unchanged.
int InRange(int value, int first, int last, int otherwise)
{
    // Both bounds are inclusive, so values from first to last pass unchanged.
    return value >= first && value <= last ? value : otherwise;
}

constexpr std::array<Pair, 7> referenceLines{{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 1}}};
constexpr std::array<Pair, 7> optimizings{{{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 1}}};
constexpr std::array<Pair, 3> viewTypes{{{1, 0}, {2, 1}, {3, 2}}};
constexpr std::array<Pair, 4> labels{{{1, 1}, {2, 0}, {3, 2}, {4, 3}}};
// Host types 1 and 2 swap, so 2 gives 1 and 1 gives 2. Type 3 stays 3.
constexpr std::array<Pair, 3> setupTypes{{{2, 1}, {1, 2}, {3, 3}}};
constexpr std::array<Pair, 2> directions{{{1, 0}, {2, 1}}};
// Host 4 goes to 8. Hosts 5 to 9 step down to 3 to 7, and hosts 1 to 3 become 0 to 2.
constexpr std::array<Pair, 9> elementTypes{
    {{1, 0}, {2, 1}, {3, 2}, {4, 8}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}}};
// Group types, correction methods and splice methods are one higher in the host.
constexpr std::array<Pair, 3> oneHigher{{{1, 0}, {2, 1}, {3, 2}}};
constexpr std::array<Pair, 4> ovalModes{{{4, 1}, {12, 2}, {1, 3}, {2, 4}}};

// Averaging beyond 2^30 samples does not fit the instrument's count.
constexpr int largestAveragingIndex = 27;
} // namespace

using Engine = CConverterPCToOstrelBrevikQuillet;

int Engine::MapResultType(int hostType)
{
    // Results 0 to 2 pass unchanged, and any other value becomes 2.
    return InRange(hostType, 0, 2, 2);
}

int Engine::MapReferenceLine(int hostReferenceType)
{
    return Lookup(referenceLines, hostReferenceType, 0);
}

int Engine::MapOptimizing(int hostReferenceType)
{
    return Lookup(optimizings, hostReferenceType, 1);
}

int Engine::MapResultViewType(int hostViewType)
{
    return Lookup(viewTypes, hostViewType, 0);
}

int Engine::MapLabelsVH(int hostAxisNameMode)
{
    return Lookup(labels, hostAxisNameMode, 1);
}

int Engine::MapCoordinateSystem(int hostSystem)
{
    return InRange(hostSystem, 0, 1, 0);
}

int Engine::MapNamingSchema(int hostSchema)
{
    return InRange(hostSchema, 0, 6, 0);
}

int Engine::MapLaserSetupType(int hostType)
{
    return Lookup(setupTypes, hostType, 1);
}

int Engine::MapLaserType(int hostType)
{
    // Host types 1 to 6 become 0 to 5. Any other value takes the fallback 1 and so also becomes 0.
    return InRange(hostType, 1, 6, 1) - 1;
}

int Engine::MapSensorType(int hostType)
{
    // Values 1 and 2 pass unchanged, and any other value becomes 0.
    return InRange(hostType, 1, 2, 0);
}

int Engine::MapSetupDirection(int hostDirection)
{
    return Lookup(directions, hostDirection, 0);
}

int Engine::MapElementType(int hostBoreType)
{
    return Lookup(elementTypes, hostBoreType, 2);
}

int Engine::MapGroupType(int hostGroupType)
{
    return Lookup(oneHigher, hostGroupType, 1);
}

int Engine::MapCorrectionMethod(int hostMethod)
{
    return Lookup(oneHigher, hostMethod, 1);
}

int Engine::MapSpliceMethod(int hostMethod)
{
    // Unlike group types and correction methods, an unknown splice method falls back to 0 rather
    // than 1.
    return Lookup(oneHigher, hostMethod, 0);
}

int Engine::MapOvalAlgorithm(int hostApproximation)
{
    return InRange(hostApproximation, 0, 3, 0);
}

std::optional<int> Engine::MapOvalMode(int hostMode)
{
    // Every answer in ovalModes is positive, so -1 can only mean the host mode has no row.
    const int mode = Lookup(ovalModes, hostMode, -1);
    return mode < 0 ? std::nullopt : std::optional<int>(mode);
}

std::optional<int> Engine::MapAveraging(int hostIndex)
{
    if (hostIndex < 0 || hostIndex > largestAveragingIndex)
        return std::nullopt;
    // Index 0 gives 2^3 = 8 samples, and the largest index, 27, gives 2^30.
    return 1 << (hostIndex + 3);
}
