/*
 * Gives bore items a position for display in the settings' unit system and an order along the
 * axis, built from position and sort rank.
 */
#include "CBHOverhaulItem.h"

#include "CBBusinessSettings.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "Undefined.h"

namespace
{
// The settings' unit system; false without a settings singleton, which
// asking must not create.
bool PeekUnitSystem(int& system)
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!settings)
        return false;
    system = settings->GetUnitSystem();
    return true;
}
} // namespace

double CBHOverhaulItem::GetDisplayPosition() const
{
    int system = 0;
    const double position = GetPosition();
    // Undefined is returned unchanged, and without a settings object no unit can be chosen.
    if (position == UNDEFINED_DOUBLE || !PeekUnitSystem(system))
        return UNDEFINED_DOUBLE;
    return system == CQVUnit::UnitMetric ? position : CQVUnit::Mm2Inch(position);
}

QString CBHOverhaulItem::GetPositionText() const
{
    int system = 0;
    const double position = GetDisplayPosition();
    // The unit system is read again because the number of decimals depends on it.
    if (position == UNDEFINED_DOUBLE || !PeekUnitSystem(system))
        return QString::fromLatin1(UNDEFINED_TEXT);
    return QString::number(position, 'f', CQVUnit::GetSystemLengthDecimals(system));
}

int CBHOverhaulItem::Compare(const CBHOverhaulItem* other) const
{
    if (!other)
        return 0;
    const double mine = GetPosition();
    const double theirs = other->GetPosition();
    const int myRank = GetSortRank();
    const int theirRank = other->GetSortRank();
    // With equal positions the higher rank comes first: rank 4 against rank 2 gives -1.
    if (mine == theirs)
        return myRank > theirRank ? -1 : (myRank < theirRank ? 1 : 0);
    // An undefined position comes last unless it outranks the other item: undefined with rank 5
    // against a defined item of rank 2 gives -1. Equal ranks give 1.
    if (mine == UNDEFINED_DOUBLE)
        return theirRank >= myRank ? 1 : -1;
    if (theirs == UNDEFINED_DOUBLE)
        return theirRank > myRank ? 1 : -1;
    return mine < theirs ? -1 : 1;
}

int CBHOverhaulItem::GetClassId()
{
    return ClassId::CBHOverhaulItem;
}

int CBHOverhaulItem::GetSortRank() const
{
    return DEFAULT_SORT_RANK;
}
