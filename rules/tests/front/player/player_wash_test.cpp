// Attribute skill levels: the extra level of an attribute effect at 9/10 and 19/20, the list
// of effects in force and the skill-level message.
#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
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

// Point washing: the player stands at level 3 with profession 1; skill 1000023 (the skill of
// attribute effect 510) sits in slot 3, its level L keyed 500 + L in the study table.
class PointWashTest : public PlayerWashTest
{
protected:
    PointWashTest()
        : m_study(g_SkillStudyTable,
                  kvtest::TableRow(3, {{0, "501"}, {1, "2"}, {2, "0"}}) +
                      kvtest::TableRow(3, {{0, "502"}, {1, "1"}, {2, "0"}}) +
                      kvtest::TableRow(3, {{0, "503"}, {1, "0"}, {2, "100"}}),
                  kvtest::ScopedTableLoad<CSkillStudyTable>::TEXT)
    {
        std::memcpy(m_savedBase, CKVPerson::m_BaseAttr, sizeof(m_savedBase));
        int32_t words[24] = {};
        words[12] = 2;   // strength per level
        words[21] = 10;  // strength at start
        words[14] = 3;   // agility per level
        words[23] = 1;   // agility at start
        std::memcpy(&CKVPerson::m_BaseAttr[1], words, sizeof(words));
        m_skill->GetData().nID = 1000023;
        for (int level = 0; level < SKVSkillData::LEVEL_COUNT; ++level)
            m_skill->GetData().Levels[level].fLevelValue = static_cast<float>(500 + level);
        m_player->SetInt(3, 3);
        m_player->SetInt(211, 0);
        m_player->SetInt(157, 15);
        m_player->SetInt(159, 7);
        m_player->SetInt(164, 0);
        gFormulaParaSet.ItemWashPointExcelID = kWashItem;
    }
    ~PointWashTest() override { std::memcpy(CKVPerson::m_BaseAttr, m_savedBase, sizeof(m_savedBase)); }

    std::vector<std::vector<int>> Notices() const { return m_host.SentWords(1011); }

    static constexpr int kWashItem = 440999;
    kvtest::ScopedTableLoad<CSkillStudyTable> m_study;
    SBaseAttr m_savedBase[CKVPerson::BASE_ATTR_COUNT];
};

TEST_F(PointWashTest, StudyNeedsMoreFreePointsThanTheLevelsRowAndTheAbility)
{
    struct Case
    {
        int slot, level, free, profLevel;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {3, 1, 3, 0, 1, "key 501 needs 2 points"},
        {3, 1, 2, 0, 0, "exactly the needed points"},
        {3, 0, 1, 0, 1, "no row of key 500: nothing needed"},
        {3, 0, 0, 0, 0, "no row, but no free points"},
        {3, -1, 1, 0, 1, "a level below 0 reads level 0's key"},
        {3, 3, 1, 0, 0, "key 503 needs ability 100"},
        {24, 1, 9, 1, 0, "beyond slot 23"},
        {16, 1, 9, 0, 0, "above 15 without profession level"},
        {16, 1, 3, 1, 1, "above 15 with profession level"},
        {5, 1, 9, 0, 0, "no skill in the slot"},
    };
    for (const Case& c : cases)
    {
        m_player->GetSkillData().SetSkillID(static_cast<DWORD>(c.slot), c.slot == 5 ? -1 : m_skill->ID());
        m_player->GetSkillData().SetSkillLv(static_cast<DWORD>(c.slot), c.level);
        m_player->SetInt(172, c.free);
        m_player->SetInt(211, c.profLevel);
        EXPECT_EQ(m_player->IsCanStudySkill(c.slot), c.expected) << c.what;
    }
}

