#include "system/core/RunLog.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"
#include "win32/system.h"

namespace
{
TEST(RunLog, FirstLineStartsANewFileAndLaterLinesAppend)
{
    kvtest::TempDir dir;
    dir.WriteFile("log/Run.log", "previous run\n");
    dir.WriteFile("bin/game", "");
    plat::SetModuleFileNameForTest(dir.File("bin/game").c_str());
    RestartRunLogForTest();  // as at the start of a process, whatever logged before

    MirvaneSaveLog("start %d", 1);
    EXPECT_EQ(dir.ReadFile("log/Run.log"), "start 1\n");
    MirvaneSaveLog("%s", "second");
    EXPECT_EQ(dir.ReadFile("log/Run.log"), "start 1\nsecond\n");

    const std::string longText(3000, 'x');
    MirvaneSaveLog("%s", longText.c_str());
    EXPECT_EQ(dir.ReadFile("log/Run.log"), "start 1\nsecond\n" + std::string(2047, 'x') + "\n");

    plat::SetModuleFileNameForTest(nullptr);
    RestartRunLogForTest();
}
}  // namespace
