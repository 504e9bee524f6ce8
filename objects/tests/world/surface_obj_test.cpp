#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../core/actor_kit.h"
#include "../core/effect_lib_files.h"
#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/AirObj.h"
#include "objects/world/SurfaceObj.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/camera/GameEye.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/rules/rand_seed.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
TEST(SurfaceObj, TextsLiveTwoSecondsAndFadeAtTheEnd)
{
    objtest::World world;
    for (int kind : {2, 3})
    {
        CSurfaceObj obj;
        SSurfaceObjInit init;
        init.m_nSurfaceKind = kind;
        init.m_pRenderText = u"text";
        ASSERT_EQ(obj.Init(&init), S_OK);
        EXPECT_FALSE(obj.IsStopLogic());
        EXPECT_EQ(std::u16string(obj.GetRenderText()), u"text");
        struct Step
        {
            int ms;
            int alpha;
            bool dead;
        } steps[] = {{1000, 255, false}, {400, 255, false}, {300, 127, false}, {400, 0, true}};
        float elapsed = 0.0f;
        for (const Step& s : steps)
        {
            elapsed += static_cast<float>(s.ms) / 1000.0f;
            world.StepDisplay(static_cast<uint64_t>(s.ms));
            obj.BeforeDisplayFrame();
            EXPECT_EQ(obj.FrameMove(), 0);
            EXPECT_EQ(obj.FrameMove(), 1);
            EXPECT_NEAR(obj.GetTextAlpha(), s.alpha, 1) << kind << " " << elapsed;
            world.Step(0);
            obj.ClientLogic();
            EXPECT_EQ(obj.IsDead() != 0, s.dead) << kind << " " << elapsed;
        }
        EXPECT_NEAR(obj.GetTextRise(), kind == 3 ? 1.05f : 0.0f, 1e-4f);
    }
    CSurfaceObj obj;
    obj.SetRenderText(u"x");
    obj.SetRenderText(nullptr);
    EXPECT_EQ(obj.GetRenderText(), nullptr);
}

