/*
 * A bearing fixation that owns its support points. AddSupportPoint and SetSupportPoint keep the
 * list in ascending angle order, while a list read from a file or copied from another bearing
 * keeps its source's order. Angles given to those two methods pass through NormaliseAngle, so
 * exact equality finds duplicates. The bearing type filters what the index-based getters see: a
 * half bearing shows only points from 90 to 270 degrees. Each point gets a back pointer through
 * SetBearing, and changes of the bearing value reach listeners as this bearing's signalModified.
 */
#include "CBBearing.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CQVMath.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "InsertNew.h"
#include "LimitCheck.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double fullTurn = 360.0;
constexpr double halfRangeLow = 90.0;
constexpr double halfRangeHigh = 270.0;
constexpr double defaultStep = 45.0;
constexpr int defaultPointCount = 8;
// The angle unit whose decimals every stored angle keeps.
constexpr int normalisedAngleUnit = 6;

QString NoText()
{
    return QString(QLatin1String(""));
}

// The settings' support-point limit; 0 while there are no settings.
int SupportPointLimit()
{
    // Without a settings instance the limit is 0, so AddSupportPoint refuses every point.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    return settings ? settings->GetInt(CBBusinessSettingsModel::ShaftMaxSupportPoints) : 0;
}

QString AngleText(double angle)
{
    return QString::number(angle, 'g');
}

// The default branch takes the low end and leaves out the high one; RangeOpenHigh lands there.
bool InRange(double a, double from, double to, int mode)
{
    switch (mode)
    {
    case CBBearing::RangeClosed:
        return from <= a && a <= to;
    case CBBearing::RangeOpenLow:
        return from < a && a <= to;
    case CBBearing::RangeOpen:
        return from < a && a < to;
    default:
        return from <= a && a < to;
    }
}
}

CBBearing::CBBearing(QObject* parent, const char* name) : CBFixation(parent, name)
{
    Init();
}

CBBearing::CBBearing(const CBBearing* other, QObject* parent, const char* name)
    : CBFixation(other, parent, name)
{
    // Init first builds the default points. CopyValues then replaces them with the other bearing's
    // list; with no other bearing, the defaults stay.
    Init();
    if (!other)
        return;
    // A copy is not a change of the new bearing.
    const QSignalBlocker quiet(this);
    CopyValues(*other);
    // Deep, so the new bearing and each copied point start unmodified.
    ClearModified(true);
}

CBBearing::~CBBearing()
{
    DeletePoints();
    // Drops the forwarding that Init set up from the bearing value to this object's
    // signalModified.
    disconnect(&m_bearingValue, nullptr, this, nullptr);
}

void CBBearing::Init()
{
    // Building the defaults is no change.
    const QSignalBlocker quiet(this);
    m_bearingValue.SetValueType(CBBaseValue::TypeLength);
    m_bearingValue.SetDisplayValue(UNDEFINED_DOUBLE, NoText());
    m_bearingValue.SetValidator(&CheckLimitKind<CBValidator::LimitLengthFrom1Mm, true, true>,
                                this);
    // Full for the moment, so that the points beyond 90 to 270 may be added.
    m_bearingType = FullBearing;
    // The loop stops at the first refused point. With no settings the limit is 0 and no default
    // point is made. With a limit of 5, the points at 0, 45, 90, 135 and 180 remain.
    for (int i = 0; i < defaultPointCount; ++i)
    {
        if (!AddSupportPoint(defaultStep * i))
            break;
    }
    // A new bearing is a half bearing. Of the eight default points, those at 90, 135, 180, 225 and
    // 270 are counted.
    m_bearingType = HalfBearing;
    connect(&m_bearingValue, &CBValue::signalModified, this, &CBObject::signalModified);
    ClearModified(true);
}

int CBBearing::GetClassId()
{
    return ClassId::CBBearing;
}

