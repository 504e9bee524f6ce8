// Skill hits: the refusals of a hit, the status flag and sub-effects, the damage with its
// rates, extra damage, immunity, steals and rebounds, the kills and the hit reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/records/SkillRows.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "testing/temp_dir.h"

namespace
{
int Bits(float value)
{
    return std::bit_cast<int>(value);
}

class SkillHitsTest : public testing::Test
{
protected:
    SkillHitsTest()
    {
        CORE_Init();
        m_room = m_world.Room(1001);
        // Damage = attack / (defence + 1); every hit roll succeeds.
        gFormulaParaSet.KVF_Fight_Calc_DamageP = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
        gFormulaParaSet.KVF_Fight_Calc_DamageM = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
        gFormulaParaSet.KVF_Fight_Dice_Hit = {1.0f, 1.0f, 0.0f};
        gFormulaParaSet.NPCGhostSkillID = 7999;
        gFormulaParaSet.NPCGhostSkillTime = 40000;
        gFormulaParaSet.PlayerCriminalTimePA = 30.0f;
    }

    CKVPerson* Monster(float hp = 1000.0f)
    {
        CKVPerson* person = m_world.Person(m_room);
        person->SetActorCRID(7700 + person->ID());
        Pool(person, hp);
        return person;
    }
    CKVPlayer* Player(float hp = 1000.0f)
    {
        CKVPlayer* player = m_world.Player(3, 900 + m_players++, m_room);
        player->SetClientReady(1);
        Pool(player, hp);
        return player;
    }
    static void Pool(CKVPerson* person, float hp)
    {
        person->SetFloat(5, 1000.0f);
        person->SetFloat(4, hp);
        person->SetFloat(7, 500.0f);
        person->SetFloat(6, 100.0f);
        person->SetFloat(12, 100.0f);  // physical attack
        person->SetFloat(14, 100.0f);  // magic attack
        person->SetEffectPairMul(71, 1.0f);
        person->SetEffectPairMul(72, 1.0f);
    }
    CKVNewSkillDamage& Damage(int hitKind, int hostility = -1)
    {
        m_damage.GetData().Clear();
        m_damage.GetData().dwID = 600;
        m_damage.GetData().byHitKind = static_cast<uint8_t>(hitKind);
        m_damage.GetData().nHostility = hostility;
        return m_damage;
    }
    // Reads the rows (keyed by column 0) into the table through its binary file, which
    // brings the ID index.
    void RowsFromText(CExcelTableMng& table, const std::string& rows)
    {
        kvtest::ReadRowsThroughBinary(table, m_dir, rows);
    }
    // Skill rows (ID, hostility, kind) in the manager's skill table.
    void SkillRows(const std::string& rows) { RowsFromText(m_mng.GetSkillTable(), rows); }
    static std::string SkillRow(int id, int hostility, int kind)
    {
        return kvtest::TableRow(CKVNewSkill::TEXT_COLUMNS,
                                {{0, std::to_string(id)}, {2, std::to_string(hostility)}, {3, std::to_string(kind)}});
    }
    int After(CKVObject* attacker, CKVObject* target, DWORD skill = 7000)
    {
        CKVObject* a = attacker;
        CKVObject* t = target;
        return m_mng.AfterHitUnit(a, t, &m_damage, 0, skill, 0xFFFFFFFFu);
    }
    std::vector<std::vector<int>> Reports() const { return m_host.SentWords(1045); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TempDir m_dir;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVSkillNewMng m_mng;
    CKVNewSkillDamage m_damage;
    CKVRoom* m_room = nullptr;
    int m_players = 0;
};

TEST_F(SkillHitsTest, RateTreeOfTakenRateAndPiercing)
{
    // Raw damage 100; t the target's taken rate, a the attacker's piercing, k the target's
    // flat taken damage; the defence-ignore chance of 100 leaves T + k.
    const struct
    {
        int hitKind;
        float t, a, k, ignoreChance, expected;
    } cases[] = {{1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},     {1, 0.0f, 0.01f, 50.0f, 0.0f, 1.0f},
                 {1, 0.6f, 0.3f, 0.0f, 0.0f, 90.0f},    {1, 0.6f, 0.5f, 0.0f, 0.0f, 100.0f},
                 {1, 1.0f, 0.0f, 5.0f, 0.0f, 105.0f},   {3, 2.0f, 0.0f, 0.0f, 0.0f, 200.0f},
                 {3, 0.0f, 0.5f, 10.0f, 0.0f, 55.0f},   {2, 0.5f, 0.2f, 0.0f, 0.0f, 70.0f},
                 {2, 0.5f, 0.2f, 0.0f, 100.0f, 100.0f}, {1, 0.5f, 0.2f, 0.0f, 100.0f, 100.0f}};
    for (const auto& c : cases)
    {
        CKVPerson* attacker = Monster();
        CKVPerson* target = Monster();
        const bool magic = c.hitKind == 2;
        target->SetEffectPairMul(magic ? 72 : 71, c.t);
        target->SetEffectPairMul(magic ? 71 : 72, 0.0f);  // the other kind's rate is not read
        target->SetEffectPairAdd(magic ? 72 : 71, c.k);
        attacker->SetEffectPairMul(magic ? 302 : 301, c.a);
        attacker->SetEffectPlainValue(magic ? 308 : 307, c.ignoreChance);
        Damage(c.hitKind);
        m_host.messages.clear();
        ASSERT_EQ(After(attacker, target), 1);
        EXPECT_FLOAT_EQ(target->GetFloat(4), 1000.0f - c.expected) << c.hitKind << " " << c.t << " " << c.a;
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0],
                  (std::vector<int>{target->ID(), 0, Bits(-c.expected), attacker->ID(), 0, 1, c.hitKind, 0, 1}));
    }
}

