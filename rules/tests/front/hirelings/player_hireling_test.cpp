// A player's summoned hirelings: the list, summoning, removal, the frame checks and entry.
#include <gtest/gtest.h>

#include <cstring>

#include "hireling_world.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/hirelings/KVPlayerHireling.h"
#include "rules/front/player/KVPlayer.h"
#include "win32/clock.h"

namespace
{
CKVObject* MakeHirelingPerson()
{
    return new CKVPerson;
}

class PlayerHirelingTest : public ::testing::Test
{
protected:
    PlayerHirelingTest()
    {
        PT_Begin();
        KV_createPrepareObject(MakeHirelingPerson, nullptr, "QuvOnline/场景/游戏世界/特殊NPC/雇佣兵/雇佣兵", 0, 0);
    }
    ~PlayerHirelingTest() override { PT_End(); }

    SKVItemHirelInfo Record(DWORD phase, int level)
    {
        SKVItemHirelInfo r;
        r.phase = phase;
        r.phaseAtSummon = static_cast<float>(phase);
        r.level = level;
        r.hp = 30.0f;
        return r;
    }
    std::vector<int> ListPacks() const
    {
        std::vector<int> p1;
        for (const auto& pack : w.Packs(13764)) p1.push_back(pack.p1);
        return p1;
    }

    kvtest::HirelingWorld w;
};

TEST_F(PlayerHirelingTest, SummoningMakesAListedHirelingOnce)
{
    const SKVItemHirelInfo record = Record(2, 12);
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    w.player->SetInt(136, 4);
    EXPECT_EQ(w.player->CallHireling(900, nullptr, 1, -1.0f, -1.0f), -1);

    const int crid = w.player->CallHireling(900, item, 1, -1.0f, -1.0f);
    ASSERT_NE(crid, -1);
    CKVPerson* hireling = CKVOperatorMng::GetPersonByCRID(crid);
    ASSERT_NE(hireling, nullptr);
    EXPECT_EQ(hireling->IsHireling(), 1);
    EXPECT_EQ(hireling->GetInt(44), 1);
    EXPECT_EQ(hireling->GetInt(128), w.player->ID());
    EXPECT_EQ(hireling->GetInt(129), w.player->IDGlobal());
    EXPECT_EQ(hireling->GetInt(136), 4);
    EXPECT_EQ(hireling->GetInt(3), 12);
    EXPECT_EQ(hireling->GetBirthItemKVID(), static_cast<DWORD>(item->ID()));
    EXPECT_EQ(hireling->GetHirer(), w.player);
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(r.summonReady, 0);
    EXPECT_EQ(w.player->GetHirelingCount(), 1);
    EXPECT_EQ(w.player->FindHirelingByItemKVID(static_cast<DWORD>(item->ID())), crid);
    EXPECT_EQ(ListPacks(), (std::vector<int>{1}));

    EXPECT_EQ(w.player->CallHireling(900, item, 1, -1.0f, -1.0f), -1) << "already listed";
    EXPECT_EQ(w.player->GetHirelingCount(), 1);
    CKVItem* other = w.Item(kvtest::kHirelingMain, 1, 0, &record);
    w.player->SetInt(210, 2);
    EXPECT_EQ(w.player->CallHireling(900, other, 1, -1.0f, -1.0f), -1) << "guard state 2";
}

TEST_F(PlayerHirelingTest, SummonLevelRule)
{
    const struct
    {
        int level;
        DWORD phase;
        int ok;
    } cases[] = {{45, 5, 1}, {45, 6, 0}, {39, 4, 1}, {39, 5, 0}, {100, 15, 1}, {99, 15, 0}};
    for (const auto& c : cases)
    {
        const SKVItemHirelInfo record = Record(c.phase, 1);
        CKVItem* item = w.Item(kvtest::kHirelingMain, 1, 0, &record);
        w.player->SetInt(3, c.level);
        EXPECT_EQ(KV_Attrib_Housecarl_CallHireLimit(w.player, item), c.ok) << c.level << "/" << c.phase;
    }
    EXPECT_EQ(KV_Attrib_Housecarl_CallHireLimit(nullptr, nullptr), 0);
    EXPECT_EQ(KV_Attrib_Housecarl_CallHireLimit(w.player, w.Item(kvtest::kHirelingMain, 1, 1)), 0);
}

TEST_F(PlayerHirelingTest, RemovalWritesTheHirelingBack)
{
    SKVItemHirelInfo record = Record(2, 12);
    record.state = 1;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    CKVPerson* alive = w.world.Person(w.room, 900);
    alive->SetInt(3, 15);
    alive->SetExpEx(777);
    alive->SetFloat(4, 55.0f);
    CKVPerson* dead = w.world.Person(w.room, 900);

    EXPECT_EQ(w.player->AddHireling(static_cast<DWORD>(alive->ID()), static_cast<DWORD>(item->ID()), 1, 2, 3), 1);
    EXPECT_EQ(w.player->AddHireling(static_cast<DWORD>(dead->ID()), static_cast<DWORD>(item->ID()), 1, 2, 3), 1);
    EXPECT_EQ(w.player->AddHireling(static_cast<DWORD>(dead->ID()), 5, 1, 2, 3), 1) << "a listed CRID stays";
    EXPECT_EQ(w.player->GetHirelingCount(), 2);

    EXPECT_EQ(w.player->RemoveHireling(static_cast<DWORD>(alive->ID()), 0), 1);
    EXPECT_EQ(item->GetItemHirelInfo()->level, 15);
    EXPECT_EQ(item->GetItemHirelInfo()->exp, 777);
    EXPECT_FLOAT_EQ(item->GetItemHirelInfo()->hp, 55.0f);
    EXPECT_EQ(w.player->RemoveHireling(static_cast<DWORD>(dead->ID()), 1), 1);
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    EXPECT_EQ(r.dead, 1);
    EXPECT_FLOAT_EQ(r.hp, 0.0f);
    EXPECT_FLOAT_EQ(r.mp, 0.0f);
    EXPECT_EQ(ListPacks(), (std::vector<int>{1, 0}));
    const auto replies = w.Packs(13790);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].p2, 1);
    EXPECT_EQ(replies[1].p2, 2);
    const auto cells = w.Packs(13707);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].p1, 22);
    ASSERT_EQ(cells[0].body.size(), 12u);
    int32_t body[3];
    std::memcpy(body, cells[0].body.data(), sizeof(body));
    EXPECT_EQ(body[0], item->ID());
    EXPECT_EQ(w.player->RemoveHireling(12345, 0), 0) << "no item";
}

