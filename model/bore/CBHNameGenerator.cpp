/*
 * Derives automatic names for the upper groups, lower groups, elements and planes of a bore
 * structure. A name comes from the naming schema and the item's index in the structure's lists.
 * Group and element naming goes through Names, which clears the output and checks item, structure
 * and schema. It also goes through Number, which turns a zero-based index into an ascending or
 * descending count. The structure link is set from outside and is not serialized; only the schema
 * is stored.
 */
#include "CBHNameGenerator.h"

#include "CBArchive.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaulStructure.h"
#include "CITranslator.h"
#include "ClassIds.h"

#include <array>

namespace
{
// Text of schema 0; the names of schemas 1 to 6 follow it.
constexpr int firstSchemaText = 10036;

// Prefixes of element names by element type 0 to 8; types 3 and 4 share one.
constexpr std::array<int, 9> typePrefixTextIds{10044, 10045, 10046, 10048, 10048,
                                               10049, 10050, 10051, 10047};

// Accepts the enum's range 0 to 6; both Serialize and GetSchemaName rely on this check.
bool IsSchema(int schema)
{
    return schema >= CBHNameGenerator::SchemaNone &&
           schema <= CBHNameGenerator::SchemaGroupDescending;
}

// Lower groups are named by this text and their number.
constexpr int lowerGroupTextId = 10043;
// Upper groups are named by a character counted from the one before "A".
constexpr int upperGroupCharBase = 64;

// Only schemas 1, 3 and 5 count upwards. Every other value counts downwards, including one outside
// the enum stored by SetNamingSchema.
bool IsAscending(int schema)
{
    return schema == CBHNameGenerator::SchemaAscending ||
           schema == CBHNameGenerator::SchemaTypeAscending ||
           schema == CBHNameGenerator::SchemaGroupAscending;
}
} // namespace

CBHNameGenerator::CBHNameGenerator(QObject* parent, const char* name) : CBObject(parent, name) {}

CBHNameGenerator::CBHNameGenerator(const CBHNameGenerator* other, QObject* parent, const char* name)
    : CBHNameGenerator(parent, name)
{
    if (other)
        m_namingSchema = other->m_namingSchema;
}

int CBHNameGenerator::GetClassId()
{
    return ClassId::CBHNameGenerator;
}

