#include <gtest/gtest.h>

#include <string>

#include "client/hud/player/NUIReLive.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/boards/PresentMng.h"
#include "client/notices/MsgBallClick.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/friends/NUIProposeReply.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
TEST(MsgBallClick, MouseCodes8To11OnlyForKinds9And22)
{
    CNUISkill skill;
    CNUIProposeReply propose;
    CNUITeamAsk ask;
    const char16_t link[] = {0x5678, 0x1234, 0};
    OnMsgBallClick(9, 3, nullptr, -1);
    EXPECT_TRUE(skill.GetCalls().empty());
    OnMsgBallClick(9, 22, link, 2);
    EXPECT_EQ(propose.GetShownID(), 0xFFFFFFFFu);  // nothing stored: nothing shown

    OnMsgBallClick(2, 3, nullptr, -1);
    ASSERT_EQ(skill.GetCalls().size(), 2u);
    EXPECT_EQ(skill.GetCalls()[0].op, "SelectTab");
    EXPECT_EQ(skill.GetCalls()[0].args[0], 0);
    EXPECT_EQ(skill.GetCalls()[1].op, "Show");  // without player data the window stays as it was
    EXPECT_EQ(skill.GetCalls()[1].args[0], 1);
    OnMsgBallClick(2, 24, nullptr, -1);
    OnMsgBallClick(2, 0xFFFFFFFFu, nullptr, -1);
    EXPECT_EQ(skill.GetCalls().size(), 2u);

    // A request link {global id, kind}: code 10 refuses the friend request it names.
    CPlayerData data;
    auto* request = new SApplyInfo;
    request->SetType(3);
    request->SetGlobleID(0x12345678);
    ASSERT_EQ(data.InsertApplyData(request), S_OK);
    const char16_t requestLink[] = {0x5678, 0x1234, 3, 0, 0};
    OnMsgBallClick(10, 9, requestLink, 4);
    EXPECT_EQ(data.GetApplyNum(), 0);
}

TEST(MsgBallClick, KindsOpenTheirWindows)
{
    OnMsgBallClick(2, 4, nullptr, -1);  // no depot yet: nothing
    CUICore core;                       // the depot shows in the UI core's layers
    ASSERT_EQ(core.Build(nullptr), 1);
    CDepotDlg depot;
    OnMsgBallClick(2, 8, nullptr, -1);
    EXPECT_EQ(depot.IsShown(), 1);

    CUIMessageBoxDlg boxes;
    CNUICorps corps;
    const char16_t three[] = {3, 0};
    const char16_t four[] = {4, 0};
    OnMsgBallClick(2, 17, three, -1);
    EXPECT_EQ(corps.GetTab(), 1);
    OnMsgBallClick(2, 17, four, 1);
    EXPECT_EQ(corps.GetTab(), 2);
    EXPECT_EQ(corps.IsShown(), 0);  // no corps: refused with a box
    EXPECT_EQ(boxes.GetMessageBoxNumb(), 2);

    CNUIAttribute attribute;
    OnMsgBallClick(2, 6, nullptr, -1);
    OnMsgBallClick(2, 10, nullptr, -1);
    EXPECT_EQ(attribute.GetCurrentTab(), 0);  // not created: nothing changes
    EXPECT_EQ(attribute.IsShown(), 0);

    kvtest::TempDir dir;
    kvtest::LayoutWriter layouts;
    bagtest::AddBagLayout(layouts);
    bagtest::BagUI ui;
    ui.Build(layouts, dir.File("UIResource.dat"));
    CNUIItem bag;
    ASSERT_EQ(bag.Create(), 1);
    OnMsgBallClick(2, 1, nullptr, -1);  // the special page
    EXPECT_EQ(bag.GetCurTab(), CNUIItem::kSpecialTab);
    EXPECT_EQ(bag.IsShown(), 1);
    OnMsgBallClick(2, 0, nullptr, -1);  // back to a bag page
    EXPECT_EQ(bag.GetCurPanel(), 1);

    {
        CPlayerData data;
        CNUIReLive relive;
        const int32_t offer[3] = {86, 0, 0x41200000};  // scene 86, z 10.0
        relive.SetReliveWait(0, offer);
        OnMsgBallClick(2, 20, nullptr, -1);  // accepts the offer
        EXPECT_EQ(data.GetReliveSceneID(), 86u);
        EXPECT_FLOAT_EQ(data.GetReliveMuPosY(), 10.0f);
        EXPECT_EQ(data.IsRelivePtNew(), 1);
    }

    // A one-unit link gives the id's low half only; nothing is read past it.
    CPresentMng gifts;
    const uint32_t list[4] = {0, 5, 0, 6};
    gifts.SetGiftList(2, list, sizeof list);
    hudtest::DrainSysMessages();
    const char16_t shortLink[] = {0x0001, 0x0001};
    OnMsgBallClick(2, 19, shortLink, 1);
    EXPECT_EQ(gifts.GetChosenGift(), 1);
}
}  // namespace
