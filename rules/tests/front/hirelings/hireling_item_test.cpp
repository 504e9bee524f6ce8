// Hireling item records at creation, a summoned hireling's attributes, level-up and revival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/records/HousecarlInfo.h"
#include "hireling_world.h"
#include "rules/data/LevelLookups.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/player/KVPlayer.h"
#include "testing/rules/rand_seed.h"

namespace
{
class HirelingItemTest : public ::testing::Test
{
protected:
    kvtest::HirelingWorld w;

    // A person summoned from the item, hired by the player, at the level.
    CKVPerson* Summoned(CKVItem* item, int level)
    {
        CKVPerson* person = w.world.Person(w.room, 900);
        person->SetPersonType(8);
        person->SetInt(128, w.player->ID());
        person->SetBirthItemKVID(static_cast<DWORD>(item->ID()));
        person->SetInt(3, level);
        return person;
    }
    std::vector<int> PropNotices() const
    {
        std::vector<int> kinds;
        for (const auto& words : w.host.SentWords(1011)) kinds.push_back(words[0]);
        return kinds;
    }
};

TEST_F(HirelingItemTest, CreationRollsThePointsAndHoldsThePhase)
{
    const struct
    {
        int phase, roll;
        DWORD storedPhase;
        float point;
    } cases[] = {
        {1, 3, 1, 32.0f},   // (100 + 3 + 25) x 25 / 100
        {4, 3, 4, 64.0f},   // the square root of 4 doubles it
        {20, 1, 15, 0.0f},  // held at 15 (point checked apart)
    };
    for (const auto& c : cases)
    {
        SKVItemHirelInfo fresh;
        CKVItem* item = w.Item(kvtest::kHirelingMain, 1, 0, &fresh);
        kvtest::SeedNextRand(kvtest::DrawFor(1, 5, c.roll));
        EXPECT_EQ(CalcHirelingAttribute(item, c.phase, w.player->IDNet(), 0, 2), 1);
        const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
        EXPECT_EQ(r.phase, c.storedPhase) << c.phase;
        EXPECT_EQ(r.compoundCount, static_cast<int>(c.storedPhase) - 1);
        EXPECT_FLOAT_EQ(r.phaseAtSummon, static_cast<float>(c.storedPhase));
        EXPECT_EQ(r.star, 2);
        EXPECT_EQ(r.awakened, 0);
        if (c.point > 0.0f)
        {
            for (float v : {r.strength, r.wisdom, r.constitution, r.agility, r.baseStrength, r.baseWisdom,
                            r.baseConstitution, r.baseAgility})
                EXPECT_FLOAT_EQ(v, c.point) << c.phase;
        }
    }
    const auto packs = w.Packs(13324);
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0].p1, 22);
    EXPECT_EQ(packs[0].p2, 1);
    EXPECT_EQ(packs[0].p3, 0);
    EXPECT_EQ(CalcHirelingAttribute(nullptr, 1, 11, 0, 0), 1);
    CKVItem* bare = w.Item(kvtest::kHirelingMain, 1, 5);
    EXPECT_EQ(CalcHirelingAttribute(bare, 1, 11, 0, 0), 1);
    EXPECT_EQ(bare->GetItemHirelInfo(), nullptr) << "an item without a record stays so";
}

TEST_F(HirelingItemTest, CreationAwakensAndScoresWhenAsked)
{
    SKVItemHirelInfo fresh;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 1, 0, &fresh);
    CalcHirelingAttribute(item, 6, w.player->IDNet(), 1, 3);
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    EXPECT_EQ(r.awakened, 1);
    EXPECT_EQ(r.scored, 1);
    EXPECT_FLOAT_EQ(r.score, 300.0f);
    EXPECT_EQ(w.Packs(13324).size(), 2u) << "the awakening's update, then the creation's";
}

