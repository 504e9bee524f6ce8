#pragma once
// The process's command line as one text.

#include "win32/types.h"

// The program and its arguments from /proc/self/cmdline, joined by blanks; an argument that
// holds a blank or a tab (or is empty) stands in double quotes. The text is read once and
// stays valid for the whole process.
LPSTR GetCommandLineA();

namespace plat
{
// Test hook: GetCommandLineA returns this text; null restores the real command line.
void SetCommandLineForTest(const char* text);
}  // namespace plat
