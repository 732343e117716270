/*
 * Holds a speed-indexed tolerance table: each row gives an rpm with angle and offset limits for
 * two levels. GetAngle and GetOffset pick one column and hand it to LookUp, which finds the rows
 * around the coupling's rpm and returns a row's value or a point on the line between two rows.
 * Every constructor runs Init, which loads a built-in table chosen by kind and by the mains
 * frequency in the business settings. SetCouplingType reloads the built-in table whenever the type
 * maps to a kind. Serialize writes the fields after the tolerance frame and reads them in the same
 * order.
 */
#include "CBToleranceTable.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBClock.h"
#include "CBBusinessSettingsModel.h"
#include "CBMath.h"
#include "CBOstrelToleranceFile.h"
#include "CITranslator.h"
#include "CQVMath.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "SameText.h"
#include "Undefined.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace
{
using Row = CBToleranceTable::STableRow;

// Rows with an rpm outside these bounds take no part in a search.
constexpr double LOWEST_SEARCHED_RPM = -1.0;
// Only FindRowAbove and IndexOfLowestRpm test against this bound; IndexOfHighestRpm tests against
// its negative.
constexpr double HIGHEST_SEARCHED_RPM = 100000000.0;

constexpr int TEXT_50_HZ = 20806;
constexpr int TEXT_60_HZ = 20807;
constexpr int TEXT_KIND_DEFAULT = 589; // kind 1 and any unknown kind
constexpr int TEXT_KIND_0 = 591;
constexpr int TEXT_KIND_2 = 592;
constexpr int TEXT_KIND_3 = 590;

// Each row gives rpm, level-1 angle, level-1 offset, level-2 angle and level-2 offset, in
// STableRow field order. LookUp scans all rows, so their order does not matter.
constexpr Row general60Hz[] = {
    {600, 0.0015, 0.2286, 0.001, 0.127},    {900, 0.001, 0.1524, 0.0007, 0.0762},
    {1200, 0.0008, 0.1016, 0.0005, 0.0635}, {1800, 0.0005, 0.0762, 0.0003, 0.0508},
    {3600, 0.0003, 0.0381, 0.0002, 0.0254}, {7200, 0.0002, 0.0254, 0.0001, 0.0127},
};
constexpr Row general50Hz[] = {
    {750, 0.0013, 0.19, 0.0009, 0.09},
    {1500, 0.0007, 0.09, 0.0005, 0.06},
    {3000, 0.0004, 0.06, 0.0003, 0.03},
    {6000, 0.0003, 0.03, 0.0002, 0.02},
};
// All offsets here are zero, so an offset lookup gives 0 at each row and between rows.
constexpr Row kind2At60Hz[] = {
    {600, 0.006, 0, 0.0036, 0},  {900, 0.004, 0, 0.0024, 0},    {1200, 0.003, 0, 0.0018, 0},
    {1800, 0.002, 0, 0.0012, 0}, {3600, 0.001, 0, 0.0006, 0},   {7200, 0.0005, 0, 0.0003, 0},
};
constexpr Row kind2At50Hz[] = {
    {750, 0.005, 0, 0.003, 0},
    {1500, 0.0024, 0, 0.0014, 0},
    {3000, 0.0014, 0, 0.0008, 0},
    {6000, 0.0006, 0, 0.0004, 0},
};
// Equal limits in both rows make any rpm up to 10000 return the same value. Above 10000, linear
// tables extend the flat line, while step tables return 0.
constexpr Row kind3[] = {
    {1, 0.00436, 0.01, 0.00436, 0.01},
    {10000, 0.00436, 0.01, 0.00436, 0.01},
};

// Kind 3 ignores the frequency. Every kind other than 2 and 3, including the -1 used by Init, gets
// the general table.
std::span<const Row> BuiltInRows(int kind, bool at60Hz)
{
    switch (kind)
    {
    case 2:
        return at60Hz ? std::span<const Row>(kind2At60Hz) : std::span<const Row>(kind2At50Hz);
    case 3:
        return kind3;
    default:
        return at60Hz ? std::span<const Row>(general60Hz) : std::span<const Row>(general50Hz);
    }
}

int KindTextId(int kind)
{
    switch (kind)
    {
    case 0:
        return TEXT_KIND_0;
    case 2:
        return TEXT_KIND_2;
    case 3:
        return TEXT_KIND_3;
    default:
        return TEXT_KIND_DEFAULT;
    }
}

// The built-in table kind of a coupling type; false for an unknown type.
bool KindOfCouplingType(int type, int& kind)
{
    // Kind 0 gets the same general rows from BuiltInRows as kind 1; only its text id differs.
    switch (type)
    {
    case CBBaseCoupling::TypeShortFlexible:
        kind = 0;
        return true;
    case CBBaseCoupling::TypeUniversalJoint:
        kind = 1;
        return true;
    case CBBaseCoupling::TypeCardanShaft:
        kind = 3;
        return true;
    case CBBaseCoupling::TypeSpacerShaft:
        kind = 2;
        return true;
    default:
        return false;
    }
}

bool MainsAre60Hz()
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // Without a settings instance the 50 Hz tables are used.
    return settings && settings->GetBool(CBBusinessSettingsModel::ShaftTolerances60Hz);
}