// These are non-owning pointers in list order, valid only until the list changes. The child error
// helpers and copying walk them.
std::vector<CBSupportPoint*> CBBearing::Points() const
{
    std::vector<CBSupportPoint*> points;
    points.reserve(m_points.size());
    for (const auto& point : m_points)
        points.push_back(point.get());
    return points;
}

// A deep call passes the bits on to every point; a shallow one touches the bearing alone.
void CBBearing::SetModified(unsigned bits, bool deep)
{
    CBFixation::SetModified(bits, deep);
    if (!deep)
        return;
    for (const auto& point : m_points)
        point->SetModified(bits, deep);
}

void CBBearing::ClearModified(bool deep)
{
    CBFixation::ClearModified(deep);
    if (!deep)
        return;
    for (const auto& point : m_points)
        point->ClearModified(deep);
}

void CBBearing::ClearError(bool deep)
{
    CBFixation::ClearError(deep);
    if (deep)
        ClearChildErrors(Points(), deep);
}

// The bearing's own error wins. Only without one is the first error among its points answered,
// with the same clear flag.
int CBBearing::GetLastError(bool clear)
{
    if (const int own = CBFixation::GetLastError(clear))
        return own;
    return FirstChildError(Points(), clear);
}

// Reading and writing share one order: the base fixation, the type, the value, then the points.
// EndObject closes the frame even when the points failed. The result is false if they failed or
// the archive is no longer ok.
bool CBBearing::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBBearing))
        return false;
    CBFixation::Serialize(ar);
    if (ar.IsReading())
        ar >> m_bearingType >> m_bearingValue;
    else
        ar << m_bearingType << m_bearingValue;
    const bool points = SerializeSupportPoints(ar);
    EndObject(ar, ClassId::CBBearing);
    return points && ar.IsOk();
}

bool CBBearing::SerializeSupportPoints(CBArchive& ar)
{
    constexpr const char* where = "SerializeShimArray()";
    if (ar.HasError())
        return false;
    if (ar.IsWriting())
    {
        // The count covers the whole list, so a half bearing also stores its points outside 90 to
        // 270.
        ar << static_cast<int>(m_points.size());
        for (const auto& point : m_points)
            point->Serialize(ar);
        return ar.IsOk();
    }
    // Reading replaces the list, so the defaults made by Init are gone before the first stored
    // point arrives.
    DeletePoints();
    int count = 0;
    ar >> count;
    // File order stands: a stored list is neither sorted nor held to the limits.
    for (int i = 0; ar.CheckCount(count - i, CBArchive::FRAME_HEAD_BYTES, where) && i < count; ++i)
    {
        // Each point is read into a temporary and copied into the list. A failed copy raises the
        // creation error and ends the read, keeping the points read so far.
        CBSupportPoint read;
        read.Serialize(ar);
        CBSupportPoint* copy = InsertNew(m_points, m_points.size(), &read, this, nullptr);
        if (!copy)
        {
            RaiseError(ErrorCode::Creation, MessageId::ShimmedPointShimNotCreated,
                       QString::fromLatin1(where), QString());
            return false;
        }
        copy->SetBearing(this);
    }
    return ar.IsOk();
}

int CBBearing::GetFixationType() const
{
    return TypeBearing;
}

bool CBBearing::HasThermalGrowth() const
{
    return true;
}

void CBBearing::CopyValues(const CBBearing& other)
{
    m_bearingValue = other.m_bearingValue;
    m_bearingType = other.m_bearingType;
    CopyListOfSupportPoints(&other);
}

CBBearing& CBBearing::operator=(const CBBearing& other)
{
    if (&other == this)
        return *this;
    {
        // One notification for the whole copy.
        const QSignalBlocker quiet(this);
        CopyValues(other);
        CBFixation::operator=(other);
    }
    emit signalModified();
    return *this;
}

CBBearing::EBearingType CBBearing::GetBearingType() const
{
    return static_cast<EBearingType>(m_bearingType);
}

void CBBearing::SetBearingType(EBearingType type)
{
    // Setting the current type again is no change and emits nothing.
    if (type == m_bearingType)
        return;
    m_bearingType = type;
    emit signalModified();
    emit signalChangeHappen(2, 0);
}

