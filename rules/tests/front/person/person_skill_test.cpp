// Skills of a person: look-up, skill and item cool-downs over the tick count, the player's
// cool-down counters and the quick bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/records/SkillRows.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
class PersonSkillTest : public testing::Test
{
protected:
    PersonSkillTest()
    {
        CORE_Init();
        // Interval = base.
        gFormulaParaSet.KVF_Fight_Calc_MAttackIntervalEx = {1.0f, 0.0f, 1.0f};
        gFormulaParaSet.Optimize.SkillCoolingLimit = 0.0f;
        m_clock.SetTickCount(1000000);
        m_person = m_world.Person();
    }

    // A skill object of the Excel ID with the cool-down base at level 0, put in the slot.
    CKVNewSkill* Skill(CKVPerson* person, int slot, int excelID, float base)
    {
        auto* skill = m_world.List(new CKVNewSkill);
        skill->GetData().nID = excelID;
        skill->GetData().Levels[0].fLevelValue = base;
        person->GetSkillData().SetSkillID(static_cast<DWORD>(slot), skill->ID());
        person->GetSkillData().SetSkillLv(static_cast<DWORD>(slot), 0);
        return skill;
    }
    CKVItem* Item(int excelID, int group, float seconds)
    {
        CKVItem* item = m_world.Item(excelID);
        item->SetInt(24, group);
        item->SetFloat(22, seconds);
        return item;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    CKVPerson* m_person = nullptr;
};

TEST_F(PersonSkillTest, LookUpAndCoolDownSlotsDiffer)
{
    CKVNewSkill* inSlot21 = Skill(m_person, 21, 7021, 10.0f);
    CKVNewSkill* inSlot22 = Skill(m_person, 22, 7022, 10.0f);
    EXPECT_EQ(m_person->GetSkillByExcelID(7021), inSlot21);
    EXPECT_EQ(m_person->GetSkillByExcelID(7022), nullptr);  // slots 0 to 21 only
    EXPECT_EQ(m_person->GetSkillByExcelID(1), nullptr);

    m_person->OnUseSkill(inSlot21);  // slots 0 to 19 only: no cool-down
    EXPECT_EQ(m_person->IsCoolDown(inSlot21), 1);
    m_person->OnUseSkill(inSlot22);
    EXPECT_EQ(m_person->IsCoolDown(inSlot22), 1);

    auto* stray = m_world.List(new CKVNewSkill);
    EXPECT_EQ(m_person->IsCoolDown(stray), 0);  // in no slot
    EXPECT_EQ(m_person->IsCoolDown(static_cast<const CKVNewSkill*>(nullptr)), 0);
}

TEST_F(PersonSkillTest, SkillCoolDownIsClampedAndModified)
{
    const struct
    {
        float base;
        float limit;
        float factor;
        DWORD coolMs;  // not ready at coolMs, ready one millisecond later
    } cases[] = {
        {5000.0f, 0.0f, 0.0f, 3000000},                            // cut to 3000 s
        {-2.0f, 0.0f, 0.0f, 0},                                    // an end time of now
        {4.0f, 0.5f, 0.25f, 2000},                                 // lowered to 1 s, held at half of 4 s
        {4.0f, 0.0f, 0.25f, 1000},      {4.0f, 0.0f, 0.0f, 4000},  // a factor of 0.001 or less is not applied
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.base);
        CKVPerson* person = m_world.Person();
        CKVNewSkill* skill = Skill(person, 3, 7003, c.base);
        gFormulaParaSet.Optimize.SkillCoolingLimit = c.limit;
        person->GetEquipNeedAttChange().fFactor = c.factor;
        const DWORD start = GetTickCount();
        person->OnUseSkill(skill);
        EXPECT_EQ(person->GetSkillData().GetSkillCoolDown(3), start + c.coolMs);
        EXPECT_EQ(person->IsCoolDown(skill), 0);
        m_clock.Advance(c.coolMs);
        EXPECT_EQ(person->IsCoolDown(skill), 0);
        m_clock.Advance(1);
        EXPECT_EQ(person->IsCoolDown(skill), 1);
    }
}