TEST_F(PointWashTest, OffPointTestOfSkillsAndAttributesChangesNothing)
{
    SSkillData& skills = m_player->GetSkillData();
    skills.SetSkillLv(3, 2);
    m_player->SetInt(172, 2);
    m_player->SetInt(182, 2);
    struct Case
    {
        ENUM_OFF_POINT_TYPE type;
        int allowanceTest, item, allowanceAdd, slot, amount;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {OFF_POINT_SKILL, 0, 0, 0, 3, 0, 0, "amount below 1"},
        {OFF_POINT_SKILL, 1, 0, 0, 3, 3, 0, "beyond the allowance"},
        {OFF_POINT_SKILL, 1, 1, 0, 3, 3, 1, "an item ignores the allowance"},
        {OFF_POINT_SKILL, 0, 0, 0, 3, 1, 1, "level 1 then needs 2 < 3 free points"},
        {OFF_POINT_SKILL, 0, 0, 1, 3, 2, 0, "the allowance added: 4 levels down is below -1"},
        {OFF_POINT_SKILL, 0, 0, 0, 3, 3, 1, "down to -1 (not learned)"},
        {OFF_POINT_SKILL, 0, 0, 0, 3, 4, 0, "below -1"},
        {OFF_POINT_SKILL, 0, 0, 0, 20, 1, 0, "beyond slot 19"},
        {OFF_POINT_SKILL, 0, 0, 0, 4, 1, 0, "an unlearned slot"},
        {OFF_POINT_SKILL, 0, 0, 0, -1, 1, 1, "slot -1 asks the study ability"},
        {OFF_POINT_STRENGTH, 0, 1, 0, 0, 1, 1, "15 - 1 reaches the minimum 2 x 2 + 10"},
        {OFF_POINT_STRENGTH, 0, 1, 0, 0, 2, 0, "below the minimum"},
        {OFF_POINT_AGILITY, 0, 1, 0, 0, 1, 0, "7 - 1 is below 2 x 3 + 1"},
        {static_cast<ENUM_OFF_POINT_TYPE>(5), 0, 1, 0, 0, 1, 0, "no such kind"},
        {OFF_POINT_SKILL, 0, 0, 1, 3, INT32_MAX, 0, "a huge amount with the allowance added"},
        {OFF_POINT_STRENGTH, 0, 1, 0, 0, INT32_MAX, 0, "a huge amount of strength"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_player->IsCanOffPoint(c.type, c.allowanceTest, c.item, c.allowanceAdd, c.slot, c.amount),
                  c.expected)
            << c.what;
        EXPECT_EQ(skills.GetSkillLv(3), 2) << c.what;
        EXPECT_EQ(m_player->GetInt(172), 2) << c.what;
    }
    // A learned slot whose level the wash would leave unstudiable refuses the whole wash.
    skills.SetSkillID(6, m_skill->ID());
    skills.SetSkillLv(6, 3);  // key 503 needs ability 100
    EXPECT_EQ(m_player->IsCanOffPoint(OFF_POINT_SKILL, 0, 0, 0, 3, 1), 0);
    EXPECT_TRUE(m_host.clientPacks.empty());
}

TEST_F(PointWashTest, WashingASkillLevelPaysItBackFromTheAllowance)
{
    SSkillData& skills = m_player->GetSkillData();
    m_player->SetInt(172, 1);
    m_player->SetInt(182, 2);
    skills.SetSkillLv(3, 0);
    skills.SetSkillCoolDown(3, 500);
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 3, 1), 1);
    EXPECT_EQ(skills.GetSkillLv(3), -1);
    EXPECT_EQ(m_player->GetInt(172), 2);
    EXPECT_EQ(m_player->GetInt(182), 1);
    EXPECT_EQ(skills.GetSkillCoolDown(3), 0u);
    const auto packs = m_host.PacksOf(13013);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ((std::vector<int>{packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{4, 0xFFFF, 2}));
    EXPECT_EQ(packs[0].body, (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    ASSERT_EQ(Notices().size(), 2u);
    EXPECT_EQ(Notices()[0][0], 132);
    EXPECT_EQ(Notices()[1][0], 156);

    // Level 10 is the attribute effect's own level while effect 510 is in force; 11 is not.
    m_player->GetPlayerEffectIDList().push_back(510);
    skills.SetSkillLv(3, 10);
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 3, 1), 0);
    EXPECT_EQ(skills.GetSkillLv(3), 10);
    skills.SetSkillLv(3, 11);
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 3, 1), 1);
    EXPECT_EQ(skills.GetSkillLv(3), 10);

    // Refusals: an item asked for but not carried, amount 0, a slot beyond 19, below -1.
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 1, 3, 1), 0);
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 3, 0), 0);
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 20, 1), 0);
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 3, 12), 0);
    EXPECT_EQ(skills.GetSkillLv(3), 10);
}

