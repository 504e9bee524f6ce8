#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/AirObj.h"
#include "objects/world/Cadaver.h"
#include "objects/world/SmokeEffect.h"

namespace
{
std::vector<CAirObj*> Puffs(CScene& scene)
{
    scene.ApplyInsertAndRemoveInMng();
    std::vector<CAirObj*> puffs;
    scene.ForEachObj(
        [&](CSceneObj* obj)
        {
            if (obj->GetObjType() == 2200) puffs.push_back(static_cast<CAirObj*>(obj));
        });
    return puffs;
}

TEST(SmokeEffect, PuffsOnTheCircleDriftingFurtherEachTime)
{
    CGameObjBuilder builder;
    const D3DXVECTOR3 at(8.0f, 1.0f, 8.0f);
    const D3DXVECTOR3 rise(0.0f, 0.03f, 0.0f);
    {
        objtest::World server(4, CODE_WORKMODE_SERVER);
        EXPECT_EQ(Effect_BirthSmoke(EFFECT_SMOKE_PLAIN, &server.Scene(), &at, 2.0f, 4, 3.0f, 1.5f, 1.0f, 1.4f, &rise),
                  1);
    }
    objtest::World world;
    EXPECT_EQ(Effect_BirthSmoke(EFFECT_SMOKE_PLAIN, nullptr, &at, 2.0f, 4, 3.0f, 1.5f, 1.0f, 1.4f, &rise), 1);
    EXPECT_EQ(Puffs(world.Scene()).size(), 0u);

    EXPECT_FALSE(
        FAILED(Effect_BirthSmoke(EFFECT_SMOKE_PLAIN, &world.Scene(), &at, 2.0f, 4, 3.0f, 1.5f, 1.0f, 1.4f, &rise)));
    std::vector<CAirObj*> puffs = Puffs(world.Scene());
    ASSERT_EQ(puffs.size(), 4u);
    std::vector<float> rises;
    for (CAirObj* puff : puffs)
    {
        EXPECT_NEAR(std::hypot(puff->GetPos()->x - at.x, puff->GetPos()->z - at.z), 2.0f, 1e-3f);
        EXPECT_GE(puff->GetScalingRef(), 1.5f);
        EXPECT_LE(puff->GetScalingRef(), 3.0f);
        EXPECT_EQ(puff->GetGhostObjType(), 1);
        EXPECT_FLOAT_EQ(puff->GetFixedAniSpeed(), 1.4f);
        rises.push_back(puff->GetSpeed()->y);
    }
    std::sort(rises.begin(), rises.end());
    for (size_t i = 0; i < rises.size(); ++i) EXPECT_NEAR(rises[i], 0.03f * static_cast<float>(i + 1), 1e-5f);
    world.DeleteBuiltObjs(builder);
}

TEST(SmokeEffect, AWreckSmokesWhenPlaced)
{
    CGameObjBuilder builder;
    objtest::World world;
    for (int i = 0; i < 5; ++i)
    {
        const size_t before = Puffs(world.Scene()).size();
        CVehicleCadaver wreck;
        wreck.Init(nullptr);
        world.Place(&wreck, 10.0f + static_cast<float>(i), 10.0f);
        const size_t puffs = Puffs(world.Scene()).size() - before;
        EXPECT_GE(puffs, 3u);
        EXPECT_LE(puffs, 7u);
        g_CRTable.RemoveCmdReceiver(wreck.GetCRID());
    }
    world.DeleteBuiltObjs(builder);
}
}  // namespace
