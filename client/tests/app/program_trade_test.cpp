// The program driven as a person drives it (client/tests/support/program_session.h), through
// the bag, NPC shop and dialogue, number input, depot, trade, stall and horse-bag windows: each opened the way a person
// opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include <thread>

#include "client/tests/support/program_session.h"
#include "client/tests/support/trade_windows.h"
#include "testing/game_server_trade.h"

namespace
{
using clienttest::kInputStepBound;
using clienttest::ProgramSession;
using clienttest::SXInputRun;
void TradeShot(ProgramSession& p, const char* name)
{
    clienttest::SaveShotPpm(p.Shot(), std::string("/tmp/trade_shots/") + name + ".ppm");
}
}  // namespace

namespace
{
void TradeClickAt(ProgramSession& program, POINT p, int button = 1)
{
    program.MoveTo(POINT{p.x + 1, p.y + 1});
    program.MoveTo(p);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    program.Click(button);
    std::this_thread::sleep_for(std::chrono::seconds(2));
}
}  // namespace

TEST(ProgramTradeTest, Scratch)
{
    REQUIRE_X_INPUT_TOOLS();
    SXInputRun run;
    run.mouseButtonMode = 1;
    ProgramSession program(run);
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{-1, -1};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Output();
    program.Park();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    program.ClickFace(POINT{530, 424}, datakit::kClientButtonFace);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    TradeShot(program, "trademode");
    TradeClickAt(program, POINT{725, 355});
    TradeShot(program, "trade");
    TradeClickAt(program, POINT{79, 164}, 3);
    TradeShot(program, "trade2");
    TradeClickAt(program, POINT{346, 408});
    TradeShot(program, "trade3");
    TradeClickAt(program, POINT{426, 408});
    TradeShot(program, "trade4");
    {
        std::string packets;
        for (const kvtest::WirePacket& p : program.Received())
            for (size_t at = 0; p.kind == 0 && at + 10 <= p.data.size();)
            {
                const size_t len = p.data[at] | p.data[at + 1] << 8;
                if (len < 10) break;
                const int id = p.data[at + 2] | p.data[at + 3] << 8;
                if (id == 4278 || id == 4531) { at += len; continue; }
                packets += " " + std::to_string(id) + "/" + std::to_string(p.data[at + 4] | p.data[at + 5] << 8);
                if (id == 4212 || id == 4213 || id == 18107 || id == 4235)
                    for (size_t b = at + 10; b < at + len && b < at + 40; b += 4)
                        packets += ":" + std::to_string(p.data[b] | p.data[b + 1] << 8 | p.data[b + 2] << 16 |
                                                        uint32_t{p.data[b + 3]} << 24);
                at += len;
            }
        std::printf("received:%s\n", packets.c_str());
    }
}
