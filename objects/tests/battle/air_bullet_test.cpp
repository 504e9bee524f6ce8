#include "objects/battle/AirBullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "air_bullet_test_env.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"

namespace
{
using namespace missiletest;

TEST(AirBullet, KeepsItsDieTypeAndIsAnAirObject)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CAirBullet bullet;
    EXPECT_EQ(bullet.GetObjType(), 2102);
    EXPECT_TRUE(bullet.IsAirObj());
    bullet.SetDieType(static_cast<ENUM_BULLET_DIE_TYPE>(2));
    EXPECT_EQ(bullet.GetDieType(), 2);
    EXPECT_EQ(bullet.GetBulletState(), 0);
    EXPECT_TRUE(bullet.GetInnerTressEffectList()->empty());
    SAirBulletInit init;
    init.m_fAirScalingRate = 1.5f;
    ASSERT_EQ(bullet.Init(&init), S_OK);
    EXPECT_FLOAT_EQ(bullet.GetAirScalingRate(), 1.5f);
}

TEST_F(AirBulletTest, SpeedRangeAndHitRadiusFollowTheBonusModes)
{
    struct Case
    {
        int speedMode, rangeMode;
        float speed, range, radius;
    } const cases[] = {
        {0, 0, 10.0f, 8.0f, 0.5f},
        {1, 1, 10.5f, 8.0f, 2.5f},   // speed bonus 0.5; weapon range 2 widens the hit area
        {2, 2, 13.0f, 10.0f, 0.5f},  // attack speed 3; weapon range 2 lengthens the flight
    };
    for (const Case& c : cases)
    {
        SBullet b = Course();
        b.m_nSpeedBonus = c.speedMode;
        b.m_nRangeBonusTarget = c.rangeMode;
        SAirBulletInit init = InitOf(&b, kHostileDamage);
        init.m_fSpeedBonus = 0.5f;
        init.m_fAttackSpeed = 3.0f;
        init.m_fWeaponAttackRange = 2.0f;
        CAirBullet* m = Fire(init);
        EXPECT_FLOAT_EQ(m->GetSpeed(), c.speed) << c.speedMode;
        EXPECT_FLOAT_EQ(m->GetRange(), c.range) << c.rangeMode;
        EXPECT_FLOAT_EQ(m->GetHitRadius(), c.radius) << c.rangeMode;
        // No target: aimed along the shooter's heading at range, from the launch offset.
        EXPECT_NEAR(m->GetAimPos().x, 2.5f + c.range, 1e-4f);
        EXPECT_NEAR(m->GetAimPos().z, 2.5f, 1e-4f);
        EXPECT_NEAR(m->GetPos()->y, m_shooter.GetPos()->y + 1.0f, 1e-4f);
        EXPECT_NEAR(m->GetDirection().x, 1.0f, 1e-4f);
    }
}

