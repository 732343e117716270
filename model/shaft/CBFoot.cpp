/*
 * A foot fixation with two shimmed points. It passes modified and error state down to the points
 * and writes them after the fixation data inside its own object frame. Shim calls take a selector
 * (ShimPoint0, ShimPoint1 or BothShimPoints) that picks the points to act on. Copies block signals
 * while they work and then emit one signalModified.
 */
#include "CBFoot.h"

#include "CBArchive.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

namespace
{
QString NoText()
{
    return QString(QLatin1String(""));
}

// BothShimPoints selects both points; any other selector selects neither.
bool SelectsPoint0(int which)
{
    return which == CBFoot::ShimPoint0 || which == CBFoot::BothShimPoints;
}

bool SelectsPoint1(int which)
{
    return which == CBFoot::ShimPoint1 || which == CBFoot::BothShimPoints;
}
}

CBFoot::CBFoot(QObject* parent, const char* name)
    : CBFixation(parent, name), m_shimPoint{CBShimmedPoint(this), CBShimmedPoint(this)}
{
}

CBFoot::CBFoot(const CBFoot* other, QObject* parent, const char* name)
    : CBFixation(other, parent, name), m_shimPoint{CBShimmedPoint(this), CBShimmedPoint(this)}
{
    if (!other)
        return;
    // A copy is not a change of the new foot.
    const QSignalBlocker quiet(this);
    // Each point's own signals are blocked too while it takes the other foot's point.
    for (int i = 0; i < 2; ++i)
    {
        const QSignalBlocker quietPoint(m_shimPoint[i]);
        m_shimPoint[i] = &other->m_shimPoint[i];
    }
}

int CBFoot::GetClassId()
{
    return ClassId::CBFoot;
}

void CBFoot::SetModified(unsigned bits, bool deep)
{
    CBFixation::SetModified(bits, deep);
    // A shallow call marks only the fixation; a deep one reaches both points.
    if (!deep)
        return;
    for (CBShimmedPoint& point : m_shimPoint)
        point.SetModified(bits, deep);
}

void CBFoot::ClearModified(bool deep)
{
    CBFixation::ClearModified(deep);
    if (!deep)
        return;
    for (CBShimmedPoint& point : m_shimPoint)
        point.ClearModified(deep);
}

void CBFoot::ClearError(bool deep)
{
    CBFixation::ClearError(deep);
    if (deep)
        ClearChildErrors(Points(), deep);
}

int CBFoot::GetLastError(bool clear)
{
    // A non-zero error of the fixation wins; zero falls through to the first error of the points.
    if (const int own = CBFixation::GetLastError(clear))
        return own;
    return FirstChildError(Points(), clear);
}

bool CBFoot::Serialize(CBArchive& ar)
{
    // Inside the frame come the fixation data, then point 0, then point 1; reading must keep the
    // same order.
    if (!BeginObject(ar, ClassId::CBFoot))
        return false;
    CBFixation::Serialize(ar);
    m_shimPoint[0].Serialize(ar);
    m_shimPoint[1].Serialize(ar);
    EndObject(ar, ClassId::CBFoot);
    // The result comes from the archive's state, not from the returns of the part calls.
    return ar.IsOk();
}

int CBFoot::GetFixationType() const
{
    return TypeFoot;
}

bool CBFoot::HasThermalGrowth() const
{
    return true;
}

CBFoot& CBFoot::operator=(const CBFoot& other)
{
    // Self-assignment returns without a signal.
    if (&other == this)
        return *this;
    {
        // One notification for the whole copy.
        const QSignalBlocker quiet(this);
        m_shimPoint[0] = &other.m_shimPoint[0];
        m_shimPoint[1] = &other.m_shimPoint[1];
        CBFixation::operator=(other);
    }
    emit signalModified();
    return *this;
}

CBShimmedPoint* CBFoot::GetShimPoint(int index)
{
    // Null for any other selector, BothShimPoints included.
    return index == ShimPoint0 || index == ShimPoint1 ? &m_shimPoint[index] : nullptr;
}

