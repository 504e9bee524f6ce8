#pragma once
// The shell's "open" of an address: a web or mail address handed to the desktop's opener as
// one argument (never through a command shell).

#include "win32/types.h"

inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;

// A stand-in for the opener (tests record the call): its result is the call's.
using PFN_SHELL_OPENER = int (*)(const char* address);
// Sets the opener; null puts the desktop's opener ("xdg-open") back.
void SetShellOpener(PFN_SHELL_OPENER opener);

// Opens `file` when the operation is "open" (or null) and the file is an address that begins
// with "http:", "https:", "ftp:" or "mailto:" (any case) and holds no control character;
// anything else is refused with SE_ERR_ACCESSDENIED. A value above 32 means success;
// SE_ERR_NOASSOC when the opener could not be started.
HINSTANCE ShellExecuteA(HWND wnd, const char* operation, const char* file, const char* parameters,
                        const char* directory, int show);
