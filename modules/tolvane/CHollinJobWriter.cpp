/*
 * Writes a Hollin train element into an instrument job. Write clears the job, fills its result
 * type and properties, then appends laser setups, bores with their planes and measurements, groups
 * and the splice table, stopping at the first step that fails. Later steps find earlier output by
 * position: SetupOf and ElementOf take a host item's index and fetch the job's setup or element at
 * that same index, and PlaneOf picks an element's plane by type and rank. Setups must therefore
 * precede measurements and splice items, and bores must precede groups and presets.
 */
#include "CHollinJobWriter.h"

#include "CAxoHollinAbsoluteMeasurement.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinMoveMeasurement.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoHollinTurbineMeasurement.h"
#include "CAxoHollinTwoPointMeasurement.h"
#include "CAxoLaserInfo.h"
#include "CAxoSensorInfo.h"
#include "CAxoTrain.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHOverhaul.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "CBHTrendPoint.h"
#include "CBaseConverter.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CConverterPCToOstrelBrevikQuillet.h"

#include <QtMath>

#include <memory>

namespace
{
using Engine = CConverterPCToOstrelBrevikQuillet;

// The host's reading of a point as the instrument orders its four values:
// plane 0 orientation 0 and 1, then plane 1.
constexpr int readingPlanes[4] = {0, 0, 1, 1};
// The instrument's value i is the host value at plane readingPlanes[i] and orientation
// readingOrientations[i]. For example, value 3 comes from plane 1, orientation 0.
constexpr int readingOrientations[4] = {0, 1, 0, 1};

// The instrument's laser fixation of a laser on a host setup of type 1
// (rotating), and of any other.
constexpr int fixationRotating = 1;
constexpr int fixationFixed = 2;

// The instrument's input modes of a manual measurement.
constexpr int inputDialReadings = 0;
constexpr int inputValues = 1;

// Turbine points stand at the four clock positions.
constexpr double turbineAngles[4] = {0, 90, 180, 270};
constexpr int clockPositions = 4;

// Every host number passes through CBaseConverter::ToDeviceDouble before the instrument receives
// it.
double Device(float value)
{
    return CBaseConverter::ToDeviceDouble(value);
}

double Device(const CAxoValue& value)
{
    return Device(value.GetValue(true));
}

QString Text(const std::wstring& text)
{
    QString out;
    CBaseConverter::AssignQString(out, text);
    return out;
}

// A name from the host: an empty host name keeps what the instrument gave.
void AssignName(QString& name, const CAxoNameValue& source)
{
    CBaseConverter::AssignQString(name, source.GetName());
}

// A point the host never took reads undefined all through.
bool IsTaken(const CAxoMeasPoint& point)
{
    // A point counts as taken as soon as any one of its four values is defined. Only all four
    // undefined makes it untaken.
    for (int index = 0; index < 4; ++index)
    {
        if (!CAxoSettings::IsUndefined(point.GetValue(readingPlanes[index], readingOrientations[index])))
            return true;
    }
    return false;
}

CBMeasuredPoint* AddPoint(CBHMeasurementXySensor& target, const CAxoMeasPoint& source,
                          double angle)
{
    // ToPoint's own angle is discarded in favour of the caller's angle, which lets turbine points
    // sit at fixed clock positions.
    const CBMeasuredPoint point = CHollinJobWriter::ToPoint(source);
    CBMeasuredPoint* added = target.AddPoint(point.GetValue1(), point.GetValue2(),
                                             point.GetValue3(), point.GetValue4(), angle);
    // A null result from the target is reported to the caller, which treats it as a refused point
    // and fails the conversion.
    if (added)
        added->SetEnabled(source.IsEnabled());
    return added;
}

CBMeasuredPoint* AddPoint(CBHMeasurementXySensor& target, const CAxoMeasPoint& source)
{
    // Host angles are in radians and instrument angles in degrees, so π/2 arrives as 90.
    return AddPoint(target, source, qRadiansToDegrees(static_cast<double>(source.GetAngle())));
}

CBHTrendPoint ToTrendPoint(const CAxoHollinTrendPoint& source)
{
    CBHTrendPoint point(source.IsCollectedInTrendScreen());
    // Only the base part is assigned, so the trend-screen flag given to the constructor survives
    // the copy.
    static_cast<CBMeasuredPoint&>(point) = CHollinJobWriter::ToPoint(source);
    point.SetDateTime(CHollinJobWriter::ToDateTime(source.GetTime()));
    return point;
}

std::unique_ptr<CBHMeasurementXy> NewOval(const CAxoHollinEllipseMeasurement& source, bool& ok)
{
    auto oval = std::make_unique<CBHMeasurementXyOval>();
    // With no mapped mode, the oval keeps the mode it was created with.
    if (const std::optional<int> mode = Engine::MapOvalMode(source.GetMeasurementMode()))
        oval->SetMeasurementMode(*mode);
    const CAxoEllipse& ellipse = source.GetEllipse();
    // The loop stops at the first refused point and leaves ok false.
    for (int index = 0; index < ellipse.GetPointCount() && ok; ++index)
        ok = AddPoint(*oval, *ellipse.GetPoint(index)) != nullptr;
    oval->SetAlgorithm(Engine::MapOvalAlgorithm(source.GetCurveApproximation()));
    return oval;
}

std::unique_ptr<CBHMeasurementXy> NewManual(const CAxoHollinMeasurement& source)
{
    auto manual = std::make_unique<CBHMeasurementXyManual>();
    // A dial-indicator source supplies its four clock readings, and a manual one its two
    // orientation values. Any other class gets an empty manual measurement with its default input
    // mode.
    if (const auto* dial = KindCast<CAxoHollinDialIndicatorMeasurement>(&source))
    {
        manual->SetInputMode(inputDialReadings);
        for (int position = 0; position < clockPositions; ++position)
            manual->GetRadialReading(position).SetValue(Device(dial->GetRadialReading(position)));
    }
    else if (const auto* values = KindCast<CAxoHollinManualMeasurement>(&source))
    {
        manual->SetInputMode(inputValues);
        for (int orientation = 0; orientation < 2; ++orientation)
            manual->GetValue(orientation).SetValue(Device(values->GetValue(orientation)));
    }
    return manual;
}

std::unique_ptr<CBHMeasurementXy> NewMove(const CAxoHollinMoveMeasurement& source, bool& ok)
{
    auto move = std::make_unique<CBHMeasurementXyMove>();
    const int mode = source.GetMeasurementMode();
    // Host mode 9 gives direction 0 and mode 10 gives direction 1. Any other mode, including
    // MeasurementModeMove, gives direction 2.
    move->SetDirection(mode == 9 ? 0 : (mode == 10 ? 1 : 2));
    move->SetMoveMode(source.IsMoveMode() ? 1 : 0);
    move->SetSensorDistance(Device(source.GetSensorDistance()));
    move->SetMoveValues(CBHResultXy(Device(source.GetMoveValue(0)), Device(source.GetMoveValue(1))));
    for (int index = 0; index < 2 && ok; ++index)
    {
        const CAxoMeasPoint& reading = source.GetReadingPoint(index);
        // An untaken reading point is left out rather than added as undefined values.
        if (IsTaken(reading))
            ok = AddPoint(*move, reading) != nullptr;
    }
    return move;
}

template <class Target, int N, class Source>
std::unique_ptr<CBHMeasurementXy> NewPoints(const Source& source, const double* angles, bool& ok)
{
    auto target = std::make_unique<Target>();
    for (int index = 0; index < N && ok; ++index)
    {
        // A clock position never read stays empty.
        const CAxoMeasPoint& point = source.GetPoint(index);
        if (IsTaken(point))
            ok = (angles ? AddPoint(*target, point, angles[index]) : AddPoint(*target, point)) !=
                 nullptr;
    }
    return target;
}

// The instrument measurement of a host measurement, by its mode; null for a
// mode (or a class) the instrument has no measurement for. ok turns false
// when the instrument refuses a point.
std::unique_ptr<CBHMeasurementXy> NewMeasurement(const CAxoHollinMeasurement& source, bool& ok)
{
    switch (source.GetMeasurementMode())
    {
    case 0: // an ellipse never given a mode: an oval of the instrument's default
    case 1:
    case 2:
    case 4:
    case 12:
        // The mode alone is not enough; the source must also be the matching class. Otherwise the
        // result is null and ok stays true, so the measurement is skipped.
        if (const auto* ellipse = KindCast<CAxoHollinEllipseMeasurement>(&source))
            return NewOval(*ellipse, ok);
        return nullptr;
    case CAxoMeasurementMode::MeasurementModeDialIndicator:
    case CAxoMeasurementMode::MeasurementModeManual:
        return NewManual(source);
    case CAxoMeasurementMode::MeasurementModeMove:
    case 9:
    case 10:
        if (const auto* move = KindCast<CAxoHollinMoveMeasurement>(&source))
            return NewMove(*move, ok);
        return nullptr;
    case CAxoMeasurementMode::MeasurementModeAbsolute:
        if (const auto* absolute = KindCast<CAxoHollinAbsoluteMeasurement>(&source))
        {
            auto target = std::make_unique<CBHMeasurementXyAbsolute>();
            // An absolute measurement holds a single point, and a refusal of that point fails the
            // conversion.
            ok = AddPoint(*target, absolute->GetPoint()) != nullptr;
            return target;
        }
        return nullptr;
    case CAxoMeasurementMode::MeasurementModeTwoPoints:
        if (const auto* two = KindCast<CAxoHollinTwoPointMeasurement>(&source))
            return NewPoints<CBHMeasurementXyTwoPoints, 2>(*two, nullptr, ok);
        return nullptr;
    case CAxoMeasurementMode::MeasurementModeTurbine:
        if (const auto* turbine = KindCast<CAxoHollinTurbineMeasurement>(&source))
            return NewPoints<CBHMeasurementXyOrthodoxTurbine, clockPositions>(*turbine,
                                                                             turbineAngles, ok);
        return nullptr;
    default:
        return nullptr;
    }
}

void WriteSensorData(const CAxoHollinSensorMeasurement& source, const CBHLaserSetup& setup,
                     CBHMeasurementXySensor& target)
{
    target.GetTemperature().SetValue(Device(source.GetTemperature()));
    target.SetBasementAngle(Device(source.GetTrainBasementAngle()));
    // The extend vector is written only when the source uses one and at least one of its values is
    // defined.
    if (source.IsExtend() && IsTaken(source.GetExtendVector()))
    {
        // Only the readings: the instrument's vector has no angle of its own.
        const CBMeasuredPoint readings = CHollinJobWriter::ToPoint(source.GetExtendVector());
        target.SetExtendVector(CBMeasuredPoint(readings.GetValue1(), readings.GetValue2(),
                                               readings.GetValue3(), readings.GetValue4(), 0.0));
    }
    // Drift needs at least two trend points, of which only the first and last are used. With one
    // point or none, the drift points stay as they were.
    if (source.GetTrendPointCount() > 1)
    {
        target.SetDriftStartPoint(ToTrendPoint(*source.GetTrendPoint(0)));
        target.SetDriftEndPoint(ToTrendPoint(*source.GetTrendPoint(source.GetTrendPointCount() - 1)));
    }
    CBHMeasuringUnit& unit = target.GetMeasuringUnit();
    unit.EnableSensor();
    // The sensor type comes from the laser setup's sensor, not from the measurement. It stays
    // unset when the setup has no sensor.
    if (const CBHMeasuringUnit* sensor = setup.GetSensor())
        unit.SetSensorType(sensor->GetSensorType());
    unit.SetAveraging(source.GetAveraging());
    unit.SetSensorSerialNumber(Text(source.GetSerialNumber()));
}
} // namespace

