#pragma once

#include "CBBusinessSettings.h"
#include "CBSBusinessSettingsModel.h"
#include "ErrorEntry.h"
#include "HexBytes.h"
#include "PointFixtures.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <bit>

// The shaft settings of a device module: the units of one unit system and the
// shaft count limits, some of which a test may answer differently, and the
// bool options a test sets.
class ShaftSettingsModel : public CBSBusinessSettingsModel
{
public:
    ShaftSettingsModel(int unitSystem, const QMap<int, int>& limits,
                       const QMap<int, bool>& options = {})
        : m_unitSystem(unitSystem), m_limits(limits), m_options(options)
    {
    }
    int GetAngleUnit() override { return 6; }
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return m_unitSystem; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
    bool QueryInt(int key, int& value) override
    {
        if (!m_limits.contains(key))
            return CBSBusinessSettingsModel::QueryInt(key, value);
        value = m_limits.value(key);
        return true;
    }
    bool QueryBool(int key, bool& value) override
    {
        value = m_options.value(key, false);
        return m_options.contains(key);
    }

private:
    int m_unitSystem;
    QMap<int, int> m_limits;
    QMap<int, bool> m_options;
};

// Fixation tests run with the shipped English texts and metric shaft
// settings unless they install others; none is left installed afterwards.
class FixationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedEnglish());
        UseShaftSettings(1);
    }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    static void UseShaftSettings(int unitSystem, const QMap<int, int>& limits = {})
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        ASSERT_TRUE(settings->SetModel(new ShaftSettingsModel(unitSystem, limits)));
    }
};

inline quint64 BitsOf(double value)
{
    return std::bit_cast<quint64>(value);
}

// A fixation frame: thermal growth vertical and horizontal, distance (value
// frames), fixed flag, vertical and horizontal correction.
inline QByteArray FixationFrame(const QByteArray& growthVertical,
                                const QByteArray& growthHorizontal, const QByteArray& distance,
                                bool fixed, double correctionVertical,
                                double correctionHorizontal)
{
    return Frame(308000, HexBytes()
                             .raw(growthVertical)
                             .raw(growthHorizontal)
                             .raw(distance)
                             .u8(fixed ? 1 : 0)
                             .be64(BitsOf(correctionVertical))
                             .be64(BitsOf(correctionHorizontal)));
}

// The fixation frame of a new fixation (metric settings).
inline QByteArray DefaultFixationFrame()
{
    const QByteArray zero = ValueFrame(u"", 13, Bits::Zero);
    return FixationFrame(zero, zero, ValueFrame(u"", 13, Bits::Undefined), false, 0.0, 0.0);
}

// The shimmed-point frame of a new shim point (metric settings).
inline QByteArray DefaultShimPointFrame()
{
    return ShimmedPointFrame(false, ValueFrame(u"", 13, Bits::Zero), 0, {});
}
