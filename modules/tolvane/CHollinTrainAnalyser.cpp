/*
 * Checks a host train before it is converted to an instrument bore job and collects findings in a
 * caller's list. There are errors for content the conversion cannot handle or for limits that are
 * breached, and warnings for instrument functions the content needs. Analyse stores the train, the
 * limits and the list as members, then walks planes, bores, groups, laser setups, the preset line
 * and the element name in that order. Each check ends in Record, which attaches a detail, function
 * id, limit id and item name to a new error. Analyse returns false only when the train is not
 * exactly one hollin element; otherwise it returns true, whatever was recorded.
 */
#include "CHollinTrainAnalyser.h"

#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoTrainLimits.h"
#include "CHollinElementNames.h"
#include "CTolvaneHollinFeatures.h"

#include <algorithm>

namespace
{
using Features = CTolvaneHollinFeatures;
using Analyser = CHollinTrainAnalyser;
// Severities passed to Record; the limit check always records error.
constexpr int warning = CAxoError::SeverityWarning;
constexpr int error = CAxoError::SeverityError;

// A known measurement mode that needs a finding: its detail, the function
// the instrument needs for it (0 for none) and the severity.
struct SModeFinding
{
    int mode;
    int detail;
    int functionId;
};

// Every entry whose mode matches a measurement's mode records one warning with its detail and
// function id. The dial indicator entry carries function 0.
constexpr SModeFinding modeFindings[] = {
    {CAxoMeasurementMode::MeasurementModeDialIndicator, Analyser::DetailDialIndicator, 0},
    {12, Analyser::DetailPellox, Features::FunctionPelloxMode},
    {CAxoMeasurementMode::MeasurementModeTwoPoints, Analyser::DetailTwoPoints,
     Features::FunctionTwoPoints},
    {CAxoMeasurementMode::MeasurementModeTurbine, Analyser::DetailTurbine,
     Features::FunctionTurbine},
};

// Modes the conversion accepts; any other non-none mode is recorded as an error by AnalysePlane.
constexpr int knownModes[] = {1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// An ellipse measurement never given a mode is an oval of the instrument's
// default mode, which converts back as it came.
bool IsKnownMode(const CAxoHollinMeasurement& measurement)
{
    const int mode = measurement.GetMeasurementMode();
    // Mode none is accepted only for ellipse measurements; any other kind without a mode counts as
    // unknown.
    if (mode == CAxoMeasurementMode::MeasurementModeNone)
        return KindCast<CAxoHollinEllipseMeasurement>(&measurement) != nullptr;
    return std::find(std::begin(knownModes), std::end(knownModes), mode) != std::end(knownModes);
}

// True only if all four values (two planes by two orientations) are defined and at least one is
// nonzero. For example {0, 0.5, 0, 0} gives true, all zeros give false, and an undefined value
// gives false at once.
bool IsDefinedNonNull(const CAxoMeasPoint& point)
{
    bool nonNull = false;
    for (int plane = 0; plane < 2; ++plane)
    {
        for (int orientation = 0; orientation < 2; ++orientation)
        {
            const float value = point.GetValue(plane, orientation);
            if (CAxoSettings::IsUndefined(value))
                return false;
            nonNull = nonNull || value != 0.0f;
        }
    }
    return nonNull;
}

int TypeCount(const CAxoHollinTrainElement& element, int type)
{
    return element.GetGroupTypeCount(type);
}
} // namespace

// The findings carry their data in the impl fields; this gives no text of its own.
std::wstring CHollinTrainAnalyser::CErrorImpl::GetText() const
{
    return {};
}

bool CHollinTrainAnalyser::Analyse(CAxoTrain* train, CAxoTrainLimits* limits,
                                   CAxoListT<CAxoError, 1>& findings)
{
    // The members are set before any Record call, because Record writes into m_findings. m_element
    // is reset so that train-level findings get no item name from NameOf.
    m_train = train;
    m_limits = limits;
    m_findings = &findings;
    m_element = nullptr;
    if (!train)
    {
        Record(CodeNoTrain, error, 0, 0, 0, nullptr);
        return false;
    }
    if (train->GetCount() == 0)
    {
        Record(CodeNoElement, error, 0, 0, 0, nullptr);
        return false;
    }
    // A train with several elements is refused as a whole rather than converting only the first.
    if (train->GetCount() > 1)
    {
        Record(CodeSeveralElements, error, 0, 0, 0, nullptr);
        return false;
    }
    m_element = KindCast<CAxoHollinTrainElement>(train->GetTrainElement(0));
    if (!m_element)
    {
        // Another kind of train has nothing the bore conversion could write.
        Record(CodeNoTrain, error, 0, 0, 0, nullptr);
        return false;
    }
    const CAxoHollinTrainElement& element = *m_element;
    if (element.GetAxisNameMode() == CAxoHollinTrainElement::AxisNameModeUser)
        Record(CodeFunction, warning, DetailUserAxisNames, Features::FunctionUserAxisNames, 0,
               &element);
    if (element.GetCoordinateSystem() == 1)
        Record(CodeFunction, warning, DetailCoordinateSystem, Features::FunctionCoordinateSystem, 0,
               &element);
    // Planes are checked on their own here; AnalyseBores does not visit them again.
    for (int index = 0; index < element.GetPlaneCount(); ++index)
        AnalysePlane(*element.GetPlane(index));
    AnalyseBores();
    AnalyseGroups();
    for (int index = 0; index < element.GetLaserSetupCount(); ++index)
        AnalyseSetup(*element.GetLaserSetup(index));
    const CAxoHollinGroup* line = element.GetPresetLine();
    // A preset line counts only once presets are set; then both the function warning and the
    // preset limits apply.
    if (line->IsPresetSet())
    {
        Record(CodeFunction, warning, DetailPresetLine, Features::FunctionPresetLine, 0, line);
        CheckPresets(*line);
    }
    CheckName(element.GetName(), &element);
    // True even if error findings were recorded; the caller must inspect the list.
    return true;
}

void CHollinTrainAnalyser::AnalysePlane(const CAxoHollinPlane& plane)
{
    const int type = plane.GetType();
    // Only plane types 1 to 3 are accepted; there is no function id because no instrument function
    // covers other types.
    if (type < 1 || type > 3)
        Record(CodeFunction, error, DetailPlaneType, 0, 0, &plane);
    const int method = plane.GetCorrectionMethod();
    // Correction methods 1 and 3, or any bearing point, need the corrections function. The
    // point-count limit is then checked even when it is zero, and each point's shim count is
    // checked too.
    if (method == 1 || method == 3 || plane.GetBearingPointCount() > 0)
    {
        Record(CodeFunction, warning, DetailCorrections, Features::FunctionCorrections, 0, &plane);
        CheckLimit(static_cast<float>(plane.GetBearingPointCount()),
                   Features::LimitCorrectionPoints, &plane);
        for (int index = 0; index < plane.GetBearingPointCount(); ++index)
            CheckLimit(static_cast<float>(plane.GetBearingPoint(index)->GetShimCount()),
                       Features::LimitShims, &plane);
    }
    for (int index = 0; index < plane.GetMeasurementCount(); ++index)
    {
        const CAxoHollinMeasurement& measurement = *plane.GetMeasurement(index);
        const int mode = measurement.GetMeasurementMode();
        // An unknown mode is recorded as an error, and the modeFindings loop still runs for the
        // same mode.
        if (!IsKnownMode(measurement))
            Record(CodeFunction, error, DetailMeasurementMode, 0, 0, &plane);
        for (const SModeFinding& finding : modeFindings)
        {
            if (finding.mode == mode)
                Record(CodeFunction, warning, finding.detail, finding.functionId, 0, &plane);
        }
        if (const auto* manual = KindCast<CAxoHollinManualMeasurement>(&measurement))
        {
            for (int orientation = 0; orientation < 2; ++orientation)
                CheckLimit(manual->GetValue(orientation).GetValue(true),
                           Features::LimitManualValues, &plane);
        }
        if (const auto* sensor = KindCast<CAxoHollinSensorMeasurement>(&measurement))
        {
            if (sensor->IsLaserDriftEnabled())
                Record(CodeFunction, warning, DetailControlSensor, Features::FunctionControlSensor,
                       0, &plane);
            // Extend counts only with a usable vector: all four values defined and at least one
            // nonzero.
            if (sensor->IsExtend() && IsDefinedNonNull(sensor->GetExtendVector()))
                Record(CodeFunction, warning, DetailExtendRange, Features::FunctionExtendRange, 0,
                       &plane);
        }
        if (const auto* ellipse = KindCast<CAxoHollinEllipseMeasurement>(&measurement))
        {
            if (ellipse->GetCurveApproximation() != 0)
                Record(CodeFunction, warning, DetailEllipseApproximation,
                       Features::FunctionEllipseApproximation, 0, &plane);
        }
    }
}

void CHollinTrainAnalyser::AnalyseBores()
{
    const CAxoHollinTrainElement& element = *m_element;
    const int count = element.GetBoreCount();
    // The brackets pick the smallest bore function covering the count: 0 records nothing, 1–60
    // gives Bores60, 61–120 gives Bores120 and above 120 gives BoresMore. For example, 75 bores
    // give FunctionBores120.
    if (count > 120)
        Record(CodeFunction, error, DetailBoreCount, Features::FunctionBoresMore, 0, &element);
    else if (count > 60)
        Record(CodeFunction, error, DetailBoreCount, Features::FunctionBores120, 0, &element);
    else if (count >= 1)
        Record(CodeFunction, error, DetailBoreCount, Features::FunctionBores60, 0, &element);
    for (int index = 0; index < count; ++index)
    {
        const CAxoHollinBore& bore = *element.GetBore(index);
        const int type = bore.GetType();
        // Types outside 1–9 are errors without a function. Types 4–6 need long bores, and 1, 2 and
        // 9 need bore types; 3, 7 and 8 record nothing.
        if (type < 1 || type > 9)
            Record(CodeFunction, error, DetailBoreType, 0, 0, &bore);
        else if (type >= 4 && type <= 6)
            Record(CodeFunction, error, DetailLongBore, Features::FunctionLongBores, 0, &bore);
        else if (type == 1 || type == 2 || type == 9)
            Record(CodeFunction, error, DetailBoreTypes, Features::FunctionBoreTypes, 0, &bore);
        if (bore.GetDiameter().IsDefined())
            Record(CodeFunction, warning, DetailBoreDiameter, Features::FunctionBoreDiameter, 0,
                   &bore);
        CheckName(bore.GetName(), &bore);
        // The limits are checked whether or not the value is defined; the limits object decides
        // how the value is treated.
        CheckLimit(bore.GetDiameter().GetValue(true), Features::LimitBoreDiameter, &bore);
        CheckLimit(bore.GetPosition().GetValue(true), Features::LimitBorePosition, &bore);
        CheckLimit(bore.GetLength().GetValue(true), Features::LimitBoreLength, &bore);
        CheckPresets(bore);
    }
}

void CHollinTrainAnalyser::AnalyseGroups()
{
    const CAxoHollinTrainElement& element = *m_element;
    const int upper = TypeCount(element, CAxoHollinGroup::GroupTypeUpper);
    const int lower = TypeCount(element, CAxoHollinGroup::GroupTypeLower);
    // One group of a type needs the single-group function; two or more need the plural one.
    if (upper > 0)
        Record(CodeFunction, warning, DetailUpperGroups,
               upper > 1 ? Features::FunctionUpperGroups : Features::FunctionUpperGroup, 0,
               &element);
    if (lower > 0)
        Record(CodeFunction, warning, DetailLowerGroups,
               lower > 1 ? Features::FunctionLowerGroups : Features::FunctionLowerGroup, 0,
               &element);
    for (int index = 0; index < element.GetGroupCount(); ++index)
    {
        const CAxoHollinGroup& group = *element.GetGroup(index);
        const int type = group.GetType();
        // Groups of any type other than upper or lower are errors, but they are still name- and
        // preset-checked.
        if (type != CAxoHollinGroup::GroupTypeUpper && type != CAxoHollinGroup::GroupTypeLower)
            Record(CodeFunction, error, DetailGroupType, 0, 0, &group);
        CheckName(group.GetName(), &group);
        CheckPresets(group);
    }
}

void CHollinTrainAnalyser::AnalyseSetup(const CAxoHollinLaserSetup& setup)
{
    const int type = setup.GetType();
    // Only types 1 and 2 are accepted. Of those, the rotating setup also needs its own function.
    if (type != 1 && type != 2)
        Record(CodeFunction, error, DetailSetupType, 0, 0, &setup);
    else if (type == CAxoHollinLaserSetup::LaserSetupRotating)
        Record(CodeFunction, error, DetailRotatingLaser, Features::FunctionRotatingLaser, 0,
               &setup);
    if (setup.GetControlSensor())
        Record(CodeFunction, warning, DetailControlSensor, Features::FunctionControlSensor, 0,
               &setup);
    CheckLimit(setup.GetDriftErrorLimit().GetValue(true), Features::LimitDriftError, &setup);
    // The control sensor flag and trend points each record a warning, so a setup with both gets
    // two identical findings.
    if (setup.GetTrendPointCount() > 0)
        Record(CodeFunction, warning, DetailControlSensor, Features::FunctionControlSensor, 0,
               &setup);
    CheckName(setup.GetName(), &setup);
}

void CHollinTrainAnalyser::CheckPresets(const CAxoHollinPresetElement& element)
{
    // Sides without a reference plane are skipped. Each plane that is present checks both
    // orientations of its preset against the preset limit.
    for (int side = 0; side < CAxoHollinPresets::SIDES; ++side)
    {
        const CAxoHollinPlane* plane = element.GetReferencePlane(side);
        if (!plane)
            continue;
        for (int orientation = 0; orientation < 2; ++orientation)
            CheckLimit(element.GetPreset(plane, orientation), Features::LimitPreset, &element);
    }
}

void CHollinTrainAnalyser::CheckName(const CAxoNameValue& name, const CAxoObject* item)
{
    // The name's length, in characters, is checked against the name-length limit.
    CheckLimit(static_cast<float>(name.GetName().size()), Features::LimitNameLength, item);
}

void CHollinTrainAnalyser::CheckLimit(float value, int limitId, const CAxoObject* item)
{
    // With no limits object the code is 0; otherwise the limits object's code for this value and
    // limit id is used. Any code that is not OK is recorded as the finding's own code, with the
    // limit id and no detail or function.
    const int code = m_limits ? m_limits->CheckLimit(value, limitId) : 0;
    if (!CAxoError::IsOK(code))
        Record(code, error, 0, 0, limitId, item);
}

void CHollinTrainAnalyser::Record(int code, int severity, int detail, int functionId, int limitId,
                                  const CAxoObject* item)
{
    // Both objects are heap-allocated and passed to the finding and the list; nothing here deletes
    // them.
    auto* entry = new CAxoError(code, severity, CAxoError::FacilityModule);
    auto* impl = new CErrorImpl;
    impl->detail = detail;
    impl->functionId = functionId;
    impl->limitId = limitId;
    impl->elementName = NameOf(item);
    entry->SetErrorImplementation(impl);
    m_findings->Add(entry);
}

CMVString CHollinTrainAnalyser::NameOf(const CAxoObject* item) const
{
    // Findings without an item, or recorded before an element was found, have an empty name.
    if (!item || !m_element)
        return {};
    // A name from CHollinElementNames takes priority; numbers below are the fallback.
    CMVString name = CHollinElementNames::GetElementName(m_train, item);
    if (!name.empty())
        return name;
    const CAxoHollinTrainElement& element = *m_element;
    const auto number = [](int index)
    {
        CMVString text;
        // Indexes are shown 1-based, and a negative index (item not found) is clamped to show as
        // 1.
        text.Format(L"%d", std::max(index, 0) + 1);
        return text;
    };
    if (const auto* bore = KindCast<CAxoHollinBore>(item))
        return number(element.GetBoreIndex(bore));
    if (const auto* plane = KindCast<CAxoHollinPlane>(item))
    {
        const CAxoHollinBore* bore = plane->GetBore();
        if (!bore)
            return {};
        name = number(element.GetBoreIndex(bore));
        // A plane's name is its bore number, plus its 1-based plane rank when the bore has two or
        // more planes. For example, the second of two planes in the third bore gives "3 (2)".
        if (bore->GetPlaneCount() < 2)
            return name;
        CMVString text;
        text.Format(L"%s (%d)", name.c_str(), bore->GetPlaneIndex(plane) + 1);
        return text;
    }
    if (const auto* group = KindCast<CAxoHollinGroup>(item))
        return number(element.GetGroupTypeIndex(group));
    if (const auto* setup = KindCast<CAxoHollinLaserSetup>(item))
        return number(element.GetLaserSetupIndex(setup));
    // An item of any other kind is named 1.
    return number(0);
}
