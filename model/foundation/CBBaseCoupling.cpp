/*
 * Keeps one shaft coupling's geometry (diameter and length), its type and format, and a measured
 * angle and offset for each of two orientations. It converts between those stored results and the
 * two values a format shows, in both directions. The result getters run Check, read the stored
 * angle and offset, and apply the format's formula. SetValues inverts those formulas for typed-in
 * values. Validators bound in Init, or called with a coupling, test typed-in values against limits
 * that depend on the format and diameter. The type limits which formats may be chosen, so the type
 * must be set before the format.
 */
#include "CBBaseCoupling.h"

#include "CBArchive.h"
#include "CBBaseMeasurement.h"
#include "CBBusinessSettings.h"
#include "CBMath.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QObject>

#include <array>
#include <initializer_list>

namespace
{
// How a value of a format is shown: an angle in mrad, a length in mm or mils.
enum class Shown
{
    None,
    Angle,
    Length
};

// One row per format: the message ids of its two values' names and how each value is shown. A
// second value of Shown::None marks a format with a single value.
struct FormatRow
{
    int firstName; // message id of the value's name; 0 for none
    int secondName;
    Shown first;
    Shown second;
};

// Indexed by the format's enum value. IsKnownFormat bounds every index into it, so a format past
// its end has no names, units or texts.
constexpr std::array<FormatRow, 11> formatTable{{
    {MessageId::CouplingAngleName, 0, Shown::Angle, Shown::None},
    {MessageId::CouplingGapName, 0, Shown::Length, Shown::None},
    {MessageId::CouplingAngleName, MessageId::CouplingOffsetName, Shown::Angle, Shown::Length},
    {MessageId::CouplingGapName, MessageId::CouplingOffsetName, Shown::Length, Shown::Length},
    {MessageId::CouplingOffsetBName, MessageId::CouplingOffsetAName, Shown::Length, Shown::Length},
    {MessageId::CouplingGapAName, MessageId::CouplingGapBName, Shown::Length, Shown::Length},
    {MessageId::CouplingAngleName, MessageId::CouplingAngleName, Shown::Angle, Shown::Angle},
    {MessageId::CouplingGapName, MessageId::CouplingOffsetName, Shown::Length, Shown::Length},
    {MessageId::CouplingGapName, MessageId::CouplingOffsetName, Shown::Length, Shown::Length},
    {MessageId::CouplingAngleName, MessageId::CouplingOffsetName, Shown::Angle, Shown::Length},
    {MessageId::CouplingAngleName, MessageId::CouplingOffsetName, Shown::Angle, Shown::Length},
}};

// Orientations are indexes 0 and 1 into m_angle and m_offset; every orientation loop and bounds
// test uses this count.
constexpr int ORIENTATIONS = 2;
// Typed-in angles are mrad.
constexpr double MILLI = 1000.0;
// The unit whose name an angle value shows.
constexpr int ANGLE_UNIT = CQVUnit::UnitRadian;

bool IsKnownFormat(int format)
{
    // Must pass before formatTable is indexed by a format.
    return format >= 0 && format < static_cast<int>(formatTable.size());
}

bool IsOrientation(int orientation)
{
    return orientation >= 0 && orientation < ORIENTATIONS;
}

bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}

// Returns true for an empty list.
bool AllDefined(std::initializer_list<double> values)
{
    for (const double x : values)
    {
        if (!IsDefined(x))
            return false;
    }
    return true;
}

bool IsOneOf(int format, std::initializer_list<int> formats)
{
    for (const int f : formats)
    {
        if (f == format)
            return true;
    }
    return false;
}

CBBusinessSettings* SettingsIfAny()
{
    return CBBusinessSettings::PeekInstance();
}

// 1 without a settings instance.
int UnitSystem()
{
    CBBusinessSettings* settings = SettingsIfAny();
    return settings ? settings->GetUnitSystem() : CQVUnit::UnitMetric;
}

double LengthToShown(double mm, int unitSystem)
{
    // In any system other than metric, lengths are shown in mils through Mm2Mils.
    return unitSystem == CQVUnit::UnitMetric ? mm : CQVUnit::Mm2Mils(mm);
}

// Turns a stored value (radians or mm) into a shown one. For example 0.002 rad gives 2 mrad. An
// undefined value stays undefined, and Shown::None gives undefined, so a one-value format's second
// shown value is always undefined.
double ToShown(double x, Shown shown, int unitSystem)
{
    if (!IsDefined(x))
        return UNDEFINED_DOUBLE;
    switch (shown)
    {
    case Shown::Angle:
        return x * MILLI;
    case Shown::Length:
        return LengthToShown(x, unitSystem);
    default:
        return UNDEFINED_DOUBLE;
    }
}

// Inverse of ToShown for typed-in values. It has no undefined test, so the caller must replace an
// undefined value first. Anything but Angle is handled as a length.
double FromShown(double x, Shown shown, bool metric)
{
    if (shown == Shown::Angle)
        return x / MILLI;
    return metric ? x : CQVUnit::Mils2Mm(x);
}

// An empty text for a value the format does not have.
QString ShownText(double x, Shown shown, int angleDecimals, int lengthDecimals)
{
    if (shown == Shown::None)
        return QString(QLatin1String(""));
    if (!IsDefined(x))
        return QString::fromLatin1(UNDEFINED_TEXT);
    return CQVDouble::ToString(x, shown == Shown::Angle ? angleDecimals : lengthDecimals);
}