// A text object 10 units in front of the camera: its text drawn in its colour, centred on
// its screen point, the text device left as it was.
TEST(SurfaceObj, TextsAreDrawnAtTheirScreenPointWithTheTextDevice)
{
    kvtest::HeadlessVantor vantor;
    CGfxFont font;
    CGfxTextDevice3D text;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
    g_SysGobals.pTextDevice = &text;
    text.GetAttrib()->dwColor = 0xFF102030u;
    objtest::World world;
    CGameEye eye;
    const D3DXVECTOR3 from(0.0f, 1.0f, -10.0f), north(0.0f, 0.0f, 1.0f);
    eye.SetPos(&from, 0);
    eye.SetDirection(&north, nullptr, 1);

    CSurfaceObj obj;
    SSurfaceObjInit init;
    init.m_nSurfaceKind = 2;
    init.m_pRenderText = u"WWWW";
    init.m_nTextColor = static_cast<int32_t>(0xFFFFFF00u);
    init.m_nTextShadow = 1;
    init.m_vPos = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    ASSERT_EQ(obj.Init(&init), S_OK);
    IDirect3DDevice8* d = vantor.Device();
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    d->BeginScene();
    obj.BeforeDisplayFrame();
    obj.RenderTressEffect(d);
    d->EndScene();
    EXPECT_EQ(text.GetNumCacheNodes(), 1);
    EXPECT_EQ(text.GetAttrib()->dwColor, 0xFF102030u);
    // The yellow pixels lie around the point the camera projects the position to.
    D3DXVECTOR3 at;
    ASSERT_TRUE(eye.Vec3TransToScreen(&at, &init.m_vPos));
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(d);
    int yellow = 0, left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (kvtest::ColorNear(px[size_t(y) * 640 + size_t(x)], 0xFFFFFF00u, 24))
            {
                ++yellow;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(yellow, 10);
    EXPECT_NEAR((left + right) / 2.0f, at.x, 4.0f);
    EXPECT_NEAR((top + bottom) / 2.0f, at.y, 4.0f);
    g_SysGobals.pTextDevice = nullptr;
    text.Release();
    font.Release();
}

TEST(SurfaceObj, RenderPassesRunOncePerFrameAndStopLogicWaitsOutsideAScene)
{
    objtest::World world;
    CSurfaceObj obj;
    kvtest::SeedNextRand(32767);
    ASSERT_EQ(obj.Init(nullptr), S_OK);
    EXPECT_TRUE(obj.IsStopLogic());
    EXPECT_NEAR(obj.GetDir(), 32767 * 0.00019175315f, 1e-4f);
    EXPECT_FALSE(obj.IsRendered() || obj.IsRenderedEffect() || obj.IsRenderedTressEffect());
    obj.Render(nullptr);
    obj.RenderEffect(nullptr);
    obj.RenderTressEffect(nullptr);
    EXPECT_TRUE(obj.IsRendered() && obj.IsRenderedEffect() && obj.IsRenderedTressEffect());
    EXPECT_EQ(obj.Render(nullptr), 1);
    EXPECT_EQ(obj.RenderEffect(nullptr), 1);
    EXPECT_EQ(obj.RenderTressEffect(nullptr), 1);
    obj.BeforeDisplayFrame();
    EXPECT_FALSE(obj.IsRendered());

    obj.SetStopLogic(0);
    EXPECT_FALSE(obj.IsStopLogic());
    obj.SetScene(&world.Scene());
    obj.SetStopLogic(1);
    EXPECT_FALSE(obj.IsStopLogic());
    obj.SetScene(nullptr);
}

TEST(SurfaceObj, AnEffectWithoutAPlayerEndsAfterItsDelay)
{
    objtest::World world;
    CSurfaceObj obj;
    SSurfaceObjInit init;
    init.m_nSurfaceKind = 1;
    init.m_fEffectDelay = 0.5f;
    ASSERT_EQ(obj.Init(&init), S_OK);
    world.Step(100);
    obj.ClientLogic();
    EXPECT_FALSE(obj.IsDead());
    world.StepDisplay(600);
    obj.BeforeDisplayFrame();
    obj.FrameMove();
    world.Step(0);
    obj.ClientLogic();
    EXPECT_TRUE(obj.IsDead());
}

TEST(SurfaceObj, AnAdoptedEffectPlayerIsOwnedAndItsStopEndsTheObject)
{
    objtest::World world;
    CSurfaceObj obj;
    SSurfaceObjInit init;
    init.m_nSurfaceKind = SURFACE_KIND_EFFECT;
    init.m_fEffectDelay = 0.5f;
    init.m_pEffectPlayer = new CGraphicEffectPlayer;  // the object deletes it
    ASSERT_EQ(obj.Init(&init), S_OK);
    EXPECT_EQ(obj.GetTressEffectPlayer(), init.m_pEffectPlayer);
    EXPECT_EQ(obj.IsTressEffectAni(), 1);
    world.Step(100);
    obj.ClientLogic();
    EXPECT_FALSE(obj.IsDead());  // still delayed
    world.StepDisplay(600);
    obj.BeforeDisplayFrame();
    obj.FrameMove();
    world.Step(0);
    obj.ClientLogic();
    EXPECT_TRUE(obj.IsDead());  // an effect that cannot play is stopped
}

constexpr DWORD kShortEffectID = 40, kLongEffectID = 41;

// A surface object of any type id.
class TypedSurfaceObj : public CSurfaceObj
{
public:
    explicit TypedSurfaceObj(int16_t type) { m_nObjType = type; }
};

// Effects of the library are built and started on init; the object ends once its effect has
// stopped (after the delay, which starts it again), or 60 seconds after it started unless it
// is an item (2012).
TEST(SurfaceObj, LibraryEffectsEndWhenStoppedOrAfterSixtySecondsExceptItems)
{
    kvtest::HeadlessVantor vantor;
    objtest::EffectLibFiles effects{{{kShortEffectID, objtest::EffectLibFiles::Lasting(2.0f)},
                                     {kLongEffectID, objtest::EffectLibFiles::Lasting(100.0f)}}};
    objtest::World world;
    struct Case
    {
        int16_t type;
        DWORD effect;
        float delay;
        float deadAt;  // seconds, within a step
    } cases[] = {{2000, kShortEffectID, 0.0f, 2.5f},
                 {2000, kShortEffectID, 1.0f, 3.5f},
                 {2000, kLongEffectID, 0.0f, 60.5f},
                 {2012, kLongEffectID, 0.0f, 100.5f}};
    for (const Case& c : cases)
    {
        TypedSurfaceObj obj(c.type);
        SSurfaceObjInit init;
        init.m_nSurfaceKind = SURFACE_KIND_EFFECT;
        init.m_dwEffectID = c.effect;
        init.m_fEffectDelay = c.delay;
        ASSERT_EQ(obj.Init(&init), S_OK);
        ASSERT_NE(obj.GetTressEffectPlayer(), nullptr);
        EXPECT_EQ(obj.GetTressEffectPlayer()->GetEffectID(), c.effect);
        EXPECT_TRUE(obj.GetTressEffectPlayer()->IsPlaying());
        EXPECT_FALSE(obj.IsStopLogic());
        float t = 0.0f;
        while (!obj.IsDead() && t < 130.0f)
        {
            world.StepDisplay(250);
            obj.BeforeDisplayFrame();
            obj.FrameMove();
            world.Step(250);
            t += 0.5f;
            obj.ClientLogic();
        }
        EXPECT_NEAR(t, c.deadAt, 0.5f) << c.type << " " << c.effect << " " << c.delay;
    }

    // An id the library lacks leaves no player.
    CSurfaceObj unknown;
    SSurfaceObjInit init;
    init.m_nSurfaceKind = SURFACE_KIND_EFFECT;
    init.m_dwEffectID = 999;
    ASSERT_EQ(unknown.Init(&init), S_OK);
    EXPECT_EQ(unknown.GetTressEffectPlayer(), nullptr);
    EXPECT_EQ(unknown.UpdateEffectByID(0xFFFFFFFFu), 0);
}

// A surface object playing one effect, made in a scene; refused without an effect, a scene
// or a place.
TEST(SurfaceObj, CreateTressEffectSurfaceObjPlacesOnePlayingEffect)
{
    kvtest::HeadlessVantor vantor;
    objtest::EffectLibFiles effects{{{kShortEffectID, vfix::FixtureEffect()}}};
    objtest::World world;
    CGameObjBuilder builder;
    const D3DXVECTOR3 pos(6.5f, 0.0f, 7.5f);
    EXPECT_EQ(CreateTressEffectSurfaceObj(0xFFFFFFFFu, &world.Scene(), &pos, 0.0f), E_FAIL);
    EXPECT_EQ(CreateTressEffectSurfaceObj(kShortEffectID, nullptr, &pos, 0.0f), E_FAIL);
    EXPECT_EQ(CreateTressEffectSurfaceObj(kShortEffectID, &world.Scene(), nullptr, 0.0f), E_FAIL);
    ASSERT_EQ(CreateTressEffectSurfaceObj(kShortEffectID, &world.Scene(), &pos, 1.25f), 0);
    world.Scene().ApplyInsertAndRemoveInMng();
    std::vector<CSurfaceObj*> made;
    world.Scene().ForEachObj(
        [&](CSceneObj* obj)
        {
            if (auto* surface = dynamic_cast<CSurfaceObj*>(obj)) made.push_back(surface);
        });
    ASSERT_EQ(made.size(), 1u);
    CSurfaceObj* obj = made[0];
    EXPECT_EQ(obj->GetObjType(), 2000);
    EXPECT_EQ(obj->GetSurfaceKind(), SURFACE_KIND_EFFECT);
    EXPECT_EQ(*obj->GetPos(), pos);
    EXPECT_FLOAT_EQ(obj->GetDir(), 1.25f);
    ASSERT_NE(obj->GetTressEffectPlayer(), nullptr);
    EXPECT_EQ(obj->GetTressEffectPlayer()->GetEffectID(), kShortEffectID);
    EXPECT_TRUE(obj->GetTressEffectPlayer()->IsPlaying());

    // Drawn at its root once a display frame.
    IDirect3DDevice8* d = vantor.Device();
    world.StepDisplay(100);
    obj->BeforeDisplayFrame();
    obj->FrameMove();
    D3D8Test_RecordDraws(d, TRUE);
    obj->RenderTressEffect(d);
    const UINT draws = D3D8Test_RecordedDrawCount(d);
    EXPECT_GT(draws, 0u);
    EXPECT_EQ(obj->RenderTressEffect(d), 1);
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), draws);
    D3D8Test_RecordDraws(d, FALSE);
    world.DeleteBuiltObjs(builder);
}

