#pragma once

#include <initializer_list>
#include <utility>

// Grading rules that turn a measured figure into a quality between 0 and 1
// and the requirements a measurement class sets for each quality level.
//
// Criteria (bits): 1 the rotation angle covered by the readings (degrees),
// 2 the number of points, 4 the standard deviation of the fit (mm, smaller
// is better), 8 the covered angle (degrees), 15 all of them combined.
// Levels: 1 acceptable, 2 good.
class CBQuality
{
public:
    virtual ~CBQuality();

    // Level 1 -> 0.5, level 2 -> 0.75, anything else 0.
    static double GetQualityThreshold(int level);
    // Degrees.
    static double GetAngleMargin();
    // The points a bore manual or oval measurement needs for a level; other
    // classes and criteria answer false with an unreachable count.
    static bool GetRequiredPointCount(int& count, int level, int criterion, int classId,
                                      int measurementMode);
    // What a bore oval measurement needs for a level; everything else
    // answers false with the undefined value.
    static bool GetRequirement(double& value, int level, int criterion, int classId,
                               int measurementMode);
    // The quality of value against the requirements of level 1 (limit1) and
    // level 2 (limit2), linear between them and clamped to [0, 1]; undefined
    // for criterion 15 and for an undefined operand.
    static double Evaluate(int criterion, double value, double limit1, double limit2);
    // Evaluate for a point count; undefined for another criterion or a
    // negative count.
    static double EvaluateCount(int criterion, int count, int limit1, int limit2);

    // The level a quality reaches: 2 from the good threshold, 1 from the
    // acceptable one, else 0.
    static int GetQualityLevel(double quality);
    // A point count graded against what the class needs for both levels;
    // undefined without a point.
    static double GradePointCount(int count, int classId, int measurementMode);
    // A figure graded against the class's requirements of both levels:
    // undefined when the figure is; an angle figure (criteria 1 and 8) of 0
    // grades 0 and a negative one is undefined.
    static double GradeFigure(int criterion, double figure, int classId, int measurementMode);
    // Qualities with their weights, summed over the defined ones. A sum that
    // reaches a level while one of the qualities (an undefined one too)
    // misses it is held just below that level.
    static double Combine(std::initializer_list<std::pair<double, double>> qualitiesAndWeights);
};