// The length unit follows the settings' unit system. Without a settings instance the text is
// empty, whereas UnitSystem falls back to metric.
QString UnitText(Shown shown)
{
    switch (shown)
    {
    case Shown::Angle:
        return CQVUnit::GetFineUnitName(ANGLE_UNIT);
    case Shown::Length:
    {
        CBBusinessSettings* settings = SettingsIfAny();
        return settings ? CQVUnit::GetFineUnitName(settings->GetUnitSystem()) : QString();
    }
    default:
        return QString();
    }
}

QString NameText(int messageId)
{
    // Message id 0 means the value has no name, which gives an empty text.
    return messageId != 0 ? CBTranslator::GetMessageText(messageId) : QString();
}

// A limit in a range message: six significant digits at most.
QString LimitText(double limit)
{
    return QStringLiteral("%1").arg(limit, 0, 'g', -1);
}

void SetMessage(QString* message, const QString& text)
{
    // The message pointer is optional; with null the text is dropped.
    if (message)
        *message = text;
}

// A value typed in must lie strictly between -limit and +limit; when not,
// message becomes the range text of messageId.
bool WithinLimit(double value, double limit, int messageId, QString* message)
{
    if (CBValidator::IsInRange(value, -limit, limit, false, false))
        return true;
    // Both ends of the range go into the message as its two arguments.
    SetMessage(message,
               CBTranslator::GetMessageText(messageId, {LimitText(-limit), LimitText(limit)}));
    return false;
}

// A value typed in must lie strictly within a share of the diameter,
// converted to display units. Without a settings instance nothing passes;
// without a diameter neither, and the message says why instead of showing
// the undefined number as a limit.
bool WithinDiameter(double value, double diameter, double share, int messageId, QString* message)
{
    CBBusinessSettings* settings = SettingsIfAny();
    if (!settings)
        return false;
    if (!IsDefined(diameter))
    {
        SetMessage(message, CBTranslator::GetMessageText(MessageId::CouplingDiameterUndefined));
        return false;
    }
    // The share is applied in mm before conversion; for example a 100 mm diameter with share 0.5
    // gives a 50 mm limit. In a non-metric system ToMilli scales the limit further so it matches
    // typed-in lengths.
    double limit = CBValidator::LengthToDisplay(diameter * share);
    if (settings->GetUnitSystem() != CQVUnit::UnitMetric)
        limit = CQVUnit::ToMilli(limit);
    return WithinLimit(value, limit, messageId, message);
}

// A quarter turn in mrad.
double RightAngleShown()
{
    // Degree2Rad(90) is about 1.5708 rad, so this returns about 1570.8 mrad.
    return CQVUnit::Degree2Rad(90.0) * MILLI;
}

// The validator's own test against a row of its limit table, both ends
// inclusive; it adds its range message.
bool CheckKind(double value, CBValidator::ELimitKind kind, QString* message)
{
    // The scratch string gives CheckValue somewhere to write its message when the caller passed no
    // message.
    QString scratch;
    return CBValidator::CheckValue(value, kind, message ? *message : scratch, true, true);
}
}

CBBaseCoupling::CBBaseCoupling()
{
    Init();
}

// A null source leaves the defaults set by Init. Init runs first so the validators are bound
// before the values are copied.
CBBaseCoupling::CBBaseCoupling(const CBBaseCoupling* source)
{
    Init();
    if (source)
        CopyFrom(*source);
}

CBBaseCoupling::~CBBaseCoupling() = default;

CBBaseCoupling& CBBaseCoupling::operator=(const CBBaseCoupling& other)
{
    // The hook runs after the copy. CopyFrom leaves the last error alone, so the target keeps its
    // own.
    CopyFrom(other);
    OnValuesChanged();
    return *this;
}

int CBBaseCoupling::GetClassId()
{
    return ClassId::CBBaseCoupling;
}

CBBaseCoupling::ECouplingType CBBaseCoupling::GetCouplingType()
{
    return m_type;
}

void CBBaseCoupling::SetCouplingType(ECouplingType type)
{
    // Picks the type's default format through SetCouplingFormat, which checks it against the
    // type's allowed list. A type that matches no case keeps the current format. For a known type
    // the change hook runs twice, once inside SetCouplingFormat and once here.
    m_type = type;
    switch (type)
    {
    case TypeShortFlexible:
        SetCouplingFormat(FormatGapOffset);
        break;
    case TypeUniversalJoint:
    case TypeCardanShaft:
        SetCouplingFormat(FormatGap);
        break;
    case TypeSpacerShaft:
        SetCouplingFormat(FormatOffsetAOffsetB);
        break;
    }
    OnValuesChanged();
}

// Shared start of the two result getters. The output is set to undefined first, so every false
// return leaves it undefined. Check raises its own error. An unknown format raises a domain error
// that names the calling method through where.
bool CBBaseCoupling::PrepareValue(double* out, const char* where)
{
    if (!out)
        return false;
    *out = UNDEFINED_DOUBLE;
    if (!Check())
        return false;
    if (IsKnownFormat(GetCouplingFormat()))
        return true;
    RaiseError(ErrorCode::Domain, MessageId::CouplingUnknownFormat, QLatin1String(where),
               QString());
    return false;
}

// Applies the current format's formula to a given angle and offset without running Check or
// reading the stored results.
void CBBaseCoupling::GetFirstValueOf(double* out, double angle, double offset)
{
    CalcFirstValue(out, GetCouplingFormat(), angle, GetCouplingDiameterValue(), offset,
                   GetCouplingLength().GetValue());
}

