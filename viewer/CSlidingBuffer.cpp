/*
 * A fixed-capacity byte window. Append writes at the end and calls Consume to slide the oldest
 * bytes out when the chunk would overflow, so the newest bytes always stay at the start of the
 * storage.
 */
#include "CSlidingBuffer.h"

#include <algorithm>
#include <cstring>

CSlidingBuffer::CSlidingBuffer(long long capacity)
    : m_storage(static_cast<std::size_t>(std::max(0LL, capacity)))
{
}

void CSlidingBuffer::Append(const unsigned char* bytes, std::size_t n)
{
    if (!bytes || n == 0 || m_storage.empty())
        return;
    const std::size_t capacity = m_storage.size();
    // Example: with capacity 10 and n 14, bytes 4 to 13 of the chunk fill the whole buffer and the
    // old contents are discarded.
    if (n >= capacity)
    {
        std::memcpy(m_storage.data(), bytes + (n - capacity), capacity);
        m_count = capacity;
        return;
    }
    // Example: with capacity 10, count 7 and n 5, the first 2 bytes are consumed and the 5 new
    // bytes are copied at offset 5.
    if (m_count + n > capacity)
        Consume(m_count + n - capacity);
    std::memcpy(m_storage.data() + m_count, bytes, n);
    m_count += n;
}

void CSlidingBuffer::Consume(std::size_t n)
{
    if (n >= m_count)
    {
        m_count = 0;
        return;
    }
    std::memmove(m_storage.data(), m_storage.data() + n, m_count - n);
    m_count -= n;
}

void CSlidingBuffer::Clear()
{
    m_count = 0;
}
