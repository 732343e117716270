/*
 * Tests the generator that names groups, elements and planes of a bore structure according to a
 * numbering schema. On its own it holds a schema and a link to a structure; it copies, signals and
 * writes the schema as a small frame, and on reading it keeps only known schemas. When reached
 * through a structure, it derives each name from the item's place along the axis: letters for
 * upper groups, a text plus a count for lower groups, and for elements plain numbers, type
 * prefixes or group prefixes, depending on the schema. Planes take their element's name, and
 * schema 0 turns automatic names off.
 */
#include "CBHNameGenerator.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "CBHElement.h"
#include "CITranslator.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "StructureTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
class BoreNameGeneratorTest : public BoreTextsTest
{
};

QByteArray SchemaFrame(qint32 schema)
{
    // The body is just the schema as one big-endian 32-bit word; the unsigned cast keeps the bits
    // of a negative schema.
    return Frame(ClassId::CBHNameGenerator, HexBytes().be32(quint32(schema)));
}

using BoreNamesInStructureTest = BoreStructureTestBase;

// Along the axis: a bore at 100 in upper group G1 with lower group L1, a
// fixed point at 200 in G2, a four-plane bore at 300 in G3 with lower group
// L2 and a marker at 400 in G4.
struct SNamedJob
{
    // Each upper group spans only its own element, from that element to itself, and the lower
    // groups are created without an end element.
    SNamedJob()
    {
        const int types[] = {CBHElement::Type2, CBHElement::Type6, CBHElement::Type4,
                             CBHElement::Type5};
        for (int i = 0; i < 4; ++i)
        {
            elements.append(AddElementAt(structure, types[i], 100.0 * (i + 1)));
            groups.append(
                structure.AddGroup(CBHGroup::TypeUpper, elements[i], elements[i], QString()));
        }
        lowers.append(structure.AddGroup(CBHGroup::TypeLower, elements[0], nullptr, QString()));
        lowers.append(structure.AddGroup(CBHGroup::TypeLower, elements[2], nullptr, QString()));
    }
    // Collects the names in list order, which is the axis order the constructor built, so each
    // case row lines up item by item.
    QStringList Names(const QList<CBHElement*>& items) const
    {
        QStringList names;
        for (const CBHElement* item : items)
            names.append(item->GetName());
        return names;
    }
    QStringList Names(const QList<CBHGroup*>& items) const
    {
        QStringList names;
        for (const CBHGroup* item : items)
            names.append(item->GetName());
        return names;
    }

    CBHOverhaulStructure structure;
    QList<CBHElement*> elements;
    QList<CBHGroup*> groups;
    QList<CBHGroup*> lowers;
};

// Stands for a structure: the generator only keeps the link.
CBHOverhaulStructure* StructureAt(void* address)
{
    return static_cast<CBHOverhaulStructure*>(address);
}
} // namespace

TEST_F(BoreNameGeneratorTest, DefaultsAndCopies)
{
    CBHNameGenerator generator;
    EXPECT_EQ(generator.GetClassId(), 800037);
    // A new generator uses schema 3, links no structure and is not modified.
    EXPECT_EQ(generator.GetNamingSchema(), 3);
    EXPECT_EQ(generator.GetStructure(), nullptr);
    EXPECT_FALSE(generator.IsModified());

    // The int only supplies an address to serve as a link value for comparison.
    int structure = 0;
    generator.SetNamingSchema(5);
    generator.SetStructure(StructureAt(&structure));
    CBHNameGenerator owner;
    CBHNameGenerator copy(&generator, &owner, "Names");
    EXPECT_EQ(copy.GetNamingSchema(), 5);
    EXPECT_EQ(copy.GetStructure(), nullptr) << "the link stays with the original";
    EXPECT_EQ(copy.parent(), &owner);
    // A null source also gives the default schema 3.
    EXPECT_EQ(CBHNameGenerator(nullptr, nullptr, nullptr).GetNamingSchema(), 3);
}

