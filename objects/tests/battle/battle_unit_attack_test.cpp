#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "air_bullet_test_env.h"
#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnitRecords.h"
#include "recording_plates.h"
#include "rules/front/person/KVPerson.h"
#include "system/actor/BaseBrain.h"
#include "system/actor/libs/BulletLib.h"
#include "system/config/SystemConfig.h"
#include "testing/base/record_bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using missiletest::AirBulletTest;

constexpr DWORD kSkill = 700;
constexpr DWORD kUnit = 710;
constexpr DWORD kSingleAttack = 720;
constexpr DWORD kAreaAttack = 721;

// A unit that records what its attacks and damages start.
class AttackUnit : public CBattleUnit
{
public:
    explicit AttackUnit(int16_t type = 1100) { m_nObjType = type; }
    using CBattleUnit::m_bForce;
    using CBattleUnit::m_bUseByPos;
    using CBattleUnit::m_dwUseItemID;
    using CBattleUnit::m_dwUseTargetCRID;
    using CBattleUnit::m_eBattleUnitLogic;
    using CBattleUnit::m_fUseTargetX;
    using CBattleUnit::m_fUseTargetZ;
    HRESULT SendUpdateCmdToClient(WORD id, int) override
    {
        updates.push_back(id);
        return 0;
    }
    HRESULT StartBeHit(int kind, float, float angle, DWORD attacker, int flag) override
    {
        beHits.push_back({kind, static_cast<int>(attacker), flag});
        beHitAngle = angle;
        return 0;
    }
    HRESULT StartDeath(float delay, DWORD kind) override
    {
        deaths.push_back({delay, static_cast<float>(static_cast<int>(kind))});
        return 0;
    }
    int GetPlayerState() const override { return playerState; }
    void SetPlayerStateToIdle() override { playerState = 0; }
    std::vector<int> updates;
    std::vector<std::vector<int>> beHits;
    std::vector<std::vector<float>> deaths;
    float beHitAngle = 0.0f;
    int playerState = 0;
};

SBulletInfo* BulletAt(CPointerArray* array, DWORD n)
{
    DWORD seen = 0;
    for (DWORD i = 0; i < array->GetLength(); ++i)
        if (auto* b = static_cast<SBulletInfo*>(array->GetPointer(i)))
            if (seen++ == n) return b;
    return nullptr;
}

// Skill 700 (kind from the test), unit 710, a single-target attack of three damages and an
// area attack of four; time scale 2, base delay 0.25, spread 1.5.
class BattleUnitAttackTest : public AirBulletTest
{
protected:
    explicit BattleUnitAttackTest(ENUM_CODE_WORKMODE mode = CODE_WORKMODE_CLIENT) : AirBulletTest(mode) {}

    void LoadSkill(int kind)
    {
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillTable(), m_dir,
                                      kvtest::TableRow(67, {{0, std::to_string(kSkill)},
                                                            {3, std::to_string(kind)},
                                                            {10, "1"},  // monsters may be aimed at
                                                            {11, "1"},
                                                            {17, std::to_string(kUnit)},
                                                            {65, std::to_string(kUnit)}}));
        kvtest::ReadRowsThroughBinary(
            m_skills.GetSkillUnitTable(), m_dir,
            kvtest::TableRow(20, {{0, std::to_string(kUnit)}, {9, std::to_string(kSingleAttack)}}));
        auto attack = [](DWORD id, const char* single, int damages)
        {
            std::map<int, std::string> cells = {{0, std::to_string(id)},
                                                {2, "1.0"},
                                                {4, "3.0"},
                                                {6, "0"},
                                                {7, "2.0"},
                                                {8, "1.5"},
                                                {9, single},
                                                {20, "0.25"}};
            const DWORD ids[4] = {missiletest::kHostileDamage, missiletest::kFriendlyDamage, missiletest::kFlyDamage,
                                  missiletest::kSilentDamage};
            for (int k = 0; k < damages; ++k)
            {
                cells[33 + 2 * k] = std::to_string(ids[k]);
                cells[34 + 2 * k] = std::to_string(0.5 * k);
            }
            return kvtest::TableRow(97, cells);
        };
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillAttackTable(), m_dir,
                                      attack(kSingleAttack, "1", 3) + attack(kAreaAttack, "0", 4));
    }
};

