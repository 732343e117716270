#include "CSampleFlatnessJobs.h"

#include "CBOCircularGrid.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBORectangularGrid.h"
#include "CBOSensorMeasurement.h"
#include "CBOSingleLineGrid.h"
#include "CBValue.h"
#include "GridType.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace
{
// A length in mm, handed to the grid as a value of the model.
class Length
{
public:
    explicit Length(double mm)
    {
        m_value.SetValueType(CBBaseValue::TypeLength);
        m_value.SetValue(mm);
    }
    operator const CBValue&() const { return m_value; }

private:
    CBValue m_value;
};

QDateTime MeasuredAt(int point, int index)
{
    return QDateTime(QDate(2024, 11, 4), QTime(10, 5), Qt::LocalTime)
        .addSecs(60 * point + 20 * index);
}

// A reading that rises and falls along the grid, so that the job has a
// shape to show.
template <class Measurement> bool AddReading(CBOPoint& point, int number, int index)
{
    Measurement measurement;
    const double height = 0.004 * ((number * 7) % 5) - 0.008 + 0.001 * index;
    measurement.SetReading(height, -0.5 * height, 0.0, 21.0, 20, 0.002, 0.0);
    measurement.SetTime(MeasuredAt(number, index));
    measurement.SetUsedToAverage(index == 0);
    return point.AddMeasurement(measurement, false, false) != nullptr;
}

// One sensor measurement at each point; the points of the numbers given fixed.
bool FillGrid(CBOGrid& grid, std::initializer_list<int> fixed)
{
    const QList<CBOPoint*> points = grid.GetPoints();
    for (int n = 0; n < points.size(); ++n)
    {
        if (!AddReading<CBOSensorMeasurement>(*points[n], n, 0))
            return false;
    }
    for (const int n : fixed)
    {
        if (!points[n]->SetFixed(true))
            return false;
    }
    return true;
}
} // namespace

bool CSampleFlatnessJobs::BuildStraightness(CBOOmbrelWork& work)
{
    auto* line = qobject_cast<CBOSingleLineGrid*>(work.CreateGrid(GridType::SingleLine));
    if (!line)
        return false;
    for (int position = 0; position < 8; ++position)
    {
        if (!line->AddPoint(Length(400.0 * position)))
            return false;
    }
    line->SetName(QStringLiteral("Bed"));
    line->RenameAll();
    const QList<CBOPoint*> points = line->GetPoints();
    for (int n = 0; n < points.size(); ++n)
    {
        // Every point a sensor measurement, every third a second one, and the
        // middle one a move after them: three at most.
        if (!AddReading<CBOSensorMeasurement>(*points[n], n, 0) ||
            (n % 3 == 0 && !AddReading<CBOSensorMeasurement>(*points[n], n, 1)) ||
            (n == 3 && !AddReading<CBOMoveMeasurement>(*points[n], n, 2)))
            return false;
    }
    return points.first()->SetFixed(true) && points.last()->SetFixed(true);
}

bool CSampleFlatnessJobs::BuildRectangular(CBOOmbrelWork& work, int columns, int rows)
{
    auto* grid = qobject_cast<CBORectangularGrid*>(work.CreateGrid(GridType::Rectangular));
    if (!grid || !grid->AddNewRow(Length(0), unsigned(columns)))
        return false;
    for (int r = 1; r < rows; ++r)
    {
        if (!grid->AddNewRow(Length(300.0 * r), 0))
            return false;
    }
    grid->SetName(QStringLiteral("Table"));
    grid->RenameAll();
    return FillGrid(*grid, {0, columns - 1});
}

bool CSampleFlatnessJobs::BuildCircular(CBOOmbrelWork& work)
{
    auto* grid = qobject_cast<CBOCircularGrid*>(work.CreateGrid(GridType::Circular));
    if (!grid || !grid->AddNewRing(Length(1200), 8) || !grid->AddNewRing(Length(800), 0))
        return false;
    grid->SetName(QStringLiteral("Flange"));
    grid->RenameAll();
    return FillGrid(*grid, {0, 4, 10});
}