// Returns true even when the formula leaves the output undefined because an input is undefined.
// Callers must test the value, as ResultValues does. The level is passed on; the GetAngle here
// ignores it.
bool CBBaseCoupling::GetFirstValue(double* out, int orientation, int level)
{
    if (!PrepareValue(out, "GetFirstValue"))
        return false;
    const ECouplingFormat format = GetCouplingFormat();
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    if (!GetAngle(&angle, orientation, level))
        return false;
    // Only these three formats use the offset in their first value; the others depend on the angle
    // alone.
    const bool needsOffset =
        IsOneOf(format, {FormatOffsetAOffsetB, FormatGapAGapB, FormatAngleAAngleB});
    if (needsOffset && !GetOffset(&offset, orientation, level))
        return false;
    CalcFirstValue(out, format, angle, GetCouplingDiameterValue(), offset,
                   GetCouplingLength().GetValue());
    return true;
}

void CBBaseCoupling::GetSecondValueOf(double* out, double angle, double offset)
{
    CalcSecondValue(out, GetCouplingFormat(), angle, GetCouplingDiameterValue(), offset,
                    GetCouplingLength().GetValue());
}

bool CBBaseCoupling::GetSecondValue(double* out, int orientation, int level)
{
    if (!PrepareValue(out, "GetSecondValue"))
        return false;
    const ECouplingFormat format = GetCouplingFormat();
    // One-value formats have no second value: this returns true with the output undefined.
    if (IsOneOf(format, {FormatAngle, FormatGap}))
        return true;
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    if (!GetOffset(&offset, orientation, level))
        return false;
    // With these two formats the second value is the offset itself, so no angle is read.
    const bool needsAngle = !IsOneOf(format, {FormatAngleOffset, FormatGapOffset});
    if (needsAngle && !GetAngle(&angle, orientation, level))
        return false;
    CalcSecondValue(out, format, angle, GetCouplingDiameterValue(), offset,
                    GetCouplingLength().GetValue());
    return true;
}

// Inverse of the result getters. It takes the two shown values of the current format, converts
// them to radians and mm, derives angle and offset, and stores them for one orientation. The other
// orientation is left untouched.
bool CBBaseCoupling::SetValues(double first, double second, int orientation)
{
    if (!IsOrientation(orientation))
        return false;
    // Both values undefined clears the orientation. This needs no settings and runs no Check.
    if (!IsDefined(first) && !IsDefined(second))
    {
        SetAngle(UNDEFINED_DOUBLE, orientation);
        SetOffset(UNDEFINED_DOUBLE, orientation);
        return true;
    }
    CBBusinessSettings* settings = SettingsIfAny();
    if (!settings || !Check())
        return false;
    const ECouplingFormat format = GetCouplingFormat();
    if (!IsKnownFormat(format))
    {
        RaiseError(ErrorCode::Domain, MessageId::CouplingUnknownFormat, QStringLiteral("SetValues"),
                   QString());
        return false;
    }
    const bool metric = settings->GetUnitSystem() == CQVUnit::UnitMetric;
    const FormatRow& row = formatTable[format];
    // Once one value is defined, an undefined partner counts as 0.
    const double a = FromShown(IsDefined(first) ? first : 0.0, row.first, metric);
    const double b = FromShown(IsDefined(second) ? second : 0.0, row.second, metric);
    const double d = GetCouplingDiameterValue();
    const double l = GetCouplingLength().GetValue();

    double angle = a;
    double offset = UNDEFINED_DOUBLE;
    // For gap formats the first value is a gap, and the angle comes from asin(gap / diameter), the
    // inverse of gap = diameter · sin(angle). For example diameter 200 mm and gap 0.2 mm give
    // ratio 0.001 and an angle of about 0.001 rad. Check does not reject a zero diameter for
    // FormatGap or FormatGapOffset. The ratio is then infinite or not a number, and the test below
    // rejects it.
    if (IsOneOf(format, {FormatGap, FormatGapOffset, FormatGapOffsetB, FormatGapOffsetA}))
    {
        const double ratio = a / d;
        // Written so that a ratio that is no number fails too.
        if (!(ratio >= -1.0 && ratio <= 1.0))
        {
            RaiseError(ErrorCode::Domain, MessageId::CouplingValueTooLarge,
                       QStringLiteral("SetValues"), QString());
            return false;
        }
        angle = CBMath::ASin(ratio, false);
    }
    switch (format)
    {
    case FormatAngleOffset:
    case FormatGapOffset:
        offset = b;
        break;
    case FormatOffsetAOffsetB:
        // Inverse of first = offset + angle·l/2 and second = offset − angle·l/2. For example a =
        // 0.3, b = 0.1 and l = 100 give angle 0.002 rad and offset 0.2 mm.
        angle = (a - b) / l;
        offset = b + angle * l / 2.0;
        break;
    case FormatGapAGapB:
        // Each gap divided by the diameter is ±offset/l + angle/2, so their sum is the angle. For
        // example d = 100, l = 200, a = 0.1 and b = 0.3 give angle 0.004 and offset 0.004·100 −
        // 0.001·200 = 0.2.
        angle = a / d + b / d;
        offset = angle * l / 2.0 - (a / d) * l;
        break;
    case FormatAngleAAngleB:
        // The same inverse as the gap pair, with the diameter taken as 1.
        angle = a + b;
        offset = angle * l / 2.0 - a * l;
        break;
    case FormatGapOffsetB:
    case FormatAngleOffsetB:
        // Inverse of the second value offset + angle·l/2.
        offset = b - angle * l / 2.0;
        break;
    case FormatGapOffsetA:
    case FormatAngleOffsetA:
        // Inverse of the second value offset − angle·l/2.
        offset = b + angle * l / 2.0;
        break;
    // FormatAngle and FormatGap land here: the offset stays undefined and only the angle is
    // stored.
    default:
        break;
    }
    SetAngle(angle, orientation);
    SetOffset(offset, orientation);
    return true;
}

