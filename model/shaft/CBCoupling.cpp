/*
 * Holds the state of a shaft coupling in a train and computes its alignment results. That state is
 * the rpm, the sensor setup, the spacer distance, three tolerances (table, max value, sliding
 * friction) of which one is active, a target, and an owned list of measurements. GetResult
 * averages the selected measurements, then combines them with the target and with the corrections
 * of the neighbouring machines. FormatResult and FormatPair turn an offset/angle pair into the two
 * values of a coupling format. The tolerance-state functions rate those values against level-1 and
 * level-2 limits. Signals from the rpm, the distances and the coupling length drive slots that
 * update the train's default rpm, fill in measurement distances and derive the sensor-to-coupling
 * distance.
 */
#include "CBCoupling.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"
#include "CBDialGaugeMeasurement.h"
#include "CBMachine.h"
#include "CBManualMeasurement.h"
#include "CBMath.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBTessaryMeasurement.h"
#include "CBTrain.h"
#include "CBTrainProperties.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CBWexfoldMeasurement.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// A value this close beyond its limit still lies within it.
constexpr double LIMIT_SLACK = 0.000001;
// Tolerance levels handed to the limit queries. Level 2 is treated as the excellent limit and
// level 1 as the acceptable one.
constexpr int LEVEL_ACCEPTABLE = 1;
constexpr int LEVEL_EXCELLENT = 2;
// The ratings returned by the tolerance-state methods. A smaller number is a better rating.
constexpr int STATE_EXCELLENT = 0;
constexpr int STATE_ACCEPTABLE = 1;
constexpr int STATE_OUTSIDE = 2;

// A limit query of the tolerance: GetAngle, GetOffset, GetFirstValue or
// GetSecondValue.
using LimitQuery = bool (CBBaseCoupling::*)(double*, int, int);
// Member pointers let a single rating routine work on angle, offset, first-value or second-value
// limits.
constexpr LimitQuery ANGLE_LIMIT = &CBBaseCoupling::GetAngle;
constexpr LimitQuery OFFSET_LIMIT = &CBBaseCoupling::GetOffset;
constexpr LimitQuery FIRST_LIMIT = &CBBaseCoupling::GetFirstValue;
constexpr LimitQuery SECOND_LIMIT = &CBBaseCoupling::GetSecondValue;

// UNDEFINED_DOUBLE is the sentinel that means a value has not been set.
bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}

// The limit of the level; nothing when the query fails or gives no number.
std::optional<double> Limit(CBTolerance& tolerance, LimitQuery query, int orientation, int level)
{
    // Starting from undefined means a query that succeeds but writes nothing still counts as
    // having no limit.
    double limit = UNDEFINED_DOUBLE;
    if (!(tolerance.*query)(&limit, orientation, level) || !IsDefined(limit))
        return std::nullopt;
    return limit;
}

// Both limits of a value, level 2 first.
struct Limits
{
    double excellent;
    double acceptable;
};

// Both levels are required. If either is missing, the callers rate the value as outside.
std::optional<Limits> BothLimits(CBTolerance& tolerance, LimitQuery query, int orientation)
{
    const std::optional<double> excellent =
        Limit(tolerance, query, orientation, LEVEL_EXCELLENT);
    const std::optional<double> acceptable =
        Limit(tolerance, query, orientation, LEVEL_ACCEPTABLE);
    if (!excellent || !acceptable)
        return std::nullopt;
    return Limits{*excellent, *acceptable};
}

// Compares magnitudes, so the signs of the value and the limit do not matter. Example: −0.05 lies
// within a limit of 0.05, and so does 0.0500005 because of the slack.
bool Within(double value, double limit)
{
    return std::fabs(value) <= std::fabs(limit) + LIMIT_SLACK;
}

// One value against its two limits.
int RateValue(CBTolerance& tolerance, LimitQuery query, int orientation, double value)
{
    // An undefined value, or a tolerance without both limits, is rated outside rather than passed.
    if (!IsDefined(value))
        return STATE_OUTSIDE;
    const std::optional<Limits> limits = BothLimits(tolerance, query, orientation);
    if (!limits)
        return STATE_OUTSIDE;
    if (Within(value, limits->excellent))
        return STATE_EXCELLENT;
    return Within(value, limits->acceptable) ? STATE_ACCEPTABLE : STATE_OUTSIDE;
}

// A pair: both within level 2 is excellent; the first beyond level 1 is
// outside; else the second decides.
int RatePair(CBTolerance& tolerance, LimitQuery firstQuery, LimitQuery secondQuery,
             int orientation, double first, double second)
{
    // Example with limits 0.05 / 0.1 for both values: first = 0.03 and second = 0.08 are not both
    // excellent. The first lies within 0.1 and so does the second, so the pair is acceptable.
    if (!IsDefined(first) || !IsDefined(second))
        return STATE_OUTSIDE;
    const std::optional<Limits> firstLimits = BothLimits(tolerance, firstQuery, orientation);
    const std::optional<Limits> secondLimits = BothLimits(tolerance, secondQuery, orientation);
    if (!firstLimits || !secondLimits)
        return STATE_OUTSIDE;
    // Excellent needs both values within their level-2 limits. A single excellent value does not
    // lift the pair.
    if (Within(first, firstLimits->excellent) && Within(second, secondLimits->excellent))
        return STATE_EXCELLENT;
    if (!Within(first, firstLimits->acceptable))
        return STATE_OUTSIDE;
    return Within(second, secondLimits->acceptable) ? STATE_ACCEPTABLE : STATE_OUTSIDE;
}

// (x0 / l0)^2 + (x1 / l1)^2 of the two orientations at a level; nothing when
// a value or limit is undefined or a limit is 0.
std::optional<double> Ellipse(CBTolerance& tolerance, LimitQuery query, const double values[2],
                              int level)
{
    // Example: values (3, 4) against limits (5, 5) give 0.36 + 0.64 = 1.0.
    double sum = 0.0;
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        const std::optional<double> limit = Limit(tolerance, query, orientation, level);
        // A zero limit would divide by zero, so it counts as no limit at all.
        if (!IsDefined(values[orientation]) || !limit || *limit == 0.0)
            return std::nullopt;
        const double ratio = values[orientation] / *limit;
        sum += ratio * ratio;
    }
    return sum;
}

int RateVectorPair(CBTolerance& tolerance, LimitQuery firstQuery, LimitQuery secondQuery,
                   const double first[2], const double second[2])
{
    // All four sums must exist. If any is missing, the rating is outside.
    const std::optional<double> firstExcellent =
        Ellipse(tolerance, firstQuery, first, LEVEL_EXCELLENT);
    const std::optional<double> firstAcceptable =
        Ellipse(tolerance, firstQuery, first, LEVEL_ACCEPTABLE);
    const std::optional<double> secondExcellent =
        Ellipse(tolerance, secondQuery, second, LEVEL_EXCELLENT);
    const std::optional<double> secondAcceptable =
        Ellipse(tolerance, secondQuery, second, LEVEL_ACCEPTABLE);
    if (!firstExcellent || !firstAcceptable || !secondExcellent || !secondAcceptable)
        return STATE_OUTSIDE;
    // The tests are strict, so a point exactly on the ellipse border, a sum of 1.0, does not count
    // as inside.
    if (*firstExcellent < 1.0 && *secondExcellent < 1.0)
        return STATE_EXCELLENT;
    if (*firstAcceptable >= 1.0)
        return STATE_OUTSIDE;
    return *secondAcceptable < 1.0 ? STATE_ACCEPTABLE : STATE_OUTSIDE;
}

// Beyond the acceptable limit l1, closer than 2 l1 - l2.
bool InBand(double value, const Limits& limits)
{
    // A band just beyond the acceptable limit, as wide as the gap between the two limits. Example:
    // acceptable 0.1 and excellent 0.05 give the band (0.1, 0.15), and 0.12 lies in it.
    return limits.acceptable < value && value < 2.0 * limits.acceptable - limits.excellent;
}

bool BelowBandEnd(double value, const Limits& limits)
{
    // Only the upper end of the band is checked, so values inside the acceptable limit pass as
    // well.
    return value < 2.0 * limits.acceptable - limits.excellent;
}

Limits Magnitudes(const Limits& limits)
{
    return {std::fabs(limits.excellent), std::fabs(limits.acceptable)};
}

// Formats without an offset: results keep offset 0.
bool IsAngleOnlyFormat(CBBaseCoupling::ECouplingFormat format)
{
    // In these formats only the angle is used, so the offset of a result stays 0.
    return format == CBBaseCoupling::FormatAngle || format == CBBaseCoupling::FormatGap;
}
}