CHollinJobWriter::CHollinJobWriter(const CAxoTrain& train, const CAxoHollinTrainElement& source,
                                   CBHOverhaul& target)
    : m_train(train), m_source(source), m_target(target)
{
}

QDateTime CHollinJobWriter::ToDateTime(std::int64_t time)
{
    // The host's null time becomes an invalid QDateTime. Any other value is read as seconds since
    // the epoch, in UTC.
    if (time == CAxoSettings::NULL_TIME)
        return {};
    return QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
}

CBMeasuredPoint CHollinJobWriter::ToPoint(const CAxoMeasPoint& source)
{
    double values[4];
    for (int index = 0; index < 4; ++index)
        values[index] = Device(source.GetValue(readingPlanes[index], readingOrientations[index]));
    const float angle = source.GetAngle();
    CBMeasuredPoint point(values[0], values[1], values[2], values[3],
                          CAxoSettings::IsUndefined(angle)
                              ? Device(angle)
                              : qRadiansToDegrees(static_cast<double>(angle)));
    point.SetEnabled(source.IsEnabled());
    return point;
}

bool CHollinJobWriter::Write()
{
    // Clearing first makes the job's setups and elements start at index 0, which SetupOf and
    // ElementOf rely on when they reuse host indices.
    Clear();
    WriteResultType();
    WriteProperties();
    // The && chain stops at the first failing step, so the parts after it stay as Clear left them.
    return WriteSetups() && WriteBores() && WriteGroups() && WriteSplice();
}

