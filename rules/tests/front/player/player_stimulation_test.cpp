// Stimulation over the kit's skill tables: the attack seconds, the begin, ready and burst
// stages with their skills and status, the holds and the end with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "datakit/DataKit.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/records/SkillRows.h"
#include "rules/records/SkillTableLoad.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using Words = std::vector<int>;
constexpr int kBeginSkill = 1;
constexpr int kReadySkill = 2;
constexpr int kBurstStatus = 30;
constexpr int kSkillSource = 3;

class PlayerStimulationTest : public testing::Test
{
protected:
    PlayerStimulationTest() : m_list(4096)
    {
        CORE_Init();
        gpKVObjList = &m_list;
        m_clock.SetTime(1700000000);
        CExcelTableMng::m_bReadBinFile = 1;
        ReadNewSkillExcelTable((datakit::FixtureFolder() + "\\").c_str());
        auto& para = gFormulaParaSet.KVF_Attrib_Stimulation;
        para.StimulationBeginTime = 4;
        para.StimulationMaxEndureTime = 20;
        para.StimulationSkill_0 = kBeginSkill;
        para.StimulationSkill_1 = kBurstStatus;
        para.StimulationSkill_2 = kSkillSource;
        para.StimulationSkill_3 = kReadySkill;
        m_player = new CKVPlayer;
        m_list.Add(m_player, -1);
        m_player->SetIDNet(5);
        m_player->SetIDGlobal(905);
        m_player->SetInt(1, 1);
        m_weapon = new CKVItem;
        m_list.Add(m_weapon, -1);
        m_weapon->SetInt(3, 410001);
        m_weapon->SetInt(39, 5);
        m_weapon->SetInt(40, 0);
        m_weapon->SetInt(99, 1);
        m_player->GetItemPanel(3)->AddChild(m_weapon->ID());
    }
    ~PlayerStimulationTest() override
    {
        OptRandActivity(RAND_ACTIVITY_NONE);
        ReleaseSkillTables();
        for (int id = 0; id < 4096; ++id)
            if (CKVObject* object = m_list.GetByID(id))
            {
                m_list.Remove(id);
                delete object;
            }
        gpKVObjList = nullptr;
        CExcelTableMng::m_bReadBinFile = m_savedBinary;
    }

    std::vector<Words> Packs() const
    {
        std::vector<Words> out;
        for (const auto& pack : m_host.PacksOf(13562)) out.push_back({pack.p1, pack.p2, pack.p3});
        return out;
    }
    // An attack of that many seconds with the per-second logic running meanwhile.
    void Attack(int seconds)
    {
        m_player->DoAttack(1);
        for (int i = 0; i < seconds; ++i)
        {
            m_clock.Advance(1000);
            m_player->StimulationTimeLogicFrame(1);
        }
        m_player->DoAttack(0);
    }
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i) m_player->StimulationTimeLogicFrame(1);
    }

    int m_savedBinary = CExcelTableMng::m_bReadBinFile;
    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    CKVObjList m_list;
    kvtest::RecordingHost m_host;
    CKVSkillNewMng m_skills;  // the skill manager unless one exists
    CKVPlayer* m_player = nullptr;
    CKVItem* m_weapon = nullptr;
};

