#include "ArchiveBuffers.h"
#include "CBBusinessSettingsModel.h"
#include "CBHElement.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CITranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "OverhaulFixtures.h"
#include "StructureFixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using BoreJobStructureTest = BoreJobTest;

// A settings model without the bore layer: no element limit is answered.
class NoLimitsModel : public CBBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
};

QString CountText(int textId, int maximum)
{
    return QString(GetTranslatedString(textId))
        .replace(QLatin1String("%1"), QString::number(maximum));
}
} // namespace

// The bore settings layer allows 120 elements (the large limit is on).
TEST_F(BoreJobStructureTest, TheElementCountCheck)
{
    struct Case
    {
        const char* name;
        std::optional<double> count; // none: no value at all
        bool valid;
        QString message;
    } cases[] = {
        {"the limit", 120.0, true, QString()},
        {"one above it", 121.0, false, CountText(11015, 120)},
        {"below one", 0.5, false, GetTranslatedString(11014)},
        {"no value", std::nullopt, false,
         CBTranslator::GetMessageText(MessageId::ValidatorNoValue)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QString message = QStringLiteral("before");
        const double* value = c.count ? &*c.count : nullptr;
        EXPECT_EQ(CBHOverhaulStructure::ValidateElementCount(value, nullptr, message), c.valid);
        if (!c.valid)
            EXPECT_EQ(message, c.message);
    }
}

TEST_F(BoreJobStructureTest, WithoutAnElementLimitNoElementIsAdded)
{
    CBBusinessSettings* instance = CBBusinessSettings::GetInstance();
    instance->ResetModel();
    ASSERT_TRUE(instance->SetModel(new NoLimitsModel));
    QString message = QStringLiteral("before");
    const double one = 1.0;
    EXPECT_FALSE(CBHOverhaulStructure::ValidateElementCount(&one, nullptr, message));
    EXPECT_TRUE(message.isEmpty());

    CBHOverhaul job;
    EXPECT_EQ(job.GetStructure().AddElement(2, 100.0, QString()), nullptr);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::Domain);
    EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), 0);
    EXPECT_EQ(job.GetStructure().GetElement(0), nullptr);
}

// An element placed behind another one notes where it stands from: the
// end of the item before it and the distance from there.
TEST_F(BoreJobStructureTest, AnElementBehindAnotherGetsItsPositionAsASum)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        const char16_t* firstText;
        const char16_t* text;
        unsigned unit;
    } cases[] = {
        {"metric", 1, u"100", u"100+350", UNIT_MM},
        {"inch", 2, u"3.93701", u"3.93701+13.7795", 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.Model().SetUnitSystem(c.unitSystem);
        CBHOverhaul job;
        CBHElement* first = job.GetStructure().AddElement(2, 100.0, QString());
        ASSERT_NE(first, nullptr) << NewestErrorEntry();
        // The job's group stands before it, without a position: no sum.
        EXPECT_EQ(first->GetPosition().GetText(), QString::fromUtf16(c.firstText));
        CBHElement* second = job.GetStructure().AddElement(2, 450.0, QString());
        ASSERT_NE(second, nullptr) << NewestErrorEntry();
        EXPECT_EQ(second->GetPosition().GetValue(), 450.0);
        EXPECT_EQ(second->GetPosition().GetText(), QString::fromUtf16(c.text));
        // The text goes into the file with the value.
        const QByteArray bytes = Written([&](CBArchive& ar) { ar << second->GetPosition(); });
        EXPECT_EQ(Hex(bytes), Hex(ValueFrame(c.text, c.unit, BitsOf(450.0))));
    }
}
