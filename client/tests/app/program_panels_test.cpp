// The program driven as a person drives it (client/tests/support/program_session.h), through
// the in-game shell's panels: every key and button of the quick bar, the command bar, the open-system buttons and the radar that opens a panel: each opened the way a person opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "client/tests/support/program_session.h"

namespace
{
using clienttest::ProgramSession;
using clienttest::SXInputRun;
using clienttest::kInputStepBound;
using clienttest::kInputStartBound;

void SaveShot(ProgramSession& program, const std::string& name)
{
    const kvtest::XwdImage shot = std::getenv("PANELS_ROOT") ? program.ScreenShot() : program.Shot();
    std::ofstream out("/tmp/panels_shots/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
    for (uint32_t y = 0; y < shot.height; ++y)
        for (uint32_t x = 0; x < shot.width; ++x)
        {
            const uint32_t c = shot.At(x, y);
            const char rgb[3] = {static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
            out.write(rgb, 3);
        }
}

TEST(ProgramPanelsTest, Explore)
{
    REQUIRE_X_INPUT_TOOLS();
    SXInputRun run;
    run.mouseButtonMode = 1;
    ProgramSession program(run);
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound));
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound)) << program.Output();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    SaveShot(program, "00_world");
    const char* script = std::getenv("PANELS_SCRIPT");
    std::ifstream in(script ? script : "/tmp/panels_script.txt");
    std::string line;
    int n = 1;
    while (std::getline(in, line))
    {
        if (line.empty()) continue;
        const std::string verb = line.substr(0, line.find(' '));
        const std::string rest = line.substr(line.find(' ') + 1);
        if (verb == "key")
            program.Key(rest);
        else if (verb == "click")
        {
            int x = 0, y = 0;
            std::sscanf(rest.c_str(), "%d %d", &x, &y);
            program.MoveTo(POINT{x + 1, y});
            program.MoveTo(POINT{x, y});
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            program.Click();
        }
        else if (verb == "rclick")
        {
            int x = 0, y = 0;
            std::sscanf(rest.c_str(), "%d %d", &x, &y);
            program.MoveTo(POINT{x + 1, y});
            program.MoveTo(POINT{x, y});
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            program.Click(3);
        }
        else if (verb == "park")
            program.Park();
        else if (verb == "wait")
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(rest)));
        else if (verb == "shot")
        {
            char num[8];
            std::snprintf(num, sizeof num, "%02d_", n++);
            SaveShot(program, num + rest);
        }
    }
    std::ofstream("/tmp/panels_shots/output.txt") << program.Output();
}
}  // namespace
