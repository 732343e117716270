#pragma once

class QTextCodec;

// One row of the header's code-page table: a Windows code-page
// number, the name of the Qt codec that decodes it (null for "none") and a
// description. Only the codec-name column is used by the model.
struct SCodePageRow
{
    int codePage;
    const char* codecName;
    const char* description;
};

// The code-page table of the measurement-file header: 153 rows indexed 0 to
// 152, the index being the code-page byte of the header.
namespace CodePageTable
{
inline constexpr int RowCount = 153;
// The row of code page 65001, UTF-8: the index every header is written with.
inline constexpr int Utf8Index = 151;

// The row of an index, or nullptr outside 0..152.
const SCodePageRow* Row(int index);

// The codec a header read selects for an index of 1..152: the row's codec
// when Qt has one, else Qt's UTF-8 codec (rows without a codec name select
// UTF-8 too). Null for an index outside 1..152, or when Qt has neither.
QTextCodec* CodecForIndex(int index);

// Qt's UTF-8 codec ("utf8"); null only if Qt had none.
QTextCodec* Utf8Codec();
}
