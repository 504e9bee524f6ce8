#include "win32/ini_document.h"

#include <unordered_map>

#include "win32/text_parse.h"
#include "win32/whole_file.h"

namespace plat
{
namespace
{
struct SectionIndex
{
    size_t header = 0;                             // line of the first "[name]"
    size_t end = 0;                                // line after the section's block
    std::vector<size_t> order;                     // lines of the keys' first occurrences
    std::unordered_map<std::string, size_t> keys;  // folded key -> line of its first occurrence
};

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view KeyOf(std::string_view line)
{
    std::string_view t = text::TrimBlanks(line);
    return text::TrimBlanks(t.substr(0, text::FindAscii(t, '=')));
}

// Value part of a "key=value" line: trimmed, one pair of enclosing quotes removed.
std::string_view ValueOf(std::string_view line)
{
    std::string_view t = text::TrimBlanks(line);
    std::string_view v = text::TrimBlanks(t.substr(text::FindAscii(t, '=') + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

std::string EncodeValue(std::string_view v)
{
    bool quote = !v.empty() && (text::IsBlank(v.front()) || text::IsBlank(v.back()) ||
                                (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
    return quote ? "\"" + std::string(v) + "\"" : std::string(v);
}

std::string_view SectionNameOf(std::string_view header)
{
    std::string_view t = text::TrimBlanks(header);
    return text::TrimBlanks(t.substr(1, text::FindAscii(t, ']') - 1));
}
}  // namespace

struct IniDocument::Impl
{
    std::string path;
    std::vector<std::string> lines;
    bool crlf = true;
    bool finalEol = true;
    bool loaded = false;                                     // the file was read
    bool held = false;                                       // writes wait for Flush
    bool unsaved = false;                                    // the lines differ from the file
    std::vector<size_t> order;                               // header lines of the sections
    std::unordered_map<std::string, SectionIndex> sections;  // folded name -> first block

    void Split(const std::string& data)
    {
        lines.clear();
        size_t nl = data.find('\n');
        crlf = data.empty() || nl == std::string::npos || (nl > 0 && data[nl - 1] == '\r');
        finalEol = data.empty() || data.back() == '\n';
        size_t pos = 0;
        while (pos < data.size())
        {
            size_t e = data.find('\n', pos);
            if (e == std::string::npos) e = data.size();
            size_t len = e - pos;
            if (len > 0 && data[pos + len - 1] == '\r') --len;
            lines.emplace_back(data, pos, len);
            pos = e + 1;
        }
    }

    void Index()
    {
        sections.clear();
        order.clear();
        SectionIndex* open = nullptr;     // block whose end is still to be found
        SectionIndex* current = nullptr;  // block that takes keys
        for (size_t i = 0; i < lines.size(); ++i)
        {
            std::string_view t = text::TrimBlanks(lines[i]);
            if (t.empty() || t[0] == ';' || t[0] == '#') continue;
            if (t[0] == '[')
            {
                if (open) open->end = i;
                open = current = nullptr;
                if (text::FindAscii(t, ']') == std::string_view::npos) continue;
                auto [it, inserted] = sections.try_emplace(text::FoldKey(SectionNameOf(t)));
                if (inserted)
                {
                    it->second.header = i;
                    order.push_back(i);
                    open = current = &it->second;
                }
                continue;
            }
            if (!current || text::FindAscii(t, '=') == std::string_view::npos) continue;
            std::string_view key = KeyOf(t);
            if (!key.empty() && current->keys.try_emplace(text::FoldKey(key), i).second) current->order.push_back(i);
        }
        if (open) open->end = lines.size();
    }

    const SectionIndex* FindSection(const char* section) const
    {
        if (!section) return nullptr;
        auto it = sections.find(text::FoldKey(text::TrimBlanks(section)));
        return it == sections.end() ? nullptr : &it->second;
    }

    std::optional<size_t> FindKeyLine(const SectionIndex* s, std::string_view key) const
    {
        if (!s) return std::nullopt;
        auto it = s->keys.find(text::FoldKey(text::TrimBlanks(key)));
        if (it == s->keys.end()) return std::nullopt;
        return it->second;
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

    // Reads the file before its first change; false when it exists but cannot be read.
    bool EnsureLoaded()
    {
        if (loaded) return true;
        std::string data;
        if (wholefile::ReadAll(path, data))
        {
            Split(data);
            Index();
            loaded = true;
            return true;
        }
        return !wholefile::Exists(path);
    }

    HRESULT Commit(std::vector<std::string>& next)
    {
        bool wasFinal = finalEol;
        if (lines.empty()) finalEol = true;
        if (held)
        {
            lines.swap(next);
            Index();
            loaded = true;
            unsaved = true;
            return S_OK;
        }
        if (!wholefile::WriteAll(path, Join(next)))
        {
            finalEol = wasFinal;
            return E_FAIL;
        }
        lines.swap(next);
        Index();
        loaded = true;
        unsaved = false;
        return S_OK;
    }

    HRESULT Save()
    {
        if (!wholefile::WriteAll(path, Join(lines))) return E_FAIL;
        unsaved = false;
        return S_OK;
    }
};

IniDocument::IniDocument() : m_pImpl(std::make_unique<Impl>()) {}
IniDocument::~IniDocument() = default;

bool IniDocument::Load(std::string_view path)
{
    *m_pImpl = Impl();
    m_pImpl->path = path;
    std::string data;
    if (!wholefile::ReadAll(path, data)) return false;
    m_pImpl->Split(data);
    m_pImpl->Index();
    m_pImpl->loaded = true;
    return true;
}

const std::string& IniDocument::Path() const
{
    return m_pImpl->path;
}

std::optional<std::string_view> IniDocument::Find(const char* section, const char* key) const
{
    if (!key) return std::nullopt;
    auto line = m_pImpl->FindKeyLine(m_pImpl->FindSection(section), key);
    if (!line) return std::nullopt;
    return ValueOf(m_pImpl->lines[*line]);
}

std::vector<std::string> IniDocument::Sections() const
{
    std::vector<std::string> out;
    for (size_t line : m_pImpl->order) out.emplace_back(SectionNameOf(m_pImpl->lines[line]));
    return out;
}

std::vector<std::string> IniDocument::Keys(const char* section) const
{
    std::vector<std::string> out;
    if (const SectionIndex* s = m_pImpl->FindSection(section))
        for (size_t line : s->order) out.emplace_back(KeyOf(m_pImpl->lines[line]));
    return out;
}

namespace
{
// The ']' written after the name must close it (a name ending in a GBK lead byte would
// take it as its second byte).
bool IsSectionName(std::string_view sec)
{
    const std::string closed = std::string(sec) + ']';
    return !HasLineBreak(sec) && text::FindAscii(closed, ']') == sec.size();
}
}  // namespace

HRESULT IniDocument::AddSection(const char* section)
{
    Impl& d = *m_pImpl;
    if (!section) return E_INVALIDARG;
    std::string_view sec = text::TrimBlanks(section);
    if (!IsSectionName(sec)) return E_INVALIDARG;
    if (d.path.empty() || !d.EnsureLoaded()) return E_FAIL;
    if (d.FindSection(section)) return S_OK;
    std::vector<std::string> next = d.lines;
    if (!next.empty() && !text::TrimBlanks(next.back()).empty()) next.emplace_back();
    next.push_back("[" + std::string(sec) + "]");
    return d.Commit(next);
}

HRESULT IniDocument::Save(const char* section, const char* key, std::string_view value)
{
    Impl& d = *m_pImpl;
    if (!section || !key) return E_INVALIDARG;
    std::string_view sec = text::TrimBlanks(section);
    std::string_view k = text::TrimBlanks(key);
    if (!IsSectionName(sec)) return E_INVALIDARG;
    if (k.empty() || HasLineBreak(k) || text::FindAscii(k, '=') != std::string_view::npos || k[0] == ';' ||
        k[0] == '#' || k[0] == '[')
        return E_INVALIDARG;
    if (HasLineBreak(value)) return E_INVALIDARG;
    if (d.path.empty() || !d.EnsureLoaded()) return E_FAIL;

    std::string encoded = EncodeValue(value);
    const SectionIndex* s = d.FindSection(section);
    if (auto line = d.FindKeyLine(s, k))
    {
        if (ValueOf(d.lines[*line]) == value) return S_OK;  // it reads back as it is
        std::string replaced = std::string(KeyOf(d.lines[*line])) + "=" + encoded;
        if (d.held)
        {
            // The line's place and key stay: the index holds.
            d.lines[*line].swap(replaced);
            d.unsaved = true;
            return S_OK;
        }
        std::vector<std::string> next = d.lines;
        next[*line].swap(replaced);
        return d.Commit(next);
    }
    std::vector<std::string> next = d.lines;
    if (s)
    {
        size_t at = s->end;
        while (at > s->header + 1 && text::TrimBlanks(next[at - 1]).empty()) --at;
        next.insert(next.begin() + static_cast<ptrdiff_t>(at), std::string(k) + "=" + encoded);
    }
    else
    {
        if (!next.empty() && !text::TrimBlanks(next.back()).empty()) next.emplace_back();
        next.push_back("[" + std::string(sec) + "]");
        next.push_back(std::string(k) + "=" + encoded);
    }
    return d.Commit(next);
}

void IniDocument::HoldWrites()
{
    m_pImpl->held = true;
}

HRESULT IniDocument::Flush()
{
    Impl& d = *m_pImpl;
    d.held = false;
    if (!d.unsaved) return S_OK;
    return d.Save();
}

HRESULT IniDocument::Remove(const char* section, const char* key)
{
    Impl& d = *m_pImpl;
    if (!section) return E_INVALIDARG;
    if (d.path.empty() || !d.EnsureLoaded()) return E_FAIL;
    const SectionIndex* s = d.FindSection(section);
    if (!s) return S_OK;
    std::vector<std::string> next = d.lines;
    if (key)
    {
        auto line = d.FindKeyLine(s, key);
        if (!line) return S_OK;
        next.erase(next.begin() + static_cast<ptrdiff_t>(*line));
    }
    else
        next.erase(next.begin() + static_cast<ptrdiff_t>(s->header), next.begin() + static_cast<ptrdiff_t>(s->end));
    return d.Commit(next);
}
}  // namespace plat
