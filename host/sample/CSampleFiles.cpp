/*
 * Builds the sample files of the simulated instruments and the simulated-bus configuration that
 * lists them. Write wipes and recreates each instrument folder, then saves four shaft trains, a
 * tolerance table, a bore job and the Brevik's flatness jobs, each under a device name composed
 * from its filled header, and writes the configuration only after all of them are saved. The Build
 * methods fill a train or table through the model's setters and the helpers here, and fail at the
 * first step the model refuses. The business settings are a shared instance: each kind of job is
 * built under its own settings model, and the general model is put back at the end.
 */
#include "CSampleFiles.h"

#include "CAxoBusinessSettingsModel.h"
#include "CAxoFlatBusinessSettingsModel.h"
#include "CAxoHollinBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CBCoupling.h"
#include "CBFlange.h"
#include "CBHOverhaul.h"
#include "CBHistoryLabelItem.h"
#include "CBDialGaugeMeasurement.h"
#include "CBManualMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBSFFeetState.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "CBWexfoldMeasurement.h"
#include "CDeviceFileName.h"
#include "CSampleBoreJob.h"
#include "CSampleFlatnessJobs.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

#include <cmath>
#include <complex>
#include <initializer_list>

namespace
{
// Machine types of the model's list.
constexpr int motorType = 1;
constexpr int pumpType = 3;
constexpr int fanType = 4;
constexpr int gearboxType = 5;
constexpr int compressorType = 6;

// The first level of every device name DeviceName composes, ahead of the header's company, plant,
// area and train.
const char userHierarchy[] = "Service";

// Times are in the local zone of the machine that runs this, so the instant stored in a file
// depends on that zone.
QDateTime At(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::LocalTime);
}

QString Number(double value)
{
    return QString::number(value);
}

// Appends the machine after the train's last element, with or without feet; null when the model
// refuses the machine or its name.
CBMachine* AddMachine(CBTrain& train, const char* name, int type, bool feet)
{
    const int index = train.GetElementCount();
    CBMachine* machine = feet ? train.AddMachineWithFeetAt(index) : train.AddMachineAt(index);
    if (!machine || !machine->SetName(QString::fromUtf8(name), true))
        return nullptr;
    machine->SetMachineType(static_cast<CBMachine::EMachineType>(type));
    return machine;
}

// The feet at their distances from the coupling end, in mm.
bool PlaceFeet(CBMachine& machine, std::initializer_list<double> distances)
{
    // The distances go to fixations 0, 1, … in the order given; a machine with fewer fixations
    // than distances fails at the first missing one, after the earlier ones are already set.
    int index = 0;
    for (double distance : distances)
    {
        CBFixation* foot = machine.GetFixation(index++);
        if (!foot)
            return false;
        foot->SetDistance(distance, Number(distance));
    }
    return true;
}

// The coupling between the machines at left and left + 2.
CBCoupling* CouplingAfter(CBTrain& train, const CBMachine& left)
{
    // Machines and couplings alternate in the train, so the element right after a machine is its
    // coupling; qobject_cast gives null when that element is no coupling.
    return qobject_cast<CBCoupling*>(train.GetElementAt(train.IndexOfElement(&left) + 1));
}

void SetUpCoupling(CBCoupling& coupling, double diameter, double rpm, double sensorDistance)
{
    // Each value is passed with its text form, since the model keeps both.
    coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    coupling.SetCouplingDiameter(diameter, Number(diameter));
    coupling.SetRpm(rpm, Number(rpm));
    coupling.SetDistFromSensorToCoupling(sensorDistance, Number(sensorDistance));
}

