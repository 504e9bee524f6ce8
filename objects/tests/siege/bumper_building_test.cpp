#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "objects/world/AirObj.h"
#include "system/command/GameCommand.h"
#include "system/scene/GridObjFormLib.h"
#include "testing/temp_dir.h"
#include "vantor/MeshAni.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
using objtest::World;

// A ram that keeps the orders it is given.
class OrderedBumper : public CBumper
{
public:
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        orders.push_back(cmd.m_dwCmdID);
        return CBumper::ReceiveCmd(cmd);
    }
    std::vector<DWORD> orders;
};

// A folded ram standing in one form whose mesh is a 16-frame triangle.
class AnimatedBumperBuilding : public CBumperBuilding
{
public:
    static constexpr uint32_t kFormID = 7;
    AnimatedBumperBuilding()
    {
        SGridObjInit init;
        init.m_byNumFormIDs = 1;
        init.m_dwFormIDs[0] = kFormID;
        SpecifyForms(&init);
    }
    void Face(int dir) { m_eGridDir = static_cast<ENUM_GRIDOBJ_DIR>(dir); }
};

std::vector<CAirObj*> SmokePuffs(CScene& scene)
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

TEST(BumperBuilding, SmokeRisesInFrontOfItAtTheTwelfthFrame)
{
    constexpr uint32_t kLongMeshID = 40;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    ASSERT_TRUE(vfix::WriteFixtureFile(
        dir.Path(), vfix::kMeshIndexName,
        vfix::IndexLibFile({{kLongMeshID, "Long.msh", vfix::MeshFile(vfix::TriangleSpec(16))}})));
    CTextureMng textures;
    CMeshAniMng meshes;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
    meshes.SetTextureMng(&textures);
    CMeshAniMng* savedMeshes = g_SysGobals.pSceneMeshMng;
    g_SysGobals.pSceneMeshMng = &meshes;
    CGridObjFormLib forms;
    forms.New();
    SGridObjForm form;
    form.m_dwID = AnimatedBumperBuilding::kFormID;
    form.m_dwTRESSID[0] = kLongMeshID;
    forms.AddForm(&form);

    struct Case
    {
        int dir;
        float frameSeconds;  // where the animation stands
        float dx, dz;        // the smoke's centre from the building
        size_t puffs;
    } cases[] = {{0, 1.25f, 0.0f, 1.0f, 3},  {1, 1.25f, 1.0f, 0.0f, 3}, {2, 1.25f, 0.0f, -1.0f, 3},
                 {3, 1.25f, -1.0f, 0.0f, 3}, {0, 1.15f, 0.0f, 0.0f, 0}, {0, 1.35f, 0.0f, 0.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " at " << c.frameSeconds);
        World world;
        CGameObjBuilder builder;
        {
            AnimatedBumperBuilding building;
            world.Place(&building, 6.5f, 6.5f);
            building.Face(c.dir);
            CMeshAni* ani = building.GetCurrentAni();
            ASSERT_NE(ani, nullptr);
            ani->Stop();
            ani->SetPos(c.frameSeconds);
            building.FrameMove();
            const std::vector<CAirObj*> puffs = SmokePuffs(world.Scene());
            EXPECT_EQ(puffs.size(), c.puffs);
            // Every puff lies on one circle round the point in front of the building.
            const D3DXVECTOR3 front(building.GetPos()->x + c.dx, 0.0f, building.GetPos()->z + c.dz);
            std::vector<float> radii;
            for (CAirObj* puff : puffs)
                radii.push_back(std::hypot(puff->GetPos()->x - front.x, puff->GetPos()->z - front.z));
            for (float r : radii)
            {
                EXPECT_NEAR(r, radii.front(), 1e-3f);
                EXPECT_GE(r, 0.5f - 1e-3f);
                EXPECT_LE(r, 1.5f + 1e-3f);
            }
            world.Scene().DetachObj(building.GetCRID());
        }
        world.DeleteBuiltObjs(builder);
    }
    g_SysGobals.pSceneMeshMng = savedMeshes;
    meshes.CleanUp();
    textures.CleanUp();
}

