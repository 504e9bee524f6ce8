// Applying a person's sub-effect records and taking them back: values of the kinds and modes,
// the conversions of multiplicative records, the switch, experience, prestige, task, summon,
// burning and reinforcement types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/type_tables.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kApplyCrid = 5151;

// A player that records its experience gains and task-check calls instead of acting on them.
class ApplyRecordingPlayer : public CKVPlayer
{
public:
    int64_t DoGetExp(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, const StructDoGetExpPara& para, int levelUp,
                     int force) override
    {
        gains.push_back({gain, static_cast<int>(type), para.fFactor, para.nSourceID, para.nReserved, levelUp, force});
        return gain;
    }
    void OnEffectChangeLgc(int a, int b, int c) override { lgc.push_back({a, b, c}); }

    struct Gain
    {
        int64_t gain;
        int type;
        float factor;
        int source;
        int reserved;
        int levelUp;
        int force;
    };
    std::vector<Gain> gains;
    std::vector<std::vector<int>> lgc;
};

SKVPersonSubEffect ApplyRecord(int type, int kind, float value, int mode)
{
    SKVPersonSubEffect record;
    record.nMode = mode;
    record.nSource = 0;
    record.sEffect.nEffectID = 77;
    record.sEffect.nParam = 3;
    record.sEffect.nEffectType = type;
    record.sEffect.nValueKind = kind;
    record.sEffect.fValue = value;
    return record;
}

class SubEffectApplyTest : public testing::Test
{
protected:
    SubEffectApplyTest()
    {
        CORE_Init();
        m_person.SetActorCRID(kApplyCrid);
        m_player.SetActorCRID(kApplyCrid + 1);
        m_person.SetFloat(12, 100.0f);  // physical attack base
    }

    // Physical attack of the person with an additive part already laid on: C = F64 = 5.
    void LayAdditivePart()
    {
        m_mng.SetAddValue(&m_person, 44, 5.0f);
        float v = 0.0f;
        m_mng.SetEffectProp(&m_person, 44, v, 0, 0, 0.0f, 0);
        m_host.messages.clear();
    }

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const auto& m : m_host.messages)
            if (m.id == 1011 && m.words.size() == 2) codes.push_back(m.words[0]);
        return codes;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::RecordingHost m_host;
    CKVSubEffectNewMng m_mng;
    CKVPerson m_person;
    ApplyRecordingPlayer m_player;
};

TEST_F(SubEffectApplyTest, RefusalsChangeNothing)
{
    LayAdditivePart();
    CKVItem item;
    SKVPersonSubEffect live = ApplyRecord(44, 2, 10.0f, 0);
    SKVPersonSubEffect freeRecord = ApplyRecord(44, 2, 10.0f, -1);
    SKVPersonSubEffect applied = ApplyRecord(44, 2, 10.0f, 1);
    applied.byApplied = 1;
    const std::tuple<CKVObject*, SKVPersonSubEffect*> cases[] = {
        {nullptr, &live}, {&item, &live}, {&m_person, nullptr}, {&m_person, &freeRecord}, {&m_person, &applied},
    };
    for (const auto& [target, record] : cases) EXPECT_EQ(m_mng.UseEffect(&m_person, target, record, 0.0f, 0.0f, 0), 0);
    // Taking back ignores the applied flag but refuses the rest.
    for (const auto& [target, record] : {cases[0], cases[1], cases[2], cases[3]})
        EXPECT_EQ(m_mng.UnDoEffect(&m_person, target, record, 1), 0);
    EXPECT_EQ(int{live.nMode}, 0);
    EXPECT_EQ(live.byApplied, 0);
    EXPECT_EQ(int{freeRecord.nMode}, -1);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 5.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[8], 5.0f);
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(SubEffectApplyTest, AdditiveRecordAppliesOnceAndIsTakenBackExactly)
{
    LayAdditivePart();
    SKVPersonSubEffect record = ApplyRecord(44, 2, 10.0f, 1);
    EXPECT_EQ(m_mng.UseEffect(&m_person, &m_person, &record, 0.0f, 0.0f, 0), 1);
    EXPECT_EQ(record.byApplied, 1);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[8], 15.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 15.0f);
    EXPECT_EQ(m_mng.UseEffect(&m_person, &m_person, &record, 0.0f, 0.0f, 0), 0);  // once
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 15.0f);
    EXPECT_EQ(Codes(), std::vector<int>{63});
    EXPECT_EQ(m_host.messages[0].words[1], kApplyCrid);

    EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_person, &record, 1), 1);
    EXPECT_EQ(int{record.nMode}, -1);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[8], 5.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 5.0f);

    // One-shot records add at every use.
    SKVPersonSubEffect shot = ApplyRecord(44, 3, 2.0f, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &shot, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 11.0f);
}