TEST_F(PlayerHirelingTest, FrameKillsStraysAndEndsTheSummonPause)
{
    plat::TestClock clock;
    clock.SetTime(100000);
    SKVItemHirelInfo record = Record(2, 12);
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    const int crid = w.player->CallHireling(900, item, 1, -1.0f, -1.0f);
    ASSERT_NE(crid, -1);
    CKVPerson* hireling = CKVOperatorMng::GetPersonByCRID(crid);
    w.player->HirelingOnLogicFrame();
    EXPECT_EQ(hireling->IsDead(), 0) << "its item is in the slot";

    // Withdrawn: the summon pause starts.
    WithdrawHireling(w.player);
    EXPECT_TRUE(!w.world.Holds(hireling) || hireling->IsDead() == 1) << "killed, and destroyed with it";
    EXPECT_EQ(item->GetItemHirelInfo()->state, 0);
    w.player->GetSummonTime().SetBeginTime64(100000);
    w.player->GetMixPlayerSpaceTime().SetBeginTime64(100000);
    w.player->SetMixPlayerLimit(1);
    clock.Advance(29000);
    w.player->HirelingOnLogicFrame();
    EXPECT_EQ(item->GetItemHirelInfo()->summonReady, 0);
    clock.Advance(1000);
    w.player->HirelingOnLogicFrame();
    EXPECT_EQ(item->GetItemHirelInfo()->summonReady, 1) << "30 s of \"HC_UseHireSpace\"";
    EXPECT_EQ(w.player->GetSummonTime().GetBeginTime64(), 0);

    // A hireling whose item left the slot is killed.
    CKVPerson* stray = w.world.Person(w.room, 900);
    w.player->AddHireling(static_cast<DWORD>(stray->ID()), 4242, 0, 0, 0);
    w.player->HirelingOnLogicFrame();
    EXPECT_TRUE(!w.world.Holds(stray) || stray->IsDead() == 1) << "killed, and destroyed with it";
}

TEST_F(PlayerHirelingTest, EnteringTheGameShowsTheHireling)
{
    SKVItemHirelInfo record = Record(6, 30);
    record.star = 10;
    w.Item(kvtest::kHirelingMain, 22, 0, &record);
    w.player->SetInt(137, 1);
    RefreshHousecarlOfPlayer(w.player);
    EXPECT_EQ(w.player->GetKVMixPlayerEffectID(), 2775u);
    ASSERT_FALSE(w.Packs(13790).empty());
    EXPECT_EQ(w.Packs(13790)[0].p1, 8);
    const auto notices = w.host.SentWords(1011);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back()[0], 168);
    RefreshHousecarlOfPlayer(nullptr);
}
}  // namespace