TEST(BumperBuilding, AMoveOrderFoldsItAndTheRamTakesTheOrder)
{
    World world;
    CGameObjBuilder builder;
    OrderedBumper bumper;
    ASSERT_EQ(bumper.Build(), S_OK);
    world.Place(&bumper, 6.5f, 6.5f);
    // A ram is a scene receiver, as the object builder makes it.
    g_CRTable.RemoveCmdReceiver(bumper.GetCRID());
    g_CRTable.AddCmdReceiver_TypeGS_GenID(&bumper, 0);
    CBumperBuilding* building = bumper.GetBuilding();
    ASSERT_NE(building, nullptr);
    // Without an expand mesh the ram hands over at once.
    ASSERT_EQ(bumper.Expand(1, 0, 0, 0.0f, nullptr, nullptr), 1);
    ASSERT_EQ(building->GetScene(), &world.Scene());

    SGameCommand fold;
    fold.m_dwCmdID = 174;
    EXPECT_EQ(building->ReceiveCmd(fold), 0);  // a fold alone changes nothing
    EXPECT_EQ(building->GetScene(), &world.Scene());

    SGameCommand move;
    move.m_dwCmdID = 112;
    move.SetParamFloat(0, 2.5f);
    move.SetParamFloat(1, 2.5f);
    EXPECT_EQ(building->ReceiveCmd(move), 0);
    EXPECT_EQ(building->GetScene(), nullptr);
    EXPECT_EQ(bumper.GetScene(), &world.Scene());
    EXPECT_TRUE(bumper.IsLiving());
    EXPECT_EQ(bumper.orders, (std::vector<DWORD>{112}));

    // A dead building takes no orders.
    building->SetLiving(0);
    EXPECT_EQ(building->ReceiveCmd(move), 0);
    world.Scene().DetachObj(bumper.GetCRID());
    FreeSiegeObj(building);
    g_CRTable.RemoveCmdReceiver(bumper.GetCRID());
    bumper.Release();
}

TEST(BumperBuilding, ABridgeWithSomebodyOnItsDeckDoesNotFold)
{
    World world;
    CGridObjFormLib lib;
    lib.New();
    SGridObjForm deck;
    deck.m_dwID = 9;
    deck.AddTag(0, 0, 0x0060, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);  // bits 5 and 6: the deck
    deck.AddTag(1, 0, 0x0020, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);  // bit 5 alone
    lib.AddForm(&deck);
    CBldLadderBridge bridge;
    SGridObjInit init;
    init.m_byNumFormIDs = 1;
    init.m_dwFormIDs[0] = 9;
    bridge.SpecifyForms(&init);
    ASSERT_EQ(bridge.Build(), S_OK);
    world.Place(&bridge, 4.0f, 4.0f);
    ASSERT_NE(bridge.GetCurrentForm(), nullptr);
    EXPECT_EQ(bridge.HaveSomeUnit(), 0);

    objtest::TestDynamicObj beside(1150);
    world.Place(&beside, 5.5f, 4.5f);  // on the tag without the deck bits
    EXPECT_EQ(bridge.HaveSomeUnit(), 0);
    objtest::TestDynamicObj onDeck(1150);
    world.Place(&onDeck, 4.5f, 4.5f);
    EXPECT_EQ(bridge.HaveSomeUnit(), 1);

    SGameCommand move;
    move.m_dwCmdID = 112;
    EXPECT_EQ(bridge.ReceiveCmd(move), 0);
    EXPECT_EQ(bridge.GetSavedCommand().m_dwCmdID, 112u);
    EXPECT_EQ(bridge.GetScene(), &world.Scene());  // stays laid
    g_CRTable.RemoveCmdReceiver(beside.GetCRID());
    g_CRTable.RemoveCmdReceiver(onDeck.GetCRID());
    g_CRTable.RemoveCmdReceiver(bridge.GetCRID());
    bridge.Release();
}
}  // namespace