TEST_F(PersonSkillTest, CoolDownsSurviveTheTickCountWrap)
{
    CKVNewSkill* skill = Skill(m_person, 0, 7000, 2.0f);
    CKVItem* potion = Item(440001, -1, 2.0f);
    m_clock.SetTickCount(0xFFFFFFFFull - 500);
    m_person->OnUseSkill(skill);
    m_person->OnUseItem(potion);
    m_clock.Advance(1000);  // the counter has wrapped
    EXPECT_EQ(m_person->IsCoolDown(skill), 0);
    EXPECT_EQ(m_person->IsCoolDown(potion), 0);
    m_clock.Advance(1001);
    EXPECT_EQ(m_person->IsCoolDown(skill), 1);
    EXPECT_EQ(m_person->IsCoolDown(potion), 1);
    EXPECT_TRUE(m_person->GetItemCooldownList().empty());

    // A cleared skill cool-down counts as ready at any counter value.
    m_person->OnUseSkill(skill);
    m_person->ClearSkillCoolDown();
    m_clock.SetTickCount(0x90000000ull);
    EXPECT_EQ(m_person->IsCoolDown(skill), 1);
}

TEST_F(PersonSkillTest, ItemsOfOneGroupShareACoolDown)
{
    CKVItem* first = Item(440001, 7, 5.0f);
    CKVItem* second = Item(440002, 7, 5.0f);
    CKVItem* loner = Item(440003, -1, 5.0f);
    CKVItem* sameKind = Item(440003, -1, 5.0f);
    CKVItem* free = Item(440004, 7, 0.0f);  // no cool-down time

    m_person->OnUseItem(first);
    EXPECT_EQ(m_person->IsCoolDown(second), 0);
    EXPECT_EQ(m_person->IsCoolDown(loner), 1);
    EXPECT_EQ(m_person->IsCoolDown(free), 1);
    m_person->OnUseItem(loner);
    EXPECT_EQ(m_person->IsCoolDown(sameKind), 0);
    m_person->OnUseItem(free);
    EXPECT_EQ(m_person->GetItemCooldownList().size(), 2u);

    m_clock.Advance(5001);
    EXPECT_EQ(m_person->IsCoolDown(second), 1);  // the group's entry is found first and goes
    EXPECT_EQ(m_person->GetItemCooldownList().size(), 1u);
    EXPECT_EQ(m_person->IsCoolDown(Item(440009, -1, 5.0f)), 1);
    EXPECT_TRUE(m_person->GetItemCooldownList().empty());  // the loner's entry went on the way

    m_person->OnUseItemByRelive(7, 3.0f);
    ASSERT_EQ(m_person->GetItemCooldownList().size(), 1u);
    EXPECT_EQ(m_person->IsCoolDown(first), 0);
    m_person->ClearItemCoolDown();
    EXPECT_EQ(m_person->IsCoolDown(first), 1);
}

TEST_F(PersonSkillTest, FullItemListDropsTheOldest)
{
    kvtest::ErrorLogCapture capture;
    CKVItem* item = Item(440000, -1, 60.0f);
    for (int i = 0; i < 501; ++i)
    {
        item->SetInt(3, 440000 + i);
        m_person->OnUseItem(item);
    }
    ASSERT_EQ(m_person->GetItemCooldownList().size(), 500u);
    EXPECT_EQ(m_person->GetItemCooldownList().front().nKey, 440001);
    EXPECT_THAT(capture.Texts(), testing::ElementsAre(testing::HasSubstr("m_ItemCooldownList连表超常<501>")));
}

TEST_F(PersonSkillTest, PlayerWithTheSwitchOffIsAlwaysReady)
{
    CKVPlayer* player = m_world.Player(3, 30);
    CKVNewSkill* skill = Skill(player, 0, 7000, 50.0f);
    CKVItem* potion = Item(440001, -1, 5.0f);
    EXPECT_EQ(player->GetCoolDownSwitch(), 1);
    player->OnUseSkill(skill);
    player->OnUseItem(potion);
    EXPECT_EQ(player->IsCoolDown(skill), 0);
    EXPECT_EQ(player->IsCoolDown(potion), 0);
    player->SetTestSwitch(CKVPlayer::SWITCH_COOL_DOWN, 0);
    EXPECT_EQ(player->IsCoolDown(skill), 1);
    EXPECT_EQ(player->IsCoolDown(potion), 1);
    player->OnUseItem(Item(440002, -1, 5.0f));  // starts nothing while off
    EXPECT_EQ(player->GetItemCooldownList().size(), 1u);
}

