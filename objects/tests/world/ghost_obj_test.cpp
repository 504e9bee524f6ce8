#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../core/actor_kit.h"
#include "../core/game_obj_test_env.h"
#include "objects/world/GhostObj.h"
#include "objects/world/SurfaceObj.h"
#include "system/actor/AttackPlayer.h"
#include "system/camera/GameEye.h"
#include "system/core/SysGlobals.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
// A ghost object that remembers how it died.
class TestGhostObj : public CGhostObj
{
public:
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        deathMode = static_cast<int>(mode);
        return CGhostObj::Die(mode, frames);
    }
    int deathMode = -1;
    void SetFadeAlpha(uint8_t alpha) { m_byFadeAlpha = alpha; }
};

std::vector<uint8_t> StoreGhost(CGhostObj& obj)
{
    return kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.Serialize(ar);
            return 0;
        });
}

std::vector<uint8_t> ScenePartOf(CGhostObj& obj)
{
    return kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.CSceneObj::Serialize(ar);
            return 0;
        });
}

kvtest::SLoadResult LoadGhost(CGhostObj& obj, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            obj.Serialize(ar);
                            return 0;
                        });
}

// Alphas step by step, one unit of rounding allowed.
void ExpectAlphas(const std::vector<int>& got, const std::vector<int>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1) << i;
}

TEST(GhostObj, SettersKeepTheirFlagBitsInStep)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestGhostObj obj;
    EXPECT_TRUE(obj.IsStopLogic());
    EXPECT_EQ(obj.GetGhostObjFlags(), 0);

    obj.SetSpeed(0.0f, 0.00005f, 0.0f);
    EXPECT_FALSE(obj.IsMoving());
    obj.SetSpeed(0.0f, 0.0f, -0.0002f);
    EXPECT_TRUE(obj.IsMoving());
    obj.SetTurnSpeed(-0.0002f);
    EXPECT_TRUE(obj.IsTurning());
    obj.SetTurnSpeed(0.00009f);
    EXPECT_FALSE(obj.IsTurning());
    obj.SetScalingRate(0.0f);
    EXPECT_FLOAT_EQ(obj.GetScalingRate(), 0.0001f);
    EXPECT_TRUE(obj.IsScaling());
    obj.SetScalingRate(1.00005f);
    EXPECT_FALSE(obj.IsScaling());
    obj.SetFixedAniSpeed(0.0001f);
    EXPECT_FALSE(obj.IsHaveFixedAniSpeed());
    obj.SetFixedAniSpeed(0.5f);
    EXPECT_TRUE(obj.IsHaveFixedAniSpeed());

    obj.ModifyGhostObjFlag(CGhostObj::GHOST_FLAG_AUTO_DIE_TIME | CGhostObj::GHOST_FLAG_BACKWARDS,
                           CGhostObj::GHOST_FLAG_FIXED_ANI_SPEED | CGhostObj::GHOST_FLAG_BACKWARDS);
    EXPECT_EQ(obj.GetGhostObjFlags(),
              CGhostObj::GHOST_FLAG_AUTO_DIE_TIME | CGhostObj::GHOST_FLAG_BACKWARDS | CGhostObj::GHOST_FLAG_MOVING);

    EXPECT_EQ(obj.GetActionID(0), 0xFFFFFFFFu);
    EXPECT_EQ(obj.GetActionID(255), 0xFFFFFFFFu);
    EXPECT_EQ(obj.GetActionID(-1), 0xFFFFFFFFu);
    EXPECT_EQ(obj.GetIndicateColor(), 0xFFFFFFFFu);
    EXPECT_EQ(obj.IsCanBeHighLighted(1), 0);
    EXPECT_EQ(obj.GetNumMeshs(), 0);

    SGhostObjInit init;
    EXPECT_EQ(init.m_dwUnused, 0u);
    EXPECT_EQ(init.m_dwMeshID[254], 0xFFFFFFFFu);
    EXPECT_EQ(init.m_dwMeshType[0], 0u);
}

