#pragma once

#include <QList>
#include <QPair>

// What the result graph knows of one plane: its position, diameter and
// included flag, seven raw values per axis (axis 0 horizontal X, axis 1
// vertical Y) and the angles to other planes. The values the graph shows
// are combinations of the raw ones, chosen by a value code. A plain record,
// rebuilt by the polygon on every calculation.
class CBHPolygonPlane
{
public:
    // The raw values of each axis.
    enum EValue
    {
        ValueMeasured = 0,        // the plane's result, or the governing preset line's value
        ValueDeviation = 1,       // of the plane's result; the same on both axes
        ValueReference = 2,       // the reference line at the position
        ValueLinePresets = 3,     // the line presets of element and groups; 0 when none applies
        ValueElementPreset = 4,   // an element's own preset
        ValueNeighbourOffset = 5, // distance from the line through the neighbour planes
        ValueJobLine = 6,         // the job's preset line at the position
        VALUE_COUNT = 7
    };
    // What GetValue combines; families of three per result type.
    enum ECode
    {
        CodeMeasured = 7,
        CodeMeasuredLessReference = 8,
        CodeMeasuredShown = 9, // less reference and job line
        CodePresets = 10,      // element preset plus line presets
        CodePresetsLessReference = 11,
        CodePresetsShown = 12, // less reference, plus job line
        CodeMeasuredLessPresets = 13,
        CodeMeasuredLessPresetsLessReference = 14,
        CodeMeasuredLessPresetsShown = 15, // less reference and job line
        CodeNeighbourOffset = 16
    };
    enum EAxis
    {
        AxisX = 0,
        AxisY = 1,
        AXIS_COUNT = 2
    };

    CBHPolygonPlane();
    virtual ~CBHPolygonPlane() = default;

    // The value of code on axis; undefined for an undefined position, an
    // unknown code or axis. A value is added or taken off only when it is
    // defined; an undefined measured value leaves the measured codes
    // (7 to 9, 13 to 15) undefined.
    double GetValue(int code, int axis) const;
    // Undefined outside the values and axes.
    double GetRawValue(int index, int axis) const;
    // The deviation is set on both axes whatever axis says; an index or
    // axis outside the values changes nothing.
    void SetRawValue(int index, int axis, double value);

    double GetPosition() const;
    void SetPosition(double position);
    double GetDiameter() const;
    void SetDiameter(double diameter);
    bool IsIncluded() const;
    void SetIncluded(bool included);
    // A flag for the graph's own use; the model never sets it.
    bool GetMark() const;
    void SetMark(bool mark);
    // The element, for planes of elements of several planes; -1 otherwise.
    int GetElementId() const;
    void SetElementId(int elementId);

    // Appends (key, degrees) on axis; nothing for another axis.
    void AddAngle(int key, int axis, double degrees);
    // The first angle under key on axis; undefined when there is none.
    double GetAngle(int key, int axis) const;

    // Every default again, no angles.
    void Reset();

private:
    static bool IsAxis(int axis);
    // The raw value, undefined for an unknown axis.
    double Raw(int index, int axis) const;

    double m_values[AXIS_COUNT][VALUE_COUNT];
    double m_position;
    double m_diameter;
    int m_elementId;
    bool m_included;
    bool m_mark;
    QList<QPair<int, double>> m_angles[AXIS_COUNT];
};