TEST_F(AirBulletTest, ATargetBeyondReachIsGivenUpForTheSpotItStoodOn)
{
    MissileUnit near, far;
    m_world.Place(&near, 9.0f, 2.5f);
    m_world.Place(&far, 14.0f, 2.5f);
    near.SetGameSide(-1);
    far.SetGameSide(-1);
    const SBullet b = Course();
    CAirBullet* kept = Fire(InitOf(&b, kHostileDamage, near.GetCRID()));
    EXPECT_EQ(kept->GetTargetCRID(), near.GetCRID());
    CAirBullet* lost = Fire(InitOf(&b, kHostileDamage, far.GetCRID()));
    EXPECT_EQ(lost->GetTargetCRID(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(lost->GetAimX(), 14.0f);
    EXPECT_FLOAT_EQ(lost->GetAimZ(), 2.5f);
    // The client allows 0.6 more than range and both radii.
    const float reach = 8.0f + near.GetCanBeHitRadius() + m_shooter.GetCanBeHitRadius() + 0.6f;
    MissileUnit edge;
    m_world.Place(&edge, 2.5f + reach - 0.05f, 2.5f);
    EXPECT_EQ(Fire(InitOf(&b, kHostileDamage, edge.GetCRID()))->GetTargetCRID(), edge.GetCRID());
}

TEST_F(AirBulletTest, AnAreaMissileHitsOnlyWhatItsHitValueSelectsOnceEach)
{
    MissileUnit enemy, friendUnit;
    m_world.Place(&enemy, 4.5f, 2.3f);
    m_world.Place(&friendUnit, 4.5f, 2.7f);
    enemy.SetGameSide(-1);
    friendUnit.SetGameSide(1);
    const SBullet b = Course();
    for (DWORD damage : {kHostileDamage, kFriendlyDamage})
    {
        CAirBullet* m = Fire(InitOf(&b, damage));
        for (int i = 0; i < 4; ++i) m->Logic_Moving(0.1f);  // four steps of 1.0 past both
        MissileUnit& hit = damage == kHostileDamage ? enemy : friendUnit;
        MissileUnit& spared = damage == kHostileDamage ? friendUnit : enemy;
        ASSERT_EQ(hit.hits.size(), 1u) << damage;
        EXPECT_EQ(hit.hits[0], (std::vector<DWORD>{m_shooter.GetCRID(), kMissileSkill, damage,
                                                   static_cast<DWORD>(damage == kHostileDamage ? -1 : 1)}));
        EXPECT_TRUE(spared.hits.empty()) << damage;
        EXPECT_EQ(m->GetHitsLeft(), 4u);
        EXPECT_EQ(m->GetBulletState(), BULLET_STATE_FLYING);
        hit.hits.clear();
    }
}

TEST_F(AirBulletTest, SectorCylinderAndSphereTestsSampleTheSegment)
{
    MissileUnit enemy;
    m_world.Place(&enemy, 8.0f, 2.5f);
    enemy.SetGameSide(-1);
    const SBullet b = Course();
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
    const float r = enemy.GetCanBeHitRadius();
    const float h = enemy.GetHeight();
    const float y = enemy.GetPos()->y;
    const float halfPi = 1.5707964f;
    struct Case
    {
        int shape;
        D3DXVECTOR3 from;
        bool segment;
        D3DXVECTOR3 to;
        float dir;
        int hit;
    } const cases[] = {
        {2, {7.6f - r, y + 1.0f, 2.5f}, false, {}, 0.0f, 1},                     // 0.4 off: inside 0.5
        {2, {7.4f - r, y + 1.0f, 2.5f}, false, {}, 0.0f, 0},                     // 0.6 off
        {2, {7.6f - r, y + h + 2.5f, 2.5f}, false, {}, 0.0f, 0},                 // above the half height
        {2, {2.5f, y + 1.0f, 2.5f}, true, {7.0f - r, y + 1.0f, 2.5f}, 0.0f, 0},  // ends short of it
        {2, {2.5f, y + 1.0f, 2.5f}, true, {14.0f, y + 1.0f, 2.5f}, 0.0f, 1},     // a sample passes it
        {1, {7.6f - r, y + 1.0f, 2.5f}, false, {}, halfPi, 1},                   // ahead of the sector
        {1, {7.6f - r, y + 1.0f, 2.5f}, false, {}, 0.0f, 0},                     // beside it
        {0, {7.6f - r, y + 0.3f, 2.5f}, false, {}, 0.0f, 1},                     // sphere reaches down
        {0, {7.6f - r, y + h + 0.6f, 2.5f}, false, {}, 0.0f, 0},                 // sphere above
    };
    for (const Case& c : cases)
        EXPECT_EQ(m->IsCanHitUnit(&enemy, c.shape, &c.from, c.segment ? &c.to : nullptr, 0.5f, 0.5f, 2.0f, c.dir),
                  c.hit)
            << c.shape << " " << c.from.x << " " << c.from.y << " " << c.dir;
    EXPECT_EQ(m->IsCanHitUnit(nullptr, 2, &cases[0].from, nullptr, 0.5f, 0.5f, 2.0f, 0.0f), 0);
    EXPECT_EQ(m->IsCanHitUnit(&enemy, 2, nullptr, nullptr, 0.5f, 0.5f, 2.0f, 0.0f), 0);
    m_shooter.Kill();  // no living shooter, no hit
    EXPECT_EQ(m->IsCanHitUnit(&enemy, 2, &cases[0].from, nullptr, 0.5f, 0.5f, 2.0f, 0.0f), 0);
}

TEST_F(AirBulletTest, TheAlreadyHitListTimesReHitsAcrossTheTickWrapAndHoldsSixteen)
{
    const SBullet b = Course();
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
    plat::SetTickCount(0xFFFFFF00u);
    m->AddAlreadyHitCRID(77, GetTickCount(), 1);
    EXPECT_TRUE(m->IsAlreadyHitCRID(77, 0));
    EXPECT_TRUE(m->IsAlreadyHitCRID(77, 1));
    plat::AdvanceClock(999);  // past the wrap of the counter
    EXPECT_LT(GetTickCount(), 0x1000u);
    EXPECT_TRUE(m->IsAlreadyHitCRID(77, 1));
    plat::AdvanceClock(1);
    EXPECT_FALSE(m->IsAlreadyHitCRID(77, 1));
    EXPECT_TRUE(m->IsAlreadyHitCRID(77, 0));
    m->AddAlreadyHitCRID(77, GetTickCount(), 1);  // updated in place
    EXPECT_TRUE(m->IsAlreadyHitCRID(77, 1));
    for (DWORD id = 100; id < 120; ++id) m->AddAlreadyHitCRID(id, 0, 1);
    EXPECT_EQ(m->GetAlreadyHitList().size(), CAirBullet::kMaxAlreadyHit);
    EXPECT_TRUE(m->IsAlreadyHitCRID(114, 0));
    EXPECT_FALSE(m->IsAlreadyHitCRID(115, 0));
    EXPECT_FALSE(m->IsAlreadyHitCRID(5, 0));
}

TEST_F(AirBulletTest, AHomingMissileFollowsItsTargetAndEndsOnIt)
{
    MissileUnit target;
    m_world.Place(&target, 7.5f, 2.5f);
    target.SetGameSide(-1);
    SBullet b = Course();
    b.m_nFlyMode = 1;
    b.m_dwHitCount = 1;
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage, target.GetCRID()));
    ASSERT_EQ(m->GetTargetCRID(), target.GetCRID());
    const float planned = m->GetTotalDistance();
    m->Logic_Moving(0.1f);
    target.SetPos(7.5f, 6.5f, 1);  // steps away: the missile turns after it
    m->Logic_Moving(0.1f);
    EXPECT_GT(m->GetTotalDistance(), planned);
    EXPECT_GT(m->GetDirection().z, 0.1f);
    for (int i = 0; i < 20 && m->GetBulletState() == BULLET_STATE_FLYING; ++i) m->Logic_Moving(0.1f);
    EXPECT_EQ(m->GetBulletState(), BULLET_STATE_END);
    EXPECT_EQ(m->GetDieType(), BULLET_DIE_ON_UNIT);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_TRUE(m->IsDead());
}

