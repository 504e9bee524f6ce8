#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/Fire.h"
#include "system/core/SysGlobals.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
SFireInit DistinctFireInit()
{
    SFireInit init;
    init.m_vPos = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
    init.m_fStartTime = 4.0f;
    init.m_fKeepTime = 5.0f;
    init.m_fEndTime = 6.0f;
    init.m_fRadius = 7.0f;
    init.m_fHeight = 8.0f;
    init.m_bSmokeEnabled = 0;
    init.m_fSmokeRate = 9.0f;
    init.m_fSmokeSize = 10.0f;
    init.m_bSparkEnabled = 2;
    init.m_fSparkRate = 11.0f;
    init.m_fSparkSize = 12.0f;
    init.m_bTrailEnabled = 3;
    init.m_fTrailRate = 13.0f;
    init.m_fTrailSize = 14.0f;
    init.m_nExtraA = -5;
    init.m_dwExtraB = 77;
    init.m_dwExtraC = 0x12345678u;
    init.m_bBaleful = 0;
    return init;
}

kvtest::Bytes DistinctFireInitBytes()
{
    kvtest::Bytes b;
    b.u32(1002).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).f32(7).f32(8);
    b.i32(0).f32(9).f32(10).i32(2).f32(11).f32(12).i32(3).f32(13).f32(14);
    b.i32(-5).u32(77).u32(0x12345678u).i32(0);
    return b;
}

TEST(FireInit, RecordLayoutOlderVersionsAndTheEditorArchive)
{
    SFireInit init = DistinctFireInit();
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            init.Serialize(ar);
            return 0;
        });
    ASSERT_EQ(bytes.size(), SFireInit::kRecordBytes);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(DistinctFireInitBytes()));

    SFireInit read;
    ASSERT_EQ(kvtest::Load(bytes,
                           [&](CBXArchive& ar)
                           {
                               read.Serialize(ar);
                               return 0;
                           })
                  .consumed,
              88);
    EXPECT_FLOAT_EQ(read.m_vPos.z, 3.0f);
    EXPECT_FLOAT_EQ(read.m_fTrailSize, 14.0f);
    EXPECT_EQ(read.m_dwExtraC, 0x12345678u);
    EXPECT_EQ(read.m_bBaleful, 0);

    // Version 1001 ends after its version; a cut record is refused whole. Neither changes a value.
    struct Case
    {
        kvtest::Bytes bytes;
        int64_t consumed;
    } cases[] = {{kvtest::Bytes().u32(1001).f32(99.0f), 4}, {kvtest::Bytes().u32(1002).f32(99.0f), 0}};
    for (const Case& c : cases)
    {
        SFireInit kept;
        const auto result = kvtest::Load(c.bytes.vec(),
                                         [&](CBXArchive& ar)
                                         {
                                             kept.Serialize(ar);
                                             return 0;
                                         });
        EXPECT_EQ(result.consumed, c.consumed);
        EXPECT_FLOAT_EQ(kept.m_vPos.x, 0.0f);
        EXPECT_FLOAT_EQ(kept.m_fStartTime, 3.0f);
        EXPECT_FLOAT_EQ(kept.m_fKeepTime, 10.0f);
        EXPECT_EQ(kept.m_dwExtraB, 255u);
    }

    // The editor archive writes the same bytes.
    kvtest::TempDir dir;
    const std::string path = dir.File("fire.bin");
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&f, CArchive::store);
        init.Serialize(ar);
    }
    const std::string written = dir.ReadFile("fire.bin");
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(written.begin(), written.end())), kvtest::Hex(DistinctFireInitBytes()));
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    SFireInit again;
    again.Serialize(ar);
    EXPECT_FLOAT_EQ(again.m_fSparkRate, 11.0f);
    EXPECT_EQ(again.m_nExtraA, -5);
}