QString CBBaseCoupling::GetFirstValueName()
{
    const ECouplingFormat format = GetCouplingFormat();
    return IsKnownFormat(format) ? NameText(formatTable[format].firstName) : QString();
}

QString CBBaseCoupling::GetSecondValueName()
{
    const ECouplingFormat format = GetCouplingFormat();
    return IsKnownFormat(format) ? NameText(formatTable[format].secondName) : QString();
}

QString CBBaseCoupling::GetFirstValueUnitText()
{
    const ECouplingFormat format = GetCouplingFormat();
    return IsKnownFormat(format) ? UnitText(formatTable[format].first) : QString();
}

QString CBBaseCoupling::GetSecondValueUnitText()
{
    const ECouplingFormat format = GetCouplingFormat();
    return IsKnownFormat(format) ? UnitText(formatTable[format].second) : QString();
}

// Rejects any format the current type does not allow, so the type must be set first. The change
// hook runs only when the format is accepted.
bool CBBaseCoupling::SetCouplingFormat(ECouplingFormat format)
{
    if (!GetCouplingFormats(GetCouplingType()).contains(format))
        return false;
    m_format = format;
    OnValuesChanged();
    return true;
}

CBBaseCoupling::ECouplingFormat CBBaseCoupling::GetCouplingFormat()
{
    return m_format;
}

QString CBBaseCoupling::GetCouplingFormatText()
{
    // Every format beyond the table has the one text of an unknown format;
    // adding it to the group's first id would name other texts of the group.
    const ECouplingFormat format = GetCouplingFormat();
    // A known format's value is added to the group's first id. For example format 2 reads the text
    // at CouplingFormatText + 2.
    return CBTranslator::GetMessageText(IsKnownFormat(format)
                                            ? MessageId::CouplingFormatText + format
                                            : MessageId::CouplingUnknownFormatText);
}

// Pushes the error to the translator with the class name and the calling method. It also records
// the id as this coupling's last error and returns that id.
int CBBaseCoupling::RaiseError(int errorCode, int messageId, const QString& where,
                               const QString& text)
{
    theTranslator.PushError(errorCode, messageId, QStringLiteral("CBBaseCoupling"), where, text);
    m_lastMessageId = messageId;
    return messageId;
}

double CBBaseCoupling::GetCouplingDiameterValue()
{
    return m_diameter.GetValue();
}

// Collects every problem the current format cannot work with. The else-if pairs mean an undefined
// diameter or length is not also reported as not positive.
bool CBBaseCoupling::Check()
{
    const ECouplingFormat format = GetCouplingFormat();
    const double diameter = GetCouplingDiameterValue();
    CBValue& length = GetCouplingLength();

    QList<int> found;
    if (!IsDefined(diameter) && IsOneOf(format, {FormatGap, FormatGapOffset, FormatGapAGapB,
                                                 FormatGapOffsetB, FormatGapOffsetA}))
        found.append(MessageId::CouplingDiameterUndefined);
    else if (diameter <= 0.0 &&
             IsOneOf(format, {FormatGapAGapB, FormatGapOffsetB, FormatGapOffsetA}))
        found.append(MessageId::CouplingDiameterNotPositive);

    if (!length.IsDefined() &&
        IsOneOf(format, {FormatOffsetAOffsetB, FormatGapAGapB, FormatAngleAAngleB, FormatGapOffsetB,
                         FormatGapOffsetA, FormatAngleOffsetB, FormatAngleOffsetA}))
        found.append(MessageId::CouplingLengthUndefined);
    else if (length.GetValue() <= 0.0 &&
             IsOneOf(format, {FormatOffsetAOffsetB, FormatGapAGapB, FormatAngleAAngleB}))
        found.append(MessageId::CouplingLengthNotPositive);

    if (found.isEmpty())
        return true;
    QString texts;
    for (const int messageId : found)
        texts += CBTranslator::GetMessageText(messageId);
    // All texts go into one error, but its id, and so the last error, is the last problem found.
    // For example FormatGapAGapB with no diameter and no length records CouplingLengthUndefined.
    RaiseError(ErrorCode::ResultCheck, found.last(), QStringLiteral("Check"), texts);
    return false;
}

void CBBaseCoupling::SetCouplingDiameter(double displayValue, const QString& text)
{
    // Stored through the value's display setter; this is the value Init bound ValidateDiameter to.
    m_diameter.SetDisplayValue(displayValue, text);
}

// Copies offset and angularity for both orientations from a measurement. A null measurement, or
// one whose check fails, leaves both orientations undefined. After a failed check the
// measurement's last error is taken over and cleared there. A null measurement records no error.
void CBBaseCoupling::SetResults(const CBBaseMeasurement* measurement)
{
    // The measurement's queries are not const: its check records its error.
    auto* source = const_cast<CBBaseMeasurement*>(measurement);
    const bool valid = source && source->Check();
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        double offset = UNDEFINED_DOUBLE;
        double angle = UNDEFINED_DOUBLE;
        // A query that fails gives no number, whatever it left behind.
        if (valid && !source->GetOffset(offset, orientation))
            offset = UNDEFINED_DOUBLE;
        if (valid && !source->GetAngularity(angle, orientation))
            angle = UNDEFINED_DOUBLE;
        SetOffset(offset, orientation);
        SetAngle(angle, orientation);
    }
    if (source && !valid)
        m_lastMessageId = source->GetLastError(true);
}