// Every owned part gets this coupling as its QObject parent. The tolerances and the target also
// get it as their coupling.
CBCoupling::CBCoupling(QObject* parent, const char* name)
    : CBTrainElement(parent, name), m_sensorSetup(this, "sensorSetup"),
      m_target(this, this, "target"), m_toleranceTable(this, this, "toleranceTable"),
      m_toleranceMaxValue(this, this, "toleranceMaxValue"),
      m_toleranceSlidingFriction(this, this, "toleranceSlidingFriction")
{
    // A coupling made from nothing gets a generated name.
    Init(true);
}

CBCoupling::CBCoupling(CBTrain* train, QObject* parent, const char* name)
    : CBTrainElement(train, parent, name), m_sensorSetup(this, "sensorSetup"),
      m_target(this, this, "target"), m_toleranceTable(this, this, "toleranceTable"),
      m_toleranceMaxValue(this, this, "toleranceMaxValue"),
      m_toleranceSlidingFriction(this, this, "toleranceSlidingFriction")
{
    Init(true);
    // A new coupling in a train starts with the train's default rpm, which SetRpm and
    // slotRPMChanged keep up to date.
    if (train && IsDefined(train->GetDefaultRpm()))
        m_rpm.SetDisplayValue(train->GetDefaultRpm(), QString(QLatin1String("")));
}

CBCoupling::CBCoupling(const CBCoupling* a_pCoupling, QObject* parent, const char* name)
    : CBTrainElement(a_pCoupling, parent, name), CBBaseCoupling(a_pCoupling),
      m_sensorSetup(this, "sensorSetup"),
      m_target(this, this, "target"), m_toleranceTable(this, this, "toleranceTable"),
      m_toleranceMaxValue(this, this, "toleranceMaxValue"),
      m_toleranceSlidingFriction(this, this, "toleranceSlidingFriction")
{
    // A copy keeps the name of its source.
    Init(!a_pCoupling);
    // With no source, the result is just a default coupling with a generated name.
    if (!a_pCoupling)
        return;
    // CopyFrom does not copy the measurement mode, so it is taken over here, replacing the value
    // Init set.
    CopyFrom(*a_pCoupling, "CBCoupling(const CBCoupling* a_pCoupling ...)");
    m_currentMeasurementMode = a_pCoupling->m_currentMeasurementMode;
}

CBCoupling::~CBCoupling()
{
    // Cuts the value signals before the measurements go, so a signal raised during destruction
    // cannot reach a slot of this coupling.
    m_rpm.disconnect(this);
    m_distSensorToSpacer.disconnect(this);
    GetCouplingLength().disconnect(this);
    m_sensorSetup.GetDistFromSensorToCoupling()->disconnect(this);
    m_sensorSetup.GetDistFromSensorToLaser()->disconnect(this);
    // The coupling owns its measurements and deletes them itself.
    qDeleteAll(m_measurements);
    m_measurements.clear();
}

void CBCoupling::Init(bool named)
{
    // Each tolerance needs its coupling before the tolerance type is set further down.
    for (CBTolerance* tolerance : Tolerances())
        tolerance->SetCoupling(this);
    m_toleranceType = CBTolerance::ToleranceTable;
    m_target.SetCoupling(this);
    m_reserved = false;
    m_currentMeasurement = 0;
    m_keepTableTolerance = false;
    m_rpm.SetValueType(CBBaseValue::TypeNone);
    // The validators are static functions; the second argument is the context passed back to them,
    // which both of them ignore.
    m_rpm.SetValidator(&ValidateRpm, this);
    m_rpm.SetDecimals(0);
    m_distSensorToSpacer.SetValueType(CBBaseValue::TypeLength);
    m_distSensorToSpacer.SetValidator(&ValidateSpacerDistance, this);
    m_flags = 0;

    // qOverload picks the QString overload of signalValueChanged.
    connect(&m_rpm, qOverload<const QString&>(&CBBaseValue::signalValueChanged), this,
            &CBCoupling::slotRPMChanged);
    // Whether the spacer slot is connected is decided once, here. A later change of the setting
    // does not connect or disconnect it.
    if (IsSpacerDistanceInUse())
        connect(&m_distSensorToSpacer, &CBBaseValue::signalModified, this,
                &CBCoupling::slotDistFromSensorToSpacerChanged);
    connect(m_sensorSetup.GetDistFromSensorToCoupling(), &CBBaseValue::signalModified, this,
            &CBCoupling::slotDistFromSensorToCouplingChanged);
    connect(m_sensorSetup.GetDistFromSensorToLaser(), &CBBaseValue::signalModified, this,
            &CBCoupling::slotDistFromSensorToLaserChanged);
    connect(&GetCouplingLength(), &CBBaseValue::signalModified, this,
            &CBCoupling::slotCouplingLengthChanged);
    ConnectModified(this);

    // Default measurement mode for a new coupling; the copy constructor and Serialize can
    // overwrite it later.
    m_currentMeasurementMode = 1;
    m_sensorSetup.SetMeasurementMode(0);
    // Tolerance checking starts enabled, with the table tolerance active.
    SetToleranceEnabledAndType(true, CBTolerance::ToleranceTable);

    // The counter is shared by every coupling and counts up even when the name is not used. Copies
    // therefore also use up a number, and names can skip, e.g. Coupling0 then Coupling2.
    static int couplingCounter = 0;
    const QString generated = QStringLiteral("Coupling%1").arg(couplingCounter++);
    if (named)
        SetName(generated, true);
}

// Returns the tolerances in a fixed order, table, max value, sliding friction, which is also the
// order Serialize reads and writes them.
std::array<CBTolerance*, 3> CBCoupling::Tolerances()
{
    return {&m_toleranceTable, &m_toleranceMaxValue, &m_toleranceSlidingFriction};
}

void CBCoupling::CopyFrom(const CBCoupling& other, const char* where)
{
    {
        // The rpm is the source's: the train has heard of it already.
        const QSignalBlocker blocker(&m_rpm);
        // Assigns the value itself; only the signal is suppressed.
        m_rpm = other.m_rpm;
    }
    m_flags = other.m_flags;
    m_reserved = other.m_reserved;
    m_currentMeasurement = other.m_currentMeasurement;
    m_keepTableTolerance = other.m_keepTableTolerance;
    // The fields are copied one by one, and the measurements are then copied in depth by
    // CopyMeasurements.
    m_sensorSetup = other.m_sensorSetup;
    m_distSensorToSpacer = other.m_distSensorToSpacer;
    m_toleranceTable = other.m_toleranceTable;
    m_toleranceMaxValue = other.m_toleranceMaxValue;
    m_toleranceSlidingFriction = other.m_toleranceSlidingFriction;
    m_toleranceType = other.m_toleranceType;
    m_target = other.m_target;
    // The copied parts keep this coupling as their owner.
    for (CBTolerance* tolerance : Tolerances())
        tolerance->SetCoupling(this);
    m_target.SetCoupling(this);
    // A failed copy is reported under the caller's name, so the error shows whether it came from
    // the copy constructor or from assignment.
    if (!CopyMeasurements(&other))
        RaiseError(ErrorCode::Creation, MessageId::CouplingMeasurementsNotCopied,
                   QLatin1String(where), QString(QLatin1String("")));
}

CBTrain* CBCoupling::Train() const
{
    // Null when the coupling is not in a train, or the train is not a CBTrain.
    return qobject_cast<CBTrain*>(GetTrain());
}

bool CBCoupling::IsSpacerDistanceInUse()
{
    // Without a settings instance, the spacer distance counts as not in use.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    return settings && settings->GetBool(CBBusinessSettingsModel::ShaftSensorSpacerDistance);
}

int CBCoupling::GetClassId()
{
    return ClassId::CBCoupling;
}

