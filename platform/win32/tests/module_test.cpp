#include "win32/module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/last_error.h"

namespace
{
INT_PTR ModuleTestAnswer()
{
    return 42;
}

std::u16string SystemFile(const char16_t* name)
{
    char16_t folder[300];
    const UINT n = GetSystemDirectoryW(folder, 300);
    return std::u16string(folder, n) + u"\\" + name;
}
}  // namespace

TEST(Module, SystemDirectoryAndVersion)
{
    char16_t buf[32];
    EXPECT_EQ(GetSystemDirectoryW(buf, 32), 19u);
    EXPECT_EQ(std::u16string(buf), u"C:\\Windows\\system32");
    EXPECT_EQ(GetSystemDirectoryW(buf, 19), 20u);  // too small: the size needed
    EXPECT_EQ(GetSystemDirectoryW(nullptr, 0), 20u);

    EXPECT_EQ(GetVersion() & 0x80000000u, 0u);
    EXPECT_EQ(GetVersion() & 0xFFFF, 0x0105u);
    plat::VersionTest_Use9x(true);
    EXPECT_NE(GetVersion() & 0x80000000u, 0u);
    plat::VersionTest_Use9x(false);
}

TEST(Module, OnlyBuiltinModulesLoad)
{
    plat::RegisterBuiltinModule("Test32.DLL", {{"Answer", reinterpret_cast<FARPROC>(&ModuleTestAnswer)}});
    HMODULE m = LoadLibraryW(SystemFile(u"test32.dll").c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(LoadLibraryW(u"TEST32.dll"), m);  // counted twice
    FARPROC answer = GetProcAddress(m, "Answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(reinterpret_cast<INT_PTR (*)()>(answer)(), 42);
    EXPECT_EQ(GetProcAddress(m, "answer"), nullptr);  // names keep their case
    EXPECT_EQ(GetProcAddress(m, reinterpret_cast<LPCSTR>(uintptr_t(1))), nullptr);
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_NE(GetProcAddress(m, "Answer"), nullptr);
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(GetProcAddress(m, "Answer"), nullptr);  // unloaded
    EXPECT_FALSE(FreeLibrary(m));

    // Other folders, unknown names and withdrawn modules fail.
    for (const char16_t* bad : {u"C:\\evil.dll", u"C:\\evil\\test32.dll", u"..\\test32.dll", u"", u"test32.dl"})
    {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(bad), nullptr) << std::string(bad, bad + std::u16string(bad).size());
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    plat::ModuleTest_Withdraw("test32.dll", true);
    EXPECT_EQ(LoadLibraryW(u"test32.dll"), nullptr);
    plat::ModuleTest_Withdraw("test32.dll", false);
    m = LoadLibraryW(u"test32.dll");
    EXPECT_NE(m, nullptr);
    FreeLibrary(m);
}

// The version resource is the file's first fixed version record at a 4-byte boundary.
TEST(Module, VersionLibraryReadsTheFixedVersionRecord)
{
    HMODULE v = LoadLibraryW(SystemFile(u"version.dll").c_str());
    ASSERT_NE(v, nullptr);
    auto size = reinterpret_cast<DWORD (*)(LPCSTR, DWORD*)>(GetProcAddress(v, "GetFileVersionInfoSizeA"));
    auto info = reinterpret_cast<BOOL (*)(LPCSTR, DWORD, DWORD, LPVOID)>(GetProcAddress(v, "GetFileVersionInfoA"));
    auto query = reinterpret_cast<BOOL (*)(LPCVOID, LPCSTR, LPVOID*, UINT*)>(GetProcAddress(v, "VerQueryValueA"));
    ASSERT_TRUE(size && info && query);

    kvtest::TempDir dir;
    // A record off the 4-byte grid and a wrong structure version come first: both are skipped.
    kvtest::Bytes b;
    b.u8(0).u32(0xFEEF04BD).u32(0x00010000).u8(0).u8(0).u8(0);
    b.u32(0xFEEF04BD).u32(0x00020000);
    b.u32(0xFEEF04BD).u32(0x00010000).u32(0x00010002).u32(0x00030004).u32(0x00050006).u32(0x00070008);
    for (int i = 0; i < 7; ++i) b.u32(0);
    b.u32(0xFEEF04BD).u32(0x00010000).u32(9).u32(9);
    const std::string bytes(reinterpret_cast<const char*>(b.data()), b.size());
    dir.WriteFile("prog.exe", bytes);
    dir.WriteFile("plain.exe", "no record here");
    dir.WriteFile("short.exe", bytes.substr(0, 60));
    const std::string prog = dir.File("prog.exe");

    DWORD handle = 7;
    EXPECT_EQ(size(prog.c_str(), &handle), kFixedVersionInfoBytes);
    EXPECT_EQ(handle, 0u);
    uint32_t block[13] = {};
    ASSERT_TRUE(info(prog.c_str(), 0, sizeof(block), block));
    EXPECT_EQ(block[2], 0x00010002u);
    EXPECT_EQ(block[5], 0x00070008u);
    LPVOID out = nullptr;
    UINT len = 0;
    ASSERT_TRUE(query(block, "\\", &out, &len));
    EXPECT_EQ(out, static_cast<LPVOID>(block));
    EXPECT_EQ(len, kFixedVersionInfoBytes);
    EXPECT_FALSE(query(block, "\\StringFileInfo", &out, &len));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(len, 0u);
    EXPECT_FALSE(info(prog.c_str(), 0, sizeof(block) - 1, block));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    for (const char* name : {"plain.exe", "short.exe", "missing.exe"})
    {
        handle = 7;
        EXPECT_EQ(size(dir.File(name).c_str(), &handle), 0u) << name;
        EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND) << name;
        EXPECT_FALSE(info(dir.File(name).c_str(), 0, sizeof(block), block)) << name;
    }
    const char junk[52] = "no";
    EXPECT_FALSE(query(junk, "\\", &out, &len));
    EXPECT_TRUE(FreeLibrary(v));
    plat::ModuleTest_Withdraw("version.dll", true);
    EXPECT_EQ(LoadLibraryW(u"version.dll"), nullptr);
    plat::ModuleTest_Withdraw("version.dll", false);
}

// The 8-bit form names the same modules; a byte above 127 never matches one.
TEST(Module, EightBitNamesLoadTheSameModules)
{
    plat::RegisterBuiltinModule("Test8.dll", {{"Answer", reinterpret_cast<FARPROC>(&ModuleTestAnswer)}});
    HMODULE m = LoadLibraryA("TEST8.DLL");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(LoadLibraryW(u"test8.dll"), m);
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_TRUE(FreeLibrary(m));
    for (const char* bad : {"..\\test8.dll", "test8.dll\xb0", "", static_cast<const char*>(nullptr)})
    {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(bad), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
}
