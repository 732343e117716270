#pragma once

#include "CBBoltPoint.h"
#include "CBFixation.h"
#include "CBPoint.h"
#include "CBValue.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CBArchive;

// The fixation of a flange-mounted machine: the flange outline (shape and
// two sizes), the bolt pattern (mount type and two bolt distances), the
// shaft centre within the flange, and the bolts with their shims. Sizes and
// distances keep the pattern inside the outline; changing them regenerates
// the bolts. Bolt positions are relative to the shaft centre. Index 0 of a
// size or distance is the x direction, 1 the y direction.
//
// In a file: frame 309000 with the fixation frame, shape, mount type, view
// direction, a reserved int, the shaft centre (315000), the bolts (count and
// frames), the sizes and distances as value arrays, the dimension mode and
// the pattern rotation.
class CBFlange : public CBFixation
{
    Q_OBJECT

public:
    enum EShape
    {
        ShapeRound = 0,
        ShapeRectangular = 1,
        ShapeDiamond = 2
    };

    // The bolt pattern.
    enum EMountType
    {
        MountEllipse = 0,   // on the ellipse whose axes are the bolt distances
        MountRectangle = 1, // along the sides of the rectangle of the bolt distances
        MountRhombus = 2    // along the sides of the rhombus whose diagonals they are
    };

    // What GetBoltCorrection measures from; any other kind from the flange
    // centre.
    enum ECorrectionKind
    {
        CorrectionFlangeEdgeDown = 0, // minus the move of the outline's edge
        CorrectionFlangeEdge = 1,     // the move of the outline's edge
        CorrectionShaftCentre = 2,    // the move at the shaft centre
        CorrectionLowestBolt = 3,     // the lowest bolt stays
        CorrectionHighestBolt = 4     // the highest bolt stays
    };

    // Most bolts whatever the settings allow.
    static constexpr int MAX_BOLTS = 50;

    // Metric or inch defaults by the settings, then eight bolts.
    explicit CBFlange(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then, when other is given, its geometry and copies of
    // its bolts; the fixation values are other's too.
    CBFlange(const CBFlange* other, QObject* parent = nullptr, const char* name = nullptr);
    ~CBFlange() override;

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The flange's own error, else the first bolt's.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;
    int GetFixationType() const override;
    bool HasThermalGrowth() const override;
    virtual bool SerializeBoltPoints(CBArchive& ar);

    // Geometry, bolts and the fixation values, with one signal.
    CBFlange& operator=(const CBFlange& other);

    EShape GetShape() const;
    // Both flange sizes follow the new shape; the bolts stay.
    void SetShape(EShape shape);
    EMountType GetMountType() const;
    // Both flange sizes follow the new pattern; the bolts stay.
    void SetMountType(EMountType mountType);
    int GetViewDirection() const;
    void SetViewDirection(int direction);
    int GetReservedInt() const;
    void SetReservedInt(int value);
    int GetDimensionMode() const;
    // Stored without a signal; a mode other than 1 and 2 is 3, as in a file.
    void SetDimensionMode(int mode);
    double GetPatternRotation() const;
    void SetPatternRotation(double radians);

    // Of direction 1 for direction 1, else of direction 0.
    CBValue& GetFlangeSize(int direction);
    CBValue& GetBoltDistance(int direction);
    // A display value (inch outside the metric unit system). Undefined
    // clears the value and deletes the bolts; else any undefined size or
    // distance takes the value, the outline and pattern are kept fitting
    // and existing bolts are regenerated. False for a direction other than 0
    // and 1 or when the bolts cannot be regenerated.
    bool SetFlangeSize(double value, const QString& text, int direction);
    bool SetBoltDistance(double value, const QString& text, int direction);

    CBValue& GetShaftPositionX();
    CBValue& GetShaftPositionY();
    // The bolts keep their place on the flange: they move by minus the change.
    void SetShaftPositionX(double value, const QString& text);
    void SetShaftPositionY(double value, const QString& text);

    int GetBoltCount() const;
    // Null outside the list.
    CBBoltPoint* GetBolt(int index) const;
    // Display values: x and y, or angle and radius. Null, with the error on
    // the flange, beyond the bolt limits.
    CBBoltPoint* AddBolt(double first, double second, bool cartesian);
    bool DeleteBoltAt(int index);
    void DeleteAllBolts();
    // count bolts in the pattern of the mount type around the shaft centre;
    // a count below 1 deletes all bolts.
    bool GenerateBolts(int count);
    // Subtracts offset (cartesian) from every bolt; answers the bolt count.
    int MoveBolts(const CBPoint& offset);
    bool CopyListOfBolts(const CBFlange* other);
    // The shim change at a bolt of the flange tilted by angle1 (about y)
    // and angle2 (about x), in radians, against the reference of kind;
    // -999.666 for undefined angles or an index outside the list.
    double GetBoltCorrection(int boltIndex, double angle1, double angle2, int kind);
    QString GetBoltCorrectionText(int boltIndex, double angle1, double angle2, int kind);

    static QString GetShapeText(int shape);
    static const QList<int>& GetShapeList();
    static QString GetMountTypeText(int mountType);
    static const QList<int>& GetMountTypeList();

private:
    void Init();
    void Watch(CBValue& value);
    // Keeps outline and pattern fitting after a change of a flange size
    // (flangeSizeChanged) or a bolt distance to mm in direction.
    void UpdateGeometry(bool flangeSizeChanged, double mm, int direction);
    void ApplyShapeRule(int direction);
    bool SetDimension(bool flangeSize, double value, const QString& text, int direction);
    // Sets a coordinate of the shaft centre; the bolts move by minus the change.
    void MoveShaftCentre(CBValue& coordinate, double value, const QString& text, bool isX);
    // The pattern in mm, centred on (0, 0); false for an unknown mount type.
    bool PatternPositions(int count, std::vector<std::pair<double, double>>& positions) const;
    void DeleteBolts();
    // The flange coordinates of every bolt (position plus shaft centre).
    std::vector<std::pair<double, double>> BoltPositionsOnFlange();
    std::vector<CBBoltPoint*> Bolts() const;
    void CopyGeometry(const CBFlange& other);

    int m_shape = ShapeRound;
    int m_mountType = MountEllipse;
    int m_viewDirection = 0;
    int m_reservedInt = 0;
    CBPoint m_shaftCentre;
    std::vector<std::unique_ptr<CBBoltPoint>> m_bolts;
    CBValue m_flangeSize[2];
    CBValue m_boltDistance[2];
    int m_dimensionMode = 2;
    double m_patternRotation = 0.0;
};
