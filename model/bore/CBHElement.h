#pragma once

#include "CBHLinePreset.h"
#include "CBHOverhaulItem.h"
#include "CBHStructureManaged.h"
#include "CBObject.h"
#include "CBValue.h"

#include <QList>
#include <QString>

class CBArchive;
class CBHMeasurementPlane;

// One element of a bore job along the axis (a bore, a bearing or another
// part) at a position, with an angle, a type, a name or an automatic name
// and a line preset; its measurement planes belong to the structure's plane
// list and name the element by its id. The id comes from a process-wide
// counter that reading a stored id raises.
//
// While position linking is on (always, unless switched off), a change of
// the position is a change of the element and reaches the structure, whose
// groups then follow the element (OnElementPositionChanged).
//
// In a file: frame 800030 holding name, auto-name flag, type, the angle's
// and the position's value frames, preset flag, the line preset's frame, id
// and the circular-shape flag.
class CBHElement : public CBObject, public CBHOverhaulItem, public CBHStructureManaged
{
    Q_OBJECT
    Q_INTERFACES(CBHOverhaulItem CBHStructureManaged)

public:
    // The types 0 to 8 of the instrument, which the model stores and uses
    // only through the tables of GetTypeClass, GetTypeCategory and
    // GetPresetSideCount; types 3, 4 and 8 have several planes.
    enum EType
    {
        Type0 = 0,
        Type1 = 1,
        Type2 = 2, // the type of a new element
        Type3 = 3,
        Type4 = 4,
        Type5 = 5,
        Type6 = 6,
        Type7 = 7,
        Type8 = 8
    };

    explicit CBHElement(QObject* parent = nullptr, const char* name = nullptr);
    // A new element at position (mm).
    CBHElement(double position, QObject* parent = nullptr, const char* name = nullptr);
    // A new id taken, then source's id, line preset, type, name, auto-name
    // flag, angle, position, preset and shape flags, without a signal.
    CBHElement(const CBHElement* source, QObject* parent = nullptr, const char* name = nullptr);
    // Switches position linking off first: its teardown is no move.
    ~CBHElement() override;

    // As the copy, and other's structure link; position linking stays.
    // Signals.
    CBHElement& operator=(const CBHElement& other);

    int GetClassId() override;
    // Deep: the line preset too.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading stores without signals and signals once after a whole frame;
    // a stored id above the counter raises the counter.
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else the line preset's.
    int GetLastError(bool clear) override;

    // The position value. A const element answers the value's number, as
    // every item does.
    virtual CBValue& GetPosition();
    // Angle, circular shape and position linking of other; signals.
    virtual bool AssignSettings(const CBHElement& other);

    int GetItemKind() const override;
    double GetPosition() const override;
    // In a structure and with automatic naming, the name generator's name;
    // else the stored name.
    QString GetName() const override;
    QString GetTypeName() const override;
    int GetSortRank() const override;
    void StructureModified() override;

    // Also switches automatic naming off; signals in any case.
    void SetName(const QString& name);
    bool IsAutoName() const;
    void SetAutoName(bool autoName);
    int GetType() const;
    // Signals in any case; a change that moves planes is the structure's.
    void SetType(int type);
    CBValue& GetAngle();
    // A display value with the text it was typed as.
    void SetAngle(double value, const QString& text);
    bool IsPresetEnabled() const;
    void SetPresetEnabled(bool enabled);
    // Every support point of the element's planes counts, not only those at
    // the bottom half.
    bool IsCircularShape() const;
    // Also selects the angle check: 0 to 360 degrees with the flag, 90 to
    // 270 without (a new element checks 0 to 360 until the first call).
    void SetCircularShape(bool circular);
    bool IsPositionLinking() const;
    void SetPositionLinking(bool linking);
    CBHLinePreset& GetLinePreset();
    const CBHLinePreset& GetLinePreset() const;
    int GetId() const;

    // The element's planes in plane-list order; none without a structure.
    QList<CBHMeasurementPlane*> GetPlanes() const;
    // From the first to the last plane (mm); 0 for fewer than two planes,
    // undefined without a structure.
    double GetPlaneSpan() const;
    // The inner distance of the last plane of plane type 1, 0 without one;
    // undefined without a structure.
    double GetExtent() const;
    // Over the element's run of planes (its first run of consecutive planes
    // in the plane list that holds a measured plane, else its last run); 0
    // for type classes 0 and 1, otherwise undefined without planes.
    double GetLength() const;
    // Where the element's run of planes starts; the element's position for
    // type classes 0 and 1, otherwise undefined without planes.
    double GetFirstPlanePosition() const;

    static QString GetTypeName(int type);
    // 1 for one-plane types, 2, 3 and 4 for types 8, 3 and 4; 0 for others.
    static int GetTypeClass(int type);
    // Two ways of grouping the types; -1 for types outside 0 to 8.
    static int GetTypeCategory(int type, bool second);
    static int GetPresetSideCount(int type);
    // Types 3, 4 and 8, whose planes depend on the element.
    static bool IsMultiPlaneType(int type);
    // Whether a change of type changes what planes the element has.
    static bool IsStructuralTypeChange(int oldType, int newType);
    // The types offered for an element of currentType: 2, 6, 5, then 0, 1,
    // 7 when business setting 16 offers them, then 8, 3, 4, then
    // currentType when it is none of these.
    static QList<int> GetAllowedTypes(int currentType);

    // 0 to 360 degrees, shown in the settings' angle unit.
    static bool ValidateAngle(const double* value, void* context, QString* message);
    // 90 to 270 degrees: the angle check of an element that is not circular.
    static bool ValidateLowerHalfAngle(const double* value, void* context, QString* message);
    // Within the length limits; context, an element or null, also has its
    // structure check the place among the other elements.
    static bool ValidatePosition(const double* value, void* context, QString* message);

private slots:
    void slotDistanceModified();

private:
    void Init();
    // Everything operator= copies but the structure link, without a signal
    // of its own.
    void CopyFrom(const CBHElement& other);
    bool Read(CBArchive& ar);
    bool Write(CBArchive& ar);
    // Type class 0 or 1: the element is a single place on the axis.
    bool IsSinglePlace() const;
    QList<CBHMeasurementPlane*> GetPlaneRun() const;
    // From the first to the last plane's inner distance; 0 for fewer than two.
    static double InnerSpan(const QList<CBHMeasurementPlane*>& planes);

    // The last id handed out.
    static inline int s_lastId = 0;

    QString m_name;
    bool m_autoName = true;
    int m_type = Type2;
    CBHLinePreset m_linePreset;
    int m_id;
    CBValue m_angle;
    CBValue m_position;
    bool m_presetEnabled = false;
    bool m_circularShape = false;
    bool m_positionLinking = true;
};
