#pragma once
// GetResultCodeText: the interface text of a server result code, or null for a code without
// one. Plain codes give the text library's own text; the formatted codes (0x1F02, 0x2110,
// 0xA800-0xA808) build theirs in one shared buffer of 128 characters, which the next
// formatted result overwrites. Code 0x1FFF gives an empty text.

#include <cstdint>

const char16_t* GetResultCodeText(uint32_t code);
// Test seam: a text that takes the place of a code's own (null removes it); 0xFFFFFFFF never
// has one.
void SetResultCodeText(uint32_t code, const char16_t* text);
void ClearResultCodeTexts();
