#pragma once

#include <QString>

class CFrameDecoder;

// The palette file "qt.cmap" in the program's folder: up to 768 bytes of
// 256 red, green and blue entries, given to the decoder. A short file leaves
// the entries it does not reach black. False, the decoder untouched, when
// the file cannot be opened (which is no error).
inline constexpr char paletteFileName[] = "qt.cmap";
bool LoadPaletteFile(const QString& folder, CFrameDecoder& decoder);
