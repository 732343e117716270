/*
 * Owns each tube length as its own value in a vector, beside a base offset, and emits
 * signalModified after every change except SetTubeAt. AddOffsetTube keeps the MAX_TUBES limit and
 * is also the path that reading and assignment take, so loaded and copied extends meet the same
 * limit. GetOffset sums the base and the tubes into a y offset.
 */
#include "CBOExtend.h"

#include "CBArchive.h"
#include "ClassIds.h"
#include "FlatnessTextIds.h"
#include "InsertNew.h"
#include "Refusal.h"
#include "UndefinedArithmetic.h"

#include <QSignalBlocker>

CBOExtend::CBOExtend(QObject* parent, const char* name) : CBObject(parent, name)
{
    m_baseOffset.SetValue(0.0);
}

int CBOExtend::GetClassId()
{
    return ClassId::CBOExtend;
}

bool CBOExtend::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
    {
        // Signals are blocked so that each tube added while reading does not signal. The tubes are
        // cleared first, so a stored list longer than MAX_TUBES is refused at its thirteenth tube.
        const QSignalBlocker quiet(this);
        m_tubes.clear();
        unsigned int count = 0;
        ar >> count;
        constexpr const char* where = "CBOExtend::Serialize()";
        // Each tube is taken at a frame head's bytes when the count is checked.
        if (ar.CheckCount(count, CBArchive::FRAME_HEAD_BYTES, where))
        {
            CBValue tube;
            for (unsigned int i = 0; i < count && ar.IsOk(); ++i)
            {
                ar >> tube;
                // A refused tube fails the load rather than vanish from it.
                if (ar.IsOk() && !AddOffsetTube(tube))
                    ar.RaiseReadError(where);
            }
        }
        // The base offset is read even after a failed count or tube; the archive state decides the
        // result.
        ar >> m_baseOffset;
    }
    else
    {
        ar << static_cast<unsigned int>(m_tubes.size());
        for (const auto& tube : m_tubes)
            ar << *tube;
        ar << m_baseOffset;
    }
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

bool CBOExtend::AddOffsetTube(const CBValue& length)
{
    if (GetTubeCount() >= MAX_TUBES)
    {
        RaiseRefusal(*this, "AddOffsetTube( CBValue& a_rTubeLength)",
                     FlatnessTextId::OffsetTubeLimit, MAX_TUBES);
        return false;
    }
    CBValue* tube = InsertNew(m_tubes, m_tubes.size());
    // When InsertNew returns null, no tube is added and no signal is given.
    if (!tube)
        return false;
    *tube = length;
    emit signalModified();
    return true;
}

bool CBOExtend::RemoveTubeAt(int index)
{
    if (!GetTube(index))
        return false;
    m_tubes.erase(m_tubes.begin() + index);
    emit signalModified();
    return true;
}

bool CBOExtend::RemoveTube(const CBValue& length)
{
    int index = 0;
    // Values in mm are compared exactly. With tubes 50, 100, 50, removing 50 takes the first and
    // leaves 100, 50.
    while (index < GetTubeCount() && m_tubes[size_t(index)]->GetValue() != length.GetValue())
        ++index;
    const bool removed = index < GetTubeCount();
    if (removed)
        m_tubes.erase(m_tubes.begin() + index);
    emit signalModified();
    return removed;
}

void CBOExtend::SetTubeAt(int index, const CBValue& length)
{
    if (CBValue* tube = GetTube(index))
        *tube = length;
}

void CBOExtend::RemoveAllTubes()
{
    m_tubes.clear();
    emit signalModified();
}

void CBOExtend::SetBaseOffset(const CBValue& offset)
{
    m_baseOffset = offset;
    emit signalModified();
}

void CBOExtend::SetBaseOffsetValue(double mm)
{
    m_baseOffset.SetValue(mm);
    emit signalModified();
}

int CBOExtend::GetTubeCount() const
{
    return int(m_tubes.size());
}

CBValue* CBOExtend::GetTube(int index) const
{
    return index >= 0 && index < GetTubeCount() ? m_tubes[size_t(index)].get() : nullptr;
}

CBValue& CBOExtend::GetBaseOffset()
{
    return m_baseOffset;
}

const CBValue& CBOExtend::GetBaseOffset() const
{
    return m_baseOffset;
}

CBOResultXy CBOExtend::GetOffset() const
{
    double offset = m_baseOffset.GetValue();
    // A base of 10 with tubes 50 and 100 gives (0, 160).
    for (const auto& tube : m_tubes)
        offset = DefinedSum(offset, tube->GetValue());
    return CBOResultXy(0.0, offset);
}

CBOExtend& CBOExtend::operator=(const CBOExtend& other)
{
    if (this == &other)
        return *this;
    {
        // The inner scope ends the blocker before the one signal below. Re-adding through
        // AddOffsetTube applies its limit to the copied tubes.
        const QSignalBlocker quiet(this);
        m_tubes.clear();
        for (const auto& tube : other.m_tubes)
            AddOffsetTube(*tube);
        m_baseOffset = other.m_baseOffset;
    }
    emit signalModified();
    return *this;
}
