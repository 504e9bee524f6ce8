#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/time/GameClock.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/items/bag/NUIItem.h"
#include "client/tests/support/hud_player_world.h"
#include "objects/battle/ItemObj.h"
#include "system/camera/GameEye.h"
#include "ui/core/CursorManager.h"
#include "ui/core/UICore.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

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

TEST(PropPickUp, MouseButtonAndLabelLimit)
{
    CNUIPropPickUp pick;
    pick.ReceiveMsg(513, 0, 0);
    EXPECT_EQ(pick.IsLeftButtonDown(), 1);
    pick.ReceiveMsg(512, 0, 0);  // a move without the button
    EXPECT_EQ(pick.IsLeftButtonDown(), 0);
    pick.ReceiveMsg(512, 1, 0);
    EXPECT_EQ(pick.IsLeftButtonDown(), 1);
    pick.ReceiveMsg(514, 0, 0);
    EXPECT_EQ(pick.IsLeftButtonDown(), 0);

    for (int i = 0; i < CNUIPropPickUp::kMaxLabels; ++i) ASSERT_NE(pick.AddLabel(), nullptr);
    EXPECT_EQ(pick.AddLabel(), nullptr);  // at most 255 kept
    EXPECT_EQ(pick.CanPickUp(nullptr), 0);
}

// An item lying on the ground with its label text.
class GroundItem : public CItemObj
{
public:
    explicit GroundItem(const char16_t* name)
    {
        m_nObjType = 2012;
        SetTootips(name);
    }
};

// The player at (10.5, 10.5) with a camera on it; gold (always pickable) lies at the player's
// feet, a sword (the bag, with no page in hand, refuses it) two units off in x and z, a third
// item 40 units away.
class PickUpWorld : public hudtest::HudPlayerWorld
{
protected:
    PickUpWorld()
    {
        m_mng.Build();
        m_mng.EnterState(MODULE_GAME);
        m_gold.SetMoney(5);
        m_world.Place(&m_gold, 10.5f, 10.5f);
        m_world.Place(&m_sword, 12.5f, 12.5f);
        m_world.Place(&m_far, 10.5f, 50.5f);
        m_savedUI = g_CfgMirvane.m_UI;
        g_CfgMirvane.m_UI.ui_LimitView = 0;  // the eye stands where it is put
        const D3DXVECTOR3 look(10.5f, 0.0f, 10.5f);
        m_eye.ApplyViewingFrustumSettings();
        m_eye.InitLookAtPos(&look);
        m_eye.PitchTo(0.0f);
        m_eye.ZoomTo(10.0f);
        m_eye.YawTo(1.5707964f);
        m_eye.FrameMove();
        m_game.StartAppClock(1);
        m_game.Run();
        SetAlt(false);
        LoadTexts({15349});
    }
    ~PickUpWorld() override
    {
        SetAlt(false);
        g_CfgMirvane.m_UI = m_savedUI;
        m_game.StartAppClock(0);
    }
    void SetAlt(bool down)
    {
        plat::SetKeyDown(18, down);
        m_mng.GetKBMng()->Refresh();
    }
    void Advance(uint64_t ms)
    {
        m_clock.Advance(ms);
        m_game.Run();
    }
    // The pick-up commands sent: their targets.
    static std::vector<uint32_t> PickedUp()
    {
        std::vector<uint32_t> targets;
        for (const auto& s : playertest::DrainSent())
            if (s.id == 18107 && s.words.size() == 3 && s.words[0] == 167) targets.push_back(s.words[2]);
        return targets;
    }
    void MouseOnLabel(int i)
    {
        const SGroundItemLabel& label = m_pick.GetLabel(i);
        CUICore::s_info.x = label.x + label.width / 2;
        CUICore::s_info.y = label.y + label.height / 2;
    }

    plat::TestClock m_clock;
    CGameClock& m_game = *CGameClock::GetClock();
    CGameEye m_eye;
    GroundItem m_gold{u"Gold"};
    GroundItem m_sword{u"Sword"};
    GroundItem m_far{u"Far"};
    CNUIPropPickUp m_pick;
    SConfigUI m_savedUI;
};

