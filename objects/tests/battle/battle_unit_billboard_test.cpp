// The name plate of a battle unit: its type bits, the click handler, what Render refreshes,
// and the talk of NPCs shown on it.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "../core/game_obj_test_env.h"
#include "datakit/client/ClientKitFigures.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Monster.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "recording_plates.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/AttackPlayer.h"
#include "system/input/Checker.h"
#include "testing/base/table_load.h"
#include "testing/temp_dir.h"

namespace
{
using objtest::RecordingPlates;
using objtest::World;

// The click handler keeps a whole member pointer, never a 32-bit word of one.
static_assert(std::is_same_v<C2DBillboardMsg_Child<CBattleUnit>::Handler, void (CBattleUnit::*)(DWORD, DWORD)>);
static_assert(sizeof(C2DBillboardMsg_Child<CBattleUnit>::Handler) == 2 * sizeof(void*));

class PlateChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return 0; }
    HRESULT StopChangeRoomLoading() override { return 0; }
    int IsChangeRoomLoading() override { return 0; }
};

class PlateUnit : public CBattleUnit
{
public:
    explicit PlateUnit(int16_t type, int side = 2, int boss = -1)
    {
        m_nObjType = type;
        m_nGameSide = side;
        m_nBossLevel = boss;
    }
    ~PlateUnit() override
    {
        m_pAttrib = nullptr;
        m_pAttackPlayer = nullptr;
    }
    using CBattleUnit::m_fNpcTalkCountdown;
    using CBattleUnit::m_nNpcTalkChance;
    using CBattleUnit::m_nNpcTalkGroupID;
    using CBattleUnit::m_nNpcTalkInterval;
    using CBattleUnit::m_nNpcTalkTextID;
    void SetAttribForTest(SActorAttrib* a) { m_pAttrib = a; }
    void SetAttackPlayerForTest(CAttackPlayer* p) { m_pAttackPlayer = p; }
    float GetHP() const override { return 37.9f; }
    float GetMaxHP() const override { return 50.0f; }
    float GetMaxHP0() const override { return 20.5f; }
};

class PlateSoldier : public CSoldier
{
public:
    PlateSoldier() { SetPlayerObj(1); }
};

class DressedPlayer : public CAttackPlayer
{
public:
    void Dress(DWORD pos, DWORD id) { RecordSkinSetID(pos, id); }
};

TEST(BattleUnitBillboard, TypeBitsOfUnitsThatAreNoPlayers)
{
    World world(4, CODE_WORKMODE_CLIENT);
    RecordingPlates plates;
    struct SCase
    {
        int16_t type;
        int side, boss, plate;
    };
    const SCase cases[] = {
        {1100, 2, -1, 0x5}, {1154, 2, -1, 0x9},    {1100, 0, -1, 0x401},   {1154, -1, -1, 0x5},
        {1100, 1, -1, 0x9}, {1100, -1, 3, 0x4005}, {1152, 1, -1, 0x80009}, {1158, 2, -1, 0x180009},
    };
    for (const SCase& c : cases)
    {
        PlateUnit unit(c.type, c.side, c.boss);
        world.Place(&unit, 5.5f, 5.5f);
        unit.RequestBillboard();
        const int slot = unit.GetInfoBillboardIndex();
        ASSERT_GE(slot, 0) << c.type;
        EXPECT_EQ(plates.Plate(slot).type, c.plate) << c.type << " side " << c.side;
        EXPECT_EQ(plates.Plate(slot).crid, unit.GetCRID());
        EXPECT_EQ(plates.Plate(slot).globalID, 0xFFFFFFFFu);
        // Function NPCs and side 1 answer clicks.
        EXPECT_EQ(plates.Plate(slot).handler != nullptr, c.type == 1152 || c.side == 1) << c.type;
        // Asking again keeps the plate.
        unit.RequestBillboard();
        EXPECT_EQ(unit.GetInfoBillboardIndex(), slot);
    }

    // A hidden actor, a refused plate and a server get none.
    SActorAttrib hidden;
    hidden.m_dwFlags = 0x8000;
    PlateUnit ghost(1100);
    ghost.SetAttribForTest(&hidden);
    ghost.RequestBillboard();
    EXPECT_EQ(ghost.GetInfoBillboardIndex(), -1);
    plates.refuse = true;
    PlateUnit refused(1100);
    refused.RequestBillboard();
    EXPECT_EQ(refused.GetInfoBillboardIndex(), -1);
}