TEST_F(SkillHitsTest, DamageDealtStimulationAndExtraDamage)
{
    CKVPlayer* attacker = Player();
    CKVPerson* monster = Monster();
    CKVPlayer* player = Player();
    attacker->SetEffectPairAdd(73, 20.0f);  // (100 + 20) x 1.5 = 180
    attacker->SetEffectPairMul(73, 1.5f);
    attacker->SetEffectPairAdd(516, 7.0f);  // against non-players
    attacker->SetEffectPairMul(517, 0.5f);  // against players
    attacker->SetEffectPairAdd(518, 1.0f);  // against anyone
    monster->SetEffectPairAdd(519, 2.0f);   // taken as a non-player
    player->SetEffectPairMul(521, 0.25f);   // taken from anyone
    Damage(3);
    ASSERT_EQ(After(attacker, monster), 1);
    EXPECT_FLOAT_EQ(monster->GetFloat(4), 1000.0f - (180.0f + 7.0f + 1.0f + 2.0f));
    ASSERT_EQ(After(attacker, player), 1);
    EXPECT_FLOAT_EQ(player->GetFloat(4), 1000.0f - (180.0f + 0.5f * 180.0f + 0.25f * 180.0f + 1.0f));

    // The burst stage scales physical damage by its first factor, magic by its fourth.
    gFormulaParaSet.KVF_Item_GetStimulatorAttackMonster = {2.0f, 1.0f, 1.0f, 3.0f};
    attacker->SetStimulationState(2);
    attacker->SetEffectPairAdd(73, 0.0f);
    attacker->SetEffectPairMul(73, 0.0f);
    attacker->SetEffectPairAdd(516, 0.0f);
    attacker->SetEffectPairAdd(518, 0.0f);
    monster->SetEffectPairAdd(519, 0.0f);
    CKVPerson* second = Monster();
    ASSERT_EQ(After(attacker, second), 1);
    EXPECT_FLOAT_EQ(second->GetFloat(4), 800.0f);
    Damage(2);
    ASSERT_EQ(After(attacker, second), 1);
    EXPECT_FLOAT_EQ(second->GetFloat(4), 500.0f);
}

TEST_F(SkillHitsTest, AMissStillDealsFlatExtraDamage)
{
    gFormulaParaSet.KVF_Fight_Dice_Hit = {0.0f, 1.0f, 0.0f};  // never hits
    CKVPerson* attacker = Monster();
    CKVPerson* target = Monster();
    attacker->SetEffectPairAdd(518, 7.0f);
    Damage(1);
    ASSERT_EQ(After(attacker, target), 1);
    EXPECT_FLOAT_EQ(target->GetFloat(4), 993.0f);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0][5], 0);            // missed
    EXPECT_EQ(Reports()[0][2], Bits(-0.0f));  // a miss shows no loss
}