TEST_F(AirBulletTest, AMissileWithoutHitsLeftDoesNotMove)
{
    SBullet b = Course();
    b.m_dwHitCount = 0;
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
    const D3DXVECTOR3 before = *m->GetPos();
    EXPECT_EQ(m->Logic_Moving(0.5f), 0);
    EXPECT_EQ(*m->GetPos(), before);
    EXPECT_FLOAT_EQ(m->GetCurrentDistance(), 0.0f);
}

TEST_F(AirBulletTest, GroundHitsEndByTheKindOfMapUnit)
{
    const uint16_t kinds[] = {0, 1, 3, 6};
    for (uint16_t kind : kinds)
    {
        // Along the ground, launched a unit below it: the first step hits the ground at x 3.0.
        SBullet b = Course();
        b.m_nPathMode = 2;
        b.m_fLaunchOffsetY = -1.0f;
        m_world.Map().GetMU(3.0f, 2.5f)->SetFlag(kind);
        CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
        m->Logic_Moving(0.05f);
        EXPECT_EQ(m->GetBulletState(), BULLET_STATE_END) << kind;
        EXPECT_EQ(m->GetDieType(), kind == 1 || kind == 6 ? BULLET_DIE_ON_MAPUNIT : BULLET_DIE_ON_GROUND) << kind;
        EXPECT_NEAR(m->GetPos()->x, 3.0f, 1e-4f);
        EXPECT_NEAR(m->GetPos()->y, -0.5f, 1e-4f);
        m_world.Map().GetMU(3.0f, 2.5f)->Reset();
    }
}