TEST_F(PointWashTest, WashingAnAttributeWithTheItemReportsWhatCanBeWashed)
{
    // Without an item and an allowance of 0 nothing can be washed.
    m_player->SetInt(182, 0);
    m_player->SendWashPointMsg();
    auto packs = m_host.PacksOf(13579);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].body, std::vector<uint8_t>(20, 0));
    EXPECT_EQ((std::vector<int>{packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{0xFFFF, 0xFFFF, 0xFFFF}));

    EXPECT_EQ(m_player->IsHaveWashPointItem(), 0);
    m_world.ItemAt(m_player, kWashItem, 1, 0, 0);
    ASSERT_EQ(m_player->IsHaveWashPointItem(), 1);
    m_player->SetInt(172, 0);  // study ability 3
    m_player->SetInt(157, 16);
    m_player->SetInt(158, 1);
    m_player->SetInt(160, 0);
    EXPECT_EQ(m_player->OffPoint(OFF_POINT_STRENGTH, 1, 0, 1), 1);
    EXPECT_EQ(m_player->GetInt(157), 15);
    EXPECT_EQ(m_player->GetInt(164), 1);
    // The recalculation posts its own notices; the wash's two come last.
    std::vector<int> notices;
    for (const auto& words : Notices()) notices.push_back(words[0]);
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(std::vector<int>(notices.end() - 2, notices.end()), (std::vector<int>{119, 131}));
    packs = m_host.PacksOf(13579);
    ASSERT_EQ(packs.size(), 2u);
    // Study ability, strength (15 - 1 reaches 14), agility (7 - 1 below 7), constitution (1 - 1
    // reaches 0) and wisdom (0 - 1 below 0).
    EXPECT_EQ(packs[1].body, (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PointWashTest, ShortcutOfASkillAtNineRaisesItWhileItsEffectIsInForce)
{
    SSkillData& skills = m_player->GetSkillData();
    skills.SetSkillLv(3, 8);
    m_player->DealSkillLevelByAttr(1, 510, 1);  // recorded at level 8, no change
    EXPECT_EQ(skills.GetSkillLv(3), 8);
    SShortcutData shortcut;
    shortcut.nLinkValue = 1000023;
    shortcut.nLinkX = 3;
    m_player->DealSkillLevelByShortCut(1, &shortcut);
    EXPECT_EQ(skills.GetSkillLv(3), 8);
    skills.SetSkillLv(3, 9);
    m_player->DealSkillLevelByShortCut(1, nullptr);
    EXPECT_EQ(skills.GetSkillLv(3), 9);
    m_player->DealSkillLevelByShortCut(1, &shortcut);
    EXPECT_EQ(skills.GetSkillLv(3), 10);
    // At 10 the removal of the shortcut does nothing: only levels 9 and 19 are looked at.
    m_player->DealSkillLevelByShortCut(0, &shortcut);
    EXPECT_EQ(skills.GetSkillLv(3), 10);
    // Another skill's shortcut, or an empty effect list, changes nothing.
    skills.SetSkillLv(3, 19);
    shortcut.nLinkValue = 1000024;
    m_player->DealSkillLevelByShortCut(1, &shortcut);
    m_player->GetPlayerEffectIDList().clear();
    shortcut.nLinkValue = 1000023;
    m_player->DealSkillLevelByShortCut(1, &shortcut);
    EXPECT_EQ(skills.GetSkillLv(3), 19);
}

TEST_F(PointWashTest, AStateSkillWashedOutLosesItsSubEffects)
{
    m_skill->GetData().byKind = 5;
    SKVPersonSubEffect record;
    record.sEffect.nEffectID = 61;
    record.sEffect.nEffectType = 999;  // applied without touching the person
    record.nMode = 1;
    record.fRemainTime = -1.0f;
    record.nCasterID = m_player->ID();
    record.nID[0] = 1000023;
    ASSERT_EQ(m_player->AddPersonSubEffect(&record), 1);
    const auto live = [this]
    {
        int count = 0;
        for (const SKVPersonSubEffect& r : m_player->GetPersonSubEffectList()) count += r.nMode != -1;
        return count;
    };
    m_player->SetInt(182, 5);
    m_player->GetSkillData().SetSkillLv(3, 1);
    ASSERT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 3, 1), 1);  // still learned: the state stays
    EXPECT_EQ(live(), 1);
    ASSERT_EQ(m_player->OffPoint(OFF_POINT_SKILL, 0, 3, 1), 1);
    EXPECT_EQ(m_player->GetSkillData().GetSkillLv(3), -1);
    EXPECT_EQ(live(), 0);
}
}  // namespace
