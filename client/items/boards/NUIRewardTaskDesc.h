#pragma once
// The text pieces of the task descriptions: empty-picture spacers, a table of numbers aligned
// on the centres of its headers, and place links ("&<" four characters, name, "(id,x,y)",
// "&>") turned into hyperlinks of kind 7 whose data is (object id, x, y, -1).

#include <cstdint>
#include <string>
#include <vector>

// The width of a text in pixels (character spacing 2; rich-text codes skipped when asked).
using TaskTextWidthFn = int (*)(const char16_t* text, int skipControls);
// The measure the tables use; null measures with the UI driver.
extern TaskTextWidthFn g_pfnTaskTextWidth;

// "&3" + width mod 1000 and height mod 1000 as three digits each + "0000"; nothing unless
// both are positive.
void AppendTextSpacer(std::u16string& text, int width, int height);

// A table of `rows` rows of the shown ones of `columns` columns, each value centred under
// its header; `centres` (columns entries) receives the centre of each shown column.
void AppendNumberTable(std::u16string& text, int gap, int columns, int rows, const char16_t* const* headers,
                       const int* shown, int* centres, const std::vector<const int*>& values);

// Frees the hyperlinks of the array and empties it.
void ClearTaskLinks(std::vector<uint32_t>& links);
// Turns the place links of the text into hyperlinks (their ids kept in `links`); a malformed
// link cuts the rest of the text. True when at least one link was made.
bool ConvertTaskLinks(std::u16string& text, std::vector<uint32_t>& links);