CBValue& CBBearing::GetBearingValue()
{
    return m_bearingValue;
}

void CBBearing::SetBearingValue(double value, const QString& text)
{
    // A change signals through the value; an unchanged value signals here.
    const bool same = m_bearingValue.IsSame(value, text);
    m_bearingValue.SetDisplayValue(value, text);
    if (same)
        emit signalModified();
}

// A half bearing includes both ends: points at 90 and 270 count, points at 45 and 315 do not.
bool CBBearing::Counts(const CBSupportPoint& point) const
{
    if (m_bearingType == FullBearing)
        return true;
    const double angle = point.GetAngleValue();
    return angle >= halfRangeLow && angle <= halfRangeHigh;
}

int CBBearing::GetSupportPointCount() const
{
    return static_cast<int>(
        std::ranges::count_if(m_points, [this](const auto& point) { return Counts(*point); }));
}

// The index counts only accepted points, in list order. With the default points of a half bearing,
// index 0 is the point at 90 and index 4 the point at 270; index 5 answers null.
CBSupportPoint* CBBearing::GetSupportPoint(int index) const
{
    if (index < 0)
        return nullptr;
    for (const auto& point : m_points)
    {
        if (Counts(*point) && index-- == 0)
            return point.get();
    }
    return nullptr;
}

// Answers whether the counted index exists. The angle may be null; when the index is missing, it
// is set to UNDEFINED_DOUBLE.
bool CBBearing::GetSupportPointAngle(double* angle, int index) const
{
    const CBSupportPoint* point = GetSupportPoint(index);
    if (angle)
        *angle = point ? point->GetAngleValue() : UNDEFINED_DOUBLE;
    return point != nullptr;
}

// Gives the position of the first point with a larger angle, so a new point goes after any equal
// ones. With 0, 45 and 90 stored, 60 gives position 2. This relies on the list being sorted.
std::size_t CBBearing::InsertPosition(double angle) const
{
    const auto after = std::ranges::find_if(
        m_points, [angle](const auto& point) { return point->GetAngleValue() > angle; });
    return static_cast<std::size_t>(after - m_points.begin());
}

// Uses exact comparison, which finds duplicates among angles passed through NormaliseAngle.
bool CBBearing::HasAngle(double angle) const
{
    return std::ranges::any_of(
        m_points, [angle](const auto& point) { return point->GetAngleValue() == angle; });
}

CBSupportPoint* CBBearing::AddSupportPoint(double angle)
{
    const QString where = QStringLiteral("AddSupportPoint");
    const int limit = SupportPointLimit();
    const int count = static_cast<int>(m_points.size());
    // Both limits count every stored point, counted or not. The settings limit is checked first,
    // so it is the one reported when both are reached.
    if (count >= limit)
    {
        RaiseError(ErrorCode::SettingsLimit, MessageId::BearingSupportPointLimit, where,
                   CBTranslator::GetMessageText(MessageId::BearingSupportPointLimit,
                                                {QString::number(limit)}));
        return nullptr;
    }
    if (count >= MAX_SUPPORT_POINTS)
    {
        RaiseError(ErrorCode::FixedLimit, MessageId::BearingSupportPointMaximum, where, QString());
        return nullptr;
    }
    // Normalised before the duplicate test, so 360 and 0 are the same angle.
    const double a = NormaliseAngle(angle);
    if (HasAngle(a))
    {
        RaiseError(ErrorCode::Domain, MessageId::BearingAngleExists, where,
                   CBTranslator::GetMessageText(MessageId::BearingAngleExists, {AngleText(a)}));
        return nullptr;
    }
    // The point is inserted at its sorted position and gets its bearing only once it is in the
    // list.
    CBSupportPoint* point = InsertNew(m_points, InsertPosition(a), a, this, nullptr);
    if (!point)
    {
        RaiseError(ErrorCode::Creation, MessageId::BearingSupportPointNotCreated, where,
                   QString());
        return nullptr;
    }
    point->SetBearing(this);
    emit signalModified();
    emit signalChangeHappen(0, 0);
    return point;
}