TEST(GhostObj, InitTakesTheRecordAndClampsTheFadeValues)
{
    objtest::World world;
    struct Case
    {
        int program;
        float a, b;
        uint8_t dieTime, dieAni;
        float wantA, wantB, wantQ;
        bool stopped;
    } cases[] = {
        {0, 2.0f, 5.0f, 0, 1, 1.0f, 5.0f, 5.0f, false},
        {1, -1.0f, -2.0f, 1, 0, 0.0f, 0.0f, 0.0f, false},
        {2, -1.0f, -2.0f, 0, 0, -1.0f, 0.0f, 0.0f, true},
        {5, 3.0f, 4.0f, 0, 0, 3.0f, 4.0f, 3.0f, true},
    };
    for (const Case& c : cases)
    {
        TestGhostObj obj;
        SGhostObjInit init;
        init.m_nTransparentOp = c.program;
        init.m_fTransparentA = c.a;
        init.m_fTransparentB = c.b;
        init.m_byAutoDieAfterTime = c.dieTime;
        init.m_byAutoDieAfterMeshAni = c.dieAni;
        init.m_nGhostObjType = 2;
        init.m_vSpeed = D3DXVECTOR3(1.0f, 0.0f, 0.0f);
        init.m_fScalingRate = 2.0f;
        ASSERT_EQ(obj.Init(&init), S_OK);
        EXPECT_FLOAT_EQ(obj.GetTransparentValue(0), c.wantA) << c.program;
        EXPECT_FLOAT_EQ(obj.GetTransparentValue(1), c.wantB) << c.program;
        EXPECT_FLOAT_EQ(obj.GetTransparentValue(4), c.wantQ) << c.program;
        EXPECT_EQ(obj.IsStopLogic() != 0, c.stopped) << c.program;
        EXPECT_EQ(obj.GetGhostObjType(), 2);
        EXPECT_TRUE(obj.IsMoving() && obj.IsScaling());
        EXPECT_FALSE(obj.IsTurning());
    }

    TestGhostObj plain;
    plain.SetTurnSpeed(3.0f);
    ASSERT_EQ(plain.Init(nullptr), S_OK);
    EXPECT_FALSE(plain.IsTurning());
    EXPECT_FLOAT_EQ(plain.GetAutoDieTime(), 1.0f);
    EXPECT_TRUE(plain.IsStopLogic());
}

TEST(GhostObj, DiesAfterItsTimeWithTheModeOfEachLogic)
{
    objtest::World world;
    for (int path = 0; path < 2; ++path)
    {
        TestGhostObj obj;
        SGhostObjInit init;
        init.m_byAutoDieAfterTime = 1;
        init.m_fAutoDieTime = 0.25f;
        ASSERT_EQ(obj.Init(&init), S_OK);
        world.Step(200);
        path == 0 ? obj.LogicFrame() : obj.ClientLogic();
        EXPECT_FALSE(obj.IsDead());
        EXPECT_NEAR(obj.GetAutoDieTime(), 0.05f, 1e-4f);
        world.Step(100);
        path == 0 ? obj.LogicFrame() : obj.ClientLogic();
        EXPECT_TRUE(obj.IsDead());
        EXPECT_EQ(obj.deathMode, path == 0 ? 0 : 3);
    }
}

