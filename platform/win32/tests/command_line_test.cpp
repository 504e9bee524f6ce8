#include "win32/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// Run only in a child of the next test: prints the child's own command line.
TEST(CommandLine, DISABLED_PrintsItsOwn)
{
    std::printf("<<%s>>\n", GetCommandLineA());
}

TEST(CommandLine, JoinsTheArgumentsQuotingBlanks)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=*PrintsItsOwn 'two words' '' -sysDetector";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string out;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, child)) out.append(buffer, n);
    pclose(child);
    const size_t start = out.find("<<"), end = out.find(">>");
    ASSERT_NE(start, std::string::npos) << out;
    const std::string line = out.substr(start + 2, end - start - 2);
    EXPECT_EQ(line,
              self + " --gtest_also_run_disabled_tests --gtest_filter=*PrintsItsOwn \"two words\" \"\" -sysDetector");
}

TEST(CommandLine, TakesAnOverride)
{
    const std::string real = GetCommandLineA();
    ASSERT_FALSE(real.empty());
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
