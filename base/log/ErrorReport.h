#pragma once
// Error reporting entry points: every library reports through these into the
// process-wide error log. With no error log they return -1 and do nothing.

#include "win32/types.h"

// Formatted forms (printf-style).
int OutputError(DWORD code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int OutputBadlyError(DWORD code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int OutputWarning(DWORD code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int OutputInformation(DWORD code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Text forms: the text is written unchanged ("%" is not interpreted).
int OutputError(DWORD code, const char* text, const char* file, int line);
int OutputBadlyError(DWORD code, const char* text, const char* file, int line);
int OutputWarning(DWORD code, const char* text, const char* file, int line);
int OutputInformation(DWORD code, const char* text, const char* file, int line);