TEST(GhostObj, FadingProgramsOverTime)
{
    objtest::World world;
    // Program 1: a delay of 0.25 s, then a fade over 0.46 s.
    {
        TestGhostObj obj;
        SGhostObjInit init;
        init.m_nTransparentOp = 1;
        init.m_fTransparentA = 0.25f;
        init.m_fTransparentB = 0.46f;
        init.m_fAutoDieTime = 100.0f;
        init.m_byAutoDieAfterTime = 1;
        ASSERT_EQ(obj.Init(&init), S_OK);
        std::vector<int> alphas;
        for (int i = 0; i < 12 && !obj.IsDead(); ++i)
        {
            world.Step(100);
            obj.ClientLogic();
            alphas.push_back(obj.GetTransparentAlpha());
        }
        ExpectAlphas(alphas, {255, 255, 255, 255, 199, 144, 88, 33, 0});
        EXPECT_TRUE(obj.IsDead());
        EXPECT_EQ(obj.deathMode, 3);
    }
    // Program 4: life 0.5 s growing 1 a second; dies with mode 0.
    {
        TestGhostObj obj;
        SGhostObjInit init;
        init.m_nTransparentOp = 4;
        init.m_fTransparentA = 0.5f;
        init.m_fTransparentB = 1.0f;
        init.m_fAutoDieTime = 100.0f;
        init.m_byAutoDieAfterTime = 1;
        ASSERT_EQ(obj.Init(&init), S_OK);
        const float before = obj.GetRealScaling();
        world.Step(250);
        obj.ClientLogic();
        // The total of program 4 is its growth B (1 here): 255 × 0.25 / 1.
        EXPECT_EQ(obj.GetTransparentAlpha(), 63);
        EXPECT_NEAR(obj.GetRealScaling(), before + 0.25f, 1e-4f);
        EXPECT_EQ(obj.GetIndicateColor(), 0x3F3F3F3Fu);
        for (int i = 0; i < 3; ++i)
        {
            world.Step(250);
            obj.ClientLogic();
        }
        EXPECT_TRUE(obj.IsDead());
        EXPECT_EQ(obj.deathMode, 0);
    }
    // Program 5: opaque through fade-in and hold (each phase ends once its time is below
    // 0), then a fade over C.
    {
        TestGhostObj obj;
        SGhostObjInit init;
        init.m_nTransparentOp = 5;
        init.m_fTransparentA = 0.25f;
        init.m_fTransparentB = 0.25f;
        init.m_fTransparentC = 0.46f;
        init.m_byAutoDieAfterTime = 1;
        init.m_fAutoDieTime = 100.0f;
        ASSERT_EQ(obj.Init(&init), S_OK);
        std::vector<int> alphas;
        for (int i = 0; i < 20 && !obj.IsDead(); ++i)
        {
            world.Step(100);
            obj.ClientLogic();
            alphas.push_back(obj.GetTransparentAlpha());
        }
        ExpectAlphas(alphas, {255, 255, 255, 255, 255, 255, 199, 144, 88, 33, 0, 0});
        EXPECT_TRUE(obj.IsDead());
        EXPECT_EQ(obj.deathMode, 0);
    }
}

TEST(GhostObj, AFadeReadFromAMapWithoutATotalStaysWithinRange)
{
    objtest::World world;
    TestGhostObj source;
    SGhostObjInit init;
    init.m_nTransparentOp = 4;
    init.m_fTransparentA = 2.0f;
    init.m_fTransparentB = 0.0f;
    ASSERT_EQ(source.Init(&init), S_OK);
    TestGhostObj read;
    ASSERT_EQ(LoadGhost(read, StoreGhost(source)).result, 0);
    EXPECT_FLOAT_EQ(read.GetTransparentValue(4), 0.0f);
    read.EnableAutoDieAfterTime(1);
    read.SetAutoDieTime(100.0f);
    world.Step(100);
    read.ClientLogic();
    EXPECT_EQ(read.GetTransparentAlpha(), 255);
    EXPECT_FALSE(read.IsDead());
}

TEST(GhostObj, FrameMoveAppliesTheRates)
{
    objtest::World world;
    TestGhostObj obj;
    obj.Init(nullptr);
    obj.SetSpeed(2.0f, 0.0f, -4.0f);
    obj.SetTurnSpeed(1.0f);
    obj.SetScalingRate(3.0f);
    world.StepDisplay(500);
    obj.FrameMove();
    EXPECT_NEAR(obj.GetPos()->x, 1.0f, 1e-4f);
    EXPECT_NEAR(obj.GetPos()->z, -2.0f, 1e-4f);
    EXPECT_NEAR(obj.GetDir(), 0.5f, 1e-4f);
    EXPECT_NEAR(obj.GetRealScaling(), 2.0f, 1e-4f);
    EXPECT_NEAR(obj.GetRootMatrix()->_41, 1.0f, 1e-4f);
}

