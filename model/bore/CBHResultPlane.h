#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QList>
#include <QPointer>
#include <QString>

class CBArchive;
class CBHElement;
class CBHOverhaul;
class CBHOverhaulStructure;
class CBHResultXy;
class CBHSupportPoint;

// A cross-section of the bore at an axial position, attached to one element:
// its type, correction method, inner distance from the element, bore
// diameter, whether it takes part in the centre-line graph, its group links
// and the support points (ascending angles) on which the bore rests. Planes
// are known by their id, which a process-wide counter hands out.
//
// The element is not stored: the file keeps its id, and the structure
// attaches the plane again after loading.
//
// In a file: frame 800019 with the inner distance's and the diameter's
// value frames, correction method, plane type, included flag, id, element
// id, lower and upper group id, the support points (int32 count, frames
// 800038) and the flag that the default support points are still to come.
class CBHResultPlane : public CBObject
{
    Q_OBJECT

public:
    enum ECorrectionMethod
    {
        CorrectionShimmed = 0, // shims at the support points; a new plane gets its five points
        CorrectionMoved = 1,   // the default
        CorrectionMachined = 2
    };

    enum EPlaneType
    {
        PlaneAuxiliary = 0, // has no centre result
        PlaneMeasured = 1   // the default; marks the extent of its element
    };

    // Correction method 1, not included, type 1, inner distance undefined,
    // the default diameter, a new id, no element.
    explicit CBHResultPlane(QObject* parent = nullptr, const char* name = nullptr);
    CBHResultPlane(double innerDistance, QObject* parent = nullptr, const char* name = nullptr);
    // A new id and no element; everything else of source, when given, with
    // the angles (not the shims) of its support points. Without a signal.
    CBHResultPlane(const CBHResultPlane* source, QObject* parent = nullptr,
                   const char* name = nullptr);

    int GetClassId() override;
    // The support points too when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading replaces the support points by points at the stored angles,
    // without the stored shims; a stored id at or above the counter raises
    // the counter above it.
    bool Serialize(CBArchive& ar) override;

    // The name of the own type.
    virtual QString GetTypeName();
    // Links the element and takes its id (-1 for none).
    virtual void SetElement(CBHElement* element);
    // Correction method, included flag, diameter, group ids, the pending
    // default points and the support-point angles of other; answers whether
    // the points could be copied.
    virtual bool AssignSettings(const CBHResultPlane& other);
    // Everything of other, id and element link included.
    void Assign(const CBHResultPlane& other);

    int GetId() const;
    int GetType() const;
    // Signals even the same type.
    void SetType(int type);
    int GetCorrectionMethod() const;
    // The first change to method 0 creates the five default support points
    // at 90, 135, 180, 225 and 270 degrees; never again after that.
    void SetCorrectionMethod(int method);
    bool IsIncluded() const;
    void SetIncluded(bool included);
    void ToggleIncluded();

    CBValue& GetInnerDistance();
    void SetInnerDistance(double distance);
    CBValue& GetDiameter();
    const CBValue& GetDiameter() const;
    void SetDiameter(double diameter);
    // Only a length value.
    void SetDiameterFromValue(const CBValue& value);

    CBHElement* GetElement() const;
    int GetElementId() const;
    // The element's structure, or null.
    CBHOverhaulStructure* GetStructure() const;
    // The structure's job, or null.
    CBHOverhaul* GetOverhaul() const;
    int GetLowerGroupId() const;
    void SetLowerGroupId(int id);
    int GetUpperGroupId() const;
    void SetUpperGroupId(int id);

    // The element's position plus the inner distance (mm), undefined when
    // either is; without element the inner distance.
    double GetPosition() const;
    // Moves the inner distance so that the plane stands at position; nothing
    // without element.
    void SetPosition(double position);
    // In inch outside the metric unit system; undefined without a settings
    // singleton.
    double GetDisplayPosition() const;
    QString GetPositionText() const;
    double GetDisplayInnerDistance() const;
    QString GetInnerDistanceText() const;
    // The name the structure's name generator gives the plane; null without.
    QString GetDisplayName() const;