// Readings of a sensor measurement on a shaft turned through the angles,
// as the sensor would give them for that misalignment (angles in rad,
// offsets in mm, vertical then horizontal) and a sensor constant of 1.
bool AddReadings(CBEllipseMeasurement& measurement, double angle0, double offset0, double angle1,
                 double offset1)
{
    using Complex = std::complex<double>;
    // The readings trace w = a·z + b·conj(z) + centre as z goes round the unit circle, with a + b
    // equal to sum and a − b to difference: at 0 degrees w is sum + centre, at 90 degrees
    // i·difference + centre, so readings at 0 and 180 differ by twice sum and readings at 90 and
    // 270 by twice difference turned a quarter turn.
    const double pi = std::acos(-1.0);
    const Complex difference(offset0, angle0);
    const Complex sum(-angle1, offset1);
    const Complex a = (sum + difference) * 0.5;
    const Complex b = (sum - difference) * 0.5;
    // A fixed shift of every reading, so the readings do not centre on zero; it drops out of the
    // difference between opposite angles.
    const Complex centre(0.04, -0.015);
    // Seven stops from 0 to 270 degrees in 45-degree steps; 315 is not taken.
    for (double degrees : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0})
    {
        const double theta = degrees * pi / 180.0;
        const Complex z(std::cos(theta), std::sin(theta));
        // For the motor and pump sample (0.00042, -0.031, -0.00018, 0.055), sum is 0.00018 +
        // 0.055i, so at 0 degrees w is 0.04018 + 0.04i and the point gets 0.04 and 0.08018.
        const Complex w = a * z + b * std::conj(z) + centre;
        // The two varying values are the imaginary part and the sum of both parts, beside the
        // fixed 0.7 and -0.2; a refused point ends the readings with false.
        if (!measurement.AddMeasuredPoint(0.7, w.imag(), -0.2, w.real() + w.imag(), degrees))
            return false;
    }
    // The result is the measurement's own calculation over the points just added.
    return measurement.Calculate(true);
}

// Null when the coupling's new measurement is of another class or its time is refused; otherwise
// it carries the coupling's sensor-to-coupling distance, value and text.
CBOstrelMeasurement* AddSensorMeasurement(CBCoupling& coupling, const QDateTime& time,
                                          const char* operatorName)
{
    auto* measurement = qobject_cast<CBOstrelMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementOstrel, false));
    if (!measurement || !measurement->SetTime(time))
        return nullptr;
    measurement->SetOperatorName(QString::fromUtf8(operatorName));
    measurement->SetDistFromSensorToCoupling(coupling.GetDistFromSensorToCoupling().GetValue(),
                                             coupling.GetDistFromSensorToCoupling().GetText());
    return measurement;
}

// A manual measurement of the coupling's results in its own format: gap and
// offset for each orientation, vertical first.
bool AddManualMeasurement(CBCoupling& coupling, const QDateTime& time, const char* operatorName,
                          double gap0, double offset0, double gap1, double offset1)
{
    auto* measurement = qobject_cast<CBManualMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementManual, false));
    if (!measurement || !measurement->SetTime(time))
        return false;
    measurement->SetOperatorName(QString::fromUtf8(operatorName));
    // Orientation 0 takes the first gap and offset, orientation 1 the second, each set through the
    // coupling; the first refusal gives false.
    return measurement->SetFromCoupling(gap0, offset0, 0, &coupling) &&
           measurement->SetFromCoupling(gap1, offset1, 1, &coupling);
}

// A Wexfold measurement turned through 150 degrees in 30-degree steps, its
// seven readings as the instrument gives them, the sensor distances of the
// coupling.
bool AddWexfoldMeasurement(CBCoupling& coupling, const QDateTime& time, const char* operatorName)
{
    auto* measurement = qobject_cast<CBWexfoldMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementWexfold, false));
    if (!measurement || !measurement->SetTime(time))
        return false;
    measurement->SetOperatorName(QString::fromUtf8(operatorName));
    // Both sensor distances are copied from the coupling, so they have to be set on the coupling
    // before this is called, as the Caldrix sample does with the sensor-to-laser distance.
    measurement->SetDistFromSensorToCoupling(coupling.GetDistFromSensorToCoupling().GetValue(),
                                             coupling.GetDistFromSensorToCoupling().GetText());
    measurement->SetDistFromSensorToLaser(coupling.GetDistFromSensorToLaser().GetValue(),
                                          coupling.GetDistFromSensorToLaser().GetText());
    measurement->SetMeasurementMode(1);
    measurement->SetSerialNumber(0, QStringLiteral("WX-30418"));
    const double readings[CBWexfoldMeasurement::READING_COUNT] = {0.021, -0.013, 0.034,
                                                                   -0.008, 0.0, 0.0, 0.012};
    // Each index gets its value in order, the zeros included.
    for (int i = 0; i < CBWexfoldMeasurement::READING_COUNT; ++i)
        measurement->SetReading(i, readings[i]);
    for (double degrees : {0.0, 30.0, 60.0, 90.0, 120.0, 150.0})
        measurement->AddAngle(degrees);
    return true;
}