bool CBBaseCoupling::GetAngle(double* out, int orientation, int level)
{
    // An orientation out of range gives undefined and false. The level is not used.
    if (!out)
        return false;
    *out = IsOrientation(orientation) ? m_angle[orientation].GetValue() : UNDEFINED_DOUBLE;
    return IsOrientation(orientation);
}

bool CBBaseCoupling::GetOffset(double* out, int orientation, int level)
{
    if (!out)
        return false;
    *out = IsOrientation(orientation) ? m_offset[orientation].GetValue() : UNDEFINED_DOUBLE;
    return IsOrientation(orientation);
}

CBValue& CBBaseCoupling::GetCouplingLength()
{
    return m_length;
}

void CBBaseCoupling::SetCouplingLength(double displayValue, const QString& text)
{
    m_length.SetDisplayValue(displayValue, text);
}

CBValue& CBBaseCoupling::GetCouplingDiameter()
{
    return m_diameter;
}

bool CBBaseCoupling::GetResultTexts(int orientation, QString& first, QString& second,
                                    int resultType)
{
    // The sign flags are computed and then discarded. The resultType here, as in the two variants
    // below, plays no part.
    bool firstNotNegative = false;
    bool secondNotNegative = false;
    return GetResultTextsAndSigns(orientation, first, second, &firstNotNegative, &secondNotNegative,
                                  resultType);
}

bool CBBaseCoupling::GetResultTextsAndValues(int orientation, QString& first, QString& second,
                                             double* firstValue, double* secondValue,
                                             int resultType)
{
    double firstResult = UNDEFINED_DOUBLE;
    double secondResult = UNDEFINED_DOUBLE;
    // The values are passed out whatever the result, so a defined first value can arrive even when
    // this returns false.
    const bool found = ResultValues(orientation, first, second, firstResult, secondResult);
    if (firstValue)
        *firstValue = firstResult;
    if (secondValue)
        *secondValue = secondResult;
    return found;
}

bool CBBaseCoupling::GetResultTextsAndSigns(int orientation, QString& first, QString& second,
                                            bool* firstNotNegative, bool* secondNotNegative,
                                            int resultType)
{
    double firstResult = UNDEFINED_DOUBLE;
    double secondResult = UNDEFINED_DOUBLE;
    if (!ResultValues(orientation, first, second, firstResult, secondResult))
        return false;
    if (firstNotNegative)
        *firstNotNegative = firstResult >= 0.0;
    // An undefined second value, as in a one-value format, counts as negative. The first value is
    // always defined once ResultValues succeeds.
    if (secondNotNegative)
        *secondNotNegative = IsDefined(secondResult) && secondResult >= 0.0;
    return true;
}

// Mode 1 adds a decimal in FormatDisplayValues; no other mode value is tested here.
int CBBaseCoupling::GetMode()
{
    return m_mode;
}

// ValidateLength asks this before its range check. Here every length passes and the message is
// untouched.
bool CBBaseCoupling::IsAvailable(const double* length, QString* message)
{
    return true;
}

bool CBBaseCoupling::Serialize(CBArchive& ar)
{
    // The fields are read and written in the same fixed order: type, format, last error as a long,
    // diameter, length, both angles and both offsets. The mode is not stored.
    if (!ar.IsOk() || !ar.OpenObject(ClassId::CBBaseCoupling))
        return false;
    if (ar.IsReading())
    {
        int type = 0;
        int format = 0;
        long lastMessageId = 0;
        ar >> type >> format >> lastMessageId;
        ar >> m_diameter >> m_length;
        ar.ReadValues(m_angle, ORIENTATIONS);
        ar.ReadValues(m_offset, ORIENTATIONS);
        // As stored: a format the type does not allow is the file's business.
        m_type = static_cast<ECouplingType>(type);
        m_format = static_cast<ECouplingFormat>(format);
        m_lastMessageId = static_cast<qint32>(lastMessageId);
    }
    else
    {
        ar << static_cast<int>(m_type) << static_cast<int>(m_format)
           << static_cast<long>(m_lastMessageId);
        ar << m_diameter << m_length;
        ar.WriteValues(m_angle, ORIENTATIONS);
        ar.WriteValues(m_offset, ORIENTATIONS);
    }
    ar.EndOfObject(ClassId::CBBaseCoupling);
    return ar.IsOk();
}

// Forwards the modified signals of diameter and length to the receiver's own signal. The
// string-based connect is checked only at run time. Angle and offset changes are not forwarded.
void CBBaseCoupling::ConnectModified(QObject* receiver)
{
    if (!receiver)
        return;
    // The receiver's class is not known here, only that it has the signal.
    QObject::connect(&m_diameter, SIGNAL(signalModified()), receiver, SIGNAL(signalModified()));
    QObject::connect(&m_length, SIGNAL(signalModified()), receiver, SIGNAL(signalModified()));
}

// Change hook run after type, format and mode changes and after assignment; it does nothing here.
void CBBaseCoupling::OnValuesChanged() {}

bool CBBaseCoupling::GetAngle(double& out, int orientation, int level)
{
    // The reference overloads forward to the pointer versions.
    return GetAngle(&out, orientation, level);
}

bool CBBaseCoupling::GetOffset(double& out, int orientation, int level)
{
    return GetOffset(&out, orientation, level);
}

bool CBBaseCoupling::GetFirstValue(double& out, int orientation, int level)
{
    return GetFirstValue(&out, orientation, level);
}

bool CBBaseCoupling::GetSecondValue(double& out, int orientation, int level)
{
    return GetSecondValue(&out, orientation, level);
}

void CBBaseCoupling::SetCouplingType(int type)
{
    // Casts without a range test. An unknown value matches no case in SetCouplingType, so the
    // format stays as it was.
    SetCouplingType(static_cast<ECouplingType>(type));
}

