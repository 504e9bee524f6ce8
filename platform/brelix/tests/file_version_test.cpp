#include "brelix/FileVersion.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/system.h"

namespace
{
// Restores the real program path when a test ends.
struct ModulePathGuard
{
    explicit ModulePathGuard(const std::string& path) { plat::SetModuleFileNameForTest(path.c_str()); }
    ~ModulePathGuard() { plat::SetModuleFileNameForTest(nullptr); }
};
}  // namespace

TEST(FileVersion, ReadsTheFixedVersionBlockOfAProgramFile)
{
    kvtest::TempDir dir;
    // Padding, a signature without the structure version (ignored), an unaligned
    // signature (ignored), then the real block.
    kvtest::Bytes b;
    b.u32(0x11111111).u32(0xFEEF04BD).u32(0x00020000).u8(0).u32(0xFEEF04BD).u8(0).u8(0).u8(0);
    b.u32(0xFEEF04BD).u32(0x00010000).u32(0x00020003).u32(0x00040576).u32(0);
    dir.WriteFile("bin/Server.exe", std::string(b.vec().begin(), b.vec().end()));
    ModulePathGuard guard(dir.File("bin/test"));

    SFileVersion v;
    EXPECT_EQ(BX_GetModuleVersion("Server.exe", &v), S_OK);  // looked up beside the program
    EXPECT_EQ(v.dwFileVersionMS, 0x00020003u);
    EXPECT_EQ(v.dwFileVersionLS, 0x00040576u);

    SFileVersion w;
    EXPECT_EQ(BX_GetModuleVersion(dir.File("bin/Server.exe").c_str(), &w), S_OK);
    EXPECT_EQ(w.dwFileVersionLS, 0x00040576u);
}

TEST(FileVersion, AbsentFileOrBlockGivesZerosAndAFailure)
{
    kvtest::TempDir dir;
    dir.WriteFile("bin/Plain.exe", "no version here");
    ModulePathGuard guard(dir.File("bin/test"));

    SFileVersion v{7, 8};
    EXPECT_LT(BX_GetModuleVersion("MirvaneServerEx2.exe", &v), 0);
    EXPECT_EQ(v.dwFileVersionMS, 0u);
    EXPECT_EQ(v.dwFileVersionLS, 0u);

    v = {7, 8};
    EXPECT_LT(BX_GetModuleVersion("Plain.exe", &v), 0);
    EXPECT_EQ(v.dwFileVersionMS, 0u);
    EXPECT_EQ(v.dwFileVersionLS, 0u);

    EXPECT_EQ(BX_GetModuleVersion(nullptr, &v), E_INVALIDARG);
    EXPECT_EQ(BX_GetModuleVersion("Plain.exe", nullptr), E_INVALIDARG);
}
