#pragma once
// The missiles' test ground: a world with a local player who shoots, a skill manager with one
// skill and its damage rows, the game object builder, and missiles fired as units fire them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/AirBullet.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/records/SkillRows.h"
#include "system/actor/libs/BulletLib.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "win32/clock.h"

namespace missiletest
{
constexpr DWORD kMissileSkill = 500;
constexpr DWORD kHostileDamage = 600;   // hit value -1
constexpr DWORD kFriendlyDamage = 601;  // hit value +1
constexpr DWORD kFlyDamage = 602;       // fly damage every 0.01
constexpr DWORD kSilentDamage = 603;    // hit-effect kind 0

// A monster that records what missiles do to it.
class MissileUnit : public CBattleUnit
{
public:
    explicit MissileUnit(int16_t type = 1100) { m_nObjType = type; }
    void OnBeHit(DWORD attacker, DWORD skill, DWORD damage, DWORD value) override
    {
        hits.push_back({attacker, skill, damage, value});
    }
    HRESULT CreateTressEffect(const SGraphicEffect* effect, float, float angle) override
    {
        effects.push_back(effect->m_dwEffectID);
        angles.push_back(angle);
        return 0;
    }
    HRESULT StartBeHit(int kind, float, float, DWORD attacker, int flag) override
    {
        beHits.push_back({static_cast<DWORD>(kind), attacker, static_cast<DWORD>(flag), 0});
        return 0;
    }
    int GetArmorSoundType() const override { return armour; }
    void Kill() { SetLiving(0); }

    std::vector<std::vector<DWORD>> hits, beHits;
    std::vector<DWORD> effects;
    std::vector<float> angles;
    int armour = -1;
};

// The local player, the shooter of most missiles here.
class MissileSoldier : public CSoldier
{
public:
    MissileSoldier()
    {
        m_nObjType = 1150;
        SetPlayerObj(1);
    }
    void Kill() { SetLiving(0); }
};

// A client world of 16 x 16 units with a skill manager of its own: skill 500 and its damage
// rows, every one allowed on friendly and hostile monsters.
class AirBulletTest : public ::testing::Test
{
protected:
    explicit AirBulletTest(ENUM_CODE_WORKMODE mode = CODE_WORKMODE_CLIENT) : m_world(4, mode)
    {
        m_savedSkills = CKVSkillNewMng::m_pKVSkillNewMng;
        CKVSkillNewMng::m_pKVSkillNewMng = &m_skills;
        m_savedBuilder = CObjBuilder::m_pObjBuilder;
        CObjBuilder::m_pObjBuilder = &m_builder;
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillTable(), m_dir, kvtest::TableRow(67, {{0, "500"}}));
        // Target mask (columns 8 to 16): friendly and hostile monsters only.
        auto damage = [](DWORD id, const char* value, const char* step, const char* kind)
        {
            std::map<int, std::string> cells = {{0, std::to_string(id)},
                                                {3, value},
                                                {2, "4"},
                                                {4, "-1"},
                                                {5, "-1"},
                                                {6, step[0] ? std::to_string(kHostileDamage) : "-1"},
                                                {7, step},
                                                {20, kind}};
            for (int c = 8; c <= 16; ++c) cells[c] = c == 14 || c == 15 ? "1" : "0";
            return kvtest::TableRow(47, cells);
        };
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillDamageTable(), m_dir,
                                      damage(kHostileDamage, "-1", "", "2") + damage(kFriendlyDamage, "1", "", "2") +
                                          damage(kFlyDamage, "-1", "0.01", "2") + damage(kSilentDamage, "-1", "", "0"));
        m_world.Place(&m_shooter, 2.5f, 2.5f);
        m_checker.SetCurrentPlayerCRID(m_shooter.GetCRID());
        m_shooter.SetGameSide(1);
        m_shooter.SetDir(1.5707964f, 1);  // facing +x
        plat::FreezeClock();
    }
    ~AirBulletTest() override
    {
        // Ended missiles have left the scene: they go back to the builder here.
        m_world.Scene().ApplyInsertAndRemoveInMng();
        std::set<CSceneObj*> inScene;
        m_world.Scene().ForEachObj([&](CSceneObj* obj) { inScene.insert(obj); });
        m_world.DeleteBuiltObjs(m_builder);
        for (CAirBullet* m : m_fired)
            if (!inScene.count(m)) m_builder.DeleteObj(m);
        CObjBuilder::m_pObjBuilder = m_savedBuilder;
        CKVSkillNewMng::m_pKVSkillNewMng = m_savedSkills;
        plat::ResetClock();
    }

    // A bullet flying along its course (kind 2), straight, cylinder hits.
    static SBullet Course()
    {
        SBullet b;
        b.m_nFlyMode = 2;
        b.m_nPathMode = 0;
        b.m_nStartMode = 0;
        b.m_fLaunchOffsetX = b.m_fLaunchOffsetZ = 0.0f;
        b.m_fLaunchOffsetY = 1.0f;
        b.m_bTrack = 0;
        b.m_fLaunchAngle = 0.0f;
        b.m_fRange = 8.0f;
        b.m_nRangeBonusTarget = 0;
        b.m_nSpeedBonus = 0;
        b.m_fSpeed = 10.0f;
        b.m_nHitShape = 2;
        b.m_fHitSize = 0.5f;
        b.m_fHitHeight = 2.0f;
        b.m_fLifeTime = 1.0f;
        b.m_dwHitCount = 5;
        b.m_bRepeatHit = 0;
        b.m_bCarryHitUnits = 0;
        b.m_bShareHitList = 1;
        b.m_nSoundType = -1;
        return b;
    }

    SAirBulletInit InitOf(const SBullet* bullet, DWORD damage, DWORD target = 0xFFFFFFFFu)
    {
        SAirBulletInit init;
        init.m_vPos = *m_shooter.GetPos();
        init.m_fDir = m_shooter.GetDir();
        init.m_dwShooterCRID = m_shooter.GetCRID();
        init.m_dwSkillID = kMissileSkill;
        init.m_dwDamageID = damage;
        init.m_pBullet = bullet;
        init.m_dwTargetCRID = target;
        return init;
    }

    // Created through the builder, initialised and attached as the battle units fire them.
    CAirBullet* Fire(SAirBulletInit init)
    {
        CSceneObj* obj = nullptr;
        EXPECT_EQ(m_builder.CreateObj(obj, 2102, m_world.Scene().GetSceneIndex()), S_OK);
        auto* bullet = dynamic_cast<CAirBullet*>(obj);
        init.m_pMap = &m_world.Map();
        EXPECT_EQ(bullet->Init(&init), S_OK);
        m_world.Scene().AttachObj(bullet->GetCRID(), static_cast<ECurrentState>(2));
        m_fired.push_back(bullet);
        return bullet;
    }

    objtest::World m_world;
    kvtest::TempDir m_dir;
    CKVSkillNewMng m_skills;
    CKVSkillNewMng* m_savedSkills = nullptr;
    CGameObjBuilder m_builder;
    CObjBuilder* m_savedBuilder = nullptr;
    CPlayerData m_data;
    systest::TestChecker m_checker;
    MissileSoldier m_shooter;
    std::vector<CAirBullet*> m_fired;
};

}  // namespace missiletest
