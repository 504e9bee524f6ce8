#include "system/config/ProfileReaders.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include <cstring>
#include <string>

#include "win32/crt.h"
#include "win32/ini_document.h"
#include "win32/profile.h"
#include "win32/text_parse.h"

struct CProfileReadScope::Impl
{
    std::string file;
    plat::IniDocument document;
};

namespace
{
// The file read once by the current scope (main thread only).
thread_local CProfileReadScope::Impl* t_pProfileScope = nullptr;

// The text, or null when the key is missing or empty.
const char* ProfileValue(char* buffer, const char* section, const char* key, const char* file)
{
    ReadProfileText(buffer, section, key, file);
    return buffer[0] ? buffer : nullptr;
}

int32_t ProfileTextToInt(const char* text)
{
    const int64_t value = _atoi64(text);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Values beyond the float range become infinities.
float ProfileTextToFloat(const char* text)
{
    const double value = std::atof(text);
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}
}  // namespace

CProfileReadScope::CProfileReadScope(const char* file) : m_pImpl(nullptr)
{
    if (!file || t_pProfileScope) return;
    m_pImpl = new Impl{file, {}};
    m_pImpl->document.Load(file);
    t_pProfileScope = m_pImpl;
}

CProfileReadScope::~CProfileReadScope()
{
    if (m_pImpl) t_pProfileScope = nullptr;
    delete m_pImpl;
}

void ReadProfileText(char* buffer, const char* section, const char* key, const char* file)
{
    buffer[0] = '\0';
    if (!section || !key || !file) return;
    if (t_pProfileScope && t_pProfileScope->file == file)
    {
        // As GetPrivateProfileStringA with an empty default.
        const auto value = t_pProfileScope->document.Find(section, key);
        if (!value) return;
        const size_t length = plat::text::GbkPrefixLength(*value, kProfileTextSize - 1);
        std::memcpy(buffer, value->data(), length);
        buffer[length] = '\0';
        return;
    }
    GetPrivateProfileStringA(section, key, "", buffer, kProfileTextSize, file);
}

BOOL ReadProfileFloat(float* target, const char* section, const char* key, const char* file)
{
    char buffer[kProfileTextSize];
    const char* text = ProfileValue(buffer, section, key, file);
    if (!text) return 0;
    *target = ProfileTextToFloat(text);
    return 1;
}

BOOL ReadProfileInt(int32_t* target, const char* section, const char* key, const char* file)
{
    char buffer[kProfileTextSize];
    const char* text = ProfileValue(buffer, section, key, file);
    if (!text) return 0;
    *target = ProfileTextToInt(text);
    return 1;
}

BOOL ReadProfileBool(BOOL* target, const char* section, const char* key, const char* file)
{
    char buffer[kProfileTextSize];
    const char* text = ProfileValue(buffer, section, key, file);
    if (!text) return 0;
    *target = std::atof(text) != 0.0 ? 1 : 0;
    return 1;
}