void CHollinJobWriter::Clear()
{
    m_target.GetStructure().Clear();
    // Setups taken out of the list would stay the job's hidden children.
    while (m_target.GetLaserSetupCount() > 0)
        m_target.RemoveLaserSetupById(m_target.GetLaserSetup(0)->GetId());
    m_target.GetSplice().Reset();
}

void CHollinJobWriter::WriteResultType()
{
    CBHResultType& result = m_target.GetResultType();
    const int reference = m_source.GetReferenceType();
    result.SetReferenceLine(Engine::MapReferenceLine(reference));
    result.SetOptimizing(Engine::MapOptimizing(reference));
    // The line preset is always set to 1, whatever the host holds.
    result.SetLinePreset(1);
    result.SetViewType(Engine::MapResultViewType(m_source.GetViewType()));
    result.SetType(Engine::MapResultType(m_train.GetResultType()));
}

void CHollinJobWriter::WriteProperties()
{
    const CAxoHollinDeviceCompatibility& record = m_source.GetDevCompatibility();
    CBHOverhaulProperties& properties = m_target.GetProperties();
    properties.SetVisibleDistances(record.GetVisibleDistances());
    properties.SetViewType(record.GetViewType());
    properties.SetOptionA(record.GetOptionA());
    properties.SetCoordinateSystem(Engine::MapCoordinateSystem(m_source.GetCoordinateSystem()));
    properties.SetOptionB(record.GetOptionB());
    properties.SetScaling(record.GetScaling());
    properties.GetFirstScale().SetValue(Device(record.GetFirstScale()));
    properties.GetSecondScale().SetValue(Device(record.GetSecondScale()));
    properties.SetLabelsVH(Engine::MapLabelsVH(m_source.GetAxisNameMode()));
    properties.SetFirstUserAxisLabel(Text(m_source.GetUserAxisLabel(0)));
    properties.SetSecondUserAxisLabel(Text(m_source.GetUserAxisLabel(1)));
    properties.SetOptionBits(record.GetOptionI());
    properties.SetCycleFlags(record.GetOptionJ());
    properties.SetOptionD(record.GetOptionD());
    properties.SetOptionC(record.GetOptionC());
    // An averaging index outside 0 to 27 leaves the instrument's sample count unchanged.
    if (const std::optional<int> samples = Engine::MapAveraging(record.GetFirstAveraging()))
        properties.SetFirstAveraging(*samples);
    if (const std::optional<int> samples = Engine::MapAveraging(record.GetSecondAveraging()))
        properties.SetSecondAveraging(*samples);
    properties.SetOptionE(record.GetOptionE());
    properties.SetOptionF(record.GetOptionF());
    properties.SetOptionG(record.GetOptionG());
    properties.SetOptionH(record.GetOptionH());
    if (record.IsLowResolution())
        properties.SetLowResolution();
    else
        properties.SetHighResolution();
    properties.RaiseVersion(record.GetVersion());
    m_target.GetStructure().GetNameGenerator().SetNamingSchema(
        Engine::MapNamingSchema(m_source.GetNamingSchema()));
    // Name and serial number go through AssignName, so an empty host value leaves the instrument's
    // current one.
    QString name = properties.GetName();
    AssignName(name, m_source.GetName());
    properties.SetName(name);
    QString serial = properties.GetSerialNumber();
    AssignName(serial, m_source.GetSerialNumber());
    properties.SetSerialNumber(serial);
}