bool IsMultipleOf(double rpm, double step)
{
    return std::fmod(CQVMath::Round(rpm), step) == 0.0;
}

QDateTime DefaultTableTime()
{
    return CBClock::LocalWallClock(QDate(2003, 9, 14), QTime(15, 0));
}

// True only when SameText sees a difference, so callers emit signalModified just on a change.
bool ChangeText(QString& field, const QString& value)
{
    if (SameText(field, value))
        return false;
    field = value;
    return true;
}
}

// Init has already loaded default rows and reset the owner kind to 0, so the kind is set
// afterwards.
CBToleranceTable::CBToleranceTable(QObject* parent, const char* name) : CBTolerance(parent, name)
{
    Init();
    m_ownerKind = OwnerStandalone;
}

CBToleranceTable::CBToleranceTable(CBCoupling* coupling, QObject* parent, const char* name)
    : CBTolerance(coupling, parent, name)
{
    Init();
    m_ownerKind = OwnerCoupling;
}

CBToleranceTable::CBToleranceTable(const CBToleranceTable* other, QObject* parent,
                                   const char* name)
    : CBTolerance(other, parent, name)
{
    // Init's defaults are overwritten by CopyTableFields; a null other keeps them.
    Init();
    m_ownerKind = OwnerStandalone;
    if (!other)
        return;
    CopyTableFields(*other);
    m_ownerKind = other->m_ownerKind;
    SetVector(other->IsVector());
}

int CBToleranceTable::GetClassId()
{
    return ClassId::CBToleranceTable;
}

bool CBToleranceTable::Serialize(CBArchive& ar)
{
    // Five doubles of 8 bytes each: the per-row size given to CheckCount together with the count.
    constexpr int ROW_BYTES = 5 * 8;
    if (!BeginObject(ar, ClassId::CBToleranceTable))
        return false;
    CBTolerance::Serialize(ar);
    if (ar.IsReading())
    {
        // Rows are cleared first, so a rejected count leaves an empty table while the fields after
        // the rows are still read.
        m_rows.clear();
        unsigned int count = 0;
        bool vector = false;
        ar >> m_tableFlag >> m_reserved >> m_key >> count;
        if (ar.CheckCount(count, ROW_BYTES, "CBToleranceTable::Serialize()"))
        {
            m_rows.reserve(static_cast<qsizetype>(count));
            for (unsigned int i = 0; i < count; ++i)
            {
                Row row;
                ar >> row.rpm >> row.angle1 >> row.offset1 >> row.angle2 >> row.offset2;
                m_rows.append(row);
            }
        }
        // The vector flag lives behind SetVector and IsVector, so reading goes through a local.
        ar >> m_time >> m_name >> m_comment >> m_interpolationType >> m_ownerKind >> vector;
        SetVector(vector);
    }
    else
    {
        ar << m_tableFlag << m_reserved << m_key << static_cast<unsigned int>(m_rows.size());
        for (const Row& row : m_rows)
            ar << row.rpm << row.angle1 << row.offset1 << row.angle2 << row.offset2;
        ar << m_time << m_name << m_comment << m_interpolationType << m_ownerKind << IsVector();
    }
    EndObject(ar, ClassId::CBToleranceTable);
    return ar.IsOk();
}

int CBToleranceTable::GetToleranceType()
{
    return ToleranceTable;
}

