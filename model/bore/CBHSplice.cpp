/*
 * Owns a splice table and three splice methods bound to that table, and keeps a guarded link to
 * the job that is passed down to every method. Modification, error and serialization calls fan out
 * over the parts in a fixed order. GetSplicedResult uses the job's setups and the table's
 * reference chain and line transformations to move a measurement's result into a reference setup's
 * line at the plane's position. Both constructors run Init quietly, binding the methods to the
 * table before they are used.
 */
#include "CBHSplice.h"

#include "CBArchive.h"
#include "CBHLaserSetup.h"
#include "CBHLineTransformation.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXy.h"
#include "CBHOverhaul.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

namespace
{
// The result moved into another line at position z; the deviation stays.
CBHResultXy Moved(const CBHResultXy& result, const CBHLineTransformation& x,
                  const CBHLineTransformation& y, double z)
{
    // The (x, y) constructor leaves the deviation undefined, so it is copied over next.
    CBHResultXy moved(x.ApplyToValue(z, result.GetX()), y.ApplyToValue(z, result.GetY()));
    moved.SetDeviation(result.GetDeviation());
    return moved;
}
} // namespace

// Each part is parented to the splice.
CBHSplice::CBHSplice(QObject* parent, const char* name)
    : CBObject(parent, name), m_table(this, nullptr), m_manual(this, nullptr),
      m_auto(this, nullptr), m_rotating(this, nullptr)
{
    InitQuietly();
}

// Each part is built from the matching part of other, or empty for a null other.
CBHSplice::CBHSplice(const CBHSplice* other, QObject* parent, const char* name)
    : CBObject(parent, name), m_table(other ? &other->m_table : nullptr, this, nullptr),
      m_manual(other ? &other->m_manual : nullptr, this, nullptr),
      m_auto(other ? &other->m_auto : nullptr, this, nullptr),
      m_rotating(other ? &other->m_rotating : nullptr, this, nullptr)
{
    InitQuietly();
}

CBHSplice& CBHSplice::operator=(const CBHSplice& other)
{
    // Self-assignment returns at once, before any part is touched.
    if (this == &other)
        return *this;
    // The job goes first, through SetOverhaul, so the three methods get it as well.
    SetOverhaul(other.m_overhaul);
    m_table = other.m_table;
    m_manual = other.m_manual;
    m_auto = other.m_auto;
    m_rotating = other.m_rotating;
    return *this;
}

void CBHSplice::InitQuietly()
{
    // The blockers lift when the function returns; the table is not blocked.
    const QSignalBlocker quietManual(m_manual);
    const QSignalBlocker quietAuto(m_auto);
    const QSignalBlocker quietRotating(m_rotating);
    Init();
}

void CBHSplice::Init()
{
    // In a new splice the link is already null, so this does nothing there; on a linked splice it
    // unlinks all three methods.
    SetOverhaul(nullptr);
    for (CBHSpliceManager* method :
         {static_cast<CBHSpliceManager*>(&m_manual), static_cast<CBHSpliceManager*>(&m_auto),
          static_cast<CBHSpliceManager*>(&m_rotating)})
        method->SetSpliceTable(&m_table);
}

QList<CBObject*> CBHSplice::Members()
{
    // This order decides which part's error GetLastError reports.
    return {&m_table, &m_manual, &m_auto, &m_rotating};
}

int CBHSplice::GetClassId()
{
    return ClassId::CBHSplice;
}

void CBHSplice::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    for (CBObject* member : Members())
        member->SetModified(bits, deep);
}

void CBHSplice::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (CBObject* member : Members())
        member->ClearModified(deep);
}

void CBHSplice::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(Members(), deep);
}

int CBHSplice::GetLastError(bool clear)
{
    // The splice's own error wins; the parts are asked only when it is 0.
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return FirstChildError(Members(), clear);
}

bool CBHSplice::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHSplice))
        return ar.IsOk();
    // A method can fail on its own, with the archive still clean.
    bool done = m_manual.Serialize(ar);
    // Each part's call stands left of &&, so every part is still read or written after an earlier
    // one failed. The order manual, table, automatic is the file layout.
    done = m_table.Serialize(ar) && done;
    done = m_auto.Serialize(ar) && done;
    EndObject(ar, ClassId::CBHSplice);
    // The rotating splice is not part of the frame.
    return done && ar.IsOk();
}

bool CBHSplice::RelinkAfterLoad()
{
    // The automatic splice is relinked only when the manual one succeeded.
    return m_manual.RelinkAfterLoad() && m_auto.RelinkAfterLoad();
}

void CBHSplice::Reset()
{
    m_table.Clear();
    m_manual.Reset();
    m_auto.Reset();
    m_rotating.Reset();
}

void CBHSplice::RemoveRotatingItems()
{
    m_table.RemoveRotatingItems();
}

QObject* CBHSplice::GetOverhaul() const
{
    return m_overhaul;
}

void CBHSplice::SetOverhaul(QObject* overhaul)
{
    // An unchanged job returns before the methods are touched.
    if (m_overhaul == overhaul)
        return;
    m_overhaul = overhaul;
    m_manual.SetOverhaul(overhaul);
    m_auto.SetOverhaul(overhaul);
    m_rotating.SetOverhaul(overhaul);
}

