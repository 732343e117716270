#pragma once

#include "CBObject.h"

#include <QList>
#include <QString>
#include <QStringList>

class CBArchive;
class CBHElement;
class CBHGroup;
class CBHMeasurementPlane;
class CBHOverhaulStructure;

// Gives the groups, elements and planes of a bore structure their automatic
// names: letters for upper groups, a prefix and a number for lower groups
// and elements, counted along the axis upwards or downwards by the schema.
// The structure that owns the generator links itself; without a structure
// nothing is named, and every item keeps its stored name.
//
// Ascending numbers count the item's place in its sorted list from 1;
// descending ones count down to 1 at the last item. Upper groups are
// lettered from A (the 27th takes the character after Z), lower groups take
// a prefix and a number, a plane of an element of several planes the
// element's name and its place among them in brackets.
//
// In a file: frame 800037 holding the naming schema as int32.
class CBHNameGenerator : public CBObject
{
    Q_OBJECT

public:
    // Ascending numbers count from 1 at the first item along the axis,
    // descending ones end with 1 at the last.
    enum ENamingSchema
    {
        SchemaNone = 0,           // nothing is named automatically
        SchemaAscending = 1,      // elements: number
        SchemaDescending = 2,     // elements: number
        SchemaTypeAscending = 3,  // elements: type prefix and number
        SchemaTypeDescending = 4, // elements: type prefix and number
        SchemaGroupAscending = 5, // elements: group prefix (or type prefix) and number
        SchemaGroupDescending = 6 // elements: group prefix (or type prefix) and number
    };
    static constexpr int DEFAULT_SCHEMA = SchemaTypeAscending;

    explicit CBHNameGenerator(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then the schema of other when given; the structure link
    // is not copied.
    CBHNameGenerator(const CBHNameGenerator* other, QObject* parent, const char* name);

    int GetClassId() override;
    // Reading keeps schemas 0 to 6 and turns any other into 1, without a signal.
    bool Serialize(CBArchive& ar) override;
    // Copies schema and structure link and signals in any case.
    virtual void Assign(const CBHNameGenerator& other);

    int GetNamingSchema() const;
    // Stores any value; signals only a change.
    void SetNamingSchema(int schema);
    CBHOverhaulStructure* GetStructure() const;
    // Not owned; signals only a change.
    void SetStructure(CBHOverhaulStructure* structure);

    // Each sets name to the empty string first and answers whether the
    // generator names the item: false for a null item, without a structure
    // or with schema 0.
    bool GetGroupName(const CBHGroup* group, QString& name) const;
    bool GetElementName(const CBHElement* element, QString& name) const;
    bool GetPlaneName(const CBHMeasurementPlane* plane, QString& name) const;

    // The prefix of the element's type; null without element or for a type
    // outside 0 to 8.
    static QString GetElementTypePrefix(const CBHElement* element);
    // The prefix of the element's upper group; null without element,
    // structure or upper group.
    QString GetElementGroupPrefix(const CBHElement* element) const;

    // The name of a schema; null outside 0 to 6.
    static QString GetSchemaName(int schema);
    static QList<int> GetNamingSchemaList();
    static QStringList GetSchemaNames();

private:
    // Sets name to the empty string; whether the generator names an item
    // there is.
    bool Names(bool hasItem, QString& name) const;
    // The number of the item at index of count by the schema's direction.
    int Number(int index, int count) const;

    int m_namingSchema = DEFAULT_SCHEMA;
    CBHOverhaulStructure* m_structure = nullptr;
};