// An afterimage copies its source player and parameters, fades and grows over its duration,
// then ends; while drawn it puts stage 0 and the texture factor back.
TEST(SurfaceObj, AfterimagesFadeAndGrowOverTheirDurationThenEnd)
{
    kvtest::HeadlessVantor vantor;
    objtest::World world;
    CAttackPlayer source;
    SVirtualPhantomParam param;
    param.m_fDuration = 1.0f;
    param.m_nStartAlpha = 200;
    param.m_nEndAlpha = 0;
    param.m_fStartScale = 1.0f;
    param.m_fEndScale = 2.0f;
    param.m_nRed = 10;
    CSurfaceObj obj;
    SSurfaceObjInit init;
    init.m_nSurfaceKind = SURFACE_KIND_PHANTOM;
    init.m_pPhantomSource = &source;
    init.m_pPhantomParam = &param;
    ASSERT_EQ(obj.Init(&init), S_OK);
    ASSERT_NE(obj.GetPhantomPlayer(), nullptr);
    ASSERT_NE(obj.GetPhantomParam(), &param);  // its own copy
    EXPECT_EQ(obj.GetPhantomParam()->m_nRed, 10);
    EXPECT_EQ(obj.GetPhantomPlayer()->GetOwner(), &obj);
    EXPECT_EQ(obj.GetPhantomAlpha(), 200);

    struct Step
    {
        int ms;
        float progress;
        int alpha;
        float scale;
        bool dead;
    } steps[] = {{250, 0.25f, 150, 1.25f, false},
                 {500, 0.75f, 50, 1.75f, false},
                 {500, 1.0f, 0, 2.0f, false},  // beyond the duration: clamped
                 {100, 1.0f, 0, 2.0f, true}};
    IDirect3DDevice8* d = vantor.Device();
    for (const Step& s : steps)
    {
        world.StepDisplay(static_cast<uint64_t>(s.ms));
        obj.BeforeDisplayFrame();
        obj.FrameMove();
        EXPECT_NEAR(obj.GetPhantomProgress(), s.progress, 1e-4f) << s.ms;
        EXPECT_NEAR(obj.GetPhantomAlpha(), s.alpha, 1) << s.ms;
        EXPECT_NEAR(obj.GetPhantomScale(), s.scale, 1e-4f) << s.ms;
        EXPECT_EQ(obj.IsDead() != 0, s.dead) << s.ms;
        d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        obj.RenderEffect(d);
        DWORD factor = 0, arg = 0;
        d->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
        d->GetTextureStageState(0, D3DTSS_COLORARG2, &arg);
        EXPECT_EQ(factor, 0x12345678u);
        EXPECT_EQ(arg, DWORD(D3DTA_DIFFUSE));
    }
}

