#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "game_obj_test_env.h"
#include "kelmor/Kelmor.h"
#include "objects/battle/AirBullet.h"
#include "objects/battle/Hero.h"
#include "objects/battle/Horse.h"
#include "objects/battle/Monster.h"
#include "objects/core/GameObjBuilder.h"
#include "testing/base/error_log_capture.h"

namespace
{
TEST(GameObjBuilder, UnknownIdsAreRefusedAndTheOutPointerKept)
{
    kvtest::ErrorLogCapture capture;
    CGameObjBuilder builder;
    CSceneObj* const marker = reinterpret_cast<CSceneObj*>(uintptr_t{0x10});
    const int refused[] = {1, 1157, 2008, 3000, 3001, 1103, 99999};
    for (int id : refused)
    {
        CSceneObj* obj = marker;
        EXPECT_EQ(builder.NewObj(obj, id), E_FAIL) << id;
        EXPECT_EQ(obj, marker);
    }
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), std::size(refused));
    EXPECT_NE(texts[1].find("CGameObjBuilder::NewObj()：创建对象失败，不认识的对象类型(eObjType = 1157)"),
              std::string::npos);
    EXPECT_NE(capture.Lines()[0].find("GameObjBuilder"), std::string::npos);
    EXPECT_NE(capture.Lines()[0].find("295"), std::string::npos);

    CSceneObj* obj = marker;
    EXPECT_EQ(builder.NewObj(obj, 2103), S_OK);
    EXPECT_EQ(obj, marker);
}

TEST(GameObjBuilder, ObjectsComeFromTheTaggedAllocatorWithTheirSize)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CObjBuilder* const before = CObjBuilder::m_pObjBuilder;
    CGameObjBuilder builder;
    if (!before)
    {
        EXPECT_EQ(CObjBuilder::m_pObjBuilder, &builder);
    }

    SKMTagUsage start{};
    KM_GetTagUsage(CGameObjBuilder::kAllocTag, &start);
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 1150), S_OK);
    ASSERT_NE(dynamic_cast<CSoldier*>(obj), nullptr);
    EXPECT_EQ(obj->GetObjType(), 1150);
    EXPECT_TRUE(obj->IsDynamicCreated());
    EXPECT_EQ(obj->GetMemSizeUsage(), sizeof(CSoldier));
    SKMTagUsage live{};
    KM_GetTagUsage(CGameObjBuilder::kAllocTag, &live);
    EXPECT_EQ(live.dwCurSize - start.dwCurSize, sizeof(CSoldier));

    CSceneObj* hero = nullptr;
    ASSERT_EQ(builder.NewHero(hero, nullptr, 0), S_OK);
    EXPECT_NE(dynamic_cast<CHero*>(hero), nullptr);
    EXPECT_EQ(hero->GetMemSizeUsage(), sizeof(CHero));

    builder.DeleteObj(obj);
    builder.DeleteObj(hero);
    builder.DeleteObj(nullptr);
    SKMTagUsage end{};
    KM_GetTagUsage(CGameObjBuilder::kAllocTag, &end);
    EXPECT_EQ(end.dwCurSize, start.dwCurSize);
    EXPECT_EQ(end.dwCurBlocks, start.dwCurBlocks);
}

TEST(GameObjBuilder, MonstersNpcsAndHorsesByTheirIds)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    for (int id : {1100, 1101, 1152, 1400})
    {
        CSceneObj* obj = nullptr;
        ASSERT_EQ(builder.NewObj(obj, id), S_OK) << id;
        EXPECT_EQ(obj->GetObjType(), id);
        const bool right = id == 1100   ? typeid(*obj) == typeid(CMonster)
                           : id == 1101 ? typeid(*obj) == typeid(CSummon)
                           : id == 1152 ? typeid(*obj) == typeid(CFuncNPC)
                                        : typeid(*obj) == typeid(CHorse);
        EXPECT_TRUE(right) << id;
        builder.DeleteObj(obj);
    }
}

// Keeps the pool cap and empties the pool around a test.
class MissilePoolScope
{
public:
    explicit MissilePoolScope(DWORD cap) : m_saved(gdwMaxAirBulletPoolLen)
    {
        gAirBulletPool.ResetLength(0);
        gdwMaxAirBulletPoolLen = cap;
    }
    ~MissilePoolScope()
    {
        gAirBulletPool.ResetLength(0);
        gdwMaxAirBulletPoolLen = m_saved;
    }
    MissilePoolScope(const MissilePoolScope&) = delete;
    MissilePoolScope& operator=(const MissilePoolScope&) = delete;

private:
    DWORD m_saved;
};

TEST(GameObjBuilder, FreedMissilesWaitInThePoolTrimmedToAQuarter)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    MissilePoolScope pool(1024);
    CGameObjBuilder builder;
    std::vector<CSceneObj*> missiles(1025);
    for (CSceneObj*& m : missiles)
    {
        ASSERT_EQ(builder.NewObj(m, 2102), S_OK);
        ASSERT_NE(dynamic_cast<CAirBullet*>(m), nullptr);
        EXPECT_TRUE(m->IsDynamicCreated());
    }
    static_cast<CAirBullet*>(missiles[769])->SetAutoDieTime(42.0f);
    for (int i = 0; i < 1024; ++i) builder.DeleteObj(missiles[i]);
    EXPECT_EQ(gAirBulletPool.GetLength(), 1024u);
    builder.DeleteObj(missiles[1024]);
    EXPECT_EQ(gAirBulletPool.GetLength(), 256u);

    CSceneObj* again = nullptr;
    ASSERT_EQ(builder.NewObj(again, 2102), S_OK);
    EXPECT_EQ(again, missiles[769]);
    EXPECT_FLOAT_EQ(static_cast<CAirBullet*>(again)->GetAutoDieTime(), 42.0f);
    builder.DeleteObj(again);
}

TEST(GameObjBuilder, MissilesWithoutThePoolAndAPoolSwitchedOff)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    SKMTagUsage start{};
    {
        MissilePoolScope off(0);
        KM_GetTagUsage(CGameObjBuilder::kAllocTag, &start);
        CSceneObj* m = nullptr;
        ASSERT_EQ(builder.NewObj(m, 2102), S_OK);
        EXPECT_EQ(m->GetMemSizeUsage(), sizeof(CAirBullet));
        builder.DeleteObj(m);
        EXPECT_EQ(gAirBulletPool.GetLength(), 0u);
        SKMTagUsage end{};
        KM_GetTagUsage(CGameObjBuilder::kAllocTag, &end);
        EXPECT_EQ(end.dwCurSize, start.dwCurSize);
    }
    // Taken from the pool, freed after the pool was switched off: by its own size.
    MissilePoolScope on(1024);
    KM_GetTagUsage(CGameObjBuilder::kAllocTag, &start);
    CSceneObj* pooled = nullptr;
    ASSERT_EQ(builder.NewObj(pooled, 2102), S_OK);
    EXPECT_EQ(pooled->GetMemSizeUsage(), sizeof(CAirBullet));
    gdwMaxAirBulletPoolLen = 0;
    builder.DeleteObj(pooled);
    SKMTagUsage end{};
    KM_GetTagUsage(CGameObjBuilder::kAllocTag, &end);
    EXPECT_EQ(end.dwCurSize, start.dwCurSize);
    EXPECT_EQ(end.dwCurBlocks, start.dwCurBlocks);
}
}  // namespace
