#pragma once

// Runs a conversion on a copy of its target: engine(copy) fills the copy, and
// only when it answers true does the copy become the target's content. A
// conversion that fails part way leaves the target as it was, never half
// filled. Only for targets whose copy carries every field (the host's
// trains): a successful run then gives what converting in place would.
template <class Target, class Engine>
bool ConvertAside(Target& target, Engine&& engine)
{
    Target converted;
    converted = target;
    if (!engine(converted))
        return false;
    target = converted;
    return true;
}