bool CBCoupling::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBCoupling))
        return false;
    // The base frames come first. Reading must follow the same order as writing, field by field.
    CBTrainElement::Serialize(ar);
    CBBaseCoupling::Serialize(ar);
    if (ar.IsReading())
    {
        // Blocked so that values read from the file do not, partway through the load, reach the
        // train's default rpm or recompute the sensor distance.
        const QSignalBlocker rpmBlocker(&m_rpm);
        const QSignalBlocker spacerBlocker(&m_distSensorToSpacer);
        // The flags and the index are read as qint32 so that their width in the file is fixed, and
        // only then assigned.
        qint32 flags = 0;
        qint32 currentMeasurement = 0;
        ar >> m_rpm >> flags >> m_reserved >> currentMeasurement >> m_keepTableTolerance >>
            m_toleranceType >> m_currentMeasurementMode;
        m_flags = flags;
        m_target.Serialize(ar);
        // The target read from the file is bound to this coupling again.
        m_target.SetCoupling(this);
        for (CBTolerance* tolerance : Tolerances())
            tolerance->Serialize(ar);
        m_sensorSetup.Serialize(ar);
        // A stored index outside the list would name no measurement.
        if (SerializeMeasurements(ar))
            m_currentMeasurement =
                std::clamp(int(currentMeasurement), 0, std::max(0, GetMeasurementCount() - 1));
        // The spacer distance is the last field of the frame.
        ar >> m_distSensorToSpacer;
        // A spacer distance that is missing or zero after reading is derived from the other
        // distances; see DeriveSpacerDistanceAfterRead.
        if (IsSpacerDistanceInUse() && GetCouplingType() == TypeSpacerShaft)
            DeriveSpacerDistanceAfterRead();
    }
    else
    {
        // The same fields in the same order as the reading branch. The counters are written as
        // qint32 to match it.
        ar << m_rpm << qint32(m_flags) << m_reserved << qint32(m_currentMeasurement)
           << m_keepTableTolerance << m_toleranceType << m_currentMeasurementMode;
        m_target.Serialize(ar);
        for (CBTolerance* tolerance : Tolerances())
            tolerance->Serialize(ar);
        m_sensorSetup.Serialize(ar);
        SerializeMeasurements(ar);
        ar << m_distSensorToSpacer;
    }
    EndObject(ar, ClassId::CBCoupling);
    return ar.IsOk();
}

bool CBCoupling::SerializeMeasurements(CBArchive& ar)
{
    // Each kind entry is one qint32, which is 4 bytes; CheckCount gets this size together with the
    // count.
    constexpr int KIND_BYTES = 4;
    if (!ar.IsOk())
        return false;
    if (!ar.IsReading())
    {
        // Layout: the count, then all kinds, then all measurement frames. A reader can create each
        // measurement before reading its frame.
        ar << qint32(m_measurements.size());
        for (CBBaseMeasurement* measurement : m_measurements)
            ar << qint32(measurement->GetMeasurementType());
        for (CBBaseMeasurement* measurement : m_measurements)
            measurement->Serialize(ar);
        return ar.IsOk();
    }

    // Reading replaces whatever measurements the coupling held before.
    DeleteAllMeasurements();
    qint32 count = 0;
    ar >> count;
    if (!ar.CheckCount(count, KIND_BYTES, "CBCoupling::SerializeMeasurements()"))
        return false;
    QList<qint32> kinds(count);
    for (qint32& kind : kinds)
        ar >> kind;
    for (const qint32 kind : kinds)
    {
        if (!ar.IsOk())
            return false;
        // Adding goes through CheckLimits, so a file with more measurements than the settings
        // allow stops the load here.
        if (!AddMeasurement(kind, true))
        {
            // A refused measurement ends the load: the frames behind it
            // would be read as the wrong objects.
            ar.SetError(GetLastError(false));
            return false;
        }
    }
    for (CBBaseMeasurement* measurement : m_measurements)
        measurement->Serialize(ar);
    return ar.IsOk();
}

void CBCoupling::DeriveSpacerDistanceAfterRead()
{
    // A defined, non-zero spacer distance from the file is kept as it is.
    if (m_distSensorToSpacer.IsDefined() &&
        CBMath::ZeroIfTiny(m_distSensorToSpacer.GetValue()) != 0.0)
        return;
    const CBValue& distance = *m_sensorSetup.GetDistFromSensorToCoupling();
    const CBValue& length = GetCouplingLength();
    if (distance.IsDefined() && length.IsDefined())
    {
        const double d = distance.GetValue();
        const double l = length.GetValue();
        // Derived only when the sensor-to-coupling distance exceeds half the length. Example: d =
        // 300, l = 400 gives 500. With d = 100, 300 is not greater than 400, so the value becomes
        // undefined.
        if (l > 0.0 && d > 0.0 && d + l / 2.0 > l)
        {
            m_distSensorToSpacer.SetValue(d + l / 2.0);
            return;
        }
    }
    m_distSensorToSpacer.SetUndefined();
}

CBCoupling& CBCoupling::operator=(const CBCoupling& other)
{
    if (&other == this)
        return *this;
    // The coupling fields go first, then the bases. A single signalModified follows at the end.
    CopyFrom(other, "operator=( const CBCoupling& )");
    CBBaseCoupling::operator=(other);
    CBTrainElement::operator=(other);
    emit signalModified();
    return *this;
}

double CBCoupling::GetLength()
{
    const ECouplingType type = GetCouplingType();
    // Only these two types have a length of their own; every other type reports 0.
    if (type == TypeCardanShaft || type == TypeSpacerShaft)
        return GetCouplingLength().GetValue();
    return 0.0;
}

int CBCoupling::GetElementType()
{
    return ElementCoupling;
}

int CBCoupling::RaiseError(int errorCode, int messageId, const QString& where, const QString& text)
{
    return CBObject::RaiseError(errorCode, messageId, where, text);
}

bool CBCoupling::CheckBeforeResults(long* elementId)
{
    // The element id is set before any check, so a caller knows which element failed.
    if (elementId)
        *elementId = GetElementId();
    const ECouplingFormat format = GetCouplingFormat();
    const bool diameter = GetCouplingDiameter().IsDefined();
    const bool length = GetCouplingLength().IsDefined();
    int failure = 0;
    switch (GetCouplingType())
    {
    case TypeShortFlexible:
        // A short flexible coupling needs a diameter unless its format is angle/offset.
        failure = format == FormatAngleOffset || diameter ? 0 : MessageId::CouplingDiameterMissing;
        break;
    case TypeUniversalJoint:
        // A universal joint needs a diameter only for the gap format.
        failure = diameter || format != FormatGap ? 0 : MessageId::CouplingDiameterMissing;
        break;
    case TypeCardanShaft:
        if (!length)
            failure = MessageId::CouplingLengthMissing;
        else if (format != FormatAngle && !diameter)
            failure = MessageId::CouplingDiameterMissing;
        break;
    case TypeSpacerShaft:
        if (!length)
            failure = MessageId::CouplingLengthMissing;
        else if (format != FormatOffsetAOffsetB && format != FormatAngleAAngleB && !diameter)
            failure = MessageId::CouplingDiameterMissing;
        break;
    default:
        // An unknown type is a domain error, not a missing value.
        RaiseError(ErrorCode::Domain, MessageId::CouplingUnknownType,
                   QStringLiteral("CheckBeforeResults"), QString(QLatin1String("")));
        return false;
    }
    if (!failure)
        return true;
    RaiseError(ErrorCode::ResultCheck, failure, QStringLiteral("CheckBeforeResults"),
               QString(QLatin1String("")));
    return false;
}

void CBCoupling::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    // Deep marking also reaches each measurement, because Parts includes them.
    for (CBObject* part : Parts())
        part->SetModified(bits, deep);
}

void CBCoupling::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (CBObject* part : Parts())
        part->ClearModified(deep);
}

void CBCoupling::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(Parts(), deep);
}

int CBCoupling::GetLastError(bool clear)
{
    // The coupling's own error wins. Only when there is none is the first error among its parts
    // returned.
    if (const int own = CBObject::GetLastError(clear))
        return own;
    return FirstChildError(Parts(), clear);
}

QList<CBObject*> CBCoupling::Parts()
{
    // The fixed parts come first, in this order, followed by the measurements in list order.
    QList<CBObject*> parts{&m_target, &m_toleranceTable, &m_toleranceMaxValue,
                           &m_toleranceSlidingFriction, &m_sensorSetup};
    for (CBBaseMeasurement* measurement : m_measurements)
        parts.append(measurement);
    return parts;
}

void CBCoupling::SetCouplingType(ECouplingType type)
{
    const ECouplingType oldType = CBBaseCoupling::GetCouplingType();
    if (type == oldType)
        return;
    CBBaseCoupling::SetCouplingType(type);
    // The table tolerance is kept only when it is active and marked to be kept. Otherwise the
    // table becomes active again, with its results reset for the new type.
    if (m_toleranceType != CBTolerance::ToleranceTable || !m_keepTableTolerance)
    {
        m_toleranceType = CBTolerance::ToleranceTable;
        m_toleranceTable.ResetResults();
        m_toleranceTable.SetCouplingType(type);
    }
    // The other two tolerances are always reset, whether or not they are active.
    for (CBTolerance* tolerance : {static_cast<CBTolerance*>(&m_toleranceMaxValue),
                                   static_cast<CBTolerance*>(&m_toleranceSlidingFriction)})
    {
        tolerance->ResetResults();
        tolerance->SetCouplingType(type);
    }
    m_target.SetCouplingType(type);
    // Targets made for the old type are cleared.
    m_target.ResetTargets();
    if (IsSpacerDistanceInUse())
        SpacerDistanceOnTypeChange(oldType, type);
    // Change code 0 signals a type change. The other codes in this file are 1 for the sensor
    // position, 2 for the laser position and 3 for the format.
    emit signalChangeHappen(GetElementId(), 0);
    emit signalModified();
}

