/*
 * Keeps the start and the current angularity and offset of orientations 0 and 1 for a measurement
 * taken while a machine is moved. SetAngularity and SetOffset write both start and current. The
 * SetCurrent setters write only the current value, and MoveAngularity and MoveOffset derive the
 * current value from the start. Every accessor first passes the orientation through IsOrientation,
 * so an orientation other than 0 or 1 reads as undefined and writes nothing. Serialize writes each
 * pair as a count followed by its doubles, and on reading it accepts any count that the archive's
 * CheckCount allows.
 */
#include "CBMoveMeasurement.h"

#include "CBArchive.h"
#include "ClassIds.h"
#include "UndefinedArithmetic.h"

namespace
{
constexpr int moveKind = 3;
constexpr int pairSize = 2;

// Valid orientations are exactly the two indexes of a Pair; every read and write below is gated on
// this before indexing, so -1 or 2 never reach the array.
bool IsOrientation(int orientation)
{
    return orientation >= 0 && orientation < pairSize;
}
}

CBMoveMeasurement::CBMoveMeasurement(QObject* parent, const char* name)
    : CBSensorBaseMeasurement(parent, name)
{
}

CBMoveMeasurement::CBMoveMeasurement(const CBMoveMeasurement* source, QObject* parent,
                                     const char* name)
    : CBSensorBaseMeasurement(source, parent, name)
{
    // With a null source all four pairs keep their undefined defaults; only the pairs are copied,
    // not word, double, points, coupling or index.
    if (source)
        CopyResults(*source);
}

void CBMoveMeasurement::CopyResults(const CBMoveMeasurement& other)
{
    m_currentAngularity = other.m_currentAngularity;
    m_currentOffset = other.m_currentOffset;
    m_startAngularity = other.m_startAngularity;
    m_startOffset = other.m_startOffset;
}

int CBMoveMeasurement::GetClassId()
{
    return ClassId::CBMoveMeasurement;
}

bool CBMoveMeasurement::Serialize(CBArchive& ar)
{
    // A frame that cannot be opened fails before any field is read or written; the field order
    // below must be identical for reading and writing.
    if (!BeginObject(ar, ClassId::CBMoveMeasurement))
        return false;
    CBSensorBaseMeasurement::Serialize(ar);
    SerializePair(ar, m_currentAngularity);
    SerializePair(ar, m_currentOffset);
    SerializePair(ar, m_startAngularity);
    SerializePair(ar, m_startOffset);
    if (ar.IsReading())
        ar >> m_moveWord >> m_moveDouble;
    else
        ar << m_moveWord << m_moveDouble;
    m_firstPoint.Serialize(ar);
    m_secondPoint.Serialize(ar);
    EndObject(ar, ClassId::CBMoveMeasurement);
    return ar.IsOk();
}

void CBMoveMeasurement::SerializePair(CBArchive& ar, Pair& pair)
{
    // An archive already in error leaves the pair untouched, even on reading, because this return
    // comes before the fill.
    if (ar.HasError())
        return;
    if (ar.IsWriting())
    {
        ar << pairSize << pair[0] << pair[1];
        return;
    }
    // Reading starts from zeros, so a stored count of 1 gives {value, 0.0}, and a count of 0 gives
    // two zeros rather than the undefined marker.
    pair.fill(0.0);
    int count = 0;
    ar >> count;
    // A count refused here ends reading with the pair still at zeros.
    if (!ar.CheckCount(count, sizeof(double), "CBMoveMeasurement::Serialize()"))
        return;
    // Extra values are consumed so that the next field lines up, but dropped: a count of 3 reads
    // three doubles and keeps the first two.
    for (int i = 0; i < count && ar.IsOk(); ++i)
    {
        double value = 0.0;
        ar >> value;
        if (IsOrientation(i))
            pair[i] = value;
    }
}

int CBMoveMeasurement::GetMeasurementType()
{
    return moveKind;
}