TEST_F(SkillHitsTest, ImmunityAbsorbsTheHitButKeepsTheLifeSteal)
{
    gFormulaParaSet.ImmunityDamage.MaxImmunityDamage = 50.0f;
    gFormulaParaSet.ImmunityDamage.BaseImmunityDamage = 100.0f;
    CKVPerson* attacker = Monster(500.0f);
    CKVPerson* target = Monster();
    target->SetEffectPlainValue(410, 80.0f);  // held to 50
    target->SetEffectPlainValue(411, 1.0f);   // reflects all damage
    attacker->SetEffectPlainValue(76, 10.0f);
    Damage(3);

    kvtest::SeedNextRand(kvtest::DrawFor(0, 99, 50));
    ASSERT_EQ(After(attacker, target), 1);
    EXPECT_FLOAT_EQ(target->GetFloat(4), 1000.0f);
    EXPECT_FLOAT_EQ(attacker->GetFloat(4), 510.0f);  // 10 % of the 100 it would have applied
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0][2], 0);
    EXPECT_EQ(Reports()[0][6], 5);

    // A draw above the chance: the hit lands and its whole damage rebounds.
    m_host.messages.clear();
    kvtest::SeedNextRand(kvtest::DrawFor(0, 99, 51));
    ASSERT_EQ(After(attacker, target), 1);
    EXPECT_FLOAT_EQ(target->GetFloat(4), 900.0f);
    EXPECT_FLOAT_EQ(attacker->GetFloat(4), 510.0f - 100.0f + 10.0f);
    const int rebound[] = {attacker->GetActorCRID(), 0, Bits(-90.0f), target->GetActorCRID(), 0, 1, 3, 1, 1};
    EXPECT_EQ(Reports()[0], std::vector<int>(std::begin(rebound), std::end(rebound)));

    // Without the parameters nothing is ever absorbed (and nothing is drawn).
    gFormulaParaSet.ImmunityDamage = {0.0f, 0.0f};
    target->SetEffectPlainValue(411, 0.0f);
    ASSERT_EQ(After(attacker, target), 1);
    EXPECT_FLOAT_EQ(target->GetFloat(4), 800.0f);
}

TEST_F(SkillHitsTest, StealsAreSmallerAgainstPlayers)
{
    const struct
    {
        bool player;
        float hpGain, mpLoss;
    } cases[] = {{false, 10.0f, 50.0f}, {true, 0.8f, 10.0f}};
    for (const auto& c : cases)
    {
        CKVPerson* attacker = Monster(500.0f);
        CKVPerson* target = c.player ? static_cast<CKVPerson*>(Player()) : Monster();
        attacker->SetEffectPlainValue(76, 10.0f);  // life steal, percent of the applied damage
        target->SetEffectPlainValue(77, 50.0f);    // damage to MP, percent of the damage
        attacker->SetEffectPlainValue(84, 30.0f);  // MP steal per hit
        Damage(3);
        ASSERT_EQ(After(attacker, target), 1);
        EXPECT_FLOAT_EQ(attacker->GetFloat(4), 500.0f + c.hpGain) << c.player;
        EXPECT_FLOAT_EQ(target->GetFloat(6), 100.0f - 30.0f - c.mpLoss) << c.player;
        EXPECT_FLOAT_EQ(target->GetFloat(4), 900.0f + c.mpLoss) << c.player;
        EXPECT_FLOAT_EQ(attacker->GetFloat(6), 130.0f) << c.player;
    }
}

TEST_F(SkillHitsTest, ReboundsAndTheirShownChange)
{
    // Reflect-all counts at most 10 times the damage; damage 1 with 0.4 shows as -1.
    const struct
    {
        float reflectAll, rate, hp, shown;
    } cases[] = {{0.4f, 0.0f, 499.6f, -1.0f}, {25.0f, 0.2f, 300.0f, -200.0f}};
    for (const auto& c : cases)
    {
        CKVPerson* attacker = Monster(500.0f);
        CKVPerson* target = Monster();
        target->SetEffectPairMul(71, c.rate);
        target->SetEffectPlainValue(411, c.reflectAll);
        Damage(3);
        m_host.messages.clear();
        ASSERT_EQ(After(attacker, target), 1);
        EXPECT_FLOAT_EQ(attacker->GetFloat(4), c.hp);
        ASSERT_EQ(Reports().size(), 2u);
        EXPECT_EQ(Reports()[0][2], Bits(c.shown));
    }

    // Close-range reflection rebounds the attack through the damage formula; a damage row
    // whose second column is set never rebounds, nor does a skill of the rebound limit list.
    CKVPerson* attacker = Monster(500.0f);
    CKVPerson* target = Monster();
    target->SetEffectPlainValue(92, 50.0f);
    attacker->SetFloat(13, 4.0f);  // own defence: 50 / 5
    Damage(3);
    ASSERT_EQ(After(attacker, target), 1);
    EXPECT_FLOAT_EQ(attacker->GetFloat(4), 500.0f - 10.5f);
    m_damage.GetData().byCol2 = 1;
    ASSERT_EQ(After(attacker, target), 1);
    EXPECT_FLOAT_EQ(attacker->GetFloat(4), 489.5f);
}