// The afterimage of a built, dressed and playing model: the copy is drawn at the object's
// root scaled by the phantom's scale, every draw in the phantom's colour and alpha modulating
// the texture; the opaque pass draws nothing of it.
TEST(SurfaceObj, AnAfterimageDrawsTheCopiedModelInItsColourAndAlpha)
{
    kvtest::HeadlessVantor vantor;
    objtest::ActorKit kit;
    objtest::World world;
    IDirect3DDevice8* d = vantor.Device();
    objtest::TestDynamicObj owner;
    {
        CAttackPlayer source;
        ASSERT_EQ(source.Build(kit.Figure(), d, &owner), S_OK);
        source.SetSkinSetID(0, datakit::kKitBodySkinSetID, 0);
        ASSERT_EQ(source.Play(0, 1.0f, ANIPLAY_LOOP, 0.3f, 0xFFFFFFFFu), S_OK);
        SVirtualPhantomParam param;
        param.m_fDuration = 2.0f;
        param.m_nStartAlpha = 200;
        param.m_nEndAlpha = 100;
        param.m_fStartScale = 1.0f;
        param.m_fEndScale = 3.0f;
        param.m_nRed = 0x20;
        param.m_nGreen = 0x40;
        param.m_nBlue = 0x60;
        CSurfaceObj obj;
        SSurfaceObjInit init;
        init.m_vPos = D3DXVECTOR3(2.0f, 0.5f, 3.0f);
        init.m_nSurfaceKind = SURFACE_KIND_PHANTOM;
        init.m_pPhantomSource = &source;
        init.m_pPhantomParam = &param;
        ASSERT_EQ(obj.Init(&init), S_OK);
        CAttackPlayer* copy = obj.GetPhantomPlayer();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), 1);
        EXPECT_TRUE(copy->IsPlaying());
        EXPECT_EQ(copy->GetSkinSetID(0), datakit::kKitBodySkinSetID);
        EXPECT_EQ(copy->GetCurrentFrameIndex(), source.GetCurrentFrameIndex());

        world.StepDisplay(1000);  // half way: alpha 150, scale 2
        obj.BeforeDisplayFrame();
        obj.FrameMove();
        d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
        D3D8Test_RecordDraws(d, TRUE);
        obj.Render(d);
        EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);
        obj.RenderEffect(d);
        const UINT draws = D3D8Test_RecordedDrawCount(d);
        EXPECT_GT(draws, 0u);
        for (UINT i = 0; i < draws; ++i)
        {
            const D3D8TestDraw* draw = D3D8Test_RecordedDraw(d, i);
            EXPECT_EQ(draw->textureFactor, 0x96204060u) << i;
            EXPECT_EQ(draw->stageStates[0][D3DTSS_ALPHAOP], DWORD(D3DTOP_MODULATE)) << i;
            EXPECT_EQ(draw->stageStates[0][D3DTSS_ALPHAARG2], DWORD(D3DTA_TFACTOR)) << i;
        }
        D3D8Test_RecordDraws(d, FALSE);
        const D3DXMATRIX* root = copy->GetRootMatrix();
        EXPECT_NEAR(root->_11, 2.0f * obj.GetRootMatrix()->_11, 1e-4f);
        EXPECT_NEAR(root->_22, 2.0f, 1e-4f);
        EXPECT_NEAR(root->_41, 2.0f, 1e-4f);
        EXPECT_NEAR(root->_43, 3.0f, 1e-4f);
        DWORD factor = 0;
        d->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
        EXPECT_EQ(factor, 0x12345678u);
        source.Release();
    }
}

