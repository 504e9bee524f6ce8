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

TEST(ProgramTradeTest, Scratch)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{-1, -1};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Output();
    const POINT grocer = clienttest::GrocerFigure(program.Shot());
    std::printf("grocer %d %d\n", static_cast<int>(grocer.x), static_cast<int>(grocer.y));
    program.MoveTo(POINT{grocer.x + 1, grocer.y});
    program.MoveTo(grocer);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    program.MoveTo(POINT{grocer.x + 1, grocer.y});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    program.Click();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    TradeShot(program, "talk");
    program.MoveTo(POINT{200 + 60, 180 + 154 + 8});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    program.Click();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    TradeShot(program, "shop");
    program.MoveTo(POINT{61, 167});
    program.MoveTo(POINT{60, 166});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    program.Click();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    TradeShot(program, "numinput");
    program.Key("BackSpace");
    program.Type("3");
    program.Key("Return");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    TradeShot(program, "bought");
    {
        const POINT ok = program.FaceMiddle(datakit::kClientOkFace);
        if (ok.x >= 0) program.ClickFace(ok, datakit::kClientOkFace);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    TradeShot(program, "bought2");
    program.MoveTo(POINT{99, 475});
    program.MoveTo(POINT{98, 474});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    program.Click();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    program.MoveTo(POINT{440, 165});
    program.MoveTo(POINT{439, 164});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    program.Click();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    TradeShot(program, "sold");
    program.MoveTo(POINT{365, 113});
    program.MoveTo(POINT{364, 112});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    program.Click();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    TradeShot(program, "closed");
    {
        std::string packets;
        for (const kvtest::WirePacket& p : program.Received())
            for (size_t at = 0; p.kind == 0 && at + 10 <= p.data.size();)
            {
                const size_t len = p.data[at] | p.data[at + 1] << 8;
                if (len < 10) break;
                packets += " " + std::to_string(p.data[at + 2] | p.data[at + 3] << 8);
                at += len;
            }
        std::printf("received:%s\n", packets.c_str());
    }
}
