#pragma once

// Stores value in field unless they are equal; answers whether it changed,
// so that a setter signals only a change.
template <typename T> bool ChangeField(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
