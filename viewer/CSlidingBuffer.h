#pragma once

#include <cstddef>
#include <vector>

// A byte buffer of fixed capacity that keeps the newest bytes appended to
// it, oldest first: what does not fit drops off the front.
class CSlidingBuffer
{
public:
    // A negative capacity gives an empty buffer that holds nothing.
    explicit CSlidingBuffer(long long capacity);

    // Adds the chunk at the end, dropping the oldest bytes that no longer
    // fit; of a chunk larger than the capacity only its end is kept.
    void Append(const unsigned char* bytes, std::size_t n);
    // Removes the first n bytes (all when n is not less than the count).
    void Consume(std::size_t n);
    void Clear();

    const unsigned char* Data() const { return m_storage.data(); }
    std::size_t Count() const { return m_count; }
    std::size_t Capacity() const { return m_storage.size(); }

private:
    std::vector<unsigned char> m_storage;
    std::size_t m_count = 0;
};