TEST(GhostObj, MapRecordVersions)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestGhostObj plain;
    const auto scenePart = ScenePartOf(plain);
    const auto bytes = StoreGhost(plain);
    kvtest::Bytes expected;
    expected.raw(scenePart.data(), scenePart.size()).u8(9).u8(0).u8(0).u8(255).u8(0xFF).u8(0);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(expected));

    // Every field present: flags 0-6, program 5.
    TestGhostObj full;
    full.EnableAutoDieAfterTime(1);
    full.EnableAutoDieAfterMeshAni(1);
    full.SetAutoDieTime(7.5f);
    full.SetSpeed(1.0f, 2.0f, 3.0f);
    full.SetTurnSpeed(0.5f);
    full.SetScalingRate(1.5f);
    full.SetFixedAniSpeed(2.0f);
    SGhostObjInit init;
    init.m_nTransparentOp = 5;
    init.m_fTransparentA = 1.0f;
    init.m_fTransparentB = 2.0f;
    init.m_fTransparentC = 3.0f;
    init.m_fTransparentD = 4.0f;
    init.m_fAutoDieTime = 7.5f;
    init.m_byAutoDieAfterTime = 1;
    init.m_byAutoDieAfterMeshAni = 1;
    init.m_vSpeed = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
    init.m_fTurnSpeed = 0.5f;
    init.m_fScalingRate = 1.5f;
    init.m_fFixedAniSpeed = 2.0f;
    init.m_nGhostObjType = 1;
    init.m_byNumMeshs = 1;
    init.m_dwMeshID[0] = 40;
    ASSERT_EQ(full.Init(&init), S_OK);
    const auto fullBytes = StoreGhost(full);
    kvtest::Bytes want;
    want.raw(scenePart.data(), scenePart.size()).u8(9).u8(0x7B).f32(7.5f).u8(1).f32(1.0f).f32(2.0f).f32(3.0f);
    want.f32(2.0f).u8(255).u8(5).f32(1.0f).f32(2.0f).f32(3.0f).f32(4.0f).f32(1.5f).f32(0.5f).u8(1).i32(40).i32(-1);
    EXPECT_EQ(kvtest::Hex(fullBytes), kvtest::Hex(want));
    TestGhostObj back;
    const auto loaded = LoadGhost(back, fullBytes);
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(fullBytes.size()));
    EXPECT_EQ(back.GetGhostObjFlags(), 0x7B);
    EXPECT_EQ(kvtest::Hex(StoreGhost(back)), kvtest::Hex(fullBytes));

    // Older versions: three skipped bytes, two flag bytes, then fields by version.
    struct Case
    {
        uint8_t version;
        size_t after;  // bytes between the type and the mesh count
    } cases[] = {{1, 12}, {2, 16}, {3, 20}, {5, 16 + 13}, {6, 16 + 17}, {7, 16 + 25}, {8, 16 + 25}};
    for (const Case& c : cases)
    {
        kvtest::Bytes old;
        old.raw(scenePart.data(), scenePart.size()).u8(c.version).fill(0, 3).u8(1).u8(0);
        if (c.version == 8) old.u8(1);
        old.f32(4.0f).i32(2).fill(0, c.after).u8(0).u8(0xEE);
        TestGhostObj read;
        const auto result = LoadGhost(read, old.vec());
        EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size() - 1)) << int(c.version);
        EXPECT_TRUE(read.IsAutoDieAfterTimeEnabled()) << int(c.version);
        EXPECT_FLOAT_EQ(read.GetAutoDieTime(), 4.0f);
        EXPECT_EQ(read.GetGhostObjType(), 2);
        EXPECT_EQ(read.IsHaveGhostObjFlag(CGhostObj::GHOST_FLAG_BACKWARDS), c.version == 8 ? 1 : 0);

        std::vector<uint8_t> cut(old.vec().begin(), old.vec().end() - 3);
        TestGhostObj shortRead;
        EXPECT_EQ(LoadGhost(shortRead, cut).result, -2) << int(c.version);
        EXPECT_FLOAT_EQ(shortRead.GetAutoDieTime(), 1.0f);
        EXPECT_EQ(shortRead.GetGhostObjFlags(), 0);
    }
}

