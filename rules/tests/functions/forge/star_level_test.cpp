// The star-level effects of a worn item: every matching "StoneLevelDamage" row applied pair
// by pair, empty pairs skipped, star level 0 giving nothing, and the promotion bonus after.
#include <gtest/gtest.h>

#include <vector>

#include "recording_host.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/forge/KVFunc_StarLevel.h"
#include "testing/base/table_load.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
// Kind 10 at 3 stars: two rows (501/1, 502/2, an empty pair 5/-1; 503/4); rows of another
// star level and another kind.
const char* const kStarLevelRows =
    "10\t3\t501\t1\t502\t2\t5\t-1\t-1\t-1\t-1\t-1\n"
    "10\t4\t504\t1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
    "11\t3\t505\t1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
    "10\t3\t-1\t7\t503\t4\t-1\t-1\t-1\t-1\t-1\t-1\n";
const char* const kStarLevelEffects =
    "5\t2\t\t1\t0\t95\n"
    "501\t2\t\t1\t0\t95\n"
    "502\t2\t\t1\t0\t95\n"
    "503\t2\t\t1\t0\t95\n"
    "504\t2\t\t1\t0\t95\n"
    "505\t2\t\t1\t0\t95\n";

class StarLevelTest : public testing::Test
{
protected:
    StarLevelTest() { CORE_Init(); }
    CKVItem* Equipment(int kind, int star)
    {
        CKVItem* item = m_world.Item(10001);
        item->SetInt(5, kind);
        item->SetProStarLv(static_cast<uint8_t>(star));
        return item;
    }
    // A live record of the effect and level, put on by source 1.
    void Hold(int effectID, int level)
    {
        SKVPersonSubEffect record;
        record.nSource = 2;
        record.nCasterID = m_player->ID();
        record.nID[0] = 1;
        record.nID[1] = 1;
        record.nMode = 1;
        record.sEffect.nEffectID = effectID;
        record.sEffect.nParam = level;
        record.sEffect.nEffectType = 95;
        ASSERT_EQ(m_player->AddPersonSubEffect(&record), 1);
    }
    std::vector<int> Held() const
    {
        std::vector<int> out;
        for (const SKVPersonSubEffect& record : m_player->GetPersonSubEffectList())
            if (record.nMode != -1) out.push_back(record.sEffect.nEffectID);
        return out;
    }
    // The property notices sent, by their code.
    std::vector<int> Notices() const
    {
        std::vector<int> out;
        for (const std::vector<int>& words : m_host.SentWords(1011)) out.push_back(words[0]);
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CStoneLevelDamage> m_rows{g_StoneLevelDamage, kStarLevelRows,
                                                      kvtest::ScopedTableLoad<CStoneLevelDamage>::TEXT};
    kvtest::ScopedSubEffectTable m_effects{kStarLevelEffects};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVPlayer* m_player = m_world.Player(3, 1003);
};

TEST_F(StarLevelTest, RemovingTakesOffEveryPairOfEveryMatchingRow)
{
    for (const auto& [effect, level] :
         std::vector<std::pair<int, int>>{{501, 1}, {502, 2}, {503, 4}, {504, 1}, {505, 1}, {5, -1}, {501, 2}})
        Hold(effect, level);
    m_player->SetFloat(212, 1.5f);

    SubEffectToPlayer(m_player, Equipment(10, 3));
    // 504 is of another star level, 505 of another kind, 501 at level 2 no pair of the rows;
    // the pair (5, -1) is empty.
    EXPECT_EQ(Held(), (std::vector<int>{504, 505, 5, 501}));
    EXPECT_EQ(Notices(), (std::vector<int>{117, 117, 117, 170}));
    EXPECT_FLOAT_EQ(m_player->GetFloat(212), 0.0f);  // kind 10 is halved: 3 stars are 1.5
}

TEST_F(StarLevelTest, ApplyingCallsEachPairThenTheBonus)
{
    AddEffectToPlayer(m_player, Equipment(10, 3));
    EXPECT_EQ(Notices(), (std::vector<int>{117, 117, 117, 170}));
    EXPECT_FLOAT_EQ(m_player->GetFloat(212), 1.5f);
}

TEST_F(StarLevelTest, StarLevelZeroAndNullArgumentsGiveNothing)
{
    Hold(501, 1);
    AddEffectToPlayer(m_player, Equipment(10, 0));
    SubEffectToPlayer(m_player, Equipment(10, 0));
    AddEffectToPlayer(nullptr, Equipment(10, 3));
    SubEffectToPlayer(m_player, nullptr);
    EXPECT_TRUE(m_host.Sent(1011).empty());
    EXPECT_EQ(Held(), (std::vector<int>{501}));
    EXPECT_EQ(m_player->GetFloat(212), 0.0f);
}
}  // namespace
