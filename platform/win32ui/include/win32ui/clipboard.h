#pragma once
// The clipboard: text in three formats, kept in the process.
//
// CF_TEXT and CF_OEMTEXT hold GBK text, CF_UNICODETEXT UTF-16 (char16_t), each terminated,
// in a block of GlobalAlloc (win32/memory.h). SetClipboardData takes the block over (the
// clipboard frees it when it is emptied or replaced); GetClipboardData hands out the
// clipboard's own block, converting from another text format when the asked one is
// missing, as Windows does. With a real (not headless) window, text also goes to and comes
// from the desktop's clipboard through SDL. One opener at a time; Set and Empty need the
// clipboard open.

#include "win32/memory.h"
#include "win32/types.h"

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
HANDLE GetClipboardData(UINT format);
// Returns `mem`, or null (the block stays the caller's) when the clipboard is not open or
// the block is unknown.
HANDLE SetClipboardData(UINT format, HANDLE mem);

namespace plat
{
// While set, OpenClipboard fails (ERROR_ACCESS_DENIED), as when another program holds it.
void ClipboardTest_FailOpen(bool fail);
}  // namespace plat