void CBCoupling::SpacerDistanceOnTypeChange(ECouplingType oldType, ECouplingType newType)
{
    CBValue& distance = *m_sensorSetup.GetDistFromSensorToCoupling();
    // When leaving the spacer type, the spacer distance is copied back as the sensor-to-coupling
    // distance. If it is undefined, that distance is cleared without a signal.
    if (oldType == TypeSpacerShaft)
    {
        if (m_distSensorToSpacer.IsDefined())
        {
            distance.SetDisplayValue(m_distSensorToSpacer.GetDisplayValue(),
                                     m_distSensorToSpacer.GetText());
        }
        else
        {
            const QSignalBlocker blocker(&distance);
            distance.SetUndefined();
        }
        return;
    }
    if (newType != TypeSpacerShaft)
        return;
    const CBValue& length = GetCouplingLength();
    // Example: length 400 with distance 100 is covered, so both values are cleared. Distance 500
    // is not covered and becomes the spacer distance.
    const bool lengthCovers = length.IsDefined() && distance.IsDefined() &&
                              length.GetValue() >= distance.GetValue();
    if (distance.IsDefined() && !lengthCovers)
    {
        SetDistFromSensorToSpacer(distance.GetDisplayValue(), distance.GetText());
        return;
    }
    bool spacerCleared = false;
    {
        // Both values are cleared under blockers, so the slots do not recompute from half-cleared
        // values.
        const QSignalBlocker distanceBlocker(&distance);
        const QSignalBlocker spacerBlocker(&m_distSensorToSpacer);
        if (distance.IsDefined())
            distance.SetUndefined();
        if (m_distSensorToSpacer.IsDefined())
        {
            m_distSensorToSpacer.SetUndefined();
            spacerCleared = true;
        }
    }
    // Only clearing a defined spacer distance counts as a change that is reported.
    if (spacerCleared)
        emit signalModified();
}

bool CBCoupling::SetCouplingFormat(ECouplingFormat format)
{
    // Returns false both for the current format and for a format the base refuses; neither emits a
    // signal.
    if (format == GetCouplingFormat() || !CBBaseCoupling::SetCouplingFormat(format))
        return false;
    emit signalChangeHappen(GetElementId(), 3);
    return true;
}

int CBCoupling::GetMode()
{
    CBTrain* train = Train();
    // Without a train the mode is 0.
    return train ? train->GetProperties().GetSetting2() : 0;
}

bool CBCoupling::IsAvailable(const double*, QString*)
{
    return true;
}

void CBCoupling::OnValuesChanged()
{
    emit signalModified();
}

