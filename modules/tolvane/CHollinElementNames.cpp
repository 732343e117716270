/*
 * Builds the names the host shows for a Hollin train's items. Each name getter first returns an
 * item's own name when it is not automatic. Otherwise it finds the item's position in the train's
 * first element, which TrainElementOf kind-checks, and formats a number, letter, type word or
 * prefix according to the schema. Bore names draw on group prefixes, and plane names build on bore
 * names, so one schema value flows down through the calls. The display variants read that schema
 * from the train element itself.
 */
#include "CHollinElementNames.h"

#include "CAxoHollinTrainElement.h"
#include "CAxoTrain.h"

#include <array>

namespace
{
// The host's resources of the bore type words, bore types 1 to 9.
constexpr std::array<UINT, 9> boreTypeTexts{95, 96, 97, 98, 99, 99, 110, 111, 112};
// The host's word for a lower group.
constexpr UINT lowerGroupText = 113;

template <class T>
const T* As(const CAxoObject* element)
{
    // The kind is checked before the static cast, so a null object or one of another kind yields
    // null rather than a miscast pointer.
    return element && element->IsKind(T::GetKind()) ? static_cast<const T*>(element) : nullptr;
}

const CAxoHollinTrainElement* TrainElementOf(const CAxoTrain* train)
{
    return train ? CHollinElementNames::AsTrainElement(train->GetTrainElement(0)) : nullptr;
}

// What an odd schema counts from the front and an even one from the back.
int Number(int schema, int index, int count)
{
    // For a count of 5, index 0 gives 1 under schema 1 and 5 under schema 2. Index 4 gives 5 and
    // 1.
    return schema % 2 == 1 ? index + 1 : count - index;
}

CMVString Formatted(const wchar_t* format, const std::wstring& text, int number)
{
    CMVString result;
    result.Format(format, text.c_str(), number);
    return result;
}

CMVString Numbered(int number)
{
    CMVString result;
    result.Format(L"%d", number);
    return result;
}

} // namespace

const CAxoHollinTrainElement* CHollinElementNames::AsTrainElement(const CAxoObject* element)
{
    return As<CAxoHollinTrainElement>(element);
}

const CAxoHollinLaserSetup* CHollinElementNames::AsLaserSetup(const CAxoObject* element)
{
    return As<CAxoHollinLaserSetup>(element);
}

const CAxoHollinGroup* CHollinElementNames::AsGroup(const CAxoObject* element)
{
    return As<CAxoHollinGroup>(element);
}

const CAxoHollinBore* CHollinElementNames::AsBore(const CAxoObject* element)
{
    return As<CAxoHollinBore>(element);
}

const CAxoHollinPlane* CHollinElementNames::AsPlane(const CAxoObject* element)
{
    return As<CAxoHollinPlane>(element);
}

CMVString CHollinElementNames::GetBoreTypeText(const CAxoHollinBore* bore)
{
    CMVString text;
    const int type = bore ? bore->GetType() : 0;
    // Only types 1 to 9 have a word, and types 5 and 6 share one resource. A null bore or any
    // other type yields an empty string.
    if (type >= 1 && type <= int(boreTypeTexts.size()))
        text.LoadString(boreTypeTexts[std::size_t(type - 1)]);
    return text;
}

CMVString CHollinElementNames::GetLaserSetupName(const CAxoTrain* train,
                                                 const CAxoHollinLaserSetup* setup)
{
    const CAxoHollinTrainElement* te = TrainElementOf(train);
    if (!setup)
        return CMVString();
    if (!setup->GetName().IsAutoName())
        return setup->GetName().GetName();
    // A setup that is not the element's has no number (it read "0").
    const int index = te ? te->GetLaserSetupIndex(setup) : -1;
    // An index is 0-based, so the element's second setup (index 1) reads "2".
    return index < 0 ? CMVString() : Numbered(index + 1);
}

CMVString CHollinElementNames::GetGroupLetter(const CAxoTrain* train,
                                              const CAxoHollinGroup* group, int schema)
{
    const CAxoHollinTrainElement* te = TrainElementOf(train);
    const int index = te && group ? te->GetGroupTypeIndex(group) : -1;
    if (index < 0)
        return CMVString();
    CMVString letter;
    switch (group->GetType())
    {
    case CAxoHollinGroup::GroupTypeUpper: {
        const int count = te->GetGroupTypeCount(group->GetType());
        // Odd schemas count from the front, matching Number. Even schemas, and any other value,
        // count from the back.
        const bool fromFront = schema == 1 || schema == 3 || schema == 5;
        // From the front, index 0 is A and index 1 is B. From the back with three lines, index 0
        // gives 64 + 3 - 0, which is C, and index 2 gives A.
        letter.Format(L"%c", wchar_t(fromFront ? 65 + index : 64 + count - index));
        break;
    }
    case CAxoHollinGroup::GroupTypeLower:
        letter.LoadString(lowerGroupText);
        break;
    default:
        break;
    }
    return letter;
}

