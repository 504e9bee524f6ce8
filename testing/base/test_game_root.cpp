// A game root of each test's own. Every test of a program that links this library runs with
// the module file name defaulting to "<root>/bin/test" in a temporary folder made for that
// test (and outside the tests, in set-ups of environments and suites, in one made for the
// program), so code that finds the game's folders from the program's (the module manager's
// paths and language, the run log, the network log) reads and writes there and never in the
// folder above the build's programs, which is a person's game root once scripts/run.sh ran
// that build. A test that sets a module file name of its own keeps it; setting null comes
// back to the test's root.

#include <gtest/gtest.h>

#include <memory>

#include "testing/temp_dir.h"
#include "win32/system.h"

namespace
{
class GameRootListener : public testing::EmptyTestEventListener
{
    void OnTestProgramStart(const testing::UnitTest&) override { m_program = Made(); }
    void OnTestStart(const testing::TestInfo&) override { m_test = Made(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        Use(*m_program);
        m_test.reset();
    }
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        plat::SetDefaultModuleFileNameForTest(nullptr);
        m_program.reset();
    }

    static void Use(const kvtest::TempDir& root)
    {
        plat::SetDefaultModuleFileNameForTest(root.File("bin/test").c_str());
    }
    static std::unique_ptr<kvtest::TempDir> Made()
    {
        auto root = std::make_unique<kvtest::TempDir>();
        root->WriteFile("bin/test", "");
        Use(*root);
        return root;
    }

    std::unique_ptr<kvtest::TempDir> m_program;
    std::unique_ptr<kvtest::TempDir> m_test;
};
}  // namespace

// Named by the library's link options, so that every program linking it takes this file.
extern "C" const int kvtest_game_root_listener = []
{
    testing::UnitTest::GetInstance()->listeners().Append(new GameRootListener);
    return 1;
}();
