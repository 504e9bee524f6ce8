#pragma once
// Building text-resource files (layout in quillet/TextRes.h) from a text table.
//
// Text table: UTF-8 (a leading byte-order mark is skipped) or GBK, one entry per line:
//   ID<TAB>text
// The id is decimal, 1 to 2147483647; the text is everything after the first tab and may be
// empty. Lines end with LF or CRLF; empty lines and lines starting with "#" are skipped.
// Escapes in the text: "\t" tab, "\n" line feed, "\r" carriage return, "\\" backslash; any
// other backslash is an error. Escapes are read after the text is converted, so a GBK trail
// byte 0x5C is never taken for a backslash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet
{
struct TextEntry
{
    uint32_t id = 0;
    std::u16string text;
};

enum class TableEncoding
{
    Utf8,
    Gbk,
};

// Appends the entries of a text table to `entries`; false with `error` naming the line.
bool ParseTextTable(std::string_view table, TableEncoding encoding, std::vector<TextEntry>& entries,
                    std::string& error);

// The bytes of a resource file holding `entries` (in any order); false with `error` for an id
// outside 1 to 2147483647, a repeated id or a text holding a zero unit.
bool BuildRes(std::vector<TextEntry> entries, std::string& bytes, std::string& error);

// BuildRes, written to the file at `path` (Windows form).
bool WriteRes(const char* path, std::vector<TextEntry> entries, std::string& error);
}  // namespace quillet