bool CBCoupling::ValidateRpm(const double* value, void*, QString* message)
{
    QString ignored;
    // The message is optional; without one, the text goes to a local string and is dropped.
    QString& text = message ? *message : ignored;
    if (!value)
    {
        text += CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    // Any rpm from 0 up to METRIC_DISTANCE_MAX passes.
    return CBValidator::CheckRange(*value, 0.0, CBValidator::METRIC_DISTANCE_MAX, text, false,
                                   false, CBBaseValue::TypeNone);
}

bool CBCoupling::ValidateSpacerDistance(const double* value, void*, QString* message)
{
    QString ignored;
    QString& text = message ? *message : ignored;
    if (!value)
    {
        text += CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    // The spacer distance is checked against the length limit that starts at 1 mm.
    return CBValidator::CheckValue(*value, CBValidator::LimitLengthFrom1Mm, text, true, true);
}

CBValue& CBCoupling::GetRpm()
{
    return m_rpm;
}

void CBCoupling::SetRpm(double value, const QString& text)
{
    // An unchanged value and text emit nothing and leave the train's default alone.
    if (m_rpm.IsSame(value, text))
        return;
    m_rpm.SetDisplayValue(value, text);
    // New couplings in the train take this rpm through the train's default.
    if (CBTrain* train = Train())
        train->SetDefaultRpm(value, text);
    emit signalModified();
}

CBValue& CBCoupling::GetDistFromSensorToCoupling()
{
    return *m_sensorSetup.GetDistFromSensorToCoupling();
}

void CBCoupling::SetDistFromSensorToCoupling(double value, const QString& text)
{
    // The sensor setup emits its own change, which reaches slotDistFromSensorToCouplingChanged.
    m_sensorSetup.SetDistFromSensorToCoupling(value, text);
}

CBValue& CBCoupling::GetDistFromSensorToLaser()
{
    return *m_sensorSetup.GetDistFromSensorToLaser();
}

void CBCoupling::SetDistFromSensorToLaser(double value, const QString& text)
{
    m_sensorSetup.SetDistFromSensorToLaser(value, text);
}

CBValue& CBCoupling::GetDistFromSensorToSpacer()
{
    return m_distSensorToSpacer;
}

void CBCoupling::SetDistFromSensorToSpacer(double value, const QString& text)
{
    if (m_distSensorToSpacer.IsSame(value, text))
        return;
    m_distSensorToSpacer.SetDisplayValue(value, text);
    emit signalModified();
}

int CBCoupling::GetSensorPosition()
{
    return m_sensorSetup.GetSensorPosition();
}

void CBCoupling::SetSensorPosition(int position)
{
    m_sensorSetup.SetSensorPosition(position);
    emit signalChangeHappen(GetElementId(), 1);
}

int CBCoupling::GetLaserPosition()
{
    return m_sensorSetup.GetLaserPosition();
}

void CBCoupling::SetLaserPosition(int position)
{
    m_sensorSetup.SetLaserPosition(position);
    emit signalChangeHappen(GetElementId(), 2);
}

CBSensorBaseMeasurement& CBCoupling::GetSensorSetup()
{
    return m_sensorSetup;
}

bool CBCoupling::IsToleranceEnabled()
{
    return (m_flags & FLAG_TOLERANCE) != 0;
}

void CBCoupling::SetToleranceEnabled(bool enabled)
{
    if (SetFlag(FLAG_TOLERANCE, enabled))
        emit signalModified();
}

bool CBCoupling::IsTargetsEnabled()
{
    return (m_flags & FLAG_TARGETS) != 0;
}

bool CBCoupling::SetTargetsEnabled(bool enabled)
{
    // Reports success whether or not the flag changed.
    if (SetFlag(FLAG_TARGETS, enabled))
        emit signalModified();
    return true;
}

bool CBCoupling::SetFlag(int flag, bool on)
{
    // Example: with flags 0, turning FLAG_TOLERANCE on changes them and returns true; turning it
    // on a second time returns false.
    const int flags = on ? (m_flags | flag) : (m_flags & ~flag);
    if (flags == m_flags)
        return false;
    m_flags = flags;
    return true;
}

int CBCoupling::GetToleranceType()
{
    return m_toleranceType;
}

void CBCoupling::SetToleranceType(int type)
{
    if (ChangeField(m_toleranceType, type))
        emit signalModified();
}

void CBCoupling::SetToleranceEnabledAndType(bool enabled, int type)
{
    if (enabled == IsToleranceEnabled() && type == m_toleranceType)
        return;
    // Only a change of type emits signalModified; a change of the flag alone does not.
    SetFlag(FLAG_TOLERANCE, enabled);
    SetToleranceType(type);
}

CBTolerance& CBCoupling::GetTolerance()
{
    switch (m_toleranceType)
    {
    case CBTolerance::ToleranceMaxValue:
        return m_toleranceMaxValue;
    case CBTolerance::ToleranceSlidingFriction:
        return m_toleranceSlidingFriction;
    // A type that is not one of the other two falls back to the table tolerance.
    default:
        return m_toleranceTable;
    }
}

CBToleranceTable& CBCoupling::GetToleranceTable()
{
    return m_toleranceTable;
}

CBToleranceMaxValue& CBCoupling::GetToleranceMaxValue()
{
    return m_toleranceMaxValue;
}

CBToleranceSlidingFriction& CBCoupling::GetToleranceSlidingFriction()
{
    return m_toleranceSlidingFriction;
}

CBTarget& CBCoupling::GetTarget()
{
    return m_target;
}

bool CBCoupling::GetKeepTableTolerance()
{
    return m_keepTableTolerance;
}

void CBCoupling::SetKeepTableTolerance(bool keep)
{
    if (ChangeField(m_keepTableTolerance, keep))
        emit signalModified();
}

int CBCoupling::GetCurrentMeasurementMode()
{
    return m_currentMeasurementMode;
}

void CBCoupling::SetCurrentMeasurementMode(int mode)
{
    if (ChangeField(m_currentMeasurementMode, mode))
        emit signalModified();
}

int CBCoupling::GetCurrentMeasurement()
{
    return m_currentMeasurement;
}

void CBCoupling::SetCurrentMeasurement(int index)
{
    // An index out of range selects 0 and leaves the measurement mode alone. A valid index also
    // takes that measurement's mode. A signal is emitted either way.
    if (index < 0 || index >= m_measurements.size())
    {
        m_currentMeasurement = 0;
    }
    else
    {
        m_currentMeasurement = index;
        m_currentMeasurementMode = m_measurements[index]->GetMeasurementMode();
    }
    emit signalModified();
}

int CBCoupling::GetMeasurementCount()
{
    return static_cast<int>(m_measurements.size());
}

CBBaseMeasurement* CBCoupling::GetMeasurementAt(int index)
{
    // Out of range gives null instead of failing.
    return index >= 0 && index < m_measurements.size() ? m_measurements[index] : nullptr;
}

CBBaseMeasurement* CBCoupling::GetLastMeasurement()
{
    return m_measurements.isEmpty() ? nullptr : m_measurements.last();
}

QString CBCoupling::GetLastMeasurementName()
{
    CBBaseMeasurement* last = GetLastMeasurement();
    return last ? last->GetOperatorName() : QString();
}

QDateTime CBCoupling::GetLastMeasurementTime()
{
    CBBaseMeasurement* last = GetLastMeasurement();
    return last ? last->GetTime() : QDateTime();
}

CBBaseMeasurement* CBCoupling::CreateMeasurement(int kind)
{
    switch (kind)
    {
    case MeasurementDialGauge:
    {
        // A new dial-gauge measurement takes its setup from the first dial-gauge measurement
        // already in the list, if there is one.
        auto* measurement = new CBDialGaugeMeasurement(this);
        for (CBBaseMeasurement* existing : m_measurements)
        {
            if (auto* first = dynamic_cast<CBDialGaugeMeasurement*>(existing))
            {
                measurement->CopySetup(first);
                break;
            }
        }
        return measurement;
    }
    case MeasurementManual:
        return new CBManualMeasurement(this);
    case MeasurementMove:
    {
        auto* measurement = new CBMoveMeasurement(this);
        // Move and wexfold measurements start from the coupling's sensor settings. A move
        // measurement also refers back to this coupling.
        measurement->CopySettings(&m_sensorSetup);
        measurement->SetMoveCoupling(this);
        return measurement;
    }
    case MeasurementOstrel:
        return new CBOstrelMeasurement(this);
    case MeasurementTessary:
        return new CBTessaryMeasurement(this);
    case MeasurementWexfold:
    {
        auto* measurement = new CBWexfoldMeasurement(this);
        measurement->CopySettings(&m_sensorSetup);
        return measurement;
    }
    default:
        // An unknown kind gives null; Insert then reports it as not created.
        return nullptr;
    }
}

CBBaseMeasurement* CBCoupling::CopyMeasurement(const CBBaseMeasurement* source)
{
    // The kind getters are not const; asking changes nothing.
    auto* from = const_cast<CBBaseMeasurement*>(source);
    // The static_casts below rely on the reported type matching the class of the object.
    switch (from->GetMeasurementType())
    {
    case MeasurementDialGauge:
        return new CBDialGaugeMeasurement(static_cast<const CBDialGaugeMeasurement*>(source), this);
    case MeasurementManual:
        return new CBManualMeasurement(static_cast<const CBManualMeasurement*>(source), this);
    case MeasurementMove:
    {
        auto* copy = new CBMoveMeasurement(static_cast<const CBMoveMeasurement*>(source), this);
        // A copied move measurement refers to this coupling, not to the coupling of its source.
        copy->SetMoveCoupling(this);
        return copy;
    }
    case MeasurementOstrel:
        return new CBOstrelMeasurement(static_cast<const CBOstrelMeasurement*>(source), this);
    case MeasurementTessary:
        return new CBTessaryMeasurement(static_cast<const CBTessaryMeasurement*>(source), this);
    case MeasurementWexfold:
        return new CBWexfoldMeasurement(static_cast<const CBWexfoldMeasurement*>(source), this);
    default:
        return nullptr;
    }
}

CBBaseMeasurement* CBCoupling::AddMeasurement(int measurementKind, bool loading)
{
    // Limits are checked before the kind, so a full coupling reports the limit even for an unknown
    // kind.
    if (!CheckLimits())
        return nullptr;
    // The kinds from dial gauge to wexfold are taken as one continuous range.
    if (measurementKind < MeasurementDialGauge || measurementKind > MeasurementWexfold)
    {
        RaiseError(ErrorCode::Domain, MessageId::CouplingUnknownMeasurementKind,
                   QStringLiteral("AddMeasurement"), QString(QLatin1String("")));
        return nullptr;
    }
    return Insert(CreateMeasurement(measurementKind), loading);
}

CBBaseMeasurement* CBCoupling::AddMeasurement(const CBBaseMeasurement* source, bool loading)
{
    if (!source || !CheckLimits())
        return nullptr;
    auto* from = const_cast<CBBaseMeasurement*>(source);
    // A source in state 1 is refused with the busy message, and nothing is copied.
    if (from->GetState() == 1)
    {
        RaiseError(ErrorCode::Domain, MessageId::CouplingSourceMeasurementBusy,
                   QStringLiteral("AddMeasurement"), QString(QLatin1String("")));
        return nullptr;
    }
    const int kind = from->GetMeasurementType();
    if (kind < MeasurementDialGauge || kind > MeasurementWexfold)
    {
        RaiseError(ErrorCode::Domain, MessageId::CouplingUnknownMeasurementKind,
                   QStringLiteral("AddMeasurement"), QString(QLatin1String("")));
        return nullptr;
    }
    CBBaseMeasurement* copy = CopyMeasurement(source);
    if (copy)
    {
        // A copy that comes out with an error hands the error to the coupling and is deleted. The
        // list stays unchanged.
        if (const int error = copy->GetLastError(false))
        {
            SetError(error);
            delete copy;
            return nullptr;
        }
    }
    return Insert(copy, loading);
}

CBBaseMeasurement* CBCoupling::Insert(CBBaseMeasurement* measurement, bool loading)
{
    if (!measurement)
    {
        RaiseError(ErrorCode::Creation, MessageId::CouplingMeasurementNotCreated,
                   QStringLiteral("AddMeasurement"), QString(QLatin1String("")));
        return nullptr;
    }
    // While loading, the measurement is only appended. Selection, current index and history label
    // are left as the file has them.
    if (loading)
    {
        m_measurements.append(measurement);
    }
    else
    {
        CBTrain* train = Train();
        // An interactive add resets the train's history label to 0 and makes the new measurement
        // the only selected one and the current one.
        if (train && train->GetCurrentHistoryLabel() != 0)
            train->SetCurrentHistoryLabel(0);
        DeselectAllMeasurements();
        measurement->SetSelected(true);
        m_measurements.append(measurement);
        SetCurrentMeasurement(static_cast<int>(m_measurements.size()) - 1);
    }
    emit signalModified();
    // The coupling is set after appending in both paths, whatever path was taken.
    measurement->SetCoupling(this);
    return measurement;
}

bool CBCoupling::DeleteMeasurementAt(int index)
{
    CBBaseMeasurement* measurement = GetMeasurementAt(index);
    if (!measurement)
        return false;
    // A measurement linked to history is refused, so history entries never lose their measurement.
    if (measurement->HasHistoryLinks())
    {
        RaiseError(ErrorCode::Domain, MessageId::CouplingMeasurementLinked,
                   QStringLiteral("DeleteMeasurementAt"), QString(QLatin1String("")));
        return false;
    }
    m_measurements.removeAt(index);
    delete measurement;
    emit signalModified();
    // An empty list keeps index 0, which names no measurement.
    if (m_currentMeasurement >= m_measurements.size())
        SetCurrentMeasurement(std::max(0, static_cast<int>(m_measurements.size()) - 1));
    return true;
}

void CBCoupling::DeleteAllMeasurements()
{
    // Deletes the measurements but leaves the current index unchanged.
    qDeleteAll(m_measurements);
    m_measurements.clear();
    emit signalModified();
}

bool CBCoupling::CopyMeasurements(const CBCoupling* other)
{
    DeleteAllMeasurements();
    if (!other)
        return true;
    for (const CBBaseMeasurement* source : other->m_measurements)
    {
        CBBaseMeasurement* copy = CopyMeasurement(source);
        // A failure stops the copy. The measurements copied up to that point stay in the list.
        if (!copy)
            return false;
        m_measurements.append(copy);
        copy->SetCoupling(this);
        emit signalModified();
    }
    return true;
}

bool CBCoupling::CheckLimits()
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // Without settings the limit is 0, so every add is refused.
    const int limit = settings ? settings->GetInt(CBBusinessSettingsModel::ShaftMaxMeasurements) : 0;
    const int count = GetMeasurementCount();
    // Example: a settings limit of 5 with five measurements refuses the sixth. The fixed
    // MAX_MEASUREMENTS applies even when the settings allow more.
    if (count >= limit)
    {
        RaiseError(ErrorCode::SettingsLimit, MessageId::CouplingMeasurementLimit,
                   QStringLiteral("CheckLimits"),
                   CBTranslator::GetMessageText(MessageId::CouplingMeasurementLimit,
                                                {QString::number(limit)}));
        return false;
    }
    if (count >= MAX_MEASUREMENTS)
    {
        RaiseError(ErrorCode::FixedLimit, MessageId::CouplingMeasurementMaximum,
                   QStringLiteral("CheckLimits"), QString(QLatin1String("")));
        return false;
    }
    return true;
}

bool CBCoupling::HasSelectedMeasurement()
{
    return std::ranges::any_of(m_measurements,
                               [](const CBBaseMeasurement* m) { return m->IsSelected(); });
}

void CBCoupling::DeselectAllMeasurements()
{
    for (CBBaseMeasurement* measurement : m_measurements)
        measurement->SetSelected(false);
}

bool CBCoupling::CanSelectMeasurement(int index, bool checkNeighbours)
{
    if (index < 0 || index >= m_measurements.size())
        return false;
    if (!checkNeighbours)
        return true;
    // Move measurements split the list into blocks. A selection must stay within one block.
    const auto isMove = [&](int i) {
        return m_measurements[i]->GetMeasurementType() == MeasurementMove;
    };
    const auto selectedIn = [&](int from, int to) {
        for (int i = std::max(from, 0); i <= std::min(to, int(m_measurements.size()) - 1); ++i)
        {
            if (m_measurements[i]->IsSelected())
                return true;
        }
        return false;
    };
    const int last = static_cast<int>(m_measurements.size()) - 1;
    // A move can be chosen only when no measurement at all is selected.
    if (isMove(index))
        return !selectedIn(0, last);
    int moveBefore = -1;
    // Looks for the nearest move before the index; moveBefore stays −1 when there is none.
    for (int i = index - 1; i >= 0 && moveBefore < 0; --i)
        moveBefore = isMove(i) ? i : -1;
    int moveAfter = -1;
    for (int i = index + 1; i <= last && moveAfter < 0; ++i)
        moveAfter = isMove(i) ? i : -1;
    // Example: in [A, M, B, C], choosing B (index 2) is blocked when A or M is selected, and
    // allowed when only C is.
    const bool blockedBefore = moveBefore >= 0 && selectedIn(0, moveBefore);
    const bool blockedAfter = moveAfter >= 0 && selectedIn(moveAfter, last);
    return !blockedBefore && !blockedAfter;
}

void CBCoupling::UpdateMeasurementLinks(int labelId)
{
    for (CBBaseMeasurement* measurement : m_measurements)
        measurement->UpdateHistoryLink(labelId);
}

void CBCoupling::SelectMeasurementsByLabel(int labelId)
{
    for (CBBaseMeasurement* measurement : m_measurements)
        measurement->SelectByHistoryLink(labelId);
}

void CBCoupling::RemoveMeasurementLinks(int labelId)
{
    for (CBBaseMeasurement* measurement : m_measurements)
        measurement->RemoveHistoryLink(labelId);
}

bool CBCoupling::GetMeasuredResult(double out0[2], double out1[2], int labelId)
{
    // Each output holds an offset at [0] and an angle at [1]. out0 is orientation 0 and out1 is
    // orientation 1.
    double* out[2] = {out0, out1};
    double angleSum[2] = {0.0, 0.0};
    double offsetSum[2] = {0.0, 0.0};
    int summed[2] = {0, 0};
    for (CBBaseMeasurement* measurement : m_measurements)
    {
        // A label of −1 counts the selected measurements; any other value counts the measurements
        // linked to that history label.
        const bool counted =
            labelId == -1 ? measurement->IsSelected() : measurement->HasHistoryLink(labelId);
        if (!counted)
            continue;
        for (int orientation = 0; orientation < 2; ++orientation)
        {
            double offset = UNDEFINED_DOUBLE;
            double angle = UNDEFINED_DOUBLE;
            if (!measurement->GetOffset(offset, orientation) ||
                !measurement->GetAngularity(angle, orientation))
            {
                // A failed query leaves an error on the measurement. Clearing it here means one
                // bad orientation does not spoil the other.
                measurement->ClearError(false);
                continue;
            }
            if (IsDefined(offset) && IsDefined(angle))
            {
                offsetSum[orientation] += offset;
                angleSum[orientation] += angle;
                ++summed[orientation];
            }
        }
        // A move ends the block of measurements that belong together.
        if (measurement->GetMeasurementType() == MeasurementMove)
            break;
    }
    const bool angleOnly = IsAngleOnlyFormat(GetCouplingFormat());
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        out[orientation][0] = 0.0;
        out[orientation][1] = 0.0;
        // An orientation with nothing counted keeps 0 and 0. The method therefore succeeds even
        // with no measurements.
        if (summed[orientation] == 0)
            continue;
        // Example: two counted angles, 0.02 and 0.04, average to 0.03.
        out[orientation][1] = angleSum[orientation] / summed[orientation];
        if (!angleOnly)
            out[orientation][0] = offsetSum[orientation] / summed[orientation];
    }
    return true;
}

