/*
 * Holds the parts every centre-measurement kind shares: the selection flag, date-time, setup link
 * and id, and the result, which Serialize writes inside this class's frame. IsSelected and Select
 * ask the owning plane, through IndexOfMeasurement, GetMeasurementCount and HasKindFrom, so that a
 * Move measurement hides the ones before it. GetSplicedResult hands the calculated result to the
 * splice of the job that holds the setup. GetResultTexts and GetQualityText format those values
 * for display, with "---" for undefined ones.
 */
#include "CBHMeasurementXy.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBClock.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CBHSplice.h"
#include "CBQuality.h"
#include "CITranslator.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <array>
#include <cmath>

namespace
{
// Kind names by kind, and the one name of every other kind.
constexpr std::array<int, 6> kindTextIds{10020, 10021, 10022, 10023, 10988, 11008};
constexpr int unknownKindTextId = 10024;
// Names of measurement modes 1 to 4, and the one name of every other mode.
constexpr std::array<int, 4> modeTextIds{10026, 10027, 10028, 10582};
constexpr int unknownModeTextId = 10025;

constexpr int qualityDecimals = 2;
const QDate defaultDate(1900, 1, 1);

// A kind or mode outside the table, such as -1 or 6, falls back to otherId.
template <std::size_t N> int TextIdOf(const std::array<int, N>& ids, int index, int otherId)
{
    return index >= 0 && index < int(N) ? ids[std::size_t(index)] : otherId;
}

// The splice of the job that holds the setup; null for a setup outside a job.
const CBHSplice* SpliceOfOwner(const CBHLaserSetup* setup)
{
    // A setup whose overhaul is missing or is not a CBHOverhaul gives a null splice.
    const auto* job = setup ? qobject_cast<const CBHOverhaul*>(setup->GetOverhaul()) : nullptr;
    return job ? &job->GetSplice() : nullptr;
}

QString ResultText(double value, int decimals)
{
    // UNDEFINED_DOUBLE is compared exactly because it is a marker, not a measured value. Example:
    // 1.23456 with 3 decimals gives "1.235".
    if (value == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    return QStringLiteral("%1").arg(value, 1, 'f', decimals);
}
}

CBHMeasurementXy::CBHMeasurementXy(QObject* parent, const char* name)
    : CBObject(parent, name), m_dateTime(CBClock::LocalWallClock(defaultDate, QTime(0, 0)))
{
    // Changes to the result therefore show up as modifications of the measurement itself.
    connect(&m_result, &CBObject::signalModified, this, &CBObject::signalModified);
}

CBHMeasurementXy::CBHMeasurementXy(const CBHMeasurementXy* other, QObject* parent,
                                   const char* name)
    : CBHMeasurementXy(parent, name)
{
    if (!other)
        return;
    m_selected = other->m_selected;
    m_dateTime = other->m_dateTime;
    m_laserSetupId = other->m_laserSetupId;
    // The blocker keeps the copy of the result from emitting a signal that would be forwarded to
    // this new object.
    const QSignalBlocker quiet(m_result);
    m_result = other->m_result;
}

int CBHMeasurementXy::GetClassId()
{
    return ClassId::CBHMeasurementXy;
}

void CBHMeasurementXy::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (deep)
        m_result.SetModified(bits, deep);
}

void CBHMeasurementXy::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (deep)
        m_result.ClearModified(deep);
}

void CBHMeasurementXy::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        m_result.ClearError(deep);
}

int CBHMeasurementXy::GetLastError(bool clear)
{
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return m_result.GetLastError(clear);
}

bool CBHMeasurementXy::Serialize(CBArchive& ar)
{
    // The frame of this class whatever the kind: every kind nests it.
    if (!BeginObject(ar, ClassId::CBHMeasurementXy))
        return false;
    if (ar.IsReading())
    {
        // Only the setup id is stored in the file, so the old pointer would no longer match it;
        // the plane links the setup again later.
        m_laserSetup = nullptr;
        ar >> m_laserSetupId >> m_dateTime >> m_selected;
    }
    else
    {
        ar << m_laserSetupId << m_dateTime << m_selected;
    }
    // A failing nested result frame returns before EndObject, which fails the whole read or write.
    if (!m_result.Serialize(ar))
        return false;
    EndObject(ar, ClassId::CBHMeasurementXy);
    return ar.IsOk();
}

QString CBHMeasurementXy::GetKindName()
{
    return GetTranslatedString(TextIdOf(kindTextIds, GetKind(), unknownKindTextId));
}

QString CBHMeasurementXy::GetMeasurementModeName()
{
    // Modes run from 1, so mode 1 takes the first entry; mode 0, used by the non-oval kinds, gives
    // -1 and therefore the unknown-mode name.
    return GetTranslatedString(TextIdOf(modeTextIds, GetMeasurementMode() - 1, unknownModeTextId));
}

bool CBHMeasurementXy::IsSensorMeasurement()
{
    return false;
}

void CBHMeasurementXy::Reset()
{
    m_result.SetUndefined();
    m_selected = false;
    // GetDateTime converts the stored time to local time first, so the time of day kept here is
    // the local one.
    m_dateTime = CBClock::LocalWallClock(defaultDate, GetDateTime().time());
}

