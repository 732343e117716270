#include "CBHNameGenerator.h"

#include "CBArchive.h"
#include "CBHElement.h"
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

bool IsSchema(int schema)
{
    return schema >= CBHNameGenerator::SchemaNone &&
           schema <= CBHNameGenerator::SchemaGroupDescending;
}

// Names are numbered along the structure's sorted lists. The library has no
// structure class yet, so no generator is linked to a structure and every
// item keeps its stored name.
bool NoName(QString& name)
{
    name = QLatin1String("");
    return false;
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
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
    {
        qint32 schema = 0;
        ar >> schema;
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

bool CBHNameGenerator::GetGroupName(const CBHGroup*, QString& name) const
{
    return NoName(name);
}

bool CBHNameGenerator::GetElementName(const CBHElement*, QString& name) const
{
    return NoName(name);
}

bool CBHNameGenerator::GetPlaneName(const CBHMeasurementPlane*, QString& name) const
{
    return NoName(name);
}

QString CBHNameGenerator::GetElementTypePrefix(const CBHElement* element)
{
    if (!element)
        return QString();
    const int type = element->GetType();
    if (type < 0 || type >= int(typePrefixTextIds.size()))
        return QString();
    return GetTranslatedString(typePrefixTextIds[std::size_t(type)]);
}

QString CBHNameGenerator::GetElementGroupPrefix(const CBHElement*) const
{
    return QString();
}

QString CBHNameGenerator::GetSchemaName(int schema)
{
    return IsSchema(schema) ? GetTranslatedString(firstSchemaText + schema) : QString();
}

QList<int> CBHNameGenerator::GetNamingSchemaList()
{
    QList<int> schemas;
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
