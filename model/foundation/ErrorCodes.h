#pragma once

// Kinds of failure carried by every raised error (its first argument).
namespace ErrorCode
{
// An object cannot be created or cannot be inserted into its list.
inline constexpr int Creation = 300002;
// An argument or a stored value lies outside its domain.
inline constexpr int Domain = 300003;
// A limit from the business settings or a rule of the model is exceeded.
inline constexpr int SettingsLimit = 300004;
// A fixed limit of the model is reached.
inline constexpr int FixedLimit = 300005;
// A check before computing results fails.
inline constexpr int ResultCheck = 300006;
// A file or archive input or output fails.
inline constexpr int FileIo = 300007;
}