bool CBCoupling::GetTargetResult(double out0[2], double out1[2])
{
    double* out[2] = {out0, out1};
    for (double* pair : out)
        pair[0] = pair[1] = 0.0;
    // With targets disabled, the target is zero, and that counts as success.
    if (!IsTargetsEnabled())
        return true;
    const bool angleOnly = IsAngleOnlyFormat(GetCouplingFormat());
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        double angle = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        if (!m_target.GetAngle(&angle, orientation, CBTarget::SideCoupling) ||
            !m_target.GetOffset(&offset, orientation, CBTarget::SideCoupling))
        {
            // Any failed target query ends the whole result, after the target's error has been
            // cleared.
            m_target.ClearError(false);
            return false;
        }
        if (!IsDefined(angle))
            return false;
        // An undefined offset fails only in formats that use an offset.
        if (!IsDefined(offset) && !angleOnly)
            return false;
        out[orientation][1] = angle;
        out[orientation][0] = offset;
    }
    return true;
}

void CBCoupling::ApplyMachineCorrection(double out0[2], double out1[2], int resultType)
{
    CBTrain* train = Train();
    if (!train)
        return;
    // The neighbours at index − 1 and index + 1 are the machines before and after the coupling; a
    // neighbour that is not a machine is skipped.
    const int index = train->IndexOfElement(this);
    const ECouplingType type = GetCouplingType();
    const CBValue& length = GetCouplingLength();
    for (const bool before : {true, false})
    {
        auto* machine = qobject_cast<CBMachine*>(train->GetElementAt(before ? index - 1 : index + 1));
        if (!machine)
            continue;
        double vertical[2] = {0.0, 0.0};
        double horizontal[2] = {0.0, 0.0};
        // !before asks each machine for the end that faces this coupling. Vertical is orientation
        // 0 and horizontal is orientation 1.
        machine->GetCorrectionAtCoupling(!before, vertical, horizontal, resultType);
        double* out[2] = {out0, out1};
        const double* correction[2] = {vertical, horizontal};
        for (int orientation = 0; orientation < 2; ++orientation)
        {
            const double offset = correction[orientation][0];
            const double angle = correction[orientation][1];
            out[orientation][1] -= angle;
            // A universal joint takes only the angle correction, not the offset.
            if (type == TypeUniversalJoint)
                continue;
            double used = offset;
            if (type == TypeSpacerShaft)
            {
                const double halfLength = length.GetValue() / 2.0;
                // Spacer shafts carry the angle over half the length. Example: length 400 and an
                // after-machine offset of 0.1 at angle 0.001 give 0.1 + 0.2 = 0.3 to subtract.
                // Without a length the offset adds nothing.
                used = !length.IsDefined() ? 0.0
                       : before           ? offset * std::cos(angle) + angle * halfLength
                                          : offset + angle * halfLength;
            }
            out[orientation][0] -= used;
        }
    }
}

