#pragma once

#include "CMVString.h"

class CAxoHollinBore;
class CAxoHollinGroup;
class CAxoHollinLaserSetup;
class CAxoHollinPlane;
class CAxoHollinTrainElement;
class CAxoObject;
class CAxoTrain;

// The names the host shows for the items of a bore / centerline train, for
// the findings of the instrument's limit test: a user-named item keeps its
// name; an automatically named one is numbered, lettered or given its type
// word or line prefix by the train element's naming schema (odd schemas
// count from the front, even ones from the back). Every answer is empty when
// nothing applies: a train without a Hollin element, an item not in it, a
// schema outside 1 to 6. Only reads the host model.
//
// The train element is no CAxoHollinElement in the host model, so an item is
// taken as the base every host object shares (CAxoObject).
class CHollinElementNames
{
public:
    CHollinElementNames() = delete;

    // The object as that class; null for null or another kind.
    static const CAxoHollinTrainElement* AsTrainElement(const CAxoObject* element);
    static const CAxoHollinLaserSetup* AsLaserSetup(const CAxoObject* element);
    static const CAxoHollinGroup* AsGroup(const CAxoObject* element);
    static const CAxoHollinBore* AsBore(const CAxoObject* element);
    static const CAxoHollinPlane* AsPlane(const CAxoObject* element);

    // The host's word for the bore's type (its resources 95 to 99 and 110 to
    // 112).
    static CMVString GetBoreTypeText(const CAxoHollinBore* bore);
    static CMVString GetLaserSetupName(const CAxoTrain* train, const CAxoHollinLaserSetup* setup);
    // A line (type 2) is lettered A, B, ...; a lower group (type 3) is the
    // host's word for one (resource 113).
    static CMVString GetGroupLetter(const CAxoTrain* train, const CAxoHollinGroup* group,
                                    int schema);
    static CMVString GetGroupName(const CAxoTrain* train, const CAxoHollinGroup* group, int schema);
    // The group's own prefix, else the first character of its name.
    static CMVString GetGroupPrefix(const CAxoTrain* train, const CAxoHollinGroup* group,
                                    int schema);
    static CMVString GetGroupDisplayName(const CAxoTrain* train, const CAxoHollinGroup* group);
    static CMVString GetBoreName(const CAxoTrain* train, const CAxoHollinBore* bore, int schema);
    // The bore's name, and the plane's number in it when the bore has more
    // than one plane.
    static CMVString GetPlaneName(const CAxoTrain* train, const CAxoHollinPlane* plane,
                                  int schema);
    static CMVString GetBoreDisplayName(const CAxoTrain* train, const CAxoHollinBore* bore);
    static CMVString GetPlaneDisplayName(const CAxoTrain* train, const CAxoHollinPlane* plane);
    // The name of a train element, laser setup, group, bore or plane.
    static CMVString GetElementName(const CAxoTrain* train, const CAxoObject* element);
};
