/*
 * Forwards each option query to the installed CBBusinessSettingsModel, which the singleton owns
 * through a unique_ptr, and answers fixed values while none is installed. The Query methods preset
 * their out value so that a missing model or an unknown key still leaves a known result; the Get
 * methods wrap them and drop the success flag.
 */
#include "CBBusinessSettings.h"

#include "CBBusinessSettingsModel.h"
#include "ClassIds.h"
#include "Undefined.h"

CBBusinessSettings::CBBusinessSettings() = default;

CBBusinessSettings::~CBBusinessSettings()
{
    // Destroying the settings deletes the installed model as well.
    ResetModel();
}

int CBBusinessSettings::GetClassId()
{
    return ClassId::CBBusinessSettings;
}

bool CBBusinessSettings::SetModel(CBBusinessSettingsModel* model)
{
    if (m_model)
        return false;
    m_model.reset(model);
    return true;
}

void CBBusinessSettings::ResetModel()
{
    // Cleared before the delete so that the model's destructor never sees itself installed.
    delete m_model.release();
}

bool CBBusinessSettings::HasModel() const
{
    return m_model != nullptr;
}

CBBusinessSettingsModel* CBBusinessSettings::GetModel() const
{
    return m_model.get();
}

int CBBusinessSettings::GetAngleUnit()
{
    // Without a model these fixed codes answer; with one, the model's own answer is returned
    // unchanged.
    return m_model ? m_model->GetAngleUnit() : 6;
}

int CBBusinessSettings::GetTemperatureUnit()
{
    return m_model ? m_model->GetTemperatureUnit() : 4;
}

int CBBusinessSettings::GetUnitSystem()
{
    return m_model ? m_model->GetUnitSystem() : 1;
}

QString CBBusinessSettings::GetUserName()
{
    return m_model ? m_model->GetUserName() : QString();
}

QString CBBusinessSettings::GetDeviceId()
{
    return m_model ? m_model->GetDeviceId() : QString();
}

QString CBBusinessSettings::GetString7()
{
    return m_model ? m_model->GetString7() : QString();
}

char CBBusinessSettings::GetSeparatorChar()
{
    return m_model ? m_model->GetSeparatorChar() : ',';
}

bool CBBusinessSettings::QueryInt(int key, int& value)
{
    // Set first because && short-circuits: with no model the model is never asked and the caller
    // still gets UNDEFINED_INT.
    value = UNDEFINED_INT;
    return m_model && m_model->QueryInt(key, value);
}

bool CBBusinessSettings::QueryBool(int key, bool& value)
{
    value = false;
    return m_model && m_model->QueryBool(key, value);
}

bool CBBusinessSettings::QueryDouble(int key, double& value)
{
    value = UNDEFINED_DOUBLE;
    return m_model && m_model->QueryDouble(key, value);
}

int CBBusinessSettings::GetInt(int key)
{
    // Left uninitialised on purpose: QueryInt always writes it before any return.
    int value;
    QueryInt(key, value);
    return value;
}

bool CBBusinessSettings::GetBool(int key)
{
    bool value;
    QueryBool(key, value);
    return value;
}

double CBBusinessSettings::GetDouble(int key)
{
    double value;
    QueryDouble(key, value);
    return value;
}

QString CBBusinessSettings::GetNewId()
{
    // Post-increment: the first call answers "ID1", and the counter is never reset during the
    // process.
    return QStringLiteral("ID") + QString::number(s_nextJobId++);
}

int CBBusinessSettings::GetPointCountClassLimit(int measurementMode, int level)
{
    switch (level)
    {
    case 1:
        return 3;
    case 2:
        // Level 2 needs 4 points in mode 2 and 5 in any other mode; for example mode 1 at level 2
        // answers 5, and levels other than 1 and 2 answer 0.
        return measurementMode == 2 ? 4 : 5;
    default:
        return 0;
    }
}

double CBBusinessSettings::GetAngleClassLimit(int, int level)
{
    switch (level)
    {
    case 1:
        return 60.0;
    case 2:
        return 75.0;
    default:
        return 0.0;
    }
}