TEST_F(SubEffectApplyTest, MultiplicativeRecordGoesThroughTheMultiplierSum)
{
    m_mng.SetAddValue(&m_person, 44, 10.0f);
    SKVPersonSubEffect record = ApplyRecord(44, 0, 1.2f, 1);
    EXPECT_EQ(m_mng.UseEffect(&m_person, &m_person, &record, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(record.sEffect.fValue, 0.2f);  // carried as factor - 1
    EXPECT_FLOAT_EQ(m_person.GetEffectMulSum()[8], 0.2f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 32.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[8], 10.0f);

    EXPECT_EQ(m_mng.UnDoEffect(&m_person, &m_person, &record, 1), 1);
    EXPECT_EQ(m_person.GetEffectMulSum()[8], 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 10.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[8], 10.0f);
}

TEST_F(SubEffectApplyTest, MultiplicativeMultiTimeRecordIsRefusedWithAWarning)
{
    kvtest::ErrorLogCapture log;
    LayAdditivePart();
    SKVPersonSubEffect record = ApplyRecord(44, 1, 1.5f, 2);
    EXPECT_EQ(m_mng.UseEffect(&m_person, &m_person, &record, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(record.byApplied, 0);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 5.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[8], 5.0f);
    EXPECT_EQ(m_person.GetEffectMulSum()[8], 0.0f);
    EXPECT_TRUE(m_host.messages.empty());

    // An item effect recomputes its value first and keeps the new one (kind 0: level x base).
    SKVPersonSubEffect item = ApplyRecord(45, 0, 9.0f, 2);
    item.nSource = 1;
    item.sEffect.fBaseValue = 0.5f;
    EXPECT_EQ(m_mng.UseEffect(&m_person, &m_person, &item, 0.0f, 0.0f, 0), 0);
    EXPECT_FLOAT_EQ(item.sEffect.fValue, 1.5f);
    EXPECT_EQ(m_person.GetFloat(65), 0.0f);

    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> cols = kvtest::SplitColumns(lines[0]);
    ASSERT_GT(cols.size(), 6u);
    EXPECT_EQ(cols[0], "Warning： 乘法不能使用多次作用模式！,附加效果无效！EffectID<77>, PropType<44>");
    EXPECT_EQ(cols[5], "KVSubEffectNewMng");
    EXPECT_EQ(cols[6], "861");
    EXPECT_THAT(lines[1], HasSubstr("PropType<45>"));
}

TEST_F(SubEffectApplyTest, MultiTimeAdditiveRecordAddsItsShareOfEachStep)
{
    SKVPersonSubEffect record = ApplyRecord(44, 2, 100.0f, 2);
    record.fDuration = 10.0f;
    record.fTimeStep = 1.0f;
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &record, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 10.0f);
    record.fTimeStep = 2.5f;
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &record, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 35.0f);
    EXPECT_FLOAT_EQ(record.sEffect.fValue, 100.0f);

    // A zero duration gives no share: the property stays finite.
    SKVPersonSubEffect endless = ApplyRecord(45, 2, 100.0f, 2);
    endless.fTimeStep = 1.0f;
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &endless, 0.0f, 0.0f, 0), 1);
    EXPECT_EQ(m_person.GetFloat(65), 0.0f);
    EXPECT_EQ(m_person.GetEffectAddSum()[9], 0.0f);
}

TEST_F(SubEffectApplyTest, ItemEffectsRecomputeAndScaledValuesKeepTheUnscaledOne)
{
    // Kind 2: level x base = 4 x 2.5, recomputed at each use from the record's level.
    SKVPersonSubEffect item = ApplyRecord(44, 2, 99.0f, 0);
    item.nSource = 1;
    item.sEffect.nParam = 4;
    item.sEffect.fBaseValue = 2.5f;
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &item, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(item.sEffect.fValue, 10.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 10.0f);

    SKVPersonSubEffect scaled = ApplyRecord(45, 2, 10.0f, 1);
    scaled.byScaleMode = 1;
    scaled.fScaleFactor = 1.5f;
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &scaled, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(scaled.sEffect.fUnscaledValue, 10.0f);
    EXPECT_FLOAT_EQ(scaled.sEffect.fValue, 15.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(65), 15.0f);
    EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_person, &scaled, 1), 1);
    EXPECT_EQ(m_person.GetFloat(65), 0.0f);
}