TEST(Fire, PhasesScaleAndAKeepTimeOfMinusOneBurnsForEver)
{
    objtest::World world;
    CFire fire;
    SFireInit init;
    init.m_fStartTime = 1.0f;
    init.m_fKeepTime = 0.5f;
    init.m_fEndTime = 2.0f;
    init.m_fRadius = 2.0f;
    init.m_bSmokeEnabled = init.m_bSparkEnabled = init.m_bTrailEnabled = 0;
    ASSERT_EQ(fire.Init(&init), S_OK);
    EXPECT_EQ(fire.GetFireState(), CFire::FIRE_IGNITING);
    // The constructor's timer of -1: the first frame starts the burning at once.
    auto frame = [&](int ms)
    {
        world.StepDisplay(ms);
        fire.FrameMove();
    };
    frame(100);
    EXPECT_EQ(fire.GetFireState(), CFire::FIRE_BURNING);
    EXPECT_NEAR(fire.GetPhaseTimer(), 0.5f, 1e-4f);
    frame(100);
    EXPECT_NEAR(fire.GetPhaseTimer(), 0.4f, 1e-4f);
    // The timer runs below 0 (after 0.4 s and a frame), then the fire dies down.
    int frames = 0;
    for (; frames < 20 && fire.GetFireState() == CFire::FIRE_BURNING; ++frames) frame(100);
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 6);
    ASSERT_EQ(fire.GetFireState(), CFire::FIRE_DYING);
    EXPECT_NEAR(fire.GetPhaseTimer(), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fire.GetFireScale(), 2.0f);
    frame(500);  // the scale follows the timer of the frame before
    frame(500);
    EXPECT_NEAR(fire.GetFireScale(), 2.0f * 1.5f / 2.0f, 1e-4f);
    for (int i = 0; i < 4 && !fire.IsDead(); ++i) frame(500);
    EXPECT_TRUE(fire.IsDead());

    CFire forever;
    init.m_fKeepTime = -1.0f;
    ASSERT_EQ(forever.Init(&init), S_OK);
    for (int i = 0; i < 50; ++i)
    {
        world.StepDisplay(1000);
        forever.FrameMove();
    }
    EXPECT_EQ(forever.GetFireState(), CFire::FIRE_BURNING);
    EXPECT_FALSE(forever.IsDead());

    // A burning fire initialised again ignites anew and grows from 0 to the radius.
    init.m_fStartTime = 2.0f;
    ASSERT_EQ(forever.Init(&init), S_OK);
    EXPECT_EQ(forever.GetFireState(), CFire::FIRE_IGNITING);
    EXPECT_NEAR(forever.GetPhaseTimer(), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(forever.GetFireScale(), 0.0f);
    world.StepDisplay(500);
    forever.FrameMove();
    world.StepDisplay(500);
    forever.FrameMove();
    EXPECT_NEAR(forever.GetFireScale(), 0.5f, 1e-4f);
}

TEST(Fire, IntervalsFollowTheRadiusAndAnInvisibleFireOnlyScorches)
{
    objtest::World world;
    CGameObjBuilder builder;
    CFire small, large;
    SFireInit init;
    init.m_fRadius = 1.0f;
    ASSERT_EQ(small.Init(&init), S_OK);
    init.m_fRadius = 2.0f;
    ASSERT_EQ(large.Init(&init), S_OK);
    EXPECT_FLOAT_EQ(small.GetSmokeInterval(), 0.15f);
    EXPECT_FLOAT_EQ(large.GetSmokeInterval(), 0.15f / 4.0f);
    EXPECT_FLOAT_EQ(large.GetSparkInterval(), 0.1f / 4.0f);
    EXPECT_FLOAT_EQ(large.GetTrailInterval(), 8.0f);
    EXPECT_FLOAT_EQ(large.GetTrailCountdown(), 0.0f);

    // Without a record: default emission values, times and radius as they were.
    CFire plain;
    ASSERT_EQ(plain.Init(nullptr), S_OK);
    EXPECT_FLOAT_EQ(plain.GetKeepTime(), -1.0f);
    EXPECT_FLOAT_EQ(plain.GetSmokeInterval(), 0.15f / 4.0f);
    EXPECT_TRUE(plain.IsBaleful());

    struct Case
    {
        bool visible;
        int smoke, sparks, scorches;
    } cases[] = {{false, 0, 0, 1}, {true, 1, 1, 1}};
    for (const Case& c : cases)
    {
        CFire fire;
        SFireInit rec;
        rec.m_fKeepTime = -1.0f;
        rec.m_fRadius = 1.0f;
        ASSERT_EQ(fire.Init(&rec), S_OK);
        world.Place(&fire, 6.0f, 6.0f);
        fire.SetVisibled(c.visible ? 1 : 0);
        world.StepDisplay(200);  // past the smoke (0.15) and spark (0.1) intervals
        world.Scene().ApplyInsertAndRemoveInMng();
        int before[3] = {};
        auto count = [&](int out[3])
        {
            world.Scene().ApplyInsertAndRemoveInMng();
            out[0] = out[1] = out[2] = 0;
            world.Scene().ForEachObj(
                [&](CSceneObj* obj)
                {
                    if (obj->GetObjType() != 2000) return;
                    auto* ghost = dynamic_cast<CGhostObj*>(obj);
                    if (ghost->GetSpeed()->y == 1.0f)
                        ++out[0];
                    else if (ghost->GetSpeed()->y == 0.7f)
                        ++out[1];
                    else
                        ++out[2];
                });
        };
        count(before);
        fire.FrameMove();
        int after[3];
        count(after);
        EXPECT_EQ(after[0] - before[0], c.smoke) << c.visible;
        EXPECT_EQ(after[1] - before[1], c.sparks) << c.visible;
        EXPECT_EQ(after[2] - before[2], c.scorches) << c.visible;
        g_CRTable.RemoveCmdReceiver(fire.GetCRID());
        fire.OutFromMap(&world.Map());
    }
    world.DeleteBuiltObjs(builder);
}

