/*
 * Models a laser's type number and serial number as a CBObject whose setters signal only real
 * changes. Type names come from translated text ids indexed by type number, with a fallback text
 * for any other number. The range depends only on whether the type is LaserType2. The list of
 * types offered for choice is built once and then served from a cache.
 */
#include "CBLaser.h"

#include "CBArchive.h"
#include "CITranslator.h"
#include "ClassIds.h"
#include "SameText.h"

#include <array>

namespace
{
// Language text ids of the laser types, at their type's position.
constexpr std::array<int, 7> laserTypeTextIds = {20797, 20798, 20795, 20796, 20799, 20865, 2374};
// Used for any type number that has no entry in laserTypeTextIds.
constexpr int unknownLaserTypeTextId = 20800;

constexpr double longRange = 40000.0;
constexpr double standardRange = 10000.0;

// Built on first use.
QList<int> offeredTypes;
} // namespace

CBLaser::CBLaser(QObject* parent, const char* name) : CBObject(parent, name) {}

CBLaser::CBLaser(const CBLaser* source, QObject* parent, const char* name) : CBLaser(parent, name)
{
    if (!source)
        return;
    // Fields are assigned directly, so constructing a copy emits no signal.
    m_laserType = source->m_laserType;
    m_serialNumber = source->m_serialNumber;
}

int CBLaser::GetClassId()
{
    return ClassId::CBLaser;
}

void CBLaser::Reset()
{
    SetLaserType(LaserType0);
    m_serialNumber = QString();
}

CBLaser& CBLaser::operator=(const CBLaser& other)
{
    m_laserType = other.m_laserType;
    SetSerialNumber(other.m_serialNumber);
    emit signalModified();
    return *this;
}

int CBLaser::GetLaserType() const
{
    return m_laserType;
}

void CBLaser::SetLaserType(int type)
{
    if (type == m_laserType)
        return;
    m_laserType = type;
    emit signalLaserTypeChanged(m_laserType);
    emit signalModified();
}

QString CBLaser::GetSerialNumber() const
{
    return m_serialNumber;
}

void CBLaser::SetSerialNumber(const QString& serialNumber)
{
    // SameText decides equality, so a value it treats as equal leaves the field unchanged and
    // emits no signal.
    if (SameText(serialNumber, m_serialNumber))
        return;
    m_serialNumber = serialNumber;
    emit signalLaserSerialNumberChanged(m_serialNumber);
    emit signalModified();
}

double CBLaser::GetRange() const
{
    // E.g. LaserType2 gives 40000, while every other type, known or not, gives 10000.
    return m_laserType == LaserType2 ? longRange : standardRange;
}

QString CBLaser::GetLaserTypeText() const
{
    return GetLaserTypeText(m_laserType);
}

QString CBLaser::GetLaserTypeText(int type)
{
    // Numbers outside the table, e.g. -1 or 7, fall back to the unknown text.
    const bool named = type >= 0 && type < static_cast<int>(laserTypeTextIds.size());
    return GetTranslatedString(named ? laserTypeTextIds[type] : unknownLaserTypeTextId);
}

QList<int> CBLaser::GetLaserTypes()
{
    // Filled on the first call only, and later calls return copies of the cached list.
    if (offeredTypes.isEmpty())
        offeredTypes = {LaserType2, LaserType0, LaserType1, LaserType5};
    return offeredTypes;
}

QStringList CBLaser::GetLaserTypeTexts()
{
    QStringList texts;
    // The texts follow the offered order, so an index into this list matches the same index in
    // GetLaserTypes.
    for (const int type : GetLaserTypes())
        texts.append(GetLaserTypeText(type));
    return texts;
}

bool CBLaser::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, GetClassId()))
        return false;
    if (ar.IsReading())
        ar >> m_laserType >> m_serialNumber;
    else
        ar << m_laserType << m_serialNumber;
    EndObject(ar, GetClassId());
    return ar.IsOk();
}
