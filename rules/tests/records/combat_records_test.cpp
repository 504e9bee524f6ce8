#include "rules/records/CombatRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/front/person/SubEffectRecords.h"
#include "rules/items/SuitMng.h"
#include "rules/records/RuleSmallRecords.h"
#include "rules/records/SubEffectRules.h"
#include "testing/bytes.h"

namespace
{
}  // namespace

TEST(CombatRecords, FlagLevelNeedsTheOnBitAndArraysGrowWithZeros)
{
    SSubeffectStatus status;
    status.SetFlagLv(10, 3);
    EXPECT_EQ(status.m_FlagLv, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(status.GetFlagLv(10), 0);
    status.SetFlagLv(-1, 9);
    EXPECT_EQ(status.m_FlagLv.size(), 11u);
    status.m_Bits[0] |= uint64_t{1} << 10;
    EXPECT_EQ(status.GetFlagLv(10), 3);
    EXPECT_EQ(status.GetFlagLv(11), 0);  // on bit clear
    status.m_Bits[0] |= uint64_t{1} << 11;
    EXPECT_EQ(status.GetFlagLv(11), 0);  // beyond the array
    EXPECT_EQ(status.GetFlagLv(-1), 0);

    // Flag 130 lives in the third set, bit 2; the marked set is not consulted.
    status.m_Bits[6] = ~uint64_t{0};
    EXPECT_EQ(status.IsHaveFlag(130), 0);
    status.m_Bits[4] = uint64_t{1} << 2;
    EXPECT_EQ(status.IsHaveFlag(130), 1);
    EXPECT_EQ(status.IsHaveFlag(2), 0);
    for (int f : {-1, 256, 1000}) EXPECT_EQ(status.IsHaveFlag(f), 0) << f;

    SSubeffectStatus copy = status;
    status.Clear();
    EXPECT_EQ(copy.GetFlagLv(10), 3);
    EXPECT_EQ(status.GetFlagLv(10), 0);
    EXPECT_TRUE(status.m_FlagLv.empty());
    EXPECT_EQ(status.GetFlagTime(200), 0.0f);
}

TEST(CombatRecords, SkillSlotsPadWithMinusOne)
{
    SSkillData skills;
    skills.SetSkillID(5, 700);
    skills.SetSkillCoolDown(2, 1500);
    for (DWORD slot = 0; slot < 5; ++slot) EXPECT_EQ(skills.GetSkillID(slot), -1) << slot;
    EXPECT_EQ(skills.GetSkillID(5), 700);
    EXPECT_EQ(skills.GetSkillID(6), -1);
    EXPECT_EQ(skills.GetSkillID(0xFFFFFFFFu), -1);
    EXPECT_EQ(skills.GetSkillLv(0), -1);
    EXPECT_EQ(skills.GetSkillCoolDown(0), 0u);
    EXPECT_EQ(skills.GetSkillCoolDown(2), 1500u);
    SSkillData copy(skills);
    skills.Clear();
    EXPECT_EQ(skills.GetSkillID(5), -1);
    EXPECT_EQ(skills.m_nValue1, -1);
    EXPECT_EQ(copy.GetSkillID(5), 700);
}

TEST(CombatRecords, PKNamesAndAttackerLists)
{
    struct Case
    {
        float pk;
        int red, risk;
    };
    for (const Case& c : {Case{14.99f, 0, 0}, Case{14.995f, 1, 0}, Case{15.0f, 1, 0}, Case{15.01f, 1, 1}})
    {
        SPKData pk;
        pk.fPKValue = c.pk;
        EXPECT_EQ(pk.IsRedName(), c.red) << c.pk;
        EXPECT_EQ(pk.IsSecurityRisk(), c.risk) << c.pk;
    }
    SPKData pk;
    EXPECT_EQ(pk.fLastKilledTime, -1.0f);
    EXPECT_EQ(pk.nLastKillerID, -1);
    pk.fBlueNameTime = 0.0001f;
    EXPECT_EQ(pk.IsBlueName(), 0);
    pk.fBlueNameTime = 0.00011f;
    EXPECT_EQ(pk.IsBlueName(), 1);

    SBeAttackData attackers;
    for (int id = 0; id < SBeAttackData::MAX_ATTACKERS; ++id) ASSERT_EQ(attackers.AddAttacker(id, 1.0f, 1), 1);
    EXPECT_EQ(attackers.AddAttacker(50, 2.0f, 1), -1);
    EXPECT_EQ(attackers.PlayerList.size(), 50u);
    EXPECT_EQ(attackers.AddAttacker(7, 3.0f, 1), 2);   // a listed one is still updated
    EXPECT_EQ(attackers.AddAttacker(50, 2.0f, 0), 1);  // the other list has room
    EXPECT_EQ(attackers.IsHaveAttackerConst(50, 1), 0);
    EXPECT_EQ(attackers.IsHaveAttackerConst(50, 0), 1);
    SBeAttackData copy = attackers;
    attackers.Clear();
    EXPECT_EQ(copy.PlayerList.size(), 50u);
    EXPECT_TRUE(attackers.PlayerList.empty());
}

TEST(CombatRecords, EmptyRowsAndInitialWords)
{
    SSkillStateAttrib state;
    state.nCol[0] = 5;
    state.Reset();
    std::vector<int32_t> expected(19, -1);
    expected[17] = 0;
    EXPECT_EQ(std::vector<int32_t>(state.nCol, state.nCol + 19), expected);
    SNPCEffectPro effect;
    EXPECT_EQ(std::vector<int32_t>(effect.nCol, effect.nCol + 10),
              (std::vector<int32_t>{-1, -1, -1, -1, -1, -1, -1, -1, -1, 0}));

    kvtest::Bytes base;
    base.fill(0, 11 * 4);
    for (int i = 0; i < 4; ++i) base.i32(1);
    base.i32(6);
    for (int i = 0; i < 4; ++i) base.f32(1.0f);
    base.fill(0, 4 * 4);
    SBaseAttr attr;
    attr.nWord10 = 9;
    attr.Clear();
    EXPECT_EQ(kvtest::HexOf(attr), kvtest::Hex(base.vec()));

    kvtest::Bytes ability;
    ability.fill(0, 14 * 4);
    for (int i = 0; i < 4; ++i) ability.f32(1.0f);
    ability.fill(0, 2 * 4).f32(1.0f).f32(1.0f).fill(0, 16 * 4);
    SSubeffectAbilityData data;
    EXPECT_EQ(kvtest::HexOf(data), kvtest::Hex(ability.vec()));

    SSceneZone zone;
    zone.dwZoneFlags = SSceneZone::ZONE_SAFE;
    EXPECT_EQ(zone.Clear(), 0);
    EXPECT_EQ(zone.dwZoneFlags, 0u);
    EXPECT_EQ(zone.nValue1, -1);
    EXPECT_EQ(zone.nValue3, -1);

    EXPECT_EQ(FightRecord().nWord0, -1);
    EXPECT_EQ(SSuitInfo().nSuitID, 0);
    EXPECT_EQ(SSuitInfo().dwKeyItem, 0xFFFFFFFFu);
    SEquipNeedAttChange change;
    EXPECT_EQ(change.fFactor, 1.0f);
}

TEST(SubEffectRules, PersistentActiveAndKeptOnDeath)
{
    struct Persist
    {
        int kind, cls;
        float time;
        int persistent;
    };
    for (const Persist& c :
         {Persist{3, 1, 14.9f, 0}, Persist{3, 1, 15.0f, 1}, Persist{1, 2, 100.0f, 1}, Persist{2, 1, 100.0f, 0},
          Persist{1, 0, 100.0f, 0}, Persist{1, 3, 100.0f, 0}, Persist{3, 2, -1.0f, 0}})
        EXPECT_EQ(KVSubEffectIsPersistent(c.kind, c.cls, c.time), c.persistent)
            << c.kind << " " << c.cls << " " << c.time;

    struct Active
    {
        int id, cls;
        float time;
        uint8_t applied;
        int active;
    };
    for (const Active& c :
         {Active{1, 1, -1.0f, 0, 1}, Active{1, 1, 0.0005f, 0, 0}, Active{1, 1, 0.001f, 0, 1}, Active{1, 2, -1.0f, 0, 0},
          Active{1, 2, 0.001f, 0, 1}, Active{1, 0, 0.0f, 0, 1}, Active{1, 0, 5.0f, 1, 0}, Active{1, -1, 5.0f, 0, 0},
          Active{1, 3, 5.0f, 0, 0}, Active{-1, 1, 5.0f, 0, 0}})
        EXPECT_EQ(KVSubEffectIsActive(c.id, c.cls, c.time, c.applied), c.active)
            << c.id << " " << c.cls << " " << c.time;

    for (int kind : {4, 5, 6, 7, 8, 9, 11}) EXPECT_EQ(KVSubEffectIsKeptOnDeathKind(kind), 1) << kind;
    for (int kind : {-1, 0, 1, 2, 3, 10, 12}) EXPECT_EQ(KVSubEffectIsKeptOnDeathKind(kind), 0) << kind;
}

TEST(SubEffectRules, PersonSubEffectRecordAnswersFromItsFields)
{
    SKVPersonSubEffect e;
    e.nSource = 3;
    e.nMode = 1;
    e.fRemainTime = 14.9f;
    e.sEffect.nEffectID = 7;
    EXPECT_EQ(e.IsPersistent(), 0);
    e.fRemainTime = 15.0f;
    EXPECT_EQ(e.IsPersistent(), 1);
    EXPECT_EQ(e.IsActive(), 1);
    e.fRemainTime = 0.0005f;
    EXPECT_EQ(e.IsActive(), 0);
    e.nMode = 0;
    e.byApplied = 1;
    EXPECT_EQ(e.IsActive(), 0);  // class 0 runs until applied
    e.sEffect.nEffectID = -1;
    e.byApplied = 0;
    EXPECT_EQ(e.IsActive(), 0);
    EXPECT_EQ(e.IsKeptOnDeathKind(), 0);
    e.nSource = 11;
    EXPECT_EQ(e.IsKeptOnDeathKind(), 1);
}

TEST(CombatRecords, SkillSlotsAndStatusFlags)
{
    SSkillData skills;
    skills.SetSkillID(5, 700);
    for (DWORD s = 0; s < 5; ++s) EXPECT_EQ(skills.GetSkillID(s), -1);
    EXPECT_EQ(skills.GetSkillID(5), 700);
    EXPECT_EQ(skills.GetSkillID(6), -1);
    EXPECT_EQ(skills.GetSkillCoolDown(0), 0u);
    skills.SetSkillLv(2, 3);
    skills.SetSkillCoolDown(1, 4500);
    skills.ClearSkillCoolDown();
    EXPECT_EQ(skills.GetSkillCoolDown(1), 0u);
    EXPECT_EQ(skills.GetSkillLv(2), 3);
    EXPECT_EQ(skills.GetSkillID(5), 700);

    SSubeffectStatus status;
    for (int f : {-1, 256}) EXPECT_EQ(status.IsHaveFlag(f), 0);
    EXPECT_EQ(status.SetFlag(130, 1, 1, 5, 2.0f, -3, 1), 1);
    EXPECT_EQ(status.m_Bits[4], 4u);  // flag 130: third set, bit 2
    EXPECT_EQ(status.m_Bits[6], 4u);  // and its marked bit
    EXPECT_EQ(status.IsHaveFlag(130), 1);
    EXPECT_EQ(status.GetFlagLv(130), 5);
    EXPECT_EQ(status.GetFlagPKValue(130), -3);
    status.SetFlag(130, 0, 0, 9, 9.0f, 9, 9);
    EXPECT_EQ(status.IsHaveFlag(130), 0);
    EXPECT_EQ(status.m_Bits[6], 0u);
    EXPECT_EQ(status.GetFlagTime(130), 0.0f);
    EXPECT_EQ(status.SetFlag(256, 1, 0, 1, 1.0f, 0, 0), 0);

    SSubeffectStatus lv;
    lv.SetFlagLv(10, 3);
    EXPECT_EQ(lv.m_FlagLv.size(), 11u);
    EXPECT_EQ(lv.GetFlagLv(10), 0);  // on bit clear
    EXPECT_EQ(lv.GetFlagTime(200), 0.0f);
}
