#pragma once

#include "LogRecorder.h"
#include "TestSleeper.h"
#include "TestUsb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every USB test: the test instrument library in libusb's place with no
// devices, a log recorder and a sleeper that never waits. The manager is
// created by the test and destroyed after it.
class UsbTestFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The recorded libusb calls that begin with one of the prefixes.
    static std::vector<std::string> CallsOf(std::initializer_list<std::string> prefixes);

    LogRecorder m_log;
    TestSleeper m_sleeper;
};

// The instrument of each kind, as the connection tries them.
TestUsb::Device BrevikDevice();
TestUsb::Device TolvaneDevice();
TestUsb::Device CaldrixDevice();
