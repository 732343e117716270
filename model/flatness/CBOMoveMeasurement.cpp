/*
 * A sensor measurement that adds a second reading and a move result, carried after the sensor part
 * in copying, assigning and the archive.
 */
#include "CBOMoveMeasurement.h"

#include "CBArchive.h"
#include "ClassIds.h"

#include <QSignalBlocker>

CBOMoveMeasurement::CBOMoveMeasurement(QObject* parent, const char* name)
    : CBOSensorMeasurement(parent, name)
{
}

CBOMoveMeasurement::CBOMoveMeasurement(const CBOMoveMeasurement* source, QObject* parent,
                                       const char* name)
    : CBOSensorMeasurement(source, parent, name)
{
    if (!source)
        return;
    m_secondReading = source->m_secondReading;
    m_moveResult = source->m_moveResult;
}

int CBOMoveMeasurement::GetClassId()
{
    return ClassId::CBOMoveMeasurement;
}

bool CBOMoveMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    // Order: sensor frame, second reading, move result; a failure returns at once, before this
    // frame closes.
    if (!CBOSensorMeasurement::Serialize(ar) || !m_secondReading.Serialize(ar) ||
        !m_moveResult.Serialize(ar))
        return false;
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

int CBOMoveMeasurement::GetType() const
{
    // TypeMove, so IsSensorMeasurement answers false though the class derives from the sensor
    // kind.
    return TypeMove;
}

CBOMoveMeasurement& CBOMoveMeasurement::operator=(const CBOMoveMeasurement& other)
{
    {
        // Holds back the base assignment's own signal, so the whole copy gives exactly one.
        const QSignalBlocker quiet(this);
        CBOSensorMeasurement::operator=(other);
        m_secondReading = other.m_secondReading;
        m_moveResult = other.m_moveResult;
    }
    emit signalModified();
    return *this;
}

CBMeasuredPoint& CBOMoveMeasurement::GetSecondReading()
{
    // Changes through this reference send no signal.
    return m_secondReading;
}

const CBMeasuredPoint& CBOMoveMeasurement::GetSecondReading() const
{
    return m_secondReading;
}

const CBOResultXy& CBOMoveMeasurement::GetMoveResult() const
{
    return m_moveResult;
}

void CBOMoveMeasurement::SetMoveResult(const CBOResultXy& result)
{
    // Signals even when the result is equal.
    m_moveResult = result;
    emit signalModified();
}