// A move after the measurement: the motor's feet shimmed and shifted until
// the coupling reads nearly aligned.
bool AddMove(CBCoupling& coupling, const QDateTime& time, const char* operatorName)
{
    auto* move =
        qobject_cast<CBMoveMeasurement*>(coupling.AddMeasurement(CBCoupling::MeasurementMove, false));
    if (!move || !move->SetTime(time))
        return false;
    move->SetOperatorName(QString::fromUtf8(operatorName));
    move->SetDistFromSensorToCoupling(coupling.GetDistFromSensorToCoupling().GetValue(),
                                      coupling.GetDistFromSensorToCoupling().GetText());
    // Each orientation, 0 then 1, gets its measured angularity and offset, then a move of nine
    // tenths of each in the opposite direction: for orientation 0 that is -0.000279 for 0.00031
    // and 0.0378 for -0.042.
    for (auto [orientation, angularity, offset] :
         {std::tuple{0, 0.00031, -0.042}, std::tuple{1, -0.00012, 0.027}})
    {
        move->SetAngularity(orientation, angularity);
        move->SetOffset(orientation, offset);
        if (!move->MoveAngularity(orientation, -angularity * 0.9) ||
            !move->MoveOffset(orientation, -offset * 0.9))
            return false;
    }
    return true;
}

// A rim-and-face dial-gauge measurement with its set-up (mm) and the
// readings that give these results.
bool AddDialGaugeMeasurement(CBCoupling& coupling, const QDateTime& time, const char* operatorName)
{
    auto* measurement = qobject_cast<CBDialGaugeMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementDialGauge, false));
    if (!measurement || !measurement->SetTime(time))
        return false;
    measurement->SetOperatorName(QString::fromUtf8(operatorName));
    // Method 1 with three set-up distances, each as value and text; the result is whether the
    // model takes the four results.
    measurement->SetMethod(1);
    measurement->SetSetupDistance(0, 150, QStringLiteral("150"));
    measurement->SetSetupDistance(1, 120, QStringLiteral("120"));
    measurement->SetSetupDistance(2, 300, QStringLiteral("300"));
    return measurement->SetResults(0.00025, -0.00014, 0.038, -0.021);
}

// The measurements that are selected now are the label's.
bool LabelSelected(CBTrain& train, const char* text)
{
    if (!train.AddHistoryLabel(QString::fromUtf8(text)))
        return false;
    // The last label in the list is the one just added, and its link id ties it to whatever
    // measurements are selected at this moment, so the selection has to be set before the call.
    CBHistoryLabelItem* label = train.GetHistoryLabel(train.GetHistoryLabelCount() - 1);
    if (!label)
        return false;
    train.UpdateHistoryLinks(label->GetLinkId());
    return true;
}

void SelectLast(CBTrain& train)
{
    for (int i = 0; i < train.GetElementCount(); ++i)
    {
        // Only couplings pass the cast; in each of them just the newest measurement stays
        // selected.
        if (auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(i)))
        {
            coupling->DeselectAllMeasurements();
            if (CBBaseMeasurement* last = coupling->GetLastMeasurement())
                last->SetSelected(true);
        }
    }
}