TEST_F(PlayerStimulationTest, AttackSecondsLeadThroughBeginAndReadyToTheBurst)
{
    ASSERT_NE(CKVSkillNewMng::m_pKVSkillNewMng->GetSkillByExcelID(kBeginSkill), nullptr);
    m_player->SetStimulationBurstTime(10);
    Attack(3);
    EXPECT_EQ(m_player->GetStimulationState(), 0);
    EXPECT_EQ(m_player->GetStimulationBurstTime(), 7);
    m_player->DoAttack(1);
    m_clock.Advance(3000);
    m_player->StimulationTimeLogicFrame(1);  // 7 - 3 reaches the begin time during the attack
    EXPECT_EQ(m_player->GetStimulationState(), 1);
    EXPECT_EQ(m_player->GetStimulationBurstTime(), 4);
    EXPECT_EQ(m_player->IsHaveStaticSkill(kBeginSkill, kSkillSource), 1);
    m_player->DoAttack(0);
    EXPECT_EQ(m_player->GetStimulationBurstTime(), 4);  // not lowered outside the normal stage

    Seconds(1);  // the begin stage lasts one second
    EXPECT_EQ(m_player->GetStimulationState(), 3);
    EXPECT_EQ(m_player->IsHaveStaticSkill(kReadySkill, kSkillSource), 1);
    Seconds(2);
    EXPECT_EQ(m_player->GetStimulationState(), 3);
    Seconds(1);  // the burst on the fourth second
    EXPECT_EQ(m_player->GetStimulationState(), 2);
    EXPECT_FLOAT_EQ(m_player->GetStimulationLeftoverTime(), 20.0f);
    EXPECT_EQ(m_player->GetSubEffectStatusInfo().IsHaveFlag(kBurstStatus), 1);
    EXPECT_EQ(Packs(), (std::vector<Words>{{1, 1, 0xFFFF}, {2, 20, 0}}));

    m_player->DoStimulate();  // a second entry is logged and ignored
    EXPECT_EQ(m_log.Texts().size(), 1u);
    m_player->SetStimulationLeftoverTime(45.0f);
    EXPECT_FLOAT_EQ(m_player->GetStimulationLeftoverTime(), 20.0f);
    Seconds(19);
    EXPECT_EQ(m_player->GetStimulationState(), 2);
    Seconds(1);
    EXPECT_EQ(m_player->GetStimulationState(), 0);
    EXPECT_EQ(Packs().back(), (Words{0, 1, 0xFFFF}));
    EXPECT_EQ(m_player->IsHaveStaticSkill(kBeginSkill, kSkillSource), 0);
    EXPECT_FLOAT_EQ(m_player->GetStimulationLeftoverTime(), -1.0f);
    EXPECT_GT(m_player->GetStimulationBurstTime(), 0);
}

TEST_F(PlayerStimulationTest, AttackTimeCountsTwiceInTheRandomActivityAndNotEverywhere)
{
    struct Case
    {
        const char* name;
        int scene;
        int activity;
        int held;
        int left;
    };
    const Case cases[] = {
        {"plain", 1, 0, 0, 17},       {"doubled", 1, 2, 0, 14}, {"scene 249", 249, 0, 0, 20},
        {"scene 253", 253, 0, 0, 20}, {"held", 1, 0, 1, 20},
    };
    for (const Case& c : cases)
    {
        OptRandActivity(static_cast<ENUM_RAND_ACTIVITY_TYPE>(c.activity));
        m_player->GetRewardMissionList().clear();
        if (c.held)
        {
            SKVPlayerRewardTaskData held;
            held.TableData.nValue1 = 10;
            held.Update.nValue10 = 1;
            m_player->GetRewardMissionList().push_back(held);
        }
        m_player->SetInt(1, c.scene);
        m_player->SetStimulationBurstTime(20);
        Attack(3);
        EXPECT_EQ(m_player->GetStimulationBurstTime(), c.left) << c.name;
        EXPECT_EQ(m_player->IsAttack(), 0) << c.name;
        EXPECT_EQ(m_player->GetStimulationState(), 0) << c.name;
    }
}

TEST_F(PlayerStimulationTest, NoWeaponAtTheBurstEndsWithReasonThree)
{
    m_player->SetStimulationBurstTime(4);
    m_player->BeginStimulate();
    m_player->GetItemPanel(3)->RemoveChild(m_weapon->ID());
    Seconds(1);  // no weapon in the begin stage: the end, then the ready stage
    EXPECT_EQ(m_player->GetStimulationState(), 3);
    EXPECT_EQ(Packs(), (std::vector<Words>{{1, 1, 0xFFFF}, {0, 3, 0xFFFF}}));
    EXPECT_EQ(m_player->IsHaveStaticSkill(kBeginSkill, kSkillSource), 1);  // only the burst's end removes it
    m_player->EndStimulate(4);
    EXPECT_EQ(m_player->GetStimulationState(), 0);
    EXPECT_EQ(Packs().back(), (Words{0, 4, 0xFFFF}));
    m_player->EndStimulate(4);  // the normal stage: nothing
    EXPECT_EQ(Packs().size(), 3u);
}
}  // namespace