TEST_F(AirBulletTest, FlyDamageMakesAtMostAHundredRelaysACallAndSaysSoOnce)
{
    kvtest::ErrorLogCapture capture;
    const SBullet b = Course();
    CAirBullet* m = Fire(InitOf(&b, kFlyDamage));
    m->Logic_Moving(0.2f);  // 2.0 flown: 199 steps of 0.01 are due
    EXPECT_NEAR(m->GetPrevFlyDamageDistance(), 1.0f, 1e-3f);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" SkillID[500]__Damage[602]__Attack[-1]_m_fPrevFlyDamageDistance[1.00],m_fDamageID_Range["
                            "0.01],m_fCurrentDistance[2.00]"),
              std::string::npos);
    EXPECT_NE(lines[0].find("AirBullet"), std::string::npos);
    EXPECT_NE(lines[0].find("945"), std::string::npos);
}

TEST_F(AirBulletTest, InstantMissilesHitOnlyALivingTarget)
{
    MissileUnit target;
    m_world.Place(&target, 4.0f, 2.5f);
    target.SetGameSide(-1);
    SBullet b = Course();
    b.m_nFlyMode = 0;
    b.m_dwHitCount = 1;
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage, target.GetCRID()));
    m->Logic_Moving(0.1f);
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(m->GetBulletState(), BULLET_STATE_END);
    EXPECT_EQ(m->GetDieType(), BULLET_DIE_ON_UNIT);
    // A dead target is not hit.
    target.hits.clear();
    CAirBullet* again = Fire(InitOf(&b, kHostileDamage, target.GetCRID()));
    target.Kill();
    again->Logic_Moving(0.1f);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(again->GetDieType(), BULLET_DIE_IN_AIR);
}

TEST_F(AirBulletTest, KnockBackPushesTheHitAwayFromTheShooterByTheStep)
{
    MissileUnit enemy, friendUnit;
    m_world.Place(&enemy, 4.5f, 2.3f);
    m_world.Place(&friendUnit, 4.5f, 2.7f);
    enemy.SetGameSide(-1);
    friendUnit.SetGameSide(1);
    SBullet b = Course();
    b.m_bCarryHitUnits = 1;
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
    D3DXVECTOR3 before = *enemy.GetPos();
    for (int i = 0; i < 4 && enemy.hits.empty(); ++i)
    {
        before = *enemy.GetPos();
        m->Logic_Moving(0.1f);
    }
    ASSERT_EQ(enemy.hits.size(), 1u);
    const D3DXVECTOR3 away(before.x - 2.5f, 0.0f, before.z - 2.5f);
    const float len = std::sqrt(away.x * away.x + away.z * away.z);
    EXPECT_NEAR(enemy.GetPos()->x, before.x + away.x / len, 1e-3f);  // one step of 1.0
    EXPECT_NEAR(enemy.GetPos()->z, before.z + away.z / len, 1e-3f);
    EXPECT_NEAR(friendUnit.GetPos()->x, 4.5f, 1e-6f);
    EXPECT_NEAR(friendUnit.GetPos()->z, 2.7f, 1e-6f);
}

