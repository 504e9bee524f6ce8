#include "win32/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/temp_dir.h"

namespace
{
struct RegistryFile
{
    kvtest::TempDir dir;
    std::string path = dir.File("registry.ini");
    RegistryFile() { plat::SetRegistryFile(path.c_str()); }
    ~RegistryFile() { plat::SetRegistryFile(nullptr); }
};

TEST(Registry, ValuesSurviveARestartOfTheLayer)
{
    RegistryFile reg;
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Game", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Game", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const char text[] = "C:\\Game \xD6\xD0";
    const BYTE dword[4] = {0x78, 0x56, 0x34, 0x12};
    const BYTE blob[3] = {0x00, 0xFF, 0x0A};
    EXPECT_EQ(RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "Version", 0, REG_DWORD, dword, 4), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, nullptr, 0, REG_BINARY, blob, 3), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "Bad", 0, REG_SZ, reinterpret_cast<const BYTE*>("a\nb"), 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    plat::SetRegistryFile(reg.path.c_str());  // as a restarted program
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\game", 0, KEY_READ, &key), ERROR_SUCCESS);
    char buf[64];
    DWORD type = 0, size = sizeof(buf);
    ASSERT_EQ(RegQueryValueExA(key, "path", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, sizeof(text));
    EXPECT_STREQ(buf, text);
    DWORD v = 0;
    size = sizeof(v);
    ASSERT_EQ(RegQueryValueExA(key, "Version", nullptr, &type, reinterpret_cast<LPBYTE>(&v), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(v, 0x12345678u);
    BYTE got[3] = {};
    size = sizeof(got);
    ASSERT_EQ(RegQueryValueExA(key, "", nullptr, &type, got, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::memcmp(got, blob, 3), 0);
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, got, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    // A key above an existing one exists too; the file is the documented text.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(kvtest::ReadWholeFile(reg.path),
              "[HKEY_LOCAL_MACHINE\\Software\\Game]\r\nPath=sz:C:\\Game \xD6\xD0\r\nVersion=dword:12345678\r\n"
              "@=hex:00,ff,0a\r\n");
}

TEST(Registry, StringReadsAreCappedAndAlwaysTerminated)
{
    RegistryFile reg;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "S", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    const std::string longText(300, 'x');
    ASSERT_EQ(RegSetValueExA(key, "Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.c_str()), 301),
              ERROR_SUCCESS);
    char buf[400];
    DWORD size = sizeof(buf);
    ASSERT_EQ(RegQueryValueExA(key, "Long", nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(std::strlen(buf), 255u);

    char small[8];
    std::memset(small, 'z', sizeof(small));
    size = sizeof(small);
    EXPECT_EQ(RegQueryValueExA(key, "Long", nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 256u);
    EXPECT_STREQ(small, "xxxxxxx");
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Long", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 256u);
    RegCloseKey(key);
    EXPECT_EQ(RegQueryValueExA(reinterpret_cast<HKEY>(&size), "Long", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
}

TEST(Registry, DeletingAKeyNeedsNoKeysBelowIt)
{
    RegistryFile reg;
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const DWORD one = 1;
    RegSetValueExA(key, "V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "software\\a\\b"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A\\B"), ERROR_FILE_NOT_FOUND);
    plat::SetRegistryFile(reg.path.c_str());  // the file holds the deletion
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A\\B", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}
}  // namespace
