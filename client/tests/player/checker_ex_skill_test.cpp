#include <gtest/gtest.h>

#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/tests/support/player_world.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"

namespace
{
using playertest::PlayerWorld;
using playertest::TestSoldier;
using playertest::TestUnit;

class FactionSoldier : public TestSoldier
{
public:
    FactionSoldier(int pkType, DWORD faction) : TestSoldier(pkType) { SetFactionID(faction); }
};

class CheckerExSkill : public PlayerWorld
{
};

TEST_F(CheckerExSkill, PKTypeTwoDecidesByFaction)
{
    FactionSoldier friendOf(0, 5), foe(0, 6);
    m_world.Place(&friendOf, 12.5f, 10.5f);
    m_world.Place(&foe, 13.5f, 10.5f);
    m_player.SetFactionID(5);
    m_player.pk = 2;
    EXPECT_EQ(m_checker.GetRelation(&friendOf), 1);
    EXPECT_EQ(m_checker.GetRelation(&foe), 2);
    // A target in PK type 2 counts a unit without a zone as flagged: the unit's own rule.
    m_player.pk = 0;
    foe.pk = 2;
    EXPECT_EQ(m_checker.GetRelation(&foe), m_player.GetRelation(&foe, 0));
    EXPECT_EQ(m_checker.GetRelation(nullptr), m_player.GetRelation(nullptr, 0));
}

TEST_F(CheckerExSkill, CounterSkillOnlyAgainstTheSelectedAttacker)
{
    TestUnit monster(1100), other(1100);
    m_world.Place(&monster, 12.5f, 10.5f);
    m_world.Place(&other, 13.5f, 10.5f);
    EXPECT_EQ(m_checker.AutoCounterSkill(), 0);  // nothing selected
    m_checker.SelectUnit(monster.GetCRID());
    m_checker.OnPlayerAttackOther(other.GetCRID(), 0);
    EXPECT_EQ(m_checker.AutoCounterSkill(), 1);  // not the attacker
    m_checker.OnPlayerAttackOther(monster.GetCRID(), 0);
    EXPECT_EQ(m_checker.AutoCounterSkill(), 0);  // no skill record fits
    // Selecting another unit forgets the attacker.
    m_checker.SelectUnit(other.GetCRID());
    EXPECT_EQ(m_checker.GetLastAttackerCRID(), CChecker::kNone);
}

TEST_F(CheckerExSkill, SkillsDuringKeyMovementAreQueued)
{
    m_world.StepDisplay(2000);
    SDefaultCommand cmd;
    cmd.m_dwCmdID = 212;
    cmd.m_dwParam[0] = 4444;
    cmd.m_dwExecutorCRID = m_player.GetCRID();
    m_checker.SetKeyMoving(1);
    EXPECT_EQ(m_checker.CheckCmdBeforeExecute(&cmd, nullptr), 0);
    EXPECT_EQ(m_checker.GetQueuedSkillCmd().m_dwParam[0], 4444u);
    EXPECT_GT(m_checker.GetQueuedSkillTime(), 0.0f);
    m_checker.SetKeyMoving(0);
    EXPECT_EQ(m_checker.CheckCmdBeforeExecute(&cmd, nullptr), 1);
    m_player.Kill();
    EXPECT_EQ(m_checker.CheckCmdBeforeExecute(&cmd, nullptr), 0);
}

TEST_F(CheckerExSkill, ARiderWithoutAWeaponUsesOnlyHaloStateSkillsAndAlcohol)
{
    const int32_t savedVersion = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 0;
    m_world.StepDisplay(2000);
    m_player.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(17));
    SDefaultCommand cmd;
    cmd.m_dwCmdID = 212;
    cmd.m_dwParam[0] = 4444;
    cmd.m_dwExecutorCRID = m_player.GetCRID();
    const struct
    {
        int skillType;
        int allowed;
    } cases[] = {{0, 0}, {2, 0}, {1, 1}, {7, 1}, {8, 1}, {5, 1}};
    for (const auto& c : cases)
    {
        SPDItem skill;
        skill.m_nSkillType = c.skillType;
        EXPECT_EQ(m_checker.CheckCmdBeforeExecute(&cmd, &skill), c.allowed) << c.skillType;
    }
    m_player.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(0));
    SPDItem plain;
    EXPECT_EQ(m_checker.CheckCmdBeforeExecute(&cmd, &plain), 1);  // on foot
    gFormulaParaSet.g_CustomVersion = savedVersion;
}

TEST_F(CheckerExSkill, CtrlAttackOnAPlayerSwitchesPKOnByTheZoneRules)
{
    TestSoldier other(1);
    m_world.Place(&other, 12.5f, 10.5f);
    const SConfigAudio savedAudio = g_CfgMirvane.m_Audio;  // the switch plays its sound there
    CNUIQuickBar bar;
    SDefaultCommand cmd;
    cmd.m_dwCmdID = 212;
    cmd.m_dwParam[1] = 1;
    cmd.m_dwParam[2] = other.GetCRID();
    // Outside flagged zones a target with PK type above 0 needs the flag: no switch.
    m_checker.AutoSwitchPKForAttack(&cmd);
    EXPECT_EQ(bar.GetFirstFlag(), 0);
    // A target of PK type 0 outside flagged zones: switched (the player's mode 0 becomes 1).
    other.pk = 0;
    m_player.pk = 0;
    m_checker.AutoSwitchPKForAttack(&cmd);
    EXPECT_EQ(bar.GetFirstFlag(), 1);
    // Without Ctrl nothing.
    bar.SetFirstFlag(0);
    cmd.m_dwParam[1] = 0;
    m_checker.AutoSwitchPKForAttack(&cmd);
    EXPECT_EQ(bar.GetFirstFlag(), 0);
    g_CfgMirvane.m_Audio = savedAudio;
}
}  // namespace
