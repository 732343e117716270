#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QList>
#include <QString>
#include <QStringList>

class CBArchive;

// The display and device settings of a bore job: name and serial number,
// axis labels, graph scaling, coordinate system, averaging, the result
// resolution and options the instrument keeps. The model reads only the
// coordinate system and the resolution; the rest is carried for the
// instrument, clamped where a stored value is out of range.
//
// In a file: frame 800002 holding 27 fields; their order is not the member
// order (see Serialize).
class CBHOverhaulProperties : public CBObject
{
    Q_OBJECT

public:
    enum EOrder
    {
        OrderForward = 0,
        OrderReverse = 1
    };
    enum EVisibleDistances
    {
        DistancesHidden = 0,
        DistancesShown = 1
    };
    // Not the view type of the result type.
    enum EViewType
    {
        ViewStandard = 0,
        ViewAlternative = 1
    };
    enum ECoordinateSystem
    {
        CoordinatesNormal = 0,
        CoordinatesMirrored = 1 // the result graph mirrors X
    };
    enum EScaling
    {
        ScalingAutomatic = 0,
        ScalingCommon = 1, // the first scale for both axes
        ScalingPerAxis = 2 // each axis its own scale
    };
    // Which pair of texts labels the two axes.
    enum ELabelsVH
    {
        LabelsXY = 0,
        LabelsHV = 1,
        LabelsWords = 2, // also every value outside the list
        LabelsUser = 3   // the two user labels
    };

    explicit CBHOverhaulProperties(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then Assign of source when given.
    CBHOverhaulProperties(const CBHOverhaulProperties* source, QObject* parent, const char* name);
    ~CBHOverhaulProperties() override;

    int GetClassId() override;
    // Reading clamps out-of-range values, emits nothing, and switches the
    // class-wide result resolution by the stored flag.
    bool Serialize(CBArchive& ar) override;

    // Every member but the cycle flags, OptionC and OptionD, without a signal
    // of its own; the result resolution flag is not touched.
    void Assign(const CBHOverhaulProperties& other);
    // Assign, then one signal.
    CBHOverhaulProperties& operator=(const CBHOverhaulProperties& other);

    // Setters store and signal only a change unless they say otherwise.
    int GetOrder() const;
    void SetOrder(int order);
    CBValue& GetAngle();
    // Takes only an undefined angle or one of 0 to 90 degrees; others are
    // ignored.
    void SetAngle(const CBValue& angle);
    int GetVisibleDistances() const;
    void SetVisibleDistances(int visibleDistances);
    int GetViewType() const;
    void SetViewType(int viewType);
    bool GetOptionA() const;
    void SetOptionA(bool on);
    bool GetOptionB() const;
    void SetOptionB(bool on);
    int GetCoordinateSystem() const;
    void SetCoordinateSystem(int coordinateSystem);
    int GetScaling() const;
    void SetScaling(int scaling);
    // Set through the value; ValidateScale guards an editor's input.
    CBValue& GetFirstScale();
    const CBValue& GetFirstScale() const;
    CBValue& GetSecondScale();
    const CBValue& GetSecondScale() const;

    int GetLabelsVH() const;
    void SetLabelsVH(int mode);
    void SetFirstUserAxisLabel(const QString& label);
    void SetSecondUserAxisLabel(const QString& label);
    QString GetFirstAxisLabelByMode(int mode) const;
    QString GetSecondAxisLabelByMode(int mode) const;
    QString GetFirstAxisLabel() const;
    QString GetSecondAxisLabel() const;
    // "label[unit]" with the fine-length unit of the unit system.
    QString GetFirstAxisLabelWithUnit() const;
    QString GetSecondAxisLabelWithUnit() const;

    // Plain read and store, no signal.
    int GetOptionBits() const;
    void SetOptionBits(int bits);
    // Whether any bit of mask is set.
    bool TestOptionBits(int mask) const;
    // Sets or clears the bits of mask.
    void ChangeOptionBits(int mask, bool set);

    QString GetSerialNumber() const;
    void SetSerialNumber(const QString& serialNumber);
    QString GetName() const;
    void SetName(const QString& name);

    // Enable bits of the cycle entries 0 to 3; plain read and store, no signal.
    int GetCycleFlags() const;
    void SetCycleFlags(int flags);
    // Takes mask out when any of its bits is set (true), else adds it
    // (false); no signal.
    bool ToggleCycleEntry(int mask);
    bool TestCycleFlags(int mask) const;
    bool IsCycleEntryEnabled(int entry) const;
    // The next enabled entry after current along 0, 3, 1, 2, current itself
    // last; 2 when none is enabled.
    int GetNextCycleEntry(int current) const;

    int GetOptionC() const;
    void SetOptionC(int option);
    int GetOptionD() const;
    // Stores a change without a signal.
    void SetOptionD(int option);

    bool IsLowResolution() const;
    bool IsHighResolution() const;
    // Each switches the class-wide result resolution along when it changes
    // the flag.
    void SetLowResolution();
    void SetHighResolution();

    int GetFirstAveraging() const;
    void SetFirstAveraging(int samples);
    int GetSecondAveraging() const;
    void SetSecondAveraging(int samples);
    int GetOptionE() const;
    void SetOptionE(int option);
    int GetOptionF() const;
    void SetOptionF(int option);
    bool GetOptionG() const;
    void SetOptionG(bool on);
    bool GetOptionH() const;
    void SetOptionH(bool on);

    int GetVersion() const;
    // Only a larger version is stored.
    void RaiseVersion(int version);

    // Empty for a value outside the list.
    static QString GetOrderName(int order);
    static QString GetCoordinateSystemName(int coordinateSystem);
    static QStringList GetOrderNames();
    static QStringList GetCoordinateSystemNames();
    static QStringList GetVisibleDistancesNames();
    static QStringList GetViewTypeNames();
    static QStringList GetScalingNames();
    static QStringList GetLabelsVHNames();
    static QList<EOrder> GetOrderList();
    static QList<EVisibleDistances> GetVisibleDistancesList();
    static QList<EViewType> GetViewTypeList();
    static QList<ECoordinateSystem> GetCoordinateSystemList();
    static QList<EScaling> GetScalingList();
    static QList<ELabelsVH> GetLabelsVHList();

    // The check of both scales: 0.005 to 1000 mm, both included, shown in
    // the fine-length unit; without a value it asks for one.
    static bool ValidateScale(const double* value, void* context, QString* message);

private:
    void Init();
    // Each scale starts at 1 in the length unit, then becomes a fine length.
    void InitScale(CBValue& scale);
    template <typename T> void SetIfChanged(T& field, const T& value);
    void Read(CBArchive& ar);
    void Write(CBArchive& ar);

    int m_order;
    CBValue m_angle;
    int m_visibleDistances;
    int m_viewType;
    bool m_optionA;
    int m_coordinateSystem;
    bool m_optionB;
    int m_scaling;
    CBValue m_firstScale;
    CBValue m_secondScale;
    int m_labelsVH;
    QString m_secondUserAxisLabel;
    QString m_firstUserAxisLabel;
    int m_optionBits;
    QString m_serialNumber;
    QString m_name;
    int m_cycleFlags;
    int m_optionC;
    int m_optionD;
    int m_firstAveraging;
    int m_secondAveraging;
    int m_optionE;
    int m_optionF;
    bool m_optionG;
    bool m_optionH;
    bool m_lowResolution;
    int m_version;
};
