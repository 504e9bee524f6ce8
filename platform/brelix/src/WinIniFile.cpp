#include "brelix/WinIniFile.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "HostFile.h"
#include "TextParse.h"

namespace
{
struct SectionIndex
{
    size_t header = 0;                             // line of the first "[name]"
    size_t end = 0;                                // line after the section's block
    std::unordered_map<std::string, size_t> keys;  // folded key -> line of its first occurrence
};

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Value part of a "key=value" line: trimmed, one pair of enclosing quotes removed.
std::string_view ValueOf(std::string_view line)
{
    std::string_view t = bxtext::TrimBlanks(line);
    std::string_view v = bxtext::TrimBlanks(t.substr(bxtext::FindAscii(t, '=') + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

std::string EncodeValue(std::string_view v)
{
    bool quote = !v.empty() && (bxtext::IsBlank(v.front()) || bxtext::IsBlank(v.back()) ||
                                (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
    return quote ? "\"" + std::string(v) + "\"" : std::string(v);
}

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
    std::string path;
    std::vector<std::string> lines;
    bool crlf = true;
    bool finalEol = true;
    bool loaded = false;                                     // the file was read
    std::unordered_map<std::string, SectionIndex> sections;  // folded name -> first block

    void Split(const std::string& text)
    {
        lines.clear();
        size_t nl = text.find('\n');
        crlf = text.empty() || nl == std::string::npos || (nl > 0 && text[nl - 1] == '\r');
        finalEol = text.empty() || text.back() == '\n';
        size_t pos = 0;
        while (pos < text.size())
        {
            size_t e = text.find('\n', pos);
            if (e == std::string::npos) e = text.size();
            size_t len = e - pos;
            if (len > 0 && text[pos + len - 1] == '\r') --len;
            lines.emplace_back(text, pos, len);
            pos = e + 1;
        }
    }

    void Index()
    {
        sections.clear();
        SectionIndex* open = nullptr;     // block whose end is still to be found
        SectionIndex* current = nullptr;  // block that takes keys
        for (size_t i = 0; i < lines.size(); ++i)
        {
            std::string_view t = bxtext::TrimBlanks(lines[i]);
            if (t.empty() || t[0] == ';' || t[0] == '#') continue;
            if (t[0] == '[')
            {
                if (open) open->end = i;
                open = current = nullptr;
                size_t close = bxtext::FindAscii(t, ']');
                if (close == std::string_view::npos) continue;
                std::string name = bxtext::FoldKey(bxtext::TrimBlanks(t.substr(1, close - 1)));
                auto [it, inserted] = sections.try_emplace(std::move(name));
                if (inserted)
                {
                    it->second.header = i;
                    open = current = &it->second;
                }
                continue;
            }
            if (!current) continue;
            size_t eq = bxtext::FindAscii(t, '=');
            if (eq == std::string_view::npos) continue;
            std::string_view key = bxtext::TrimBlanks(t.substr(0, eq));
            if (!key.empty()) current->keys.try_emplace(bxtext::FoldKey(key), i);
        }
        if (open) open->end = lines.size();
    }

    const SectionIndex* FindSection(const char* section) const
    {
        if (!section) return nullptr;
        auto it = sections.find(bxtext::FoldKey(bxtext::TrimBlanks(section)));
        return it == sections.end() ? nullptr : &it->second;
    }

    std::optional<std::string_view> Find(const char* section, const char* key) const
    {
        const SectionIndex* s = FindSection(section);
        if (!s || !key) return std::nullopt;
        auto it = s->keys.find(bxtext::FoldKey(bxtext::TrimBlanks(key)));
        if (it == s->keys.end()) return std::nullopt;
        return ValueOf(lines[it->second]);
    }

    std::string Join(const std::vector<std::string>& ls) const
    {
        const char* eol = crlf ? "\r\n" : "\n";
        std::string out;
        for (size_t i = 0; i < ls.size(); ++i)
        {
            out += ls[i];
            if (i + 1 < ls.size() || finalEol) out += eol;
        }
        return out;
    }

    HRESULT Save(const char* section, const char* key, std::string_view value)
    {
        if (!section || !key) return E_INVALIDARG;
        std::string_view sec = bxtext::TrimBlanks(section);
        std::string_view k = bxtext::TrimBlanks(key);
        // The ']' written after the name must close it (a name ending in a GBK lead byte
        // would take it as its second byte).
        const std::string closed = std::string(sec) + ']';
        if (HasLineBreak(sec) || bxtext::FindAscii(closed, ']') != sec.size()) return E_INVALIDARG;
        if (k.empty() || HasLineBreak(k) || bxtext::FindAscii(k, '=') != std::string_view::npos || k[0] == ';' ||
            k[0] == '#' || k[0] == '[')
            return E_INVALIDARG;
        if (HasLineBreak(value)) return E_INVALIDARG;
        if (path.empty()) return E_FAIL;
        if (!loaded)
        {
            // Never replace a file that exists but could not be read.
            std::string text;
            if (bxfile::ReadAll(path, text))
            {
                Split(text);
                Index();
                loaded = true;
            }
            else if (bxfile::Exists(path))
                return E_FAIL;
        }

        std::vector<std::string> next = lines;
        std::string encoded = EncodeValue(value);
        const SectionIndex* s = FindSection(section);
        if (s)
        {
            auto it = s->keys.find(bxtext::FoldKey(k));
            if (it != s->keys.end())
            {
                std::string_view old = bxtext::TrimBlanks(lines[it->second]);
                std::string_view oldKey = bxtext::TrimBlanks(old.substr(0, bxtext::FindAscii(old, '=')));
                next[it->second] = std::string(oldKey) + "=" + encoded;
            }
            else
            {
                size_t at = s->end;
                while (at > s->header + 1 && bxtext::TrimBlanks(next[at - 1]).empty()) --at;
                next.insert(next.begin() + static_cast<ptrdiff_t>(at), std::string(k) + "=" + encoded);
            }
        }
        else
        {
            if (!next.empty() && !bxtext::TrimBlanks(next.back()).empty()) next.emplace_back();
            next.push_back("[" + std::string(sec) + "]");
            next.push_back(std::string(k) + "=" + encoded);
        }
        bool wasFinal = finalEol;
        if (lines.empty()) finalEol = true;
        if (!bxfile::WriteAll(path, Join(next)))
        {
            finalEol = wasFinal;
            return E_FAIL;
        }
        lines.swap(next);
        Index();
        loaded = true;
        return S_OK;
    }
};

CWinIniFile::CWinIniFile() : m_pImpl(std::make_unique<Impl>()) {}
CWinIniFile::~CWinIniFile() = default;

HRESULT CWinIniFile::Init(const char* path)
{
    *m_pImpl = Impl();
    if (!path) return E_INVALIDARG;
    m_pImpl->path = path;
    std::string text;
    if (!bxfile::ReadAll(path, text)) return E_FAIL;
    m_pImpl->Split(text);
    m_pImpl->Index();
    m_pImpl->loaded = true;
    return S_OK;
}

const char* CWinIniFile::GetFileName() const
{
    return m_pImpl->path.c_str();
}

int CWinIniFile::LoadProfileString(const char* section, const char* key, const char* def, char* buf, int size) const
{
    if (!buf || size <= 0) return 0;
    auto v = m_pImpl->Find(section, key);
    std::string_view src = v ? *v : std::string_view(def ? def : "");
    size_t n = 0, limit = static_cast<size_t>(size) - 1;
    while (n < src.size() && n < limit)
    {
        size_t step = (bxtext::IsGbkLead(src[n]) && n + 1 < src.size()) ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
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
    return v && bxtext::ParseInt32(*v, out) ? out : def;
}

DWORD CWinIniFile::LoadProfileDWord(const char* section, const char* key, DWORD def) const
{
    uint32_t out;
    auto v = m_pImpl->Find(section, key);
    return v && bxtext::ParseDWord(*v, out) ? out : def;
}

float CWinIniFile::LoadProfileFloat(const char* section, const char* key, float def) const
{
    float out;
    auto v = m_pImpl->Find(section, key);
    return v && bxtext::ParseFloat(*v, out) ? out : def;
}

double CWinIniFile::LoadProfileDouble(const char* section, const char* key, double def) const
{
    double out;
    auto v = m_pImpl->Find(section, key);
    return v && bxtext::ParseDouble(*v, out) ? out : def;
}

int64_t CWinIniFile::LoadProfileInt64(const char* section, const char* key, int64_t def) const
{
    int64_t out;
    auto v = m_pImpl->Find(section, key);
    return v && bxtext::ParseInt64(*v, out) ? out : def;
}

uint64_t CWinIniFile::LoadProfileUInt64(const char* section, const char* key, uint64_t def) const
{
    uint64_t out;
    auto v = m_pImpl->Find(section, key);
    return v && bxtext::ParseUInt64(*v, out) ? out : def;
}

HRESULT CWinIniFile::SaveProfileString(const char* section, const char* key, const char* value)
{
    return m_pImpl->Save(section, key, value ? value : "");
}

HRESULT CWinIniFile::SaveProfileInt(const char* section, const char* key, int value)
{
    return m_pImpl->Save(section, key, NumberText(value));
}

HRESULT CWinIniFile::SaveProfileDWord(const char* section, const char* key, DWORD value)
{
    return m_pImpl->Save(section, key, NumberText(static_cast<int32_t>(value)));
}

HRESULT CWinIniFile::SaveProfileFloat(const char* section, const char* key, float value)
{
    return m_pImpl->Save(section, key, NumberText(value));
}

HRESULT CWinIniFile::SaveProfileDouble(const char* section, const char* key, double value)
{
    return m_pImpl->Save(section, key, NumberText(value));
}

HRESULT CWinIniFile::SaveProfileInt64(const char* section, const char* key, int64_t value)
{
    return m_pImpl->Save(section, key, NumberText(value));
}

HRESULT CWinIniFile::SaveProfileUInt64(const char* section, const char* key, uint64_t value)
{
    return m_pImpl->Save(section, key, NumberText(static_cast<int64_t>(value)));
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
