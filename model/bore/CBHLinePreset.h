#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QString>

class CBArchive;
class CBHLineTransformation;
class CBHResultXy;

// The preset of a centre line between two reference planes (sides 0 and 1)
// of a group or an element: for each side the plane's id and the preset
// offsets of the centre in X (orientation 0) and Y (orientation 1), in mm.
// A change of any value is a change of the preset.
//
// In a file: frame 800015 holding, for side 0 and then side 1, the plane id
// and the X and Y presets' value frames.
class CBHLinePreset : public CBObject
{
    Q_OBJECT

public:
    // The preset values allow this many mm either way, or this many mils
    // outside the metric system.
    static constexpr double METRIC_PRESET_LIMIT = 15.0;
    static constexpr double INCH_PRESET_LIMIT = 600.0;

    explicit CBHLinePreset(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then plane ids and values of source when given, without
    // a signal.
    CBHLinePreset(const CBHLinePreset* source, QObject* parent = nullptr,
                  const char* name = nullptr);
    ~CBHLinePreset() override;

    int GetClassId() override;
    // Reading takes the ids and values as stored, without a signal.
    bool Serialize(CBArchive& ar) override;

    // -1 (no plane) for a side other than 0 and 1.
    int GetPlaneId(int side) const;
    // Signals only a change; a side other than 0 and 1 is refused with an
    // error and changes nothing.
    void SetPlaneId(int side, int planeId);
    // A side or orientation other than 0 and 1 is refused with an error and
    // answers an undefined value that belongs to no side.
    CBValue& GetPreset(int orientation, int side);
    const CBValue& GetPreset(int orientation, int side) const;
    // Signals even when the value stays; refused like GetPreset.
    void SetPreset(int orientation, int side, double value);
    // Plane ids and values of other; the values signal their changes.
    void Assign(const CBHLinePreset& other);

    // X and Y of a side; undefined for a side other than 0 and 1.
    CBHResultXy GetPresetResult(int side) const;
    // Both values of the plane's side are defined; side 0 is asked first,
    // and a plane of neither side has none.
    bool IsPresetDefined(int planeId) const;

    // Level at the side-0 value of orientation (slope 0); undefined while
    // that value is.
    CBHLineTransformation GetOffsetTransformation(int orientation) const;
    // The line of orientation through the side-0 value at position0 and the
    // side-1 value at position1 (mm). Level at the side-0 value when
    // position1 is undefined or equals position0; undefined without
    // position0, without the side-0 value, or without the side-1 value
    // where it is needed.
    CBHLineTransformation GetLineTransformation(int orientation, double position0,
                                                double position1) const;

    // Within the preset limit, in the display unit of the unit system (mm,
    // or mils outside the metric system).
    static bool ValidatePreset(const double* value, void* context, QString* message);

private:
    static constexpr int SIDES = 2;
    static constexpr int ORIENTATIONS = 2;

    static bool IsIndex(int index);
    // Null for a side or orientation other than 0 and 1.
    CBValue* Find(int orientation, int side);
    const CBValue* Find(int orientation, int side) const;
    // The error of an orientation or side outside 0 and 1.
    void RaiseIndexError(const char* where);
    // The value of no side, undefined again.
    CBValue& Outside() const;

    int m_planeIds[SIDES] = {-1, -1};
    CBValue m_presets[ORIENTATIONS][SIDES];
    // What GetPreset answers outside the sides: always undefined on return.
    mutable CBValue m_outside;
};