TEST_F(HirelingItemTest, SummonedAttributesAtLevelOneAndAbove)
{
    SKVItemHirelInfo record;
    record.level = 1;  // set up already
    record.phase = 3;
    record.phaseAtSummon = 3.0f;
    record.baseStrength = record.baseWisdom = record.baseConstitution = record.baseAgility = 20.0f;
    record.strength = record.wisdom = record.constitution = record.agility = 40.0f;
    record.growth = 2.0f;
    record.hp = 0.00005f;
    record.mp = -5.0f;
    gFormulaParaSet.KV_Attrib_Housecarl_PAttack.C1 = 0.5f;
    gFormulaParaSet.KV_Attrib_Housecral_Hit = {1.0f, 1.0f, 1.0f};
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);

    CKVPerson* person = Summoned(item, 1);
    ApplyHirelingAttributes(person, 1, nullptr);
    // Level 1: no points; HP max = (0 x 10 + 1 x 2 x 2 + 100) = 104, MP max = (0 + 1 x 1 x 2 + 50).
    EXPECT_FLOAT_EQ(person->GetFloat(5), 104.0f);
    EXPECT_FLOAT_EQ(person->GetFloat(4), 104.0f) << "a stored HP of about 0 starts full";
    EXPECT_FLOAT_EQ(person->GetFloat(7), 52.0f);
    EXPECT_FLOAT_EQ(person->GetFloat(6), -5.0f) << "a negative MP is kept";
    EXPECT_FLOAT_EQ(person->GetFloat(12), 20.0f) << "attack from the points stored before: 40 x 0.5";
    EXPECT_FLOAT_EQ(person->GetFloat(16), 1.0f * 2.0f + 0.0f + 7.0f);
    EXPECT_FLOAT_EQ(item->GetItemHirelInfo()->strength, 40.0f) << "level 1 keeps the stored points";
    EXPECT_EQ(PropNotices(), (std::vector<int>{13, 15, 16, 18, 62, 64, 66, 68, 70, 72}));

    // Level 10: point = 25 x 10 x 2 / 100 + 20 = 25; a level change fills HP and MP.
    ApplyHirelingAttributes(person, 10, nullptr);
    EXPECT_EQ(person->GetInt(3), 10);
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    EXPECT_EQ(r.level, 10);
    EXPECT_FLOAT_EQ(r.strength, 25.0f);
    EXPECT_FLOAT_EQ(r.constitution, 25.0f);
    const float hpMax = 25 * 10.0f + 10 * 2 * 2.0f + 100;
    EXPECT_FLOAT_EQ(person->GetFloat(5), hpMax);
    EXPECT_FLOAT_EQ(person->GetFloat(4), hpMax);
    EXPECT_FLOAT_EQ(r.hp, hpMax);
    EXPECT_FALSE(w.host.PacksOf(13790).empty()) << "the hireling information goes to the hirer";
}

TEST_F(HirelingItemTest, RedGrowthAndAPhaseChangeAtSummon)
{
    SKVItemHirelInfo record;
    record.level = 1;  // set up already
    record.phase = 4;
    record.phaseAtSummon = 3.0f;  // compounded since the last summon
    record.exp = 999;
    record.redCompounded = 1;
    record.growth = 1.0f;
    record.redGrowthStrength = 4.0f;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    CKVPerson* person = Summoned(item, 10);
    person->SetExpEx(999);
    ApplyHirelingAttributes(person, 10, nullptr);
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    EXPECT_EQ(person->GetExp(), 0);
    EXPECT_EQ(r.exp, 0);
    EXPECT_FLOAT_EQ(r.phaseAtSummon, 4.0f);
    EXPECT_FLOAT_EQ(r.strength, 10.0f) << "25 x 10 x 4 / 100 with the red growth";
    EXPECT_FLOAT_EQ(r.wisdom, 0.0f) << "a red growth of 0";
}

TEST_F(HirelingItemTest, WithoutABirthItemOnlyHitPointsAreSet)
{
    CKVPerson* person = w.world.Person(w.room, 900);
    person->SetInt(3, 5);
    person->SetFloat(12, 77.0f);
    ApplyHirelingAttributes(person, 5, nullptr);
    EXPECT_FLOAT_EQ(person->GetFloat(5), 5 * 2 * 0.0f);
    EXPECT_FLOAT_EQ(person->GetFloat(12), 77.0f);
}