TEST_F(SkillHitsTest, KillsNullNonPlayersAndNeverKillTwice)
{
    // A rebound kills the monster attacker: its reference is nulled, the target still takes
    // the damage and its report names the attacker's object ID.
    CKVPerson* attacker = Monster(50.0f);
    CKVPerson* target = Monster();
    target->SetEffectPlainValue(411, 1.0f);
    Damage(3);
    const int attackerID = attacker->ID();
    const int attackerCRID = attacker->GetActorCRID();
    CKVObject* a = attacker;
    CKVObject* t = target;
    ASSERT_EQ(m_mng.AfterHitUnit(a, t, &m_damage, 0, 7000, 0xFFFFFFFFu), 1);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(t, target);
    // The killed monster is destroyed by its kill.
    EXPECT_EQ(m_world.Objects().GetByID(attackerID), nullptr);
    EXPECT_FLOAT_EQ(target->GetFloat(4), 900.0f);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (std::vector<int>{attackerCRID, 0, Bits(-100.0f), target->GetActorCRID(), 1, 1, 3, 1, 1}));
    EXPECT_EQ(reports[1], (std::vector<int>{target->ID(), 0, Bits(-100.0f), attackerID, 0, 1, 3, 0, 1}));

    // A killed monster target is nulled; a killed player stays.
    CKVPerson* killer = Monster();
    CKVPerson* victim = Monster(30.0f);
    const int victimID = victim->ID();
    a = killer;
    t = victim;
    m_host.messages.clear();
    ASSERT_EQ(m_mng.AfterHitUnit(a, t, &m_damage, 0, 7000, 0xFFFFFFFFu), 1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(m_world.Objects().GetByID(victimID), nullptr);
    EXPECT_EQ(Reports()[0][4], 1);
    CKVPlayer* player = Player(30.0f);
    t = player;
    ASSERT_EQ(m_mng.AfterHitUnit(a, t, &m_damage, 0, 7000, 0xFFFFFFFFu), 1);
    EXPECT_EQ(t, player);
    EXPECT_EQ(player->IsDead(), 1);

    // Already dead: neither the target nor a rebounded attacker is killed or reported again.
    m_host.messages.clear();
    victim = Monster(30.0f);
    victim->SetHaveKill(1);
    t = victim;
    ASSERT_EQ(m_mng.AfterHitUnit(a, t, &m_damage, 0, 7000, 0xFFFFFFFFu), 1);
    EXPECT_EQ(t, victim);
    EXPECT_FLOAT_EQ(victim->GetFloat(4), 30.0f);
    CKVPerson* ghost = Monster(50.0f);
    ghost->SetHaveKill(1);
    a = ghost;
    t = target;
    ASSERT_EQ(m_mng.AfterHitUnit(a, t, &m_damage, 0, 7000, 0xFFFFFFFFu), 1);
    EXPECT_EQ(a, ghost);
    EXPECT_FLOAT_EQ(ghost->GetFloat(4), 50.0f);
    for (const auto& r : Reports()) EXPECT_EQ(r[7], 0);  // no rebound report
    EXPECT_EQ(Reports().size(), 1u);

    // A person hitting itself to death nulls both references.
    CKVPerson* self = Monster(50.0f);
    self->SetEffectPlainValue(411, 1.0f);
    a = t = self;
    ASSERT_EQ(m_mng.AfterHitUnit(a, t, &m_damage, 0, 7000, 0xFFFFFFFFu), 1);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(t, nullptr);
}