CBToleranceTable& CBToleranceTable::operator=(const CBToleranceTable& other)
{
    if (&other == this)
        return *this;
    CopyTableFields(other);
    m_ownerKind = other.m_ownerKind;
    // Table fields are copied before the base assignment, and signalModified is emitted even when
    // nothing changed.
    CBTolerance::operator=(other);
    emit signalModified();
    return *this;
}

bool CBToleranceTable::CopyTable(const CBToleranceTable* other)
{
    if (!other)
        return false;
    // The coupling getters are not const; reading the type changes nothing.
    auto* source = const_cast<CBToleranceTable*>(other);
    // The type is compared before the self-copy test, so copying a table onto itself returns true
    // without emitting.
    if (source->GetCouplingType() != GetCouplingType())
        return false;
    if (other == this)
        return true;
    CopyTableFields(*other);
    SetVector(other->IsVector());
    emit signalModified();
    return true;
}

bool CBToleranceTable::CreateDefaultTable(int kind)
{
    const bool at60Hz = MainsAre60Hz();
    m_key = QStringLiteral("Default tolerance");
    m_time = DefaultTableTime();
    const std::span<const Row> rows = BuiltInRows(kind, at60Hz);
    m_rows = QList<Row>(rows.begin(), rows.end());
    // Because the name starts with the frequency text, GetDisplayName returns it unchanged.
    m_name = GetTranslatedString(at60Hz ? TEXT_60_HZ : TEXT_50_HZ) + QLatin1Char(' ') +
             GetTranslatedString(KindTextId(kind));
    emit signalModified();
    return true;
}

bool CBToleranceTable::CreateDefaultTableForCouplingType()
{
    int kind = 0;
    if (!KindOfCouplingType(GetCouplingType(), kind))
        return false;
    return CreateDefaultTable(kind);
}

bool CBToleranceTable::ImportOstrelToleranceFile(const CBOstrelToleranceFile* file)
{
    // The types already match, so SetCouplingType below keeps the type but reloads the built-in
    // rows and rewrites key, time and name. The setters and row loop that follow then replace all
    // of these.
    if (!file || file->GetCouplingType() != GetCouplingType())
        return false;
    SetCouplingType(file->GetCouplingType());
    SetKey(GenerateKey());
    SetTime(CBClock::Now());
    SetName(file->GetName());
    SetComment(file->GetDescription());
    // Stored as is, so only a value equal to InterpolationLinear makes lookups linear.
    SetInterpolationType(file->GetFrequency());
    SetVector(file->IsType5());

    m_rows.clear();
    bool complete = true;
    // Reading stops at the first row the file cannot give. Rows read so far are kept, and the
    // result tells whether every row arrived.
    for (unsigned index = 0; complete && index < file->GetRowCount(); ++index)
    {
        Row row;
        complete = file->GetRow(index, row.rpm, row.angle1, row.offset1, row.angle2, row.offset2);
        if (complete)
            m_rows.append(row);
    }
    emit signalModified();
    return complete;
}

void CBToleranceTable::SetCouplingType(ECouplingType type)
{
    CBTolerance::SetCouplingType(type);
    int kind = 0;
    if (KindOfCouplingType(type, kind))
        CreateDefaultTable(kind);
}

bool CBToleranceTable::GetAngle(double* out, int, int level)
{
    return LookUp(out, level == 2 ? &Row::angle2 : &Row::angle1);
}

bool CBToleranceTable::GetOffset(double* out, int, int level)
{
    // False with out untouched, unlike the failures in LookUp, which set UNDEFINED_DOUBLE.
    if (IsAngleOnlyType(GetCouplingType()))
        return false;
    return LookUp(out, level == 2 ? &Row::offset2 : &Row::offset1);
}

