#pragma once

#include "CQVSingleton.h"

#include <QString>

#include <memory>

class CBBusinessSettingsModel;

// The process-wide source of the model's options. It holds none itself: every
// question goes to the one installed model, and fixed defaults answer while
// none is installed.
class CBBusinessSettings : public CQVSingleton<CBBusinessSettings>
{
public:
    CBBusinessSettings();
    ~CBBusinessSettings() override;

    virtual int GetClassId();

    // Installs model and takes it over; refuses (false) while one is installed,
    // in which case the caller keeps its model.
    bool SetModel(CBBusinessSettingsModel* model);
    void ResetModel();
    bool HasModel() const;
    // The installed model, null when none; the settings keep it.
    CBBusinessSettingsModel* GetModel() const;

    int GetAngleUnit();
    int GetTemperatureUnit();
    int GetUnitSystem();
    QString GetUserName();
    QString GetDeviceId();
    QString GetString7();
    char GetSeparatorChar();

    bool QueryInt(int key, int& value);
    bool QueryBool(int key, bool& value);
    bool QueryDouble(int key, double& value);
    int GetInt(int key);
    bool GetBool(int key);
    double GetDouble(int key);

    // "ID1", "ID2", ... in call order, process-wide.
    QString GetNewId();

    // Grading limits of the ellipse measurement, fixed here.
    int GetPointCountClassLimit(int measurementMode, int level);
    double GetAngleClassLimit(int measurementMode, int level);

private:
    std::unique_ptr<CBBusinessSettingsModel> m_model;
    static inline qint32 s_nextJobId = 1;
};