// Type and format are set directly before SetCouplingType, so that call finds a valid current
// state. The length validator gets this coupling as context, which ValidateLength uses to ask
// IsAvailable. The diameter validator gets no context.
void CBBaseCoupling::Init()
{
    m_mode = 0;
    m_lastMessageId = 0;
    m_type = TypeShortFlexible;
    m_format = FormatGapOffset;
    m_diameter.SetValueType(CBBaseValue::TypeLength);
    m_diameter.SetValidator(&ValidateDiameter, nullptr);
    m_length.SetValueType(CBBaseValue::TypeLength);
    m_length.SetValidator(&ValidateLength, this);
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        m_angle[orientation].SetValueType(CBBaseValue::TypeNone);
        m_offset[orientation].SetValueType(CBBaseValue::TypeNone);
    }
    SetCouplingType(TypeShortFlexible);
    ResetResults();
}

// Sets both orientations to 0 with an empty text, not to undefined, so a new coupling reports zero
// results.
void CBBaseCoupling::ResetResults()
{
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        m_angle[orientation].SetDisplayValue(0.0, QString(QLatin1String("")));
        m_offset[orientation].SetDisplayValue(0.0, QString(QLatin1String("")));
    }
}

// The angle is in radians. An orientation out of range is ignored without error.
void CBBaseCoupling::SetAngle(double rad, int orientation)
{
    if (IsOrientation(orientation))
        m_angle[orientation].SetValue(rad);
}

void CBBaseCoupling::SetOffset(double mm, int orientation)
{
    if (IsOrientation(orientation))
        m_offset[orientation].SetValue(mm);
}

// The hook runs only when the mode actually changes.
void CBBaseCoupling::SetMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    OnValuesChanged();
}

// Reads the last error and, when asked, clears it.
int CBBaseCoupling::GetLastError(bool clear)
{
    const int messageId = m_lastMessageId;
    if (clear)
        m_lastMessageId = 0;
    return messageId;
}

void CBBaseCoupling::SetLastError(int messageId)
{
    m_lastMessageId = messageId;
}

// Forward formula for the first value, in radians or mm. For gap formats, diameter 200 and angle
// 0.001 give a gap of about 0.2. The pair formats use the offset plus or minus angle·l/2, and the
// guard on length rules out division by zero. A format matching no case leaves undefined.
void CBBaseCoupling::CalcFirstValue(double* out, ECouplingFormat format, double angle,
                                    double diameter, double offset, double length)
{
    if (!out)
        return;
    *out = UNDEFINED_DOUBLE;
    switch (format)
    {
    case FormatAngle:
    case FormatAngleOffset:
    case FormatAngleOffsetB:
    case FormatAngleOffsetA:
        *out = angle;
        break;
    case FormatGap:
    case FormatGapOffset:
    case FormatGapOffsetB:
    case FormatGapOffsetA:
        if (AllDefined({angle, diameter}))
            *out = diameter * CBMath::Sin(angle, false);
        break;
    case FormatOffsetAOffsetB:
        if (AllDefined({angle, offset, length}))
            *out = offset + angle * length / 2.0;
        break;
    case FormatGapAGapB:
        if (AllDefined({angle, diameter, offset, length}) && length != 0.0)
            *out = -diameter * (offset - angle * length / 2.0) / length;
        break;
    case FormatAngleAAngleB:
        if (AllDefined({angle, offset, length}) && length != 0.0)
            *out = -(offset - angle * length / 2.0) / length;
        break;
    }
}

// Forward formula for the second value. The OffsetA formats share the OffsetAOffsetB second
// formula, and the OffsetB formats use the OffsetAOffsetB first formula. One-value formats leave
// it undefined.
void CBBaseCoupling::CalcSecondValue(double* out, ECouplingFormat format, double angle,
                                     double diameter, double offset, double length)
{
    if (!out)
        return;
    *out = UNDEFINED_DOUBLE;
    switch (format)
    {
    case FormatAngle:
    case FormatGap:
        break;
    case FormatAngleOffset:
    case FormatGapOffset:
        *out = offset;
        break;
    case FormatOffsetAOffsetB:
    case FormatGapOffsetA:
    case FormatAngleOffsetA:
        if (AllDefined({angle, offset, length}))
            *out = offset - angle * length / 2.0;
        break;
    case FormatGapAGapB:
        if (AllDefined({angle, diameter, offset, length}) && length != 0.0)
            *out = diameter * (offset + angle * length / 2.0) / length;
        break;
    case FormatAngleAAngleB:
        if (AllDefined({angle, offset, length}) && length != 0.0)
            *out = (offset + angle * length / 2.0) / length;
        break;
    case FormatGapOffsetB:
    case FormatAngleOffsetB:
        if (AllDefined({angle, offset, length}))
            *out = offset + angle * length / 2.0;
        break;
    }
}

