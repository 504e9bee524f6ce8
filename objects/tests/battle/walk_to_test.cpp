#include <gtest/gtest.h>

#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/ItemBox.h"
#include "rules/front/person/KVPerson.h"
#include "rules/records/RuleHelpers.h"
#include "system/core/MathFunctions.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::TestDynamicObj;
using objtest::World;

// Keeps the rules messages handed to the host with their words.
class WalkHost : public kvtest::RecordingCentral
{
public:
    int SendMessageA(MSG_SCOPE scope, WORD id, int* params, int count, const char*, int target) override
    {
        messages.push_back({static_cast<int>(scope), id, std::vector<int>(params, params + count), target});
        return 0;
    }
    struct SMessage
    {
        int scope;
        WORD id;
        std::vector<int> words;
        int target;
    };
    std::vector<SMessage> messages;
};

class Walker : public CBattleUnit
{
public:
    explicit Walker(int16_t type = 1100, int male = 1) : m_bMale(male) { m_nObjType = type; }
    using CBattleUnit::m_nBeHitKind;
    void MarkPlayer() { SetPlayerObj(1); }
    int IsMale() const override { return m_bMale; }
    int GetCharacterID() const override { return 7; }
    HRESULT SendUpdateCmdToClient(WORD id, int) override
    {
        updates.push_back(id);
        return 0;
    }
    std::vector<int> updates;
    int m_bMale;
};

class Box : public CItemBox
{
public:
    void Open() { m_nBoxState = 1; }
};

int Int(DWORD v)
{
    return static_cast<int>(v);
}

TEST(WalkTo, PickItemArrivesWithinThreeAndReportsAMissingItem)
{
    World world(4, CODE_WORKMODE_SERVER);
    WalkHost host;
    Walker unit;
    world.Place(&unit, 5.5f, 5.5f);
    TestDynamicObj item(2012), rock(1000);
    world.Place(&item, 8.5f, 5.5f);  // exactly 3.0 away
    world.Place(&rock, 5.5f, 7.5f);

    ASSERT_EQ(unit.StartPickItem(item.GetCRID()), 0);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_PICKITEM);
    EXPECT_EQ(unit.StartPickItem(item.GetCRID()), 0);  // the same target again: nothing new
    EXPECT_EQ(unit.Logic_PickItem(), 0);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].id, 2009);
    EXPECT_EQ(host.messages[0].scope, 5);
    EXPECT_EQ(host.messages[0].words, (std::vector<int>{Int(unit.GetCRID()), Int(item.GetCRID())}));

    // Not an item: idle, no message.
    host.messages.clear();
    unit.StartPickItem(rock.GetCRID());
    EXPECT_EQ(unit.Logic_PickItem(), E_FAIL);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.sent.empty());

    // A vanished item: 12104 to the unit's client with the item's CRID.
    unit.StartPickItem(0x12345u);
    EXPECT_EQ(unit.Logic_PickItem(), E_FAIL);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].netID, 7);
    EXPECT_EQ(host.sent[0].Id(), 12104);
    EXPECT_EQ(host.sent[0].Param(1), 3);
    EXPECT_EQ(host.sent[0].Param(2), 0xFFFF);
    EXPECT_EQ(host.sent[0].Body(), std::string("\x45\x23\x01\x00", 4));

    // Dead or in a run event: refused.
    unit.SetBattleUnitLogic(BUL_RUNEVENT);
    EXPECT_EQ(unit.StartPickItem(item.GetCRID()), E_FAIL);
    EXPECT_EQ(unit.StartStall(1), E_FAIL);
    EXPECT_EQ(unit.StartTouchOffEvent(item.GetCRID()), E_FAIL);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_RUNEVENT);
}

TEST(WalkTo, PickItemFartherAwayStaysInItsLogic)
{
    World world(4, CODE_WORKMODE_SERVER);
    WalkHost host;
    Walker unit;
    world.Place(&unit, 5.5f, 5.5f);
    TestDynamicObj item(2012);
    world.Place(&item, 8.6f, 5.5f);  // just over 3.0
    unit.StartPickItem(item.GetCRID());
    unit.Logic_PickItem();
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_PICKITEM);
    EXPECT_TRUE(host.messages.empty());
    // A plain scenery object may not pick anything up.
    Walker tree(1000);
    world.Place(&tree, 3.5f, 3.5f);
    tree.StartPickItem(item.GetCRID());
    EXPECT_EQ(tree.Logic_PickItem(), E_FAIL);
    EXPECT_EQ(tree.GetBattleUnitLogic(), BUL_IDLE);
}

