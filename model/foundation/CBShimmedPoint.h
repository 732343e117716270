#pragma once

#include "CBObject.h"
#include "CBShim.h"
#include "CBValue.h"

#include <QString>

#include <memory>
#include <vector>

// A place under a machine where shims are put: the total shim thickness and,
// in shim-list mode, the shims one by one (newest first) that make up the
// total. Thicknesses are in mm; the total equals the sum of the shims
// whatever units the settings show. Editing a shim marks the point modified.
//
// In a file: frame 318000 (whatever the run-time class) with the mode (one
// byte), the total value and the shim array (int count, shim frames).
class CBShimmedPoint : public CBObject
{
    Q_OBJECT

public:
    explicit CBShimmedPoint(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then operator= with source when it is not null.
    explicit CBShimmedPoint(const CBShimmedPoint* source, QObject* parent = nullptr,
                            const char* name = nullptr);
    ~CBShimmedPoint() override;

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;
    // Total, mode and copies of the shims; nothing for null.
    virtual CBShimmedPoint& operator=(const CBShimmedPoint* other);
    virtual bool SerializeShimArray(CBArchive& ar);

    CBValue& GetShimValue();
    int GetShimCount() const;
    bool UsesShimList() const;
    // In mm; -999.666 outside the list.
    double GetShimThickness(int index) const;
    // Null outside the list.
    CBShim* GetShim(int index) const;

    // A display value for the total; drops the shims. Nothing when the same
    // value and text are held.
    void SetShimThickness(double value, const QString& text);
    // Adds thickness (mm) to the total and, in list mode, a shim of it as
    // the newest. False when the shim cannot be created.
    bool AddShim(double thickness);
    // Takes thickness (mm) off the total and, in list mode, removes the
    // first shim of exactly that thickness; false when there is none.
    bool DeleteShim(double thickness);
    // Switching on starts from a total of 0 without shims; switching off
    // drops the shims and keeps the total.
    void SetUseShimList(bool on);
    void ClearShims();
    // Copies of other's shims in its order, replacing the own ones.
    bool CopyListOfShims(const CBShimmedPoint* other);

private:
    void Init();
    // Connected so that a change of the shim marks the point modified.
    void Watch(CBShim* shim);
    void DeleteAllShims();
    // Moves the total by mm; undefined when either is undefined.
    void ShiftTotal(double mm, bool subtract);
    std::vector<CBShim*> Shims() const;
    bool IsIndex(int index) const;

    bool m_useShimList = false;
    CBValue m_total;
    std::vector<std::unique_ptr<CBShim>> m_shims; // newest first
};