double CBHMeasurementXy::GetQuality(int criterion)
{
    return CBQuality::GetQualityThreshold(GetQualityLevel(criterion));
}

void CBHMeasurementXy::Assign(const CBHMeasurementXy& other)
{
    m_selected = other.m_selected;
    m_dateTime = other.m_dateTime;
    m_laserSetupId = other.m_laserSetupId;
    m_plane = other.m_plane;
    m_laserSetup = other.m_laserSetup;
    m_result = other.m_result;
}

bool CBHMeasurementXy::IsSelected()
{
    // The index is -1 without a plane, while the flag is off, or when the plane does not list this
    // measurement; in each case only the flag answers. Example: in [Manual, Move, Oval] with all
    // flags set, Manual is hidden by the later Move, the Move is not last, and only Oval counts.
    const int index = m_plane && m_selected ? m_plane->IndexOfMeasurement(this) : -1;
    if (index == -1)
        return m_selected;
    if (GetKind() == KindMove)
        return index + 1 == m_plane->GetMeasurementCount();
    return !m_plane->HasKindFrom(KindMove, index + 1);
}

bool CBHMeasurementXy::Select(bool selected)
{
    if (selected && m_plane)
    {
        const int index = m_plane->IndexOfMeasurement(this);
        // A Move anywhere after this measurement hides it, so setting its flag would have no
        // effect.
        if (index != -1 && m_plane->HasKindFrom(KindMove, index + 1))
            return false;
    }
    if (!ChangeField(m_selected, selected))
        return false;
    emit signalModified();
    return true;
}

QDateTime& CBHMeasurementXy::GetDateTime()
{
    // The member itself is returned after conversion, so callers may change the stored date-time
    // through the reference.
    return CBClock::MakeLocal(m_dateTime);
}

bool CBHMeasurementXy::SetDateTime(const QDateTime& dateTime)
{
    if (!ChangeField(m_dateTime, dateTime))
        return false;
    emit signalModified();
    return true;
}

void CBHMeasurementXy::SetDateTimeNow()
{
    m_dateTime = CBClock::Now();
    emit signalModified();
}

int CBHMeasurementXy::GetLaserSetupId() const
{
    return m_laserSetupId;
}

CBHLaserSetup* CBHMeasurementXy::GetLaserSetup() const
{
    return m_laserSetup;
}

void CBHMeasurementXy::SetLaserSetup(CBHLaserSetup* setup)
{
    if (m_laserSetup == setup)
        return;
    m_laserSetup = setup;
    if (setup)
        m_laserSetupId = setup->GetId();
    emit signalModified();
}

int CBHMeasurementXy::GetLaserSetupType() const
{
    return m_laserSetup ? m_laserSetup->GetType() : 0;
}

CBHMeasurementPlane* CBHMeasurementXy::GetPlane() const
{
    return m_plane;
}

void CBHMeasurementXy::SetPlane(CBHMeasurementPlane* plane)
{
    if (m_plane == plane)
        return;
    // The old plane takes the measurement out of its list while the link still points to it; the
    // new plane's list is left unchanged.
    if (m_plane)
        m_plane->TakeMeasurement(this);
    m_plane = plane;
    emit signalModified();
}

CBHResultXy& CBHMeasurementXy::GetResult()
{
    Calculate();
    return m_result;
}

CBHResultXy CBHMeasurementXy::GetSplicedResult(const CBHLaserSetup* reference)
{
    // A setup that exists but is deselected gives a default result, which is undefined.
    if (m_laserSetup && !m_laserSetup->IsSelected())
        return CBHResultXy();
    if (const CBHSplice* splice = SpliceOfOwner(m_laserSetup))
        return splice->GetSplicedResult(this, reference);
    return CBHResultXy(GetResult());
}

void CBHMeasurementXy::GetResultTexts(QString& yText, QString& xText)
{
    const CBHResultXy result = GetSplicedResult(nullptr);
    const bool metric = CBBusinessSettings::GetInstance()->GetUnitSystem() == CQVUnit::UnitMetric;
    // Metric adds one decimal to the system's fine length decimals.
    const int decimals = metric ? CQVUnit::GetSystemFineLengthDecimals(CQVUnit::UnitMetric) + 1
                                : CQVUnit::GetSystemFineLengthDecimals(CQVUnit::UnitInchMils);
    // Mm2Mils keeps the undefined value.
    const auto shown = [&](double mm) { return metric ? mm : CQVUnit::Mm2Mils(mm); };
    yText = ResultText(shown(result.GetY()), decimals);
    xText = ResultText(shown(result.GetX()), decimals);
}

QString CBHMeasurementXy::GetQualityText(int criterion)
{
    const double quality = GetQuality(criterion);
    if (quality == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    // Truncation instead of rounding keeps a quality below a threshold from showing as reached:
    // 0.879 is shown as "0.87".
    return CQVDouble::ToString(std::trunc(quality * 100.0) / 100.0, qualityDecimals);
}
