#include <gtest/gtest.h>

#include <vector>

#include "base/time/GameClock.h"
#include "client/hud/NUIPropPickUp.h"
#include "win32/clock.h"

namespace
{
struct SPlaced
{
    int x, y;
};

// Labels 100 x 20 (rows of 22) starting at the given places, arranged on a screen.
std::vector<SPlaced> Arrange(const std::vector<SPlaced>& starts, int width, int height)
{
    CNUIPropPickUp pick;
    for (const SPlaced& p : starts)
    {
        SGroundItemLabel* label = pick.AddLabel();
        label->x = p.x;
        label->y = p.y;
        label->width = 100;
        label->height = 20;
    }
    pick.ArrangeLabels(width, height);
    std::vector<SPlaced> out;
    for (int i = 0; i < pick.GetLabelCount(); ++i) out.push_back({pick.GetLabel(i).x, pick.GetLabel(i).y});
    return out;
}

TEST(PropPickUp, LabelsAtTheSameSpotMoveAsideOrToAnotherRow)
{
    struct Case
    {
        const char* what;
        std::vector<SPlaced> starts;
        int width, height;
        std::vector<SPlaced> placed;
    };
    const Case cases[] = {
        {"right of the row", {{100, 100}, {100, 100}}, 800, 600, {{100, 88}, {203, 88}}},
        {"left of the row", {{650, 100}, {650, 100}}, 800, 600, {{650, 88}, {547, 88}}},
        {"upper half: the row above", {{100, 100}, {100, 100}}, 300, 600, {{100, 88}, {100, 66}}},
        {"lower half: the row below", {{100, 500}, {100, 500}}, 300, 600, {{100, 484}, {100, 506}}},
        {"row 40 and later keep their places", {{100, 900}}, 800, 1000, {{100, 900}}},
    };
    for (const Case& c : cases)
    {
        const std::vector<SPlaced> got = Arrange(c.starts, c.width, c.height);
        ASSERT_EQ(got.size(), c.placed.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(got[i].x, c.placed[i].x) << c.what << " label " << i;
            EXPECT_EQ(got[i].y, c.placed[i].y) << c.what << " label " << i;
        }
    }
}

TEST(PropPickUp, PacingButtonAndLabelLimit)
{
    plat::TestClock clock;
    CGameClock local;
    CGameClock& game = *CGameClock::GetClock();
    game.StartAppClock(1);
    game.Run();
    CNUIPropPickUp pick;
    EXPECT_EQ(pick.IsPickUpReady(), 1);
    pick.StampPickUp();
    clock.Advance(3000);
    game.Run();
    EXPECT_EQ(pick.IsPickUpReady(), 0);  // exactly three seconds is not more
    clock.Advance(100);
    game.Run();
    EXPECT_EQ(pick.IsPickUpReady(), 1);
    game.StartAppClock(0);

    pick.ReceiveMouseMsg(513, 0);
    EXPECT_EQ(pick.IsLeftButtonDown(), 1);
    pick.ReceiveMouseMsg(512, 0);  // a move without the button
    EXPECT_EQ(pick.IsLeftButtonDown(), 0);
    pick.ReceiveMouseMsg(512, 1);
    pick.ReceiveMouseMsg(514, 0);
    EXPECT_EQ(pick.IsLeftButtonDown(), 0);

    for (int i = 0; i < CNUIPropPickUp::kMaxLabels; ++i) ASSERT_NE(pick.AddLabel(), nullptr);
    EXPECT_EQ(pick.AddLabel(), nullptr);  // at most 255 kept
    EXPECT_EQ(pick.CanPickUp(nullptr), 0);
}
}  // namespace
