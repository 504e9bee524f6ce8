#include "brelix/WinIniFile.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "win32/ini_document.h"
#include "win32/text_parse.h"

namespace
{
template <class T>
std::string NumberText(T v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}
}  // namespace

struct CWinIniFile::Impl
{
    plat::IniDocument doc;

    std::optional<std::string_view> Find(const char* section, const char* key) const { return doc.Find(section, key); }
    HRESULT Save(const char* section, const char* key, std::string_view value) { return doc.Save(section, key, value); }

    // A number is written unless the key's text already reads back as it ("0.200000003" is
    // the float 0.2): the line keeps its own spelling.
    template <class T, class Parse>
    HRESULT SaveNumber(const char* section, const char* key, T value, const std::string& text, Parse parse)
    {
        T stored;
        if (auto v = Find(section, key); v && parse(*v, stored) && stored == value) return S_OK;
        return Save(section, key, text);
    }
};

CWinIniFile::CWinIniFile() : m_pImpl(std::make_unique<Impl>()) {}
CWinIniFile::~CWinIniFile() = default;

HRESULT CWinIniFile::Init(const char* path)
{
    m_pImpl->doc.Load("");
    if (!path) return E_INVALIDARG;
    return m_pImpl->doc.Load(path) ? S_OK : E_FAIL;
}

const char* CWinIniFile::GetFileName() const
{
    return m_pImpl->doc.Path().c_str();
}

int CWinIniFile::LoadProfileString(const char* section, const char* key, const char* def, char* buf, int size) const
{
    if (!buf || size <= 0) return 0;
    auto v = m_pImpl->Find(section, key);
    std::string_view src = v ? *v : std::string_view(def ? def : "");
    size_t n = plat::text::GbkPrefixLength(src, static_cast<size_t>(size) - 1);
    std::memcpy(buf, src.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

CKVString CWinIniFile::LoadProfileString(const char* section, const char* key, const char* def) const
{
    auto v = m_pImpl->Find(section, key);
    if (v) return CKVString(*v);
    return CKVString(def);
}

int CWinIniFile::LoadProfileInt(const char* section, const char* key, int def) const
{
    int32_t out;
    auto v = m_pImpl->Find(section, key);
    return v && plat::text::ParseInt32(*v, out) ? out : def;
}

DWORD CWinIniFile::LoadProfileDWord(const char* section, const char* key, DWORD def) const
{
    uint32_t out;
    auto v = m_pImpl->Find(section, key);
    return v && plat::text::ParseDWord(*v, out) ? out : def;
}

float CWinIniFile::LoadProfileFloat(const char* section, const char* key, float def) const
{
    float out;
    auto v = m_pImpl->Find(section, key);
    return v && plat::text::ParseFloat(*v, out) ? out : def;
}

double CWinIniFile::LoadProfileDouble(const char* section, const char* key, double def) const
{
    double out;
    auto v = m_pImpl->Find(section, key);
    return v && plat::text::ParseDouble(*v, out) ? out : def;
}

int64_t CWinIniFile::LoadProfileInt64(const char* section, const char* key, int64_t def) const
{
    int64_t out;
    auto v = m_pImpl->Find(section, key);
    return v && plat::text::ParseInt64(*v, out) ? out : def;
}

uint64_t CWinIniFile::LoadProfileUInt64(const char* section, const char* key, uint64_t def) const
{
    uint64_t out;
    auto v = m_pImpl->Find(section, key);
    return v && plat::text::ParseUInt64(*v, out) ? out : def;
}

HRESULT CWinIniFile::SaveProfileString(const char* section, const char* key, const char* value)
{
    return m_pImpl->Save(section, key, value ? value : "");
}

HRESULT CWinIniFile::SaveProfileInt(const char* section, const char* key, int value)
{
    return m_pImpl->SaveNumber(section, key, static_cast<int32_t>(value), NumberText(value), plat::text::ParseInt32);
}

HRESULT CWinIniFile::SaveProfileDWord(const char* section, const char* key, DWORD value)
{
    return m_pImpl->SaveNumber(section, key, static_cast<uint32_t>(value), NumberText(static_cast<int32_t>(value)),
                               plat::text::ParseDWord);
}

HRESULT CWinIniFile::SaveProfileFloat(const char* section, const char* key, float value)
{
    return m_pImpl->SaveNumber(section, key, value, NumberText(value), plat::text::ParseFloat);
}

HRESULT CWinIniFile::SaveProfileDouble(const char* section, const char* key, double value)
{
    return m_pImpl->SaveNumber(section, key, value, NumberText(value), plat::text::ParseDouble);
}

HRESULT CWinIniFile::SaveProfileInt64(const char* section, const char* key, int64_t value)
{
    return m_pImpl->SaveNumber(section, key, value, NumberText(value), plat::text::ParseInt64);
}

HRESULT CWinIniFile::SaveProfileUInt64(const char* section, const char* key, uint64_t value)
{
    return m_pImpl->SaveNumber(section, key, value, NumberText(static_cast<int64_t>(value)), plat::text::ParseUInt64);
}

void CWinIniFile::HoldWrites()
{
    m_pImpl->doc.HoldWrites();
}

HRESULT CWinIniFile::Flush()
{
    return m_pImpl->doc.Flush();
}

int LoadProfileString(const char* section, const char* key, const char* file, const char* def, char* buf, int size)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.LoadProfileString(section, key, def, buf, size);
}

int LoadProfileInt(const char* section, const char* key, const char* file, int def)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.LoadProfileInt(section, key, def);
}

DWORD LoadProfileDWord(const char* section, const char* key, const char* file, DWORD def)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.LoadProfileDWord(section, key, def);
}

float LoadProfileFloat(const char* section, const char* key, const char* file, float def)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.LoadProfileFloat(section, key, def);
}

double LoadProfileDouble(const char* section, const char* key, const char* file, double def)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.LoadProfileDouble(section, key, def);
}

int64_t LoadProfileInt64(const char* section, const char* key, const char* file, int64_t def)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.LoadProfileInt64(section, key, def);
}

uint64_t LoadProfileUInt64(const char* section, const char* key, const char* file, uint64_t def)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.LoadProfileUInt64(section, key, def);
}

HRESULT SaveProfileString(const char* section, const char* key, const char* file, const char* value)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.SaveProfileString(section, key, value);
}

HRESULT SaveProfileInt(const char* section, const char* key, const char* file, int value)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.SaveProfileInt(section, key, value);
}

HRESULT SaveProfileDWord(const char* section, const char* key, const char* file, DWORD value)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.SaveProfileDWord(section, key, value);
}

HRESULT SaveProfileFloat(const char* section, const char* key, const char* file, float value)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.SaveProfileFloat(section, key, value);
}

HRESULT SaveProfileDouble(const char* section, const char* key, const char* file, double value)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.SaveProfileDouble(section, key, value);
}

HRESULT SaveProfileInt64(const char* section, const char* key, const char* file, int64_t value)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.SaveProfileInt64(section, key, value);
}

HRESULT SaveProfileUInt64(const char* section, const char* key, const char* file, uint64_t value)
{
    CWinIniFile ini;
    ini.Init(file);
    return ini.SaveProfileUInt64(section, key, value);
}