bool CHollinJobWriter::WriteSetups()
{
    for (int index = 0; index < m_source.GetLaserSetupCount(); ++index)
    {
        const CAxoHollinLaserSetup& source = *m_source.GetLaserSetup(index);
        // Setups are appended in host order, so job setup i is host setup i; SetupOf depends on
        // this.
        CBHLaserSetup* target = m_target.AddLaserSetup(Engine::MapLaserSetupType(source.GetType()));
        target->SetSelected(source.IsSelected());
        QString name = target->GetName();
        AssignName(name, source.GetName());
        target->SetName(name);
        target->SetDateTime(ToDateTime(source.GetTime()));
        // The setup's trend points are replaced by the host's, not merged with them.
        target->RemoveAllTrendPoints();
        for (int point = 0; point < source.GetTrendPointCount(); ++point)
            target->AddTrendPoint(ToTrendPoint(*source.GetTrendPoint(point)));
        if (const CAxoMeasuringUnit* laser = source.GetLaser())
        {
            target->CreateLaser();
            WriteUnit(*laser, *target->GetLaser());
            // Only a laser gets a fixation: rotating for the host's rotating setup type and fixed
            // for every other type.
            target->GetLaser()->SetLaserFixation(
                source.GetType() == CAxoHollinLaserSetup::LaserSetupRotating ? fixationRotating
                                                                              : fixationFixed);
        }
        if (const CAxoMeasuringUnit* sensor = source.GetSensor())
        {
            target->CreateSensor();
            WriteUnit(*sensor, *target->GetSensor());
        }
        if (const CAxoMeasuringUnit* control = source.GetControlSensor())
        {
            target->CreateControlSensor();
            WriteUnit(*control, *target->GetControlSensor());
        }
        target->SetControlSensorEnabled(source.IsControlSensorEnabled());
        target->SetDirection(Engine::MapSetupDirection(source.GetDirection()));
        target->GetDriftErrorLimit().SetValue(Device(source.GetDriftErrorLimit()));
    }
    // Always returns true, since no step in the loop can fail.
    return true;
}