void Describe(CBQuorvaneAxoFile& header, const char* name, const char* company, const char* plant,
              const char* area, const char* trainName, const char* comment)
{
    // Fills the header texts DeviceName reads, and the comment; other header fields such as User2
    // are left alone.
    header.SetName(QString::fromUtf8(name));
    header.SetCompany(QString::fromUtf8(company));
    header.SetPlant(QString::fromUtf8(plant));
    header.SetArea(QString::fromUtf8(area));
    header.SetTrain(QString::fromUtf8(trainName));
    header.SetComment(QString::fromUtf8(comment));
}

// The file's device name: the user hierarchy, the job strings of its header
// and its name, joined by the instrument's scheme.
QString DeviceName(const CBQuorvaneAxoFile& header, const wchar_t* extension)
{
    const CBQuorvaneAxoFile::SHeader& h = header.GetHeader();
    // The parts run from the fixed first level through company, plant, area and train; the
    // header's name and the extension are passed apart to Compose.
    std::vector<CMVString> parts{QString::fromLatin1(userHierarchy).toStdWString()};
    for (const QString* part : {&h.company, &h.plant, &h.area, &h.train})
        parts.push_back(part->toStdWString());
    return QString::fromStdWString(
        CDeviceFileName::Compose(parts, h.name.toStdWString(), extension));
}

// The instrument's own limits of one kind of job, as the module gives them
// on the PC, in place of those installed before.
void InstallSettings(CBBusinessSettingsModel* model)
{
    // The settings instance is shared, so every job built after this call is built under the model
    // just set.
    CBBusinessSettings::GetInstance()->ResetModel();
    CBBusinessSettings::GetInstance()->SetModel(model);
}

// One built-in instrument: its product id under the vendor id 0x1584, its
// BIOS identifier, its folder and its program slots (0: as many as files).
struct SSampleInstrument
{
    const char* product;
    const char* biosId;
    QString folder;
    // Zero keeps programSlots out of the instrument's entry.
    int programSlots = 0;
};

bool WriteConfig(const QString& configFile, const std::vector<SSampleInstrument>& instruments,
                 QString& error)
{
    QJsonArray described;
    for (const SSampleInstrument& instrument : instruments)
    {
        // The folder is written relative to the configuration file's folder: a brevik folder
        // beside the configuration file gives just "brevik".
        QJsonObject entry{{QStringLiteral("vendor"), QStringLiteral("0x1584")},
                          {QStringLiteral("product"), QLatin1String(instrument.product)},
                          {QStringLiteral("biosId"), QLatin1String(instrument.biosId)},
                          {QStringLiteral("userHierarchyLevel"), true},
                          {QStringLiteral("folder"),
                           QFileInfo(configFile).dir().relativeFilePath(instrument.folder)}};
        if (instrument.programSlots > 0)
            entry.insert(QStringLiteral("programSlots"), instrument.programSlots);
        described.append(entry);
    }
    // The instruments appear in the order of the vector passed in.
    const QJsonObject bus{{QStringLiteral("driver"), true},
                          {QStringLiteral("instruments"), described}};
    QFile file(configFile);
    // False when the file cannot be opened, the write reports an error or the flush fails; the
    // error then names the file and QFile's reason, and the file closes when it goes out of scope.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(QJsonDocument(bus).toJson()) >= 0 && file.flush())
        return true;
    error = QStringLiteral("%1: %2").arg(configFile, file.errorString());
    return false;
}
// The Brevik's straightness job and its 1 x 6, 3 x 4 and circular flatness
// jobs, each described as a job of the pump station.
bool WriteFlatnessJobs(const QDir& folder, QString& error)
{
    struct SFlatnessSample
    {
        const char* name;
        const wchar_t* extension;
        bool (*build)(CBOOmbrelWork&);
        const char* comment;
    };
    // The rectangular jobs go through captureless lambdas that fix the grid sizes, 6 by 1 and 4 by
    // 3, since the table holds a plain function pointer.
    const SFlatnessSample samples[] = {
        {"B2 pump bed", L"straightness", CSampleFlatnessJobs::BuildStraightness,
         "Bed of pump 2 before grouting"},
        {"T6 test bench", L"flatness",
         [](CBOOmbrelWork& work) { return CSampleFlatnessJobs::BuildRectangular(work, 6, 1); },
         "Bench edge"},
        {"T12 machine table", L"flatness",
         [](CBOOmbrelWork& work) { return CSampleFlatnessJobs::BuildRectangular(work, 4, 3); },
         "Table of the boring mill"},
        {"F8 pump flange", L"flatness", CSampleFlatnessJobs::BuildCircular,
         "Suction flange of pump 8"}};
    for (const SFlatnessSample& sample : samples)
    {
        // A fresh job for each sample, so nothing carries over from one to the next.
        CBOOmbrelWork work;
        if (sample.build(work))
        {
            Describe(work.GetFileHeader(), sample.name, "Northfield Water", "Pump station 2",
                     "Hall E", "Foundations", sample.comment);
            // The device name comes from the header just described, so Describe has to run before
            // DeviceName.
            if (work.Save(folder.filePath(DeviceName(work.GetFileHeader(), sample.extension))))
                continue;
        }
        // Reached when building or saving fails; files saved before stay in the folder, and the
        // job's last error goes into the message.
        error = QStringLiteral("the %1 sample cannot be made (error %2)")
                    .arg(QLatin1String(sample.name))
                    .arg(work.GetLastError(false));
        return false;
    }
    return true;
}
} // namespace