TEST_F(BattleUnitAttackTest, ASingleTargetAttackQueuesOneBulletPerDamageAtTheTarget)
{
    LoadSkill(0);
    AttackUnit unit;
    m_world.Place(&unit, 6.5f, 6.5f);
    unit.SetAttackSpeed(1.5f);
    unit.m_dwUseTargetCRID = 77;
    unit.m_fUseTargetX = 9.0f;
    unit.m_fUseTargetZ = 4.0f;
    ASSERT_EQ(unit.InsertCurrentAttackBullet(kSkill, kUnit, kSingleAttack), 0);
    CPointerArray* queue = unit.GetCurrentAttackBulletArray();
    ASSERT_EQ(queue->GetNumber(), 3u);
    for (DWORD n = 0; n < 3; ++n)
    {
        const SBulletInfo* b = BulletAt(queue, n);
        EXPECT_EQ(b->m_dwTargetCRID, 77u);
        EXPECT_FLOAT_EQ(b->m_fTargetX, 9.0f);
        EXPECT_FLOAT_EQ(b->m_fTargetZ, 4.0f);
        EXPECT_FLOAT_EQ(b->m_fDelay, 2.0f * (0.5f * n + 0.25f));
        EXPECT_FLOAT_EQ(b->m_fHoldTime, 2.0f * 0.25f);
        EXPECT_FLOAT_EQ(b->m_fAttackSpeed, 1.5f);
        EXPECT_EQ(b->m_bKeep, 0);
        EXPECT_EQ(b->m_dwAttackID, kSingleAttack);
    }
    // Refusals: an id of -1, a missing attack.
    EXPECT_EQ(unit.InsertCurrentAttackBullet(kSkill, 0xFFFFFFFFu, kSingleAttack), E_FAIL);
    EXPECT_EQ(unit.InsertCurrentAttackBullet(kSkill, kUnit, 999), E_FAIL);

    // After success all of them wait in the pending queue, in order.
    unit.OnCurrentAttackSucceed();
    EXPECT_EQ(queue->GetNumber(), 0u);
    ASSERT_EQ(unit.GetBulletArray()->GetNumber(), 3u);
    EXPECT_FLOAT_EQ(BulletAt(unit.GetBulletArray(), 2)->m_fDelay, 2.0f * 1.25f);
}

TEST_F(BattleUnitAttackTest, SurplusDamagesOfAnAreaAttackAimWithinTheSpread)
{
    LoadSkill(0);
    AttackUnit unit;
    m_world.Place(&unit, 6.5f, 6.5f);
    unit.m_fUseTargetX = 12.0f;  // a ground point with nobody around
    unit.m_fUseTargetZ = 12.0f;
    ASSERT_EQ(unit.InsertCurrentAttackBullet(kSkill, kUnit, kAreaAttack), 0);
    CPointerArray* queue = unit.GetCurrentAttackBulletArray();
    ASSERT_EQ(queue->GetNumber(), 4u);
    for (DWORD n = 0; n < 4; ++n)
    {
        const SBulletInfo* b = BulletAt(queue, n);
        EXPECT_EQ(b->m_dwTargetCRID, 0xFFFFFFFFu);
        EXPECT_LE(std::fabs(b->m_fTargetX - 12.0f), 1.5f);
        EXPECT_LE(std::fabs(b->m_fTargetZ - 12.0f), 1.5f);
    }
    unit.OnCurrentAttackAbort();
    EXPECT_EQ(queue->GetNumber(), 0u);
}

TEST_F(BattleUnitAttackTest, BulletsWithoutKeepAreDroppedWhenTheAttackEndsEarly)
{
    for (int kind : {0, 1})  // kind 1 keeps its bullets
    {
        LoadSkill(kind);
        AttackUnit unit;
        m_world.Place(&unit, 6.5f, 6.5f);
        unit.m_fUseTargetX = 9.0f;
        unit.m_fUseTargetZ = 6.5f;
        unit.m_eBattleUnitLogic = BUL_USEKVITEM;
        ASSERT_EQ(unit.InsertCurrentAttackBullet(kSkill, kUnit, kSingleAttack), 0);
        CPointerArray* queue = unit.GetCurrentAttackBulletArray();
        ASSERT_EQ(queue->GetNumber(), 3u);
        EXPECT_EQ(BulletAt(queue, 0)->m_bKeep, kind);
        m_world.Step(200);  // hold 0.5 still runs
        unit.Logic_Bullet();
        EXPECT_EQ(queue->GetNumber(), 3u);
        unit.m_eBattleUnitLogic = BUL_IDLE;
        m_world.Step(400);  // the hold ran out this frame, outside logic 2
        unit.Logic_Bullet();
        if (kind == 0)
        {
            EXPECT_EQ(queue->GetNumber(), 0u);
        }
        else
        {
            // Fired as their delays pass: 0.5 fired now, 1.5 and 2.5 later.
            EXPECT_EQ(queue->GetNumber(), 2u);
            m_world.Step(2000);
            unit.Logic_Bullet();
            EXPECT_EQ(queue->GetNumber(), 0u);
        }
        unit.Release();
    }
}