TEST_F(SubEffectApplyTest, MultiplicativeMultiTimePoolRecordTurnsAdditive)
{
    m_person.SetFloat(5, 1000.0f);
    m_person.SetFloat(4, 200.0f);
    SKVPersonSubEffect record = ApplyRecord(0, 1, 1.5f, 2);
    record.fDuration = 10.0f;
    record.fTimeStep = 1.0f;
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &record, 0.0f, 0.0f, 0), 1);
    EXPECT_EQ(record.byConverted, 1);
    EXPECT_EQ(int{record.sEffect.nValueKind}, 3);
    EXPECT_FLOAT_EQ(record.sEffect.fValue, 100.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(4), 210.0f);
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &record, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(record.sEffect.fValue, 100.0f);  // converted once
    EXPECT_FLOAT_EQ(m_person.GetFloat(4), 220.0f);
}

TEST_F(SubEffectApplyTest, ChangeMutilTimeEffectToAddConvertsOnlyPoolsAndHunger)
{
    m_person.SetFloat(4, 200.0f);
    m_person.SetFloat(6, 40.0f);
    m_person.SetFloat(48, 80.0f);
    m_person.SetFloat(51, 10.0f);
    struct Case
    {
        int type, kind, mode;
        float value;
        int result;
        float value2;
        int kind2;
        int converted;
    };
    const Case cases[] = {
        {0, 0, 2, 1.5f, 1, 100.0f, 2, 1}, {1, 1, 2, 0.5f, 1, -20.0f, 3, 1}, {2, 0, 2, 2.0f, 1, 80.0f, 2, 1},
        {75, 1, 2, 1.2f, 1, 2.0f, 3, 1},  {44, 0, 2, 1.5f, 0, 1.5f, 0, 0},  {1, 0, 2, 0.001f, 1, 0.001f, 0, 0},
        {1, 2, 2, 1.5f, 1, 1.5f, 2, 0},   {1, 0, 1, 1.5f, 1, 1.5f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SKVPersonSubEffect record = ApplyRecord(c.type, c.kind, c.value, c.mode);
        EXPECT_EQ(m_mng.ChangeMutilTimeEffectToAdd(&m_person, &record, 0), c.result) << c.type;
        EXPECT_FLOAT_EQ(record.sEffect.fValue, c.value2) << c.type;
        EXPECT_EQ(int{record.sEffect.nValueKind}, c.kind2) << c.type;
        EXPECT_EQ(record.byConverted, c.converted) << c.type;
    }
    SKVPersonSubEffect record = ApplyRecord(0, 0, 1.5f, 2);
    EXPECT_EQ(m_mng.ChangeMutilTimeEffectToAdd(nullptr, &record, 0), 0);
    EXPECT_EQ(m_mng.ChangeMutilTimeEffectToAdd(&m_person, nullptr, 0), 0);
}

TEST_F(SubEffectApplyTest, ChangeMultiToAddByType)
{
    m_person.SetFloat(4, 200.0f);
    m_person.SetFloat(6, 50.0f);
    m_person.SetFloat(48, 80.0f);
    m_person.SetFloat(51, 10.0f);
    m_person.SetEffectPlainValue(74, 4.0f);
    m_person.SetInt(96, 6);
    m_person.SetInt(95, 8);
    m_person.SetFloat(75, 3.0f);
    m_person.SetFloat(114, 1.0f);
    m_person.SetInt(138, 20);
    m_person.SetInt(154, 2);
    const std::pair<int, float> cases[] = {
        {0, 100.0f}, {1, 25.0f},  {2, 40.0f},  {40, 0.5f},  {44, 0.5f},   {67, 0.5f},  {73, 0.5f},
        {78, 0.5f},  {301, 0.5f}, {307, 0.5f}, {411, 0.5f}, {521, 0.5f},  {74, 2.0f},  {76, 0.0f},
        {75, 5.0f},  {110, 3.0f}, {111, 4.0f}, {113, 2.0f}, {500, 10.0f}, {522, 1.0f}, {3, 0.0f},
        {10, 0.0f},  {79, 0.0f},  {501, 0.0f}, {999, 0.0f},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_FLOAT_EQ(m_mng.ChangeMultiToAdd(&m_person, type, 1.5f), expected) << type;
    CKVItem item;
    EXPECT_EQ(m_mng.ChangeMultiToAdd(&item, 44, 1.5f), 0.0f);
    EXPECT_EQ(m_mng.ChangeMultiToAdd(nullptr, 44, 1.5f), 0.0f);
}

TEST_F(SubEffectApplyTest, SwitchTypesTurnTheirStatus)
{
    // {type, status, on, person's status after, player's status after}
    struct Case
    {
        int type, status, on, person, player;
    };
    const Case cases[] = {
        {143, 0, 1, 0, 1}, {143, 0, 0, 0, 0}, {155, 3, 1, 1, 1},  {158, 6, 1, 1, 1},
        {158, 6, 0, 0, 0}, {159, 7, 1, 1, 1}, {162, 10, 1, 1, 1}, {162, 10, 0, 1, 1},  // off does nothing
        {170, 1, 1, 0, 0}, {171, 2, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_mng.ChangeSwitchEffectProp(&m_person, c.type, c.on);
        m_mng.ChangeSwitchEffectProp(&m_player, c.type, c.on);
        EXPECT_EQ(m_person.GetEffectSwitchStatus(c.status), c.person) << c.type << " " << c.on;
        EXPECT_EQ(m_player.GetEffectSwitchStatus(c.status), c.player) << c.type << " " << c.on;
    }
    m_mng.ChangeSwitchEffectProp(nullptr, 155, 1);

    // Through a record: applied, then switched off again when taken back.
    SKVPersonSubEffect record = ApplyRecord(156, -1, 0.0f, 1);
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &record, 0.0f, 0.0f, 0), 1);
    EXPECT_EQ(record.byApplied, 1);
    EXPECT_EQ(m_person.GetEffectSwitchStatus(4), 1);
    EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_person, &record, 1), 1);
    EXPECT_EQ(m_person.GetEffectSwitchStatus(4), 0);
    EXPECT_EQ(int{record.nMode}, -1);
}

