#include "system/core/AppRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/temp_dir.h"

namespace
{
class AppRegistry : public testing::Test
{
protected:
    void SetUp() override { plat::SetRegistryFile(m_dir.File("registry.ini").c_str()); }
    void TearDown() override { plat::SetRegistryFile(nullptr); }

    void SetString(const char* name, const std::string& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, GetAppKeyName(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }

    kvtest::TempDir m_dir;
};

TEST_F(AppRegistry, KeyNameIsTheProductsOwn)
{
    EXPECT_STREQ(GetAppKeyName(), "SOFTWARE\\Mirvane\\Mirvane \\OnLine");
}

TEST_F(AppRegistry, ReadsAStringAndLeavesTheBufferWhenMissing)
{
    SetString("InstallPath", "C:\\Game");
    char buffer[256];
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(GetMirvaneRegKeyValue("InstallPath", buffer, HKEY_LOCAL_MACHINE), 1);
    EXPECT_STREQ(buffer, "C:\\Game");

    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(GetRegKeyValue("SOFTWARE\\Nobody", "InstallPath", buffer, HKEY_LOCAL_MACHINE), 0);
    EXPECT_EQ(GetMirvaneRegKeyValue("Missing", buffer, HKEY_LOCAL_MACHINE), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(buffer[255], '#');
}

TEST_F(AppRegistry, ALongValueFillsAtMostTheBuffer)
{
    SetString("Long", std::string(400, 'a'));
    char buffer[257];
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(GetMirvaneRegKeyValue("Long", buffer, HKEY_LOCAL_MACHINE), 1);
    EXPECT_EQ(std::string(buffer), std::string(255, 'a'));
    EXPECT_EQ(buffer[256], '#');
}
}  // namespace
