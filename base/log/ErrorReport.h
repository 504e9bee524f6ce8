#pragma once
// Error reporting entry points: every library reports through these into the process-wide
// error log. With no error log they return -1 and do nothing.
//
// A report below the log's minimum level returns 0 and formats nothing. Otherwise the
// message is the prefix ("Error： ", "BadlyError： ", "Warning： ", "Info： ") followed by the
// formatted text (printf form) or the text unchanged (text form, "%" is not interpreted),
// cut to 511 bytes, and the result is that of CLogSystem::WriteLog.

#include "win32/types.h"

// Formatted forms (printf-style).
int OutputError(DWORD code, const char* file, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));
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

// The lost-item and item-information logs, while their process flags are set (else -1):
// prefixes "LoseItem： " and "SaveItemInfo： ".
int OutPutloseItemLog(DWORD code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int OutSaveItemInfoLog(DWORD code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The custom and heart-jump logs: no prefix, code 0xE0010000, level 4 (0 when the log's
// minimum level is above 4).
int OutputCustomLog(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
int OutputCustomLog(const char* text, const char* file, int line);
int OutputHeartJumpLog(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
int OutputHeartJumpLog(const char* text, const char* file, int line);