bool CSampleFiles::BuildMotorAndPump(CBTrain& train)
{
    CBMachine* motor = AddMachine(train, "Motor M1", motorType, true);
    CBMachine* pump = AddMachine(train, "Pump P1", pumpType, true);
    if (!motor || !pump || !PlaceFeet(*motor, {180, 620}) || !PlaceFeet(*pump, {150, 480}))
        return false;
    motor->SetStatic(true);
    // Looked up only after both machines are added; the build fails when no coupling follows the
    // motor.
    CBCoupling* coupling = CouplingAfter(train, *motor);
    if (!coupling)
        return false;
    SetUpCoupling(*coupling, 160, 1480, 120);
    coupling->SetToleranceEnabledAndType(true, CBTolerance::ToleranceTable);
    // The readings are made from vertical angle 0.00042 and offset -0.031, horizontal angle
    // -0.00018 and offset 0.055, in the radians and millimetres AddReadings takes.
    CBOstrelMeasurement* measurement =
        AddSensorMeasurement(*coupling, At(3, 12, 9, 41), "J. Okafor");
    if (!measurement || !AddReadings(*measurement, 0.00042, -0.031, -0.00018, 0.055))
        return false;
    Describe(train.GetFileHeader(), "P1 motor pump", "Northfield Water", "Pump station 2",
             "Hall A", "Line 1", "Quarterly check after bearing change");
    // Set after Describe, which does not touch User2.
    train.GetFileHeader().SetUser2(QStringLiteral("Work order 4471"));
    return true;
}

