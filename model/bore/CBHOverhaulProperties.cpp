/*
 * Holds the display and device settings of a bore job and moves them to and from an archive. Init
 * sets every default and ties the angle and both scales to slotChildModified. Each setter compares
 * first and emits signalModified only on a change; the exceptions are the plain stores of option
 * bits, cycle flags and OptionD. Reading clamps the enumerated and counted fields only after the
 * whole frame is read, and only a clean read switches the class-wide resolution of CBHResultXy.
 * The helpers in the anonymous namespace map enum values to translated texts and add the
 * fine-length unit to axis labels.
 */
#include "CBHOverhaulProperties.h"

#include "BoreSettings.h"
#include "CBArchive.h"
#include "CBBusinessSettingsModel.h"
#include "CBHResultXy.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "MessageIds.h"
#include "SameText.h"
#include "Undefined.h"

namespace
{
// Default user labels, and the labels of mode 2 and of every unknown mode.
constexpr int verticalText = 10053;
constexpr int horizontalText = 10054;
// Axis labels of modes 0 and 1.
constexpr int secondAxisTexts[] = {10055, 10056};
// Indexed by the mode value, so entry 0 belongs to LabelsXY and entry 1 to LabelsHV;
// GetFirstAxisLabelByMode and GetSecondAxisLabelByMode only index them for those two modes.
constexpr int firstAxisTexts[] = {10057, 10058};

// Each text array is indexed by the enum value it names, so entry i must stay the text of value i;
// TextOf and the name lists depend on that order.
constexpr int orderTexts[] = {10059, 10060};
constexpr int visibleDistancesTexts[] = {10061, 10062};
constexpr int coordinateSystemTexts[] = {10063, 10064};
constexpr int labelsTexts[] = {10065, 10066, 10067, 10068};
constexpr int scalingTexts[] = {10069, 10070, 10071};
constexpr int viewTypeTexts[] = {10072, 10073};

// The cycle flags follow the bit test of IsCycleEntryEnabled, bit 1 << entry: 0x5 enables entries
// 0 and 2, and 0x3 enables entries 0 and 1.
constexpr int defaultOptionBits = 0x7;
constexpr int defaultCycleFlags = 0x5;
constexpr int alternativeCycleFlags = 0x3;
// Cycle entries 0 to 3 have one bit each; a file keeps no others.
constexpr int cycleFlagsMask = 0xF;
// These are also the fallback when a file holds a zero or negative averaging count.
constexpr int defaultFirstAveraging = 128;
constexpr int defaultSecondAveraging = 512;

// Both scale bounds are inclusive in ValidateScale. The angle bounds are inclusive in SetAngle.
constexpr double scaleLow = 0.005;
constexpr double scaleHigh = 1000.0;
constexpr int scaleDecimals = 3;
constexpr double angleLow = 0.0;
constexpr double angleHigh = 90.0;

// The entry that follows each one in the cycle 0, 3, 1, 2.
constexpr int nextCycleEntry[] = {3, 2, 0, 1};

// Translates every id in array order, so the list lines up position by position with the matching
// Get...List.
template <std::size_t N> QStringList Texts(const int (&textIds)[N])
{
    QStringList texts;
    for (int textId : textIds)
        texts.append(GetTranslatedString(textId));
    return texts;
}

// The index is checked before use, so a negative or too large value gives an empty string instead
// of reading past the array; for example, TextOf(orderTexts, 2) is empty.
template <std::size_t N> QString TextOf(const int (&textIds)[N], int value)
{
    return value >= 0 && value < int(N) ? GetTranslatedString(textIds[value])
                                        : QString(QLatin1String(""));
}

// Inclusive at both ends; InRange(3, 1, 3) is true.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The serial number and the name start as this text until they are set or read.
QString UndefinedText()
{
    return QString::fromLatin1(UNDEFINED_TEXT);
}

// "label[unit]"; metric while no settings singleton exists.
QString WithFineUnit(const QString& label)
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    const int system = settings ? settings->GetUnitSystem() : int(CQVUnit::UnitMetric);
    return QStringLiteral("%1[%2]").arg(label, CQVUnit::GetFineUnitName(system));
}
} // namespace