// The fixture triangle (red texture) named by the init record, drawn over the middle of the
// 640 x 480 screen with identity view and projection and see-through blending on.
TEST(GhostObj, TheRecordsMeshIsBuiltAndDrawnSeeThroughWhileFading)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
    CTextureMng textures;
    CMeshAniMng meshes;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
    meshes.SetTextureMng(&textures);
    CMeshAniMng* savedMeshes = g_SysGobals.pSceneMeshMng;
    g_SysGobals.pSceneMeshMng = &meshes;
    objtest::World world;
    IDirect3DDevice8* d = vantor.Device();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    d->SetTransform(D3DTS_VIEW, &identity);
    d->SetTransform(D3DTS_PROJECTION, &identity);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
    auto redAfter = [&](auto pass)
    {
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        pass();
        d->EndScene();
        const std::vector<uint32_t> px = kvtest::ReadBackBuffer(d);
        return kvtest::Channel(px[size_t(264) * 640 + 320], 16);
    };

    {
        TestGhostObj ghost;
        SGhostObjInit init;
        init.m_byNumMeshs = 1;
        init.m_dwMeshType[0] = 0;
        init.m_dwMeshID[0] = vfix::kTriangleMeshID;
        ASSERT_EQ(ghost.Init(&init), S_OK);
        ASSERT_EQ(ghost.GetNumMeshs(), 1);
        ASSERT_NE(ghost.GetMeshAniData(0, static_cast<ENUM_UNIT_MESHTYPE>(0), 0), nullptr);
        EXPECT_EQ(meshes.GetMeshData(vfix::kTriangleMeshID)->GetRefCount(), 1u);
        ghost.SetScene(&world.Scene());

        EXPECT_GT(redAfter([&] { ghost.Render(d); }), 240);  // opaque while not fading
        ghost.SetFadeAlpha(128);
        EXPECT_EQ(redAfter([&] { ghost.Render(d); }), 0);  // the opaque pass leaves it out
        EXPECT_NEAR(redAfter([&] { ghost.RenderEffect(d); }), 128, 4);
        DWORD value = 0;
        d->GetRenderState(D3DRS_TEXTUREFACTOR, &value);
        EXPECT_EQ(value, 0x12345678u);
        d->GetTextureStageState(0, D3DTSS_ALPHAARG2, &value);
        EXPECT_NE(value, static_cast<DWORD>(D3DTA_TFACTOR));
        ghost.SetScene(nullptr);
    }
    EXPECT_EQ(meshes.GetMeshData(vfix::kTriangleMeshID)->GetRefCount(), 0u);  // given back with the object
    g_SysGobals.pSceneMeshMng = savedMeshes;
    meshes.CleanUp();
    textures.CleanUp();
}

// One mesh of kind 1: an action of the attack player built for the fixture figure.
template <class Init>
Init ActionMeshInit()
{
    Init init;
    init.m_dwAttackPlayerID = datakit::kClientKitFigureID;
    init.m_byNumMeshs = 1;
    init.m_dwMeshType[0] = 1;
    return init;
}

// The attack of the mesh index plays at once, repeating unless the object ends with its
// animation or fades by program 0, 2 or 3, at the fixed speed when one is set.
TEST(GhostObj, AnActionMeshPlaysTheAttackOfItsIndexOnTheAttackPlayer)
{
    kvtest::HeadlessVantor vantor;
    objtest::ActorKit kit;
    objtest::World world;
    struct Case
    {
        uint8_t dieAfterAni;
        int program;
        float fixedSpeed;
        ENUM_ANIPLAY_MODE mode;
        float speed;
    } cases[] = {
        {0, -1, -1.0f, ANIPLAY_LOOP, 1.0f}, {1, -1, 2.0f, ANIPLAY_ONCE, 2.0f}, {0, 2, -1.0f, ANIPLAY_ONCE, 1.0f},
        {0, 3, -1.0f, ANIPLAY_ONCE, 1.0f},  {0, 1, 0.5f, ANIPLAY_LOOP, 0.5f},
    };
    for (const Case& c : cases)
    {
        TestGhostObj ghost;
        auto init = ActionMeshInit<SGhostObjInit>();
        init.m_byAutoDieAfterMeshAni = c.dieAfterAni;
        init.m_nTransparentOp = c.program;
        init.m_fFixedAniSpeed = c.fixedSpeed;
        ASSERT_EQ(ghost.Init(&init), S_OK);
        const CAttackPlayer* player = ghost.GetAttackPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetActorFigure(), kit.Figure());
        EXPECT_EQ(player->GetOwner(), &ghost);
        EXPECT_TRUE(player->IsPlaying()) << c.program;
        EXPECT_EQ(player->GetAttackIndex(), 0u);
        EXPECT_EQ(player->GetPlayMode(), c.mode) << c.program;
        EXPECT_FLOAT_EQ(player->GetPlaySpeed(), c.speed);
    }
}

