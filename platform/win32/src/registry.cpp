#include "win32/registry.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "win32/ini_document.h"
#include "win32/text_parse.h"

struct HKEY__
{
    std::string path;  // full path from the root
};

namespace
{
constexpr size_t kMaxStringBytes = 255;

struct Registry
{
    std::mutex lock;
    std::string file = "registry.ini";
    std::unique_ptr<plat::IniDocument> doc;  // read at first use
    std::unordered_map<HKEY, std::unique_ptr<HKEY__>> open;

    plat::IniDocument& Doc()
    {
        if (!doc)
        {
            doc = std::make_unique<plat::IniDocument>();
            doc->Load(file);
        }
        return *doc;
    }
};

Registry& TheRegistry()
{
    static Registry r;
    return r;
}

std::optional<std::string> RootName(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    if (key == HKEY_USERS) return "HKEY_USERS";
    return std::nullopt;
}

// Path of an open or predefined key; nothing for an unknown handle. Caller holds the lock.
std::optional<std::string> PathOf(Registry& r, HKEY key)
{
    if (auto root = RootName(key)) return root;
    auto it = r.open.find(key);
    if (it == r.open.end()) return std::nullopt;
    return it->second->path;
}

// "a\\b\\" -> "a\\b"; empty components are dropped. Nothing for a name that cannot be a
// section of the file.
std::optional<std::string> Join(const std::string& base, const char* sub)
{
    std::string out = base;
    std::string_view rest = sub ? sub : "";
    while (!rest.empty())
    {
        size_t cut = plat::text::FindAscii(rest, '\\');
        std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (part.empty()) continue;
        if (part.find_first_of("\r\n") != std::string_view::npos ||
            plat::text::FindAscii(part, ']') != std::string_view::npos)
            return std::nullopt;
        out += '\\';
        out += part;
    }
    return out;
}

bool KeyExists(plat::IniDocument& doc, const std::string& path)
{
    if (path.find('\\') == std::string::npos) return true;  // a root
    const std::string folded = plat::text::FoldKey(path);
    for (const std::string& s : doc.Sections())
    {
        std::string f = plat::text::FoldKey(s);
        if (f == folded ||
            (f.size() > folded.size() && f.compare(0, folded.size(), folded) == 0 && f[folded.size()] == '\\'))
            return true;
    }
    return false;
}

std::string ValueName(const char* name)
{
    return (name && *name) ? std::string(name) : std::string("@");
}

HKEY NewHandle(Registry& r, std::string path)
{
    auto h = std::make_unique<HKEY__>();
    h->path = std::move(path);
    HKEY key = h.get();
    r.open.emplace(key, std::move(h));
    return key;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes a stored value into its type and bytes; false for a line the layer did not write.
bool Decode(std::string_view text, DWORD& type, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (text.substr(0, 3) == "sz:")
    {
        type = REG_SZ;
        std::string_view s = text.substr(3);
        bytes.assign(s.begin(), s.end());
        bytes.push_back(0);
        return true;
    }
    if (text.substr(0, 6) == "dword:")
    {
        type = REG_DWORD;
        DWORD v = 0;
        std::string_view s = text.substr(6);
        if (s.empty() || s.size() > 8) return false;
        for (char c : s)
        {
            int d = HexDigit(c);
            if (d < 0) return false;
            v = (v << 4) | static_cast<DWORD>(d);
        }
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
        return true;
    }
    std::string_view s;
    if (text.substr(0, 4) == "hex:")
    {
        type = REG_BINARY;
        s = text.substr(4);
    }
    else if (text.substr(0, 4) == "hex(")
    {
        size_t close = text.find("):");
        if (close == std::string_view::npos) return false;
        type = 0;
        for (char c : text.substr(4, close - 4))
        {
            int d = HexDigit(c);
            if (d < 0) return false;
            type = (type << 4) | static_cast<DWORD>(d);
        }
        s = text.substr(close + 2);
    }
    else
        return false;
    for (size_t i = 0; i < s.size();)
    {
        if (i + 2 > s.size() || HexDigit(s[i]) < 0 || HexDigit(s[i + 1]) < 0) return false;
        bytes.push_back(static_cast<BYTE>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1])));
        i += 2;
        if (i < s.size() && s[i++] != ',') return false;
    }
    return true;
}

