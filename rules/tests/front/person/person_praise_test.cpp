// The praises of the praise table handed to a player and their sub-effects taken off again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
// Effect templates: ID, value kind -1, an inert type.
std::string PraiseEffectRows()
{
    std::string rows;
    for (int id : {901, 902, 903}) rows += std::to_string(id) + "\t-1\t0\t0\t0\t999\n";
    return rows;
}

// Praise 7 with the effects 901 (level 2) and 902 (level 3) in its first two pairs.
std::string PraiseRows()
{
    std::map<int, std::string> cells = {{0, "7"}, {1, "70"}, {2, "71"}, {7, "901"}, {8, "2"}, {9, "902"}, {10, "3"}};
    for (int col = 11; col <= 15; col += 2) cells[col] = "-1";
    return kvtest::TableRow(25, cells);
}

SKVPersonSubEffect PraiseRecord(int effectID, int level, int caster)
{
    SKVPersonSubEffect r;
    r.nSource = 2;
    r.nID[0] = caster;
    r.nID[1] = caster;
    r.nMode = 0;
    r.sEffect.nEffectID = effectID;
    r.sEffect.nParam = level;
    r.sEffect.nEffectType = 999;
    return r;
}

class PersonPraiseTest : public testing::Test
{
protected:
    PersonPraiseTest()
    {
        CORE_Init();
        m_mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
        m_mng->Build(&m_effects);
    }
    ~PersonPraiseTest() override { m_mng->Release(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
    CSubEffectTable m_effects;
    kvtest::ScopedTableLoad<CSubEffectTable> m_effectRows{m_effects, PraiseEffectRows()};
    kvtest::ScopedTableLoad<CPrestigeEffectTable> m_praises{g_PrestigeEffectTable, PraiseRows()};
    CKVSubEffectNewMng* m_mng = nullptr;
};

TEST_F(PersonPraiseTest, PraiseEffectsComeOffTheGivenPlayer)
{
    CKVPlayer* player = m_world.Player(3, 30);
    CKVPerson* npc = m_world.Person();
    for (const SKVPersonSubEffect& r : {PraiseRecord(901, 2, 8), PraiseRecord(901, 1, 7), PraiseRecord(901, 2, 7),
                                        PraiseRecord(902, 3, 7), PraiseRecord(903, 1, 7)})
        player->GetPersonSubEffectList().push_back(r);

    npc->DelOnePlayerPraiseEffect(nullptr, 7);
    npc->DelOnePlayerPraiseEffect(player, 8);  // no row
    npc->DelOnePlayerPraiseEffect(player, 7);

    std::vector<std::vector<int>> live;
    for (const SKVPersonSubEffect& r : player->GetPersonSubEffectList())
        if (r.nMode != -1) live.push_back({r.sEffect.nEffectID, r.sEffect.nParam, r.nID[0]});
    EXPECT_EQ(live, (std::vector<std::vector<int>>{{901, 2, 8}, {901, 1, 7}, {903, 1, 7}}));
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>(2, std::vector<int>{117, player->ID()})));
}

TEST_F(PersonPraiseTest, GrantingNeedsAPlayerAPraiseAndItsRow)
{
    CKVPlayer* player = m_world.Player(3, 30);
    CKVPerson* npc = m_world.Person();
    EXPECT_EQ(npc->AddOnePlayerPraisWithEffect(nullptr, 7), 0);
    EXPECT_EQ(npc->AddOnePlayerPraisWithEffect(player, 0), 0);
    EXPECT_EQ(npc->AddOnePlayerPraisWithEffect(player, 8), 0);
}
}  // namespace