TEST_F(SkillHitsTest, HostileHitsListTheAttackerAndCreditIt)
{
    SkillRows(SkillRow(7000, -1, 0) + SkillRow(7002, 1, 0));
    CKVPlayer* attacker = Player();
    CKVPlayer* target = Player();
    CKVPerson* monster = Monster();
    Damage(3);
    ASSERT_EQ(After(attacker, target), 1);
    EXPECT_EQ(target->GetBeAttackData().IsHaveAttacker(attacker->IDGlobal(), 1), 1);
    EXPECT_EQ(target->GetBeAttackData().nAttackerID, attacker->ID());
    ASSERT_EQ(m_host.clientPacks.size(), 1u);
    const auto& pack = m_host.clientPacks[0].bytes;
    ASSERT_EQ(pack.size(), 14u);
    EXPECT_EQ((std::vector<int>{pack[2] | pack[3] << 8, pack[4] | pack[5] << 8, pack[6] | pack[7] << 8,
                                pack[8] | pack[9] << 8}),
              (std::vector<int>{13368, 1, 0, 0xFFFF}));
    int32_t listed = 0;
    std::memcpy(&listed, &pack[10], 4);
    EXPECT_EQ(listed, attacker->IDGlobal());
    ASSERT_EQ(After(attacker, target), 1);  // listed already: no second notice
    EXPECT_EQ(m_host.clientPacks.size(), 1u);

    // A monster is listed by its object ID; a friendly skill lists nobody.
    ASSERT_EQ(After(monster, target), 1);
    EXPECT_EQ(target->GetBeAttackData().IsHaveAttacker(monster->ID(), 0), 1);
    EXPECT_EQ(target->GetBeAttackData().nAttackerID, attacker->ID());  // the credit stays
    ASSERT_EQ(After(attacker, monster), 1);
    EXPECT_EQ(monster->GetBeAttackData().IsHaveAttacker(attacker->IDGlobal(), 1), 1);
    CKVPerson* other = Monster();
    ASSERT_EQ(After(attacker, other, 7002), 1);
    EXPECT_EQ(other->GetBeAttackData().nAttackerID, -1);
}

