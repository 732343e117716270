/*
 * Hands out one undefined value, built on the first call and shared afterwards.
 */
#include "NoValue.h"

#include "CBValue.h"

CBValue& NoValue()
{
    static CBValue value(nullptr, "NoValue");
    return value;
}