std::array<CBShimmedPoint*, 2> CBFoot::Points()
{
    return {&m_shimPoint[0], &m_shimPoint[1]};
}

CBShimmedPoint& CBFoot::PointOf(int which)
{
    // Every selector but ShimPoint1 maps to point 0, so BothShimPoints reads point 0.
    return m_shimPoint[which == ShimPoint1 ? 1 : 0];
}

const CBShimmedPoint& CBFoot::PointOf(int which) const
{
    return m_shimPoint[which == ShimPoint1 ? 1 : 0];
}

CBValue& CBFoot::GetShimValue(int which)
{
    return PointOf(which).GetShimValue();
}

double CBFoot::GetShimTotal(int which)
{
    return GetShimValue(which).GetValue();
}

bool CBFoot::SetShimThickness(double value, int which)
{
    // An unknown selector changes nothing and sends no signal, yet still answers true.
    if (!SelectsPoint0(which) && !SelectsPoint1(which))
        return true;
    if (SelectsPoint1(which))
        m_shimPoint[1].SetShimThickness(value, NoText());
    if (SelectsPoint0(which))
        m_shimPoint[0].SetShimThickness(value, NoText());
    emit signalModified();
    return true;
}

bool CBFoot::ApplyShim(bool (CBShimmedPoint::*operation)(double), double thickness, int which,
                       int errorCode, int messageId, const QString& where)
{
    // Point 1 goes first. A failure there raises the error and returns before point 0 is touched.
    // With BothShimPoints, a failure at point 0 leaves point 1's change in place.
    if (SelectsPoint1(which))
    {
        if (!(m_shimPoint[1].*operation)(thickness))
        {
            RaiseError(errorCode, messageId, where, QString());
            return false;
        }
        if (which == ShimPoint1)
            return true;
    }
    if (!SelectsPoint0(which))
        return true;
    if (!(m_shimPoint[0].*operation)(thickness))
    {
        RaiseError(errorCode, messageId, where, QString());
        return false;
    }
    emit signalModified();
    return true;
}

bool CBFoot::AddShim(double thickness, int which)
{
    return ApplyShim(&CBShimmedPoint::AddShim, thickness, which, ErrorCode::Creation,
                     MessageId::FootShimNotAdded, QStringLiteral("AddShim"));
}

bool CBFoot::DeleteShim(double thickness, int which)
{
    return ApplyShim(&CBShimmedPoint::DeleteShim, thickness, which, ErrorCode::Domain,
                     MessageId::FootShimNotFound, QStringLiteral("DeleteShim"));
}

int CBFoot::GetShimCount(int which) const
{
    // Zero for BothShimPoints and for unknown selectors.
    return which == ShimPoint0 || which == ShimPoint1 ? m_shimPoint[which].GetShimCount() : 0;
}

double CBFoot::GetShimThickness(int index, int which) const
{
    if (!SelectsPoint0(which) && !SelectsPoint1(which))
        return UNDEFINED_DOUBLE;
    // BothShimPoints reads the thickness from point 0.
    return PointOf(which).GetShimThickness(index);
}

bool CBFoot::UsesShimList(int which) const
{
    return PointOf(which).UsesShimList();
}

void CBFoot::SetUseShimList(bool on, int which)
{
    bool changed = false;
    // A point is skipped when the selector names the other point or when it already has the wanted
    // setting. For example, which = 0 skips i = 1 because 1 - 1 = 0. BothShimPoints changes both
    // points, and a signal is sent only if one of them changed.
    for (int i = 0; i < 2; ++i)
    {
        // Selector 0 leaves shim point 1 alone, selector 1 shim point 0.
        if (which == 1 - i || m_shimPoint[i].UsesShimList() == on)
            continue;
        m_shimPoint[i].SetUseShimList(on);
        changed = true;
    }
    if (changed)
        emit signalModified();
}