bool CBToleranceTable::LookUp(double* out, double Row::*column)
{
    if (!out)
        return false;
    *out = UNDEFINED_DOUBLE;
    const double n = GetRpm();
    if (m_rows.isEmpty() || n == UNDEFINED_DOUBLE)
        return false;
    if (m_rows.size() == 1)
    {
        const Row& only = m_rows.first();
        *out = only.rpm >= n ? only.*column : 0.0;
        return true;
    }

    const bool linear = IsLinearInterpolation();
    // The line through two rows at n; a negative limit is no limit.
    const auto onLine = [&](const Row& low, const Row& high) {
        double slope = 0.0;
        double intercept = 0.0;
        CBMath::LineThroughPoints(low.rpm, low.*column, high.rpm, high.*column, slope, intercept);
        return std::max(slope * n + intercept, 0.0);
    };

    // The search is inclusive, so a row at exactly n is returned as is. Example: 50 Hz general
    // rows 1500 (0.09) and 3000 (0.06) at n = 2000 give 0.09 - 0.00002 * 500 = 0.08.
    const int above = FindRowAbove(n, true);
    if (above >= 0)
    {
        const Row& a = m_rows[above];
        // The next row strictly below a.rpm, not below n, so further rows at a.rpm are passed
        // over.
        const int below = FindRowBelow(a.rpm, false);
        // Below the lowest row the lowest row holds; at a row, that row.
        if (below < 0 || !linear || a.rpm == n)
        {
            *out = a.*column;
            return true;
        }
        const Row& b = m_rows[below];
        // The two searches leave b.rpm < n < a.rpm here, so out gets the point on the line from b
        // to a.
        if (!(a.rpm < n || n < b.rpm || a.rpm < b.rpm))
            *out = onLine(b, a);
        return true;
    }

    // Beyond the highest row, the two highest rows are needed; with fewer, the result is false.
    const int highest = FindRowBelow(n, false);
    const int next = highest >= 0 ? FindRowBelow(m_rows[highest].rpm, false) : -1;
    if (next < 0)
        return false;
    const Row& g = m_rows[highest];
    const Row& h = m_rows[next];
    // Steps give 0 above the table. Linear extends the line and floors it at 0; example: 3000
    // (0.06) and 6000 (0.03) give 0.02 at 7000 and 0 from 9000 on.
    if (!linear)
        *out = 0.0;
    else if (!(g.rpm >= n || g.rpm < h.rpm))
        *out = onLine(h, g);
    return true;
}

QString CBToleranceTable::GetKey()
{
    return m_key;
}

void CBToleranceTable::SetKey(const QString& key)
{
    if (ChangeText(m_key, key))
        emit signalModified();
}

QDateTime& CBToleranceTable::GetTime()
{
    return CBClock::MakeLocal(m_time);
}

void CBToleranceTable::SetTime(const QDateTime& time)
{
    if (ChangeField(m_time, time))
        emit signalModified();
}

QString CBToleranceTable::GetName()
{
    return m_name;
}

void CBToleranceTable::SetName(const QString& name)
{
    if (ChangeText(m_name, name))
        emit signalModified();
}

QString CBToleranceTable::GetComment()
{
    return m_comment;
}

void CBToleranceTable::SetComment(const QString& comment)
{
    if (ChangeText(m_comment, comment))
        emit signalModified();
}

int& CBToleranceTable::GetInterpolationType()
{
    return m_interpolationType;
}

// Any value other than InterpolationLinear, not only InterpolationSteps, makes LookUp use steps.
void CBToleranceTable::SetInterpolationType(const int& type)
{
    if (ChangeField(m_interpolationType, type))
        emit signalModified();
}

bool CBToleranceTable::IsLinearInterpolation()
{
    return m_interpolationType == InterpolationLinear;
}

int& CBToleranceTable::GetOwnerKind()
{
    return m_ownerKind;
}

void CBToleranceTable::SetOwnerKind(const int& kind)
{
    if (ChangeField(m_ownerKind, kind))
        emit signalModified();
}

// An owner kind of 0, as Init sets and Serialize may read, makes this and IsStandaloneTable both
// false.
bool CBToleranceTable::IsCouplingTable()
{
    return m_ownerKind == OwnerCoupling;
}

bool CBToleranceTable::IsStandaloneTable()
{
    return m_ownerKind == OwnerStandalone;
}

bool CBToleranceTable::GetTableFlag()
{
    return m_tableFlag;
}

void CBToleranceTable::SetTableFlag(bool flag)
{
    if (ChangeField(m_tableFlag, flag))
        emit signalModified();
}

QList<CBToleranceTable::STableRow>& CBToleranceTable::GetRows()
{
    return m_rows;
}

int CBToleranceTable::GetRowCount()
{
    return static_cast<int>(m_rows.size());
}

bool CBToleranceTable::AddRow(const STableRow& row)
{
    // No sorting or duplicate check is needed, since lookups scan every row.
    m_rows.append(row);
    emit signalModified();
    return true;
}

