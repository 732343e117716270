/*
 * Holds preset values for two sides, one for each of two orientations, each side tied to a plane
 * id. Each preset forwards its change signal as this object's signalModified. Indexes other than 0
 * and 1 are answered with a scratch value that is undefined again on each use, raising an error on
 * the non-const paths. From the two sides' presets and positions, GetLineTransformation builds
 * either a constant offset or a line through two points.
 */
#include "CBHLinePreset.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBHLineTransformation.h"
#include "CBHResultXy.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

CBHLinePreset::CBHLinePreset(QObject* parent, const char* name) : CBObject(parent, name)
{
    for (auto& orientation : m_presets)
    {
        for (CBValue& preset : orientation)
        {
            preset.SetValueType(CBBaseValue::TypeFineLength);
            // Every preset shares one validator, whose range depends on the unit system at the
            // time of checking.
            preset.SetValidator(&ValidatePreset, nullptr);
            connect(&preset, &CBBaseValue::signalModified, this, &CBObject::signalModified);
        }
    }
    // The scratch value gets the same type so it formats like a real preset, but it is neither
    // validated nor forwarded.
    m_outside.SetValueType(CBBaseValue::TypeFineLength);
}

CBHLinePreset::CBHLinePreset(const CBHLinePreset* source, QObject* parent, const char* name)
    : CBHLinePreset(parent, name)
{
    if (!source)
        return;
    // Blocking this object's signals also silences the presets' forwarded signals while Assign
    // copies them.
    const QSignalBlocker quiet(this);
    Assign(*source);
}

CBHLinePreset::~CBHLinePreset()
{
    // A value tells its listeners when it goes: not this object, half gone.
    for (auto& orientation : m_presets)
    {
        for (CBValue& preset : orientation)
            disconnect(&preset, nullptr, this, nullptr);
    }
}

int CBHLinePreset::GetClassId()
{
    return ClassId::CBHLinePreset;
}

bool CBHLinePreset::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHLinePreset))
        return ar.IsOk();
    for (int side = 0; side < SIDES; ++side)
    {
        // Per side: plane id, then the orientation 0 preset, then the orientation 1 preset;
        // reading and writing must keep this order.
        if (ar.IsReading())
            ar >> m_planeIds[side] >> m_presets[0][side] >> m_presets[1][side];
        else
            ar << m_planeIds[side] << m_presets[0][side] << m_presets[1][side];
    }
    EndObject(ar, ClassId::CBHLinePreset);
    return ar.IsOk();
}

bool CBHLinePreset::IsIndex(int index)
{
    return index == 0 || index == 1;
}

CBValue* CBHLinePreset::Find(int orientation, int side)
{
    // m_presets is indexed [orientation][side], while SetPreset, GetPreset and the archive all
    // take orientation first.
    return IsIndex(orientation) && IsIndex(side) ? &m_presets[orientation][side] : nullptr;
}

const CBValue* CBHLinePreset::Find(int orientation, int side) const
{
    return IsIndex(orientation) && IsIndex(side) ? &m_presets[orientation][side] : nullptr;
}

void CBHLinePreset::RaiseIndexError(const char* where)
{
    RaiseError(ErrorCode::Domain, 0, QString::fromLatin1(where), QString());
}

CBValue& CBHLinePreset::Outside() const
{
    // The value is mutable; it is reset to undefined without a signal on every call, so anything
    // written to it earlier is discarded.
    const QSignalBlocker quiet(m_outside);
    m_outside.SetValue(UNDEFINED_DOUBLE);
    return m_outside;
}

int CBHLinePreset::GetPlaneId(int side) const
{
    return IsIndex(side) ? m_planeIds[side] : UNDEFINED_INT;
}

void CBHLinePreset::SetPlaneId(int side, int planeId)
{
    if (!IsIndex(side))
    {
        RaiseIndexError("CBHLinePreset::SetPlaneId - side other than 0 and 1");
        return;
    }
    if (m_planeIds[side] == planeId)
        return;
    m_planeIds[side] = planeId;
    emit signalModified();
}

CBValue& CBHLinePreset::GetPreset(int orientation, int side)
{
    if (CBValue* preset = Find(orientation, side))
        return *preset;
    RaiseIndexError("CBHLinePreset::GetPreset - orientation or side other than 0 and 1");
    return Outside();
}

const CBValue& CBHLinePreset::GetPreset(int orientation, int side) const
{
    const CBValue* preset = Find(orientation, side);
    // Unlike the non-const overload, an index outside 0 and 1 raises no error here.
    return preset ? *preset : Outside();
}

void CBHLinePreset::SetPreset(int orientation, int side, double value)
{
    CBValue* preset = Find(orientation, side);
    if (!preset)
    {
        RaiseIndexError("CBHLinePreset::SetPreset - orientation or side other than 0 and 1");
        return;
    }
    preset->SetValue(value);
    emit signalModified();
}

// Copies plane ids and presets without signalling; the constructor relies on this to stay quiet.
void CBHLinePreset::Assign(const CBHLinePreset& other)
{
    if (this == &other)
        return;
    for (int side = 0; side < SIDES; ++side)
    {
        m_planeIds[side] = other.m_planeIds[side];
        for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
            m_presets[orientation][side] = other.m_presets[orientation][side];
    }
}

CBHResultXy CBHLinePreset::GetPresetResult(int side) const
{
    return CBHResultXy(GetPreset(0, side).GetValue(), GetPreset(1, side).GetValue());
}

bool CBHLinePreset::IsPresetDefined(int planeId) const
{
    if (planeId != m_planeIds[0] && planeId != m_planeIds[1])
        return false;
    // If both sides carry the same plane id, side 0 is checked.
    const int side = planeId == m_planeIds[0] ? 0 : 1;
    return m_presets[0][side].IsDefined() && m_presets[1][side].IsDefined();
}

CBHLineTransformation CBHLinePreset::GetOffsetTransformation(int orientation) const
{
    return CBHLineTransformation(0.0, GetPreset(orientation, 0).GetValue());
}

CBHLineTransformation CBHLinePreset::GetLineTransformation(int orientation, double position0,
                                                           double position1) const
{
    // An undefined first position gives a default-constructed transformation.
    if (position0 == UNDEFINED_DOUBLE)
        return CBHLineTransformation();
    // With only one usable position, or two equal ones, the side-1 preset is ignored and only side
    // 0 counts.
    if (position1 == UNDEFINED_DOUBLE || position1 == position0)
        return GetOffsetTransformation(orientation);
    CBHLineTransformation line;
    // Example: positions 1000 and 3000 with presets 0.1 and 0.3 give the line through (1000, 0.1)
    // and (3000, 0.3).
    line.SetFromTwoPoints(position0, GetPreset(orientation, 0).GetValue(), position1,
                          GetPreset(orientation, 1).GetValue());
    return line;
}

bool CBHLinePreset::ValidatePreset(const double* value, void*, QString* message)
{
    QString unused;
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // If no settings instance exists yet, the metric limit is used.
    const bool metric = !settings || settings->GetUnitSystem() == CQVUnit::UnitMetric;
    const double limit = metric ? METRIC_PRESET_LIMIT : INCH_PRESET_LIMIT;
    return CBValidator::CheckRange(*value, -limit, limit, text, true, true, 0);
}