CBHSpliceTable& CBHSplice::GetSpliceTable()
{
    return m_table;
}

const CBHSpliceTable& CBHSplice::GetSpliceTable() const
{
    return m_table;
}

CBHSpliceManual& CBHSplice::GetManual()
{
    return m_manual;
}

const CBHSpliceManual& CBHSplice::GetManual() const
{
    return m_manual;
}

CBHSpliceAuto& CBHSplice::GetAuto()
{
    return m_auto;
}

const CBHSpliceAuto& CBHSplice::GetAuto() const
{
    return m_auto;
}

CBHSpliceRotating& CBHSplice::GetRotating()
{
    return m_rotating;
}

const CBHSpliceRotating& CBHSplice::GetRotating() const
{
    return m_rotating;
}

int CBHSplice::GetReferenceChainEnd(int setupId) const
{
    return m_table.GetReferenceChainEnd(setupId, -1);
}

const CBHLaserSetup* CBHSplice::GetEffectiveReference(const CBHLaserSetup* setup) const
{
    if (!setup)
        return nullptr;
    // Setup 3 referring to 2, which refers to 1, ends at 1, so the job's setup 1 is returned; a
    // setup referring to none is its own reference.
    const int end = GetReferenceChainEnd(setup->GetId());
    if (end == -1)
        return setup;
    const CBHOverhaul* job = Job();
    return job ? job->FindLaserSetup(end) : nullptr;
}

bool CBHSplice::IsSplicedInto(int referenceSetupId, int setupId) const
{
    return m_table.IsSplicedInto(referenceSetupId, setupId);
}

bool CBHSplice::IsInRotatingChain(int setupId) const
{
    return m_table.IsInRotatingChain(setupId);
}

CBHResultXy CBHSplice::GetSplicedResult(CBHMeasurementXy* measurement,
                                        const CBHLaserSetup* reference) const
{
    const CBHOverhaul* job = Job();
    // CBHResultXy() is an undefined result with no parent.
    if (!job || !measurement)
        return CBHResultXy();
    const CBHLaserSetup* wanted = reference ? reference : job->GetReferenceLaserSetup();
    const CBHLaserSetup* effective = GetEffectiveReference(wanted);
    if (!effective)
        return CBHResultXy();
    const CBHResultXy result(measurement->GetResult());
    // Asked without a reference, the job tells whether its reference rotates.
    const bool rotating = effective->GetType() == CBHLaserSetup::Type2 ||
                          (!reference && job->IsReferenceRotating());
    const CBHLaserSetup* setup = measurement->GetLaserSetup();
    const CBHMeasurementPlane* plane = measurement->GetPlane();
    // A missing plane leaves z undefined, which the next check turns into an undefined result.
    const double z = plane ? plane->GetPosition() : UNDEFINED_DOUBLE;
    if (!setup || !result.IsDefined() || z == UNDEFINED_DOUBLE)
        return CBHResultXy();

    if (rotating)
    {
        // Any setup that is not Type1 returns its result unchanged.
        if (setup->GetType() != CBHLaserSetup::Type1)
            return result;
        CBHLineTransformation x;
        CBHLineTransformation y;
        // A Type1 setup without a composed transformation in the table gives an undefined result.
        if (!m_table.GetComposedTransformation(setup->GetId(), x, y))
            return CBHResultXy();
        return Moved(result, x, y, z);
    }

    // Without a rotating reference only Type1 setups give a result.
    if (setup->GetType() != CBHLaserSetup::Type1)
        return CBHResultXy();
    if (measurement->GetKind() == CBHMeasurementXy::KindMove)
        return result;
    CBHSpliceTableItem item;
    // With no splice item, only the effective reference's own results are kept.
    if (!m_table.FindItemForSetup(setup->GetId(), item))
        return setup == effective ? result : CBHResultXy();
    // Only a splice directly into the effective reference counts; an item pointing at any other
    // setup gives an undefined result.
    if (item.GetReferenceSetupId() != effective->GetId())
        return CBHResultXy();
    // The item's X and Y transformations are applied at the plane position z.
    return Moved(result, item.GetTransformation(CBHSpliceTableItem::AxisX),
                 item.GetTransformation(CBHSpliceTableItem::AxisY), z);
}

void CBHSplice::GetConnectedSetups(int setupId, QList<qint32>& out) const
{
    // Cleared first, so every early return leaves the list empty.
    out.clear();
    const CBHOverhaul* job = Job();
    const CBHLaserSetup* setup = job ? job->FindLaserSetup(setupId) : nullptr;
    if (!setup)
        return;
    m_table.GetChain(setupId, setup->IsType2(), out);
    if (!setup->IsType2())
        return;
    // The rotating setups all measure on one line.
    for (int i = 0; i < job->GetLaserSetupCount(); ++i)
    {
        const CBHLaserSetup* other = job->GetLaserSetup(i);
        // Each other Type2 setup is appended once after the chain, skipping ids the chain already
        // holds.
        if (other != setup && other->IsType2() && !out.contains(other->GetId()))
            out.append(other->GetId());
    }
}

const CBHOverhaul* CBHSplice::Job() const
{
    // Null when the job was destroyed or is not a CBHOverhaul.
    return qobject_cast<const CBHOverhaul*>(m_overhaul.data());
}
