#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/siege/FireMng.h"
#include "objects/siege/GridObj.h"
#include "objects/world/Fire.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/map/MapBlock.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/rules/rand_seed.h"

namespace
{
TEST(FireMng, PlacesFillAndTheCountdownRestartsWithinOneToFourSeconds)
{
    objtest::World world;
    CFireMng mng;
    EXPECT_FLOAT_EQ(mng.GetBirthCountdown(), 10.0f);
    ASSERT_EQ(mng.Build(3), S_OK);
    EXPECT_FLOAT_EQ(mng.GetBirthCountdown(), 0.0f);
    world.Step(100);
    for (int draw : {0, 32767})
    {
        kvtest::SeedNextRand(draw);
        ASSERT_EQ(mng.CheckNeedBirthFire(), 1);
        EXPECT_NEAR(mng.GetBirthCountdown(), draw ? 4.0f : 1.0f, 1e-3f);
        EXPECT_EQ(mng.CheckNeedBirthFire(), 0);  // still counting
        world.Step(draw ? 4100 : 1100);
    }

    std::vector<std::unique_ptr<objtest::TestColumnObj>> fires;
    for (int i = 0; i < 3; ++i)
    {
        fires.push_back(std::make_unique<objtest::TestColumnObj>(2009));
        g_CRTable.AddCmdReceiver_TypeClient_GenID(fires.back().get());
        ASSERT_EQ(mng.RegistFire(fires.back()->GetCRID()), S_OK);
    }
    EXPECT_EQ(mng.RegistFire(fires[0]->GetCRID()), E_FAIL);  // no free place
    world.Step(5000);
    EXPECT_EQ(mng.CheckNeedBirthFire(), 0);  // all places taken
    fires[1]->Kill();
    EXPECT_EQ(mng.CheckNeedBirthFire(), 1);  // the place is freed, the countdown long past
    EXPECT_EQ(mng.GetNumLiving(), 2u);
    EXPECT_EQ(mng.GetFireCRID(1), 0xFFFFFFFFu);

    mng.Extinguish();
    EXPECT_TRUE(fires[0]->IsDead());
    for (auto& f : fires) g_CRTable.RemoveCmdReceiver(f->GetCRID());

    CFireMng empty;
    ASSERT_EQ(empty.Build(0u), S_OK);
    EXPECT_EQ(empty.RegistFire(5), E_FAIL);
    EXPECT_EQ(empty.CheckNeedBirthFire(), 0);
}

TEST(FireMng, GridFirePointsTakeOnlyFires)
{
    objtest::World world;
    CGridObjFormLib lib;
    lib.New();
    SGridObjForm form;
    form.m_dwID = 4;
    form.AddTag(0, 0, 0x1, MUTAG_CF_FIREPOINT, 7, -1, 2.0f, 3.0f, 1, 1, -1);
    form.AddTag(2, 1, 0x1, MUTAG_CF_FIREPOINT, 7, -1, 1.0f, 1.0f, 1, 1, -1);
    form.AddTag(1, 1, 0x1, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);
    lib.AddForm(&form);
    CGridObj grid;
    SGridObjInit init;
    init.m_byNumFormIDs = 1;
    init.m_dwFormIDs[0] = 4;
    grid.SpecifyForms(&init);
    CFireMng mng;
    EXPECT_EQ(mng.Build(&grid), E_FAIL);  // not on a map
    grid.SetScene(&world.Scene());
    grid.SetPos(5.0f, 0.0f, 6.0f, 1);
    ASSERT_EQ(mng.Build(&grid), S_OK);
    ASSERT_EQ(mng.GetCapacity(), 2u);
    EXPECT_FLOAT_EQ(mng.GetFirePoint(0)->x, 5.5f);
    EXPECT_FLOAT_EQ(mng.GetFirePoint(0)->y, 2.0f);
    EXPECT_FLOAT_EQ(mng.GetFirePoint(1)->x, 7.5f);
    EXPECT_FLOAT_EQ(mng.GetFirePoint(1)->z, 7.5f);

    objtest::TestColumnObj fire(2009), tree(1000);
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&fire);
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&tree);
    EXPECT_EQ(mng.RegistFire(tree.GetCRID()), E_FAIL);
    EXPECT_EQ(mng.RegistFire(12345), E_FAIL);
    ASSERT_EQ(mng.RegistFire(fire.GetCRID()), S_OK);
    EXPECT_FLOAT_EQ(fire.GetPos()->x, 5.5f);
    EXPECT_FLOAT_EQ(fire.GetPos()->z, 6.5f);

    // A real fire on the map moves to the second point and stays on the map.
    CFire burning;
    world.Place(&burning, 2.0f, 2.0f);
    ASSERT_EQ(mng.RegistFire(burning.GetCRID()), S_OK);
    EXPECT_FLOAT_EQ(burning.GetPos()->x, 7.5f);
    EXPECT_FLOAT_EQ(burning.GetPos()->z, 7.5f);
    EXPECT_EQ(burning.GetGameMap(), &world.Map());
    auto listed = [&](float x, float z)
    {
        auto& chain = world.Map().GetBlock(x, z)->GetObjChain();
        return std::find(chain.begin(), chain.end(), static_cast<CSceneObj*>(&burning)) != chain.end();
    };
    EXPECT_TRUE(listed(7.5f, 7.5f));
    EXPECT_FALSE(listed(2.0f, 2.0f));
    burning.OutFromMap(&world.Map());
    g_CRTable.RemoveCmdReceiver(burning.GetCRID());

    CFireMng plain;
    plain.Build(2);
    EXPECT_EQ(plain.RegistFire(12345), S_OK);  // without fire points any CRID is taken
    g_CRTable.RemoveCmdReceiver(fire.GetCRID());
    g_CRTable.RemoveCmdReceiver(tree.GetCRID());
}