bool CBBearing::SetSupportPoint(int index, double angle)
{
    if (index < 0 || index >= static_cast<int>(m_points.size()))
    {
        RaiseError(ErrorCode::Domain, MessageId::BearingBadSupportPointIndex,
                   QStringLiteral("AddSupportPoint"), QString());
        return false;
    }
    const double a = NormaliseAngle(angle);
    if (HasAngle(a))
    {
        RaiseError(ErrorCode::Domain, MessageId::BearingAngleTaken,
                   QStringLiteral("SetSupportPoint"),
                   CBTranslator::GetMessageText(MessageId::BearingAngleTaken, {AngleText(a)}));
        return false;
    }
    // The point leaves the list before its angle changes and goes back at the position for the new
    // angle. A point at 45 set to 200, with 180 and 225 stored, lands between them.
    std::unique_ptr<CBSupportPoint> moved = std::move(m_points[index]);
    m_points.erase(m_points.begin() + index);
    moved->SetAngle(a, NoText());
    // The list had room for it a moment ago: putting it back needs no memory.
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(InsertPosition(a)),
                    std::move(moved));
    emit signalModified();
    return true;
}

// The angle is compared as given, not normalised: 360 finds no point stored at 0.
bool CBBearing::DeleteSupportPointAtAngle(double angle)
{
    const auto found = std::ranges::find_if(
        m_points, [angle](const auto& point) { return point->GetAngleValue() == angle; });
    if (found == m_points.end())
        return false;
    // Out of the list before it goes, so that its last signals find the
    // list without it.
    std::unique_ptr<CBSupportPoint> removed = std::move(*found);
    m_points.erase(found);
    removed.reset();
    emit signalModified();
    emit signalChangeHappen(1, 0);
    return true;
}

bool CBBearing::DeleteSupportPointsInRange(double from, double to, int mode)
{
    if (mode < RangeClosed || mode > RangeOpenHigh)
        return false;
    std::vector<std::unique_ptr<CBSupportPoint>> removed;
    // Points in range are moved into removed and destroyed only after the loop, once the list no
    // longer holds them. Unlike the single delete, this emits no signalChangeHappen.
    for (auto it = m_points.begin(); it != m_points.end();)
    {
        if (InRange((*it)->GetAngleValue(), from, to, mode))
        {
            removed.push_back(std::move(*it));
            it = m_points.erase(it);
        }
        else
        {
            ++it;
        }
    }
    if (removed.empty())
        return false;
    removed.clear();
    emit signalModified();
    return true;
}

// The swap empties m_points first. The points are destroyed when removed goes out of scope, and no
// signal is emitted.
void CBBearing::DeletePoints()
{
    std::vector<std::unique_ptr<CBSupportPoint>> removed;
    removed.swap(m_points);
}

void CBBearing::DeleteAllSupportPoints()
{
    DeletePoints();
    emit signalModified();
}

bool CBBearing::CopyListOfSupportPoints(const CBBearing* other)
{
    if (other == this)
        return true;
    DeletePoints();
    // A null other leaves the list empty. Points are copied in the other's order, with a
    // signalModified for each.
    for (CBSupportPoint* source : other ? other->Points() : std::vector<CBSupportPoint*>())
    {
        CBSupportPoint* copy = InsertNew(m_points, m_points.size(), source, this, nullptr);
        if (!copy)
        {
            RaiseError(ErrorCode::Creation, MessageId::BearingSupportPointNotCreated,
                       QStringLiteral("CopyListOfSupportPoints"), QString());
            // A failed copy empties the list rather than keep part of it.
            DeleteAllSupportPoints();
            return false;
        }
        copy->SetBearing(this);
        emit signalModified();
    }
    return true;
}