TEST_F(SubEffectApplyTest, ExperienceAndPrestigeAreGrantedOnlyToTheLivingAndNeverTakenBack)
{
    m_player.SetPrestige(3.0);
    for (int killed : {1, 0})
    {
        m_player.SetHaveKill(killed);
        SKVPersonSubEffect exp = ApplyRecord(6, -1, 50.7f, 0);
        SKVPersonSubEffect prestige = ApplyRecord(7, -1, 12.5f, 0);
        EXPECT_EQ(m_mng.UseEffect(nullptr, &m_player, &exp, 0.0f, 0.0f, 0), 1);
        EXPECT_EQ(m_mng.UseEffect(nullptr, &m_player, &prestige, 0.0f, 0.0f, 0), 1);
        EXPECT_EQ(exp.byApplied, killed ? 0 : 1);
        EXPECT_EQ(prestige.byApplied, killed ? 0 : 1);
        // Taking the records back frees them and keeps what they gave.
        EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_player, &exp, 1), 1);
        EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_player, &prestige, 1), 1);
        EXPECT_EQ(int{exp.nMode}, -1);
        EXPECT_EQ(m_player.gains.size(), killed ? 0u : 1u);
        EXPECT_DOUBLE_EQ(m_player.GetPrestige(), killed ? 3.0 : 15.5);
    }
    ASSERT_EQ(m_player.gains.size(), 1u);
    const ApplyRecordingPlayer::Gain& g = m_player.gains[0];
    EXPECT_EQ(g.gain, 50);
    EXPECT_EQ(g.type, 4);
    EXPECT_EQ(g.factor, 1.0f);
    EXPECT_EQ(g.source, 0);
    EXPECT_EQ(g.reserved, 0);
}

