#pragma once
// The version file ("ver.bin") beside a program: its file version, as a number or as text.
//
// The file holds one fixed version block as a program file's version resource does: the
// signature 0xFEEF04BD, the structure version 0x00010000, then the two version words, each
// 32 bits little-endian (16 bytes; anything after them is ignored).

#include "brelix/FileVersion.h"
#include "win32/types.h"

// Fills `version` from the file (a system path). S_OK when read; E_FAIL with `version`
// zeroed when the file is absent, shorter than a block or does not start with one;
// E_INVALIDARG for a null argument.
HRESULT BX_GetFileVersion(const char* file, SFileVersion* version);

// The version as "major.minor.build.revision". `size` holds the buffer's size in characters
// in, and the characters written (without the terminator) out. A buffer too small for the
// whole text is left empty: E_FAIL with the size needed (terminator included) in `size`.
// A failed read is E_FAIL with an empty text and `size` 0.
HRESULT BX_GetFileVerA(const char* file, char* text, DWORD* size);
HRESULT BX_GetFileVerW(const char* file, char16_t* text, DWORD* size);
