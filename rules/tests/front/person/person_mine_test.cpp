// NPC ghost claims and sucking ghosts into a pot, mine claims and mine cycles, monsters
// spawned at a person.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/PrototypeTree.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/operators/HostMessages.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
int g_nSpawnedKind = -1;
int g_nSpawnedExcelID = -1;

// A monster that notes its creation parameters.
class SpawnedMonster : public CKVPerson
{
public:
    void Create(const StructCreatePara* para) override
    {
        g_nSpawnedKind = para ? para->nKind : -1;
        g_nSpawnedExcelID = para ? para->nExcelID : -1;
    }
};

CKVObject* MakeSpawnedMonster()
{
    return new SpawnedMonster;
}

class PersonMineTest : public testing::Test
{
protected:
    PersonMineTest()
    {
        CORE_Init();
        m_clock.SetTickCount(1000);
        m_clock.SetTime(1700000000);
        m_npc = m_world.Person();
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    CKVPerson* m_npc = nullptr;
};

TEST_F(PersonMineTest, GhostClaimHoldsUntilItExpires)
{
    gFormulaParaSet.NPCGhostSkillTime = 5000;
    m_clock.SetTickCount(0xFFFFFFFFull - 1000);  // the claim runs across the counter's wrap
    EXPECT_EQ(m_npc->SetNpcGhostData(100), 1);
    EXPECT_EQ(m_npc->IsCanGetNpcGhost(100), 1);
    EXPECT_EQ(m_npc->IsCanGetNpcGhost(200), 0);
    m_clock.Advance(3000);
    EXPECT_EQ(m_npc->SetNpcGhostData(200), 0);
    EXPECT_EQ(m_npc->SetNpcGhostData(100), 1);  // renewed: 5 s from now
    m_clock.Advance(4999);
    EXPECT_EQ(m_npc->SetNpcGhostData(200), 0);
    EXPECT_EQ(m_npc->IsCanGetNpcGhost(100), 1);
    m_clock.Advance(1);
    EXPECT_EQ(m_npc->IsCanGetNpcGhost(100), 0);
    EXPECT_EQ(m_npc->SetNpcGhostData(200), 1);

    CKVPlayer* player = m_world.Player(1, 10);
    EXPECT_EQ(player->SetNpcGhostData(100), 0);
}

TEST_F(PersonMineTest, MineClaimLastsThreeThousandSeconds)
{
    CKVPlayer* first = m_world.Player(1, 10);
    CKVPlayer* second = m_world.Player(2, 20);
    EXPECT_EQ(m_npc->IfCanBeMining(first), 0);  // not a mine
    m_npc->SetInt(137, 3);
    EXPECT_EQ(m_npc->IfCanBeMining(second), 1);  // no claimer

    EXPECT_EQ(m_npc->SetMiningPlayer(10), 10);
    m_clock.SetTime(1700000000 + 3000);
    EXPECT_EQ(m_npc->IfCanBeMining(first), 1);
    EXPECT_EQ(m_npc->IfCanBeMining(second), 0);
    EXPECT_EQ(m_npc->SetMiningPlayer(20), 10);
    m_clock.SetTime(1700000000 + 3001);
    EXPECT_EQ(m_npc->IfCanBeMining(second), 1);
    EXPECT_EQ(m_npc->SetMiningPlayer(20), 20);
    EXPECT_EQ(m_npc->GetMiningPlayer(), 20);

    m_clock.SetTime(1700000000);  // a claim in the future
    EXPECT_EQ(m_npc->IfCanBeMining(first), 0);
    EXPECT_EQ(m_npc->SetMiningPlayer(10), 10);
    m_npc->ClrMiningPlayer();
    EXPECT_EQ(m_npc->IfHaveMiningPlayer(), 0);
}

TEST_F(PersonMineTest, MineCyclesAdvancePastNow)
{
    // Template 9001: phase c lasts 10 (c + 1) seconds.
    std::map<int, std::string> cells{{0, "9001"}};
    for (int c = 0; c < 4; ++c)
    {
        cells[4 * c + 1] = "0.5";
        cells[4 * c + 2] = std::to_string(10 * (c + 1));
        cells[4 * c + 3] = std::to_string(10 * (c + 1) + 1);
        cells[4 * c + 4] = std::to_string(70 + c);
    }
    kvtest::ScopedTableLoad mines(g_MineInfoTable, kvtest::TableRow(17, cells));
    const int64_t t0 = 1700000000;

    CKVPerson* stranger = m_world.Person(nullptr, 9002);
    stranger->SetInt(137, 3);
    stranger->LogicFrame(2);  // no row: nothing drawn
    EXPECT_EQ(stranger->GetMineNextChangeTime(), 0);

    m_npc->SetInt(0, 9001);
    m_npc->SetInt(137, 3);
    m_npc->SetMineCycle(MINE_CYCLE_DEAD);
    m_npc->LogicFrame(3);  // other classes do nothing for a mine
    EXPECT_EQ(m_npc->GetMineNextChangeTime(), 0);
    m_npc->LogicFrame(2);
    EXPECT_EQ(m_npc->GetMineLastChangeTime(), t0);
    EXPECT_EQ(m_npc->GetMineNextChangeTime(), t0 + 10);
    SMineCycleRow row;
    ASSERT_EQ(m_npc->ReadMineRow(row), 9001);
    EXPECT_EQ(row.nTraitKey[2], 72);
    EXPECT_FLOAT_EQ(row.fChance[3], 0.5f);

    m_clock.SetTime(t0 + 9);
    m_npc->LogicFrame(2);
    EXPECT_EQ(m_npc->GetMineCycle(), MINE_CYCLE_DEAD);
    m_clock.SetTime(t0 + 35);  // phase 1 to t0 + 20, phase 2 to t0 + 50
    m_npc->LogicFrame(2);
    EXPECT_EQ(m_npc->GetMineCycle(), MINE_CYCLE_WAKEUP);
    EXPECT_EQ(m_npc->GetMineLastChangeTime(), t0 + 35);
    EXPECT_EQ(m_npc->GetMineNextChangeTime(), t0 + 80);
}
}  // namespace

