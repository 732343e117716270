/*
 * Holds one sensor reading whose first two values are taken as the bore centre's X and Y. AddPoint
 * stores it after PrepareDrift, and Calculate copies it into the result before the base class
 * applies drift correction and then the laser direction; Reset and the quality grade read the same
 * single reading.
 */
#include "CBHMeasurementXyAbsolute.h"

#include "CBArchive.h"
#include "CBHResultXy.h"
#include "ClassIds.h"
#include "XyKinds.h"

namespace
{
constexpr int absoluteKind = 3;
// From this averaging on a reading counts as good without a drift record.
constexpr int goodAveraging = 4;
} // namespace

CBHMeasurementXyAbsolute::CBHMeasurementXyAbsolute(QObject* parent, const char* name)
    : CBHMeasurementXySensor(parent, name), m_reading(XyKinds::Untaken())
{
}

CBHMeasurementXyAbsolute::CBHMeasurementXyAbsolute(const CBHMeasurementXy* other, QObject* parent,
                                                   const char* name)
    : CBHMeasurementXySensor(other, parent, name), m_reading(XyKinds::Untaken())
{
    // Only an absolute source brings its reading; any other kind leaves it untaken, so the new
    // measurement grades 0 until a reading is added.
    if (const auto* absolute = qobject_cast<const CBHMeasurementXyAbsolute*>(other))
        m_reading = absolute->m_reading;
}

int CBHMeasurementXyAbsolute::GetClassId()
{
    return ClassId::CBHMeasurementXyAbsolute;
}

bool CBHMeasurementXyAbsolute::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHMeasurementXyAbsolute) ||
        !CBHMeasurementXySensor::Serialize(ar) || !m_reading.Serialize(ar))
        return false;
    EndObject(ar, ClassId::CBHMeasurementXyAbsolute);
    return ar.IsOk();
}

int CBHMeasurementXyAbsolute::GetKind()
{
    return absoluteKind;
}

int CBHMeasurementXyAbsolute::GetMeasurementMode()
{
    return 0;
}

void CBHMeasurementXyAbsolute::Reset()
{
    m_reading = XyKinds::Untaken();
    CBHMeasurementXySensor::Reset();
}

int CBHMeasurementXyAbsolute::GetQualityLevel(int)
{
    if (!XyKinds::HasXy(m_reading))
        return 0;
    // Example: averaging 3 with no usable drift record grades 1; averaging 4, or any averaging
    // with a usable drift record, grades 2.
    if (IsDriftUsable())
        return 2;
    return GetMeasuringUnit().GetAveraging() < goodAveraging ? 1 : 2;
}

void CBHMeasurementXyAbsolute::Calculate()
{
    XyKinds::StoreResult(m_result, m_reading.GetValue1(), m_reading.GetValue2(), 0.0);
    // Drift correction runs on the raw values before the direction is applied to them.
    ApplyDriftCorrection();
    ApplyDirection();
}

CBMeasuredPoint* CBHMeasurementXyAbsolute::AddPoint(double value1, double value2, double value3,
                                                    double value4, double angle)
{
    // PrepareDrift is called before the new reading replaces the old one.
    PrepareDrift();
    m_reading = CBMeasuredPoint(value1, value2, value3, value4, angle);
    emit signalModified();
    return &m_reading;
}

CBHMeasurementXyAbsolute& CBHMeasurementXyAbsolute::operator=(const CBHMeasurementXyAbsolute& other)
{
    m_reading = other.m_reading;
    CBHMeasurementXySensor::Assign(other);
    emit signalModified();
    return *this;
}

const CBMeasuredPoint& CBHMeasurementXyAbsolute::GetPoint() const
{
    return m_reading;
}
