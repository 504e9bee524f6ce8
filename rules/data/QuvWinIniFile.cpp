#include "rules/data/QuvWinIniFile.h"

#include "base/log/ErrorReport.h"
#include "rules/data/NumberFromStr.h"

namespace
{
constexpr DWORD kQuvWinIniFileErrorCode = 0xE0010000u;
constexpr const char* kQuvWinIniFileSource = "QuvWinIniFile";
}  // namespace

void CQuvWinIniFile::Missing(const char* format, const char* section, const char* key)
{
    ++m_nMissingCount;
    OutputError(kQuvWinIniFileErrorCode, kQuvWinIniFileSource, __LINE__, format, section ? section : "",
                key ? key : "");
}

int CQuvWinIniFile::ReadInt(const char* section, const char* key, int def)
{
    const int v = LoadProfileInt(section, key, kMissingInt);
    if (v != kMissingInt) return v;
    Missing("LoadProfileInt配置文件里找不到这一项<%s><%s>!", section, key);
    return def;
}

DWORD CQuvWinIniFile::ReadDWord(const char* section, const char* key, DWORD def)
{
    const DWORD v = LoadProfileDWord(section, key, kMissingDWord);
    if (v != kMissingDWord) return v;
    Missing("LoadProfileDWord配置文件里找不到这一项<%s><%s>!", section, key);
    return def;
}

float CQuvWinIniFile::ReadFloat(const char* section, const char* key, float def)
{
    const float v = LoadProfileFloat(section, key, kMissingFloat);
    if (v != kMissingFloat) return v;
    Missing("LoadProfileFloat配置文件里找不到这一项<%s><%s>!", section, key);
    return def;
}

double CQuvWinIniFile::ReadDouble(const char* section, const char* key, double def)
{
    const double v = LoadProfileDouble(section, key, kMissingDouble);
    if (v != kMissingDouble) return v;
    Missing("LoadProfileDouble配置文件里找不到这一项<%s><%s>!", section, key);
    return def;
}

int64_t CQuvWinIniFile::ReadInt64(const char* section, const char* key, int64_t def)
{
    const int64_t v = LoadProfileInt64(section, key, kMissingInt64);
    if (v != kMissingInt64) return v;
    Missing("LoadProfileInt64配置文件里找不到这一项<%s><%s>!", section, key);
    return def;
}

uint64_t CQuvWinIniFile::ReadUInt64(const char* section, const char* key, uint64_t def)
{
    const uint64_t v = LoadProfileUInt64(section, key, kMissingUInt64);
    if (v != kMissingUInt64) return v;
    Missing("LoadProfileUInt64配置文件里找不到这一项<%s><%s>!", section, key);
    return def;
}

int CQuvWinIniFile::ReadIntArray(const char* section, const char* key, int* values, int n, int def) const
{
    char text[kArrayTextSize];
    if (LoadProfileString(section, key, "", text, sizeof(text)) <= 0) return 0;
    return KV_GetIntArrayFromStr(text, values, n, def);
}

int CQuvWinIniFile::ReadFloatArray(const char* section, const char* key, float* values, int n, float def) const
{
    char text[kArrayTextSize];
    if (LoadProfileString(section, key, "", text, sizeof(text)) <= 0) return 0;
    return KV_GetFloatArrayFromStr(text, values, n, def);
}

void CQuvWinIniFile::ReadString(char* buffer, int size, const char* section, const char* key) const
{
    LoadProfileString(section, key, "", buffer, size);
}