// Any index that finds no point, and any undefined input, gives UNDEFINED_DOUBLE.
double CBBearing::GetSupportPointMove(int index, double horizontal, double vertical) const
{
    double angle = UNDEFINED_DOUBLE;
    if (index < 0 || index >= static_cast<int>(m_points.size()) ||
        !GetSupportPointAngle(&angle, index))
        return UNDEFINED_DOUBLE;
    return ProjectMove(angle, horizontal, vertical);
}

QString CBBearing::GetSupportPointMoveText(int index, double horizontal, double vertical) const
{
    CBValue move;
    move.SetValueType(CBBaseValue::TypeFineLengthHalfSteps);
    const double value = GetSupportPointMove(index, horizontal, vertical);
    // An undefined move is never set into the value, so formatting shows the value as unset.
    if (value != UNDEFINED_DOUBLE)
        move.SetValue(value);
    return move.Format(true);
}

bool CBBearing::CheckSupportPointAngle(const double* value, const CBSupportPoint* point,
                                       QString* message) const
{
    // The allowed range depends on the type: 0 to 360 for a full bearing, 90 to 270 for a half
    // one, both ends included. A null value fails with the message that a value is needed.
    const bool checked =
        m_bearingType == FullBearing
            ? CheckLimitKind<CBValidator::LimitAngle0To360, true, true>(value, nullptr, message)
            : CheckLimitKind<CBValidator::LimitAngle90To270, true, true>(value, nullptr, message);
    if (!checked)
        return false;
    const double a = NormaliseAngle(*value);
    // The sorted walk stops at the first larger angle. An equal angle held by point itself passes,
    // so re-entering a point's current angle is accepted; with a null point, any equal angle is
    // taken.
    for (const auto& other : m_points)
    {
        const double b = other->GetAngleValue();
        if (b > a)
            break;
        if (b == a && other.get() != point)
        {
            if (message)
                *message = CBTranslator::GetMessageText(MessageId::BearingAngleTaken,
                                                        {AngleText(a)});
            return false;
        }
    }
    return true;
}

double CBBearing::ProjectMove(double angle, double horizontal, double vertical)
{
    if (angle == UNDEFINED_DOUBLE || horizontal == UNDEFINED_DOUBLE ||
        vertical == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    const double rad = CQVUnit::Degree2Rad(angle);
    // Gives the move along the support direction. At 0 degrees it is the vertical move; at 90 it
    // is about the horizontal one, so horizontal 0.2 and vertical 0.1 give about 0.2.
    return vertical * std::cos(rad) + horizontal * std::sin(rad);
}

double CBBearing::NormaliseAngle(double angle)
{
    const double f = std::pow(10.0, CQVUnit::GetAngleDecimals(normalisedAngleUnit));
    // Whole turns are counted on the angle itself, not on its rounded value,
    // and rounding never lifts an angle onto the full turn: 359.7 must not
    // become 0 and collide with a point there.
    const double c = angle - fullTurn * std::trunc(angle / fullTurn);
    // Brings the angle into 0 to under 360 in steps of the unit's decimals. With f = 10, 725.3
    // leaves 5.3 after two whole turns, giving 53 steps and 5.3. If 359.97 rounds to 3600 steps,
    // the cap keeps 3599, which is 359.9. A negative remainder is raised to 0.
    const double steps = std::min(CQVMath::Round(f * std::max(c, 0.0)), fullTurn * f - 1.0);
    return steps / f;
}

QString CBBearing::GetBearingTypeText(int type)
{
    // Half and full bearings take BearingTypeText + type. Every other value shares the
    // unknown-type text.
    switch (type)
    {
    case HalfBearing:
    case FullBearing:
        return CBTranslator::GetMessageText(MessageId::BearingTypeText + type);
    default:
        return CBTranslator::GetMessageText(MessageId::BearingUnknownTypeText);
    }
}

const QList<int>& CBBearing::GetBearingTypeList()
{
    // Lists the types in the order they are offered. The list is built once and shared by every
    // caller.
    static const QList<int> types{HalfBearing, FullBearing};
    return types;
}
