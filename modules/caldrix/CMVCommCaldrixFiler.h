#pragma once

#include "CMVCommBrevikFiler.h"

// The Caldrix instrument's filer: the Brevik filer with packets of 64 bytes
// both ways, and the instrument's free program slots.
class CMVCommCaldrixFiler : public CMVCommBrevikFiler
{
public:
    CMVCommCaldrixFiler(CMVStorageDevice* storage, CMVCommunicationFailure* failure, WORD vendorId,
                        WORD productId, int deviceIndex);

    // The capacity less the slots in use; below 0 when the instrument holds
    // more programs than the capacity.
    int GetFreeSlots();

    static Diagnostics::CSwitch& GetTraceSwitch();

private:
    const int m_nCapacity = 10;
};
