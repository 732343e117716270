#pragma once

#include "CAxoArrayT.h"
#include "CAxoChildListT.h"
#include "CAxoHollinBore.h"
#include "CAxoHollinDeviceCompatibility.h"
#include "CAxoHollinGroup.h"
#include "CAxoHollinLaserSetup.h"
#include "CAxoHollinSpliceTable.h"
#include "CAxoNameValue.h"
#include "CAxoTrainElement.h"

#include <string>

// The one element of a host bore / centerline train. It owns the laser
// setups, the bores (which own their planes), the groups, the splice table
// and the preset line, a group of type 1 that always exists, is named
// automatically and is not among the groups. Groups, measurements, presets
// and splice items only point at setups and planes of the element.
//
// Beside them: its name and serial number, how the host names bores and
// groups, how results are referenced and shown, the axis names, and the
// instrument's own settings (GetDevCompatibility).
class CAxoHollinTrainElement
    : public CAxoKindT<CAxoHollinTrainElement, CAxoTrainElement, CAxoKind::HollinTrainElement>
{
public:
    // Odd schemas count from the front, even ones from the back.
    enum ENamingSchema : int
    {
        NamingNone = 0,           // nothing is named automatically
        NamingAscending = 1,      // numbers
        NamingDescending = 2,     // numbers
        NamingTypeAscending = 3,  // type words and numbers (the default)
        NamingTypeDescending = 4, // type words and numbers
        NamingGroupAscending = 5, // line prefixes and numbers
        NamingGroupDescending = 6 // line prefixes and numbers
    };

    // Axis names of mode 4 are the user's (GetUserAxisLabel).
    enum EAxisNameMode : int
    {
        AxisNameModeUser = 4
    };

    CAxoHollinTrainElement();
    // A copy of the element with copies of all it owns; the copy's pointers
    // point at its own setups and planes.
    CAxoHollinTrainElement(const CAxoHollinTrainElement& other);
    CAxoHollinTrainElement& operator=(const CAxoHollinTrainElement&) = delete;

    CAxoNameValue& GetName();
    const CAxoNameValue& GetName() const;
    CAxoNameValue& GetSerialNumber();
    const CAxoNameValue& GetSerialNumber() const;
    void SetNamingSchema(int schema);
    int GetNamingSchema() const;
    // 1 to 7 (1 until set).
    void SetReferenceType(int type);
    int GetReferenceType() const;
    // The result view: 1 to 3 (1 until set).
    void SetViewType(int type);
    int GetViewType() const;
    // 0 or 1 (0 until set).
    void SetCoordinateSystem(int system);
    int GetCoordinateSystem() const;
    // 1 to 4 (1 until set).
    void SetAxisNameMode(int mode);
    int GetAxisNameMode() const;
    // An orientation other than 0 and 1 is ignored and reads empty.
    void SetUserAxisLabel(int orientation, const std::wstring& label);
    const std::wstring& GetUserAxisLabel(int orientation) const;
    CAxoHollinDeviceCompatibility& GetDevCompatibility();
    const CAxoHollinDeviceCompatibility& GetDevCompatibility() const;

    // Each Add takes a free object (CAxoObject) at the end;
    // CAxoError::ErrorInvalidObject, and the object not taken, for one that
    // is not. Each RemoveAll deletes; what pointed at the deleted items
    // reads null from then on. Index lookups answer -1 for an item not here.
    int AddLaserSetup(CAxoHollinLaserSetup* setup);
    int GetLaserSetupCount() const;
    CAxoHollinLaserSetup* GetLaserSetup(int index) const;
    int GetLaserSetupIndex(const CAxoHollinLaserSetup* setup) const;
    // The first setup with that id; null for none.
    CAxoHollinLaserSetup* FindLaserSetup(int id) const;
    void RemoveAllLaserSetups();

    int AddBore(CAxoHollinBore* bore);
    int GetBoreCount() const;
    CAxoHollinBore* GetBore(int index) const;
    int GetBoreIndex(const CAxoHollinBore* bore) const;
    void RemoveAllBores();

    // The planes of all bores, bore by bore.
    int GetPlaneCount() const;
    CAxoHollinPlane* GetPlane(int index) const;
    // The first plane of a bore with that id; null for none.
    CAxoHollinPlane* FindPlane(int id) const;

    int AddGroup(CAxoHollinGroup* group);
    int GetGroupCount() const;
    CAxoHollinGroup* GetGroup(int index) const;
    // The group's index among the groups of its type.
    int GetGroupTypeIndex(const CAxoHollinGroup* group) const;
    int GetGroupTypeCount(int type) const;
    void RemoveAllGroups();

    CAxoHollinGroup* GetPresetLine();
    const CAxoHollinGroup* GetPresetLine() const;
    CAxoHollinSpliceTable& GetSpliceTable();
    const CAxoHollinSpliceTable& GetSpliceTable() const;

    void Dump(CAxoDump& dump) const override;

private:
    // Turns the pointers copied from other at other's setups and planes to
    // this element's own.
    void RemapLinks(const CAxoHollinTrainElement& other);

    CAxoNameValue m_name;
    CAxoNameValue m_serialNumber;
    int m_namingSchema = NamingTypeAscending;
    int m_referenceType = 1;
    int m_viewType = 1;
    int m_coordinateSystem = 0;
    int m_axisNameMode = 1;
    CAxoArrayT<std::wstring, 2> m_userAxisLabels{std::wstring()};
    CAxoHollinDeviceCompatibility m_devCompatibility;
    CAxoChildListT<CAxoHollinLaserSetup> m_laserSetups;
    CAxoChildListT<CAxoHollinBore> m_bores;
    CAxoChildListT<CAxoHollinGroup> m_groups;
    CAxoHollinGroup m_presetLine;
    CAxoHollinSpliceTable m_spliceTable;
};