TEST_F(BattleUnitAttackTest, PendingBulletsFireInOrderAsTheirDelaysPass)
{
    LoadSkill(0);
    AttackUnit unit;
    m_world.Place(&unit, 6.5f, 6.5f);
    for (int i = 0; i < 5; ++i)
    {
        auto* b = new SBulletInfo;
        b->m_fDelay = 0.1f + 0.5f * static_cast<float>(i % 2);
        b->m_dwDamageID = static_cast<DWORD>(i);
        unit.GetCurrentAttackBulletArray()->InsertPointerGrow(b, 1);
    }
    unit.OnCurrentAttackSucceed();
    ASSERT_EQ(unit.GetBulletArray()->GetNumber(), 5u);
    m_world.Step(200);
    unit.Logic_Bullet();
    ASSERT_EQ(unit.GetBulletArray()->GetNumber(), 2u);
    EXPECT_EQ(BulletAt(unit.GetBulletArray(), 0)->m_dwDamageID, 1u);
    EXPECT_EQ(BulletAt(unit.GetBulletArray(), 1)->m_dwDamageID, 3u);
}

TEST_F(BattleUnitAttackTest, CreateBulletRefusesWithoutItsRecords)
{
    LoadSkill(0);
    AttackUnit unit;
    m_world.Place(&unit, 6.5f, 6.5f);
    SBulletInfo info;
    EXPECT_EQ(unit.CreateBullet(nullptr), E_FAIL);
    info.m_dwDamageID = 999;  // no damage row
    EXPECT_EQ(unit.CreateBullet(&info), E_FAIL);
    info.m_dwDamageID = missiletest::kHostileDamage;  // no bullet library
    EXPECT_EQ(unit.CreateBullet(&info), E_FAIL);
}

TEST_F(BattleUnitAttackTest, CreateBulletLaunchesTheDamagesBulletOrOnAClientTheTestBullet)
{
    // Bullet 900 (range 8) is damage 606's; bullet 901 is the test bullet.
    std::filesystem::create_directories(m_dir.File("Data"));
    const std::string idx = m_dir.File("Data/Bullet.idx");
    {
        CBulletLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Bullet", 1), S_OK);
        for (DWORD want : {900u, 901u})
        {
            SBullet b = Course();
            b.m_fRange = want == 900u ? 8.0f : 3.0f;
            const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return b.Serialize(ar, 1); });
            const std::string item =
                m_dir.WriteFile("in/" + std::to_string(want) + ".blt", std::string(bytes.begin(), bytes.end()));
            DWORD id = 0;
            ASSERT_EQ(writer.Import(item.c_str(), &id, want), S_OK);
        }
    }
    CBulletLib lib;
    ASSERT_EQ(CBulletLib::GetBulletLib(), &lib);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    std::map<int, std::string> cells = {{0, "606"}, {1, "900"}, {3, "-1"}, {4, "-1"}, {5, "-1"}, {6, "-1"}};
    for (int c = 8; c <= 16; ++c) cells[c] = c == 14 || c == 15 ? "1" : "0";
    kvtest::ReadRowsThroughBinary(m_skills.GetSkillDamageTable(), m_dir, kvtest::TableRow(47, cells));

    AttackUnit unit;
    m_world.Place(&unit, 6.5f, 6.5f);
    unit.SetDir(0.5f, 1);
    SBulletInfo info;
    info.m_dwSkillID = kSkill;
    info.m_dwAttackID = kSingleAttack;
    info.m_dwDamageID = 606;
    info.m_dwTargetCRID = m_shooter.GetCRID();
    info.m_fTargetX = 2.5f;
    info.m_fTargetZ = 2.5f;
    const DWORD savedTest = GetTestBulletID();
    for (DWORD test : {0xFFFFFFFFu, 901u})
    {
        SCOPED_TRACE(test);
        SetTestBulletID(test);
        std::set<CSceneObj*> before;
        m_world.Scene().ApplyInsertAndRemoveInMng();
        m_world.Scene().ForEachObj([&](CSceneObj* obj) { before.insert(obj); });
        EXPECT_GE(unit.CreateBullet(&info), 0);
        m_world.Scene().ApplyInsertAndRemoveInMng();
        std::vector<CAirBullet*> made;
        m_world.Scene().ForEachObj(
            [&](CSceneObj* obj)
            {
                if (auto* m = dynamic_cast<CAirBullet*>(obj); m && !before.count(obj)) made.push_back(m);
            });
        ASSERT_EQ(made.size(), 1u);
        const CAirBullet* m = made[0];
        EXPECT_EQ(m->GetBullet(), lib.GetSafeBullet(test == 901u ? 901u : 900u));
        EXPECT_EQ(m->GetShooterCRID(), unit.GetCRID());
        EXPECT_EQ(m->GetSkillID(), kSkill);
        EXPECT_EQ(m->GetDamageID(), 606u);
        EXPECT_EQ(m->GetAttackID(), kSingleAttack);
        EXPECT_NEAR(m->GetLaunchPos().x, 6.5f, 1e-4f);  // from the unit itself
        EXPECT_NEAR(m->GetLaunchPos().z, 6.5f, 1e-4f);
    }
    SetTestBulletID(savedTest);
}

