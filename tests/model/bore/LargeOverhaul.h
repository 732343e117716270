#pragma once

#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHOverhaul.h"
#include "CBHTrendPoint.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

// The largest job the bore settings allow: 120 four-plane bores, every plane
// with the 30 support points the settings allow and 20 measurements of all
// six kinds from two setups, in an upper and a lower group. Each step that
// the model refuses answers false, so a test or benchmark sees at once when
// the job is not whole. The bore settings layer must be installed.
namespace LargeOverhaul
{
inline constexpr int ELEMENTS = 120;
inline constexpr int PLANES_PER_ELEMENT = 4;
inline constexpr int SUPPORT_POINTS = 30;
inline constexpr int MEASUREMENTS = 20;
inline constexpr int KINDS = 6;
// Correction method 0 gives a plane five support points; the rest are added.
inline constexpr int DEFAULT_SUPPORT_POINTS = 5;

inline QDateTime MeasuredAt(int plane, int index)
{
    return QDateTime(QDate(2023, 1, 1), QTime(6, 0), Qt::UTC).addSecs(3600 * plane + 60 * index);
}

// Angles between the five default points, none on one of them.
inline double ExtraAngle(int index)
{
    return 5.0 + 14.0 * index;
}

// A measurement of the kind with a few readings of its own.
inline std::unique_ptr<CBHMeasurementXy> Measurement(int kind, int index)
{
    const double v = 0.01 * (index + 1);
    std::unique_ptr<CBHMeasurementXySensor> sensor;
    switch (kind)
    {
    case CBHMeasurementXy::KindManual:
    {
        auto manual = std::make_unique<CBHMeasurementXyManual>();
        manual->SetInputMode(1);
        manual->GetValue(0).SetValue(v);
        manual->GetValue(1).SetValue(-v);
        return manual;
    }
    case CBHMeasurementXy::KindOval:
        sensor = std::make_unique<CBHMeasurementXyOval>();
        for (const double angle : {0.0, 120.0, 240.0})
            sensor->AddPoint(v, 2 * v, v, v, angle);
        return sensor;
    case CBHMeasurementXy::KindMove:
        sensor = std::make_unique<CBHMeasurementXyMove>();
        sensor->AddPoint(v, v, 2 * v, 2 * v, 0.0);
        return sensor;
    case CBHMeasurementXy::KindAbsolute:
        sensor = std::make_unique<CBHMeasurementXyAbsolute>();
        sensor->AddPoint(v, 2 * v, 3 * v, 4 * v, 90.0);
        return sensor;
    case CBHMeasurementXy::KindTwoPoints:
        sensor = std::make_unique<CBHMeasurementXyTwoPoints>();
        sensor->AddPoint(v, 2 * v, 0.0, 0.0, 90.0);
        sensor->AddPoint(2 * v, v, 0.0, 0.0, 270.0);
        return sensor;
    default:
        sensor = std::make_unique<CBHMeasurementXyOrthodoxTurbine>();
        for (const double angle : {90.0, 180.0, 270.0, 0.0})
            sensor->AddPoint(0.0, v + angle / 1000.0, 0.0, 0.0, angle);
        return sensor;
    }
}

inline bool AddSetups(CBHOverhaul& job)
{
    CBHLaserSetup* fixed = job.AddLaserSetup(CBHLaserSetup::Type1);
    CBHLaserSetup* rotating = job.AddLaserSetup(CBHLaserSetup::Type2);
    if (!fixed || !rotating)
        return false;
    fixed->CreateLaser();
    fixed->CreateSensor();
    fixed->CreateControlSensor();
    for (int i = 0; i < 2; ++i)
    {
        CBHTrendPoint point(true);
        point = CBMeasuredPoint(0.1 * i, 0.2 * i, 0.0, 0.0, 90.0 * i);
        point.SetDateTime(MeasuredAt(0, i));
        if (!fixed->AddTrendPoint(point))
            return false;
    }
    rotating->CreateLaser();
    return true;
}

inline bool FillPlane(CBHOverhaul& job, CBHMeasurementPlane& plane, int planeIndex)
{
    plane.SetCorrectionMethod(0);
    for (int i = 0; i < SUPPORT_POINTS - DEFAULT_SUPPORT_POINTS; ++i)
    {
        if (!plane.AddSupportPoint(ExtraAngle(i)))
            return false;
    }
    for (int m = 0; m < MEASUREMENTS; ++m)
    {
        const std::unique_ptr<CBHMeasurementXy> made = Measurement((m + planeIndex) % KINDS, m);
        made->SetLaserSetup(job.GetLaserSetup(m % 2));
        made->SetDateTime(MeasuredAt(planeIndex, m));
        made->Select(true);
        if (!plane.AddMeasurement(*made, false))
            return false;
    }
    return true;
}

// ELEMENTS elements of elementType in an upper and a lower group, every
// plane filled; the setups must be there.
inline bool FillStructure(CBHOverhaul& job, int elementType)
{
    CBHOverhaulStructure& structure = job.GetStructure();
    for (int e = 0; e < ELEMENTS; ++e)
    {
        if (!structure.AddElement(elementType, 1000.0 * (e + 1), QString()))
            return false;
    }
    if (!structure.AddGroup(1, structure.GetElement(0), structure.GetElement(ELEMENTS - 1),
                            QStringLiteral("Line")) ||
        !structure.AddGroup(2, structure.GetElement(10), structure.GetElement(20),
                            QStringLiteral("Aft")))
        return false;
    for (int p = 0; CBHMeasurementPlane* plane = structure.GetPlane(p); ++p)
    {
        if (!FillPlane(job, *plane, p))
            return false;
    }
    return true;
}

inline bool Build(CBHOverhaul& job)
{
    job.GetFileHeader().SetName(QStringLiteral("Largest job"));
    job.GetFileHeader().SetUser5(QStringLiteral("Bay 4"));
    return AddSetups(job) && FillStructure(job, 4);
}
} // namespace LargeOverhaul