bool CBHNameGenerator::Serialize(CBArchive& ar)
{
    // A missing frame answers the archive's state rather than false and leaves the schema
    // unchanged.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
    {
        qint32 schema = 0;
        ar >> schema;
        // A stored value outside 0 to 6 becomes SchemaAscending, not DEFAULT_SCHEMA.
        m_namingSchema = IsSchema(schema) ? schema : SchemaAscending;
    }
    else
    {
        ar << m_namingSchema;
    }
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

void CBHNameGenerator::Assign(const CBHNameGenerator& other)
{
    m_namingSchema = other.m_namingSchema;
    // Unlike the copying constructor, Assign also takes over the structure link.
    m_structure = other.m_structure;
    emit signalModified();
}

int CBHNameGenerator::GetNamingSchema() const
{
    return m_namingSchema;
}

void CBHNameGenerator::SetNamingSchema(int schema)
{
    if (schema == m_namingSchema)
        return;
    m_namingSchema = schema;
    emit signalModified();
}

CBHOverhaulStructure* CBHNameGenerator::GetStructure() const
{
    return m_structure;
}

void CBHNameGenerator::SetStructure(CBHOverhaulStructure* structure)
{
    if (structure == m_structure)
        return;
    m_structure = structure;
    emit signalModified();
}

bool CBHNameGenerator::Names(bool hasItem, QString& name) const
{
    name = QLatin1String("");
    return hasItem && m_structure && m_namingSchema != SchemaNone;
}

int CBHNameGenerator::Number(int index, int count) const
{
    // Example with 5 items: index 0 gives 1 ascending and 5 descending; index 4 gives 5 and 1.
    return IsAscending(m_namingSchema) ? index + 1 : count - index;
}

bool CBHNameGenerator::GetGroupName(const CBHGroup* group, QString& name) const
{
    if (!Names(group != nullptr, name))
        return false;
    // A group of neither type answers true with the empty name.
    if (group->GetType() == CBHGroup::TypeUpper)
    {
        const int n =
            Number(m_structure->IndexOfUpperGroup(group), m_structure->GetUpperGroupCount());
        // Ascending, index 0 gives 1 and so character 65, 'A'. Descending among 3 upper groups,
        // index 0 gives 3, 'C'.
        name = QChar(char16_t(upperGroupCharBase + n));
    }
    else if (group->GetType() == CBHGroup::TypeLower)
    {
        const int n =
            Number(m_structure->IndexOfLowerGroup(group), m_structure->GetLowerGroupCount());
        name = GetTranslatedString(lowerGroupTextId) + QString::number(n);
    }
    return true;
}

bool CBHNameGenerator::GetElementName(const CBHElement* element, QString& name) const
{
    if (!Names(element != nullptr, name))
        return false;
    QString prefix;
    // Schemas 1 and 2 use no prefix. A value outside the enum answers true with the empty name.
    switch (m_namingSchema)
    {
    case SchemaAscending:
    case SchemaDescending:
        break;
    case SchemaTypeAscending:
    case SchemaTypeDescending:
        prefix = GetElementTypePrefix(element);
        break;
    case SchemaGroupAscending:
    case SchemaGroupDescending:
        prefix = GetElementGroupPrefix(element);
        // Falls back to the type prefix when the element has no upper group or that group's prefix
        // is empty.
        if (prefix.isEmpty())
            prefix = GetElementTypePrefix(element);
        break;
    default:
        return true;
    }
    // The number is the element's place among all elements of the structure, not its place within
    // its group.
    const int n =
        Number(m_structure->GetElementIndex(element->GetId()), m_structure->GetElementCount());
    name = prefix + QString::number(n);
    return true;
}

bool CBHNameGenerator::GetPlaneName(const CBHMeasurementPlane* plane, QString& name) const
{
    // Plane naming ignores the schema: even with schema 0 a plane takes its name from its
    // element's name.
    name = QLatin1String("");
    const CBHElement* element = plane ? plane->GetElement() : nullptr;
    if (!element || !m_structure)
        return false;
    name = element->GetName();
    // Only element types whose class exceeds 1 get the bracketed place. Place 1 appears as "(2)",
    // and a negative place adds nothing.
    if (CBHElement::GetTypeClass(element->GetType()) > 1)
    {
        const int place = m_structure->GetPlaneIndexInElement(plane->GetId(), element->GetId());
        if (place >= 0)
            name += QStringLiteral("(%1)").arg(place + 1);
    }
    return true;
}

QString CBHNameGenerator::GetElementTypePrefix(const CBHElement* element)
{
    if (!element)
        return QString();
    const int type = element->GetType();
    // Types 3 and 4 map to the same prefix text.
    if (type < 0 || type >= int(typePrefixTextIds.size()))
        return QString();
    return GetTranslatedString(typePrefixTextIds[std::size_t(type)]);
}

QString CBHNameGenerator::GetElementGroupPrefix(const CBHElement* element) const
{
    const CBHGroup* group =
        element && m_structure ? m_structure->GetUpperGroupOfElement(element->GetId()) : nullptr;
    return group ? group->GetPrefix() : QString();
}

QString CBHNameGenerator::GetSchemaName(int schema)
{
    // Schema texts are consecutive, so schema n uses the text firstSchemaText + n.
    return IsSchema(schema) ? GetTranslatedString(firstSchemaText + schema) : QString();
}

QList<int> CBHNameGenerator::GetNamingSchemaList()
{
    QList<int> schemas;
    // The list runs 0 to 6 in order, so GetSchemaNames holds the name of schema n at index n.
    for (int schema = SchemaNone; schema <= SchemaGroupDescending; ++schema)
        schemas.append(schema);
    return schemas;
}

QStringList CBHNameGenerator::GetSchemaNames()
{
    QStringList names;
    for (int schema : GetNamingSchemaList())
        names.append(GetSchemaName(schema));
    return names;
}
