/*
 * Keeps a flange bolt's position in step between cartesian and polar form, on top of the shimmed
 * point it inherits. Each conversion rewrites the stored values and then resets the value types
 * for the new form. Reading a position resets them in the same way. A change of the position
 * reaches the shimmed point through OnChanged.
 */
#include "CBBoltPoint.h"

#include "CBArchive.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "RoundToInt.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <cmath>
#include <numbers>

namespace
{
// Degrees in one turn, used to bring the polar angle back into a single turn.
constexpr double fullTurn = 360.0;

// The undefined sentinel becomes an undefined value rather than a stored number, so it never shows
// up as a real coordinate.
void StoreNumber(CBValue& value, double number)
{
    // Compares against the exact sentinel, so any other number, however large, is stored as it is.
    if (number == UNDEFINED_DOUBLE)
        value.SetUndefined();
    else
        value.SetValue(number);
}
}

CBBoltPoint::CBBoltPoint(QObject* parent, const char* name) : CBShimmedPoint(parent, name) {}

// Both bases are copied from other, so the new bolt takes over other's shims as well as its
// position.
CBBoltPoint::CBBoltPoint(const CBBoltPoint* other, QObject* parent, const char* name)
    : CBShimmedPoint(other, parent, name), CBPoint(other)
{
    // The copied form needs the value types and checks of that form; the
    // new bolt has not changed by it.
    const QSignalBlocker quiet(this);
    // Runs with the bolt's own signals blocked, so setting up the value types reports no change to
    // listeners.
    UpdateValueTypes(IsCartesian(), true);
    // The copy starts out unmodified, even though UpdateValueTypes touched its values.
    CBShimmedPoint::ClearModified(false);
}

int CBBoltPoint::GetClassId()
{
    return ClassId::CBBoltPoint;
}

bool CBBoltPoint::Serialize(CBArchive& ar)
{
    // A frame that does not open stops here, before anything is read or written.
    if (!BeginObject(ar, ClassId::CBBoltPoint))
        return false;
    // The shimmed-point data comes before the position in the file, so reading must keep this same
    // order.
    CBShimmedPoint::Serialize(ar);
    const bool position = ar.IsReading() ? Read(ar) : Write(ar);
    // A read position comes without the value types of its form.
    if (position && ar.IsReading())
        UpdateValueTypes(IsCartesian(), true);
    // The frame is closed before any error is raised, so the archive stays balanced even when the
    // position failed.
    EndObject(ar, ClassId::CBBoltPoint);
    if (!position)
    {
        RaiseError(ErrorCode::Creation, MessageId::BoltPositionFailed,
                   QStringLiteral("CBBoltPoint::Serialize()"), QString());
        return false;
    }
    return ar.IsOk();
}

CBBoltPoint& CBBoltPoint::operator=(const CBBoltPoint& other)
{
    // Assigning a bolt to itself would copy shims and position onto themselves; returning early
    // skips that.
    if (&other == this)
        return *this;
    // The shimmed-point assignment takes a pointer, unlike the point assignment below it.
    CBShimmedPoint::operator=(&other);
    CBPoint::operator=(other);
    return *this;
}

void CBBoltPoint::ToPolar()
{
    if (IsCartesian())
    {
        const double x = GetX().GetValue();
        const double y = GetY().GetValue();
        const bool defined = x != UNDEFINED_DOUBLE && y != UNDEFINED_DOUBLE;
        // The plain conversion switches the form; the values follow here.
        CBPoint::ToPolar();
        if (defined)
        {
            // atan2(x, y) measures from +y towards +x. The shifts make the result positive before
            // it is reduced. For x = 1, y = 0: 90 − 360 + 720 = 450, then 450 − 360 · (450 / 360)
            // = 90. For x = −1, y = 0: 270 − 360 · 0 = 270.
            const double a =
                CQVUnit::Rad2Degree(std::atan2(x, y) - 2.0 * std::numbers::pi) + 2.0 * fullTurn;
            // Integer division of the rounded angle counts the whole turns to take off.
            StoreNumber(GetAngle(), a - fullTurn * (RoundToInt(a) / static_cast<int>(fullTurn)));
            StoreNumber(GetRadius(), std::sqrt(x * x + y * y));
        }
    }
    // Called even when the bolt was already polar, so the value types are always set for the polar
    // form.
    UpdateValueTypes(false, true);
}

void CBBoltPoint::ToCartesian()
{
    if (IsCartesian())
        return;
    const double angle = GetAngle().GetValue();
    const double radius = GetRadius().GetValue();
    if (angle == UNDEFINED_DOUBLE || radius == UNDEFINED_DOUBLE)
    {
        SetXY(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE);
    }
    else
    {
        const double rad = CQVUnit::Degree2Rad(angle);
        // The angle is measured from +y, which is why x uses sin and y uses cos. Example: r = 2 at
        // 90 degrees gives x = 2, y = 0.
        SetXY(radius * std::sin(rad), radius * std::cos(rad));
    }
    UpdateValueTypes(true, true);
}

void CBBoltPoint::OnChanged()
{
    // A change of the position marks the bolt modified just as a change of a child would.
    slotChildModified();
}