TEST_F(BoreNameGeneratorTest, SettersSignalOnlyAChange)
{
    int structure = 0;
    CBHNameGenerator generator;
    QSignalSpy modified(&generator, &CBObject::signalModified);
    // Both calls pass the values already held, so neither of them signals.
    generator.SetNamingSchema(3);
    generator.SetStructure(nullptr);
    EXPECT_EQ(modified.count(), 0);
    // Each repeated call signals only the first time: once for the schema and once for the link, 2
    // in all.
    generator.SetNamingSchema(42);
    generator.SetNamingSchema(42);
    EXPECT_EQ(generator.GetNamingSchema(), 42) << "no range check";
    generator.SetStructure(StructureAt(&structure));
    generator.SetStructure(StructureAt(&structure));
    EXPECT_EQ(modified.count(), 2);
    EXPECT_TRUE(generator.IsModified());
}

TEST_F(BoreNameGeneratorTest, AssignCopiesSchemaAndLinkAndSignalsInAnyCase)
{
    int structure = 0;
    CBHNameGenerator source;
    source.SetNamingSchema(6);
    source.SetStructure(StructureAt(&structure));
    CBHNameGenerator generator;
    QSignalSpy modified(&generator, &CBObject::signalModified);
    generator.Assign(source);
    EXPECT_EQ(generator.GetNamingSchema(), 6);
    EXPECT_EQ(generator.GetStructure(), StructureAt(&structure));
    // Assign signals on every call, even when nothing changes, so two calls count 2.
    generator.Assign(source);
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(BoreNameGeneratorTest, FrameBytes)
{
    CBHNameGenerator generator;
    // The frame is four big-endian 32-bit words: the total length 16, the class id, one more word,
    // and the default schema 3.
    const QByteArray expected = HexBytes().be32(16).be32(800037).be32(1).be32(3);
    const QByteArray written =
        Written([&](CBArchive& ar) { EXPECT_TRUE(generator.Serialize(ar)); });
    EXPECT_EQ(Hex(written), Hex(expected));
    EXPECT_EQ(written.size(), 16);
}

TEST_F(BoreNameGeneratorTest, ReadingKeepsKnownSchemasOnly)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        int schema;
    } cases[] = {
        {"schema 0 turns naming off", SchemaFrame(0), 0},
        {"schema 2", SchemaFrame(2), 2},
        {"schema 6", SchemaFrame(6), 6},
        {"schema 7", SchemaFrame(7), 1},
        {"schema 9", SchemaFrame(9), 1},
        {"schema -1", SchemaFrame(-1), 1},
        {"empty frame: 0", Frame(ClassId::CBHNameGenerator, {}), 0},
    };
    // Schemas 0 to 6 are kept, and any other value read becomes 1, as 7, 9 and -1 show. An empty
    // body reads as 0. Reading never emits a signal.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBHNameGenerator generator;
        QSignalSpy modified(&generator, &CBObject::signalModified);
        EXPECT_TRUE(generator.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(generator.GetNamingSchema(), c.schema);
        EXPECT_EQ(modified.count(), 0);
    }
}

TEST_F(BoreNameGeneratorTest, BadFramesFailOnTheArchive)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another class", Frame(ClassId::CBHResultType, HexBytes().be32(2))},
        {"frame longer than the data", SchemaFrame(2).left(14)},
    };
    // A frame of another class and a frame cut to 14 of its 16 bytes both fail, flag the archive
    // and leave the default schema 3.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBHNameGenerator generator;
        EXPECT_FALSE(generator.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
        EXPECT_EQ(generator.GetNamingSchema(), 3);
    }
}

// No structure is linked: every item keeps its stored name.
TEST_F(BoreNameGeneratorTest, WithoutAStructureNothingIsNamed)
{
    for (int schema : {0, 1, 3, 6})
    {
        SCOPED_TRACE(schema);
        CBHNameGenerator generator;
        generator.SetNamingSchema(schema);
        QString name = QStringLiteral("stored");
        // Without a structure each getter returns false and sets the name to an empty, non-null
        // string, whatever the schema.
        EXPECT_FALSE(generator.GetGroupName(nullptr, name));
        EXPECT_TRUE(name.isEmpty() && !name.isNull());
        name = QStringLiteral("stored");
        EXPECT_FALSE(generator.GetElementName(nullptr, name));
        EXPECT_TRUE(name.isEmpty() && !name.isNull());
        name = QStringLiteral("stored");
        EXPECT_FALSE(generator.GetPlaneName(nullptr, name));
        EXPECT_TRUE(name.isEmpty() && !name.isNull());
        // The prefix getters return a null string rather than an empty one.
        EXPECT_TRUE(CBHNameGenerator::GetElementTypePrefix(nullptr).isNull());
        EXPECT_TRUE(generator.GetElementGroupPrefix(nullptr).isNull());
    }
}