// Offset carried to a given distance. Short flexible and universal joint types use
// offset·cos(angle) + distance·sin(angle); for example offset 0.1, angle 0.001 and distance 100
// give about 0.2. The two shaft types need a positive length. Any other type gives undefined.
double CBBaseCoupling::CalcOffset(double offset, double angle, double distance, double length,
                                  ECouplingType type)
{
    if (!AllDefined({offset, angle}))
        return UNDEFINED_DOUBLE;
    switch (type)
    {
    case TypeShortFlexible:
    case TypeUniversalJoint:
        if (!IsDefined(distance))
            return UNDEFINED_DOUBLE;
        return offset * CBMath::Cos(angle) + distance * CBMath::Sin(angle, false);
    case TypeCardanShaft:
    case TypeSpacerShaft:
        break;
    default:
        return UNDEFINED_DOUBLE;
    }
    if (!IsDefined(length) || length <= 0.0)
        return UNDEFINED_DOUBLE;
    // With no angle the result follows from the offset alone. For example offset 1 and length 100
    // give x = 0.01 and a result of about 0.5.
    if (angle == 0.0)
    {
        if (offset == 0.0)
            return 0.0;
        const double x = offset / length;
        if (x < -1.0 || x > 1.0)
            return UNDEFINED_DOUBLE;
        return CBMath::Tan(CBMath::ASin(x, false), false) * length / 2.0;
    }
    // The distance takes part only here; without it there is no result.
    if (!IsDefined(distance))
        return UNDEFINED_DOUBLE;
    const double t = CBMath::Tan(angle, false);
    // Guards the division by the tangent on the next line.
    if (t == 0.0)
        return UNDEFINED_DOUBLE;
    const double f = -distance - offset / t;
    if (f == 0.0)
        return 0.0;
    const double y = f * CBMath::Sin(angle, false) / length;
    // Outside [-1, 1] asin has no result, so undefined is returned.
    if (y < -1.0 || y > 1.0)
        return UNDEFINED_DOUBLE;
    const double b = CBMath::ASin(y, false);
    return (CBMath::Tan(angle - b, false) - CBMath::Tan(b, false)) * length / 2.0;
}

// The lists are function-local statics, so the references returned stay valid. Cardan shafts share
// the universal joint's list. An unknown type gets the empty list, which makes SetCouplingFormat
// reject every format.
const QList<CBBaseCoupling::ECouplingFormat>& CBBaseCoupling::GetCouplingFormats(ECouplingType type)
{
    static const QList<ECouplingFormat> shortFlexible{FormatAngleOffset, FormatGapOffset};
    static const QList<ECouplingFormat> joint{FormatAngle, FormatGap};
    static const QList<ECouplingFormat> spacer{
        FormatOffsetAOffsetB, FormatGapAGapB,     FormatAngleAAngleB, FormatGapOffsetB,
        FormatGapOffsetA,     FormatAngleOffsetB, FormatAngleOffsetA};
    static const QList<ECouplingFormat> none;
    switch (type)
    {
    case TypeShortFlexible:
        return shortFlexible;
    case TypeUniversalJoint:
    case TypeCardanShaft:
        return joint;
    case TypeSpacerShaft:
        return spacer;
    default:
        return none;
    }
}

// True exactly for the types whose allowed formats are the one-value FormatAngle and FormatGap.
bool CBBaseCoupling::IsAngleOnlyType(ECouplingType type)
{
    return type == TypeUniversalJoint || type == TypeCardanShaft;
}

const QList<CBBaseCoupling::ECouplingType>& CBBaseCoupling::GetCouplingTypes()
{
    static const QList<ECouplingType> types{TypeShortFlexible, TypeSpacerShaft, TypeCardanShaft,
                                            TypeUniversalJoint};
    return types;
}

QString CBBaseCoupling::GetCouplingTypeText(int type)
{
    // Relies on the type values running without gaps from TypeShortFlexible to TypeSpacerShaft;
    // the type is added to the group's first id.
    const bool known = type >= TypeShortFlexible && type <= TypeSpacerShaft;
    return CBTranslator::GetMessageText(known ? MessageId::CouplingTypeText + type
                                              : MessageId::CouplingUnknownTypeText);
}

