/*
 * Tests the CQVSingleton template. GetInstance builds the object on first use and keeps returning
 * it, and PeekInstance returns the registered object without building one. An object constructed
 * directly becomes the instance if none exists yet and unregisters itself on destruction. A second
 * construction only warns, and destroying it leaves the first registered. Each Probe<Tag> is a
 * separate type, so each test starts from its own empty static state.
 */
#include "CQVSingleton.h"
#include "CBBusinessSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// The exact warning expected from constructing a second object of one singleton type.
const QString secondTimeWarning =
    QStringLiteral("CQVSingleton-template-derived: Object created second time.");

// Each test has a type of its own, so that no test sees another's instance.
template <int Tag> class Probe : public CQVSingleton<Probe<Tag>>
{
public:
    Probe() { ++constructions; }
    // Atomic because the concurrent test may construct from several threads at once. It is counted
    // separately for each Tag.
    static inline std::atomic<int> constructions = 0;
};
} // namespace

// The first GetInstance constructs exactly once, and every later GetInstance or PeekInstance call
// returns that same pointer.
TEST(CQVSingletonTest, GetInstanceBuildsOneObjectAndKeepsAnsweringIt)
{
    using P = Probe<1>;
    P* first = P::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(P::GetInstance(), first);
    EXPECT_EQ(P::PeekInstance(), first);
    EXPECT_EQ(P::constructions, 1);
}

// An object made on the stack before any GetInstance call becomes the instance. Once it is gone,
// PeekInstance reports null instead of building a new one.
TEST(CQVSingletonTest, FirstObjectRegistersAndItsDestructionClearsTheRegistration)
{
    using P = Probe<2>;
    {
        P first;
        EXPECT_EQ(P::GetInstance(), &first);
    }
    EXPECT_EQ(P::PeekInstance(), nullptr);
}

TEST(CQVSingletonTest, SecondConstructionWarnsAndLeavesTheFirstRegistered)
{
    using P = Probe<3>;
    P* first = P::GetInstance();
    {
        // QtMessageRecorder collects the Qt warnings written while it lives.
        QtMessageRecorder messages;
        P second;
        EXPECT_EQ(messages.Warnings(), QStringList{secondTimeWarning});
        EXPECT_EQ(P::GetInstance(), first);
    }
    // The second object's end must not unregister the first.
    EXPECT_EQ(P::PeekInstance(), first);
}

// CBBusinessSettings writes the same second-construction warning, and its GetInstance keeps the
// first object both during and after the life of the second.
TEST(CQVSingletonTest, SecondBusinessSettingsObjectWarnsAndGetInstanceKeepsTheFirst)
{
    CBBusinessSettings* first = CBBusinessSettings::GetInstance();
    {
        QtMessageRecorder messages;
        CBBusinessSettings second;
        EXPECT_EQ(messages.Warnings(), QStringList{secondTimeWarning});
        EXPECT_NE(&second, first);
        EXPECT_EQ(CBBusinessSettings::GetInstance(), first);
    }
    EXPECT_EQ(CBBusinessSettings::GetInstance(), first);
}

// Eight threads wait for a shared start signal and then call GetInstance together. Exactly one
// construction must happen, and every thread must get the registered pointer.
TEST(CQVSingletonTest, ConcurrentFirstCallsBuildOneObject)
{
    using P = Probe<4>;
    constexpr int threadCount = 8;
    // Each thread writes only its own slot, so the results need no lock.
    std::vector<P*> answers(threadCount, nullptr);
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back(
            [&, i]
            {
                // Spinning until go is set makes the first calls overlap as closely as possible.
                while (!go)
                    std::this_thread::yield();
                answers[i] = P::GetInstance();
            });
    go = true;
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(P::constructions, 1);
    for (P* answer : answers)
        EXPECT_EQ(answer, P::PeekInstance());
}