TEST_F(BoreNameGeneratorTest, ElementTypePrefixes)
{
    struct Case
    {
        int type;
        int textId; // 0: none
    } cases[] = {
        {0, 10044}, {1, 10045}, {2, 10046}, {3, 10048}, {4, 10048}, {5, 10049},
        {6, 10050}, {7, 10051}, {8, 10047}, {9, 0},     {-1, 0},
    };
    // Types 3 and 4 share one text; types outside 0 to 8 give a null prefix.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CBHElement element;
        element.SetType(c.type);
        const QString prefix = CBHNameGenerator::GetElementTypePrefix(&element);
        if (c.textId == 0)
        {
            EXPECT_TRUE(prefix.isNull());
            continue;
        }
        EXPECT_FALSE(prefix.isEmpty());
        EXPECT_EQ(prefix, GetTranslatedString(c.textId));
    }
}

TEST_F(BoreNameGeneratorTest, SchemaNames)
{
    const QList<int> schemas{0, 1, 2, 3, 4, 5, 6};
    // The schema list is 0 to 6 in order, and GetSchemaNames gives their names in the same order;
    // outside that range the name is null.
    EXPECT_EQ(CBHNameGenerator::GetNamingSchemaList(), schemas);
    QStringList names;
    for (int schema : schemas)
    {
        SCOPED_TRACE(schema);
        const QString& text = GetTranslatedString(10036 + schema);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(CBHNameGenerator::GetSchemaName(schema), text);
        names.append(text);
    }
    EXPECT_EQ(CBHNameGenerator::GetSchemaNames(), names);
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << "all differ";
    EXPECT_TRUE(CBHNameGenerator::GetSchemaName(-1).isNull());
    EXPECT_TRUE(CBHNameGenerator::GetSchemaName(7).isNull());
}

TEST_F(BoreNamesInStructureTest, EachSchemaNamesAlongTheAxis)
{
    const QString l = GetTranslatedString(10043);
    const QString c = GetTranslatedString(10046);
    const QString g = GetTranslatedString(10050);
    const QString e = GetTranslatedString(10048);
    const QString f = GetTranslatedString(10049);
    struct Case
    {
        int schema;
        QStringList groups;
        QStringList lowers;
        QStringList elements;
    } cases[] = {
        {1, {"A", "B", "C", "D"}, {l + "1", l + "2"}, {"1", "2", "3", "4"}},
        {2, {"D", "C", "B", "A"}, {l + "2", l + "1"}, {"4", "3", "2", "1"}},
        {3, {"A", "B", "C", "D"}, {l + "1", l + "2"}, {c + "1", g + "2", e + "3", f + "4"}},
        {4, {"D", "C", "B", "A"}, {l + "2", l + "1"}, {c + "4", g + "3", e + "2", f + "1"}},
        {5, {"A", "B", "C", "D"}, {l + "1", l + "2"}, {"A1", "X2", "C3", "D4"}},
        {6, {"D", "C", "B", "A"}, {l + "2", l + "1"}, {"D4", "X3", "B2", "A1"}},
    };
    // Odd schemas count along the axis and even ones count back from the far end, which reverses
    // every list. Schemas 1 and 2 give elements bare numbers, 3 and 4 put a type prefix before the
    // number, and 5 and 6 use the upper group's prefix. That prefix is the group's letter unless
    // one was set, so the second element becomes X2 or X3. Group letters ignore the prefix, and
    // lower groups count on their own.
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.schema);
        SNamedJob job;
        // Only the second upper group gets a prefix, so only its element's name shows it.
        job.groups[1]->SetPrefix(QStringLiteral("X"));
        // The schema is set on the structure's own generator, which is the one whose names the
        // items below report.
        job.structure.GetNameGenerator().SetNamingSchema(row.schema);
        EXPECT_EQ(job.Names(job.groups), row.groups);
        EXPECT_EQ(job.Names(job.lowers), row.lowers);
        EXPECT_EQ(job.Names(job.elements), row.elements);
    }
}