TEST_F(SkillHitsTest, HitUnitRefusals)
{
    SkillRows(SkillRow(7100, -1, 12) + SkillRow(7000, -1, 0));
    CKVPlayer* player = Player();
    CKVPerson* monster = Monster();
    Damage(3);
    EXPECT_EQ(m_mng.HitUnit(nullptr, monster, &m_damage, 0, 7000, 0), -1);
    EXPECT_EQ(m_mng.HitUnit(player, m_room, &m_damage, 0, 7000, 0), -1);
    EXPECT_EQ(m_mng.HitUnit(player, monster, nullptr, 0, 7000, 0), -1);
    monster->SetInt(110, 1);
    EXPECT_EQ(m_mng.HitUnit(player, monster, &m_damage, 0, 7000, 0), -1);
    monster->SetInt(110, 0);

    // A player whose client is not ready counts its refused hits in 8 bits.
    player->SetClientReady(0);
    for (int i = 0; i < 257; ++i) EXPECT_EQ(m_mng.HitUnit(player, monster, &m_damage, 0, 7000, 0), 0);
    EXPECT_EQ(player->GetNotReadyHitCount(), 1);
    EXPECT_EQ(m_mng.HitUnit(monster, player, &m_damage, 0, 7000, 0), 0);
    player->SetClientReady(1);

    // The PK level limit between two players, everywhere or in listed scenes.
    CKVPlayer* low = Player();
    low->SetInt(3, 10);
    player->SetInt(3, 50);
    gFormulaParaSet.KV_PKLimit_PlayerLevel.PlayerLevel = 20;
    gFormulaParaSet.KV_PKLimit_SceneCount.SceneCount = 1;
    gFormulaParaSet.KV_PKLimit_SceneID.SceneID[0] = 1001;
    EXPECT_EQ(m_mng.HitUnit(player, low, &m_damage, 0, 7000, 0), 0);
    gFormulaParaSet.KV_PKLimit_SceneID.SceneID[0] = 1002;
    EXPECT_EQ(m_mng.HitUnit(player, low, &m_damage, 0, 7000, 0), 1);
    const float hp = low->GetFloat(4);
    gFormulaParaSet.KV_PKLimit_IsAllScene.IsAllLimit = 1;
    EXPECT_EQ(m_mng.HitUnit(low, player, &m_damage, 0, 7000, 0), 0);
    EXPECT_FLOAT_EQ(low->GetFloat(4), hp);
    gFormulaParaSet.KV_PKLimit_IsAllScene.IsAllLimit = 0;

    // The NPC ghost skill only claims the ghost.
    m_host.messages.clear();
    EXPECT_EQ(m_mng.HitUnit(player, monster, &m_damage, 0, 7999, 0), 1);
    EXPECT_EQ(
        m_host.SentWords(1076),
        (std::vector<std::vector<int>>{{player->IDGlobal(), player->GetActorCRID(), monster->GetActorCRID(), 40000}}));
    EXPECT_FLOAT_EQ(monster->GetFloat(4), 1000.0f);

    // Revival acts only on the dead: a living target gets nothing, a dead player is told and
    // then hit.
    m_host.messages.clear();
    EXPECT_EQ(m_mng.HitUnit(monster, low, &m_damage, 0, 7100, 0), 1);
    EXPECT_TRUE(Reports().empty());
    low->SetHaveKill(1);
    EXPECT_EQ(m_mng.HitUnit(monster, low, &m_damage, 0, 7100, 0), 1);
    EXPECT_EQ(m_host.SentWords(1018), (std::vector<std::vector<int>>{{low->GetActorCRID(), 0, 0}}));
    std::vector<int> revived;
    for (const auto& pack : m_host.clientPacks)
        if ((pack.bytes[2] | pack.bytes[3] << 8) == 13728) revived.push_back(pack.bytes[4] | pack.bytes[5] << 8);
    EXPECT_EQ(revived, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(low->GetFloat(4), hp);  // a dead target loses nothing more
}

TEST_F(SkillHitsTest, StatusFlagAndSubEffectsOfAHit)
{
    CSubEffectTable effectRows;
    kvtest::ScopedTableLoad<CSubEffectTable> effectLoad(effectRows,
                                                        "901\t-1\t0\t5\t0\t999\n"
                                                        "902\t-1\t0\t5\t0\t999\n"
                                                        "903\t-1\t0\t5\t0\t95\n");
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->Build(&effectRows), 1);
    SkillRows(SkillRow(7000, -1, 0) + SkillRow(7001, -1, 1));

    CKVPerson* attacker = Monster();
    CKVPlayer* target = Player();
    target->SetInt(174, 4);  // a weapon state inside the records' weapon mask
    SKVSkillDamageData& row = Damage(0).GetData();
    row.nStatusID = 40;
    row.nStatusLevel = 3;
    row.fStatusTime = 5.5f;
    row.nCol19 = 77;
    const DWORD slots[] = {901, 903, 902, 999};
    for (int e = 0; e < 4; ++e)
    {
        row.dwEffectID[e] = slots[e];
        row.nEffectValue[e] = 10 + e;
    }
    row.nEffectOnSelf[2] = 1;

    ASSERT_EQ(m_mng.HitUnit(attacker, target, &m_damage, 0, 7000, 0), 1);
    const SSubeffectStatus& flags = target->GetSubEffectStatusInfo();
    EXPECT_EQ(flags.IsHaveFlag(40), 1);
    EXPECT_EQ(flags.GetFlagLv(40), 3);
    EXPECT_FLOAT_EQ(flags.GetFlagTime(40), 5.5f);
    auto laid = [](CKVPerson* person)
    {
        std::vector<int> ids;
        for (const SKVPersonSubEffect& r : person->GetPersonSubEffectList())
            if (r.IsActive()) ids.push_back(r.sEffect.nEffectID);
        return ids;
    };
    // The summon effect is left out; the self slot goes to the attacker.
    EXPECT_EQ(laid(target), (std::vector<int>{901}));
    EXPECT_EQ(laid(attacker), (std::vector<int>{902}));
    const SKVPersonSubEffect& record = target->GetPersonSubEffectList().front();
    EXPECT_EQ(+record.nSource, 3);
    EXPECT_EQ(+record.nCasterID, attacker->ID());
    EXPECT_EQ(+record.nID[0], 7000);
    EXPECT_EQ(+record.nID[1], 600);
    EXPECT_EQ(+record.nConditionMask, 77);
    EXPECT_EQ(+record.nStatusFlag, 40);
    EXPECT_EQ(+record.nMode, 1);
    EXPECT_EQ(+record.sEffect.nParam, 10);

    // The status report: {status, seconds, self} and eight {ID, value, seed} entries.
    ASSERT_EQ(m_host.clientPacks.size(), 1u);
    const auto& pack = m_host.clientPacks[0].bytes;
    ASSERT_EQ(pack.size(), 10u + 96u);
    EXPECT_EQ(pack[2] | pack[3] << 8, 13391);
    EXPECT_EQ(pack[4] | pack[5] << 8, 40);
    EXPECT_EQ(pack[6] | pack[7] << 8, 5);
    EXPECT_EQ(pack[8] | pack[9] << 8, 0);
    auto entryID = [&](int e)
    {
        int32_t v;
        std::memcpy(&v, &pack[10 + 12 * e], 4);
        return v;
    };
    EXPECT_EQ(entryID(0), 901);
    EXPECT_EQ(entryID(1), -1);
    EXPECT_EQ(entryID(2), 902);
    EXPECT_EQ(entryID(3), -1);
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{{117, target->ID()}}));

    // A lower level is refused with the target's part of the effects; the attacker's part
    // still applies. A long-report skill reports 65535 seconds only when the level changes.
    target->DelPersonSubEffectByStatusID(40);
    attacker->DelPersonSubEffectByStatusID(40);
    target->ClearInvalidEffect();
    attacker->ClearInvalidEffect();
    m_host.clientPacks.clear();
    row.nStatusLevel = 2;
    ASSERT_EQ(m_mng.HitUnit(attacker, target, &m_damage, 0, 7000, 0), 1);
    EXPECT_EQ(flags.GetFlagLv(40), 3);
    EXPECT_TRUE(laid(target).empty());
    EXPECT_EQ(laid(attacker), (std::vector<int>{902}));
    EXPECT_TRUE(m_host.clientPacks.empty());
    row.nStatusLevel = 4;
    ASSERT_EQ(m_mng.HitUnit(attacker, target, &m_damage, 0, 7001, 0), 1);
    ASSERT_EQ(m_host.clientPacks.size(), 1u);
    EXPECT_EQ(m_host.clientPacks[0].bytes[6] | m_host.clientPacks[0].bytes[7] << 8, 65535);
    ASSERT_EQ(m_mng.HitUnit(attacker, target, &m_damage, 0, 7001, 0), 1);
    EXPECT_EQ(m_host.clientPacks.size(), 1u);

    // Effect switch 6 refuses hostile statuses.
    CKVPerson* shielded = Monster();
    shielded->SetEffectSwitchStatus(6, 1, 0);
    ASSERT_EQ(m_mng.HitUnit(attacker, shielded, &m_damage, 0, 7000, 0), 1);
    EXPECT_EQ(shielded->GetSubEffectStatusInfo().IsHaveFlag(40), 0);

    // The area missile lays only the self summons of its damage on the user. Effect slot j:
    // ID, value and self flag in columns 23 + 3j to 25 + 3j.
    RowsFromText(
        m_mng.GetSkillDamageTable(),
        kvtest::TableRow(
            47, {{0, "650"}, {23, "903"}, {25, "0"}, {26, "903"}, {27, "11"}, {28, "1"}, {29, "902"}, {31, "1"}}));
    CKVPerson* caster = Monster();
    auto summons = [](CKVPerson* person)
    {
        std::vector<int> ids;
        for (const SKVPersonSubEffect& r : person->GetPersonSubEffectList())
            if (r.nSource == 3) ids.push_back(r.sEffect.nParam);
        return ids;
    };
    m_mng.OnAirBullet_HitUnitByArea(caster->ID(), 1000088, 650, 0, 10.0f, 20.0f);
    EXPECT_TRUE(summons(caster).empty());
    m_mng.OnAirBullet_HitUnitByArea(caster->ID(), 1000089, 650, 0, 10.0f, 20.0f);
    EXPECT_EQ(summons(caster), (std::vector<int>{11}));
    effects->Release();
}
}  // namespace

namespace
{
TEST(SkillHitsClient, AClientGetsTheFallbacks)
{
    kvtest::TypeTablesGuard types;
    kvtest::TypeTablesGuard::ZeroAll();
    ASSERT_EQ(gpKVCmdCentral, nullptr);
    CKVSkillNewMng mng;
    CKVNewSkillDamage damage;
    CKVObject* attacker = nullptr;
    CKVObject* target = nullptr;
    EXPECT_EQ(mng.HitUnit(attacker, target, &damage, 0, 7000, 0), -1);
    EXPECT_EQ(mng.AfterHitUnit(attacker, target, &damage, 0, 7000, 0), -1);
    mng.OnAirBullet_HitUnitByArea(0, 1000089, 600, 0, 1.0f, 2.0f);
}
}  // namespace