bool CSampleFiles::BuildFanDrive(CBTrain& train)
{
    CBMachine* motor = AddMachine(train, "Motor M4", motorType, true);
    CBMachine* gearbox = AddMachine(train, "Gearbox G4", gearboxType, false);
    CBMachine* fan = AddMachine(train, "Fan F4", fanType, true);
    if (!motor || !gearbox || !fan || !PlaceFeet(*motor, {200, 700}) ||
        !PlaceFeet(*fan, {300, 1100}))
        return false;
    // The gearbox is added without feet, so its one fixation is a flange, with a size of 420, a
    // bolt distance of 360 and eight bolts generated.
    auto* flange = qobject_cast<CBFlange*>(gearbox->AddFixation(0, CBFixation::TypeFlange));
    if (!flange || !flange->SetFlangeSize(420, QStringLiteral("420"), 0) ||
        !flange->SetBoltDistance(360, QStringLiteral("360"), 0) || !flange->GenerateBolts(8))
        return false;
    gearbox->SetStatic(true);

    // The motor rocks on its back right foot.
    if (!motor->SetFeetStateCount(1))
        return false;
    CBSFFeetState* softFoot = motor->GetFeetState(0);
    if (!softFoot)
        return false;
    softFoot->SetTolerance(0.05);
    // Side and fixation index each value; 0.12 at side 1, fixation 1 is the only one over the 0.05
    // tolerance.
    for (auto [side, fixation, height] :
         {std::tuple{0, 0, 0.02}, {1, 0, 0.01}, {0, 1, 0.03}, {1, 1, 0.12}})
    {
        if (!softFoot->SetMeasuredValue(side, fixation, height))
            return false;
    }

    // The input coupling follows the motor, the output coupling the gearbox.
    CBCoupling* input = CouplingAfter(train, *motor);
    CBCoupling* output = CouplingAfter(train, *gearbox);
    if (!input || !output)
        return false;
    SetUpCoupling(*input, 220, 990, 140);
    SetUpCoupling(*output, 310, 620, 160);
    // Thermal growth: the motor runs warmer than the gearbox, the fan cooler.
    if (!input->SetTargetsEnabled(true) ||
        !input->GetTarget().SetTargetValues(0.0, -0.12, 0, CBTarget::SideCoupling) ||
        !output->SetTargetsEnabled(true) ||
        !output->GetTarget().SetTargetValues(0.0002, 0.05, 0, CBTarget::SideCoupling))
        return false;
    input->SetToleranceEnabledAndType(true, CBTolerance::ToleranceTable);
    output->SetToleranceEnabledAndType(true, CBTolerance::ToleranceTable);

    // The manual measurements come first so that the As found label takes them: SelectLast leaves
    // only the newest measurement of each coupling selected, and LabelSelected ties that selection
    // to the label.
    if (!AddManualMeasurement(*input, At(5, 6, 7, 55), "R. Lindqvist", 0.18, -0.42, -0.05, 0.21) ||
        !AddManualMeasurement(*output, At(5, 6, 8, 10), "R. Lindqvist", 0.09, 0.35, 0.02, -0.16))
        return false;
    SelectLast(train);
    if (!LabelSelected(train, "As found"))
        return false;
    // These sensor measurements become each coupling's newest, so the second SelectLast and label
    // take them as the As left state.
    CBOstrelMeasurement* leftInput = AddSensorMeasurement(*input, At(5, 6, 11, 20), "R. Lindqvist");
    CBOstrelMeasurement* leftOutput =
        AddSensorMeasurement(*output, At(5, 6, 11, 34), "R. Lindqvist");
    if (!leftInput || !leftOutput ||
        !AddReadings(*leftInput, 0.00003, -0.115, -0.00002, 0.008) ||
        !AddReadings(*leftOutput, 0.00019, 0.046, 0.00001, -0.011))
        return false;
    SelectLast(train);
    if (!LabelSelected(train, "As left"))
        return false;
    Describe(train.GetFileHeader(), "F4 fan drive", "Northfield Water", "Pump station 2", "Hall B",
             "Ventilation 4", "Realigned after gearbox exchange");
    train.GetFileHeader().SetUser2(QStringLiteral("Work order 4502"));
    train.GetFileHeader().SetUser3(QStringLiteral("Gearbox serial GX-22817"));
    return true;
}