TEST(FireMng, RecordLayoutAndCountsBoundedByTheData)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CFireMng mng;
    mng.Build(2);
    mng.RegistFire(77);
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            mng.Serialize(ar);
            return 0;
        });
    const kvtest::Bytes expected = kvtest::Bytes()
                                       .u32(1)
                                       .u32(2)
                                       .u32(1)
                                       .u32(77)
                                       .f32(0)
                                       .f32(0)
                                       .f32(0)
                                       .u32(0xFFFFFFFFu)
                                       .f32(0)
                                       .f32(0)
                                       .f32(0)
                                       .f32(0.0f);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(expected));

    // A living count above the capacity is clamped.
    const kvtest::Bytes over = kvtest::Bytes().u32(1).u32(1).u32(9).u32(5).f32(1.0f).f32(2.0f).f32(3.0f).f32(2.5f);
    CFireMng loaded;
    ASSERT_EQ(kvtest::Load(over.vec(),
                           [&](CBXArchive& ar)
                           {
                               loaded.Serialize(ar);
                               return 0;
                           })
                  .result,
              0);
    EXPECT_EQ(loaded.GetCapacity(), 1u);
    EXPECT_EQ(loaded.GetNumLiving(), 1u);
    EXPECT_EQ(loaded.GetFireCRID(0), 5u);
    EXPECT_FLOAT_EQ(loaded.GetFirePoint(0)->z, 3.0f);
    EXPECT_FLOAT_EQ(loaded.GetBirthCountdown(), 2.5f);

    // A huge place count with few bytes ends at the record's end and changes nothing.
    const kvtest::Bytes huge = kvtest::Bytes().u32(1).u32(0xFFFFFFFFu).u32(0).u32(5).f32(0).f32(0).f32(0);
    EXPECT_EQ(kvtest::Load(huge.vec(),
                           [&](CBXArchive& ar)
                           {
                               loaded.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(loaded.GetCapacity(), 1u);
    EXPECT_EQ(loaded.GetFireCRID(0), 5u);
}
}  // namespace
