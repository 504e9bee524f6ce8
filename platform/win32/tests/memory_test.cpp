#include "win32/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
}  // namespace
