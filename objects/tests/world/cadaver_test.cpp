#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/Cadaver.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
class TestCadaver : public CCadaver
{
public:
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        ++deaths;
        return CCadaver::Die(mode, frames);
    }
    using CCadaver::MakeAshes;
    int deaths = 0;
};

TEST(Cadaver, DefaultsWithoutARecordAndFromTheRecord)
{
    objtest::World world;
    TestCadaver body;
    ASSERT_EQ(body.Init(nullptr), S_OK);
    EXPECT_FLOAT_EQ(body.GetSinkSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(body.GetSinkDepth(), 2.0f);
    EXPECT_EQ(body.GetDeathMeshIndex(), 1);
    EXPECT_EQ(body.GetBouncesLeft(), 0);
    EXPECT_FALSE(body.IsStopLogic());

    struct Case
    {
        int kind, bounce;
        int bounces, deathMesh;
    } cases[] = {{0, 1, 2, 1}, {0, 0, 0, 0}, {1, 1, 0, 0}};
    for (const Case& c : cases)
    {
        TestCadaver read;
        SCadaverInit init;
        init.m_nCadaverKind = c.kind;
        init.m_bBounce = c.bounce;
        init.m_byAutoDieAfterMeshAni = 1;
        ASSERT_EQ(read.Init(&init), S_OK);
        EXPECT_EQ(read.GetBouncesLeft(), c.bounces) << c.kind << c.bounce;
        EXPECT_EQ(read.GetDeathMeshIndex(), c.deathMesh);
        EXPECT_FALSE(read.IsAutoDieAfterMeshAni());
        EXPECT_FLOAT_EQ(read.GetSinkSpeed(), 0.2f);
    }

    // Fewer than three meshes: no ashes, the body goes.
    TestCadaver twoMeshes;
    twoMeshes.Init(nullptr);
    twoMeshes.MakeAshes();
    EXPECT_TRUE(twoMeshes.IsDead());
}

TEST(Cadaver, ABouncingBodyLandsTwice)
{
    objtest::World world;
    TestCadaver body;
    SCadaverInit init;
    init.m_bBounce = 1;
    init.m_vPos = D3DXVECTOR3(2.0f, 3.0f, 2.0f);
    ASSERT_EQ(body.Init(&init), S_OK);
    float fallSpeed = 0.0f;
    int frames = 0;
    while (body.GetBouncesLeft() == 2 && frames++ < 200)
    {
        fallSpeed = body.GetSpeed()->y;
        world.StepDisplay(20);
        body.BeforeDisplayFrame();
        body.FrameMove();
    }
    ASSERT_EQ(body.GetBouncesLeft(), 1);
    EXPECT_LT(fallSpeed, -5.0f);
    EXPECT_NEAR(body.GetSpeed()->y, fallSpeed * -0.1f, 0.2f);
    EXPECT_GT(body.GetSpeed()->y, 0.0f);
    EXPECT_NEAR(body.GetPos()->y, 0.5f, 0.05f);
    while (body.GetBouncesLeft() == 1 && frames++ < 400)
    {
        world.StepDisplay(20);
        body.BeforeDisplayFrame();
        body.FrameMove();
    }
    EXPECT_EQ(body.GetBouncesLeft(), 0);
    EXPECT_FLOAT_EQ(body.GetSpeed()->y, 0.0f);
    EXPECT_FALSE(body.IsMoving());
}

TEST(Cadaver, MapRecord)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestCadaver body;
    body.Init(nullptr);
    const auto surfacePart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            body.CSurfaceObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            body.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(surfacePart.data(), surfacePart.size()).u32(2).i32(0).f32(0.5f).f32(2.0f).f32(0.0f).u8(0).u8(1);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    kvtest::Bytes old;
    old.raw(surfacePart.data(), surfacePart.size()).u32(1).u8(0xEE);
    TestCadaver read;
    const auto result = kvtest::Load(old.vec(),
                                     [&](CBXArchive& ar)
                                     {
                                         read.Serialize(ar);
                                         return 0;
                                     });
    EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size() - 1));

    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 2003), S_OK);
    EXPECT_NE(dynamic_cast<CCadaver*>(obj), nullptr);
    builder.DeleteObj(obj);
}
}  // namespace