TEST_F(PickUpWorld, AltOrTheSwitchShowsTheLabelsOfTheItemsAround)
{
    m_pick.Open();
    m_pick.Render(0, 0);
    EXPECT_EQ(m_pick.GetLabelCount(), 0);  // only the hovered item's label, none built
    EXPECT_EQ(m_pick.IsHooked(), 1);

    for (int way = 0; way < 2; ++way)
    {
        SetAlt(way == 0);
        g_CfgMirvane.m_UI.ui_AllwaysDisplayItemInfo = way == 1;
        m_pick.Render(0, 0);
        ASSERT_EQ(m_pick.GetLabelCount(), 2) << way;  // the far item is outside +-32 units
        std::vector<uint32_t> crids;
        for (int i = 0; i < 2; ++i)
        {
            const SGroundItemLabel& label = m_pick.GetLabel(i);
            crids.push_back(label.crid);
            EXPECT_EQ(label.height, 24);
            EXPECT_EQ(label.width, 22);  // name width (no font here) + 22
            EXPECT_EQ(label.backColor, CNUIPropPickUp::kBackColor);
            EXPECT_EQ(label.alwaysPickable, label.crid == m_gold.GetCRID() ? 1 : 0);
        }
        EXPECT_NE(crids[0], crids[1]);
        // Arranged: the two labels never overlap.
        const SGroundItemLabel& a = m_pick.GetLabel(0);
        const SGroundItemLabel& b = m_pick.GetLabel(1);
        EXPECT_TRUE(a.y != b.y || a.x + a.width < b.x || b.x + b.width < a.x);
    }
    g_CfgMirvane.m_UI.ui_AllwaysDisplayItemInfo = 0;
    SetAlt(false);
    m_pick.Render(0, 0);
    m_pick.Close();
    EXPECT_EQ(m_pick.IsHooked(), 0);
}

TEST_F(PickUpWorld, APressOnALabelPicksItUpOnceOrRefuses)
{
    CCursorManager cursors;
    SetAlt(true);
    m_pick.Render(0, 0);
    ASSERT_EQ(m_pick.GetLabelCount(), 2);
    const int gold = m_pick.GetLabel(0).crid == m_gold.GetCRID() ? 0 : 1;
    PickedUp();

    MouseOnLabel(gold);
    m_pick.Render(0, 0);
    EXPECT_EQ(m_pick.IsPickFlag(), 1);
    EXPECT_EQ(m_pick.GetHoveredCRID(), m_gold.GetCRID());
    EXPECT_EQ(m_pick.GetLabel(gold).backColor, CNUIPropPickUp::kHoverBackColor);
    EXPECT_EQ(m_pick.GetLabel(gold).textColor, 0xFFFFFFFFu);
    EXPECT_TRUE(PickedUp().empty());  // hovering alone picks nothing
    m_pick.LogicChild(CUICore::s_info);
    EXPECT_EQ(CUIWndBase::GetScreenFocus(), &m_pick);  // the world does not see the click

    m_pick.ReceiveMsg(513, 1, 0);
    m_pick.Render(0, 0);
    m_pick.Render(0, 0);  // the button still held: no second pick-up
    EXPECT_EQ(PickedUp(), std::vector<uint32_t>{m_gold.GetCRID()});
    EXPECT_EQ(m_pick.IsLeftButtonDown(), 0);

    // The sword does not fit: refused, the press is used up all the same.
    MouseOnLabel(1 - gold);
    m_pick.ReceiveMsg(513, 1, 0);
    m_pick.Render(0, 0);
    EXPECT_TRUE(PickedUp().empty());
    EXPECT_EQ(m_pick.IsLeftButtonDown(), 0);

    // Away from every label nothing is hovered.
    CUICore::s_info.x = 5;
    CUICore::s_info.y = 5;
    m_pick.Render(0, 0);
    EXPECT_EQ(m_pick.IsPickFlag(), 0);
    EXPECT_EQ(m_pick.GetHoveredCRID(), 0xFFFFFFFFu);
    m_pick.LogicChild(CUICore::s_info);
    EXPECT_EQ(CUIWndBase::GetScreenFocus(), nullptr);  // the other windows get the mouse back
}

