/*
 * Keeps a point's total shim thickness and, in list mode, the shims behind it, each owned through
 * a unique pointer. Every change of the total or of a shim reaches slotModified through the
 * connections made in Init and Watch. For that reason the destructor first disconnects, and the
 * deleting methods first take shims out of the list before they go. AddShim and DeleteShim move
 * the total through ShiftTotal and keep the list in step; SetShimThickness and SetUseShimList
 * replace the total and drop the shims. Serialize and operator= handle mode, total and shims
 * together, through SerializeShimArray and CopyListOfShims.
 */
#include "CBShimmedPoint.h"

#include "CBArchive.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "InsertNew.h"
#include "LimitCheck.h"
#include "MessageIds.h"
#include "UndefinedArithmetic.h"

#include <QSignalBlocker>

#include <algorithm>

namespace
{
constexpr int totalDecimals = 3;

QString NoText()
{
    return QString(QLatin1String(""));
}
}

CBShimmedPoint::CBShimmedPoint(QObject* parent, const char* name) : CBObject(parent, name)
{
    Init();
}

CBShimmedPoint::CBShimmedPoint(const CBShimmedPoint* source, QObject* parent, const char* name)
    : CBObject(parent, name)
{
    Init();
    // A copy is not a change of the new point.
    const QSignalBlocker quietPoint(this);
    const QSignalBlocker quietTotal(m_total);
    operator=(source);
}

CBShimmedPoint::~CBShimmedPoint()
{
    // Shims and total that go with the point do not report a change of it.
    disconnect(&m_total, nullptr, this, nullptr);
    // ~CBShim emits signalModified, and m_shims is destroyed only after this body has run; without
    // these disconnects that last signal would call slotModified on a point that is already being
    // taken down.
    for (const auto& shim : m_shims)
        disconnect(shim.get(), nullptr, this, nullptr);
}

void CBShimmedPoint::Init()
{
    m_total.SetValueType(CBBaseValue::TypeLength);
    m_total.SetDisplayValue(0.0, NoText());
    m_total.SetDecimals(totalDecimals);
    m_total.SetValidator(&CheckLimitKind<CBValidator::LimitLength, true, true>, this);
    connect(&m_total, &CBValue::signalModified, this, &CBShimmedPoint::slotModified);
}

int CBShimmedPoint::GetClassId()
{
    return ClassId::CBShimmedPoint;
}

void CBShimmedPoint::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    // Only a deep mark reaches the shims; ClearModified and ClearError below follow the same rule.
    if (!deep)
        return;
    for (const auto& shim : m_shims)
        shim->SetModified(bits, deep);
}

void CBShimmedPoint::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (const auto& shim : m_shims)
        shim->ClearModified(deep);
}

void CBShimmedPoint::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(Shims(), deep);
}

int CBShimmedPoint::GetLastError(bool clear)
{
    // The point's own error wins; only when it has none are the shims asked, with clear passed on
    // to them.
    if (const int own = CBObject::GetLastError(clear))
        return own;
    return FirstChildError(Shims(), clear);
}

bool CBShimmedPoint::Serialize(CBArchive& ar)
{
    // Derived points nest this frame in their own, always under this id.
    if (!BeginObject(ar, ClassId::CBShimmedPoint))
        return false;
    if (ar.IsReading())
        ar >> m_useShimList >> m_total;
    else
        ar << m_useShimList << m_total;
    // A failed shim array, for example a shim that cannot be created, makes Serialize fail even
    // while the archive still reports ok; EndObject runs regardless so that the frame is closed.
    const bool shims = SerializeShimArray(ar);
    EndObject(ar, ClassId::CBShimmedPoint);
    return shims && ar.IsOk();
}

CBShimmedPoint& CBShimmedPoint::operator=(const CBShimmedPoint* other)
{
    if (!other || other == this)
        return *this;
    m_total = other->m_total;
    m_useShimList = other->m_useShimList;
    CopyListOfShims(other);
    return *this;
}

bool CBShimmedPoint::SerializeShimArray(CBArchive& ar)
{
    constexpr const char* where = "CBShimmedPoint::SerializeShimArray()";
    // An archive that has already failed is left alone: nothing is read, written or cleared.
    if (ar.HasError())
        return false;
    if (ar.IsWriting())
    {
        // The results of the individual shims are not checked here; the archive state decides the
        // answer.
        ar << static_cast<int>(m_shims.size());
        for (const auto& shim : m_shims)
            shim->Serialize(ar);
        return ar.IsOk();
    }
    // Reading replaces whatever shims the point held, and signals that change.
    ClearShims();
    int count = 0;
    ar >> count;
    // Before each shim: those still to come must each find at least a frame
    // head, so that a count the frame cannot hold fails before any shim.
    for (int i = 0; ar.CheckCount(count - i, CBArchive::FRAME_HEAD_BYTES, where) && i < count; ++i)
    {
        // Appended at the end, so the shims come back in their stored order, newest first.
        CBShim* shim = InsertNew(m_shims, m_shims.size());
        if (!shim)
        {
            RaiseError(ErrorCode::Creation, MessageId::ShimmedPointShimNotCreated,
                       QStringLiteral("SerializeShimArray()"), QString());
            return false;
        }
        Watch(shim);
        shim->Serialize(ar);
    }
    return ar.IsOk();
}

