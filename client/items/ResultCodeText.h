#pragma once
// GetResultCodeText: the text of a server result code, or null for a code without text
// (0xFFFFFFFF among them). The item windows' code table fills it; until then only the
// texts set here are known.

#include <cstdint>

const char16_t* GetResultCodeText(uint32_t code);
// Gives a code its text (null removes it); 0xFFFFFFFF never has one.
void SetResultCodeText(uint32_t code, const char16_t* text);
void ClearResultCodeTexts();