bool CBToleranceTable::RemoveRow(unsigned index)
{
    if (index >= static_cast<unsigned>(m_rows.size()))
        return false;
    m_rows.removeAt(index);
    emit signalModified();
    return true;
}

bool CBToleranceTable::SetRow(unsigned index, const STableRow& row)
{
    if (index >= static_cast<unsigned>(m_rows.size()))
        return false;
    m_rows[index] = row;
    emit signalModified();
    return true;
}

bool CBToleranceTable::SetRows(const QList<STableRow>& rows)
{
    m_rows = rows;
    emit signalModified();
    return true;
}

void CBToleranceTable::ClearRows()
{
    if (m_rows.isEmpty())
        return;
    m_rows.clear();
    emit signalModified();
}

int CBToleranceTable::FindRowBelow(double rpm, bool inclusive)
{
    int found = -1;
    for (int i = 0; i < m_rows.size(); ++i)
    {
        const double candidate = m_rows[i].rpm;
        // Exclusive searches skip a row at exactly rpm. The strict comparison keeps the first of
        // equal candidates.
        if (candidate <= LOWEST_SEARCHED_RPM || candidate > rpm || (!inclusive && candidate == rpm))
            continue;
        if (found < 0 || candidate > m_rows[found].rpm)
            found = i;
    }
    return found;
}

int CBToleranceTable::FindRowAbove(double rpm, bool inclusive)
{
    int found = -1;
    for (int i = 0; i < m_rows.size(); ++i)
    {
        const double candidate = m_rows[i].rpm;
        // Mirrors FindRowBelow: rows under rpm are skipped, and so is a row at rpm when exclusive.
        // The lowest remaining rpm wins.
        if (candidate >= HIGHEST_SEARCHED_RPM || candidate < rpm || (!inclusive && candidate == rpm))
            continue;
        if (found < 0 || candidate < m_rows[found].rpm)
            found = i;
    }
    return found;
}

int CBToleranceTable::IndexOfLowestRpm()
{
    int found = -1;
    for (int i = 0; i < m_rows.size(); ++i)
    {
        const double candidate = m_rows[i].rpm;
        if (candidate < HIGHEST_SEARCHED_RPM && (found < 0 || candidate < m_rows[found].rpm))
            found = i;
    }
    return found;
}

int CBToleranceTable::IndexOfHighestRpm()
{
    int found = -1;
    for (int i = 0; i < m_rows.size(); ++i)
    {
        const double candidate = m_rows[i].rpm;
        // The >= comparison lets a later row with equal rpm replace an earlier one, so the last of
        // equal highest rows wins.
        if (candidate >= -HIGHEST_SEARCHED_RPM && (found < 0 || candidate >= m_rows[found].rpm))
            found = i;
    }
    return found;
}

bool CBToleranceTable::GetRowValues(int index, double* rpm, double* first2, double* second2,
                                    double* first1, double* second1)
{
    // Every pointer must be non-null; on false nothing is written.
    if (index < 0 || index >= m_rows.size() || !rpm || !first2 || !second2 || !first1 || !second1)
        return false;
    const Row& row = m_rows[index];
    *rpm = row.rpm;
    // Converts a stored angle and offset into the tolerance's first and second values, then into
    // display values.
    const auto level = [&](double angle, double offset, double* first, double* second) {
        double firstValue = UNDEFINED_DOUBLE;
        double secondValue = UNDEFINED_DOUBLE;
        GetFirstValueOf(&firstValue, angle, offset);
        GetSecondValueOf(&secondValue, angle, offset);
        ToDisplayValues(firstValue, secondValue, *first, *second);
    };
    level(row.angle2, row.offset2, first2, second2);
    level(row.angle1, row.offset1, first1, second1);
    return true;
}

bool CBToleranceTable::GetRowTexts(int index, QString& rpm, QString& first2, QString& second2,
                                   QString& first1, QString& second1)
{
    // Every text starts as UNDEFINED_TEXT, so a bad index leaves them all showing undefined.
    const QString undefined = QString::fromLatin1(UNDEFINED_TEXT);
    rpm = first2 = second2 = first1 = second1 = undefined;
    double rpmValue = 0.0;
    double values[4] = {};
    if (!GetRowValues(index, &rpmValue, &values[0], &values[1], &values[2], &values[3]))
        return false;
    rpm = QStringLiteral("%1").arg(rpmValue, 0, 'g');
    FormatDisplayValues(values[0], values[1], first2, second2);
    FormatDisplayValues(values[2], values[3], first1, second1);
    return true;
}