CMVString CHollinElementNames::GetGroupName(const CAxoTrain* train, const CAxoHollinGroup* group,
                                            int schema)
{
    const CAxoHollinTrainElement* te = TrainElementOf(train);
    if (!group)
        return CMVString();
    if (!group->GetName().IsAutoName())
        return group->GetName().GetName();
    // The element's preset line takes the train element's own name instead of a number.
    if (te && group == te->GetPresetLine())
        return te->GetName().GetName();
    const int index = te ? te->GetGroupTypeIndex(group) : -1;
    if (index < 0)
        return CMVString();
    const int count = te->GetGroupTypeCount(group->GetType());
    const CMVString letter = GetGroupLetter(train, group, schema);
    switch (schema)
    {
    case 1:
    case 2:
        return Numbered(Number(schema, index, count));
    case 3:
    case 4:
    case 5:
    case 6:
        // Under schemas 3 to 6 a line is named by its letter alone. Any other group gets its
        // letter followed by its number, so a lower group gets the lower-group word and a number.
        if (group->GetType() == CAxoHollinGroup::GroupTypeUpper)
            return letter;
        return Formatted(L"%s%d", letter, Number(schema, index, count));
    default:
        return CMVString();
    }
}

CMVString CHollinElementNames::GetGroupPrefix(const CAxoTrain* train,
                                              const CAxoHollinGroup* group, int schema)
{
    if (!group)
        return CMVString();
    if (!group->GetPrefix().GetName().empty())
        return group->GetPrefix().GetName();
    const CMVString name = GetGroupName(train, group, schema);
    // Takes the first character of the computed name. An empty name, for example one produced
    // under schema 0, gives an empty prefix.
    return name.empty() ? CMVString() : CMVString(name.substr(0, 1));
}

CMVString CHollinElementNames::GetGroupDisplayName(const CAxoTrain* train,
                                                   const CAxoHollinGroup* group)
{
    const CAxoHollinTrainElement* te = TrainElementOf(train);
    // Without a train element the schema is 0. GetGroupName answers an automatic name under that
    // schema with an empty string.
    return GetGroupName(train, group, te ? te->GetNamingSchema() : 0);
}

CMVString CHollinElementNames::GetBoreName(const CAxoTrain* train, const CAxoHollinBore* bore,
                                           int schema)
{
    const CAxoHollinTrainElement* te = TrainElementOf(train);
    if (!bore)
        return CMVString();
    if (!bore->GetName().IsAutoName())
        return bore->GetName().GetName();
    const int index = te ? te->GetBoreIndex(bore) : -1;
    if (index < 0)
        return CMVString();
    const int count = te->GetBoreCount();
    const CMVString typeWord = GetBoreTypeText(bore);
    CMVString prefix;
    // The prefix comes from the first line, in group order, that contains the bore. A bore in no
    // line keeps an empty prefix.
    for (int i = 0; i < te->GetGroupCount(); ++i)
    {
        const CAxoHollinGroup* group = te->GetGroup(i);
        if (group->GetType() == CAxoHollinGroup::GroupTypeUpper && group->IsInGroup(bore))
        {
            prefix = GetGroupPrefix(train, group, schema);
            break;
        }
    }
    switch (schema)
    {
    case 1:
    case 2:
        return Numbered(Number(schema, index, count));
    case 3:
    case 4:
        return Formatted(L"%s%d", typeWord, Number(schema, index, count));
    case 5:
    case 6:
        // Schemas 5 and 6 use that prefix, or the type word when the prefix is empty. For example,
        // prefix "A" and number 3 give "A3".
        return Formatted(L"%s%d", prefix.empty() ? typeWord : prefix,
                         Number(schema, index, count));
    default:
        return CMVString();
    }
}

CMVString CHollinElementNames::GetPlaneName(const CAxoTrain* train, const CAxoHollinPlane* plane,
                                            int schema)
{
    const CAxoHollinBore* bore = plane ? plane->GetBore() : nullptr;
    if (!bore)
        return CMVString();
    const CMVString name = GetBoreName(train, bore, schema);
    // A bore with one plane lends its name unchanged. Otherwise the plane's 1-based index is
    // appended, so the second plane reads "A3 (2)".
    if (bore->GetPlaneCount() < 2)
        return name;
    return Formatted(L"%s (%d)", name, bore->GetPlaneIndex(plane) + 1);
}

CMVString CHollinElementNames::GetBoreDisplayName(const CAxoTrain* train,
                                                  const CAxoHollinBore* bore)
{
    const CAxoHollinTrainElement* te = TrainElementOf(train);
    return GetBoreName(train, bore, te ? te->GetNamingSchema() : 0);
}

CMVString CHollinElementNames::GetPlaneDisplayName(const CAxoTrain* train,
                                                   const CAxoHollinPlane* plane)
{
    const CAxoHollinTrainElement* te = TrainElementOf(train);
    return GetPlaneName(train, plane, te ? te->GetNamingSchema() : 0);
}

CMVString CHollinElementNames::GetElementName(const CAxoTrain* train, const CAxoObject* element)
{
    // Kinds are tried in this order and the first match decides. An object of any other kind gets
    // an empty name.
    if (const CAxoHollinTrainElement* te = AsTrainElement(element))
        return te->GetName().GetName();
    if (const CAxoHollinLaserSetup* setup = AsLaserSetup(element))
        return GetLaserSetupName(train, setup);
    if (const CAxoHollinGroup* group = AsGroup(element))
        return GetGroupDisplayName(train, group);
    if (const CAxoHollinBore* bore = AsBore(element))
        return GetBoreDisplayName(train, bore);
    if (const CAxoHollinPlane* plane = AsPlane(element))
        return GetPlaneDisplayName(train, plane);
    return CMVString();
}
