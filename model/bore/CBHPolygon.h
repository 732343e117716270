#pragma once

#include "CBErrorHandler.h"
#include "CBHPolygonPlane.h"
#include "CBHResultType.h"
#include "CBHResultXy.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CBHElement;
class CBHGroup;
class CBHLaserSetup;
class CBHLinePreset;
class CBHLineTransformation;
class CBHOverhaul;

// The numbers of a bore job's result graph: one record per plane of the
// job's structure, in plane-list order, with the values the job's result
// type shows, a reference line fitted through the included planes, the
// presets of elements, groups and job, offsets from the neighbours' line,
// angles between planes and the largest values for scaling. Computed on
// request from the job and never stored.
//
// The job is not owned and owns the polygon: the link is guarded, and once
// the job is gone every answer is the one for a missing job (undefined
// results, false).
class CBHPolygon : public QObject, public CBErrorHandler
{
    Q_OBJECT

public:
    // What GetMaximum answers.
    enum EMaximum
    {
        MaximumX = 0,
        MaximumY = 1,
        MaximumDiameter = 2
    };

    // Without a Qt parent: the job deletes it.
    explicit CBHPolygon(QObject* overhaul);
    ~CBHPolygon() override;
    CBHPolygon(const CBHPolygon&) = delete;
    CBHPolygon& operator=(const CBHPolygon&) = delete;

    const char* className() const override;

    // The job (a CBHOverhaul) whose results are shown.
    void SetOverhaul(QObject* overhaul);

    // Calculate with the job's result type; false without a job.
    bool Recalculate(CBHLaserSetup* reference);
    // Every record rebuilt from the job for resultType, the results taken in
    // the line of reference (null: the plane's own result). False without a
    // job, when the planes change while the records are built (then without
    // records), or when a view's own step fails.
    bool Calculate(const CBHResultType& resultType, CBHLaserSetup* reference);

    int GetPlaneCount() const;
    // The shown values of the plane and its deviation, X negated where
    // defined in the mirrored coordinate system; undefined without a job or
    // record.
    CBHResultXy GetPlaneResult(int planeIndex) const;
    // The same for the presets (element preset plus line presets).
    CBHResultXy GetPlanePreset(int planeIndex) const;
    // False, with undefined outputs and not included, without a record.
    bool GetPlaneInfo(int planeIndex, double& diameter, double& position, bool& included) const;
    // The largest shown X or Y, or diameter, of the last calculation;
    // undefined for another index.
    double GetMaximum(int index) const;
    double GetMaximumDiameter() const;
    // The plane's first angle (degrees) under key on axis: a group's id
    // between its preset planes, -1 between planes of one element.
    double GetAngle(int planeIndex, int key, int axis) const;
    // With three decimals, "---" when undefined.
    QString GetAngleText(int planeIndex, int key, int axis) const;

private:
    // The value code of the first of the result type's family, which the
    // reference line and neighbour offsets are built on, and of what the
    // graph shows.
    int BaseCode() const;
    int ShownCode() const;
    CBHOverhaul* Overhaul() const;
    // Null outside the records.
    CBHPolygonPlane* Record(int index) const;
    // The record's values of code, X negated in the mirrored coordinate
    // system; undefined without a job or record.
    CBHResultXy PlaneValues(int planeIndex, int code) const;

    // One record per plane, each reset; false without a job.
    bool ResizeRecords();
    bool BuildPlaneData(CBHLaserSetup* reference);
    // Position, diameter, flags, the plane's result and the element's own
    // preset into the record.
    void FillRecord(CBHPolygonPlane& record, int planeIndex, CBHLaserSetup* reference,
                    bool measured, bool presets) const;
    // The straight line of a preset: from its side values (mode 1) or from
    // the measured values of its planes (mode 0); undefined where that gives
    // none.
    void GetPresetLine(const CBHLinePreset& preset, int mode, CBHLineTransformation& x,
                       CBHLineTransformation& y) const;
    // Type-0 planes take the value of their governing preset's line.
    bool InterpolateUnmeasuredPlanes();
    // The preset lines of the element (of several planes) and the groups
    // that are enabled, added; an axis that none gives is undefined.
    void SumLinePresets(const CBHElement* element, const CBHGroup* lower, const CBHGroup* upper,
                        CBHLineTransformation& x, CBHLineTransformation& y) const;
    bool ApplyLinePresets();
    void ApplyJobLine();
    // The reference-line points: the included records, or all records when
    // fewer than two included ones have values.
    void BuildLists();
    void CalculateReferenceLine();
    bool CalculateNeighbourOffsets();
    void AddAnglesBetween(int a, int b, int key);
    bool CalculateAngles();
    void CalculateMaxima();

    std::vector<std::unique_ptr<CBHPolygonPlane>> m_records;
    QPointer<QObject> m_overhaul;
    CBHResultType m_resultType;
    // (position, value) pairs, flat: position, value, position, value, ...
    QList<double> m_xPoints;
    QList<double> m_yPoints;
    double m_largestX;
    double m_largestY;
    double m_largestDiameter;
    // The place, in the point lists, of the included record among all
    // records; -1 when the included records make the lists.
    int m_includedIndex;
};
