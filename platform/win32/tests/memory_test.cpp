#include "win32/memory.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <string>

namespace
{
TEST(Memory, GlobalMemoryStatusExReportsTheMachineOrTheTestFigure)
{
    MEMORYSTATUSEX status{};
    EXPECT_FALSE(GlobalMemoryStatusEx(&status));  // dwLength not set
    EXPECT_FALSE(GlobalMemoryStatusEx(nullptr));
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    const auto pages = static_cast<ULONGLONG>(::sysconf(_SC_PHYS_PAGES));
    const auto pageSize = static_cast<ULONGLONG>(::sysconf(_SC_PAGESIZE));
    EXPECT_EQ(status.ullTotalPhys, pages * pageSize);
    EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
    EXPECT_GE(status.ullTotalPageFile, status.ullTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);

    plat::SetTotalPhysicalMemoryForTest(6000000000ull);  // above 32 bits
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_EQ(status.ullTotalPhys, 6000000000ull);
    EXPECT_EQ(status.ullAvailPhys, 3000000000ull);
    EXPECT_EQ(status.dwMemoryLoad, 50u);
    plat::SetTotalPhysicalMemoryForTest(0);
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_EQ(status.ullTotalPhys, pages * pageSize);
}

TEST(Memory, GlobalMemoryStatusKeepsFiguresAboveFourGigabytes)
{
    GlobalMemoryStatus(nullptr);
    MEMORYSTATUS status;
    std::memset(&status, 0xAB, sizeof status);
    plat::SetTotalPhysicalMemoryForTest(6000000000ull);
    GlobalMemoryStatus(&status);
    plat::SetTotalPhysicalMemoryForTest(0);
    EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_EQ(status.dwTotalPhys, 6000000000ull);
    EXPECT_EQ(status.dwAvailPhys, 3000000000ull);
    EXPECT_EQ(status.dwMemoryLoad, 50u);
    EXPECT_GE(status.dwTotalPageFile, status.dwTotalPhys);
    EXPECT_EQ(status.dwAvailVirtual, (SIZE_T{1} << 47) - 1);
}

TEST(Memory, GlobalBlocksLockCountAndFree)
{
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 6);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(GlobalSize(mem), 6u);
    auto* p = static_cast<char*>(GlobalLock(mem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 6), std::string(6, '\0'));
    std::memcpy(p, "hello", 6);
    EXPECT_EQ(GlobalLock(mem), p);
    EXPECT_TRUE(GlobalUnlock(mem));   // still locked once
    EXPECT_FALSE(GlobalUnlock(mem));  // now unlocked
    EXPECT_FALSE(GlobalUnlock(mem));  // nothing to unlock
    EXPECT_EQ(GlobalFree(mem), nullptr);
    EXPECT_EQ(GlobalFree(mem), mem);  // unknown now
    EXPECT_EQ(GlobalLock(mem), nullptr);
    EXPECT_EQ(GlobalSize(mem), 0u);
}
}  // namespace
