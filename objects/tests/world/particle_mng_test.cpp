#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/world/AirObj.h"
#include "objects/world/ParticleMng.h"

namespace
{
TEST(ParticleMng, AttachDetachAndDeathByManagerId)
{
    objtest::World world;
    CParticleMng mng;
    const DWORD id = g_CRTable.AddCmdReceiver_TypeGS_GenID(&mng, world.Scene().GetSceneIndex());
    ASSERT_NE(id, 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetLength(), 64u);

    std::vector<std::unique_ptr<CAirObj>> objs;
    for (int i = 0; i < 70; ++i)
    {
        objs.push_back(std::make_unique<CAirObj>());
        mng.Attach(objs.back().get());
        EXPECT_EQ(objs.back()->GetMngCRID(), id);
    }
    EXPECT_EQ(mng.GetNumber(), 70u);
    EXPECT_EQ(mng.GetLength(), 128u);
    EXPECT_EQ(mng.GetParticle(69), objs[69].get());

    // A dying object leaves the manager that holds it.
    objs[3]->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    EXPECT_EQ(objs[3]->GetMngCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetNumber(), 69u);
    EXPECT_EQ(mng.GetParticle(3), objs[4].get());

    mng.Detach(objs[0].get());
    EXPECT_EQ(objs[0]->GetMngCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetNumber(), 68u);

    // An id that names no manager: the object only forgets it.
    CAirObj stray;
    stray.AddToMng(id + 1000);
    stray.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    EXPECT_EQ(stray.GetMngCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetNumber(), 68u);

    mng.DetachAll();
    EXPECT_EQ(mng.GetNumber(), 0u);
    for (const auto& obj : objs) EXPECT_EQ(obj->GetMngCRID(), 0xFFFFFFFFu);
    g_CRTable.RemoveCmdReceiver(id);
}
}  // namespace
