#include <gtest/gtest.h>

#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "system/command/GameCommand.h"
#include "system/scene/GridObjFormLib.h"

namespace
{
using objtest::World;

// A ram that keeps the orders it is given.
class OrderedBumper : public CBumper
{
public:
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        orders.push_back(cmd.m_dwCmdID);
        return CBumper::ReceiveCmd(cmd);
    }
    std::vector<DWORD> orders;
};

TEST(BumperBuilding, AMoveOrderFoldsItAndTheRamTakesTheOrder)
{
    World world;
    CGameObjBuilder builder;
    OrderedBumper bumper;
    ASSERT_EQ(bumper.Build(), S_OK);
    world.Place(&bumper, 6.5f, 6.5f);
    // A ram is a scene receiver, as the object builder makes it.
    g_CRTable.RemoveCmdReceiver(bumper.GetCRID());
    g_CRTable.AddCmdReceiver_TypeGS_GenID(&bumper, 0);
    CBumperBuilding* building = bumper.GetBuilding();
    ASSERT_NE(building, nullptr);
    // Without an expand mesh the ram hands over at once.
    ASSERT_EQ(bumper.Expand(1, 0, 0, 0.0f, nullptr, nullptr), 1);
    ASSERT_EQ(building->GetScene(), &world.Scene());

    SGameCommand fold;
    fold.m_dwCmdID = 174;
    EXPECT_EQ(building->ReceiveCmd(fold), 0);  // a fold alone changes nothing
    EXPECT_EQ(building->GetScene(), &world.Scene());

    SGameCommand move;
    move.m_dwCmdID = 112;
    move.SetParamFloat(0, 2.5f);
    move.SetParamFloat(1, 2.5f);
    EXPECT_EQ(building->ReceiveCmd(move), 0);
    EXPECT_EQ(building->GetScene(), nullptr);
    EXPECT_EQ(bumper.GetScene(), &world.Scene());
    EXPECT_TRUE(bumper.IsLiving());
    EXPECT_EQ(bumper.orders, (std::vector<DWORD>{112}));

    // A dead building takes no orders.
    building->SetLiving(0);
    EXPECT_EQ(building->ReceiveCmd(move), 0);
    world.Scene().DetachObj(bumper.GetCRID());
    FreeSiegeObj(building);
    g_CRTable.RemoveCmdReceiver(bumper.GetCRID());
    bumper.Release();
}

TEST(BumperBuilding, ABridgeWithSomebodyOnItsDeckDoesNotFold)
{
    World world;
    CGridObjFormLib lib;
    lib.New();
    SGridObjForm deck;
    deck.m_dwID = 9;
    deck.AddTag(0, 0, 0x0060, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);  // bits 5 and 6: the deck
    deck.AddTag(1, 0, 0x0020, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);  // bit 5 alone
    lib.AddForm(&deck);
    CBldLadderBridge bridge;
    SGridObjInit init;
    init.m_byNumFormIDs = 1;
    init.m_dwFormIDs[0] = 9;
    bridge.SpecifyForms(&init);
    ASSERT_EQ(bridge.Build(), S_OK);
    world.Place(&bridge, 4.0f, 4.0f);
    ASSERT_NE(bridge.GetCurrentForm(), nullptr);
    EXPECT_EQ(bridge.HaveSomeUnit(), 0);

    objtest::TestDynamicObj beside(1150);
    world.Place(&beside, 5.5f, 4.5f);  // on the tag without the deck bits
    EXPECT_EQ(bridge.HaveSomeUnit(), 0);
    objtest::TestDynamicObj onDeck(1150);
    world.Place(&onDeck, 4.5f, 4.5f);
    EXPECT_EQ(bridge.HaveSomeUnit(), 1);

    SGameCommand move;
    move.m_dwCmdID = 112;
    EXPECT_EQ(bridge.ReceiveCmd(move), 0);
    EXPECT_EQ(bridge.GetSavedCommand().m_dwCmdID, 112u);
    EXPECT_EQ(bridge.GetScene(), &world.Scene());  // stays laid
    g_CRTable.RemoveCmdReceiver(beside.GetCRID());
    g_CRTable.RemoveCmdReceiver(onDeck.GetCRID());
    g_CRTable.RemoveCmdReceiver(bridge.GetCRID());
    bridge.Release();
}
}  // namespace