bool CBCoupling::GetResult(int resultType, double out0[2], double out1[2])
{
    // Every result type starts from zeros; an unknown type also leaves zeros and returns false.
    out0[0] = out0[1] = out1[0] = out1[1] = 0.0;
    double measured0[2] = {0.0, 0.0};
    double measured1[2] = {0.0, 0.0};
    const auto subtractFromMeasured = [&] {
        // The measured averages minus whatever out holds at this point, stored back into out.
        if (!GetMeasuredResult(measured0, measured1, -1))
            return false;
        for (int i = 0; i < 2; ++i)
        {
            out0[i] = measured0[i] - out0[i];
            out1[i] = measured1[i] - out1[i];
        }
        return true;
    };
    switch (resultType)
    {
    case ResultMeasured:
        return GetMeasuredResult(out0, out1, -1);
    case ResultTarget:
    // Target results are the target minus both neighbours' corrections.
    case ResultTargetWithThermalGrowth:
        if (!GetTargetResult(out0, out1))
            return false;
        ApplyMachineCorrection(out0, out1, resultType);
        return true;
    case ResultMeasuredMinusTarget:
    case ResultMeasuredMinusTargetWithThermalGrowth:
        if (!GetTargetResult(out0, out1))
            return false;
        ApplyMachineCorrection(out0, out1, resultType);
        return subtractFromMeasured();
    case ResultCorrection:
        // ApplyMachineCorrection leaves minus the corrections, and the sign is flipped back here.
        // Example: a correction angle of 0.02 gives 0.02.
        ApplyMachineCorrection(out0, out1, resultType);
        for (int i = 0; i < 2; ++i)
        {
            out0[i] = -out0[i];
            out1[i] = -out1[i];
        }
        return true;
    case ResultMeasuredMinusCorrection:
        // out holds minus the corrections, so the difference adds them. Example: measured 0.05
        // with a correction of 0.02 gives 0.07.
        ApplyMachineCorrection(out0, out1, resultType);
        return subtractFromMeasured();
    default:
        return false;
    }
}

bool CBCoupling::FormatResult(const double pair[2], QString& first, QString& second,
                              double* firstValue, double* secondValue)
{
    const ECouplingFormat format = GetCouplingFormat();
    const double diameter = GetCouplingDiameterValue();
    const double length = GetCouplingLength().GetValue();
    double firstResult = UNDEFINED_DOUBLE;
    double secondResult = UNDEFINED_DOUBLE;
    // pair[0] is the offset and pair[1] the angle. Both values are computed for the coupling's own
    // format, diameter and length.
    CalcFirstValue(&firstResult, format, pair[1], diameter, pair[0], length);
    CalcSecondValue(&secondResult, format, pair[1], diameter, pair[0], length);
    if (firstValue)
        *firstValue = firstResult;
    if (secondValue)
        *secondValue = secondResult;
    FormatValues(firstResult, secondResult, first, second);
    return true;
}

bool CBCoupling::GetResultTextsAndValues(int orientation, QString& first, QString& second,
                                         double* firstValue, double* secondValue, int resultType)
{
    // The texts start as undefined, so a failed result still shows something.
    first = second = QString::fromLatin1(UNDEFINED_TEXT);
    double result0[2] = {0.0, 0.0};
    double result1[2] = {0.0, 0.0};
    if (!GetResult(resultType, result0, result1))
        return false;
    return FormatResult(orientation == 0 ? result0 : result1, first, second, firstValue,
                        secondValue);
}

bool CBCoupling::GetResultTextsAndSigns(int orientation, QString& first, QString& second,
                                        bool* firstNotNegative, bool* secondNotNegative,
                                        int resultType)
{
    double firstValue = UNDEFINED_DOUBLE;
    double secondValue = UNDEFINED_DOUBLE;
    if (!GetResultTextsAndValues(orientation, first, second, &firstValue, &secondValue,
                                 resultType))
        return false;
    // Signs are set only when a result exists. On failure the sign flags are left as they were.
    SetSigns(firstValue, secondValue, firstNotNegative, secondNotNegative);
    return true;
}

bool CBCoupling::MeasurementPair(int index, int orientation, double pair[2])
{
    CBBaseMeasurement* measurement = GetMeasurementAt(index);
    if (!measurement)
        return false;
    // Fails on a missing index, a failed query or an undefined value; a failed query's error is
    // cleared first.
    if (!measurement->GetAngularity(pair[1], orientation) ||
        !measurement->GetOffset(pair[0], orientation))
    {
        measurement->ClearError(false);
        return false;
    }
    return IsDefined(pair[0]) && IsDefined(pair[1]);
}

bool CBCoupling::GetMeasurementResult(int index, int orientation, QString& first, QString& second,
                                      double* firstValue, double* secondValue)
{
    first = second = QString::fromLatin1(UNDEFINED_TEXT);
    double pair[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    if (!MeasurementPair(index, orientation, pair))
        return false;
    return FormatResult(pair, first, second, firstValue, secondValue);
}

bool CBCoupling::GetMeasurementResultSigns(int index, int orientation, QString& first,
                                           QString& second, bool* firstNotNegative,
                                           bool* secondNotNegative)
{
    double firstValue = UNDEFINED_DOUBLE;
    double secondValue = UNDEFINED_DOUBLE;
    // The signs are preset as if both values were 0, so a failure leaves both flags true.
    SetSigns(0.0, 0.0, firstNotNegative, secondNotNegative);
    if (!GetMeasurementResult(index, orientation, first, second, &firstValue, &secondValue))
        return false;
    SetSigns(firstValue, secondValue, firstNotNegative, secondNotNegative);
    return true;
}

bool CBCoupling::GetMeasuredResultTexts(int labelId, int orientation, QString& first,
                                        QString& second, double* firstValue, double* secondValue)
{
    first = second = QString::fromLatin1(UNDEFINED_TEXT);
    double result0[2] = {0.0, 0.0};
    double result1[2] = {0.0, 0.0};
    // Uses the same averaging as GetResult, but for a chosen label: −1 for the selection, or a
    // history label.
    if (!GetMeasuredResult(result0, result1, labelId))
        return false;
    return FormatResult(orientation == 0 ? result0 : result1, first, second, firstValue,
                        secondValue);
}

bool CBCoupling::GetResultSigns(int labelId, int orientation, QString& first, QString& second,
                                bool* firstNotNegative, bool* secondNotNegative)
{
    double firstValue = UNDEFINED_DOUBLE;
    double secondValue = UNDEFINED_DOUBLE;
    SetSigns(0.0, 0.0, firstNotNegative, secondNotNegative);
    if (!GetMeasuredResultTexts(labelId, orientation, first, second, &firstValue, &secondValue))
        return false;
    SetSigns(firstValue, secondValue, firstNotNegative, secondNotNegative);
    return true;
}

void CBCoupling::SetSigns(double first, double second, bool* firstNotNegative,
                          bool* secondNotNegative)
{
    if (firstNotNegative)
        *firstNotNegative = first >= 0.0;
    if (secondNotNegative)
        *secondNotNegative = second >= 0.0;
}

void CBCoupling::slotRPMChanged()
{
    CBTrain* train = Train();
    if (train && m_rpm.IsDefined())
        train->SetDefaultRpm(m_rpm.GetValue(), m_rpm.Format(true));
    emit signalModified();
}

void CBCoupling::slotDistFromSensorToCouplingChanged()
{
    // A kind of 0 means every sensor measurement takes the sensor-to-coupling distance.
    FillMissingDistance(&CBSensorBaseMeasurement::GetDistFromSensorToCoupling,
                        &CBSensorBaseMeasurement::SetDistFromSensorToCoupling, 0);
}

void CBCoupling::slotDistFromSensorToLaserChanged()
{
    // The sensor-to-laser distance goes only to tessary measurements.
    FillMissingDistance(&CBSensorBaseMeasurement::GetDistFromSensorToLaser,
                        &CBSensorBaseMeasurement::SetDistFromSensorToLaser, MeasurementTessary);
}

void CBCoupling::FillMissingDistance(CBValue* (CBSensorBaseMeasurement::*distance)(),
                                     void (CBSensorBaseMeasurement::*setDistance)(double,
                                                                                 const QString&),
                                     int onlyKind)
{
    // The display value is passed on unchanged, with an empty text.
    const double value = (m_sensorSetup.*distance)()->GetDisplayValue();
    for (CBBaseMeasurement* measurement : m_measurements)
    {
        auto* sensor = dynamic_cast<CBSensorBaseMeasurement*>(measurement);
        // Only measurements with the same sensor and laser positions, and without a distance of
        // their own, are filled. Defined distances are never overwritten.
        if (!sensor || !SameSetup(*sensor) || (sensor->*distance)()->IsDefined())
            continue;
        const bool takes = onlyKind ? sensor->GetMeasurementType() == onlyKind
                                    : sensor->IsSensorMeasurement();
        if (takes)
            (sensor->*setDistance)(value, QString(QLatin1String("")));
    }
    emit signalModified();
}

bool CBCoupling::SameSetup(const CBSensorBaseMeasurement& measurement) const
{
    return measurement.GetSensorPosition() == m_sensorSetup.GetSensorPosition() &&
           measurement.GetLaserPosition() == m_sensorSetup.GetLaserPosition();
}

void CBCoupling::slotDistFromSensorToSpacerChanged()
{
    // With the setting off, a change is only reported, and nothing is derived.
    if (IsSpacerDistanceInUse())
        UpdateDistFromSpacer();
    else
        emit signalModified();
}

void CBCoupling::slotCouplingLengthChanged()
{
    // The derived distance depends on the length too, so a change of length takes the same path.
    slotDistFromSensorToSpacerChanged();
}

void CBCoupling::UpdateDistFromSpacer()
{
    // Only the spacer type derives the sensor-to-coupling distance.
    if (GetCouplingType() != TypeSpacerShaft)
        return;
    CBValue& distance = *m_sensorSetup.GetDistFromSensorToCoupling();
    const CBValue& length = GetCouplingLength();
    if (m_distSensorToSpacer.IsDefined() && length.IsDefined())
    {
        // Example: a spacer distance of 500 with length 400 gives a sensor-to-coupling distance of
        // 300.
        distance.SetDisplayValue(m_distSensorToSpacer.GetDisplayValue() -
                                     length.GetDisplayValue() / 2.0,
                                 QString(QLatin1String("")));
    }
    else if (distance.IsDefined())
    {
        // If either input is missing, a defined derived distance is cleared without a signal.
        const QSignalBlocker blocker(&distance);
        distance.SetUndefined();
    }
    emit signalModified();
}

int CBCoupling::GetToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    // A vector tolerance rates both orientations together, so the orientation argument does not
    // narrow the rating.
    if (tolerance.IsVector())
        return GetVectorToleranceState(orientation, resultType);
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    if (!ResultOf(orientation, resultType, angle, offset))
        return STATE_OUTSIDE;
    const ECouplingType type = GetCouplingType();
    // Angle-only types are rated on the angle alone.
    if (IsAngleOnlyType(type))
        return RateValue(tolerance, ANGLE_LIMIT, orientation, angle);
    if (type == TypeSpacerShaft)
    {
        double first = UNDEFINED_DOUBLE;
        double second = UNDEFINED_DOUBLE;
        // Spacer shafts are rated on the two values of the tolerance's format, not on angle and
        // offset.
        FormatPair(tolerance, angle, offset, first, second);
        return RatePair(tolerance, FIRST_LIMIT, SECOND_LIMIT, orientation, first, second);
    }
    return RatePair(tolerance, ANGLE_LIMIT, OFFSET_LIMIT, orientation, angle, offset);
}