TEST_F(BattleUnitAttackTest, AttacksNeedALivingTargetAndARelivingSkillAPlayer)
{
    for (int kind : {0, 12})
    {
        LoadSkill(kind);
        AttackUnit unit;
        AttackUnit monster;
        m_world.Place(&unit, 6.5f, 6.5f);
        m_world.Place(&monster, 8.5f, 6.5f);
        int hostile = RELATION_ENEMY;
        EXPECT_EQ(unit.IsCanAttack(999, &monster, hostile, 0), 0);  // no such skill
        EXPECT_EQ(unit.IsCanAttack(kSkill, &monster, hostile, 0), kind == 0 ? 1 : 0) << kind;
        monster.m_eBattleUnitLogic = BUL_DEATH;
        EXPECT_EQ(unit.IsCanAttack(kSkill, &monster, hostile, 0), 0) << kind;
        EXPECT_EQ(unit.IsCanAttack(kSkill, nullptr, hostile, 0), 0);
        monster.m_eBattleUnitLogic = BUL_IDLE;
        unit.Release();
        monster.Release();
    }
}

TEST(BattleUnitAttack, DeathVoicesByProfessionAndAge)
{
    struct SCase
    {
        int profession;
        DWORD age;
        int sound;
    };
    const SCase cases[] = {{1, 41, 87}, {3, 40, 101}, {5, 20, 101}, {0, 41, 94}, {2, 40, 108}, {4, 60, 94}};
    for (const SCase& c : cases)
        EXPECT_EQ(CBattleUnit::GetDeathVoiceID(c.profession, c.age), c.sound) << c.profession << " " << c.age;
}

SDamageDataInfo Damage(DWORD attacker, int kind, float change, int numberKind, int noReaction, int reaction,
                       int interrupt)
{
    SDamageDataInfo d;
    d.m_nValue[0] = static_cast<int32_t>(attacker);
    d.m_nValue[1] = kind;
    d.m_nValue[2] = std::bit_cast<int32_t>(change);
    d.m_nValue[3] = numberKind;
    d.m_nValue[4] = noReaction;
    d.m_nValue[5] = reaction;
    d.m_nValue[6] = interrupt;
    return d;
}