bool CSampleFiles::BuildCaldrixMotorAndPump(CBTrain& train)
{
    CBMachine* motor = AddMachine(train, "Motor M7", motorType, true);
    CBMachine* pump = AddMachine(train, "Pump P7", pumpType, true);
    if (!motor || !pump || !PlaceFeet(*motor, {160, 560}) || !PlaceFeet(*pump, {140, 450}))
        return false;
    // Both motor feet are marked fixed, and the build fails if the motor has fewer than two
    // fixations.
    for (int foot = 0; foot < 2; ++foot)
    {
        CBFixation* fixation = motor->GetFixation(foot);
        if (!fixation)
            return false;
        fixation->SetFixed(true);
    }
    CBCoupling* coupling = CouplingAfter(train, *motor);
    if (!coupling)
        return false;
    SetUpCoupling(*coupling, 180, 2950, 110);
    // Set before AddWexfoldMeasurement, which copies it from the coupling.
    coupling->SetDistFromSensorToLaser(240, QStringLiteral("240"));
    // The table filled below is enabled here; at 3000 rpm its row allows 0.0005 rad and 0.05 mm as
    // acceptable, 0.0003 rad and 0.03 mm as excellent.
    coupling->SetToleranceEnabledAndType(true, CBTolerance::ToleranceTable);
    // rpm, then angle (rad) and offset (mm) of the acceptable and the
    // excellent level.
    if (!coupling->GetToleranceTable().SetRows({{1000, 0.0009, 0.10, 0.0005, 0.06},
                                                {3000, 0.0005, 0.05, 0.0003, 0.03},
                                                {4000, 0.0004, 0.04, 0.0002, 0.02}}) ||
        !AddWexfoldMeasurement(*coupling, At(9, 3, 10, 5), "A. Moreau") ||
        !AddMove(*coupling, At(9, 3, 10, 40), "A. Moreau"))
        return false;
    // The move is added after the Wexfold measurement, so it is the coupling's newest.
    Describe(train.GetFileHeader(), "P7 cooling pump", "Northfield Water", "Pump station 2",
             "Hall D", "Cooling 7", "Aligned after motor replacement");
    train.GetFileHeader().SetUser2(QStringLiteral("Work order 4618"));
    return true;
}

bool CSampleFiles::BuildCaldrixCompressorDrive(CBTrain& train)
{
    CBMachine* motor = AddMachine(train, "Motor M9", motorType, true);
    CBMachine* gearbox = AddMachine(train, "Gearbox G9", gearboxType, false);
    CBMachine* compressor = AddMachine(train, "Compressor C9", compressorType, true);
    if (!motor || !gearbox || !compressor || !PlaceFeet(*motor, {210, 690}) ||
        !PlaceFeet(*compressor, {260, 940}))
        return false;
    auto* flange = qobject_cast<CBFlange*>(gearbox->AddFixation(0, CBFixation::TypeFlange));
    if (!flange || !flange->SetFlangeSize(380, QStringLiteral("380"), 0) ||
        !flange->SetBoltDistance(320, QStringLiteral("320"), 0) || !flange->GenerateBolts(6))
        return false;
    gearbox->SetStatic(true);
    CBCoupling* input = CouplingAfter(train, *motor);
    CBCoupling* output = CouplingAfter(train, *gearbox);
    if (!input || !output)
        return false;
    SetUpCoupling(*input, 200, 1485, 130);
    SetUpCoupling(*output, 260, 5200, 150);
    // Only the output coupling gets a measurement; the input coupling keeps its set-up alone and
    // no tolerance is enabled on either.
    if (!AddDialGaugeMeasurement(*output, At(10, 14, 13, 25), "K. Haldane"))
        return false;
    Describe(train.GetFileHeader(), "C9 compressor drive", "Northfield Water", "Pump station 2",
             "Hall D", "Air 9", "Gearbox output checked with dial gauges");
    return true;
}

bool CSampleFiles::BuildPumpTolerances(CBToleranceTable& table)
{
    table.SetKey(QStringLiteral("SAMPLE-PUMPS-1"));
    table.SetTime(At(1, 15, 14, 0));
    table.SetName(QStringLiteral("Pumps, site rules"));
    table.SetComment(QStringLiteral("Tighter than the standard table for the pump station"));
    // rpm, then angle (rad) and offset (mm) of the acceptable and the
    // excellent level.
    if (!table.SetRows({{750, 0.0010, 0.12, 0.0006, 0.07},
                        {1500, 0.0007, 0.08, 0.0004, 0.05},
                        {3000, 0.0005, 0.05, 0.0003, 0.03}}))
        return false;
    // The file header's name, not the table's, is the one DeviceName composes the file name from.
    table.GetFileHeader().SetName(QStringLiteral("Pump tolerances"));
    table.GetFileHeader().SetComment(QStringLiteral("Pump station 2"));
    return true;
}