// Program 0 on an action mesh: α = 255 × (1 − q) / (1 − A) of the player's position q, held
// within 0..255 before A and for A = 1; the object dies at α 0 or when the player stops.
TEST(GhostObj, FadeProgramZeroFollowsTheAttackPlayersPosition)
{
    kvtest::HeadlessVantor vantor;
    objtest::ActorKit kit;
    objtest::World world;
    struct Step
    {
        float pos;  // < 0: the player stops
        int alpha;
        bool dead;
    };
    struct Case
    {
        float a;
        std::vector<Step> steps;
    } cases[] = {
        {0.5f, {{0.0f, 255, false}, {0.25f, 255, false}, {0.75f, 127, false}, {1.0f, 0, true}}},
        {1.0f, {{0.0f, 255, false}, {0.9f, 255, false}, {-1.0f, 255, true}}},
    };
    for (const Case& c : cases)
    {
        TestGhostObj ghost;
        auto init = ActionMeshInit<SGhostObjInit>();
        init.m_nTransparentOp = 0;
        init.m_fTransparentA = c.a;
        ASSERT_EQ(ghost.Init(&init), S_OK);
        CAttackPlayer* player = ghost.GetAttackPlayer();
        ASSERT_NE(player, nullptr);
        for (const Step& s : c.steps)
        {
            if (s.pos < 0.0f)
                player->Stop();
            else
                player->SetPos(s.pos, 0);
            world.Step(10);
            ghost.ClientLogic();
            EXPECT_NEAR(ghost.GetTransparentAlpha(), s.alpha, 1) << c.a << " " << s.pos;
            EXPECT_EQ(ghost.IsDead() != 0, s.dead) << c.a << " " << s.pos;
        }
        EXPECT_EQ(ghost.deathMode, 3);
    }
}

// A surface object showing an action ends without an attack player, and when its player
// stops while it is to end with its animation.
TEST(SurfaceObj, AnActionMeshEndsWithItsAttackPlayer)
{
    kvtest::HeadlessVantor vantor;
    objtest::ActorKit kit;
    objtest::World world;
    struct Case
    {
        bool player;
        uint8_t dieAfterAni;
        bool deadWhilePlaying, deadStopped;
    } cases[] = {{true, 1, false, true}, {true, 0, false, false}, {false, 1, true, true}};
    for (const Case& c : cases)
    {
        CSurfaceObj obj;
        auto init = ActionMeshInit<SSurfaceObjInit>();
        if (!c.player) init.m_dwAttackPlayerID = 0xFFFFFFFFu;
        init.m_byAutoDieAfterMeshAni = c.dieAfterAni;
        ASSERT_EQ(obj.Init(&init), S_OK);
        ASSERT_EQ(obj.GetAttackPlayer() != nullptr, c.player);
        world.Step(10);
        obj.ClientLogic();
        EXPECT_EQ(obj.IsDead() != 0, c.deadWhilePlaying) << c.player << int(c.dieAfterAni);
        if (obj.IsDead()) continue;
        obj.GetAttackPlayer()->Stop();
        world.Step(10);
        obj.ClientLogic();
        EXPECT_EQ(obj.IsDead() != 0, c.deadStopped) << c.player << int(c.dieAfterAni);
    }
}

