/*
 * Adapts a CBQuorvaneAxoToleranceFile, held in m_file, to coupling terms. The file's qint16 codes
 * for frequency, kind, coupling type and format are translated to and from CBBaseCoupling values.
 * Load and Save delegate to the file's header read and write. GetRow builds a temporary
 * CBBaseCoupling from the stored type, format, diameter and length, then passes each level's raw
 * pair through it to obtain angle and offset. SetRow stores raw values together with a format code
 * chosen from the coupling type.
 */
#include "CBOstrelToleranceFile.h"

#include "CBBaseCoupling.h"
#include "Undefined.h"

#include <array>

namespace
{
// Coupling type codes of the file.
constexpr qint16 CODE_OTHER_TYPE = 0;
constexpr qint16 CODE_SHORT_FLEXIBLE = 1;
constexpr qint16 CODE_SPACER_SHAFT = 2;
constexpr qint16 CODE_UNIVERSAL_JOINT = 3;
constexpr qint16 CODE_CARDAN_SHAFT = 4;

// Format codes that SetRow writes.
constexpr qint16 CODE_ANGLE_OFFSET = 1;
// Format codes 10 and 12 both map to angle-only formats in the table below.
constexpr qint16 CODE_UNIVERSAL_JOINT_ANGLE = 10;
constexpr qint16 CODE_CARDAN_SHAFT_ANGLE = 12;

// Trailer kind value that IsType5 tests for and SetType5 writes.
constexpr qint16 CODE_KIND_5 = 5;

// The coupling format of each format code; a code past the table means
// angle and offset.
constexpr std::array<CBBaseCoupling::ECouplingFormat, 14> formatOfCode{
    CBBaseCoupling::FormatAngleOffset,    // 0
    CBBaseCoupling::FormatAngleOffset,    // 1
    CBBaseCoupling::FormatGapOffset,      // 2
    CBBaseCoupling::FormatOffsetAOffsetB, // 3
    CBBaseCoupling::FormatAngleAAngleB,   // 4
    CBBaseCoupling::FormatGapAGapB,       // 5
    CBBaseCoupling::FormatGapOffsetB,     // 6
    CBBaseCoupling::FormatGapOffsetA,     // 7
    CBBaseCoupling::FormatAngleOffsetB,   // 8
    CBBaseCoupling::FormatAngleOffsetA,   // 9
    CBBaseCoupling::FormatAngle,          // 10
    CBBaseCoupling::FormatGap,            // 11
    CBBaseCoupling::FormatAngle,          // 12
    CBBaseCoupling::FormatGap,            // 13
};

// Sets one level's pair on orientation 0 and reads it back as angle and
// offset; the outputs change only when every step succeeds.
bool ConvertLevel(CBBaseCoupling& coupling, double first, double second, double& angle,
                  double& offset)
{
    // Locals keep the outputs unchanged when a step fails.
    double convertedAngle = UNDEFINED_DOUBLE;
    double convertedOffset = UNDEFINED_DOUBLE;
    // The level is set and read at orientation 0 only; steps stop at the first failure.
    if (!coupling.SetValues(first, second, 0) || !coupling.GetAngle(convertedAngle, 0, 0) ||
        !coupling.GetOffset(convertedOffset, 0, 0))
        return false;
    angle = convertedAngle;
    offset = convertedOffset;
    return true;
}
}

CBOstrelToleranceFile::CBOstrelToleranceFile() = default;

CBOstrelToleranceFile::~CBOstrelToleranceFile() = default;

bool CBOstrelToleranceFile::Load(const QString& fileName)
{
    return m_file.ReadHeader(fileName, false);
}

bool CBOstrelToleranceFile::Save(const QString& fileName)
{
    return m_file.WriteHeader(fileName, false);
}

QString CBOstrelToleranceFile::GetName() const
{
    return m_file.GetTrailer().name;
}

void CBOstrelToleranceFile::SetName(const QString& name)
{
    // The whole trailer is read, changed and written back, so its other fields keep their values.
    CBQuorvaneAxoToleranceFile::STrailer trailer = m_file.GetTrailer();
    trailer.name = name;
    m_file.SetTrailer(trailer);
}

QString CBOstrelToleranceFile::GetDescription() const
{
    return m_file.GetTrailer().description;
}

void CBOstrelToleranceFile::SetDescription(const QString& description)
{
    CBQuorvaneAxoToleranceFile::STrailer trailer = m_file.GetTrailer();
    trailer.description = description;
    m_file.SetTrailer(trailer);
}

int CBOstrelToleranceFile::GetFrequency() const
{
    const qint16 code = m_file.GetTrailer().frequency;
    // Only 1 and 2 survive; a stored 3 reads as 0, and SetFrequency stores 0 for anything else.
    return code == 1 || code == 2 ? code : 0;
}

void CBOstrelToleranceFile::SetFrequency(int frequency)
{
    m_file.SetFrequency(frequency == 1 || frequency == 2 ? static_cast<qint16>(frequency) : 0);
}

bool CBOstrelToleranceFile::IsType5() const
{
    return m_file.GetTrailer().kind == CODE_KIND_5;
}

void CBOstrelToleranceFile::SetType5(bool type5)
{
    // False writes kind 0, not the kind that was there before.
    m_file.SetKind(type5 ? CODE_KIND_5 : 0);
}

int CBOstrelToleranceFile::GetCouplingType() const
{
    // Codes 0 and 1, and any unknown code, all read as short flexible, so a type stored as other
    // reads back as short flexible.
    switch (m_file.GetTrailer().couplingType)
    {
    case CODE_SPACER_SHAFT:
        return CBBaseCoupling::TypeSpacerShaft;
    case CODE_UNIVERSAL_JOINT:
        return CBBaseCoupling::TypeUniversalJoint;
    case CODE_CARDAN_SHAFT:
        return CBBaseCoupling::TypeCardanShaft;
    default:
        return CBBaseCoupling::TypeShortFlexible;
    }
}

