#pragma once

#include "CBHLinePreset.h"
#include "CBHOverhaulItem.h"
#include "CBHStructureManaged.h"
#include "CBObject.h"
#include "CBValue.h"

#include <QString>

class CBArchive;

// A group of bore elements: an upper group, a lower group inside an upper
// one (named by its parent id), or the one group that stands for the whole
// job. It has a place on the axis, an angle, a name or an automatic name,
// a prefix for the names of its elements and a line preset. Its id comes
// from a process-wide counter that reading a stored id raises.
//
// In a file: frame 800016 holding id, parent id, name, auto-name flag,
// prefix, the angle's value frame, type, preset flag, the line preset's
// frame and the position.
class CBHGroup : public CBObject, public CBHOverhaulItem, public CBHStructureManaged
{
    Q_OBJECT
    Q_INTERFACES(CBHOverhaulItem CBHStructureManaged)

public:
    enum EGroupType
    {
        TypeJob = 0,   // the group of the whole job
        TypeUpper = 1, // a group of elements along the axis
        TypeLower = 2  // a group inside an upper group
    };

    explicit CBHGroup(QObject* parent = nullptr, const char* name = nullptr);
    CBHGroup(int type, QObject* parent = nullptr, const char* name = nullptr);
    // A new id taken, then everything of source but the structure link,
    // its id included, without a signal.
    CBHGroup(const CBHGroup* source, QObject* parent = nullptr, const char* name = nullptr);
    ~CBHGroup() override;

    // Everything of other, its id and its structure link included; signals.
    CBHGroup& operator=(const CBHGroup& other);

    int GetClassId() override;
    // Deep: the line preset too.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading stores without signals; a type other than 0 and 1 reads as a
    // lower group, and a stored id above the counter raises the counter.
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else the line preset's.
    int GetLastError(bool clear) override;
    virtual int GetType() const;

    int GetItemKind() const override;
    double GetPosition() const override;
    // In a structure and with automatic naming, the name generator's name;
    // else, and for the job's group, the stored name.
    QString GetName() const override;
    QString GetTypeName() const override;
    // Lower groups 3, the others 4.
    int GetSortRank() const override;
    void StructureModified() override;

    // Also switches automatic naming off; signals only a change.
    void SetName(const QString& name);
    bool IsAutoName() const;
    void SetAutoName(bool autoName);
    // The stored prefix, or while it is empty the first character of the name.
    QString GetPrefix() const;
    // Signals in any case.
    void SetPrefix(const QString& prefix);
    CBValue& GetAngle();
    double GetAngleValue() const;
    void SetAngleValue(double angle);
    bool IsPresetEnabled() const;
    void SetPresetEnabled(bool enabled);
    CBHLinePreset& GetLinePreset();
    const CBHLinePreset& GetLinePreset() const;
    void SetPosition(double position);
    // The extent along the axis that the structure gives; undefined without
    // a structure.
    double GetLength() const;
    int GetId() const;
    int GetParentId() const;
    // Signals in any case.
    void SetParentId(int parentId);
    // Takes the planes of source's preset at the same places of this
    // structure's plane list; false unless both groups have a structure.
    bool CopyPresetPlanes(const CBHGroup& source);

    // 0 to 360 degrees, shown in the settings' angle unit.
    static bool ValidateAngle(const double* value, void* context, QString* message);

private:
    void Init();
    // Everything but the structure link, without a signal of its own.
    void CopyFrom(const CBHGroup& other);
    bool Read(CBArchive& ar);
    bool Write(CBArchive& ar);

    // The last id handed out.
    static inline int s_lastId = -1;

    QString m_name;
    bool m_autoName = true;
    int m_type = TypeLower;
    CBHLinePreset m_linePreset;
    CBValue m_angle;
    bool m_presetEnabled = false;
    QString m_prefix = QLatin1String("");
    double m_position;
    int m_id;
    int m_parentId = -1;
};
