// Special states laid on persons, and beat-back, beat-down and block of a hit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/records/SkillRows.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
class SkillSpecialStatesTest : public testing::Test
{
protected:
    SkillSpecialStatesTest()
    {
        CORE_Init();
        m_room = m_world.Room(1001);
        // Certain rolls: a chance of 100 succeeds, 0 fails; effect times are a - b.
        gFormulaParaSet.KVF_Fight_Dice_BeatBack.C1 = 1.0f;
        gFormulaParaSet.KVF_Fight_Dice_BeatDown = {1.0f, 100};
        gFormulaParaSet.KVF_Fight_Dice_Block = {0.0f, 1.0f, 0.0f};  // always blocks
        auto& time = gFormulaParaSet.KVF_Fight_Calc_AttackEffectTime;
        for (int k = 0; k < 3; ++k)
        {
            time.C1[k] = 0.0f;
            time.C2[k] = 1.0f;
        }
        time.Min[0] = time.Min[1] = 1.0f;
        time.Max[0] = time.Max[1] = 1000.0f;
        gFormulaParaSet.FRZ_Speed_Rate = 0.5f;
        gFormulaParaSet.FRZ_FirghtSpeed_Rate = 0.25f;
    }

    CKVPerson* Person()
    {
        CKVPerson* person = m_world.Person(m_room);
        person->SetActorCRID(7700 + person->ID());
        Pool(person);
        return person;
    }
    CKVPlayer* Player()
    {
        CKVPlayer* player = m_world.Player(3, 900, m_room);
        Pool(player);
        return player;
    }
    static void Pool(CKVPerson* person)
    {
        person->SetFloat(5, 1000.0f);
        person->SetFloat(4, 1000.0f);
    }
    CKVItem* AtPosition4(CKVPerson* person, int excelID) { return m_world.ItemAt(person, excelID, 3, 4, 0); }
    std::vector<std::vector<int>> PropChanges() const { return m_host.SentWords(1011); }
    // {message, p1, p2, p3} of every client pack.
    std::vector<std::vector<int>> PackHeads() const
    {
        std::vector<std::vector<int>> out;
        for (const auto& pack : m_host.clientPacks)
        {
            const auto& b = pack.bytes;
            out.push_back({b[2] | b[3] << 8, b[4] | b[5] << 8, b[6] | b[7] << 8, b[8] | b[9] << 8});
        }
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVSkillNewMng m_mng;
    CKVRoom* m_room = nullptr;
};

TEST_F(SkillSpecialStatesTest, StiffnessKeepsTheLongerTimeAndTheNewestSource)
{
    CKVPerson* attacker = Person();
    CKVPlayer* target = Player();
    ASSERT_EQ(m_mng.SetSpecialState(attacker, target, PERSON_SPECIAL_STATE_STIFF, 30), 1);
    EXPECT_EQ(target->GetSpecialStateTime(0), 30);
    EXPECT_EQ(target->GetSpecialStatePersonCRID(0), static_cast<DWORD>(attacker->GetActorCRID()));
    EXPECT_EQ(target->GetSubEffectStatusInfo().IsHaveFlag(4), 1);
    const int crid = target->GetActorCRID();
    EXPECT_EQ(PropChanges(),
              (std::vector<std::vector<int>>{{44, crid}, {23, crid}, {25, crid}, {28, crid}, {117, target->ID()}}));

    ASSERT_EQ(m_mng.SetSpecialState(nullptr, target, PERSON_SPECIAL_STATE_STIFF, 10), 1);
    EXPECT_EQ(target->GetSpecialStateTime(0), 30);
    EXPECT_EQ(target->GetSpecialStatePersonCRID(0), 0xFFFFFFFFu);
    EXPECT_EQ(PackHeads(), (std::vector<std::vector<int>>{{13391, 4, 30, 0xFFFF}, {13391, 4, 30, 0xFFFF}}));
    for (const auto& pack : m_host.clientPacks) EXPECT_EQ(pack.netID, 3);
}

TEST_F(SkillSpecialStatesTest, SlownessAndPoisonsSetTheirFlagsAndNotices)
{
    CKVPerson* attacker = Person();
    CKVPerson* monster = Person();
    ASSERT_EQ(m_mng.SetSpecialState(attacker, monster, PERSON_SPECIAL_STATE_SLOW, 12), 1);
    EXPECT_EQ(monster->GetSpecialStateTime(1), 12);
    EXPECT_EQ(monster->GetSubEffectStatusInfo().IsHaveFlag(3), 1);
    EXPECT_FLOAT_EQ(monster->GetFloat(106), 0.5f);
    EXPECT_FLOAT_EQ(monster->GetFloat(107), 0.25f);
    EXPECT_EQ(PropChanges().size(), 5u);
    EXPECT_TRUE(m_host.clientPacks.empty());  // not a player

    CKVPlayer* player = Player();
    m_host.messages.clear();
    ASSERT_EQ(m_mng.SetSpecialState(attacker, player, PERSON_SPECIAL_STATE_POISON_2, 8), 1);
    EXPECT_EQ(player->GetSpecialStateTime(3), 8);
    EXPECT_EQ(player->GetSubEffectStatusInfo().IsHaveFlag(1), 1);
    EXPECT_EQ(player->GetSubEffectStatusInfo().IsHaveFlag(3), 0);
    EXPECT_EQ(PropChanges(), (std::vector<std::vector<int>>{{117, player->ID()}}));
    EXPECT_EQ(PackHeads(), (std::vector<std::vector<int>>{{13391, 1, 8, 0xFFFF}}));
}

TEST_F(SkillSpecialStatesTest, RefusedAndIgnoredStates)
{
    CKVPerson* target = Person();
    m_host.messages.clear();
    const struct
    {
        CKVObject* target;
        int state;
        int time;
        int result;
    } cases[] = {{nullptr, 0, 10, 0}, {m_room, 0, 10, 0}, {target, 0, 0, 0}, {target, 7, 10, 1}, {target, -1, 10, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_mng.SetSpecialState(nullptr, c.target, static_cast<ENUM_PERSON_SPECIAL_STATE>(c.state), c.time),
                  c.result)
            << c.state << " " << c.time;
    }
    for (int s = 0; s < PERSON_SPECIAL_STATE_COUNT; ++s) EXPECT_EQ(target->GetSpecialStateTime(s), -1) << s;
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(SkillSpecialStatesTest, BeatBackDownAndBlock)
{
    CKVNewSkillDamage physical;
    physical.GetData().byHitKind = 1;
    CKVNewSkillDamage magic;
    magic.GetData().byHitKind = 2;
    const struct
    {
        int back, down;  // the attacker's chances (96, 95); the target resists 0
        int scene;
        bool shield;
        const CKVNewSkillDamage* damage;
        ENUM_PERSON_BEHIT_STATE result;
    } cases[] = {
        {100, 0, 1001, false, &physical, PERSON_BEHIT_BACK},       {0, 100, 1001, false, &physical, PERSON_BEHIT_DOWN},
        {100, 100, 1001, true, &physical, PERSON_BEHIT_BACK_DOWN},  // no block once beaten
        {0, 0, 1001, true, &physical, PERSON_BEHIT_BLOCK},         {0, 0, 1001, true, &magic, PERSON_BEHIT_HIT},
        {100, 100, 256, false, &physical, PERSON_BEHIT_HIT},       {100, 100, 290, true, &physical, PERSON_BEHIT_BLOCK},
        {100, 100, 259, false, &physical, PERSON_BEHIT_BACK_DOWN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.back << " " << c.down << " scene " << c.scene);
        CKVPlayer* attacker = Player();
        attacker->SetInt(1, c.scene);
        attacker->SetInt(96, c.back);
        attacker->SetInt(95, c.down);
        CKVPlayer* target = Player();
        if (c.shield) AtPosition4(target, 60001);
        ENUM_PERSON_BEHIT_STATE state = PERSON_BEHIT_HIT;
        m_mng.CalcBeatBackDown(attacker, target, state, 10, c.damage);
        EXPECT_EQ(state, c.result);
    }

    // The target's resistances count against the chances; an immune monster takes nothing.
    CKVPerson* attacker = Person();
    attacker->SetInt(96, 100);
    attacker->SetInt(95, 100);
    CKVPerson* steady = Person();
    steady->SetInt(154, 100);
    ENUM_PERSON_BEHIT_STATE state = PERSON_BEHIT_HIT;
    m_mng.CalcBeatBackDown(attacker, steady, state, 10, &physical);
    EXPECT_EQ(state, PERSON_BEHIT_DOWN);
    CKVPerson* immune = Person();
    immune->SetBeatBackImmune(1);
    state = PERSON_BEHIT_HIT;
    m_mng.CalcBeatBackDown(attacker, immune, state, 10, &physical);
    EXPECT_EQ(state, PERSON_BEHIT_HIT);
    CKVPlayer* guard = Player();  // a shield of kind 7 blocks too
    AtPosition4(guard, 70001);
    state = PERSON_BEHIT_HIT;
    m_mng.CalcBeatBackDown(guard, guard, state, 10, &physical);
    EXPECT_EQ(state, PERSON_BEHIT_BLOCK);
}

TEST_F(SkillSpecialStatesTest, SpecialStatesOfAHit)
{
    m_mng.GetPoisonTab(POISON_TYPE_1)->fCol2 = 2.0f;  // lower bound
    m_mng.GetPoisonTab(POISON_TYPE_1)->fCol3 = 6.0f;  // upper bound
    m_mng.GetPoisonTab(POISON_TYPE_2)->fCol2 = 1.0f;
    m_mng.GetPoisonTab(POISON_TYPE_2)->fCol3 = 100.0f;
    CKVPerson* attacker = Person();
    attacker->SetFloat(113, 60.0f);
    attacker->SetFloat(74, 40.0f);
    attacker->SetEffectPlainValue(54, 25.0f);
    attacker->SetFloat(114, 100.0f);
    attacker->SetEffectPlainValue(55, 9.0f);
    attacker->SetFloat(116, 100.0f);
    attacker->SetFloat(117, 50.0f);
    attacker->SetFloat(120, 50.0f);
    attacker->SetEffectPlainValue(56, 40.0f);

    const struct
    {
        float stiffResist, slowResist, poisonResist;
        int effectSwitch;  // -1: none on
        bool immune;
        int stiff, slow, poison2, poison3;  // the laid times, -1 for none
    } cases[] = {
        {4.5f, 0.0f, 0.0f, -1, false, 21, 9, 6, 40},  // 25 - trunc(4.5); 40 held to 6
        {4999.0f, 0.0f, 4999.0f, -1, false, 1, 9, 2, 1}, {5000.0f, 0.0f, 5000.0f, -1, false, -1, 9, -1, -1},
        {0.0f, 0.0f, 0.0f, 3, false, -1, -1, -1, -1},    {0.0f, 0.0f, 0.0f, 6, false, -1, -1, -1, -1},
        {0.0f, 0.0f, 0.0f, -1, true, -1, -1, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stiffResist << " switch " << c.effectSwitch);
        CKVPerson* target = Person();
        target->SetFloat(76, c.stiffResist);  // also counted into the time with 20
        target->SetFloat(77, c.slowResist);
        target->SetFloat(78, c.poisonResist);
        if (c.effectSwitch >= 0) target->SetEffectSwitchStatus(c.effectSwitch, 1, 0);
        target->SetBeatBackImmune(c.immune ? 1 : 0);
        m_mng.CalcSpecialState(attacker, target);
        EXPECT_EQ(target->GetSpecialStateTime(0), c.stiff);
        EXPECT_EQ(target->GetSpecialStateTime(1), c.slow);
        EXPECT_EQ(target->GetSpecialStateTime(2), -1);
        EXPECT_EQ(target->GetSpecialStateTime(3), c.poison2);
        EXPECT_EQ(target->GetSpecialStateTime(4), c.poison3);
    }
}
}  // namespace