TEST(Fire, MapRecordVersionsAndTheBuilderRow)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CFire fire;
    fire.Init(nullptr);
    const auto base = kvtest::Store(
        [&](CBXArchive& ar)
        {
            fire.CSurfaceObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            fire.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(base.data(), base.size()).u32(3).i32(0).f32(2).f32(2).f32(3).f32(-1).f32(5).f32(-1);
    want.i32(1).f32(0.15f).i32(1).f32(0.1f).i32(1).f32(32).i32(1).f32(1).f32(1).f32(1);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    // Version 1 keeps the baleful flag and the sizes; the intervals follow the radius read.
    kvtest::Bytes v1;
    v1.raw(base.data(), base.size()).u32(1).i32(1).f32(4).f32(2).f32(3).f32(-1).f32(5).f32(0.5f);
    v1.i32(1).f32(1.6f).i32(0).f32(0.1f).i32(1).f32(32).u8(0xEE);
    CFire read;
    const auto result = kvtest::Load(v1.vec(),
                                     [&](CBXArchive& ar)
                                     {
                                         read.Serialize(ar);
                                         return 0;
                                     });
    EXPECT_EQ(result.consumed, static_cast<int64_t>(v1.size() - 1));
    EXPECT_EQ(read.IsBaleful(), 1);
    EXPECT_FLOAT_EQ(read.GetSmokeSize(), 1.0f);
    EXPECT_FLOAT_EQ(read.GetRadius(), 4.0f);
    EXPECT_FLOAT_EQ(read.GetSmokeInterval(), 0.1f);
    EXPECT_FLOAT_EQ(read.GetTrailInterval(), 2.0f);

    // The box spans the radius and the height.
    const SBoundBox* box = read.GetBoundBox();
    EXPECT_FLOAT_EQ(box->vMax.x - box->vMin.x, 8.0f);
    EXPECT_FLOAT_EQ(box->vMax.y - box->vMin.y, 2.0f);

    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 2009), S_OK);
    EXPECT_NE(dynamic_cast<CFire*>(obj), nullptr);
    builder.DeleteObj(obj);
}

