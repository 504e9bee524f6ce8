#pragma once
// The word-filter check of a typed text and the cutting of a text to a byte budget, shared by
// the name inputs of the program.

#include <string>

class CUICtrlEditBox;

// Zeroes the work buffer (`bytes` bytes), then checks the text with the system word filter:
// 1 when the filter refuses it, `out` taking the filter's text (at most what the work buffer
// holds); 0 without a filter or when it passes.
int CheckWordFilter(char16_t* work, int bytes, const char16_t* text, std::u16string& out);
// The same check of an edit box's text with a work buffer sized to it (64, 128, 256 or 800
// bytes, or 2 bytes a character from the heap for 400 characters or more; 0 when that cannot
// be had). A refusal shows the refusal message when `show` is nonzero. 1 when refused.
int CheckForbiddenWords(CUICtrlEditBox* box, int show);
// The same for a plain text.
int CheckForbiddenWords(const char16_t* text, int show);
// The refusal message: T(26521), the tested text and the filter's text, one a line.
void ShowWordRefusal(const char16_t* tested, const std::u16string& filterText);
// The longest prefix of the text, in whole characters, whose GBK form is at most 2·n bytes; a
// text of at most n characters is taken whole.
std::u16string TruncateToByteLimit(const char16_t* text, int n);
// Cuts the focused edit box's text to 2·n bytes and puts the caret back.
void ValidateNameInput(int n);
// The heap for CheckForbiddenWords' large buffers (operator new when null; blocks of another heap
// are given back with free); for tests.
void SetWordFilterAllocator(void* (*alloc)(size_t));