CBHOverhaulProperties::CBHOverhaulProperties(QObject* parent, const char* name)
    : CBObject(parent, name)
{
    Init();
}

// Delegating runs Init first, so the fields that Assign leaves out (cycle flags, OptionC, OptionD)
// keep their defaults. A null source gives a plain default object.
CBHOverhaulProperties::CBHOverhaulProperties(const CBHOverhaulProperties* source, QObject* parent,
                                             const char* name)
    : CBHOverhaulProperties(parent, name)
{
    if (source)
        Assign(*source);
}

CBHOverhaulProperties::~CBHOverhaulProperties()
{
    // A value tells its listeners when it goes: not this object, half gone.
    for (CBValue* value : {&m_angle, &m_firstScale, &m_secondScale})
        disconnect(value, nullptr, this, nullptr);
}

void CBHOverhaulProperties::Init()
{
    m_order = OrderForward;
    m_angle.SetValueType(CBBaseValue::TypeAngle);
    m_angle.SetDisplayValue(0.0, QLatin1String(""));

    m_visibleDistances = DistancesShown;
    m_viewType = ViewStandard;
    m_optionA = true;
    m_coordinateSystem = CoordinatesNormal;
    m_optionB = false;
    m_scaling = ScalingAutomatic;

    InitScale(m_firstScale);
    InitScale(m_secondScale);

    m_labelsVH = LabelsXY;
    m_secondUserAxisLabel = GetTranslatedString(verticalText);
    m_firstUserAxisLabel = GetTranslatedString(horizontalText);
    m_optionBits = defaultOptionBits;
    m_serialNumber = UndefinedText();
    m_name = UndefinedText();

    // The settings choose one of two default sets: alternative gives cycle flags 0x3 and OptionD
    // 2, otherwise the flags are 0x5 and OptionD is 1.
    const bool alternative = QueryBoreBool(CBBusinessSettingsModel::BoreAlternativeDefaults);
    m_cycleFlags = alternative ? alternativeCycleFlags : defaultCycleFlags;
    m_optionC = 1;
    m_optionD = alternative ? 2 : 1;

    m_version = 0;
    m_lowResolution = true;
    m_optionE = 1;
    m_firstAveraging = defaultFirstAveraging;
    m_secondAveraging = defaultSecondAveraging;
    m_optionF = 3;
    m_optionG = false;
    m_optionH = false;

    // Disconnecting first keeps a single connection per value, because Qt adds a duplicate
    // connection when Init runs again. A change inside any of the three values then reaches
    // slotChildModified.
    for (CBValue* value : {&m_firstScale, &m_secondScale, &m_angle})
    {
        disconnect(value, &CBValue::signalModified, this,
                   &CBHOverhaulProperties::slotChildModified);
        connect(value, &CBValue::signalModified, this, &CBHOverhaulProperties::slotChildModified);
    }
}

// The display value is set to 1 only while the value still has the plain length type. A scale that
// already became a fine length keeps its number, and only its decimals and validator are set
// again.
void CBHOverhaulProperties::InitScale(CBValue& scale)
{
    if (scale.GetValueType() == CBBaseValue::TypeLength)
        scale.SetDisplayValue(1.0, QLatin1String(""));
    scale.SetValueType(CBBaseValue::TypeFineLength);
    scale.SetDecimals(scaleDecimals);
    scale.SetValidator(&ValidateScale, this);
}

int CBHOverhaulProperties::GetClassId()
{
    return ClassId::CBHOverhaulProperties;
}