void CHollinJobWriter::WriteUnit(const CAxoMeasuringUnit& source, CBHMeasuringUnit& target) const
{
    target.GetPosition().SetValue(Device(source.GetPosition()));
    // The unit has one serial number, written to both its laser part and its sensor part when both
    // exist.
    const QString serial = Text(source.GetSerialNumber());
    if (const CAxoLaserInfo* laser = source.GetLaserInfo())
    {
        target.EnableLaser();
        target.SetLaserType(Engine::MapLaserType(laser->GetType()));
        target.SetLaserSerialNumber(serial);
    }
    if (const CAxoSensorInfo* sensor = source.GetSensorInfo())
    {
        target.EnableSensor();
        target.SetSensorType(Engine::MapSensorType(sensor->GetType()));
        target.SetSensorSerialNumber(serial);
        target.SetAveraging(sensor->GetAveraging());
    }
    target.SetAddress(source.GetAddress());
    target.SetPort(source.GetPort());
    target.SetBluetoothAddress(source.GetBluetoothAddress());
    target.SetBluetoothDeviceName(Text(source.GetBluetoothDeviceName()));
}

bool CHollinJobWriter::WriteBores()
{
    CBHOverhaulStructure& structure = m_target.GetStructure();
    for (int index = 0; index < m_source.GetBoreCount(); ++index)
    {
        const CAxoHollinBore& source = *m_source.GetBore(index);
        // Elements are added in host bore order. When AddElement returns null, that bore is
        // skipped together with its planes and presets.
        CBHElement* target = structure.AddElement(Engine::MapElementType(source.GetType()),
                                                  Device(source.GetPosition()),
                                                  Text(source.GetName().GetName()));
        if (!target)
            continue;
        target->SetAutoName(source.GetName().IsAutoName());
        QString angleText;
        // The angle is sent both as a number and as the host's text converted by ToDeviceText.
        CBaseConverter::ToDeviceText(angleText, source.GetAngle().GetText());
        target->SetAngle(Device(source.GetAngle()), angleText);
        target->SetPresetEnabled(source.IsPresetEnabled());
        target->SetCircularShape(source.GetShape() == CAxoHollinBore::ShapeCircular);
        // Host planes are taken last first, and each is matched to an existing plane of the
        // element through PlaneOf. A host plane with no match is skipped, but a plane whose
        // measurements fail stops the write.
        for (int plane = source.GetPlaneCount() - 1; plane >= 0; --plane)
        {
            const CAxoHollinPlane& hostPlane = *source.GetPlane(plane);
            CBHMeasurementPlane* instrumentPlane = PlaneOf(&hostPlane);
            if (instrumentPlane && !WritePlane(hostPlane, *instrumentPlane))
                return false;
        }
        // Presets come after the planes because WritePresets looks planes up through PlaneOf.
        if (!WritePresets(source, target->GetLinePreset()))
            return false;
    }
    return true;
}

