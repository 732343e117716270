#pragma once

#include <optional>

// The language text id that gives the text of a message id (group + n):
// position n of the group's table, the generic text for ids outside every
// table, and no text at all (nullopt) for the groups that have none.
std::optional<int> MessageTextId(int messageId);

// The text id answered for message ids of no known group or position.
inline constexpr int GENERIC_MESSAGE_TEXT_ID = 636;
