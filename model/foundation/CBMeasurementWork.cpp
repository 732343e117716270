/*
 * Keeps the authorship record shared by job roots: ids, names, devices, dates and unit codes.
 * SetDefaults fills a new object from the settings singleton when one exists, and the pointer
 * constructor then overwrites every field from the source. Assignment and the unit setters emit
 * signalModified, while the reference getters let callers change strings and dates without any
 * signal. Serialize writes the fields in a fixed order inside this class's own frame and marks the
 * object modified afterwards.
 */
#include "CBMeasurementWork.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBClock.h"
#include "CQVUnit.h"
#include "ClassIds.h"

CBMeasurementWork::CBMeasurementWork(QObject* parent, const char* name) : CBObject(parent, name)
{
    CBMeasurementWork::SetDefaults();
}

CBMeasurementWork::CBMeasurementWork(const CBMeasurementWork* other, QObject* parent,
                                     const char* name)
    : CBObject(parent, name)
{
    // SetDefaults runs even when other is given, so the settings are asked for a new id that
    // CopyFields then replaces.
    CBMeasurementWork::SetDefaults();
    if (other)
        CopyFields(*other);
}

int CBMeasurementWork::GetClassId()
{
    return ClassId::CBMeasurementWork;
}

void CBMeasurementWork::SetDefaults()
{
    // The clock is read once, so the creation and modification dates start out equal.
    const QDateTime now = CBClock::Now();
    m_creationDate = now;
    m_modificationDate = now;
    m_reserved = 0;
    // Asked without creating the settings.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!settings)
    {
        const QString empty(QLatin1String(""));
        m_id = empty;
        m_modifierName = empty;
        m_creatorName = empty;
        m_creatingDeviceId = empty;
        m_modifyingDeviceId = empty;
        m_lengthUnitCode = CQVUnit::UnitMm;
        m_temperatureUnitCode = CQVUnit::UnitCelsius;
        return;
    }
    m_id = settings->GetNewId();
    m_modifierName = settings->GetUserName();
    m_creatorName = m_modifierName;
    m_creatingDeviceId = settings->GetDeviceId();
    m_modifyingDeviceId = m_creatingDeviceId;
    // Example: the inch-mils system stores mils, inch-thou stores thou, and metric or any other
    // code stores mm.
    switch (settings->GetUnitSystem())
    {
    case CQVUnit::UnitInchMils:
        m_lengthUnitCode = CQVUnit::UnitMils;
        break;
    case CQVUnit::UnitInchThou:
        m_lengthUnitCode = CQVUnit::UnitThou;
        break;
    default:
        m_lengthUnitCode = CQVUnit::UnitMm;
        break;
    }
    m_temperatureUnitCode = settings->GetTemperatureUnit();
}

void CBMeasurementWork::CopyFields(const CBMeasurementWork& other)
{
    m_id = other.m_id;
    m_modifierName = other.m_modifierName;
    m_creatorName = other.m_creatorName;
    m_creatingDeviceId = other.m_creatingDeviceId;
    m_modifyingDeviceId = other.m_modifyingDeviceId;
    m_creationDate = other.m_creationDate;
    m_modificationDate = other.m_modificationDate;
    m_reserved = other.m_reserved;
    m_lengthUnitCode = other.m_lengthUnitCode;
    m_temperatureUnitCode = other.m_temperatureUnitCode;
}

CBMeasurementWork& CBMeasurementWork::operator=(const CBMeasurementWork& other)
{
    CopyFields(other);
    emit signalModified();
    return *this;
}

// The returned reference lets a caller edit the id in place, and such edits emit no
// signalModified; the other string getters behave the same way.
QString& CBMeasurementWork::GetId()
{
    return m_id;
}

QString& CBMeasurementWork::GetModifierName()
{
    return m_modifierName;
}

QString& CBMeasurementWork::GetCreatorName()
{
    return m_creatorName;
}

QString& CBMeasurementWork::GetCreatingDeviceId()
{
    return m_creatingDeviceId;
}

QString& CBMeasurementWork::GetModifyingDeviceId()
{
    return m_modifyingDeviceId;
}

QDateTime& CBMeasurementWork::GetCreationDate()
{
    return CBClock::MakeLocal(m_creationDate);
}

QDateTime& CBMeasurementWork::GetModificationDate()
{
    return CBClock::MakeLocal(m_modificationDate);
}

int CBMeasurementWork::GetLengthUnitCode()
{
    return m_lengthUnitCode;
}

void CBMeasurementWork::SetLengthUnitCode(int code)
{
    // Setting the current code again emits nothing, so listeners see only real changes.
    if (code == m_lengthUnitCode)
        return;
    m_lengthUnitCode = code;
    emit signalModified();
}

int CBMeasurementWork::GetTemperatureUnitCode()
{
    return m_temperatureUnitCode;
}

void CBMeasurementWork::SetTemperatureUnitCode(int code)
{
    if (code == m_temperatureUnitCode)
        return;
    m_temperatureUnitCode = code;
    emit signalModified();
}

bool CBMeasurementWork::Serialize(CBArchive& ar)
{
    // The job base keeps its own id inside every derived root's frame.
    if (!BeginObject(ar, ClassId::CBMeasurementWork))
        return ar.IsOk();
    // Field order must match between the two branches, since the file carries no field names.
    if (ar.IsReading())
    {
        ar >> m_id >> m_modifierName >> m_creatorName >> m_creatingDeviceId >>
            m_modifyingDeviceId >> m_creationDate >> m_modificationDate >> m_reserved >>
            m_lengthUnitCode >> m_temperatureUnitCode;
    }
    else
    {
        // The stamp is set on the object before writing, so the file and the object in memory
        // carry the same modification date.
        m_modificationDate = CBClock::Now();
        ar << m_id << m_modifierName << m_creatorName << m_creatingDeviceId << m_modifyingDeviceId
           << m_creationDate << m_modificationDate << m_reserved << m_lengthUnitCode
           << m_temperatureUnitCode;
    }
    // Load and Save clear the flags again once the whole tree went through.
    SetModified(ModifiedSerialized | ModifiedSelf, true);
    EndObject(ar, ClassId::CBMeasurementWork);
    return ar.IsOk();
}
