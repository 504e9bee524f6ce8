#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/FireMng.h"
#include "objects/siege/FreeFireMng.h"
#include "objects/world/Fire.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "win32/crt.h"

namespace
{
TEST(FreeFireMng, TheLibrarysBuilderMakesAndDestroysManagers)
{
    ASSERT_EQ(CFreeFireMngBuilderBase::GetFFMBuilder(), &gFreeFireMngBuilder);
    CFreeFireMngBase* mng = gFreeFireMngBuilder.CreateFreeFireMng();
    ASSERT_NE(dynamic_cast<CFreeFireMng*>(mng), nullptr);
    EXPECT_EQ(mng->Build(), 1);
    gFreeFireMngBuilder.DestoryFreeFireMng(mng);
    gFreeFireMngBuilder.DestoryFreeFireMng(nullptr);
}

TEST(FreeFireMng, DescriptionsAndOneManagerOfTwentyEach)
{
    CFreeFireMng mng;
    mng.Build();
    EXPECT_EQ(mng.AddFireInfo(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetFireInfoNumber(), 0u);
    SFireInit a, b;
    a.m_fRadius = 3.0f;
    b.m_fRadius = 4.0f;
    EXPECT_EQ(mng.AddFireInfo(&a), 0u);
    EXPECT_EQ(mng.AddFireInfo(&b), 1u);
    EXPECT_EQ(mng.EditFireInfo(1, nullptr), 0);
    EXPECT_EQ(mng.EditFireInfo(5, &a), 0);
    EXPECT_EQ(mng.EditFireInfo(1, &a), 1);
    EXPECT_FLOAT_EQ(mng.GetFireInfo(1)->m_fRadius, 3.0f);
    EXPECT_EQ(mng.CreateFireMng(), 1);
    ASSERT_EQ(mng.GetFireMngNumber(), 2u);
    EXPECT_EQ(mng.GetFire(0)->GetCapacity(), 20u);
    EXPECT_TRUE(mng.GetFire(1)->IsBuilt());
    mng.DelFireInfo(0);
    EXPECT_EQ(mng.GetFireInfoNumber(), 1u);

    // Building again drops the old managers and descriptions.
    mng.Build();
    EXPECT_EQ(mng.GetFireInfoNumber(), 0u);
    EXPECT_EQ(mng.GetFireMngNumber(), 0u);
}

TEST(FreeFireMng, RecordOfDescriptionsAndACountPastItsData)
{
    CFreeFireMng mng;
    mng.Build();
    SFireInit a;
    a.m_vPos = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
    a.m_dwExtraB = 9;
    mng.AddFireInfo(&a);
    mng.AddFireInfo(&a);
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            mng.Serialize(ar);
            return 0;
        });
    const auto one = kvtest::Store(
        [&](CBXArchive& ar)
        {
            a.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.u32(1001).u32(2).raw(one.data(), one.size()).raw(one.data(), one.size());
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    // The version is not checked; the managers follow the descriptions read.
    kvtest::Bytes other;
    other.u32(7).u32(1).raw(one.data(), one.size()).u32(1001).u32(0);
    CFreeFireMng read;
    read.Build();
    SFireInit b;
    read.AddFireInfo(&b);
    read.AddFireInfo(&b);
    read.AddFireInfo(&b);
    ASSERT_EQ(kvtest::Load(other.vec(),
                           [&](CBXArchive& ar)
                           {
                               read.Serialize(ar);
                               return 0;
                           })
                  .consumed,
              static_cast<int64_t>(8 + one.size()));
    ASSERT_EQ(read.GetFireInfoNumber(), 1u);
    EXPECT_EQ(read.GetFireInfo(0)->m_dwExtraB, 9u);
    EXPECT_EQ(read.GetFireMngNumber(), 1u);

    // A count larger than the data: refused, and the manager keeps what it had.
    kvtest::Bytes past;
    past.u32(1001).u32(3).raw(one.data(), one.size());
    EXPECT_EQ(kvtest::Load(past.vec(),
                           [&](CBXArchive& ar)
                           {
                               read.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(read.GetFireInfoNumber(), 1u);
    EXPECT_EQ(read.GetFireMngNumber(), 1u);
}

TEST(FreeFireMng, SpawnsNearTheDescriptionWithFactorsDrawnInOrder)
{
    objtest::World world;
    CGameObjBuilder builder;
    CFreeFireMng mng;
    mng.SetScene(&world.Scene());
    mng.Build();
    SFireInit info;
    info.m_vPos = D3DXVECTOR3(8.0f, 0.0f, 8.0f);
    info.m_fKeepTime = 1000.0f;
    info.m_fStartTime = 1000.0f;
    info.m_fEndTime = 1000.0f;
    info.m_fRadius = 1000.0f;
    info.m_fHeight = 1000.0f;
    mng.AddFireInfo(&info);
    EXPECT_EQ(mng.LogicFrame(0.0f), 0);  // no fire manager yet
    world.Scene().ApplyInsertAndRemoveInMng();
    mng.CreateFireMng();

    const unsigned seed = 12345;
    msvc_srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < 64; ++i) draws.push_back(msvc_rand());
    msvc_srand(seed);
    world.Step(100);
    EXPECT_EQ(mng.LogicFrame(0.0f), 0);
    ASSERT_EQ(mng.GetFire(0)->GetNumLiving(), 1u);
    auto* fire = dynamic_cast<CFire*>(GetSceneObjByCRID(mng.GetFire(0)->GetFireCRID(0)));
    ASSERT_NE(fire, nullptr);
    world.Scene().ApplyInsertAndRemoveInMng();
    EXPECT_EQ(fire->GetScene(), &world.Scene());

    // The draw behind each factor, and they follow one another: keep, start, end, radius, height.
    auto drawOf = [](float value, float low, float step) { return std::lround((value / 1000.0f - low) / step); };
    const long got[5] = {
        drawOf(fire->GetKeepTime(), 0.8f, 9.155553e-6f), drawOf(fire->GetStartTime(), 0.8f, 9.155553e-6f),
        drawOf(fire->GetEndTime(), 0.8f, 9.155553e-6f), drawOf(fire->GetRadius(), 0.5f, 0.000015259255f),
        drawOf(fire->GetFireHeight(), 0.8f, 0.000012207405f)};
    bool found = false;
    for (size_t i = 0; i + 5 <= draws.size() && !found; ++i)
    {
        found = true;
        for (size_t k = 0; k < 5; ++k) found = found && std::labs(draws[i + k] - got[k]) <= 2;
    }
    EXPECT_TRUE(found) << got[0] << " " << got[1] << " " << got[2] << " " << got[3] << " " << got[4];
    const D3DXVECTOR3 d = *fire->GetPos() - info.m_vPos;
    EXPECT_LE(std::sqrt(d.x * d.x + d.z * d.z), 1000.0f + 1e-2f);

    // The countdown now runs: no second fire in the next frame.
    world.Step(100);
    mng.LogicFrame(0.0f);
    EXPECT_EQ(mng.GetFire(0)->GetNumLiving(), 1u);
    mng.Release();
    world.DeleteBuiltObjs(builder);
}
}  // namespace
