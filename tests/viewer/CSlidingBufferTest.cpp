/*
 * Tests that CSlidingBuffer keeps only the newest bytes up to its capacity, and that Consume drops
 * bytes from the front. A parameterized test appends two counting runs and compares the buffer
 * with the tail of each run. A plain test covers Consume, a null source and a negative capacity.
 */
#include "CSlidingBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
std::vector<unsigned char> Counting(std::size_t from, std::size_t n)
{
    std::vector<unsigned char> bytes(n);
    // The values wrap at 256 because they are unsigned char, so long runs repeat; the expected
    // bytes are cut from the same vectors, so they still match.
    std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(from));
    return bytes;
}

std::vector<unsigned char> Contents(const CSlidingBuffer& buffer)
{
    return std::vector<unsigned char>(buffer.Data(), buffer.Data() + buffer.Count());
}

struct AppendCase
{
    const char* name;
    long long capacity;
    std::size_t held;     // bytes 0, 1, ... appended first
    std::size_t appended; // bytes 100, 101, ... appended then
    std::size_t keptOld;  // the last this many of the first bytes stay
    std::size_t keptNew;  // followed by the last this many of the chunk
};

class CSlidingBufferAppendTest : public testing::TestWithParam<AppendCase>
{
};
} // namespace

TEST_P(CSlidingBufferAppendTest, KeepsTheNewestBytes)
{
    const AppendCase& c = GetParam();
    CSlidingBuffer buffer(c.capacity);
    const std::vector<unsigned char> old = Counting(0, c.held);
    const std::vector<unsigned char> chunk = Counting(100, c.appended);
    buffer.Append(old.data(), old.size());
    buffer.Append(chunk.data(), chunk.size());
    // The expected bytes are the last keptOld of the first run followed by the last keptNew of the
    // chunk. For DropsTheOldest, 8 + 5 = 13 bytes go into 10 places, so 3..7 and then 100..104
    // remain.
    std::vector<unsigned char> expected(old.end() - c.keptOld, old.end());
    expected.insert(expected.end(), chunk.end() - c.keptNew, chunk.end());
    EXPECT_EQ(Contents(buffer), expected);
}

// In ChunkLargerThanTheBuffer, 25 bytes go into a capacity of 10, so none of the old bytes stay
// and only the last 10 of the chunk (115..124) remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSlidingBufferAppendTest,
    testing::ValuesIn(std::vector<AppendCase>{
        {"Fits", 10, 3, 4, 3, 4},
        {"FillsExactly", 10, 6, 4, 6, 4},
        {"DropsTheOldest", 10, 8, 5, 5, 5},
        {"ChunkAsLargeAsTheBuffer", 10, 8, 10, 0, 10},
        {"ChunkLargerThanTheBuffer", 10, 8, 25, 0, 10},
        {"ThreeHundredThousandOnFourHundredThousand", 500000, 400000, 300000, 200000, 300000},
        {"NegativeCapacityHoldsNothing", -5, 3, 4, 0, 0},
        {"NothingAppended", 10, 3, 0, 3, 0},
    }),
    [](const testing::TestParamInfo<AppendCase>& info) { return info.param.name; });

TEST(CSlidingBufferTest, ConsumeMovesTheRestToTheFront)
{
    CSlidingBuffer buffer(10);
    const std::vector<unsigned char> bytes = Counting(0, 6);
    buffer.Append(bytes.data(), bytes.size());
    // After 0..5 is appended, consuming 4 leaves 4 and 5 at the front.
    buffer.Consume(4);
    EXPECT_EQ(Contents(buffer), Counting(4, 2));
    buffer.Consume(2);
    EXPECT_EQ(buffer.Count(), 0u);
    buffer.Append(bytes.data(), bytes.size());
    // Consuming more than Count empties the buffer and does not fail.
    buffer.Consume(99);
    EXPECT_EQ(buffer.Count(), 0u);
    // A null source adds nothing, whatever the count.
    buffer.Append(nullptr, 5);
    EXPECT_EQ(buffer.Count(), 0u);
    EXPECT_EQ(CSlidingBuffer(-1).Capacity(), 0u);
}