TEST(Fire, AttributeKeysAndDefaults)
{
    kvtest::TempDir dir;
    const std::string path = dir.WriteFile("fire.ini", "[Attrib]\nRadius=3\nSparkEnabled=0\n");
    CFire fire;
    EXPECT_EQ(fire.LoadAttribs(path.c_str()), 0);
    EXPECT_FLOAT_EQ(fire.GetStartTime(), 2.0f);
    EXPECT_FLOAT_EQ(fire.GetKeepTime(), -1.0f);
    EXPECT_FLOAT_EQ(fire.GetRadius(), 3.0f);
    EXPECT_FLOAT_EQ(fire.GetFireHeight(), 1.0f);
    EXPECT_FLOAT_EQ(fire.GetTrailSize(), 1.0f);

    const std::string saved = dir.File("saved.ini");
    EXPECT_EQ(fire.SaveAttribs(saved.c_str()), 0);
    const std::string text = kvtest::ReadWholeFile(saved);
    for (const char* key :
         {"StartTime", "KeepTime", "EndTime", "Radius", "Height", "SmokeEnabled", "SmokeRate", "SmokeSize",
          "SparkEnabled", "SparkRate", "SparkSize", "TrailEnabled", "TrailRate", "TrailSize", "Baleful"})
        EXPECT_NE(text.find(std::string(key) + "="), std::string::npos) << key;
    CFire again;
    again.LoadAttribs(saved.c_str());
    EXPECT_FLOAT_EQ(again.GetRadius(), 3.0f);
    EXPECT_FLOAT_EQ(again.GetStartTime(), 2.0f);
}

// The marker: mesh 108 of the scene's mesh manager at the middle of its frames, four times,
// each a quarter turn further about the vertical axis; nothing without the mesh.
TEST(Fire, TheMarkerIsDrawnFourTimesAQuarterTurnApart)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "Meshes.idx",
                                       vfix::IndexLibFile({{CFire::kMarkerMeshID, "m.msh", vfix::ThreeFrameMesh()}})));
    CMeshAniMng meshes;
    ASSERT_EQ(meshes.Load(dir.File("Meshes.idx").c_str(), 0, 1, 1, 1), S_OK);
    CMeshAniMng* savedMeshes = g_SysGobals.pSceneMeshMng;
    g_SysGobals.pSceneMeshMng = &meshes;
    objtest::World scene;
    IDirect3DDevice8* d = vantor.Device();
    CFire fire;
    SFireInit init;
    init.m_vPos = D3DXVECTOR3(3.0f, 1.0f, 5.0f);
    init.m_fDir = 0.7f;
    ASSERT_EQ(fire.Init(&init), S_OK);

    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(fire.RenderWhole(d), 0);  // known but never read: not drawn
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);
    CMeshAniData* mesh = meshes.QueryMesh(CFire::kMarkerMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetNumFrames(), 3u);
    // What each frame of the mesh draws at the root.
    std::vector<D3D8TestDraw> frames;
    for (DWORD f = 0; f < 3; ++f)
    {
        D3D8Test_RecordDraws(d, TRUE);
        ASSERT_EQ(mesh->Render(f, fire.GetRootMatrix()), S_OK);
        ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 1u);
        frames.push_back(*D3D8Test_RecordedDraw(d, 0));
    }
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(fire.RenderWhole(d), S_OK);
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 4u);
    D3DXMATRIX world = *fire.GetRootMatrix();
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 1.5707964f);
    for (UINT i = 0; i < 4; ++i)
    {
        const D3D8TestDraw* draw = D3D8Test_RecordedDraw(d, i);
        EXPECT_EQ(draw->start, frames[1].start) << i;  // frame 3 / 2
        EXPECT_EQ(draw->vertexBytes, frames[1].vertexBytes) << i;
        EXPECT_EQ(std::memcmp(draw->vertices, frames[1].vertices, draw->vertexBytes), 0) << i;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(draw->world.m[r][c], world.m[r][c], 1e-5f) << i;
        D3DXMatrixMultiply(&world, &turn, &world);
    }
    EXPECT_NEAR(D3D8Test_RecordedDraw(d, 2)->world._11, -fire.GetRootMatrix()->_11, 1e-5f);  // half a turn
    EXPECT_EQ(D3D8Test_RecordedDraw(d, 0)->world._41, 3.0f);
    D3D8Test_RecordDraws(d, FALSE);

    meshes.ReleaseMesh(CFire::kMarkerMeshID, 1);
    g_SysGobals.pSceneMeshMng = savedMeshes;
    meshes.CleanUp();
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(fire.RenderWhole(d), 0);  // no mesh manager
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);
    D3D8Test_RecordDraws(d, FALSE);
}
}  // namespace