std::optional<std::string> Encode(DWORD type, const BYTE* data, DWORD size)
{
    char buf[16];
    if (type == REG_SZ)
    {
        std::string s(reinterpret_cast<const char*>(data), size);
        s = s.substr(0, s.find('\0'));
        if (s.find_first_of("\r\n") != std::string::npos) return std::nullopt;
        return "sz:" + s;
    }
    if (type == REG_DWORD)
    {
        if (size != 4) return std::nullopt;
        DWORD v = static_cast<DWORD>(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24));
        std::snprintf(buf, sizeof(buf), "%08X", v);
        return std::string("dword:") + buf;
    }
    std::string out;
    if (type == REG_BINARY)
        out = "hex:";
    else
    {
        std::snprintf(buf, sizeof(buf), "%X", type);
        out = std::string("hex(") + buf + "):";
    }
    for (DWORD i = 0; i < size; ++i)
    {
        std::snprintf(buf, sizeof(buf), i ? ",%02x" : "%02x", data[i]);
        out += buf;
    }
    return out;
}

LONG OpenKey(HKEY key, LPCSTR subKey, PHKEY result, bool create, DWORD* disposition)
{
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto base = PathOf(r, key);
    if (!base) return ERROR_INVALID_HANDLE;
    auto path = Join(*base, subKey);
    if (!path) return create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
    plat::IniDocument& doc = r.Doc();
    bool exists = KeyExists(doc, *path);
    if (!exists && !create) return ERROR_FILE_NOT_FOUND;
    if (!exists && doc.AddSection(path->c_str()) != S_OK) return ERROR_ACCESS_DENIED;
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(r, *path);
    return ERROR_SUCCESS;
}
}  // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    return OpenKey(key, subKey, result, false, nullptr);
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, void*, PHKEY result, DWORD* disposition)
{
    return OpenKey(key, subKey, result, true, disposition);
}

LONG RegCloseKey(HKEY key)
{
    if (RootName(key)) return ERROR_SUCCESS;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    return r.open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto base = PathOf(r, key);
    if (!base) return ERROR_INVALID_HANDLE;
    auto path = Join(*base, subKey);
    if (!path) return ERROR_FILE_NOT_FOUND;
    if (path->find('\\') == std::string::npos) return ERROR_ACCESS_DENIED;
    plat::IniDocument& doc = r.Doc();
    if (!KeyExists(doc, *path)) return ERROR_FILE_NOT_FOUND;
    const std::string folded = plat::text::FoldKey(*path);
    std::vector<std::string> blocks;
    for (const std::string& s : doc.Sections())
    {
        const std::string f = plat::text::FoldKey(s);
        if (f == folded)
            blocks.push_back(s);
        else if (f.size() > folded.size() && f.compare(0, folded.size(), folded) == 0 && f[folded.size()] == '\\')
            return ERROR_ACCESS_DENIED;
    }
    for (const std::string& s : blocks)
        if (doc.Remove(s.c_str(), nullptr) != S_OK) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD*, DWORD* type, LPBYTE data, DWORD* dataSize)
{
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto path = PathOf(r, key);
    if (!path) return ERROR_INVALID_HANDLE;
    auto stored = r.Doc().Find(path->c_str(), ValueName(name).c_str());
    DWORD t = REG_NONE;
    std::vector<BYTE> bytes;
    if (!stored || !Decode(*stored, t, bytes)) return ERROR_FILE_NOT_FOUND;
    if (t == REG_SZ && bytes.size() > kMaxStringBytes + 1)
    {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1);
        bytes.resize(plat::text::GbkPrefixLength(text, kMaxStringBytes));
        bytes.push_back(0);
    }
    if (type) *type = t;
    if (!dataSize) return ERROR_SUCCESS;
    DWORD need = static_cast<DWORD>(bytes.size());
    DWORD have = *dataSize;
    *dataSize = need;
    if (!data) return ERROR_SUCCESS;
    if (have >= need)
    {
        std::memcpy(data, bytes.data(), need);
        return ERROR_SUCCESS;
    }
    if (t == REG_SZ && have > 0)
    {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1);
        size_t n = plat::text::GbkPrefixLength(text, have - 1);
        std::memcpy(data, bytes.data(), n);
        data[n] = 0;
    }
    return ERROR_MORE_DATA;
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    static const BYTE kEmpty[1] = {0};
    auto encoded = Encode(type, data ? data : kEmpty, data ? dataSize : 0);
    if (!encoded) return ERROR_INVALID_PARAMETER;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto path = PathOf(r, key);
    if (!path) return ERROR_INVALID_HANDLE;
    HRESULT hr = r.Doc().Save(path->c_str(), ValueName(name).c_str(), *encoded);
    if (hr == E_INVALIDARG) return ERROR_INVALID_PARAMETER;
    return hr == S_OK ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

namespace plat
{
void SetRegistryFile(const char* path)
{
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    r.file = path ? path : "registry.ini";
    r.doc.reset();
}
}  // namespace plat
