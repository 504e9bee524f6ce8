#include "win32/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(CommandLine, JoinsTheProcessArgumentsAndTakesAnOverride)
{
    const std::string real = GetCommandLineA();
    // The test program's own path comes first; gtest's arguments, if any, follow.
    ASSERT_FALSE(real.empty());
    EXPECT_NE(real.find("kvwin32_tests"), std::string::npos) << real;

    plat::SetCommandLineForTest("QuvSetup.exe -sysDetector");
    const char* first = GetCommandLineA();
    EXPECT_STREQ(first, "QuvSetup.exe -sysDetector");
    plat::SetCommandLineForTest("other");
    EXPECT_STREQ(GetCommandLineA(), "other");
    EXPECT_STREQ(first, "QuvSetup.exe -sysDetector");  // an earlier answer stays readable
    plat::SetCommandLineForTest(nullptr);
    EXPECT_EQ(std::string(GetCommandLineA()), real);
}
}  // namespace