TEST_F(HirelingItemTest, LevelUpStopsAtTenTimesThePhase)
{
    int64_t saved[KV_MAX_LEVEL];
    std::copy(std::begin(g_SummonLevelExp), std::end(g_SummonLevelExp), saved);
    for (int i = 0; i < KV_MAX_LEVEL; ++i) g_SummonLevelExp[i] = 100LL * i;
    SKVItemHirelInfo record;
    record.phase = 12;
    record.phaseAtSummon = 12.0f;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    CKVPerson* person = Summoned(item, 100);
    person->SummonLevelUp(200, 1, 0);
    EXPECT_EQ(person->GetInt(3), 120);
    EXPECT_EQ(person->GetExp(), KVD_GetSummonExpByLevel(121));
    EXPECT_EQ(item->GetItemHirelInfo()->exp, KVD_GetSummonExpByLevel(121));
    const auto notices = PropNotices();
    EXPECT_EQ(std::count(notices.begin(), notices.end(), 3), 1);

    w.host.messages.clear();
    person->SummonLevelUp(120, 1, 0);  // announced and unchanged: nothing
    EXPECT_TRUE(PropNotices().empty());
    CKVPerson* stray = w.world.Person(w.room, 900);
    stray->SummonLevelUp(50, 0, 0);
    EXPECT_EQ(stray->GetInt(3), 0) << "no birth item, nothing happens";
    std::copy(std::begin(saved), std::end(saved), g_SummonLevelExp);
}

TEST_F(HirelingItemTest, RevivalUsesTheRawWeights)
{
    SKVItemHirelInfo record;
    record.dead = 1;
    record.growth = 1.0f;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    ReviveHirelingRecord(item);
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    EXPECT_EQ(r.level, 3) << "the NPC's start level for a record of level 0";
    EXPECT_EQ(r.dead, 0);
    EXPECT_FLOAT_EQ(r.hp, 25 * 10.0f + 3 * 2 * 1.0f + 100);
    EXPECT_FLOAT_EQ(r.mp, 25 * 5.0f + 3 * 1 * 1.0f + 50);

    CKVItem* other = w.Item(kvtest::kHirelingMaterial, 22, 3, &record);
    ReviveHirelingRecord(other);
    EXPECT_EQ(other->GetItemHirelInfo()->level, 1) << "no NPC row: level 1";
}

TEST_F(HirelingItemTest, ItemInformationAndPersonLinks)
{
    SKVItemHirelInfo record;
    record.level = 7;
    record.phase = 2;
    record.name[0] = u'A';
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    KV_Attrib_Housecarl_UpdateInfo(item, w.player);
    const auto info = w.Packs(13790);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].p1, 8);
    EXPECT_EQ(info[0].p2, 1);
    SHousecarlInfo back;
    ASSERT_GT(back.LoadFromBuffer(info[0].body.data(), static_cast<unsigned>(info[0].body.size())), 0);
    EXPECT_EQ(back.dwID1, 0xFFFFFFFFu) << "not summoned";
    EXPECT_EQ(back.dwID2, static_cast<uint32_t>(kvtest::kHirelingMain));
    EXPECT_EQ(back.nByte1, 7);
    EXPECT_EQ(back.dwValue, 2u);
    EXPECT_EQ(back.wszName[0], u'A');

    CKVPerson* person = Summoned(item, 7);
    EXPECT_EQ(person->GetHirer(), w.player);
    EXPECT_EQ(person->GetItemHiredName()[0], u'A');
    person->SetBirthItemKVID(1048320);
    EXPECT_EQ(person->GetItemHiredName(), nullptr);
    EXPECT_EQ(w.world.Person(w.room)->GetHirer(), nullptr);

    EXPECT_EQ(KV_Attrib_Housecarl_Compute(nullptr, nullptr), 0);
    EXPECT_EQ(KV_Attrib_Housecarl_Compute(w.player, item), 1);
    EXPECT_FLOAT_EQ(item->GetItemHirelInfo()->strength, 0.0f);
}
}  // namespace