TEST_F(PersonSkillTest, PlayerCountersAnnounceTheirChanges)
{
    kvtest::RecordingHost host;
    CKVPlayer* player = m_world.Player(3, 30);
    gFormulaParaSet.PKPointDecTime = 600.0f;
    player->GetPKData().fPKValue = 2.4f;
    auto pkNotices = [&]
    {
        int n = 0;
        for (const auto& m : host.Sent(1011)) n += m.words.at(0) == 103;
        return n;
    };

    player->LogicCoolDown(90.0f);  // 2.25: whole part 2 first announced
    EXPECT_EQ(pkNotices(), 1);
    player->LogicCoolDown(90.0f);  // 2.1
    EXPECT_EQ(pkNotices(), 1);
    player->LogicCoolDown(90.0f);  // 1.95
    EXPECT_EQ(pkNotices(), 2);
    EXPECT_NEAR(player->GetPKValueAnnounced(), 1.95f, 1e-4);
    player->LogicCoolDown(600.0f);  // 0.95: a whole part of 0 is not announced
    EXPECT_EQ(pkNotices(), 2);
    player->LogicCoolDown(600.0f);  // runs out
    EXPECT_EQ(pkNotices(), 3);
    EXPECT_EQ(player->GetPKData().fPKValue, 0.0f);
    EXPECT_EQ(player->GetPKValueAnnounced(), 0.0f);

    // The second timer is the criminal time that a crime sets.
    player->SetCriminalTime(1.5f);
    EXPECT_FLOAT_EQ(player->GetSecondTimer(), 1.5f);
    player->GetTimedList(1).push_back({77, 1.0f});
    player->GetTimedList(0).push_back({66, 5.0f});
    player->LogicCoolDown(1.0f);
    EXPECT_FLOAT_EQ(player->GetCriminalTime(), 0.5f);
    player->LogicCoolDown(1.0f);
    EXPECT_FLOAT_EQ(player->GetCriminalTime(), 0.0f);
    int timer = 0;
    for (const auto& m : host.Sent(1011)) timer += m.words.at(0) == 134;
    EXPECT_EQ(timer, 2);  // started, ended
    EXPECT_EQ(player->IsSecondTimerRunning(), 0);
    ASSERT_EQ(host.clientPacks.size(), 1u);
    const auto& bytes = host.clientPacks[0].bytes;
    ASSERT_EQ(bytes.size(), 14u);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 13368);
    EXPECT_EQ(bytes[6] | bytes[7] << 8, 1);  // the second list
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 0xFFFF);
    EXPECT_EQ(bytes[10], 77);
    EXPECT_EQ(player->GetTimedList(0).size(), 1u);
}

TEST_F(PersonSkillTest, ShortcutsAreKeyedByBarAndPlace)
{
    m_person->BuildShortcutData();
    SShortcutData a;
    a.nLinkValue = 7000;
    a.nLinkPanel = 4;
    a.nBar = 1;
    a.nX = 2;
    a.nY = 0;
    SShortcutData b = a;
    b.nX = 3;
    ASSERT_EQ(m_person->AddShortcutData(&a), 1);
    ASSERT_EQ(m_person->AddShortcutData(&b), 1);
    SShortcutData moved = a;
    moved.nLinkValue = 7001;
    ASSERT_EQ(m_person->AddShortcutData(&moved), 1);
    EXPECT_EQ(m_person->GetShortcutDataList().GetNumber(), 2u);

    int linked = 0;
    for (DWORD i = 0; i < m_person->GetShortcutDataList().GetLength(); ++i)
        if (auto* s = static_cast<SShortcutData*>(m_person->GetShortcutDataList().GetPointer(i)))
            linked += s->nLinkValue == 7001 && s->nX == 2;
    EXPECT_EQ(linked, 1);

    EXPECT_EQ(m_person->DelShortcurData(&a), 1);
    EXPECT_EQ(m_person->DelShortcurData(&a), 0);
    EXPECT_EQ(m_person->GetShortcutDataList().GetNumber(), 1u);
    m_person->ClearShortcutData();
    EXPECT_EQ(m_person->GetShortcutDataList().GetNumber(), 0u);
}
}  // namespace