    // The support points that count: all on an element of circular shape,
    // else those from 90 to 270 degrees; none without element.
    int GetSupportPointCount() const;
    // The index-th point that counts, or null.
    CBHSupportPoint* GetSupportPoint(int index) const;
    // A point at angle (taken modulo 360) in angle order. Refused (null, with
    // an error) beyond the settings' limit (one more for an extra point), at
    // an angle that has a point already, or without an angle.
    CBHSupportPoint* AddSupportPoint(double angle, bool extra = false);
    // Takes the index-th point that counts out of the list; it stays a child
    // of the plane.
    bool RemoveSupportPointAt(int index);
    // Takes point out of the list without a signal; it is not deleted.
    bool TakeSupportPoint(const CBHSupportPoint* point);
    // Deletes every point.
    void RemoveAllSupportPoints();
    // Points at the angles of other's points replace the own ones.
    bool CopyListOfSupportPoints(const CBHResultPlane& other);
    // The int32 count and the point frames; nothing once the archive failed.
    bool SerializeSupportPoints(CBArchive& ar);

    static int GetNextId();
    // 100 mm, 50 inch outside the metric unit system.
    static double GetDefaultDiameter();

    static QString GetCorrectionMethodName(int method);
    static QString GetPlaneTypeName(int type);
    static const QList<int>& GetCorrectionMethodList();
    static const QList<int>& GetPlaneTypeList();
    // Position in the list, or -1.
    static int IndexOfCorrectionMethod(int method);
    static int IndexOfPlaneType(int type);
    // The value at index; method 0 and type 1 outside the list.
    static int CorrectionMethodAt(int index);
    static int PlaneTypeAt(int index);

    // Values of a centre result, undefined for a null or undefined result:
    // the offset seen at angle (degrees) = X sin(angle) + Y cos(angle).
    static double GetValueAtAngle(double angle, const CBHResultXy* result);
    // which 0: -X - Y, which 1: X - Y.
    static double GetCombinedValue(int which, const CBHResultXy* result);
    // axis 0: -X, axis 1: -Y.
    static double GetNegatedComponent(int axis, const CBHResultXy* result);
    // The same in mils outside the metric unit system; undefined without a
    // settings singleton.
    static double GetDisplayValueAtAngle(double angle, const CBHResultXy* result);
    static double GetDisplayCombinedValue(int which, const CBHResultXy* result);
    static double GetDisplayNegatedComponent(int axis, const CBHResultXy* result);
    // With the decimals of centre results; "---" when undefined.
    static QString GetValueAtAngleText(double angle, const CBHResultXy* result);
    static QString GetCombinedValueText(int which, const CBHResultXy* result);
    static QString GetNegatedComponentText(int axis, const CBHResultXy* result);

    // Validators of entered values (display units): the diameter from 50 to
    // 5000 mm (2 to 200 inch); the inner distance such that the plane's
    // distance (element position plus inner distance) is a length, and a
    // type-1 plane as the structure allows it. context is the plane.
    static bool ValidateDiameter(const double* value, void* context, QString* message);
    static bool ValidateInnerDistance(const double* value, void* context, QString* message);

private:
    void Init();
    // Whether the point counts for the element the plane belongs to.
    bool Counts(const CBHSupportPoint& point) const;
    // The list index of the index-th point that counts, or -1.
    int ListIndexOfCounted(int index) const;
    // A point at angle appended; false, with the error at where, when it
    // cannot be created.
    bool AppendSupportPoint(double angle, const QString& where);
    void DeleteSupportPoints();
    bool ReadSupportPoints(CBArchive& ar);
    // The own fields of other but the element link and the support points.
    void CopyFields(const CBHResultPlane& other);

    // The last id handed out.
    static inline int s_lastId = 0;

    int m_correctionMethod = CorrectionMoved;
    CBValue m_innerDistance;
    CBValue m_diameter;
    bool m_included = false;
    // Children of the plane; the list deletes them only in RemoveAllSupportPoints.
    QList<CBHSupportPoint*> m_supportPoints;
    QPointer<CBHElement> m_element;
    int m_type = PlaneMeasured;
    int m_id = GetNextId();
    int m_elementId = -1;
    int m_lowerGroupId = -1;
    int m_upperGroupId = -1;
    bool m_supportPointsPending = true;
};