TEST(BattleUnitBillboard, PlayersCarryTheirRelationsAndTheLocalPlayerHasNoClick)
{
    World world(4, CODE_WORKMODE_CLIENT);
    RecordingPlates plates;
    PlateChecker checker;
    CPlayerData data;
    SFriendList_Person person;
    person.dwGlobleID = 77;
    data.GetFriendList().m_Friend.vecPerson.push_back(person);
    data.GetFriendList().m_Friend.dwCount = 1;

    PlateSoldier me, enemy, listed, red, almostRed;
    for (PlateSoldier* s : {&me, &enemy, &listed, &red, &almostRed}) world.Place(s, 5.5f, 5.5f);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    enemy.SetEnemyRelation(1);
    enemy.SetConsort(1);
    listed.SetIDCard(77);
    red.SetPKValue(15.0f);
    almostRed.SetPKValue(14.99f);
    for (PlateSoldier* s : {&me, &enemy, &listed, &red, &almostRed}) s->RequestBillboard();

    const auto& mine = plates.Plate(me.GetInfoBillboardIndex());
    EXPECT_EQ(mine.type, 0x51);
    EXPECT_TRUE(mine.own);
    EXPECT_EQ(mine.handler, nullptr);
    EXPECT_EQ(plates.Plate(enemy.GetInfoBillboardIndex()).type, 0x291);
    EXPECT_EQ(plates.Plate(listed.GetInfoBillboardIndex()).type, 0x51);
    EXPECT_EQ(plates.Plate(listed.GetInfoBillboardIndex()).globalID, 77u);
    EXPECT_EQ(plates.Plate(red.GetInfoBillboardIndex()).type, 0x1011);
    EXPECT_EQ(plates.Plate(almostRed.GetInfoBillboardIndex()).type, 0x11);
    EXPECT_FALSE(plates.Plate(enemy.GetInfoBillboardIndex()).own);

    // The click handler calls the unit's member with the unit's CRID: 0 picks, 1 clears.
    const int slot = enemy.GetInfoBillboardIndex();
    auto* child = dynamic_cast<C2DBillboardMsg_Child<CBattleUnit>*>(plates.Plate(slot).handler.get());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetUserValue(), enemy.GetCRID());
    EXPECT_EQ(child->GetHandler(), &CBattleUnit::OnBillboardMsg);
    plates.Click(slot, 0);
    EXPECT_EQ(checker.GetUIBeActiveUnitCRID(), enemy.GetCRID());
    EXPECT_EQ(checker.GetBeActiveUnitCRID(), enemy.GetCRID());
    plates.Click(slot, 7);
    EXPECT_EQ(checker.GetUIBeActiveUnitCRID(), enemy.GetCRID());
    plates.Click(slot, 1);
    EXPECT_EQ(checker.GetUIBeActiveUnitCRID(), CChecker::kNone);
}

TEST(BattleUnitBillboard, RenderShowsThePlateAndRefreshesADressedUnit)
{
    World world(4, CODE_WORKMODE_CLIENT);
    RecordingPlates plates;
    PlateUnit unit(1100);
    world.Place(&unit, 5.5f, 5.5f);
    unit.RequestBillboard();
    const int slot = unit.GetInfoBillboardIndex();
    auto& plate = plates.Plate(slot);

    plates.calls.clear();
    unit.Render(nullptr);
    EXPECT_EQ(plate.shown, 1);
    EXPECT_EQ(plates.calls, (std::vector<std::string>{"Show"}));  // not dressed: no place, no blood

    DressedPlayer player;
    player.Dress(2, 40);
    unit.SetAttackPlayerForTest(&player);
    unit.SetPos(6.5f, 7.5f, 1);
    unit.Render(nullptr);
    EXPECT_EQ(plate.shown, 2);
    EXPECT_FLOAT_EQ(plate.pos.x, 6.5f);
    EXPECT_FLOAT_EQ(plate.pos.z, 7.5f);
    EXPECT_FLOAT_EQ(plate.pos.y, unit.GetPos()->y + unit.GetHeaderNameHeight() * unit.GetRealScaling());
    EXPECT_EQ(plate.blood, 37);
    EXPECT_EQ(plate.bloodMax, 70);

    // Dead: shown only while the manager wants it.
    unit.SetBattleUnitLogic(BUL_DEATH);
    unit.Render(nullptr);
    EXPECT_EQ(plate.shown, 2);
    plates.needRender = 1;
    unit.Render(nullptr);
    EXPECT_EQ(plate.shown, 3);
}