TEST_F(PersonMineTest, SuckedGhostsFillTheClaimersPot)
{
    kvtest::RecordingHost host;
    gFormulaParaSet.NPCGhostSkillTime = 5000;
    CKVPlayer* player = m_world.Player(1, 10);
    m_npc->SetInt(0, 555);
    CKVItem* pot = m_world.ItemAt(player, 570001, 1, 0, 0);
    pot->SetInt(38, 2);
    pot->SetInt(97, 1);  // empty; the free room is attribute 38 - attribute 97
    ASSERT_EQ(player->SetPlayerNowGhostPot(pot), 1);

    EXPECT_EQ(m_npc->SuckGhostFormNpc(), 0);  // no claim
    ASSERT_EQ(m_npc->SetNpcGhostData(10), 1);
    player->SetInt(1, 3);
    EXPECT_EQ(m_npc->SuckGhostFormNpc(), 0);  // another scene
    player->SetInt(1, 0);
    EXPECT_TRUE(host.PacksOf(13372).empty());

    // Random activity 8 gives two ghosts; the pot has room for one.
    OptRandActivity(static_cast<ENUM_RAND_ACTIVITY_TYPE>(8));
    EXPECT_EQ(m_npc->SuckGhostFormNpc(), 0);
    OptRandActivity(RAND_ACTIVITY_NONE);
    EXPECT_EQ(pot->GetGhostNumber(), 1);
    EXPECT_EQ(m_npc->SuckGhostFormNpc(), 0);  // full
    pot->SetInt(38, 5);
    EXPECT_EQ(m_npc->SuckGhostFormNpc(), 1);
    EXPECT_EQ(pot->GetGhostNumber(), 2);

    const auto packs = host.PacksOf(13372);
    ASSERT_EQ(packs.size(), 3u);
    const WORD kinds[] = {16, 16, 15};
    for (size_t i = 0; i < packs.size(); ++i)
    {
        EXPECT_EQ(packs[i].p1, kinds[i]);
        EXPECT_EQ(packs[i].p2, 0);
        EXPECT_EQ(packs[i].p3, 0xFFFF);
        ASSERT_EQ(packs[i].body.size(), 4u);
        int32_t templateID = 0;
        std::memcpy(&templateID, packs[i].body.data(), 4);
        EXPECT_EQ(templateID, 555);
    }

    m_clock.Advance(5001);
    EXPECT_EQ(m_npc->SuckGhostFormNpc(), 0);  // the claim ran out
    EXPECT_EQ(host.PacksOf(13372).size(), 3u);
}

TEST_F(PersonMineTest, MonstersSpawnAtTheOwnersPosition)
{
    kvtest::RecordingHost host;
    PT_Begin();
    KV_createPrepareObject(MakeSpawnedMonster, nullptr, "kv/wolf", 0, 0);
    CKVRoom* room = m_world.Room(77);
    CKVPlayer* owner = m_world.Player(1, 10, room);

    EXPECT_EQ(owner->CreateMonsterByOwnerPos(301, "kv/wolf"), nullptr);  // the host knows no position
    host.answers[KV_MSG_PERSON_POS] = [](const std::vector<int>& w)
    {
        *kvtest::RecordingHost::Address<int>(w, 1) = 1;
        *kvtest::RecordingHost::Address<float>(w, 3) = 12.0f;
        *kvtest::RecordingHost::Address<float>(w, 5) = 34.0f;
    };
    CKVObject* wolf = owner->CreateMonsterByOwnerPos(301, "kv/wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->GetParent(), room->ID());
    EXPECT_EQ(wolf->GetInt(1), 77);
    EXPECT_EQ(g_nSpawnedKind, 2);
    EXPECT_EQ(g_nSpawnedExcelID, 301);
    EXPECT_EQ(host.Sent(KV_MSG_PERSON_POS).back().words[0], owner->GetActorCRID());

    owner->SetInt(1, 78);  // a scene without a room
    EXPECT_EQ(owner->CreateMonsterByOwnerPos(301, "kv/wolf"), nullptr);
    PT_End();
}