void CBOstrelToleranceFile::SetCouplingType(int type)
{
    switch (type)
    {
    case CBBaseCoupling::TypeShortFlexible:
        m_file.SetCouplingType(CODE_SHORT_FLEXIBLE);
        break;
    case CBBaseCoupling::TypeUniversalJoint:
        m_file.SetCouplingType(CODE_UNIVERSAL_JOINT);
        break;
    case CBBaseCoupling::TypeCardanShaft:
        m_file.SetCouplingType(CODE_CARDAN_SHAFT);
        break;
    case CBBaseCoupling::TypeSpacerShaft:
        m_file.SetCouplingType(CODE_SPACER_SHAFT);
        break;
    // Any type not listed is stored as the other-type code 0.
    default:
        m_file.SetCouplingType(CODE_OTHER_TYPE);
        break;
    }
}

int CBOstrelToleranceFile::GetFormat() const
{
    const qint16 code = m_file.GetTrailer().format;
    // Codes outside 0 to 13 read as angle and offset, e.g. -1 or 20.
    if (code < 0 || code >= static_cast<qint16>(formatOfCode.size()))
        return CBBaseCoupling::FormatAngleOffset;
    return formatOfCode[code];
}

double CBOstrelToleranceFile::GetDiameter() const
{
    return m_file.GetTrailer().diameter;
}

void CBOstrelToleranceFile::SetDiameter(double diameter)
{
    // Stored as float, so a double loses precision and reads back widened from float.
    m_file.SetDiameter(static_cast<float>(diameter));
}

double CBOstrelToleranceFile::GetLength() const
{
    return m_file.GetTrailer().length;
}

void CBOstrelToleranceFile::SetLength(double length)
{
    m_file.SetLength(static_cast<float>(length));
}

unsigned CBOstrelToleranceFile::GetRowCount() const
{
    return static_cast<unsigned>(m_file.GetEntryCount());
}

void CBOstrelToleranceFile::Resize(int count)
{
    m_file.Resize(count);
}

bool CBOstrelToleranceFile::GetRow(unsigned index, double& rpm, double& angle1, double& offset1,
                                   double& angle2, double& offset2) const
{
    // Outputs are reset first, but rpm and the first level are filled before the second
    // conversion, so a late failure leaves them set.
    rpm = 0.0;
    angle1 = UNDEFINED_DOUBLE;
    offset1 = UNDEFINED_DOUBLE;
    angle2 = UNDEFINED_DOUBLE;
    offset2 = UNDEFINED_DOUBLE;
    if (index >= GetRowCount())
        return false;

    // A fresh coupling per call, so rows never share conversion state.
    CBBaseCoupling coupling;
    const int type = GetCouplingType();
    const auto format = static_cast<CBBaseCoupling::ECouplingFormat>(GetFormat());
    // The type is set before the format so that the format can be checked against it.
    coupling.SetCouplingType(type);
    // Values in a format the type does not have would be read as another
    // format's.
    if (!coupling.SetCouplingFormat(format))
        return false;
    coupling.SetCouplingDiameter(GetDiameter(), QStringLiteral(""));
    coupling.SetCouplingLength(GetLength(), QStringLiteral(""));

    // The file counts the offset at B of a spacer shaft the other way round.
    const double secondSign =
        type == CBBaseCoupling::TypeSpacerShaft && format == CBBaseCoupling::FormatOffsetAOffsetB
            ? -1.0
            : 1.0;
    const CBQuorvaneAxoToleranceFile::STableEntry entry = m_file.GetEntry(static_cast<int>(index));
    rpm = entry.rpm;
    // && skips the second level once the first fails, leaving angle2 and offset2 undefined.
    return ConvertLevel(coupling, entry.first1, secondSign * entry.second1, angle1, offset1) &&
           ConvertLevel(coupling, entry.first2, secondSign * entry.second2, angle2, offset2);
}

bool CBOstrelToleranceFile::SetRow(unsigned index, double rpm, double first1, double second1,
                                   double first2, double second2)
{
    const qint16 typeCode = m_file.GetTrailer().couplingType;
    // Spacer-shaft rows are refused, as are indexes at or past the row count.
    if (index >= GetRowCount() || typeCode == CODE_SPACER_SHAFT)
        return false;

    CBQuorvaneAxoToleranceFile::STableEntry entry;
    entry.rpm = static_cast<float>(rpm);
    entry.first1 = static_cast<float>(first1);
    entry.second1 = static_cast<float>(second1);
    entry.first2 = static_cast<float>(first2);
    entry.second2 = static_cast<float>(second2);
    // Values are stored raw, and every other type marks them as angle and offset.
    qint16 formatCode = CODE_ANGLE_OFFSET;
    if (typeCode == CODE_UNIVERSAL_JOINT || typeCode == CODE_CARDAN_SHAFT)
    {
        // These types have angles only.
        entry.second1 = 0.0F;
        // Zeroing the second values keeps only the angle of each level.
        entry.second2 = 0.0F;
        formatCode =
            typeCode == CODE_UNIVERSAL_JOINT ? CODE_UNIVERSAL_JOINT_ANGLE : CODE_CARDAN_SHAFT_ANGLE;
    }
    m_file.SetEntry(index, entry);
    // The format code belongs to the whole file, so each SetRow rewrites it for every row.
    m_file.SetFormat(formatCode);
    return true;
}