// The value is a shown value (mrad, or a length in display units). Without a coupling only the
// generic length test runs. Formats listed in neither group, such as FormatOffsetAOffsetB, also
// get only that test.
bool CBBaseCoupling::ValidateFirstValue(const double* value, CBBaseCoupling* coupling,
                                        QString* message)
{
    if (!value)
    {
        SetMessage(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
        return false;
    }
    if (coupling)
    {
        const ECouplingFormat format = coupling->GetCouplingFormat();
        const bool shortFlexible = coupling->GetCouplingType() == TypeShortFlexible;
        if (IsOneOf(format, {FormatGap, FormatGapOffset, FormatGapAGapB, FormatGapOffsetB,
                             FormatGapOffsetA}))
        {
            // Half the diameter bounds the gap of a short coupling.
            if (!WithinDiameter(*value, coupling->GetCouplingDiameterValue(),
                                shortFlexible ? 0.5 : 1.0, MessageId::CouplingGapOutOfRange,
                                message))
                return false;
        }
        else if (IsOneOf(format, {FormatAngle, FormatAngleOffset, FormatAngleAAngleB,
                                  FormatAngleOffsetB, FormatAngleOffsetA}))
        {
            // About ±785.4 mrad for a short flexible coupling and ±1570.8 mrad otherwise.
            const double limit = shortFlexible ? RightAngleShown() / 2.0 : RightAngleShown();
            if (!WithinLimit(*value, limit, MessageId::CouplingAngleOutOfRange, message))
                return false;
        }
    }
    // Runs for every format, angle formats included.
    return CheckKind(*value, CBValidator::LimitLength, message);
}

bool CBBaseCoupling::ValidateSecondValue(const double* value, CBBaseCoupling* coupling,
                                         QString* message)
{
    // Without a settings instance every value fails with the no-value message.
    if (!value || !SettingsIfAny())
    {
        SetMessage(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
        return false;
    }
    if (!coupling || !IsKnownFormat(coupling->GetCouplingFormat()))
        return CheckKind(*value, CBValidator::LimitLength, message);
    const ECouplingFormat format = coupling->GetCouplingFormat();
    switch (format)
    {
    case FormatAngle:
    case FormatGap:
        // One-value formats have no second value, so anything passes.
        return true;
    case FormatGapAGapB:
        if (!WithinDiameter(*value, coupling->GetCouplingDiameterValue(), 1.0,
                            MessageId::CouplingGapOutOfRange, message))
            return false;
        break;
    case FormatAngleAAngleB:
        // Returns without the generic length test, since the value is an angle.
        return WithinLimit(*value, RightAngleShown(), MessageId::CouplingAngleOutOfRange, message);
    case FormatOffsetAOffsetB:
        break;
    default:
        // The remaining formats have an offset as their second value. For a short flexible
        // coupling it must lie within the full diameter.
        if (coupling->GetCouplingType() == TypeShortFlexible &&
            !WithinDiameter(*value, coupling->GetCouplingDiameterValue(), 1.0,
                            MessageId::CouplingOffsetOutOfRange, message))
            return false;
        break;
    }
    return CheckKind(*value, CBValidator::LimitLength, message);
}

// Both outputs are undefined for an unknown format. Without settings the unit system falls back to
// metric.
void CBBaseCoupling::ToDisplayValues(double first, double second, double& shownFirst,
                                     double& shownSecond)
{
    shownFirst = UNDEFINED_DOUBLE;
    shownSecond = UNDEFINED_DOUBLE;
    const ECouplingFormat format = GetCouplingFormat();
    if (!IsKnownFormat(format))
        return;
    const int unitSystem = UnitSystem();
    shownFirst = ToShown(first, formatTable[format].first, unitSystem);
    shownSecond = ToShown(second, formatTable[format].second, unitSystem);
}

void CBBaseCoupling::FormatDisplayValues(double shownFirst, double shownSecond, QString& firstText,
                                         QString& secondText)
{
    const ECouplingFormat format = GetCouplingFormat();
    if (!IsKnownFormat(format))
    {
        firstText = QString(QLatin1String(""));
        secondText = QString(QLatin1String(""));
        return;
    }
    const int unitSystem = UnitSystem();
    // Mode 1 adds one decimal to angles always, and to lengths only in metric.
    const bool finer = GetMode() == 1;
    const int angleDecimals = CQVUnit::GetAngleDecimals(ANGLE_UNIT) + (finer ? 1 : 0);
    const int lengthDecimals = CQVUnit::GetSystemFineLengthDecimals(unitSystem) +
                               (finer && unitSystem == CQVUnit::UnitMetric ? 1 : 0);
    const FormatRow& row = formatTable[format];
    firstText = ShownText(shownFirst, row.first, angleDecimals, lengthDecimals);
    secondText = ShownText(shownSecond, row.second, angleDecimals, lengthDecimals);
}

// Turns stored results (radians and mm) into the current format's two texts.
void CBBaseCoupling::FormatValues(double first, double second, QString& firstText,
                                  QString& secondText)
{
    double shownFirst = UNDEFINED_DOUBLE;
    double shownSecond = UNDEFINED_DOUBLE;
    ToDisplayValues(first, second, shownFirst, shownSecond);
    FormatDisplayValues(shownFirst, shownSecond, firstText, secondText);
}

bool CBBaseCoupling::ValidateDiameter(const double* value, void* context, QString* message)
{
    if (!value)
    {
        SetMessage(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
        return false;
    }
    // The context is not used.
    return CheckKind(*value, CBValidator::LimitLengthFrom1Mm, message);
}

bool CBBaseCoupling::ValidateLength(const double* value, void* context, QString* message)
{
    if (!value)
    {
        SetMessage(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
        return false;
    }
    // The context is the coupling bound in Init, or null when none was given.
    auto* coupling = static_cast<CBBaseCoupling*>(context);
    if (coupling && !coupling->IsAvailable(value, message))
        return false;
    return CheckKind(*value, CBValidator::LimitLengthFrom1Mm, message);
}

// The last error is not copied.
void CBBaseCoupling::CopyFrom(const CBBaseCoupling& other)
{
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        m_angle[orientation] = other.m_angle[orientation];
        m_offset[orientation] = other.m_offset[orientation];
    }
    m_diameter = other.m_diameter;
    m_length = other.m_length;
    m_type = other.m_type;
    m_format = other.m_format;
    m_mode = other.m_mode;
}

// Texts start as UNDEFINED_TEXT and values as undefined. A failed getter drops the error it
// raised, so result queries leave no errors behind. An undefined first value fails without any
// error. An undefined second value is accepted only for the one-value formats.
bool CBBaseCoupling::ResultValues(int orientation, QString& first, QString& second,
                                  double& firstValue, double& secondValue)
{
    first = QString::fromLatin1(UNDEFINED_TEXT);
    second = QString::fromLatin1(UNDEFINED_TEXT);
    firstValue = UNDEFINED_DOUBLE;
    secondValue = UNDEFINED_DOUBLE;
    if (!GetFirstValue(&firstValue, orientation, 0))
    {
        DropLastError();
        return false;
    }
    if (!IsDefined(firstValue))
        return false;
    if (!GetSecondValue(&secondValue, orientation, 0))
    {
        DropLastError();
        return false;
    }
    if (!IsDefined(secondValue) && !IsOneOf(GetCouplingFormat(), {FormatAngle, FormatGap}))
        return false;
    FormatValues(firstValue, secondValue, first, second);
    return true;
}

void CBBaseCoupling::DropLastError()
{
    // Message id 0 is no error: the ring entries of other errors without an
    // id must stay.
    const int messageId = GetLastError(true);
    if (messageId != 0)
        theTranslator.GetErrorText(messageId, true);
}