// The labels are kept from frame to frame; after each change of what they show, or of Alt and
// the always-show switch, they equal labels built afresh, a lit label goes back to its
// colours, and an item freed meanwhile is never read.
TEST_F(PickUpWorld, KeptLabelsFollowEveryChangeOfWhatTheyShow)
{
    CCursorManager cursors;
    SetAlt(true);
    CUICore::s_info.x = 5;
    CUICore::s_info.y = 5;
    auto expectFresh = [&](const char* step)
    {
        SCOPED_TRACE(step);
        CNUIPropPickUp fresh;
        fresh.BuildLabels();
        ASSERT_EQ(m_pick.GetLabelCount(), fresh.GetLabelCount());
        for (int i = 0; i < fresh.GetLabelCount(); ++i)
        {
            const SGroundItemLabel& kept = m_pick.GetLabel(i);
            const SGroundItemLabel& made = fresh.GetLabel(i);
            EXPECT_EQ(kept.crid, made.crid);
            EXPECT_EQ(kept.x, made.x);
            EXPECT_EQ(kept.y, made.y);
            EXPECT_EQ(kept.name, made.name);
            EXPECT_EQ(kept.textColor, made.textColor);
            EXPECT_EQ(kept.backColor, made.backColor);
        }
    };
    m_pick.Render(0, 0);
    expectFresh("first frame");
    m_pick.Render(0, 0);
    expectFresh("nothing changed");

    MouseOnLabel(0);
    m_pick.Render(0, 0);
    EXPECT_EQ(m_pick.GetLabel(0).backColor, CNUIPropPickUp::kHoverBackColor);
    CUICore::s_info.x = 5;
    CUICore::s_info.y = 5;
    m_pick.Render(0, 0);
    expectFresh("the hover left");

    auto extra = std::make_unique<GroundItem>(u"Extra");
    auto spare = std::make_unique<GroundItem>(u"Spare");
    const struct
    {
        const char* step;
        std::function<void()> change;
    } changes[] = {
        {"items dropped",
         [&]
         {
             m_world.Place(extra.get(), 11.5f, 8.5f);
             m_world.Place(spare.get(), 9.5f, 12.5f);
         }},
        {"an item moved", [&] { m_sword.SetPos(13.5f, 11.5f, 1); }},
        {"the item of the first label moved", [&] { m_gold.SetPos(10.5f, 11.5f, 1); }},
        {"an item renamed", [&] { m_sword.SetTootips(u"Long sword"); }},
        {"an item moved while Alt was up, then the always-show switch",
         [&]
         {
             SetAlt(false);
             m_pick.Render(0, 0);
             m_gold.SetPos(10.5f, 12.5f, 1);
             g_CfgMirvane.m_UI.ui_AllwaysDisplayItemInfo = 1;
         }},
        {"the camera turned",
         [&]
         {
             m_eye.YawTo(1.0f);
             m_eye.FrameMove();
         }},
        {"the player moved", [&] { m_player.SetPos(11.0f, 10.5f, 1); }},
        {"an item taken off the map", [&] { extra->OutFromMap(&m_world.Map()); }},
        {"an item freed", [&] { spare.reset(); }},
    };
    for (const auto& c : changes)
    {
        c.change();
        m_pick.Render(0, 0);
        expectFresh(c.step);
    }
}

TEST_F(PickUpWorld, TheCommandTakesTheNearestItemWithThreeSecondPacing)
{
    CNUIItem bag;
    EXPECT_EQ(m_pick.IsPickUpReady(), 1);
    m_pick.PickUpNearest();
    EXPECT_EQ(PickedUp(), std::vector<uint32_t>{m_gold.GetCRID()});
    EXPECT_EQ(m_pick.IsPickUpReady(), 0);
    Advance(3000);
    EXPECT_EQ(m_pick.IsPickUpReady(), 0);  // exactly three seconds is not more
    Advance(100);
    EXPECT_EQ(m_pick.IsPickUpReady(), 1);

    // Right after a bag use the command does nothing at all.
    bag.SetLastUseTime(CNUIItem::GameSeconds());
    m_pick.PickUpNearest();
    EXPECT_TRUE(PickedUp().empty());
    EXPECT_TRUE(TakeBalls().empty());
    Advance(3100);

    // The sword is the nearest now: refused with ball 15349.
    m_player.SetPos(12.5f, 12.5f, 1);
    m_pick.PickUpNearest();
    EXPECT_TRUE(PickedUp().empty());
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{hudtest::TextOf(15349)});
    EXPECT_EQ(m_pick.IsPickUpReady(), 1);
}
}  // namespace
