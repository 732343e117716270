#pragma once

#include "CBHLineTransformation.h"
#include "CBObject.h"

#include <QList>

class CBArchive;

// One splice: how the results of a laser setup are brought into the line of
// a reference setup, as an X and a Y line transformation, with the planes
// the splice was found from. A rotating item (method 2) refers to its own
// setup: it brings the setup into the job's rotating reference line.
//
// In a file: frame 800027 with laser setup id, reference setup id, first and
// second plane id, method, the X and Y transformations' frames, and the
// counted plane ids.
class CBHSpliceTableItem : public CBObject
{
    Q_OBJECT

public:
    // How the splice was found, and what makes it complete.
    enum EMethod
    {
        MethodBestFit = 0,   // a line fitted over the common planes: more than one plane id
        MethodTwoPlanes = 1, // two chosen planes: first and second plane id set
        MethodRotating = 2   // fitted into the rotating reference: both lines defined; never stored
    };

    enum EAxis
    {
        AxisX = 0, // horizontal
        AxisY = 1  // vertical
    };

    explicit CBHSpliceTableItem(QObject* parent = nullptr, const char* name = nullptr);
    // Everything of other when given, without a signal.
    CBHSpliceTableItem(const CBHSpliceTableItem* other, QObject* parent, const char* name);

    // Reset, and the transformations' changes reach this item again.
    void Init();
    // Method 1, no setups, no planes, both transformations undefined.
    void Reset();

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else X's, else Y's.
    int GetLastError(bool clear) override;
    // Reading stores without signals; a method other than 0 and 2 reads 1. A
    // frame cut after the ids reads method 0 and transformations of 0.0.
    bool Serialize(CBArchive& ar) override;

    // Axis 0 is X, 1 is Y. Any other axis raises the domain error and
    // answers Y, which the caller then must not take for what it asked.
    CBHLineTransformation& GetTransformation(int axis);
    // Any other axis raises the domain error and changes nothing.
    void SetTransformation(int axis, double slope, double offset);
    void SetTransformation(int axis, const CBHLineTransformation& transformation);

    int GetMethod() const;
    void SetMethod(int method);
    int GetLaserSetupId() const;
    void SetLaserSetupId(int setupId);
    int GetReferenceSetupId() const;
    void SetReferenceSetupId(int setupId);

    int GetFirstPlaneId() const;
    int GetSecondPlaneId() const;
    // A new id is stored and, unless it is -1, also joins the plane-id list;
    // setting -1 leaves the list as it is.
    void SetFirstPlaneId(int planeId);
    void SetSecondPlaneId(int planeId);

    int GetPlaneCount() const;
    // -1 outside the list.
    int GetPlaneId(int index) const;
    // Appends and signals unless the id is listed already.
    void AddPlaneId(int planeId);
    // Removes every occurrence; signals when there was one.
    void RemovePlaneId(int planeId);

    // Both setups set and the method's own condition met.
    bool IsComplete() const;
    // Both setups set, method 2 and both transformations defined.
    bool IsCompleteRotating() const;

    // Method, ids, transformations (which signal) and plane ids of other.
    CBHSpliceTableItem& operator=(const CBHSpliceTableItem& other);

private:
    void SetIfChanged(int& field, int value);
    void SetPlaneIdField(int& field, int planeId);
    // Everything but the transformations, without a signal.
    void CopyFields(const CBHSpliceTableItem& other);
    // The domain error of an axis other than 0 and 1; false for it.
    bool CheckAxis(int axis, const char* where);
    void Read(CBArchive& ar);
    void Write(CBArchive& ar);

    CBHLineTransformation m_x;
    CBHLineTransformation m_y;
    int m_method = MethodTwoPlanes;
    int m_laserSetupId = -1;
    int m_referenceSetupId = -1;
    int m_firstPlaneId = -1;
    int m_secondPlaneId = -1;
    QList<qint32> m_planeIds;
};
