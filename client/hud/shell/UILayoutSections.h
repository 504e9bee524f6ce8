#pragma once
// The dialog sections of the per-user window layout file, in the order they are written and
// read, and the passes over them.

#include <cstddef>

class CUIWndBase;
class CWindowIni;

struct SUILayoutSection
{
    const char* name;
    // The dialog's window; null while the dialog does not exist in this program.
    CUIWndBase* (*window)();
};

// The 42 sections, "TeamAsk" first and "TxtLook" last.
const SUILayoutSection* GetUILayoutSections(size_t& count);

// Reads each written section ("exist" set) in order: the window takes its position and
// enabled state; "ChatList" also its width and height from "extra0" and "extra1".
void LoadUILayoutSections(CWindowIni& ini, const SUILayoutSection* sections, size_t count);
// Writes each section whose window exists: "x", "y", "enable", "extra0".."extra3" (the chat
// list's width and height in "ChatList"), then "exist" = 1.
void SaveUILayoutSections(CWindowIni& ini, const SUILayoutSection* sections, size_t count);