TEST(SurfaceObj, AfterimagesWithoutAPlayingCopyOrParametersEnd)
{
    objtest::World world;
    CAttackPlayer source;  // not built: its copy never plays
    SVirtualPhantomParam param;
    param.m_fDuration = 5.0f;
    for (int withParam : {0, 1})
    {
        CSurfaceObj obj;
        SSurfaceObjInit init;
        init.m_nSurfaceKind = SURFACE_KIND_PHANTOM;
        init.m_pPhantomSource = &source;
        init.m_pPhantomParam = withParam ? &param : nullptr;
        ASSERT_EQ(obj.Init(&init), S_OK);
        EXPECT_EQ(obj.GetPhantomPlayer() != nullptr, withParam != 0);
        world.Step(100);
        obj.ClientLogic();
        EXPECT_TRUE(obj.IsDead()) << withParam;
    }
}

TEST(SurfaceObj, MapRecordsOfSurfaceAndAirObjects)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CSurfaceObj surface;
    const auto ghostPart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            surface.CGhostObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            surface.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(ghostPart.data(), ghostPart.size()).u8(2);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));
    for (uint8_t version : {0, 1, 2, 7})
    {
        kvtest::Bytes old;
        old.raw(ghostPart.data(), ghostPart.size()).u8(version);
        if (version <= 1) old.fill(0xAB, 3);
        old.u8(0xEE);
        CSurfaceObj read;
        const auto result = kvtest::Load(old.vec(),
                                         [&](CBXArchive& ar)
                                         {
                                             read.Serialize(ar);
                                             return 0;
                                         });
        EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size() - 1)) << int(version);
    }

    CAirObj air;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&air);
    air.AddToMng(air.GetCRID());
    const auto airGhostPart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            air.CGhostObj::Serialize(ar);
            return 0;
        });
    const auto airBytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            air.Serialize(ar);
            return 0;
        });
    kvtest::Bytes airWant;
    airWant.raw(airGhostPart.data(), airGhostPart.size()).u32(1).u32(air.GetCRID());
    EXPECT_EQ(kvtest::Hex(airBytes), kvtest::Hex(airWant));
    CAirObj kept, dropped;
    kvtest::Load(airBytes,
                 [&](CBXArchive& ar)
                 {
                     kept.Serialize(ar);
                     return 0;
                 });
    EXPECT_EQ(kept.GetMngCRID(), air.GetCRID());
    kvtest::Bytes missing;
    missing.raw(ghostPart.data(), ghostPart.size()).u32(1).u32(0x00ABCDEFu);
    kvtest::Load(missing.vec(),
                 [&](CBXArchive& ar)
                 {
                     dropped.Serialize(ar);
                     return 0;
                 });
    EXPECT_EQ(dropped.GetMngCRID(), 0xFFFFFFFFu);
    g_CRTable.RemoveCmdReceiver(air.GetCRID());
}