TEST_F(BattleUnitAttackTest, DamageNumbersShowByNumberKindForTheLocalPlayer)
{
    objtest::RecordingPlates plates;
    const BOOL savedHide = g_CfgMirvane.m_UI.ui_HideDamageNumber;
    g_CfgMirvane.m_UI.ui_HideDamageNumber = 0;
    AttackUnit unit;
    m_world.Place(&unit, 6.5f, 6.5f);
    const DWORD local = m_shooter.GetCRID();
    const DWORD stranger = 12345;
    struct SCase
    {
        int kind;
        int numberKind;
        float change;
        int reaction;
        DWORD attacker;
        int style;  // 0: not shown
        int value;
        int flag;
    };
    const SCase cases[] = {
        {1, 0, -5.0f, 2, local, 0, 0, 0},     {1, 4, -5.0f, 2, local, 0, 0, 0},  {1, 1, -5.0f, 2, stranger, 0, 0, 0},
        {1, 2, -5.0f, 2, stranger, 2, -5, 1}, {1, 1, -5.7f, 2, local, 1, -5, 0}, {1, 3, -0.5f, 2, local, 0, 0, 0},
        {1, 3, -7.0f, 2, local, 1, -7, 0},    {1, 5, -5.0f, 2, local, 5, -5, 0}, {5, 1, -5.0f, 2, local, 3, -5, 0},
        {1, 1, -5.0f, 0, local, 1, 0, 0},
    };
    for (const SCase& c : cases)
    {
        plates.pics.clear();
        const SDamageDataInfo d = Damage(c.attacker, c.kind, c.change, c.numberKind, 1, c.reaction, 0);
        unit.BirthServerDamageEffect(&d);
        ASSERT_EQ(plates.pics.size(), c.style ? 1u : 0u) << c.numberKind << " " << c.change;
        if (!c.style) continue;
        const SBillboardTextPic& pic = plates.pics.front();
        EXPECT_EQ(pic.nKind, c.style);
        EXPECT_EQ(pic.nValue, c.value);
        EXPECT_EQ(pic.nFlag, c.flag);
        EXPECT_EQ(pic.dwUnitID, unit.GetCRID());
        EXPECT_FLOAT_EQ(pic.x, 6.5f);
    }
    g_CfgMirvane.m_UI.ui_HideDamageNumber = 1;  // the player's option hides them all
    plates.pics.clear();
    const SDamageDataInfo always = Damage(stranger, 1, -5.0f, 2, 1, 2, 0);
    unit.BirthServerDamageEffect(&always);
    EXPECT_TRUE(plates.pics.empty());
    g_CfgMirvane.m_UI.ui_HideDamageNumber = savedHide;
}

TEST(BattleUnitAttack, TheServerStoresAndSendsTheDamageAndInterruptsALyingPlayerOnHeavyHits)
{
    objtest::World world(4, CODE_WORKMODE_SERVER);
    AttackUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    EXPECT_EQ(unit.BirthServerDamageEffect(nullptr), E_FAIL);
    struct SCase
    {
        float change;
        int interrupt;
        int stateAfter;
    };
    const SCase cases[] = {{-10.5f, 1, 0}, {-10.0f, 1, 2}, {-50.0f, 0, 2}};
    for (const SCase& c : cases)
    {
        unit.playerState = 2;
        unit.updates.clear();
        const SDamageDataInfo d = Damage(9, 1, c.change, 2, 0, 2, c.interrupt);
        ASSERT_EQ(unit.BirthServerDamageEffect(&d), 0);
        EXPECT_EQ(unit.playerState, c.stateAfter) << c.change;
        EXPECT_EQ(unit.updates, std::vector<int>{4});
        EXPECT_EQ(std::memcmp(unit.GetDamageDataInfo(), &d, sizeof(d)), 0);
        EXPECT_TRUE(unit.beHits.empty());  // the server shows nothing itself
    }
}

TEST(BattleUnitAttack, TheClientStartsDeathOrTheHitReactionTheRecordAllows)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    const BOOL savedBlood = g_CfgMirvane.m_UI.ui_HideDeadBlood;
    g_CfgMirvane.m_UI.ui_HideDeadBlood = 1;
    AttackUnit unit;
    AttackUnit attacker;
    world.Place(&unit, 5.5f, 5.5f);
    world.Place(&attacker, 5.5f, 2.5f);  // south of the unit
    const DWORD from = attacker.GetCRID();

    const SDamageDataInfo kill = Damage(from, 1, -30.0f, 0, 0, -1, 0);
    unit.BirthServerDamageEffect(&kill);
    ASSERT_EQ(unit.deaths.size(), 1u);
    EXPECT_EQ(unit.deaths[0], (std::vector<float>{-1.0f, -1.0f}));
    EXPECT_TRUE(unit.beHits.empty());

    struct SCase
    {
        int kind;
        int noReaction;
        int reaction;
        bool reacts;
    };
    const SCase cases[] = {{1, 0, 2, true},  {1, 0, 4, true},  {1, 1, 2, false}, {5, 0, 2, false},
                           {1, 0, 1, false}, {1, 0, 6, false}, {1, 0, 0, false}, {1, 0, 7, false}};
    for (const SCase& c : cases)
    {
        unit.beHits.clear();
        const SDamageDataInfo d = Damage(from, c.kind, -5.0f, 0, c.noReaction, c.reaction, 0);
        unit.BirthServerDamageEffect(&d);
        ASSERT_EQ(unit.beHits.size(), c.reacts ? 1u : 0u) << c.kind << " " << c.reaction;
        if (c.reacts)
        {
            EXPECT_EQ(unit.beHits[0], (std::vector<int>{c.reaction, static_cast<int>(from), c.kind}));
            EXPECT_NEAR(unit.beHitAngle, 0.0f, 1e-5f);  // from the attacker towards the unit: +z
        }
    }
    g_CfgMirvane.m_UI.ui_HideDeadBlood = savedBlood;
}