bool CBMoveMeasurement::Check()
{
    // Only the current pairs are checked; an undefined start value does not fail Check.
    for (const Pair* pair : {&m_currentAngularity, &m_currentOffset})
    {
        for (const double value : *pair)
        {
            if (value == UNDEFINED_DOUBLE)
                return false;
        }
    }
    return CBSensorBaseMeasurement::Check();
}

bool CBMoveMeasurement::GetAngularity(double& value, int orientation)
{
    // value is written even when false is returned, so a bad orientation leaves the undefined
    // marker in it.
    value = At(m_currentAngularity, orientation);
    return IsOrientation(orientation);
}

bool CBMoveMeasurement::GetOffset(double& value, int orientation)
{
    value = At(m_currentOffset, orientation);
    return IsOrientation(orientation);
}

CBMoveMeasurement& CBMoveMeasurement::operator=(const CBMoveMeasurement& other)
{
    // Results are copied before the base part, and the signal is emitted once after both.
    CopyResults(other);
    CBSensorBaseMeasurement::operator=(other);
    emit signalModified();
    return *this;
}

void CBMoveMeasurement::SetPairs(int orientation, double value, std::initializer_list<Pair*> pairs)
{
    // A bad orientation changes no pair and emits no signal.
    if (!IsOrientation(orientation))
        return;
    for (Pair* pair : pairs)
        (*pair)[orientation] = value;
    emit signalModified();
}

void CBMoveMeasurement::SetAngularity(int orientation, double value)
{
    SetPairs(orientation, value, {&m_startAngularity, &m_currentAngularity});
}

void CBMoveMeasurement::SetOffset(int orientation, double value)
{
    SetPairs(orientation, value, {&m_startOffset, &m_currentOffset});
}

void CBMoveMeasurement::SetCurrentAngularity(int orientation, double value)
{
    SetPairs(orientation, value, {&m_currentAngularity});
}

void CBMoveMeasurement::SetCurrentOffset(int orientation, double value)
{
    SetPairs(orientation, value, {&m_currentOffset});
}

bool CBMoveMeasurement::MoveAngularity(int orientation, double delta)
{
    if (!IsOrientation(orientation))
        return false;
    // The start stays fixed, so calls do not accumulate: start 0.05 with delta 0.02, then delta
    // 0.03, leaves current at 0.08, not 0.10.
    SetCurrentAngularity(orientation, DefinedSum(m_startAngularity[orientation], delta));
    return true;
}

bool CBMoveMeasurement::MoveOffset(int orientation, double delta)
{
    if (!IsOrientation(orientation))
        return false;
    SetCurrentOffset(orientation, DefinedSum(m_startOffset[orientation], delta));
    return true;
}

double CBMoveMeasurement::At(const Pair& pair, int orientation)
{
    return IsOrientation(orientation) ? pair[orientation] : UNDEFINED_DOUBLE;
}

double CBMoveMeasurement::GetCurrentAngularity(int orientation) const
{
    return At(m_currentAngularity, orientation);
}

double CBMoveMeasurement::GetCurrentOffset(int orientation) const
{
    return At(m_currentOffset, orientation);
}

double CBMoveMeasurement::GetStartAngularity(int orientation) const
{
    return At(m_startAngularity, orientation);
}

double CBMoveMeasurement::GetStartOffset(int orientation) const
{
    return At(m_startOffset, orientation);
}

// Unlike SetIndex, this setter and SetMoveDouble and SetMoveWord emit no modified signal.
void CBMoveMeasurement::SetMoveCoupling(CBCoupling* coupling)
{
    m_moveCoupling = coupling;
}

CBCoupling* CBMoveMeasurement::GetMoveCoupling() const
{
    return m_moveCoupling;
}

void CBMoveMeasurement::SetIndex(int index)
{
    m_index = index;
    emit signalModified();
}

int CBMoveMeasurement::GetIndex() const
{
    return m_index;
}

void CBMoveMeasurement::SetMoveDouble(double value)
{
    m_moveDouble = value;
}

void CBMoveMeasurement::SetMoveWord(unsigned value)
{
    m_moveWord = value;
}

unsigned CBMoveMeasurement::GetMoveWord() const
{
    return m_moveWord;
}