// A unit dressed as the client kit's figure dresses by default: its plate goes where it walks.
TEST(BattleUnitBillboard, TheKitFiguresUnitTakesItsPlateAlongAsItWalks)
{
    kvtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(datakit::WriteClientFigures(dir.Path(), &error)) << error;
    CActorFigureLib figures;
    ASSERT_EQ(figures.Load(dir.File("ActorFigure.idx").c_str(), 0, 1, 1), S_OK);
    const CActorFigure* figure = figures.GetSafeActorFigure(datakit::kClientKitFigureID);
    ASSERT_NE(figure, nullptr);

    World world(4, CODE_WORKMODE_CLIENT);
    RecordingPlates plates;
    PlateUnit unit(1100);
    DressedPlayer player;
    for (DWORD pos = 0; pos < CAttackPlayer::kNumDressPos; ++pos) player.Dress(pos, figure->GetDefaultSkinSetID(pos));
    unit.SetAttackPlayerForTest(&player);
    world.Place(&unit, 2.5f, 3.5f);
    unit.RequestBillboard();
    const auto& plate = plates.Plate(unit.GetInfoBillboardIndex());
    for (const auto& [x, z] : {std::pair{2.5f, 3.5f}, {6.25f, 7.5f}, {11.0f, 4.75f}})
    {
        unit.SetPos(x, z, 1);
        unit.Render(nullptr);
        EXPECT_FLOAT_EQ(plate.pos.x, x);
        EXPECT_FLOAT_EQ(plate.pos.z, z);
    }
}

// Talk row 7: idle texts 501 to 506, hurt texts 601 to 606, parting words 701 to 706.
std::string TalkInquiryRows()
{
    std::map<int, std::string> cells{{0, "7"}};
    for (int i = 0; i < 6; ++i)
    {
        cells[1 + i] = std::to_string(501 + i);
        cells[13 + i] = std::to_string(601 + i);
        cells[19 + i] = std::to_string(701 + i);
    }
    return kvtest::TableRow(43, cells);
}

TEST(BattleUnitBillboard, NpcTalkByChanceAndCountdown)
{
    World world(4, CODE_WORKMODE_CLIENT);
    RecordingPlates plates;
    kvtest::ScopedTableLoad<CNpcTalkInquiryTable> inquiry{g_NpcTalkInquiryTable, TalkInquiryRows()};
    PlateUnit unit(1100);
    world.Place(&unit, 5.5f, 5.5f);
    unit.RequestBillboard();
    unit.m_nNpcTalkTextID = 7;
    unit.m_nNpcTalkInterval = 3;
    unit.m_fNpcTalkCountdown = 0.05f;

    struct SCase
    {
        int chance, shown;
    };
    for (const SCase c : {SCase{100, 4}, SCase{0, 0}, SCase{-1, 0}})
    {
        unit.m_nNpcTalkChance = c.chance;
        plates.contents = 0;
        // Four expiries of the three-second countdown in 40 logic frames of 0.3 s.
        for (int frame = 0; frame < 40; ++frame)
        {
            world.Step(300);
            unit.ShowNpcTalk(1);
        }
        EXPECT_EQ(plates.contents, c.shown) << c.chance;
    }
    // The roll itself: 100 always, 0 never.
    EXPECT_EQ(CBattleUnit::RollNpcTalkChance(100), 1);
    EXPECT_EQ(CBattleUnit::RollNpcTalkChance(0), 0);
}

TEST(BattleUnitBillboard, DeathTalkLetsThePlateGo)
{
    World world(4, CODE_WORKMODE_CLIENT);
    RecordingPlates plates;
    kvtest::ScopedTableLoad<CNpcTalkInquiryTable> inquiry{g_NpcTalkInquiryTable, TalkInquiryRows()};
    kvtest::ScopedTableLoad<CNpcTalkParaTable> para{
        g_NpcTalkParaTable, kvtest::TableRow(11, {{0, "3"}, {6, "100"}}) + kvtest::TableRow(11, {{0, "4"}, {6, "-1"}})};
    struct SCase
    {
        int group;
        bool letGo;
    };
    for (const SCase c : {SCase{3, true}, SCase{4, false}})
    {
        class TalkingMonster : public CMonster
        {
        public:
            using CBattleUnit::m_nNpcTalkGroupID;
            using CBattleUnit::m_nNpcTalkTextID;
        } monster;
        world.Place(&monster, 5.5f, 5.5f);
        monster.RequestBillboard();
        const int slot = monster.GetInfoBillboardIndex();
        ASSERT_GE(slot, 0);
        monster.m_nNpcTalkGroupID = c.group;
        monster.m_nNpcTalkTextID = 7;
        ASSERT_EQ(monster.StartDeath(0.0f, 0), 0);
        EXPECT_EQ(monster.GetInfoBillboardIndex(), -1);
        EXPECT_EQ(plates.Plate(slot).exitFlag, c.letGo ? 1 : 0) << c.group;
        EXPECT_EQ(plates.Plate(slot).deleted, !c.letGo) << c.group;
    }
}
}  // namespace