int CBCoupling::GetFirstValueToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    if (tolerance.IsVector())
        return GetVectorToleranceState(orientation, resultType);
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    if (!ResultOf(orientation, resultType, angle, offset))
        return STATE_OUTSIDE;
    const ECouplingType type = GetCouplingType();
    if (type == TypeSpacerShaft)
    {
        double first = UNDEFINED_DOUBLE;
        double second = UNDEFINED_DOUBLE;
        FormatPair(tolerance, angle, offset, first, second);
        return RateValue(tolerance, FIRST_LIMIT, orientation, first);
    }
    // For types with an offset, an undefined offset makes the angle rating outside too.
    if (!IsAngleOnlyType(type) && !IsDefined(offset))
        return STATE_OUTSIDE;
    return RateValue(tolerance, ANGLE_LIMIT, orientation, angle);
}

int CBCoupling::GetSecondValueToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    if (tolerance.IsVector())
        return GetVectorToleranceState(orientation, resultType);
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    const ECouplingType type = GetCouplingType();
    // Angle-only types have no second value, so it is always rated outside.
    if (!ResultOf(orientation, resultType, angle, offset) || IsAngleOnlyType(type))
        return STATE_OUTSIDE;
    if (type == TypeSpacerShaft)
    {
        double first = UNDEFINED_DOUBLE;
        double second = UNDEFINED_DOUBLE;
        FormatPair(tolerance, angle, offset, first, second);
        return RateValue(tolerance, SECOND_LIMIT, orientation, second);
    }
    if (!IsDefined(angle))
        return STATE_OUTSIDE;
    return RateValue(tolerance, OFFSET_LIMIT, orientation, offset);
}

int CBCoupling::GetVectorToleranceState(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    double angles[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    double offsets[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    for (int o = 0; o < 2; ++o)
    {
        // A failed result in either orientation rates the whole vector as outside.
        if (!ResultOf(o, resultType, angles[o], offsets[o]))
            return STATE_OUTSIDE;
    }
    const ECouplingType type = GetCouplingType();
    if (IsAngleOnlyType(type))
        return RateVectorPair(tolerance, ANGLE_LIMIT, ANGLE_LIMIT, angles, angles);
    if (type == TypeSpacerShaft)
    {
        double firsts[2];
        double seconds[2];
        for (int o = 0; o < 2; ++o)
            FormatPair(tolerance, angles[o], offsets[o], firsts[o], seconds[o]);
        return RateVectorPair(tolerance, FIRST_LIMIT, SECOND_LIMIT, firsts, seconds);
    }
    return RateVectorPair(tolerance, ANGLE_LIMIT, OFFSET_LIMIT, angles, offsets);
}

bool CBCoupling::IsNearTolerance(int orientation, int resultType)
{
    CBTolerance& tolerance = GetTolerance();
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    // Vector tolerances are never reported as near.
    if (tolerance.IsVector() || !ResultOf(orientation, resultType, angle, offset))
        return false;
    const ECouplingType type = GetCouplingType();
    if (IsAngleOnlyType(type))
    {
        const std::optional<Limits> limits = BothLimits(tolerance, ANGLE_LIMIT, orientation);
        // Near means the angle's magnitude lies in the band just beyond the acceptable limit.
        return IsDefined(angle) && limits && InBand(std::fabs(angle), Magnitudes(*limits));
    }
    LimitQuery firstQuery = ANGLE_LIMIT;
    LimitQuery secondQuery = OFFSET_LIMIT;
    double first = angle;
    double second = offset;
    if (type == TypeSpacerShaft)
    {
        firstQuery = FIRST_LIMIT;
        secondQuery = SECOND_LIMIT;
        FormatPair(tolerance, angle, offset, first, second);
    }
    std::optional<Limits> firstLimits = BothLimits(tolerance, firstQuery, orientation);
    std::optional<Limits> secondLimits = BothLimits(tolerance, secondQuery, orientation);
    if (!IsDefined(first) || !IsDefined(second) || !firstLimits || !secondLimits)
        return false;
    // The spacer formats compare signed values.
    if (type != TypeSpacerShaft)
    {
        first = std::fabs(first);
        second = std::fabs(second);
        firstLimits = Magnitudes(*firstLimits);
        secondLimits = Magnitudes(*secondLimits);
    }
    // Near when one value is in its band and the other does not go past the end of its own band.
    return (InBand(first, *firstLimits) && BelowBandEnd(second, *secondLimits)) ||
           (InBand(second, *secondLimits) && BelowBandEnd(first, *firstLimits));
}

bool CBCoupling::GetToleranceLimits(double out[2], int orientation, int level)
{
    out[0] = UNDEFINED_DOUBLE;
    out[1] = UNDEFINED_DOUBLE;
    CBTolerance& tolerance = GetTolerance();
    // out[0] is the offset limit and out[1] the angle limit. Without an angle limit there is
    // nothing to return.
    if (!tolerance.GetAngle(&out[1], orientation, level))
        return false;
    if (tolerance.GetOffset(&out[0], orientation, level))
        return IsDefined(out[0]) && IsDefined(out[1]);
    // When the offset query fails, angle-only types still succeed on the angle limit alone.
    return IsAngleOnlyType(GetCouplingType()) && IsDefined(out[1]);
}

bool CBCoupling::ResultOf(int orientation, int resultType, double& angle, double& offset)
{
    double result0[2] = {0.0, 0.0};
    double result1[2] = {0.0, 0.0};
    // The whole result for both orientations is computed on every call; only one orientation is
    // kept.
    if (!GetResult(resultType, result0, result1))
        return false;
    const double* result = orientation == 0 ? result0 : result1;
    offset = result[0];
    angle = result[1];
    return true;
}

void CBCoupling::FormatPair(CBTolerance& tolerance, double angle, double offset, double& first,
                              double& second)
{
    // Uses the tolerance's format, not the coupling's, so the values match the limits they are
    // rated against.
    const ECouplingFormat format = tolerance.GetCouplingFormat();
    const double diameter = GetCouplingDiameterValue();
    const double length = GetCouplingLength().GetValue();
    CalcFirstValue(&first, format, angle, diameter, offset, length);
    CalcSecondValue(&second, format, angle, diameter, offset, length);
}
