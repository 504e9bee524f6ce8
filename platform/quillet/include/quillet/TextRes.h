#pragma once
// Interface texts by id, loaded from a text-resource file ("TxtRes.bin").
//
// File layout (all numbers little-endian):
//   offset 0   4 bytes  magic "QTXR"
//   offset 4   u32      version, 1
//   offset 8   u32      entry count
//   offset 12  entries, each: u32 id, u32 length in UTF-16 units, then that many UTF-16LE units
// Ids run from 1 to 0x7FFFFFFF in strictly ascending order; a text holds no zero unit and
// carries no terminator; nothing follows the last entry. A file that breaks any of these rules
// is refused as a whole. Placeholders inside texts are described in quillet/Combine.h.
//
// Texts are loaded once at start-up and read from any thread afterwards; Quillet_LoadRes and
// Quillet_UnloadRes must not run while other threads read texts. A text pointer stays valid
// until the next Quillet_LoadRes or Quillet_UnloadRes.

#include <cstdint>

// Failure results of Quillet_LoadRes.
inline constexpr int QUILLET_E_OPEN = -1;     // the file cannot be opened or read
inline constexpr int QUILLET_E_FORMAT = -2;   // wrong magic or version
inline constexpr int QUILLET_E_CORRUPT = -3;  // truncated, oversized or malformed contents

// Loads the texts of the file at `path` (Windows form, GBK), replacing those loaded before.
// Returns the number of texts (0 or more), or a QUILLET_E_ code; on failure the texts loaded
// before stay as they were.
int Quillet_LoadRes(const char* path);

// Drops every loaded text.
void Quillet_UnloadRes();

// The text of `id`, zero-terminated; the empty text for id 0, an unknown id or before loading.
// Never null.
const char16_t* Quillet_GetStringW(uint32_t id);