// Types 1 and 2 put the camera's facing or upright billboard matrix before a root of scale
// and place only; type 0 turns by the direction; on a server every type keeps its root.
TEST(GhostObj, BillboardTypesTakeTheCamerasMatrices)
{
    CGameEye eye;
    const D3DXVECTOR3 from(1.0f, 3.0f, -2.0f), ahead(0.6f, -0.3f, 0.8f);
    eye.SetPos(&from, 0);
    eye.SetDirection(&ahead, nullptr, 1);
    ASSERT_EQ(CGameEye::GetEye(), &eye);
    D3DXMATRIX place, turn, scale;
    D3DXMatrixTranslation(&place, 4.0f, 1.0f, 6.0f);
    D3DXMatrixRotationY(&turn, 0.5f);
    D3DXMatrixScaling(&scale, 2.0f, 2.0f, 2.0f);
    D3DXMATRIX scaled, turned;
    D3DXMatrixMultiply(&scaled, &scale, &place);
    D3DXMatrixMultiply(&turned, &turn, &scaled);
    D3DXMATRIX faced, upright;
    D3DXMatrixMultiply(&faced, &eye.GetWorldMatrixFaceMe(), &scaled);
    D3DXMatrixMultiply(&upright, &eye.GetWorldMatrixVertical(), &scaled);
    const struct
    {
        int type;
        ENUM_CODE_WORKMODE mode;
        const D3DXMATRIX* want;
    } cases[] = {{0, CODE_WORKMODE_CLIENT, &turned},
                 {1, CODE_WORKMODE_CLIENT, &faced},
                 {2, CODE_WORKMODE_CLIENT, &upright},
                 {1, CODE_WORKMODE_SERVER, &scaled},
                 {2, CODE_WORKMODE_SERVER, &scaled}};
    for (const auto& c : cases)
    {
        objtest::RunModeScope mode(c.mode);
        TestGhostObj ghost;
        SGhostObjInit init;
        init.m_nGhostObjType = c.type;
        init.m_vPos = D3DXVECTOR3(4.0f, 1.0f, 6.0f);
        init.m_fDir = 0.5f;
        init.m_fScalingRef = 2.0f;
        ASSERT_EQ(ghost.Init(&init), S_OK);
        const D3DXMATRIX* got = ghost.GetRootMatrix();
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got->m[r][k], c.want->m[r][k], 1e-4f) << c.type << " " << r << k;
    }
}

// Programs that follow a mesh animation (the fixture's three-frame mesh): program 0 with
// A = 0.5 fades in over the first half and dies when the animation ends; program 2 stays
// opaque while it plays, then fades over B and dies.
TEST(GhostObj, FadeProgramsFollowingTheMeshAnimation)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
    CMeshAniMng meshes;
    ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
    CMeshAniMng* savedMeshes = g_SysGobals.pSceneMeshMng;
    g_SysGobals.pSceneMeshMng = &meshes;
    objtest::World world;
    for (int program : {0, 2})
    {
        TestGhostObj ghost;
        SGhostObjInit init;
        init.m_byNumMeshs = 1;
        init.m_dwMeshID[0] = vfix::kThreeFrameMeshID;
        init.m_nTransparentOp = program;
        init.m_fTransparentA = 0.5f;
        init.m_fTransparentB = 0.2f;
        ASSERT_EQ(ghost.Init(&init), S_OK);
        CMeshAni* ani = ghost.GetCurrentAni();
        ASSERT_NE(ani, nullptr);
        ASSERT_TRUE(ani->IsPlaying());
        bool rose = false, ended = false;
        int faded = 0, last = 255;
        for (int i = 0; i < 200 && !ghost.IsDead(); ++i)
        {
            world.StepDisplay(20);
            ghost.BeforeDisplayFrame();
            ghost.FrameMove();
            const bool playing = ani->IsPlaying() != 0;
            const float p = ani->GetPos();
            world.Step(0);
            ghost.ClientLogic();
            const int alpha = ghost.GetTransparentAlpha();
            if (program == 0 && playing && p < 0.5f)
            {
                EXPECT_NEAR(alpha, 255.0f * p / 0.5f, 1.0f) << p;
                rose |= p > 0.0f;
            }
            if (program == 2)
            {
                if (playing)
                {
                    EXPECT_EQ(alpha, 255) << p;
                }
                if (!playing && !ghost.IsDead())
                {
                    ended = true;
                    EXPECT_LE(alpha, last);  // from 255 × B / B down
                    ++faded;
                }
            }
            if (!playing && program == 0)
            {
                EXPECT_TRUE(ghost.IsDead());  // dies when the animation ends
            }
            last = alpha;
        }
        EXPECT_TRUE(ghost.IsDead()) << program;
        EXPECT_EQ(ghost.deathMode, 3) << program;
        if (program == 0)
        {
            EXPECT_TRUE(rose);
        }
        if (program == 2)
        {
            EXPECT_TRUE(ended);
            EXPECT_NEAR(faded, 10, 1);  // 0.2 s in frames of 20 ms
        }
    }
    g_SysGobals.pSceneMeshMng = savedMeshes;
    meshes.CleanUp();
}
}  // namespace
