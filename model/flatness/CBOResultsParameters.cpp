/*
 * Holds seven integer settings for how flatness results are presented. Each setter goes through
 * Store, which signals only on a real change. operator= copies every field and always signals, and
 * Reset restores the defaults without a signal. Serialize walks the fields through a pointer table
 * whose order is the file order. Writing sends each value as it stands; reading replaces any value
 * outside its storedRanges entry with that entry's replacement.
 */
#include "CBOResultsParameters.h"

#include "CBArchive.h"
#include "ChangeField.h"
#include "ClassIds.h"

#include <array>

namespace
{
// The range a stored field is read in, and the value that replaces one
// outside it.
struct SRange
{
    // Both bounds are inclusive: a value equal to low or to high is kept as read.
    int low;
    int high;
    int replacement;
};

// In the order of the file. The point-result mode's replacement is 1, not
// its default 2: files have always been read so.
constexpr std::array<SRange, 7> storedRanges = {{
    {1, 4, 1}, // option 1
    {1, 3, 1}, // zero mode
    {1, 2, 1}, // reference mode
    {1, 2, 2}, // option 2
    {1, 3, 1}, // option 3
    {1, 3, 1}, // point-result mode
    {0, 2, 2}, // axis selection
}};
} // namespace

CBOResultsParameters::CBOResultsParameters(QObject* parent, const char* name)
    : CBObject(parent, name)
{
    // Defaults come from Reset; nothing can be connected to the object yet, so Reset not
    // signalling loses nothing.
    Reset();
}

int CBOResultsParameters::GetClassId()
{
    return ClassId::CBOResultsParameters;
}

bool CBOResultsParameters::Serialize(CBArchive& ar)
{
    // When BeginObject declines the frame, no field is read or written and the archive's own state
    // is the result.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    // The i-th pointer must name the field whose range is storedRanges[i]; reordering one list
    // without the other would clamp fields against the wrong ranges.
    const std::array<int*, storedRanges.size()> stored = {
        &m_option1, &m_zeroMode,        &m_referenceMode, &m_option2,
        &m_option3, &m_pointResultMode, &m_axisSelection};
    for (size_t i = 0; i < stored.size(); ++i)
    {
        int& field = *stored[i];
        if (ar.IsWriting())
        {
            ar << field;
            continue;
        }
        ar >> field;
        const SRange& range = storedRanges[i];
        // For example, a stored point-result mode of 7 lies outside 1..3 and becomes 1, while an
        // axis selection of 0 is kept because that range starts at 0.
        if (field < range.low || field > range.high)
            field = range.replacement;
    }
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

CBOResultsParameters& CBOResultsParameters::operator=(const CBOResultsParameters& other)
{
    m_zeroMode = other.m_zeroMode;
    m_referenceMode = other.m_referenceMode;
    m_option1 = other.m_option1;
    m_axisSelection = other.m_axisSelection;
    m_option2 = other.m_option2;
    m_option3 = other.m_option3;
    m_pointResultMode = other.m_pointResultMode;
    // Emitted even when other held the same values, unlike the setters.
    emit signalModified();
    return *this;
}

void CBOResultsParameters::Reset()
{
    m_zeroMode = 1;
    m_referenceMode = 1;
    m_option1 = 1;
    m_axisSelection = 2;
    m_option2 = 2;
    m_option3 = 1;
    m_pointResultMode = 2;
}

void CBOResultsParameters::Store(int& field, int value)
{
    // Setting the value a field already holds emits nothing.
    if (ChangeField(field, value))
        emit signalModified();
}

int CBOResultsParameters::GetZeroMode() const
{
    return m_zeroMode;
}

void CBOResultsParameters::SetZeroMode(int mode)
{
    Store(m_zeroMode, mode);
}

int CBOResultsParameters::GetReferenceMode() const
{
    return m_referenceMode;
}

void CBOResultsParameters::SetReferenceMode(int mode)
{
    Store(m_referenceMode, mode);
}

int CBOResultsParameters::GetOption1() const
{
    return m_option1;
}

void CBOResultsParameters::SetOption1(int option)
{
    Store(m_option1, option);
}

int CBOResultsParameters::GetAxisSelection() const
{
    return m_axisSelection;
}

void CBOResultsParameters::SetAxisSelection(int axis)
{
    Store(m_axisSelection, axis);
}

int CBOResultsParameters::GetOption2() const
{
    return m_option2;
}

void CBOResultsParameters::SetOption2(int option)
{
    Store(m_option2, option);
}

int CBOResultsParameters::GetOption3() const
{
    return m_option3;
}

void CBOResultsParameters::SetOption3(int option)
{
    Store(m_option3, option);
}

int CBOResultsParameters::GetPointResultMode() const
{
    return m_pointResultMode;
}

void CBOResultsParameters::SetPointResultMode(int mode)
{
    Store(m_pointResultMode, mode);
}
