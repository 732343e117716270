#include "PaletteFile.h"

#include "CFrameDecoder.h"
#include "StreamRecords.h"

#include <QDir>
#include <QFile>

#include <array>

bool LoadPaletteFile(const QString& folder, CFrameDecoder& decoder)
{
    QFile file(QDir(folder).filePath(paletteFileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Zeroed first: bytes a short file does not reach would otherwise be
    // whatever the memory held.
    std::array<unsigned char, StreamRecord::paletteBytes> bytes{};
    const qint64 read = file.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (read < 0)
        return false;
    decoder.SetPalette(bytes.data());
    return true;
}
