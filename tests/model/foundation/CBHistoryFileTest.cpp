/*
 * Checks that a label list and a link list, serialized inside one enclosing object, survive a save
 * and load through a real file. It also checks that a malformed link count makes the whole load
 * fail. HistoryHolder writes the two lists in a fixed order between BeginObject and EndObject, so
 * the bytes HolderFile builds must follow that same order. Before each test the fixture loads the
 * shipped English texts and needs a valid temporary directory.
 */
#include "CBArchive.h"
#include "CBHistoryLabel.h"
#include "CBHistoryLink.h"
#include "CBObject.h"
#include "HistoryFixtures.h"
#include "MessageIds.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
constexpr int HOLDER = 399000;

// A file root that keeps a label list and a link list, as a train and its
// measurements do.
class HistoryHolder : public CBObject
{
public:
    int GetClassId() override { return HOLDER; }
    // Labels are read or written before links, so a file built with the links first would be
    // misread.
    bool Serialize(CBArchive& ar) override
    {
        if (!BeginObject(ar, GetClassId()))
            return false;
        labels.Serialize(ar);
        links.Serialize(ar);
        EndObject(ar, GetClassId());
        return ar.IsOk();
    }

    CBHistoryLabel labels;
    CBHistoryLink links;
};

class CBHistoryFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedEnglish());
        ASSERT_TRUE(dir.isValid());
    }
    QString Store(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("history.dat"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

QByteArray HolderFile(qint32 linkCount)
{
    const QByteArray labels =
        Frame(345000, HexBytes().be32(1).be32(0).be32(1).raw(ItemFrame(0, u"a", 2459032, 0)));
    // The frame holds the single id 0, so a count of 1 matches it while a count of 2 asks for a
    // second id the frame lacks.
    const QByteArray links = Frame(346000, HexBytes().be32(quint32(linkCount)).be32(0));
    return Frame(HOLDER, labels + links);
}

TEST_F(CBHistoryFile, SavedHistoryLoadsBack)
{
    HistoryHolder saved;
    saved.labels.AddLabel(QStringLiteral("Aligned"));
    saved.labels.SetCurrentIndex(1);
    saved.links.Add(0);
    const QString path = dir.filePath(QStringLiteral("saved.dat"));
    ASSERT_TRUE(saved.Save(path));

    HistoryHolder loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.labels.GetCount(), 2);
    EXPECT_EQ(loaded.labels.GetCurrentIndex(), 1);
    EXPECT_EQ(loaded.labels.GetLabelText(1), QStringLiteral("Aligned"));
    // Index 0 is the fixed label with id -2, and it comes back next to the added label.
    EXPECT_EQ(loaded.labels.GetLabelId(0), -2);
    EXPECT_TRUE(loaded.links.Contains(0));
    // The next id survives the round trip: "Aligned" took id 0, so the next label gets 1.
    EXPECT_EQ(loaded.labels.AddLabel(QStringLiteral("next")), 1);
}

TEST_F(CBHistoryFile, ABadCountFailsTheLoadWithTheReadError)
{
    HistoryHolder good;
    EXPECT_TRUE(good.Load(Store(HolderFile(1))));
    EXPECT_TRUE(good.links.Contains(0));

    HistoryHolder bad;
    EXPECT_FALSE(bad.Load(Store(HolderFile(2))));
    EXPECT_EQ(bad.GetLastError(false), MessageId::ArchiveReadFailed);
}
}
