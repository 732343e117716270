#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Builds an item and puts it at index into an owning list. A failed
// allocation answers null and leaves the list as it was, so that the caller
// can raise the model's creation error instead of ending the process.
template <typename T, typename... Args>
T* InsertNew(std::vector<std::unique_ptr<T>>& list, std::size_t index, Args&&... args) noexcept
{
    try
    {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T* inserted = item.get();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        return inserted;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
