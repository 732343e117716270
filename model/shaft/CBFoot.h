#pragma once

#include "CBFixation.h"
#include "CBShimmedPoint.h"

#include <array>

class CBArchive;

// A foot of a machine with the shims under it, at two shim points. The shim
// operations take a selector: 0 shim point 0, 1 shim point 1, 2 both.
//
// In a file: frame 310000 with the fixation frame and the two shimmed-point
// frames.
class CBFoot : public CBFixation
{
    Q_OBJECT

public:
    // Selectors of the shim operations.
    enum EShimPoint
    {
        ShimPoint0 = 0,
        ShimPoint1 = 1,
        BothShimPoints = 2
    };

    explicit CBFoot(QObject* parent = nullptr, const char* name = nullptr);
    // The fixation copy, then both shim points of other.
    CBFoot(const CBFoot* other, QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The foot's own error, else shim point 0's, else shim point 1's.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;
    int GetFixationType() const override;
    bool HasThermalGrowth() const override;

    // Both shim points and the fixation values, with one signal.
    CBFoot& operator=(const CBFoot& other);

    // Null for an index other than 0 and 1.
    CBShimmedPoint* GetShimPoint(int index);
    // Of shim point 1 for which 1, else of shim point 0.
    CBValue& GetShimValue(int which);
    double GetShimTotal(int which);
    bool SetShimThickness(double value, int which);
    // False, with the error on the foot, when a shim point refuses; any
    // other selector does nothing and answers true.
    bool AddShim(double thickness, int which);
    bool DeleteShim(double thickness, int which);
    // 0 for a selector other than 0 and 1.
    int GetShimCount(int which) const;
    // -999.666 for a selector other than 0, 1 and 2.
    double GetShimThickness(int index, int which) const;
    bool UsesShimList(int which) const;
    // A selector other than 1 sets shim point 0, other than 0 shim point 1.
    void SetUseShimList(bool on, int which);

private:
    std::array<CBShimmedPoint*, 2> Points();
    CBShimmedPoint& PointOf(int which);
    const CBShimmedPoint& PointOf(int which) const;
    // AddShim and DeleteShim: shim point 1, then shim point 0, as which
    // asks; a refusal raises the error on the foot.
    bool ApplyShim(bool (CBShimmedPoint::*operation)(double), double thickness, int which,
                   int errorCode, int messageId, const QString& where);

    CBShimmedPoint m_shimPoint[2];
};
