#pragma once
// CWinIniFile: reads and writes one ini file.
//
// File format: GBK text, lines ending in LF or CRLF.
// - "[name]" opens a section; the name is the text between '[' and the first ']',
//   blanks (space, tab) trimmed. A line starting with '[' without ']' closes the
//   current section and opens none.
// - "key=value" inside a section; blanks around the key and the value are trimmed (also
//   around the key that is looked up); a value in double quotes loses one pair of them.
// - Lines starting with ';' or '#', blank lines, lines without '=' and lines outside a
//   section are ignored.
// - Section and key names compare ignoring ASCII case (GBK characters compare whole).
//   The first occurrence of a section wins (keys of a later block with the same name
//   are not seen), and within it the first occurrence of a key.
//
// Typed reads (never locale dependent):
// - Int, DWord, Int64, UInt64: optional sign, decimal digits; reading stops at the first
//   other character ("12ab" and "12.0" give 12). DWord accepts -2147483648 to 4294967295
//   ("-1" gives 0xFFFFFFFF); UInt64 likewise down to the signed 64-bit minimum.
// - Float, Double: C-locale decimal with an optional exponent.
// - A missing section or key, a value where no number starts, a value outside the
//   type's range, and "inf" or "nan" give the default.
// - String reads give the value, also when it is empty; the default only when the key
//   is missing.
//
// Writes keep every other line as it was. An existing key (its first occurrence) gets
// its line replaced by "key=value" with the file's spelling of the key; a missing key is
// added after the last non-blank line of the section; a missing section is appended at
// the end of the file. A value with blanks at either end, or in double quotes, is
// written in an extra pair of quotes so that it reads back unchanged. Integers are
// written in decimal; DWord and UInt64 values are written as the signed decimal of
// their bits ("-1" for 0xFFFFFFFF), which every integer reader takes back unchanged;
// floats in their shortest form that reads back exactly. A new file uses CRLF, an
// existing one keeps its line ends. Each write saves the whole file at once.

#include <cstdint>
#include <memory>

#include "brelix/KVString.h"
#include "win32/types.h"

class CWinIniFile
{
public:
    CWinIniFile();
    virtual ~CWinIniFile();
    CWinIniFile(const CWinIniFile&) = delete;
    CWinIniFile& operator=(const CWinIniFile&) = delete;

    // Reads the file at `path` (a system path). S_OK when read (an empty file holds no
    // keys); E_FAIL when it cannot be opened, or E_INVALIDARG for a null path. The path
    // is kept either way, so writes can create the file; reads then give defaults.
    HRESULT Init(const char* path);
    // The path given to Init; empty before.
    const char* GetFileName() const;

    // Copies the value (or the default, "" for null) into buf, at most size - 1 bytes
    // and never half a GBK character, always terminated; returns the bytes copied.
    int LoadProfileString(const char* section, const char* key, const char* def, char* buf, int size) const;
    CKVString LoadProfileString(const char* section, const char* key, const char* def) const;
    int LoadProfileInt(const char* section, const char* key, int def) const;
    DWORD LoadProfileDWord(const char* section, const char* key, DWORD def) const;
    float LoadProfileFloat(const char* section, const char* key, float def) const;
    double LoadProfileDouble(const char* section, const char* key, double def) const;
    int64_t LoadProfileInt64(const char* section, const char* key, int64_t def) const;
    uint64_t LoadProfileUInt64(const char* section, const char* key, uint64_t def) const;

    // S_OK when written; E_INVALIDARG for a null or unusable name (an empty key, a key
    // with '=', a key starting with ';', '#' or '[', a section with ']', a line break
    // anywhere) or a value with a line break; E_FAIL when there is no path or the file
    // cannot be written (nothing changes then).
    HRESULT SaveProfileString(const char* section, const char* key, const char* value);
    HRESULT SaveProfileInt(const char* section, const char* key, int value);
    HRESULT SaveProfileDWord(const char* section, const char* key, DWORD value);
    HRESULT SaveProfileFloat(const char* section, const char* key, float value);
    HRESULT SaveProfileDouble(const char* section, const char* key, double value);
    HRESULT SaveProfileInt64(const char* section, const char* key, int64_t value);
    HRESULT SaveProfileUInt64(const char* section, const char* key, uint64_t value);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// One read or write on the file at `file` (a system path), as the members above.
int LoadProfileString(const char* section, const char* key, const char* file, const char* def, char* buf, int size);
int LoadProfileInt(const char* section, const char* key, const char* file, int def);
DWORD LoadProfileDWord(const char* section, const char* key, const char* file, DWORD def);
float LoadProfileFloat(const char* section, const char* key, const char* file, float def);
double LoadProfileDouble(const char* section, const char* key, const char* file, double def);
int64_t LoadProfileInt64(const char* section, const char* key, const char* file, int64_t def);
uint64_t LoadProfileUInt64(const char* section, const char* key, const char* file, uint64_t def);
HRESULT SaveProfileString(const char* section, const char* key, const char* file, const char* value);
HRESULT SaveProfileInt(const char* section, const char* key, const char* file, int value);
HRESULT SaveProfileDWord(const char* section, const char* key, const char* file, DWORD value);
HRESULT SaveProfileFloat(const char* section, const char* key, const char* file, float value);
HRESULT SaveProfileDouble(const char* section, const char* key, const char* file, double value);
HRESULT SaveProfileInt64(const char* section, const char* key, const char* file, int64_t value);
HRESULT SaveProfileUInt64(const char* section, const char* key, const char* file, uint64_t value);
