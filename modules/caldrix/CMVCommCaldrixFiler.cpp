/*
 * Gives the Brevik filer its own trace switch and a packet size, and counts free slots from a
 * fixed capacity.
 */
#include "CMVCommCaldrixFiler.h"

#include "CSwitch.h"

namespace
{
// Handed to the protected Brevik constructor, which uses it for both send and receive.
constexpr int packetSize = 64;
} // namespace

CMVCommCaldrixFiler::CMVCommCaldrixFiler(CMVStorageDevice* storage,
                                         CMVCommunicationFailure* failure, WORD vendorId,
                                         WORD productId, int deviceIndex)
    : CMVCommBrevikFiler(storage, failure, vendorId, productId, deviceIndex, GetTraceSwitch(),
                         packetSize)
{
}

int CMVCommCaldrixFiler::GetFreeSlots()
{
    return m_nCapacity - GetSlotsInUse();
}

Diagnostics::CSwitch& CMVCommCaldrixFiler::GetTraceSwitch()
{
    static Diagnostics::CSwitch traceSwitch(L"CMVCommCaldrixFiler", L"", 0, 1);
    return traceSwitch;
}