TEST_F(SubEffectApplyTest, TaskCheckSummonBurningReinforcementAndItemTypes)
{
    SKVPersonSubEffect task = ApplyRecord(163, -1, 0.0f, 0);
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_player, &task, 0.0f, 0.0f, 0), 1);
    EXPECT_EQ(task.byApplied, 1);
    EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_player, &task, 1), 1);
    EXPECT_THAT(m_player.lgc, ElementsAre(ElementsAre(77, 3, 1), ElementsAre(77, 3, 0)));

    // A summon needs a caster; only a player caster summons (an ID of -1 is reported).
    {
        kvtest::ErrorLogCapture log;
        SKVPersonSubEffect summon = ApplyRecord(95, -1, 0.0f, 0);
        EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &summon, 1.0f, 2.0f, 0), 1);
        EXPECT_EQ(summon.byApplied, 0);
        EXPECT_EQ(m_mng.UseEffect(&m_person, &m_person, &summon, 1.0f, 2.0f, 0), 1);
        EXPECT_EQ(summon.byApplied, 1);
        EXPECT_TRUE(log.Lines().empty());
        summon.sEffect.nParam = -1;
        EXPECT_EQ(m_mng.UseEffect(&m_player, &m_person, &summon, 1.0f, 2.0f, 0), 1);
        EXPECT_THAT(log.Texts(), ElementsAre(HasSubstr("创建系统托管召唤兽<-1>失败!")));
    }

    // Burning: the person holds the effect of the parameter; the applied flag stays.
    SKVPersonSubEffect fire = ApplyRecord(117, -1, 0.0f, 1);
    EXPECT_EQ(m_mng.UseEffect(nullptr, &m_person, &fire, 0.0f, 0.0f, 0), 1);
    EXPECT_EQ(fire.byApplied, 0);
    ASSERT_EQ(m_person.GetFireballEffectList().size(), 1u);
    EXPECT_EQ(m_person.GetFireballEffectList().front().dwEffectID, 3u);
    EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_person, &fire, 1), 1);
    EXPECT_EQ(int{fire.nMode}, -1);

    // Reinforcement takes the base value, for players only and not below zero.
    const std::tuple<CKVObject*, float, float> reinforce[] = {{&m_player, 2.5f, 2.5f},
                                                              {&m_player, -0.00005f, -0.00005f},
                                                              {&m_player, -1.0f, -0.00005f},
                                                              {&m_person, 7.0f, -0.00005f}};
    for (const auto& [who, base, expected] : reinforce)
    {
        SKVPersonSubEffect record = ApplyRecord(184, -1, 0.0f, 0);
        record.sEffect.fBaseValue = base;
        EXPECT_EQ(m_mng.UseEffect(nullptr, who, &record, 0.0f, 0.0f, 0), 1);
        EXPECT_FLOAT_EQ(m_player.GetSkillReinforce(), expected) << base;
    }

    // Item types and unknown types are handled without acting.
    for (int type : {20, 22, 178, 999})
    {
        SKVPersonSubEffect record = ApplyRecord(type, -1, 5.0f, 1);
        EXPECT_EQ(m_mng.UseEffect(&m_player, &m_player, &record, 0.0f, 0.0f, 0), 1) << type;
        EXPECT_EQ(record.byApplied, 0) << type;
        EXPECT_EQ(m_mng.UnDoEffect(&m_player, &m_player, &record, 1), 1) << type;
        EXPECT_EQ(int{record.nMode}, -1) << type;
    }
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(SubEffectApplyTest, SkillLevelTypesSetAndClearTheFlag)
{
    for (int type : {505, 516, 520})
    {
        SKVPersonSubEffect record = ApplyRecord(type, 2, 1.0f, 1);
        EXPECT_EQ(m_mng.UseEffect(nullptr, &m_player, &record, 0.0f, 0.0f, 0), 1);
        EXPECT_EQ(m_mng.GetIsCanAddSkillLevel(), 1) << type;
        EXPECT_EQ(m_mng.UnDoEffect(nullptr, &m_player, &record, 1), 1);
        EXPECT_EQ(m_mng.GetIsCanAddSkillLevel(), 0) << type;
    }
    SKVPersonSubEffect other = ApplyRecord(44, 2, 1.0f, 1);
    m_mng.m_bCanAddSkillLevel = 1;
    m_mng.UnDoEffect(nullptr, &m_player, &other, 1);
    EXPECT_EQ(m_mng.GetIsCanAddSkillLevel(), 1);
}

TEST_F(SubEffectApplyTest, ManaTakenByAnotherCasterIsReported)
{
    m_person.SetFloat(7, 300.0f);
    m_person.SetFloat(6, 100.0f);
    SKVPersonSubEffect drain = ApplyRecord(1, 2, -30.0f, 0);
    EXPECT_EQ(m_mng.UseEffect(&m_player, &m_person, &drain, 0.0f, 0.0f, 0), 1);
    EXPECT_FLOAT_EQ(m_person.GetFloat(6), 70.0f);
    std::vector<int> report;
    for (const auto& m : m_host.messages)
        if (m.id == 1045) report = m.words;
    EXPECT_EQ(report, (std::vector<int>{m_person.ID(), 2, std::bit_cast<int>(-30.0f), m_player.ID(), 0, 1, 4, 0, 2}));

    // Without a host the records still apply.
    ICmdCentral* saved = gpKVCmdCentral;
    gpKVCmdCentral = nullptr;
    EXPECT_EQ(m_mng.UseEffect(&m_player, &m_person, &drain, 0.0f, 0.0f, 0), 1);
    gpKVCmdCentral = saved;
    EXPECT_FLOAT_EQ(m_person.GetFloat(6), 40.0f);
}
}  // namespace
