#include "win32/module.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "win32/last_error.h"
#include "win32/whole_file.h"

namespace
{
constexpr char16_t kSystemDirectory[] = u"C:\\Windows\\system32";

struct ModuleRec
{
    std::vector<plat::BuiltinExport> exports;
    bool withdrawn = false;
    int loads = 0;
};

struct ModuleTable
{
    std::mutex lock;
    std::map<std::string, std::unique_ptr<ModuleRec>> byName;  // lower-case file name
};

ModuleTable& Modules()
{
    static ModuleTable table;
    return table;
}

bool g_use9x = false;

char ModuleFold(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char(c - u'A' + 'a') : char(c);
}

std::string LowerName(const char* name)
{
    std::string s;
    for (; name && *name; ++name) s.push_back(ModuleFold(char16_t(static_cast<unsigned char>(*name))));
    return s;
}

// The lower-case file name of a path whose folder is none or the system folder; empty for
// anything else (another folder, characters outside ASCII).
std::string BuiltinName(const char16_t* path)
{
    std::u16string p(path);
    for (char16_t& c : p)
        if (c == u'/') c = u'\\';
    const size_t slash = p.rfind(u'\\');
    std::string name;
    for (size_t i = slash == std::u16string::npos ? 0 : slash + 1; i < p.size(); ++i)
    {
        if (p[i] >= 0x80 || p[i] == 0) return {};
        name.push_back(ModuleFold(p[i]));
    }
    if (slash == std::u16string::npos) return name;
    const std::u16string folder = p.substr(0, slash);
    const std::u16string system = kSystemDirectory;
    if (folder.size() != system.size()) return {};
    for (size_t i = 0; i < folder.size(); ++i)
        if (ModuleFold(folder[i]) != ModuleFold(system[i])) return {};
    return name;
}

ModuleRec* FindLoaded(ModuleTable& t, HMODULE module)
{
    for (auto& [name, rec] : t.byName)
        if (rec.get() == module && rec->loads > 0) return rec.get();
    return nullptr;
}

const bool kVersionModuleRegistered = []
{
    plat::RegisterBuiltinModule("version.dll",
                                {{"VerQueryValueA", reinterpret_cast<FARPROC>(&VerQueryValueA)},
                                 {"GetFileVersionInfoA", reinterpret_cast<FARPROC>(&GetFileVersionInfoA)},
                                 {"GetFileVersionInfoSizeA", reinterpret_cast<FARPROC>(&GetFileVersionInfoSizeA)}});
    return true;
}();
}  // namespace

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    (void)kVersionModuleRegistered;
    const std::string name = fileName ? BuiltinName(fileName) : std::string();
    ModuleTable& t = Modules();
    std::lock_guard guard(t.lock);
    auto it = t.byName.find(name);
    if (name.empty() || it == t.byName.end() || it->second->withdrawn)
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    ++it->second->loads;
    return it->second.get();
}

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (!fileName)
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::u16string wide;
    for (const char* p = fileName; *p; ++p)
    {
        const auto byte = static_cast<unsigned char>(*p);
        wide.push_back(byte < 0x80 ? char16_t(byte) : char16_t(0xFFFD));
    }
    return LoadLibraryW(wide.c_str());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    if (reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;  // ordinals are not exported
    ModuleTable& t = Modules();
    std::lock_guard guard(t.lock);
    const ModuleRec* rec = FindLoaded(t, module);
    if (rec)
        for (const plat::BuiltinExport& e : rec->exports)
            if (std::string(e.name) == name) return e.proc;
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    ModuleTable& t = Modules();
    std::lock_guard guard(t.lock);
    ModuleRec* rec = FindLoaded(t, module);
    if (!rec) return FALSE;
    --rec->loads;
    return TRUE;
}

UINT GetSystemDirectoryW(LPWSTR buffer, UINT size)
{
    const UINT length = UINT(std::size(kSystemDirectory) - 1);
    if (!buffer || size <= length) return length + 1;
    std::copy(kSystemDirectory, kSystemDirectory + length + 1, buffer);
    return length;
}

DWORD GetVersion()
{
    return g_use9x ? 0xC0000A04u : 0x0A280105u;
}

namespace
{
constexpr uint32_t kFixedVersionSignature = 0xFEEF04BDu;
constexpr uint32_t kFixedVersionStructure = 0x00010000u;

uint32_t VersionWord(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

bool StartsWithFixedVersion(const unsigned char* p)
{
    return VersionWord(p) == kFixedVersionSignature && VersionWord(p + 4) == kFixedVersionStructure;
}

// The file's first fixed version record; false without one.
bool FindFixedVersion(LPCSTR file, unsigned char (&out)[kFixedVersionInfoBytes])
{
    std::string bytes;
    if (!file || !plat::wholefile::ReadAll(file, bytes)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t at = 0; at + kFixedVersionInfoBytes <= bytes.size(); at += 4)
    {
        if (!StartsWithFixedVersion(data + at)) continue;
        std::memcpy(out, data + at, kFixedVersionInfoBytes);
        return true;
    }
    return false;
}
}  // namespace

BOOL GetFileVersionInfoA(LPCSTR file, DWORD, DWORD size, LPVOID data)
{
    unsigned char record[kFixedVersionInfoBytes];
    if (!FindFixedVersion(file, record))
    {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    if (!data || size < kFixedVersionInfoBytes)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, record, kFixedVersionInfoBytes);
    return TRUE;
}

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle)
{
    if (handle) *handle = 0;
    unsigned char record[kFixedVersionInfoBytes];
    if (!FindFixedVersion(file, record))
    {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    return kFixedVersionInfoBytes;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length)
{
    if (buffer) *buffer = nullptr;
    if (length) *length = 0;
    if (!block || !subBlock || !buffer || !length || std::strcmp(subBlock, "\\") != 0) return FALSE;
    if (!StartsWithFixedVersion(static_cast<const unsigned char*>(block))) return FALSE;
    *buffer = const_cast<LPVOID>(block);
    *length = kFixedVersionInfoBytes;
    return TRUE;
}

namespace plat
{
void RegisterBuiltinModule(const char* fileName, std::vector<BuiltinExport> exports)
{
    const std::string name = LowerName(fileName);
    if (name.empty()) return;
    ModuleTable& t = Modules();
    std::lock_guard guard(t.lock);
    auto& rec = t.byName[name];
    if (!rec) rec = std::make_unique<ModuleRec>();
    rec->exports = std::move(exports);
}

void ModuleTest_Withdraw(const char* fileName, bool withdrawn)
{
    ModuleTable& t = Modules();
    std::lock_guard guard(t.lock);
    auto it = t.byName.find(LowerName(fileName));
    if (it != t.byName.end()) it->second->withdrawn = withdrawn;
}

void VersionTest_Use9x(bool use9x)
{
    g_use9x = use9x;
}
}  // namespace plat