bool CHollinJobWriter::WritePlane(const CAxoHollinPlane& source, CBHMeasurementPlane& target)
{
    target.SetPosition(Device(source.GetPosition()));
    target.SetDiameter(Device(source.GetDiameter()));
    target.SetCorrectionMethod(Engine::MapCorrectionMethod(source.GetCorrectionMethod()));
    target.SetIncluded(source.IsIncluded());
    // The support points are rebuilt from the host's bearing points.
    target.RemoveAllSupportPoints();
    for (int index = 0; index < source.GetBearingPointCount(); ++index)
        target.AddSupportPoint(Device(source.GetBearingPoint(index)->GetValue()), false);
    for (int index = 0; index < source.GetMeasurementCount(); ++index)
    {
        if (!WriteMeasurement(*source.GetMeasurement(index), target))
            return false;
    }
    return true;
}

bool CHollinJobWriter::WriteMeasurement(const CAxoHollinMeasurement& source,
                                        CBHMeasurementPlane& target)
{
    CBHLaserSetup* setup = SetupOf(source.GetLaserSetup());
    // A measurement whose laser setup is not one of the train element's setups is skipped without
    // failing.
    if (!setup)
        return true;
    bool ok = true;
    std::unique_ptr<CBHMeasurementXy> measurement = NewMeasurement(source, ok);
    // A refused point fails the conversion, whereas a mode with no instrument measurement is only
    // skipped.
    if (!ok)
        return false;
    if (!measurement)
        return true;
    measurement->SetLaserSetup(setup);
    measurement->Select(source.IsSelected());
    measurement->SetDateTime(ToDateTime(source.GetTime()));
    const auto* sensorSource = KindCast<CAxoHollinSensorMeasurement>(&source);
    auto* sensorTarget = qobject_cast<CBHMeasurementXySensor*>(measurement.get());
    // Sensor data is written only when both the host measurement and the instrument measurement
    // are sensor kinds.
    if (sensorSource && sensorTarget)
        WriteSensorData(*sensorSource, *setup, *sensorTarget);
    target.AddMeasurement(*measurement, false);
    return true;
}

bool CHollinJobWriter::WriteGroups()
{
    CBHOverhaulStructure& structure = m_target.GetStructure();
    for (int index = 0; index < m_source.GetGroupCount(); ++index)
    {
        const CAxoHollinGroup& source = *m_source.GetGroup(index);
        // Groups follow the bores because their first and last bores are looked up as job elements
        // by index. A bore that cannot be found passes null.
        CBHGroup* target = structure.AddGroup(Engine::MapGroupType(source.GetType()),
                                              ElementOf(source.GetFirstBore()),
                                              ElementOf(source.GetLastBore()),
                                              Text(source.GetName().GetName()));
        if (!target)
            continue;
        target->SetAutoName(source.GetName().IsAutoName());
        target->SetPresetEnabled(source.IsPresetEnabled());
        // Only a user-set prefix is written, so an automatic one is left to the instrument.
        if (!source.GetPrefix().IsAutoName())
            target->SetPrefix(Text(source.GetPrefix().GetName()));
        target->SetAngleValue(Device(source.GetAngle()));
        target->SetPosition(Device(source.GetPosition()));
        if (!WritePresets(source, target->GetLinePreset()))
            return false;
    }
    // After the groups, the train element's preset line fills the job's own line preset.
    return WritePresets(*m_source.GetPresetLine(), m_target.GetLinePreset());
}