TEST_F(BoreNamesInStructureTest, PlanesTakeTheirElementsName)
{
    SNamedJob job;
    const CBHOverhaulStructure& s = job.structure;
    const QString four = job.elements[2]->GetName();
    const QList<CBHMeasurementPlane*> planes = job.elements[2]->GetPlanes();
    // The third element has four planes, and each shows the element name with its 1-based index in
    // brackets.
    ASSERT_EQ(planes.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(planes[i]->GetDisplayName(), QStringLiteral("%1(%2)").arg(four).arg(i + 1));
    const CBHMeasurementPlane* one = job.elements[0]->GetPlanes().constFirst();
    EXPECT_EQ(one->GetDisplayName(), job.elements[0]->GetName()) << "no bracket";
    QString name;
    EXPECT_TRUE(s.GetNameGenerator().GetPlaneName(one, name));
    EXPECT_EQ(name, job.elements[0]->GetName());
    CBHMeasurementPlane alone;
    // A plane outside any structure gets no name: the call returns false, the out name is empty
    // but non-null, and the display name is null.
    EXPECT_FALSE(s.GetNameGenerator().GetPlaneName(&alone, name));
    EXPECT_TRUE(alone.GetDisplayName().isNull());
    EXPECT_TRUE(name.isEmpty() && !name.isNull());

    // The rename shows up at once in the display names of the plane list fetched earlier.
    job.elements[2]->SetName(QStringLiteral("Main"));
    EXPECT_EQ(planes[1]->GetDisplayName(), QStringLiteral("Main(2)"));
}

TEST_F(BoreNamesInStructureTest, WithoutAutomaticNamesItemsKeepTheirOwn)
{
    SNamedJob job;
    job.groups[0]->SetName(QStringLiteral("Front"));
    // A name set on a group wins over its automatic letter, while the other groups keep their
    // letters.
    EXPECT_EQ(job.groups[0]->GetName(), QStringLiteral("Front"));
    EXPECT_EQ(job.groups[1]->GetName(), QStringLiteral("B"));
    // Schema none stops automatic names. GetGroupName returns false, and items without a stored
    // name, such as the second group and the first element, read null, as does their plane's
    // display name.
    job.structure.GetNameGenerator().SetNamingSchema(CBHNameGenerator::SchemaNone);
    QString name = QStringLiteral("stored");
    EXPECT_FALSE(job.structure.GetNameGenerator().GetGroupName(job.groups[1], name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(job.groups[1]->GetName().isNull());
    EXPECT_TRUE(job.elements[0]->GetName().isNull());
    EXPECT_TRUE(job.elements[0]->GetPlanes().constFirst()->GetDisplayName().isNull())
        << "the element's stored name";

    CBHElement outside;
    // An element that is not in the structure has no group prefix.
    EXPECT_TRUE(job.structure.GetNameGenerator().GetElementGroupPrefix(&outside).isNull());
    CBHGroup jobGroup(CBHGroup::TypeJob);
    job.structure.GetNameGenerator().SetNamingSchema(CBHNameGenerator::SchemaAscending);
    // A job group belongs to no group list, so the call succeeds but yields an empty name.
    EXPECT_TRUE(job.structure.GetNameGenerator().GetGroupName(&jobGroup, name));
    EXPECT_TRUE(name.isEmpty()) << "a group of no list has no automatic name";
}

TEST_F(BoreNamesInStructureTest, LettersGoOnPastZ)
{
    CBHOverhaulStructure s;
    CBHGroup* last = nullptr;
    // Builds 27 upper groups, one per element, placed 10 apart.
    for (int i = 0; i < 27; ++i)
    {
        CBHElement* element = AddElementAt(s, CBHElement::Type2, 10.0 * i);
        last = s.AddGroup(CBHGroup::TypeUpper, element, element, QString());
    }
    ASSERT_NE(last, nullptr);
    // The letters go up by character code: index 25 is Z and index 26 is [, the character that
    // follows Z.
    EXPECT_EQ(last->GetName(), QStringLiteral("["));
    EXPECT_EQ(s.GetUpperGroup(25)->GetName(), QStringLiteral("Z"));
}