TEST(AirObj, BoundSphereScalingAndLeavingItsManager)
{
    objtest::World world;
    CAirObj obj;
    SAirObjInit init;
    init.m_fAirScalingRate = 2.0f;
    init.m_vPos = D3DXVECTOR3(3.0f, 1.0f, 2.0f);
    ASSERT_EQ(obj.Init(&init), S_OK);
    EXPECT_EQ(obj.GetMngCRID(), 0xFFFFFFFFu);
    EXPECT_TRUE(obj.IsAirScaling());
    obj.ApplyRootMatrx();
    const SBoundBox* box = obj.GetBoundBox();
    const D3DXVECTOR3 half = (box->vMax - box->vMin) * 0.5f;
    const float r = std::max({half.x, half.y, half.z});
    EXPECT_FLOAT_EQ(obj.GetBoundSphere()->fRadius, r);
    EXPECT_FLOAT_EQ(obj.GetBoundRadiusSq(), r > 0.0f ? r * r : 0.0f);
    EXPECT_EQ(obj.GetBoundSphere()->vCenter, D3DXVECTOR3(3.0f, 1.0f, 2.0f));

    const float before = obj.GetRealScaling();
    world.StepDisplay(500);
    obj.FrameMove();
    EXPECT_NEAR(obj.GetRealScaling(), before * 1.5f, 1e-4f);

    obj.AddToMng(77);
    obj.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    EXPECT_EQ(obj.GetMngCRID(), 0xFFFFFFFFu);
}

TEST(AirObj, OnAClientItIsVisibleWhileItsSphereMeetsTheCameraFrustum)
{
    objtest::World world;
    CClientScene scene;
    CGameEye eye;
    const D3DXVECTOR3 from(0.0f, 1.0f, 0.0f), north(0.0f, 0.0f, 1.0f);
    eye.SetPos(&from, 0);
    eye.SetDirection(&north, nullptr, 1);
    CAirObj obj;
    SAirObjInit init;
    ASSERT_EQ(obj.Init(&init), S_OK);
    obj.SetScene(&scene);
    const struct
    {
        bool camera;
        float x, z;
        int visible;
    } cases[] = {
        {true, 0.0f, 20.0f, 1},    // ahead
        {true, 0.0f, -20.0f, 0},   // behind
        {true, 60.0f, 20.0f, 0},   // far off to the side
        {false, 0.0f, -20.0f, 0},  // no camera: the map's visible blocks decide (no map here)
    };
    for (const auto& c : cases)
    {
        scene.SetEye(c.camera ? &eye : nullptr);
        obj.SetVisibled(1 - c.visible);
        obj.SetPos(c.x, 1.0f, c.z, 0);
        obj.UpdateBoundBox();
        EXPECT_EQ(obj.DecideIsVisible(), c.visible) << c.x << " " << c.z;
        EXPECT_EQ(obj.IsVisibled(), c.visible);
    }
    scene.SetEye(nullptr);
    obj.SetScene(nullptr);
}

TEST(GameObjBuilder, GhostRowsCreateTheirClasses)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 2000), S_OK);
    EXPECT_NE(dynamic_cast<CSurfaceObj*>(obj), nullptr);
    EXPECT_EQ(obj->GetMemSizeUsage(), sizeof(CSurfaceObj));
    builder.DeleteObj(obj);
    ASSERT_EQ(builder.NewObj(obj, 2200), S_OK);
    EXPECT_NE(dynamic_cast<CAirObj*>(obj), nullptr);
    EXPECT_EQ(obj->GetObjType(), 2200);
    builder.DeleteObj(obj);
}
}  // namespace
