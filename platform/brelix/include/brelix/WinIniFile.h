#pragma once
// CWinIniFile: reads and writes one ini file.
//
// File format and writes: the one ini grammar of win32/ini_document.h (plat::IniDocument).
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
// Integers are written in decimal; DWord and UInt64 values are written as the signed
// decimal of their bits ("-1" for 0xFFFFFFFF), which every integer reader takes back
// unchanged; floats in their shortest form that reads back exactly. A key whose text
// already reads back as the value written keeps its line as it is ("0.200000003" stays
// when the float 0.2 is written), so writing unchanged values leaves the file untouched.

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

    // From here to Flush the writes change the file's text in memory only, and Flush saves
    // the file once: S_OK when saved or when nothing changed, E_FAIL when it cannot be
    // written (the changes then go with the next write that saves).
    void HoldWrites();
    HRESULT Flush();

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