bool CHollinJobWriter::WriteSplice()
{
    CBHSpliceTable& table = m_target.GetSplice().GetSpliceTable();
    const CAxoHollinSpliceTable& source = m_source.GetSpliceTable();
    for (int index = 0; index < source.GetCount(); ++index)
    {
        const CAxoHollinSpliceTableItem& item = *source.GetAt(index);
        CBHSpliceTableItem* target = table.AddItem();
        // Setup and plane references are resolved to the job's ids. A reference that cannot be
        // resolved stays unset on the item.
        if (const CBHLaserSetup* reference = SetupOf(item.GetReferenceSetup()))
            target->SetReferenceSetupId(reference->GetId());
        if (const CBHLaserSetup* setup = SetupOf(item.GetLaserSetup()))
            target->SetLaserSetupId(setup->GetId());
        target->SetMethod(Engine::MapSpliceMethod(item.GetMethod()));
        for (int axis = 0; axis < 2; ++axis)
            target->SetTransformation(axis, Device(item.GetSlope(axis)), Device(item.GetOffset(axis)));
        for (int plane = 0; plane < item.GetPlaneCount(); ++plane)
        {
            if (const CBHMeasurementPlane* found = PlaneOf(item.GetPlane(plane)))
                target->AddPlaneId(found->GetId());
        }
    }
    return true;
}

bool CHollinJobWriter::WritePresets(const CAxoHollinPresetElement& source,
                                    CBHLinePreset& target) const
{
    for (int side = 0; side < CAxoHollinPresets::SIDES; ++side)
    {
        // An unset side keeps what the instrument set.
        const CAxoHollinPlane* plane = source.GetReferencePlane(side);
        if (!plane)
            continue;
        const CBHMeasurementPlane* found = PlaneOf(plane);
        // A side naming a plane the job lacks fails the whole write. WriteBores, by contrast,
        // skips unmatched planes.
        if (!found)
            return false;
        target.SetPlaneId(side, found->GetId());
        for (int orientation = 0; orientation < 2; ++orientation)
            target.SetPreset(orientation, side, Device(source.GetPreset(plane, orientation)));
    }
    return true;
}

CBHElement* CHollinJobWriter::ElementOf(const CAxoHollinBore* bore) const
{
    // The host bore index is reused as the job element index, which holds while WriteBores adds
    // elements in the same order after Clear.
    const int index = bore ? m_source.GetBoreIndex(bore) : -1;
    return index < 0 ? nullptr : m_target.GetStructure().GetElement(index);
}

CBHLaserSetup* CHollinJobWriter::SetupOf(const CAxoHollinLaserSetup* setup) const
{
    const int index = setup ? m_source.GetLaserSetupIndex(setup) : -1;
    // The host setup index is reused as the job setup index, which WriteSetups keeps true by
    // appending in host order.
    return index < 0 ? nullptr : m_target.GetLaserSetup(index);
}

CBHMeasurementPlane* CHollinJobWriter::PlaneOf(const CAxoHollinPlane* plane) const
{
    const CAxoHollinBore* bore = plane ? plane->GetBore() : nullptr;
    const CBHElement* element = ElementOf(bore);
    if (!element)
        return nullptr;
    // rank is the plane's position among its bore's planes of the same type. Rank 1 picks the
    // second job plane whose type maps back to the host plane's type.
    const int rank = bore->GetPlaneTypeIndex(plane);
    int seen = 0;
    for (CBHMeasurementPlane* candidate :
         m_target.GetStructure().GetPlanesOfElement(element->GetId()))
    {
        // Job plane types are mapped back to host types with the reverse converter's MapPlaneType,
        // so the comparison is made in host terms.
        if (CConverterOstrelBrevikToPCQuillet::MapPlaneType(element->GetType(),
                                                           candidate->GetType()) != plane->GetType())
            continue;
        if (seen++ == rank)
            return candidate;
    }
    return nullptr;
}
