#pragma once
// CQuvWinIniFile: the rules library's ini reader. A typed read that finds no value logs
// the section and key, counts one missing key and gives the caller's default; array and
// string reads are never counted or logged.
//
// A typed read passes a sentinel (-888888, or its bits for the unsigned types) to the base
// read as its default, so a value of exactly -888888 in the file counts as missing too.

#include <cstdint>

#include "brelix/WinIniFile.h"
#include "win32/types.h"

class CQuvWinIniFile : public CWinIniFile
{
public:
    static constexpr int kMissingInt = -888888;
    static constexpr DWORD kMissingDWord = 0xFFF26FC8u;
    static constexpr float kMissingFloat = -888888.0f;
    static constexpr double kMissingDouble = -888888.0;
    static constexpr int64_t kMissingInt64 = -888888;
    static constexpr uint64_t kMissingUInt64 = 0xFFFFFFFFFFF26FC8ull;
    // Bytes read for the value of an array key.
    static constexpr int kArrayTextSize = 512;

    CQuvWinIniFile() = default;
    ~CQuvWinIniFile() override = default;

    int GetMissingCount() const { return m_nMissingCount; }

    int ReadInt(const char* section, const char* key, int def);
    DWORD ReadDWord(const char* section, const char* key, DWORD def);
    float ReadFloat(const char* section, const char* key, float def);
    double ReadDouble(const char* section, const char* key, double def);
    int64_t ReadInt64(const char* section, const char* key, int64_t def);
    uint64_t ReadUInt64(const char* section, const char* key, uint64_t def);

    // n numbers of the value (KV_GetIntArrayFromStr); 0 with the array untouched when the
    // value is absent or empty.
    int ReadIntArray(const char* section, const char* key, int* values, int n, int def) const;
    int ReadFloatArray(const char* section, const char* key, float* values, int n, float def) const;
    // The value into buffer, "" when absent.
    void ReadString(char* buffer, int size, const char* section, const char* key) const;

private:
    // Counts one missing key and logs it with the format (section, then key).
    void Missing(const char* format, const char* section, const char* key) __attribute__((format(printf, 2, 0)));

    int32_t m_nMissingCount = 0;
};