bool CBHOverhaulProperties::Serialize(CBArchive& ar)
{
    // When the frame header does not match, nothing is read or written and the archive state is
    // the answer; EndObject closes only a frame that was opened.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
        Read(ar);
    else
        Write(ar);
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

void CBHOverhaulProperties::Read(CBArchive& ar)
{
    // Enumerated and counted fields go through locals so each can be checked before it reaches a
    // member. The angle, scales, labels, option bits, texts and the remaining booleans are read
    // straight into members without a check.
    qint32 order = 0, visibleDistances = 0, viewType = 0, coordinateSystem = 0, scaling = 0;
    qint32 labelsVH = 0, cycleFlags = 0, optionD = 0, optionC = 0;
    qint32 firstAveraging = 0, secondAveraging = 0, optionE = 0, optionF = 0;
    bool lowResolution = false;
    // This stream order is the file format; Write must keep exactly the same sequence, which is
    // not the member order.
    ar >> order >> m_angle >> visibleDistances >> viewType >> m_optionA >> coordinateSystem >>
        m_optionB >> scaling >> m_firstScale >> m_secondScale >> labelsVH >> m_firstUserAxisLabel >>
        m_secondUserAxisLabel >> m_optionBits >> m_serialNumber >> m_name >> cycleFlags >>
        optionD >> optionC >> lowResolution >> firstAveraging >> secondAveraging >> optionE >>
        optionF >> m_optionG >> m_optionH >> m_version;

    // An out-of-range value falls back. For example, a stored order 5 becomes OrderForward, and a
    // visibleDistances of 7 becomes DistancesHidden, not the DistancesShown default of Init.
    m_order = InRange(order, OrderForward, OrderReverse) ? order : OrderForward;
    m_visibleDistances = InRange(visibleDistances, DistancesHidden, DistancesShown)
                             ? visibleDistances
                             : DistancesHidden;
    m_viewType = InRange(viewType, ViewStandard, ViewAlternative) ? viewType : ViewStandard;
    m_coordinateSystem = InRange(coordinateSystem, CoordinatesNormal, CoordinatesMirrored)
                             ? coordinateSystem
                             : CoordinatesNormal;
    m_scaling = InRange(scaling, ScalingAutomatic, ScalingPerAxis) ? scaling : ScalingAutomatic;
    m_labelsVH = InRange(labelsVH, LabelsXY, LabelsUser) ? labelsVH : LabelsXY;
    // Bits above entry 3 are dropped: a stored 0x15 becomes 0x5.
    m_cycleFlags = cycleFlags & cycleFlagsMask;
    // An out-of-range OptionD keeps the value already in the member, whether that is the default
    // of Init or the result of an earlier read.
    if (InRange(optionD, 1, 2))
        m_optionD = optionD;
    // OptionC takes only 1, 2 or 4; a stored 0 or 3 becomes 1.
    m_optionC = optionC == 1 || optionC == 2 || optionC == 4 ? optionC : 1;
    m_lowResolution = lowResolution;
    m_firstAveraging = firstAveraging > 0 ? firstAveraging : defaultFirstAveraging;
    m_secondAveraging = secondAveraging > 0 ? secondAveraging : defaultSecondAveraging;
    m_optionE = InRange(optionE, 1, 2) ? optionE : 1;
    m_optionF = InRange(optionF, 1, 3) ? optionF : 3;
    // A file that failed to read leaves the results of other jobs as they are shown.
    if (!ar.IsOk())
        return;
    // The resolution is switched on CBHResultXy for the whole class, so loading one job changes it
    // for every result. The member flag was set above without going through SetLowResolution, so
    // no signal is sent.
    if (m_lowResolution)
        CBHResultXy::SetLowResolution();
    else
        CBHResultXy::SetHighResolution();
}

void CBHOverhaulProperties::Write(CBArchive& ar)
{
    // Must mirror Read field for field; adding a field means inserting it at the same place in
    // both.
    ar << m_order << m_angle << m_visibleDistances << m_viewType << m_optionA << m_coordinateSystem
       << m_optionB << m_scaling << m_firstScale << m_secondScale << m_labelsVH
       << m_firstUserAxisLabel << m_secondUserAxisLabel << m_optionBits << m_serialNumber << m_name
       << m_cycleFlags << m_optionD << m_optionC << m_lowResolution << m_firstAveraging
       << m_secondAveraging << m_optionE << m_optionF << m_optionG << m_optionH << m_version;
}

// Copies field by field and emits nothing. The angle type is forced to angle before the angle is
// copied. The resolution flag is copied without calling CBHResultXy.
void CBHOverhaulProperties::Assign(const CBHOverhaulProperties& other)
{
    m_order = other.m_order;
    m_angle.SetValueType(CBBaseValue::TypeAngle);
    m_angle = other.m_angle;
    m_visibleDistances = other.m_visibleDistances;
    m_viewType = other.m_viewType;
    m_optionA = other.m_optionA;
    m_coordinateSystem = other.m_coordinateSystem;
    m_optionB = other.m_optionB;
    m_scaling = other.m_scaling;
    m_firstScale = other.m_firstScale;
    m_secondScale = other.m_secondScale;
    m_labelsVH = other.m_labelsVH;
    m_firstUserAxisLabel = other.m_firstUserAxisLabel;
    m_secondUserAxisLabel = other.m_secondUserAxisLabel;
    m_optionBits = other.m_optionBits;
    m_serialNumber = other.m_serialNumber;
    m_name = other.m_name;
    m_lowResolution = other.m_lowResolution;
    m_firstAveraging = other.m_firstAveraging;
    m_secondAveraging = other.m_secondAveraging;
    m_optionE = other.m_optionE;
    m_optionF = other.m_optionF;
    m_optionG = other.m_optionG;
    m_optionH = other.m_optionH;
    m_version = other.m_version;
}

// This is the only copy path that signals, and it signals exactly once, however many fields
// changed.
CBHOverhaulProperties& CBHOverhaulProperties::operator=(const CBHOverhaulProperties& other)
{
    Assign(other);
    emit signalModified();
    return *this;
}

// ChangeField decides whether the value differs; the signal follows only when it reports a change,
// so setting the same value twice emits once.
template <typename T> void CBHOverhaulProperties::SetIfChanged(T& field, const T& value)
{
    if (ChangeField(field, value))
        emit signalModified();
}

// Strings compare with SameText instead of ==, so a new text that SameText treats as equal is
// neither stored nor signalled.
template <> void CBHOverhaulProperties::SetIfChanged(QString& field, const QString& value)
{
    if (SameText(field, value))
        return;
    field = value;
    emit signalModified();
}

int CBHOverhaulProperties::GetOrder() const
{
    return m_order;
}

void CBHOverhaulProperties::SetOrder(int order)
{
    SetIfChanged(m_order, order);
}

CBValue& CBHOverhaulProperties::GetAngle()
{
    return m_angle;
}

// Only operator!= is used for the comparison, so an equal angle emits nothing. A defined value
// outside 0 to 90 is dropped without a signal, so 90 is taken and 90.5 ignored, while an undefined
// angle always passes the range check.
void CBHOverhaulProperties::SetAngle(const CBValue& angle)
{
    if (!(m_angle != angle))
        return;
    if (angle.IsDefined() && (angle.GetValue() < angleLow || angle.GetValue() > angleHigh))
        return;
    m_angle = angle;
    emit signalModified();
}

int CBHOverhaulProperties::GetVisibleDistances() const
{
    return m_visibleDistances;
}

void CBHOverhaulProperties::SetVisibleDistances(int visibleDistances)
{
    SetIfChanged(m_visibleDistances, visibleDistances);
}

int CBHOverhaulProperties::GetViewType() const
{
    return m_viewType;
}

void CBHOverhaulProperties::SetViewType(int viewType)
{
    SetIfChanged(m_viewType, viewType);
}

bool CBHOverhaulProperties::GetOptionA() const
{
    return m_optionA;
}

void CBHOverhaulProperties::SetOptionA(bool on)
{
    SetIfChanged(m_optionA, on);
}

bool CBHOverhaulProperties::GetOptionB() const
{
    return m_optionB;
}

void CBHOverhaulProperties::SetOptionB(bool on)
{
    SetIfChanged(m_optionB, on);
}

int CBHOverhaulProperties::GetCoordinateSystem() const
{
    return m_coordinateSystem;
}

void CBHOverhaulProperties::SetCoordinateSystem(int coordinateSystem)
{
    SetIfChanged(m_coordinateSystem, coordinateSystem);
}

int CBHOverhaulProperties::GetScaling() const
{
    return m_scaling;
}

void CBHOverhaulProperties::SetScaling(int scaling)
{
    SetIfChanged(m_scaling, scaling);
}

CBValue& CBHOverhaulProperties::GetFirstScale()
{
    return m_firstScale;
}

const CBValue& CBHOverhaulProperties::GetFirstScale() const
{
    return m_firstScale;
}

CBValue& CBHOverhaulProperties::GetSecondScale()
{
    return m_secondScale;
}

const CBValue& CBHOverhaulProperties::GetSecondScale() const
{
    return m_secondScale;
}

int CBHOverhaulProperties::GetLabelsVH() const
{
    return m_labelsVH;
}

void CBHOverhaulProperties::SetLabelsVH(int mode)
{
    SetIfChanged(m_labelsVH, mode);
}

void CBHOverhaulProperties::SetFirstUserAxisLabel(const QString& label)
{
    SetIfChanged(m_firstUserAxisLabel, label);
}

void CBHOverhaulProperties::SetSecondUserAxisLabel(const QString& label)
{
    SetIfChanged(m_secondUserAxisLabel, label);
}

// Modes 0 and 1 index the first-axis array. Mode 3 returns the user's own text untranslated. Mode
// 2, and any other number, gives the default horizontal text.
QString CBHOverhaulProperties::GetFirstAxisLabelByMode(int mode) const
{
    switch (mode)
    {
    case LabelsXY:
    case LabelsHV:
        return GetTranslatedString(firstAxisTexts[mode]);
    case LabelsUser:
        return m_firstUserAxisLabel;
    default:
        return GetTranslatedString(horizontalText);
    }
}

// The same split as for the first axis, with the vertical text as the fallback.
QString CBHOverhaulProperties::GetSecondAxisLabelByMode(int mode) const
{
    switch (mode)
    {
    case LabelsXY:
    case LabelsHV:
        return GetTranslatedString(secondAxisTexts[mode]);
    case LabelsUser:
        return m_secondUserAxisLabel;
    default:
        return GetTranslatedString(verticalText);
    }
}

QString CBHOverhaulProperties::GetFirstAxisLabel() const
{
    return GetFirstAxisLabelByMode(m_labelsVH);
}

QString CBHOverhaulProperties::GetSecondAxisLabel() const
{
    return GetSecondAxisLabelByMode(m_labelsVH);
}

// The unit is looked up at call time, so the text follows a change of the unit system without any
// signal from this object.
QString CBHOverhaulProperties::GetFirstAxisLabelWithUnit() const
{
    return WithFineUnit(GetFirstAxisLabel());
}

QString CBHOverhaulProperties::GetSecondAxisLabelWithUnit() const
{
    return WithFineUnit(GetSecondAxisLabel());
}

int CBHOverhaulProperties::GetOptionBits() const
{
    return m_optionBits;
}

void CBHOverhaulProperties::SetOptionBits(int bits)
{
    m_optionBits = bits;
}

bool CBHOverhaulProperties::TestOptionBits(int mask) const
{
    return (m_optionBits & mask) != 0;
}

void CBHOverhaulProperties::ChangeOptionBits(int mask, bool set)
{
    // For example, setting mask 0x2 on 0x5 gives 0x7, and clearing 0x4 from 0x7 gives 0x3. A
    // result equal to the old bits emits nothing.
    SetIfChanged(m_optionBits, set ? m_optionBits | mask : m_optionBits & ~mask);
}

QString CBHOverhaulProperties::GetSerialNumber() const
{
    return m_serialNumber;
}

void CBHOverhaulProperties::SetSerialNumber(const QString& serialNumber)
{
    SetIfChanged(m_serialNumber, serialNumber);
}

QString CBHOverhaulProperties::GetName() const
{
    return m_name;
}

void CBHOverhaulProperties::SetName(const QString& name)
{
    SetIfChanged(m_name, name);
}

int CBHOverhaulProperties::GetCycleFlags() const
{
    return m_cycleFlags;
}

void CBHOverhaulProperties::SetCycleFlags(int flags)
{
    m_cycleFlags = flags;
}

// Works by subtracting or adding mask rather than by bit operations, so with a one-bit mask it
// toggles. For example, flags 0x5 with mask 0x4 become 0x1 and the answer is true; with mask 0x2
// they become 0x7 and the answer is false.
bool CBHOverhaulProperties::ToggleCycleEntry(int mask)
{
    if (m_cycleFlags & mask)
    {
        m_cycleFlags -= mask;
        return true;
    }
    m_cycleFlags += mask;
    return false;
}

bool CBHOverhaulProperties::TestCycleFlags(int mask) const
{
    return (m_cycleFlags & mask) != 0;
}

bool CBHOverhaulProperties::IsCycleEntryEnabled(int entry) const
{
    // Entries outside 0 to 3 count as disabled, which also keeps the shift within the four flag
    // bits.
    return InRange(entry, 0, 3) && (m_cycleFlags & (1 << entry)) != 0;
}

// Follows the cycle table for at most four steps, so every entry is tried once and current comes
// last. With flags 0x5 and current 0 it tries 3, then 1, then 2, and answers 2. From 2 it reaches
// 0 at once. An out-of-range current answers 2 without looking at the flags.
int CBHOverhaulProperties::GetNextCycleEntry(int current) const
{
    constexpr int noneEnabled = 2;
    if (!InRange(current, 0, 3))
        return noneEnabled;
    int entry = current;
    for (int tried = 0; tried < 4; ++tried)
    {
        entry = nextCycleEntry[entry];
        if (IsCycleEntryEnabled(entry))
            return entry;
    }
    return noneEnabled;
}

int CBHOverhaulProperties::GetOptionC() const
{
    return m_optionC;
}

void CBHOverhaulProperties::SetOptionC(int option)
{
    SetIfChanged(m_optionC, option);
}

int CBHOverhaulProperties::GetOptionD() const
{
    return m_optionD;
}

void CBHOverhaulProperties::SetOptionD(int option)
{
    m_optionD = option;
}

bool CBHOverhaulProperties::IsLowResolution() const
{
    return m_lowResolution;
}

bool CBHOverhaulProperties::IsHighResolution() const
{
    return !m_lowResolution;
}

// Only a real switch changes CBHResultXy and emits; calling it again is a no-op.
void CBHOverhaulProperties::SetLowResolution()
{
    if (m_lowResolution)
        return;
    m_lowResolution = true;
    CBHResultXy::SetLowResolution();
    emit signalModified();
}

// The mirror of SetLowResolution: it clears the flag and switches the class to high resolution
// only when the flag was set.
void CBHOverhaulProperties::SetHighResolution()
{
    if (!m_lowResolution)
        return;
    m_lowResolution = false;
    CBHResultXy::SetHighResolution();
    emit signalModified();
}

int CBHOverhaulProperties::GetFirstAveraging() const
{
    return m_firstAveraging;
}

void CBHOverhaulProperties::SetFirstAveraging(int samples)
{
    SetIfChanged(m_firstAveraging, samples);
}

int CBHOverhaulProperties::GetSecondAveraging() const
{
    return m_secondAveraging;
}

void CBHOverhaulProperties::SetSecondAveraging(int samples)
{
    SetIfChanged(m_secondAveraging, samples);
}

int CBHOverhaulProperties::GetOptionE() const
{
    return m_optionE;
}

void CBHOverhaulProperties::SetOptionE(int option)
{
    SetIfChanged(m_optionE, option);
}

int CBHOverhaulProperties::GetOptionF() const
{
    return m_optionF;
}

void CBHOverhaulProperties::SetOptionF(int option)
{
    SetIfChanged(m_optionF, option);
}

bool CBHOverhaulProperties::GetOptionG() const
{
    return m_optionG;
}

void CBHOverhaulProperties::SetOptionG(bool on)
{
    SetIfChanged(m_optionG, on);
}

bool CBHOverhaulProperties::GetOptionH() const
{
    return m_optionH;
}

void CBHOverhaulProperties::SetOptionH(bool on)
{
    SetIfChanged(m_optionH, on);
}

int CBHOverhaulProperties::GetVersion() const
{
    return m_version;
}

// With version 5 stored, RaiseVersion(3) and RaiseVersion(5) do nothing; RaiseVersion(6) stores 6
// and signals.
void CBHOverhaulProperties::RaiseVersion(int version)
{
    if (version <= m_version)
        return;
    m_version = version;
    emit signalModified();
}

QString CBHOverhaulProperties::GetOrderName(int order)
{
    return TextOf(orderTexts, order);
}

QString CBHOverhaulProperties::GetCoordinateSystemName(int coordinateSystem)
{
    return TextOf(coordinateSystemTexts, coordinateSystem);
}

// Built from GetOrderList, so the names keep the list order and each name is looked up by its
// value.
QStringList CBHOverhaulProperties::GetOrderNames()
{
    QStringList names;
    for (EOrder order : GetOrderList())
        names.append(GetOrderName(order));
    return names;
}

QStringList CBHOverhaulProperties::GetCoordinateSystemNames()
{
    QStringList names;
    for (ECoordinateSystem coordinateSystem : GetCoordinateSystemList())
        names.append(GetCoordinateSystemName(coordinateSystem));
    return names;
}

// These read their arrays directly, so each array length must match its list: three scaling texts
// for three values, four label texts for four.
QStringList CBHOverhaulProperties::GetVisibleDistancesNames()
{
    return Texts(visibleDistancesTexts);
}

QStringList CBHOverhaulProperties::GetViewTypeNames()
{
    return Texts(viewTypeTexts);
}

QStringList CBHOverhaulProperties::GetScalingNames()
{
    return Texts(scalingTexts);
}

QStringList CBHOverhaulProperties::GetLabelsVHNames()
{
    return Texts(labelsTexts);
}

QList<CBHOverhaulProperties::EOrder> CBHOverhaulProperties::GetOrderList()
{
    return {OrderForward, OrderReverse};
}

QList<CBHOverhaulProperties::EVisibleDistances> CBHOverhaulProperties::GetVisibleDistancesList()
{
    return {DistancesHidden, DistancesShown};
}

QList<CBHOverhaulProperties::EViewType> CBHOverhaulProperties::GetViewTypeList()
{
    return {ViewStandard, ViewAlternative};
}

QList<CBHOverhaulProperties::ECoordinateSystem> CBHOverhaulProperties::GetCoordinateSystemList()
{
    return {CoordinatesNormal, CoordinatesMirrored};
}

QList<CBHOverhaulProperties::EScaling> CBHOverhaulProperties::GetScalingList()
{
    return {ScalingAutomatic, ScalingCommon, ScalingPerAxis};
}

QList<CBHOverhaulProperties::ELabelsVH> CBHOverhaulProperties::GetLabelsVHList()
{
    return {LabelsXY, LabelsHV, LabelsWords, LabelsUser};
}

// A null message pointer sends the text to a local that is discarded, so callers may pass null.
// The context argument is not used. A null value is rejected with the no-value message before any
// range check.
bool CBHOverhaulProperties::ValidateScale(const double* value, void*, QString* message)
{
    QString unused;
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    return CBValidator::CheckRange(*value, scaleLow, scaleHigh, text, true, true,
                                   CBBaseValue::TypeFineLength);
}
