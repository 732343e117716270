#pragma once

#include "CBObject.h"

#include <QList>
#include <QString>
#include <QStringList>

class CBArchive;

// How the results of a bore job are shown and referenced: which values are
// plotted, whether a reference line is fitted, whether the job's preset line
// applies, the view and the line results are referred to.
//
// In a file: frame 800025 holding the five settings as int32 in member order.
class CBHResultType : public CBObject
{
    Q_OBJECT

public:
    // Which values the result graph plots.
    enum EType
    {
        TypeMeasured = 0,             // the measured values
        TypePresets = 1,              // the presets of elements and groups
        TypeMeasuredMinusPresets = 2, // measured values less their presets
    };
    enum EOptimizing
    {
        OptimizingOff = 0,
        OptimizingOn = 1 // a reference line is fitted through the planes
    };
    enum ELinePreset
    {
        LinePresetOff = 0,
        LinePresetOn = 1 // the job's preset line is taken off
    };
    enum EViewType
    {
        ViewPositions = 0,
        ViewNeighbourOffsets = 1, // offsets from the line through the neighbours
        ViewAngles = 2            // positions with angles; offered by a business setting
    };
    enum EReferenceLine
    {
        ReferenceLaser = 0,
        ReferenceRotatingLaser = 1 // the reference setup is a rotating laser
    };

    explicit CBHResultType(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then the settings of source when given.
    CBHResultType(const CBHResultType* source, QObject* parent, const char* name);

    int GetClassId() override;
    // Reading stores without signals; a reference line other than 1 reads 0.
    bool Serialize(CBArchive& ar) override;
    // Copies the five settings and signals in any case.
    virtual void Assign(const CBHResultType& other);

    int GetType() const;
    int GetOptimizing() const;
    int GetLinePreset() const;
    int GetViewType() const;
    int GetReferenceLine() const;
    // The setters store any value and signal only a change.
    void SetType(int type);
    void SetOptimizing(int optimizing);
    void SetLinePreset(int linePreset);
    void SetViewType(int viewType);
    void SetReferenceLine(int referenceLine);

    QString GetTypeName() const;
    // The text that explains the own type; null for a type outside the list.
    QString GetTypeDescription() const;

    // Names of the values; a value outside a list gets one fixed text.
    static QString GetTypeName(int type);
    static QString GetOptimizingName(int optimizing);
    static QString GetLinePresetName(int linePreset);
    static QString GetViewTypeName(int viewType);
    static QString GetReferenceLineName(int referenceLine);

    // The values offered, filled once, on the first call.
    static const QList<int>& GetTypeList();
    static const QList<int>& GetOptimizingList();
    static const QList<int>& GetLinePresetList();
    // View type 2 is offered only when business setting 11 was on at the
    // first call; later changes of the setting do not show.
    static const QList<int>& GetViewTypeList();
    static const QList<int>& GetReferenceLineList();

    // The names of the values of each list, in list order.
    static QStringList GetTypeNames();
    static QStringList GetOptimizingNames();
    static QStringList GetLinePresetNames();
    static QStringList GetViewTypeNames();
    static QStringList GetReferenceLineNames();

private:
    // The defaults, then a signal.
    void Init();
    void SetIfChanged(int& field, int value);

    int m_type;
    int m_optimizing;
    int m_linePreset;
    int m_viewType;
    int m_referenceLine;
};