CBValue& CBShimmedPoint::GetShimValue()
{
    return m_total;
}

int CBShimmedPoint::GetShimCount() const
{
    return static_cast<int>(m_shims.size());
}

bool CBShimmedPoint::UsesShimList() const
{
    return m_useShimList;
}

double CBShimmedPoint::GetShimThickness(int index) const
{
    return IsIndex(index) ? m_shims[index]->GetThickness() : UNDEFINED_DOUBLE;
}

CBShim* CBShimmedPoint::GetShim(int index) const
{
    return IsIndex(index) ? m_shims[index].get() : nullptr;
}

void CBShimmedPoint::SetShimThickness(double value, const QString& text)
{
    if (m_total.IsSame(value, text))
        return;
    // The shims are dropped even in list mode, so afterwards the total stands alone.
    DeleteAllShims();
    m_total.SetDisplayValue(value, text);
    emit signalModified();
}

bool CBShimmedPoint::AddShim(double thickness)
{
    if (!m_useShimList)
    {
        // Without a list only the total moves, for example 2.5 plus 0.5 gives 3.0; a thickness of
        // 0 changes nothing and therefore signals nothing.
        ShiftTotal(thickness, false);
        if (thickness != 0.0)
            emit signalModified();
        return true;
    }
    // Index 0 keeps the list newest first.
    CBShim* shim = InsertNew(m_shims, 0, thickness);
    if (!shim)
    {
        RaiseError(ErrorCode::Creation, MessageId::ShimmedPointShimNotCreated,
                   QStringLiteral("AddShim"), QString());
        return false;
    }
    ShiftTotal(thickness, false);
    emit signalModified();
    Watch(shim);
    return true;
}

bool CBShimmedPoint::DeleteShim(double thickness)
{
    if (!m_useShimList)
    {
        ShiftTotal(thickness, true);
        if (thickness != 0.0)
            emit signalModified();
        return true;
    }
    // Exact equality: with shims 0.5, 1.0, 0.5, deleting 0.5 removes index 0, while deleting 0.49
    // finds nothing and leaves the total as it was.
    const auto found = std::ranges::find_if(m_shims, [&](const auto& shim)
                                            { return shim->GetThickness() == thickness; });
    if (found == m_shims.end())
        return false;
    // Out of the list before it goes, so that its last signal finds the
    // list without it.
    std::unique_ptr<CBShim> removed = std::move(*found);
    m_shims.erase(found);
    removed.reset();
    ShiftTotal(thickness, true);
    emit signalModified();
    return true;
}

void CBShimmedPoint::SetUseShimList(bool on)
{
    if (on == m_useShimList)
        return;
    m_useShimList = on;
    if (on)
        SetShimThickness(0.0, NoText());
    else
        DeleteAllShims();
    emit signalModified();
}

void CBShimmedPoint::ClearShims()
{
    DeleteAllShims();
    emit signalModified();
}

bool CBShimmedPoint::CopyListOfShims(const CBShimmedPoint* other)
{
    if (other == this)
        return true;
    // The own shims go even when other is null, so a null other leaves an empty list.
    ClearShims();
    if (!other)
        return true;
    for (const auto& source : other->m_shims)
    {
        // Each copy is built from its source shim with this point as parent, then appended, which
        // keeps other's order.
        CBShim* copy = InsertNew(m_shims, m_shims.size(), source.get(), this, nullptr);
        if (!copy)
        {
            RaiseError(ErrorCode::Creation, MessageId::ShimmedPointShimNotCreated,
                       QStringLiteral("CBShimmedPoint"), QString());
            // A failed copy leaves no partial list behind.
            DeleteAllShims();
            return false;
        }
        Watch(copy);
    }
    return true;
}

void CBShimmedPoint::Watch(CBShim* shim)
{
    connect(shim, &CBObject::signalModified, this, &CBShimmedPoint::slotModified);
}

void CBShimmedPoint::DeleteAllShims()
{
    // Emptied before the shims go, so that their last signals find no list.
    std::vector<std::unique_ptr<CBShim>> removed;
    removed.swap(m_shims);
}

void CBShimmedPoint::ShiftTotal(double mm, bool subtract)
{
    const double current = m_total.GetValue();
    // Example: 1.2 plus 0.3 gives 1.5. Adding 0.0 leaves the total equal to current, so the method
    // returns without touching the value.
    const double total = subtract ? DefinedDifference(current, mm) : DefinedSum(current, mm);
    if (total == current)
        return;
    // An undefined total is stored as a display value with an empty text, not through SetValue.
    if (total == UNDEFINED_DOUBLE)
    {
        m_total.SetDisplayValue(UNDEFINED_DOUBLE, NoText());
        return;
    }
    // Summed in mm, then labelled with the unit the total is shown in, as
    // an entered total would be.
    m_total.SetValue(total);
    m_total.UpdateUnit();
}

std::vector<CBShim*> CBShimmedPoint::Shims() const
{
    // These pointers do not own the shims and stay valid only while the list is not changed.
    std::vector<CBShim*> shims;
    shims.reserve(m_shims.size());
    for (const auto& shim : m_shims)
        shims.push_back(shim.get());
    return shims;
}

bool CBShimmedPoint::IsIndex(int index) const
{
    return index >= 0 && index < GetShimCount();
}
