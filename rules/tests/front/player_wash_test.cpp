// Attribute skill levels: the extra level of an attribute effect at 9/10 and 19/20, the list
// of effects in force and the skill-level message.
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "test_world.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/type_tables.h"

namespace
{
class PlayerWashTest : public testing::Test
{
protected:
    PlayerWashTest()
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
        m_player->SetInt(137, 1);
        m_player->SetInt(172, 6);
        m_player->SetInt(182, 2);
        m_skill = m_world.List(new CKVNewSkill);
        m_skill->GetData().nID = 7300;
        m_player->GetSkillData().SetSkillID(3, m_skill->ID());
    }
    ~PlayerWashTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    int Level() const { return m_player->GetSkillData().GetSkillLv(3); }
    std::list<int> Effects() const { return m_player->GetPlayerEffectIDList(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
    CKVNewSkill* m_skill = nullptr;
};

TEST_F(PlayerWashTest, AttributeEffectRaisesAtNineAndNineteenAndTakesBackAtTenAndTwenty)
{
    struct Step
    {
        int level, raise, track;
        int after;
        std::list<int> effects;
    };
    const Step steps[] = {
        {8, 1, 1, 8, {510}},    // recorded, no level change
        {9, 1, 1, 10, {510}},   // recorded once
        {10, 0, 1, 9, {}},      // taken back
        {10, 0, 1, 10, {}},     // not in the list: nothing
        {19, 1, 0, 20, {}},     // untracked raise
        {20, 0, 0, 19, {}},     // untracked take-back
        {21, 1, 1, 21, {510}},  // other levels: only the list
    };
    for (const Step& s : steps)
    {
        m_player->GetSkillData().SetSkillLv(3, s.level);
        m_player->DealSkillLevelByAttr(s.raise, 510, s.track);
        EXPECT_EQ(Level(), s.after) << s.level << " " << s.raise;
        EXPECT_EQ(Effects(), s.effects) << s.level << " " << s.raise;
    }
    const auto packs = m_host.PacksOf(13013);
    ASSERT_EQ(packs.size(), 4u);
    EXPECT_EQ((std::vector<int>{packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{4, 10, 6}));
    EXPECT_EQ(packs[0].body, (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(packs[0].netID, 3);
}

TEST_F(PlayerWashTest, OnlyTheProfessionsOwnEffectsAct)
{
    m_player->GetSkillData().SetSkillLv(3, 9);
    m_player->SetInt(137, 4);
    m_player->DealSkillLevelByAttr(1, 510, 1);  // a profession-1 effect
    m_player->SetInt(137, 1);
    m_player->DealSkillLevelByAttr(1, 0, 1);
    m_player->DealSkillLevelByAttr(1, 513, 1);  // profession 0's
    m_player->SetInt(137, 7);
    m_player->DealSkillLevelByAttr(1, 510, 1);
    EXPECT_EQ(Level(), 9);
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(m_host.clientPacks.empty());

    // A slot without a skill object changes no level but keeps the list.
    m_player->SetInt(137, 1);
    m_player->GetSkillData().SetSkillID(3, -1);
    m_player->DealSkillLevelByAttr(1, 510, 1);
    EXPECT_EQ(Level(), 9);
    EXPECT_EQ(Effects(), (std::list<int>{510}));
}
}  // namespace
