#pragma once

#include "CAxoChildListT.h"
#include "CAxoHistoryEntry.h"
#include "CAxoKindT.h"
#include "CAxoTrainElement.h"
#include "CUnitFormat.h"

// The root of a host alignment document: its elements from left to right,
// the orientation flag, the shim mode, the history entries and the unit
// format its value texts are written in. The stand-in host computes nothing:
// ApplyMeasurements keeps what was set.
class CAxoTrain : public CAxoKindT<CAxoTrain, CAxoObject, CAxoKind::Train>
{
public:
    // The host's shim modes; any other value is kept as given.
    enum EShimMode : int
    {
        ShimMode0 = 0,
        ShimMode1 = 1,
        ShimMode2 = 2,
        ShimModeUnknown = 0xFFFF
    };

    int GetCount() const;
    CAxoTrainElement* GetTrainElement(int index) const;
    // Takes a free element (CAxoObject) at the left end (side 0) or the right
    // end (any other side); CAxoError::ErrorInvalidObject, and the element
    // not taken, for one that is not.
    int AddTrainElement(CAxoTrainElement* element, int side);
    // Deletes the element; an index outside the train removes nothing.
    void RemoveTrainElement(int index);
    void RemoveAllTrainElements();

    void SetOrientation(int orientation);
    int GetOrientation() const;
    void SetShimMode(int mode);
    int GetShimMode() const;
    // The kind of result a bore / centerline train shows: 0 to 2 (0 until
    // set).
    void SetResultType(int type);
    int GetResultType() const;
    const CUnitFormat& GetUnitFormat() const;
    void ApplyMeasurements();

    // As AddTrainElement, at the end.
    int AddHistoryEntry(CAxoHistoryEntry* entry);
    int GetHistoryEntryCount() const;
    CAxoHistoryEntry* GetHistoryEntry(int index) const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoChildListT<CAxoTrainElement> m_elements;
    int m_orientation = 0;
    int m_shimMode = ShimMode0;
    int m_resultType = 0;
    CUnitFormat m_unitFormat;
    CAxoChildListT<CAxoHistoryEntry> m_history;
};