bool CBToleranceTable::GetLimitValuesBothLevels(double* first2, double* second2, double* first1,
                                                double* second1)
{
    // Level 1 is queried even when level 2 fails.
    const bool level2 = GetLimitValues(first2, second2, 2);
    const bool level1 = GetLimitValues(first1, second1, 1);
    return level2 && level1;
}

bool CBToleranceTable::GetLimitTextsBothLevels(QString& first2, QString& second2, QString& first1,
                                               QString& second1)
{
    const bool level2 = GetLimitTexts(first2, second2, 2);
    const bool level1 = GetLimitTexts(first1, second1, 1);
    return level2 && level1;
}

int CBToleranceTable::GetFrequencyClass()
{
    if (m_rows.isEmpty())
        return 0;
    const auto all = [&](double step) {
        // Example: 50 Hz general rows 750, 1500, 3000 and 6000 fail at 60 because of 750, so the
        // result is 1. Kind-3 rows 1 and 10000 give 0. Since 60 is tested first, rows that are
        // multiples of both count as 60 Hz.
        return std::ranges::all_of(m_rows, [&](const Row& row) { return IsMultipleOf(row.rpm, step); });
    };
    if (all(60.0))
        return 2;
    return all(50.0) ? 1 : 0;
}

QString CBToleranceTable::GetDisplayName()
{
    const QString text50 = GetTranslatedString(TEXT_50_HZ);
    const QString text60 = GetTranslatedString(TEXT_60_HZ);
    // A name already starting with either translated frequency text, or with the digits 50 or 60,
    // needs no prefix.
    const bool showsFrequency = m_name.startsWith(text50) || m_name.startsWith(text60) ||
                                m_name.startsWith(QLatin1String("50")) ||
                                m_name.startsWith(QLatin1String("60"));
    if (showsFrequency)
        return m_name;
    switch (GetFrequencyClass())
    {
    case 2:
        return text60 + QLatin1Char(' ') + m_name;
    case 1:
        return text50 + QLatin1Char(' ') + m_name;
    default:
        return m_name;
    }
}

QString CBToleranceTable::GenerateKey()
{
    return GenerateKey(CBClock::Now());
}

QString CBToleranceTable::GenerateKey(const QDateTime& now)
{
    constexpr qint64 FIRST_COUNT = 1000000;
    static qint64 counter = FIRST_COUNT;
    static int secondOfLastRestart = 0;

    // Only the seconds field is compared, so calls exactly a minute apart see the same field and
    // the counter continues.
    const int second = now.time().second();
    if (second != secondOfLastRestart)
    {
        secondOfLastRestart = second;
        counter = FIRST_COUNT;
    }
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // Example: device id D at epoch second 1000 gives D-1000-1000000, then D-1000-1000001 on the
    // next call within that second.
    const QString key = QStringLiteral("%1-%2-%3")
                            .arg(settings ? settings->GetDeviceId() : QString())
                            .arg(now.toSecsSinceEpoch())
                            .arg(counter);
    ++counter;
    return key;
}

const QList<CBToleranceTable::STableKeyAndName>& CBToleranceTable::GetDefaultTableKeys()
{
    static const QList<STableKeyAndName> keys{
        {GetTranslatedString(TEXT_KIND_DEFAULT), QStringLiteral("000000001")}};
    return keys;
}

void CBToleranceTable::Init()
{
    // Init resets every field, then loads the general table for kind -1, which already emits
    // signalModified during construction.
    m_key = QLatin1String("");
    m_name = QLatin1String("");
    m_comment = QLatin1String("");
    m_time = QDateTime();
    m_ownerKind = 0;
    m_interpolationType = InterpolationLinear;
    SetVector(false);
    m_tableFlag = false;
    CreateDefaultTable(-1);
}

void CBToleranceTable::CopyTableFields(const CBToleranceTable& other)
{
    // Owner kind, vector flag and m_reserved are left alone; callers set the first two themselves.
    m_key = other.m_key;
    m_rows = other.m_rows;
    m_tableFlag = other.m_tableFlag;
    m_time = other.m_time;
    m_name = other.m_name;
    m_comment = other.m_comment;
    m_interpolationType = other.m_interpolationType;
}
