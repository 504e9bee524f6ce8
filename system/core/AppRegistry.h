#pragma once
// The application's registry key and string reads under it.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include "win32/registry.h"
#include "win32/types.h"

// "SOFTWARE\Mirvane\Mirvane \OnLine".
const char* GetAppKeyName();
// Reads a string value of the key under `root` into `out`, which must hold 256 bytes: at
// most 255 bytes and a terminator. 1 when read; 0 (buffer unchanged) when the key cannot
// be opened or the value cannot be read.
int GetRegKeyValue(const char* keyPath, const char* valueName, char* out, HKEY root);
int GetMirvaneRegKeyValue(const char* valueName, char* out, HKEY root);