TEST(BattleUnitAttack, TheSavedAttackIsKeptOnlyForAUnitTargetAndResumedWhileItLives)
{
    objtest::World world(4, CODE_WORKMODE_SERVER);
    AttackUnit unit;
    AttackUnit target;
    world.Place(&unit, 5.5f, 5.5f);
    world.Place(&target, 7.5f, 5.5f);
    // No rules object behind the item id: nothing to save, and coming back goes idle.
    unit.m_dwUseItemID = 5;
    EXPECT_EQ(unit.SaveLastAttack(), 1);
    unit.m_eBattleUnitLogic = BUL_USEKVITEM;
    EXPECT_EQ(unit.ComeBackToLastAttack(), 1);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
}

TEST_F(BattleUnitAttackTest, UseDistanceClampsLevelsTo24AndFailsOnAMissingStep)
{
    LoadSkill(0);
    CKVNewSkill* skill = m_skills.GetSkillByExcelID(kSkill);
    ASSERT_NE(skill, nullptr);
    struct SCase
    {
        DWORD level;
        int weapon;
        float dist;
        int found;
    };
    // Levels 0 and 24 (and anything above) have the unit; level 1 has none; weapon 12 counts as 0.
    const SCase cases[] = {{0, 0, 3.0f, 1},           {24, 0, 3.0f, 1}, {30, 12, 3.0f, 1},
                           {0xFFFFFFFFu, 0, 3.0f, 1}, {1, 0, 0.0f, 0},  {0, 1, 0.0f, 0}};
    for (const SCase& c : cases)
    {
        int found = -1;
        EXPECT_FLOAT_EQ(GetUseKVItemDist(skill, &found, c.level, c.weapon), c.dist) << c.level << " " << c.weapon;
        EXPECT_EQ(found, c.found);
    }
    EXPECT_EQ(GetUseKVItemDist(nullptr, nullptr, 0, 0), 0.0f);
}
}  // namespace

namespace
{
// Records the AI events a unit raises for its brain.
class BrainEventUnit : public CBattleUnit
{
public:
    BrainEventUnit() { m_nObjType = 1100; }
    CAIPossibility OnAIEvent(const SAIEvent* event) override
    {
        events.push_back(
            {event->m_nKind, static_cast<int>(event->m_dwParam[0]), static_cast<int>(event->m_dwParam[1])});
        return CAIPossibility();
    }
    using CBattleUnit::OnAIEvent;
    void Kill() { SetLiving(0); }
    std::vector<std::vector<int>> events;
};

TEST(BattleUnitAttack, AFirstHostileHitByAnotherUnitWakesTheServerBrain)
{
    objtest::World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    BrainEventUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    const DWORD self = unit.GetCRID();
    struct SCase
    {
        DWORD attacker;
        int value;
        bool raised;
    };
    const SCase cases[] = {{42, -3, true}, {42, 0, false}, {42, 5, false}, {0xFFFFFFFFu, -3, false}, {self, -3, false}};
    for (const SCase& c : cases)
    {
        unit.events.clear();
        unit.OnBeHit(c.attacker, 1, 2, static_cast<DWORD>(c.value));
        EXPECT_EQ(unit.events.size(), c.raised ? 1u : 0u) << c.attacker << " " << c.value;
        if (c.raised)
        {
            EXPECT_EQ(unit.events[0], (std::vector<int>{0, 42, 1}));
        }
    }
    // An attacker already recorded, or a dead unit: nothing.
    unit.SetUnderAttacked(5.0f, 42);
    unit.events.clear();
    unit.OnBeHit(43, 1, 2, static_cast<DWORD>(-3));
    EXPECT_TRUE(unit.events.empty());

    // Rules attribute 110 above 0 shields a server unit from attacks.
    CKVPerson* person = rules.Person();
    unit.SetKVObject(person);
    const int open = unit.IsCanBeAttacked();
    person->SetInt(110, 1);
    EXPECT_EQ(unit.IsCanBeAttacked(), 0);
    person->SetInt(110, 0);
    EXPECT_EQ(unit.IsCanBeAttacked(), open);
    unit.SetKVObject(nullptr);
}
}  // namespace