TEST(WalkTo, TouchOffTriggersABoxAtThreeAndOthersAtEight)
{
    World world(8, CODE_WORKMODE_SERVER);
    WalkHost host;
    kvtest::TestWorld rules;
    Walker unit;
    unit.MarkPlayer();
    world.Place(&unit, 5.5f, 5.5f);
    Box box;
    world.Place(&box, 8.5f, 5.5f);  // 3.0
    box.SetKVObject(rules.Person());
    Walker npc(1152);
    world.Place(&npc, 5.5f, 13.5f);  // 8.0
    npc.SetKVObject(rules.Person());
    Walker farNpc(1152);
    world.Place(&farNpc, 14.5f, 5.5f);  // 9.0
    farNpc.SetKVObject(rules.Person());

    struct SCase
    {
        DWORD target;
        int message;
    };
    const SCase cases[] = {{box.GetCRID(), 2016}, {npc.GetCRID(), 2014}};
    for (const SCase& c : cases)
    {
        host.messages.clear();
        EXPECT_EQ(unit.StartTouchOffEvent(c.target), 0);
        EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE) << c.message;
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].id, c.message);
        EXPECT_EQ(host.messages[0].words, (std::vector<int>{Int(c.target), Int(unit.GetCRID())}));
    }
    // Out of range: the unit walks and stays in its logic.
    host.messages.clear();
    unit.StartTouchOffEvent(farNpc.GetCRID());
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_TOUCHOFFEVENT);
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_TRUE(host.messages.empty());
    // A box opened meanwhile ends the logic without a message; an open box is refused.
    unit.StartIdle();
    unit.SetBattleUnitLogic(BUL_TOUCHOFFEVENT);
    box.Open();
    unit.StartTouchOffEvent(farNpc.GetCRID());
    EXPECT_EQ(unit.StartTouchOffEvent(box.GetCRID()), E_FAIL);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_TOUCHOFFEVENT);
    unit.StartIdle();
    // A target in an attack is refused.
    farNpc.SetBattleUnitLogic(BUL_USEKVITEM);
    EXPECT_EQ(unit.StartTouchOffEvent(farNpc.GetCRID()), E_FAIL);
    EXPECT_TRUE(host.messages.empty());
    box.SetKVObject(nullptr);
    npc.SetKVObject(nullptr);
    farNpc.SetKVObject(nullptr);
}

TEST(WalkTo, DoActionRefusalsAndTheStopMiningNotice)
{
    World world(4, CODE_WORKMODE_SERVER);
    WalkHost host;
    Walker unit(1150);
    unit.MarkPlayer();
    world.Place(&unit, 5.5f, 5.5f);
    Walker other(1150);
    other.MarkPlayer();
    world.Place(&other, 7.5f, 5.5f);

    ASSERT_EQ(unit.StartDoAction(204, other.GetCRID(), 1), 0);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_DOACTION);
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), 204);
    EXPECT_EQ(unit.IsApplyPlayerDoAction(), 1);
    EXPECT_EQ(unit.GetNoTestBoundObjs(), (std::vector<uint32_t>{other.GetCRID()}));
    EXPECT_EQ(unit.StartDoAction(204, other.GetCRID(), 1), E_FAIL);  // the same again
    // The target's logic is not 9: both actions end and the unit goes idle.
    EXPECT_EQ(unit.Logic_DoAction(), 0);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), -1);
    EXPECT_TRUE(unit.GetNoTestBoundObjs().empty());

    // Knocked down: refused.
    unit.SetBattleUnitLogic(BUL_BEHIT);
    unit.m_nBeHitKind = 4;
    EXPECT_EQ(unit.StartDoAction(204, other.GetCRID(), 0), E_FAIL);
    unit.m_nBeHitKind = -1;
    unit.StartIdle();

    // A miner that starts something else tells the host first that mining stops.
    unit.SetMiningState(1);
    host.messages.clear();
    unit.SetBattleUnitLogic(BUL_DEATH);
    EXPECT_EQ(unit.StartDoAction(205, other.GetCRID(), 0), E_FAIL);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].id, 2035);
    EXPECT_EQ(host.messages[0].words, (std::vector<int>{-1, Int(unit.GetCRID())}));
}

TEST(WalkTo, PairedActionPlacesTheWalkerBeforeItsPartner)
{
    World world(4, CODE_WORKMODE_SERVER);
    WalkHost host;
    Walker male(1150, 1), female(1150, 0);
    male.MarkPlayer();
    female.MarkPlayer();
    world.Place(&male, 5.5f, 6.3f);
    world.Place(&female, 5.5f, 5.5f);
    ASSERT_EQ(male.StartDoAction(204, female.GetCRID(), 1), 0);
    ASSERT_EQ(female.StartDoAction(204, male.GetCRID(), 0), 0);

    // The male side waits where it is.
    EXPECT_EQ(male.Logic_DoAction(), 0);
    EXPECT_FLOAT_EQ(male.GetPos()->z, 6.3f);
    EXPECT_EQ(male.GetCurrentDoActionIndex(), 204);

    // The other side is closer than 1.0: it is placed 0.7 before its partner, facing it.
    EXPECT_EQ(female.Logic_DoAction(), 0);
    EXPECT_NEAR(female.GetPos()->x, 5.5f, 1e-4f);
    EXPECT_NEAR(female.GetPos()->z, 5.6f, 1e-4f);
    EXPECT_NEAR(female.GetDir(), 0.0f, 1e-4f);
    EXPECT_NEAR(male.GetDir(), D3DX_PI, 1e-4f);
    EXPECT_EQ(female.updates, (std::vector<int>{15}));
    EXPECT_EQ(female.GetCurrentDoActionIndex(), -1);
    EXPECT_EQ(male.GetCurrentDoActionIndex(), -1);
    EXPECT_TRUE(female.IsInEventTime());
    EXPECT_TRUE(male.IsInEventTime());
    EXPECT_FLOAT_EQ(female.GetEventEndTime(), GetClockAppTime() + 5.0f);
    EXPECT_FLOAT_EQ(male.GetEventEndTime(), female.GetEventEndTime());
}
}  // namespace
