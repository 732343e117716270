#pragma once

#include <limits>

// The id counters of groups and elements hold the last id handed out; a new
// object takes the next one.
inline int NextId(int& lastId)
{
    return ++lastId;
}

// Raises lastId to an id read from a file, so that later objects get larger
// ids. False, with the counter unchanged, for an id that leaves no next id:
// the reader refuses it.
inline bool TakeStoredId(int& lastId, int storedId)
{
    if (storedId == std::numeric_limits<int>::max())
        return false;
    if (storedId > lastId)
        lastId = storedId;
    return true;
}