bool CSampleFiles::Write(const QString& instrumentFolder, const QString& configFile,
                         QString& error)
{
    // The general settings, under which the shaft trains and the tolerance table are built.
    InstallSettings(new CAxoBusinessSettingsModel);
    // The Ostrel Brevik and the Caldrix instrument beside the Tolvane one;
    // the Caldrix holds ten programs.
    constexpr int caldrixProgramSlots = 10;
    // The Brevik and Caldrix folders sit beside the configuration file; the Tolvane folder is the
    // one passed in.
    const QDir sampleFolder = QFileInfo(configFile).dir();
    // The order matters: index 1 is taken below as the Brevik folder and index 2 as the Caldrix
    // folder.
    const std::vector<SSampleInstrument> instruments = {
        {"0x4100", "TOLVANE 2.10", instrumentFolder},
        {"0x4200", "OSTREL BREVIK 1.4", sampleFolder.filePath(QStringLiteral("brevik"))},
        {"0x4020", "CALDRIX 3.02", sampleFolder.filePath(QStringLiteral("caldrix")),
         caldrixProgramSlots}};
    for (const SSampleInstrument& instrument : instruments)
    {
        // Each folder is emptied and made again; a folder that does not exist yet counts as
        // removed, as QDir::removeRecursively returns true for it.
        if (!QDir(instrument.folder).removeRecursively() || !QDir().mkpath(instrument.folder))
        {
            error = QStringLiteral("%1: the folder cannot be made anew").arg(instrument.folder);
            return false;
        }
    }
    QDir folder(instrumentFolder);
    const QDir caldrix(instruments[2].folder);
    struct STrainSample
    {
        const char* what;
        bool (*build)(CBTrain&);
        // Refers to folder or caldrix, which outlive the loop.
        const QDir& into;
    };
    for (const STrainSample& sample :
         {STrainSample{"motor and pump", BuildMotorAndPump, folder},
          STrainSample{"fan drive", BuildFanDrive, folder},
          STrainSample{"Caldrix motor and pump", BuildCaldrixMotorAndPump, caldrix},
          STrainSample{"Caldrix compressor drive", BuildCaldrixCompressorDrive, caldrix}})
    {
        CBTrain train;
        // The device name is composed after the build, whose Describe fills the header it is made
        // from; every train is saved with the shaft extension.
        if (!sample.build(train) ||
            !train.Save(sample.into.filePath(DeviceName(train.GetFileHeader(), L"shaft"))))
        {
            error = QStringLiteral("the %1 sample cannot be made (error %2)")
                        .arg(QLatin1String(sample.what))
                        .arg(train.GetLastError(false));
            return false;
        }
    }
    CBToleranceTable table;
    if (!BuildPumpTolerances(table) ||
        !table.Save(folder.filePath(DeviceName(table.GetFileHeader(), L"tolerance"))))
    {
        error = QStringLiteral("the tolerance table sample cannot be made (error %1)")
                    .arg(table.GetLastError(false));
        return false;
    }
    // The bore job under the instrument's bore settings; the job goes before
    // the settings it was made under.
    InstallSettings(new CAxoHollinBusinessSettingsModel);
    // Later also carries the flatness result, so the configuration is written only when the bore
    // job and the flatness jobs were all saved.
    bool boreJobWritten = false;
    {
        // The job lives only in this block, so it is destroyed before the settings it was made
        // under are replaced.
        CBHOverhaul job;
        boreJobWritten = CSampleBoreJob::Build(job) &&
                         job.Save(folder.filePath(DeviceName(job.GetFileHeader(), L"bore")));
        if (!boreJobWritten)
            error = QStringLiteral("the bore job sample cannot be made (error %1)")
                        .arg(job.GetLastError(false));
    }
    // The Brevik's jobs under the instrument's flatness settings.
    if (boreJobWritten)
    {
        InstallSettings(new CAxoFlatBusinessSettingsModel);
        boreJobWritten = WriteFlatnessJobs(QDir(instruments[1].folder), error);
    }
    // The general settings are put back whether the jobs succeeded or not.
    InstallSettings(new CAxoBusinessSettingsModel);
    // Written only after every sample was saved; a failure before leaves error set by the step
    // that failed.
    return boreJobWritten && WriteConfig(configFile, instruments, error);
}
