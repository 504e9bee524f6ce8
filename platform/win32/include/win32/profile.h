#pragma once
// Private profile (ini) files, over the one ini grammar of win32/ini_document.h.
//
// `file` is a system path, taken relative to the working folder when it is not absolute
// (there is no Windows folder to fall back on).

#include "win32/types.h"

// Copies a value into `buffer`, at most size - 1 bytes and never half a GBK character,
// always terminated, and returns the bytes copied. A missing key gives `def` ("" for null).
// With a null `section` the buffer receives the section names, with a null `key` the key
// names of the section, each terminated and the list ended by a second terminator; a list
// that does not fit is cut at a whole name and the result is size - 2.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file);

// Writes "key=value" into the section; a null `value` removes the key, a null `key` the
// whole section. FALSE for a null section, an unusable name or value (a line break, a key
// with '=') or a file that cannot be written.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The value as a decimal number: a missing key or an empty value gives `def`; otherwise
// leading blanks, a sign and the digits up to the first other character ("12.5" reads 12,
// "abc" 0). A number past 32 bits wraps as an unsigned one.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT def, LPCSTR file);