TEST_F(AirBulletTest, AnEndingMissileLeavesARelayThatInheritsItsVictims)
{
    // Bullet 900 (a missile that stays where it is) is the relay's; damage 604 ends with
    // relay damage 605, which flies bullet 900.
    SBullet relayBullet = Course();
    relayBullet.m_nFlyMode = 3;
    relayBullet.m_bShareHitList = 0;
    const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return relayBullet.Serialize(ar, 1); });
    std::filesystem::create_directories(m_dir.File("Data"));
    const std::string idx = m_dir.File("Data/Bullet.idx");
    {
        CBulletLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Bullet", 1), S_OK);
        const std::string item = m_dir.WriteFile("in/relay.blt", std::string(bytes.begin(), bytes.end()));
        DWORD id = 0;
        ASSERT_EQ(writer.Import(item.c_str(), &id, 900), S_OK);
        ASSERT_EQ(id, 900u);
    }
    CBulletLib lib;
    ASSERT_EQ(CBulletLib::GetBulletLib(), &lib);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    std::string rows;
    for (const auto& [id, bullet, atEnd] : {std::tuple{"604", "-1", "605"}, std::tuple{"605", "900", "-1"}})
    {
        std::map<int, std::string> cells = {{0, id}, {1, bullet}, {3, "-1"}, {4, "-1"}, {5, atEnd}, {6, "-1"}};
        for (int c = 8; c <= 16; ++c) cells[c] = c == 14 || c == 15 ? "1" : "0";
        rows += kvtest::TableRow(47, cells);
    }
    kvtest::ReadRowsThroughBinary(m_skills.GetSkillDamageTable(), m_dir, rows);

    SBullet b = Course();
    b.m_nFlyMode = 3;
    b.m_fLifeTime = 0.05f;
    CAirBullet* m = Fire(InitOf(&b, 604));
    m->AddAlreadyHitCRID(77, GetTickCount(), 1);
    m_world.Scene().ApplyInsertAndRemoveInMng();
    m->Logic_Moving(0.1f);
    EXPECT_EQ(m->GetBulletState(), BULLET_STATE_END);
    m_world.Scene().ApplyInsertAndRemoveInMng();
    std::vector<CAirBullet*> relays;
    m_world.Scene().ForEachObj(
        [&](CSceneObj* obj)
        {
            if (auto* r = dynamic_cast<CAirBullet*>(obj); r && r != m) relays.push_back(r);
        });
    ASSERT_EQ(relays.size(), 1u);
    CAirBullet* relay = relays[0];
    EXPECT_EQ(relay->GetDamageID(), 605u);
    EXPECT_EQ(relay->GetBullet(), lib.GetSafeBullet(900));
    EXPECT_EQ(relay->GetShooterCRID(), m_shooter.GetCRID());
    EXPECT_EQ(relay->GetSkillID(), kMissileSkill);
    EXPECT_NEAR(relay->GetPos()->x, m->GetPos()->x, 1e-4f);
    EXPECT_NEAR(relay->GetPos()->z, m->GetPos()->z, 1e-4f);
    // Made on the ground, launched from there by its own offset.
    EXPECT_NEAR(relay->GetPos()->y, m_world.Map().GetAltitude(m->GetPos()->x, m->GetPos()->z, 6) + 1.0f, 1e-4f);
    EXPECT_TRUE(relay->IsAlreadyHitCRID(77, 0));
    EXPECT_EQ(relay->GetBulletState(), BULLET_STATE_FLYING);
    // Without the row, the id -1 or a point there is no relay.
    EXPECT_EQ(m->CreateRelayBullet(nullptr, 605), E_FAIL);
    EXPECT_EQ(m->CreateRelayBullet(m->GetPos(), 0xFFFFFFFFu), E_FAIL);
    EXPECT_EQ(m->CreateRelayBullet(m->GetPos(), 4242), E_FAIL);
}

class AirBulletServerTest : public AirBulletTest
{
protected:
    AirBulletServerTest() : AirBulletTest(CODE_WORKMODE_SERVER) {}
};

TEST_F(AirBulletServerTest, AnEndedMissileDiesAtOnceWithoutEffects)
{
    SBullet b = Course();
    b.m_nFlyMode = 3;
    b.m_fLifeTime = 0.15f;
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
    m->Logic_Moving(0.1f);
    EXPECT_EQ(m->GetBulletState(), BULLET_STATE_FLYING);
    EXPECT_FALSE(m->IsDead());
    m->Logic_Moving(0.1f);
    EXPECT_EQ(m->GetBulletState(), BULLET_STATE_END);
    EXPECT_EQ(m->GetDieType(), BULLET_DIE_IN_AIR);
    EXPECT_TRUE(m->IsDead());
    EXPECT_FALSE(m->IsHaveInnerTressEffect());

    // The server's logic frame drives a missile by the frame's time; one without a
    // description ends itself.
    CAirBullet* driven = Fire(InitOf(&b, kHostileDamage));
    m_world.Step(100);
    EXPECT_EQ(driven->ServerLogic(), S_OK);
    EXPECT_NEAR(driven->GetLifeTime(), 0.05f, 1e-4f);
    EXPECT_FALSE(driven->IsDead());
    CAirBullet* blank = Fire(InitOf(nullptr, kHostileDamage));
    blank->ServerLogic();
    EXPECT_TRUE(blank->IsDead());
    EXPECT_EQ(blank->Logic_Moving(0.1f), E_FAIL);
}
}  // namespace
