#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/ShellMainDlg.h"
#include "d3d8/D3D8.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/actor/ActorLib.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "tress/TressEffectLib.h"
#include "ui/core/MainMenuData.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
constexpr UINT kShellPixW = 320, kShellPixH = 240;
constexpr D3DCOLOR kShellPixBack = D3DCOLOR_ARGB(255, 32, 32, 128);
constexpr D3DCOLOR kShellPixFigure = D3DCOLOR_ARGB(255, 48, 200, 48);
// The stand-in figure: an upright rectangle 0.6 wide and 1 high over its feet, facing the
// camera.
constexpr float kShellPixHalfW = 0.3f, kShellPixHeight = 1.0f;

class ShellPixFigure : public CSoldier
{
public:
    explicit ShellPixFigure(IDirect3DTexture8* texture) : m_pTexture(texture) {}
    HRESULT RenderForUI(IDirect3DDevice8* device, const D3DXMATRIX* matrix, int) override
    {
        struct Vertex
        {
            float x, y, z;
            D3DCOLOR color;
            float u, v;
        };
        const Vertex quad[4] = {{-kShellPixHalfW, 0, 0, kShellPixFigure, 0, 1},
                                {-kShellPixHalfW, kShellPixHeight, 0, kShellPixFigure, 0, 0},
                                {kShellPixHalfW, kShellPixHeight, 0, kShellPixFigure, 1, 0},
                                {kShellPixHalfW, 0, 0, kShellPixFigure, 1, 1}};
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetTexture(0, m_pTexture);
        device->SetTransform(D3DTS_WORLD, matrix);
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        draws.push_back(D3D8Test_RecordedDrawCount(device));
        return device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(Vertex));
    }
    // The indices in the draw recorder of this figure's draws (figure, then shadow).
    std::vector<UINT> draws;

private:
    IDirect3DTexture8* m_pTexture;
};

// Where a world point lands on the screen through the select screen's camera: a perspective of
// π/4 and aspect 1.31 (near 1, far 200) from (0, −0.4, 5) towards the origin.
POINT ShellPixProject(const D3DXVECTOR3& p, UINT width, UINT height)
{
    D3DXMATRIX proj, view, both;
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4.0f, 1.31f, 1.0f, 200.0f);
    const D3DXVECTOR3 eye(0.0f, -0.4f, 5.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixMultiply(&both, &view, &proj);
    D3DXVECTOR4 c;
    D3DXVec3Transform(&c, &p, &both);
    return POINT{static_cast<LONG>((c.x / c.w + 1.0f) * 0.5f * static_cast<float>(width)),
                 static_cast<LONG>((1.0f - c.y / c.w) * 0.5f * static_cast<float>(height))};
}

// The middle of the figure of place `pos` (feet at (1.38 − 1.3·pos, −1.35, −0.7)).
POINT ShellPixFigureMiddle(int pos, UINT width, UINT height)
{
    return ShellPixProject(D3DXVECTOR3(1.38f - 1.3f * static_cast<float>(pos), -1.35f + 0.5f * kShellPixHeight, -0.7f),
                           width, height);
}

// The background blended under a colour of alpha `a` (0-255), per channel.
D3DCOLOR ShellPixBlend(D3DCOLOR colour, D3DCOLOR back, int a)
{
    const auto mix = [&](int shift)
    { return (kvtest::Channel(colour, shift) * a + kvtest::Channel(back, shift) * (255 - a) + 127) / 255; };
    return D3DCOLOR_ARGB(255, mix(16), mix(8), mix(0));
}

// A listed character in place `slot` of profession 3 (the figure of actor 690).
void ShellPixList(CMainMenuData& data, int slot)
{
    SBaseCharacterInfo info;
    info.szName[0] = u'P';
    reinterpret_cast<uint8_t*>(&info)[79] = 3;
    data.m_Characters[slot].bUsed = 1;
    std::memcpy(data.m_Characters[slot].Record, &info, sizeof(info));
}

// The module built without a network on a headless device; places are listed with
// `ListFigure`, whose stand-in figures draw in one colour through a white texture.
class ShellMainDlgRender : public testing::Test
{
protected:
    void SetUp() override
    {
        savedConfig = g_CfgMirvane;
        savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = nullptr;
        g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
        ASSERT_EQ(S_OK, shell.Build());
        white = device.SolidTexture(4, 0xFFFFFFFFu);
        ASSERT_NE(nullptr, white);
    }
    void TearDown() override
    {
        shell.Release();
        if (white) white->Release();
        CNewNetClient::m_pNewNetClient = savedNet;
        CShellMainDlg::SetCurrentRole(-1);
        g_CfgMirvane = savedConfig;
    }
    ShellPixFigure* ListFigure(int pos, DWORD listState)
    {
        ShellPixList(data, pos);
        shell.OnCmdMsg(-100, static_cast<DWORD>(pos), listState, 0);
        auto* figure = new ShellPixFigure(white);
        shell.AdoptFigure(pos, figure);
        return shell.GetFigure(pos) == figure ? figure : nullptr;
    }
    // One frame over the background: the module clears only the depth buffer.
    void RenderFrame()
    {
        ASSERT_EQ(S_OK, device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kShellPixBack, 1.0f, 0));
        ASSERT_EQ(S_OK, device->BeginScene());
        EXPECT_EQ(0, shell.Render(device.Device()));
        device->EndScene();
    }

    kvtest::TempDir dir;
    kvtest::PixelDevice device{kShellPixW, kShellPixH};
    SSystemConfig savedConfig;
    CNewNetClient* savedNet = nullptr;
    CMainMenuData data;
    CCommandBnDlg bar;
    CShellMainDlg shell;
    IDirect3DTexture8* white = nullptr;
};
}  // namespace

// A held character (list state 1015) is drawn once, its texture times the factor 0xF0A20000
// with the factor's alpha blended, testing and writing depth (less-or-equal) and without alpha
// test; an unheld one is drawn twice, itself and its shadow.
TEST_F(ShellMainDlgRender, HeldFigureIsDrawnOnceWithTheTint)
{
    ShellPixFigure* free = ListFigure(0, 0);
    ShellPixFigure* held = ListFigure(1, SHELL_LIST_STATE_HELD);
    ASSERT_NE(nullptr, free);
    ASSERT_NE(nullptr, held);
    D3D8Test_RecordDraws(device.Device(), TRUE);
    RenderFrame();
    EXPECT_EQ(2u, free->draws.size());
    ASSERT_EQ(1u, held->draws.size());
    const D3D8TestDraw* d = D3D8Test_RecordedDraw(device.Device(), held->draws[0]);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(0xF0A20000u, d->textureFactor);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_MODULATE), d->stageStates[0][D3DTSS_COLOROP]);
    EXPECT_EQ(static_cast<DWORD>(D3DTA_TEXTURE), d->stageStates[0][D3DTSS_COLORARG1]);
    EXPECT_EQ(static_cast<DWORD>(D3DTA_TFACTOR), d->stageStates[0][D3DTSS_COLORARG2]);
    EXPECT_EQ(static_cast<DWORD>(D3DTA_TFACTOR), d->stageStates[0][D3DTSS_ALPHAARG1]);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), d->stageStates[1][D3DTSS_COLOROP]);
    EXPECT_EQ(static_cast<DWORD>(TRUE), d->renderStates[D3DRS_ALPHABLENDENABLE]);
    EXPECT_EQ(static_cast<DWORD>(TRUE), d->renderStates[D3DRS_ZENABLE]);
    EXPECT_EQ(static_cast<DWORD>(TRUE), d->renderStates[D3DRS_ZWRITEENABLE]);
    EXPECT_EQ(static_cast<DWORD>(D3DCMP_LESSEQUAL), d->renderStates[D3DRS_ZFUNC]);
    EXPECT_EQ(static_cast<DWORD>(FALSE), d->renderStates[D3DRS_ALPHATESTENABLE]);
    D3D8Test_RecordDraws(device.Device(), FALSE);
}

// The selection effect of the current role is drawn with the effect preset (forced): no mip
// filter, the options' filters (point filters without a render-state manager), fog off even
// when the fog option is on. The figure after it draws with depth test and write again and
// with the filters as they were before the frame, and the frame leaves them so.
TEST_F(ShellMainDlgRender, SelectionEffectDrawsWithTheEffectPresetAndFiltersComeBack)
{
    constexpr DWORD kShellPixEffect = 47;  // the effect of every profession but 2
    kvtest::TempDir fxDir;
    CTressEffectLib effects;
    ASSERT_EQ(S_OK, effects.Create(fxDir.File("fx.idx").c_str(), "", 1));
    ASSERT_TRUE(vfix::WriteEffectFile(fxDir.Path(), "select.fx", vfix::FixtureEffect()));
    DWORD id = 0;
    ASSERT_EQ(S_OK, effects.Import(fxDir.File("select.fx").c_str(), &id, kShellPixEffect));

    g_CfgMirvane.m_Graphic.r_Fog = 1;
    g_CfgMirvane.m_Graphic.r_MinFilter = D3DTEXF_LINEAR;
    g_CfgMirvane.m_Graphic.r_MagFilter = D3DTEXF_LINEAR;
    g_CfgMirvane.m_Graphic.r_MipFilter = D3DTEXF_LINEAR;
    struct Case
    {
        bool manager;
        DWORD secondState;  // list state of place 1
        DWORD effectFilter;
    };
    const Case cases[] = {{true, SHELL_LIST_STATE_HELD, D3DTEXF_LINEAR}, {false, 0, D3DTEXF_POINT}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.manager ? "with the render-state manager" : "without it");
        std::unique_ptr<CRSMng> rs;
        if (c.manager)
        {
            rs = std::make_unique<CRSMng>();
            rs->Initialize(device.Device());
        }
        shell.Release();
        ASSERT_EQ(S_OK, shell.Build());
        ASSERT_NE(nullptr, ListFigure(0, 0));
        ShellPixFigure* second = ListFigure(1, c.secondState);
        ASSERT_NE(nullptr, second);
        ASSERT_EQ(0, CShellMainDlg::GetCurrentRole());
        ASSERT_NE(nullptr, shell.GetEffect(0));
        ASSERT_EQ(1, shell.GetEffect(0)->IsBuilt());
        shell.FrameMove(0.0f);  // starts the effect
        shell.FrameMove(0.5f);

        for (const D3DTEXTURESTAGESTATETYPE f : {D3DTSS_MAGFILTER, D3DTSS_MINFILTER, D3DTSS_MIPFILTER})
            device->SetTextureStageState(0, f, D3DTEXF_ANISOTROPIC);
        D3D8Test_RecordDraws(device.Device(), TRUE);
        RenderFrame();
        const UINT count = D3D8Test_RecordedDrawCount(device.Device());
        ASSERT_FALSE(second->draws.empty());
        const UINT effectFrom = 2;  // the first figure and its shadow come first
        ASSERT_GT(second->draws[0], effectFrom) << "the effect drew nothing";
        for (UINT i = effectFrom; i < second->draws[0]; ++i)
        {
            const D3D8TestDraw* d = D3D8Test_RecordedDraw(device.Device(), i);
            EXPECT_EQ(static_cast<DWORD>(D3DTEXF_NONE), d->stageStates[0][D3DTSS_MIPFILTER]) << i;
            EXPECT_EQ(c.effectFilter, d->stageStates[0][D3DTSS_MINFILTER]) << i;
            EXPECT_EQ(c.effectFilter, d->stageStates[0][D3DTSS_MAGFILTER]) << i;
            EXPECT_EQ(static_cast<DWORD>(FALSE), d->renderStates[D3DRS_FOGENABLE]) << i;
        }
        const D3D8TestDraw* after = D3D8Test_RecordedDraw(device.Device(), second->draws[0]);
        EXPECT_EQ(static_cast<DWORD>(TRUE), after->renderStates[D3DRS_ZENABLE]);
        EXPECT_EQ(static_cast<DWORD>(TRUE), after->renderStates[D3DRS_ZWRITEENABLE]);
        EXPECT_EQ(static_cast<DWORD>(D3DTEXF_ANISOTROPIC), after->stageStates[0][D3DTSS_MIPFILTER]);
        // A held figure keeps the frame's filters; an unheld one is drawn linear.
        const DWORD figureFilter = c.secondState == SHELL_LIST_STATE_HELD ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR;
        EXPECT_EQ(figureFilter, after->stageStates[0][D3DTSS_MINFILTER]);
        EXPECT_EQ(figureFilter, after->stageStates[0][D3DTSS_MAGFILTER]);
        EXPECT_EQ(count, second->draws.back() + 1);
        for (const D3DTEXTURESTAGESTATETYPE f : {D3DTSS_MAGFILTER, D3DTSS_MINFILTER, D3DTSS_MIPFILTER})
        {
            DWORD value = 0;
            device->GetTextureStageState(0, f, &value);
            EXPECT_EQ(static_cast<DWORD>(D3DTEXF_ANISOTROPIC), value) << f;
        }
        D3D8Test_RecordDraws(device.Device(), FALSE);
    }
}

// The figures the module builds itself: a character of profession 3 becomes actor 690 of the
// actor library, here a mesh of one white rectangle of the stand-in's size. Both figures stand
// where the camera sees places 0 and 1 on the 3D library's screen; the held one is tinted through
// the mesh's textured drawing and casts no shadow.
TEST(ShellMainDlgFigures, ActorFiguresStandInTheirPlacesAndTheHeldOneIsTinted)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    constexpr DWORD kShellPixTexture = 5, kShellPixMesh = 3, kShellPixActor = 690;
    ASSERT_TRUE(vfix::WriteFixtureFile(
        dir.Path(), "Tex.idx",
        vfix::IndexLibFile(
            {{kShellPixTexture, "white.png", vfix::PngOf(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu))}})));
    vfix::MeshDesc rect;
    rect.frames = {{{-kShellPixHalfW, 0, 0, 0xFFFFFFFFu, 0.25f, 0.25f},
                    {-kShellPixHalfW, kShellPixHeight, 0, 0xFFFFFFFFu, 0.25f, 0.25f},
                    {kShellPixHalfW, kShellPixHeight, 0, 0xFFFFFFFFu, 0.25f, 0.25f},
                    {kShellPixHalfW, 0, 0, 0xFFFFFFFFu, 0.25f, 0.25f}}};
    // Both faces: the shadow's flattening turns the front face away.
    rect.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    rect.subsets = {{0, 4, 0}};
    rect.textureIDs = {kShellPixTexture};
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "Mesh.idx",
                                       vfix::IndexLibFile({{kShellPixMesh, "rect.msh", vfix::MeshFile(rect)}})));
    {
        CActorLib writer;
        ASSERT_EQ(S_OK, writer.Create(dir.File("Actor.idx").c_str(), "Actor", 1));
        SActorAttrib attrib;
        attrib.m_byNumMeshs = 1;
        attrib.SetMeshID(0, 0, kShellPixMesh);
        attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(0));
        attrib.m_dwActorFigureID = 0xFFFFFFFFu;
        ASSERT_TRUE(attrib.Save(dir.File("Figure.ini").c_str()));
        DWORD id = 0;
        ASSERT_EQ(S_OK, writer.Import(dir.File("Figure.ini").c_str(), &id, kShellPixActor));
    }
    CTextureMng textures;
    ASSERT_EQ(S_OK, textures.Load(dir.File("Tex.idx").c_str(), 0, 1, 1, 1));
    CMeshAniMng meshes;
    ASSERT_EQ(S_OK, meshes.Load(dir.File("Mesh.idx").c_str(), 0, 1, 1, 1));
    meshes.SetTextureMng(&textures);
    CMeshAniMng* savedMeshes = g_SysGobals.pSceneMeshMng;
    g_SysGobals.pSceneMeshMng = &meshes;
    CNewNetClient* savedNet = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = nullptr;
    g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
    const int32_t savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    {
        CActorLib actors;
        ASSERT_EQ(&actors, CActorLib::GetActorLib());
        ASSERT_EQ(S_OK, actors.Load(dir.File("Actor.idx").c_str(), 0, 1, 1, 0));
        CMainMenuData data;
        CCommandBnDlg bar;
        CShellMainDlg shell;
        ASSERT_EQ(S_OK, shell.Build());
        ShellPixList(data, 0);
        ShellPixList(data, 1);
        shell.OnCmdMsg(-100, 0, 0, 0);
        shell.OnCmdMsg(-100, 1, SHELL_LIST_STATE_HELD, 0);
        ASSERT_NE(nullptr, shell.GetFigure(0));
        ASSERT_NE(nullptr, shell.GetFigure(1));

        IDirect3DDevice8* d = vantor.Device();
        // Unlit, as the interface's drawing leaves the device: the mesh's diffuse is its colour.
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        ASSERT_EQ(S_OK, d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kShellPixBack, 1.0f, 0));
        ASSERT_EQ(S_OK, d->BeginScene());
        EXPECT_EQ(0, shell.Render(d));
        d->EndScene();
        const std::vector<uint32_t> px = kvtest::ReadBackBuffer(d);
        ASSERT_EQ(640u * 480u, px.size());
        const auto at = [&px](POINT p) { return px[size_t(p.y) * 640 + size_t(p.x)] | 0xFF000000u; };
        const auto shadowOf = [&](int pos)
        {
            D3DXMATRIX m;
            D3DXMatrixMultiply(&m, shell.GetWorldMatrix(pos), shell.GetShadowMatrix(pos));
            D3DXVECTOR4 out;
            const D3DXVECTOR3 middle(0.0f, 0.5f * kShellPixHeight, 0.0f);
            D3DXVec3Transform(&out, &middle, &m);
            return ShellPixProject(D3DXVECTOR3(out.x / out.w, out.y / out.w, out.z / out.w), 640, 480);
        };
        EXPECT_TRUE(kvtest::ColorNear(at(ShellPixFigureMiddle(0, 640, 480)), 0xFFFFFFFFu, 2));
        EXPECT_TRUE(kvtest::ColorNear(at(shadowOf(0)), ShellPixBlend(0xFF000000u, kShellPixBack, 0x50), 2));
        EXPECT_TRUE(kvtest::ColorNear(at(ShellPixFigureMiddle(1, 640, 480)),
                                      ShellPixBlend(D3DCOLOR_ARGB(255, 0xA2, 0, 0), kShellPixBack, 0xF0), 2));
        EXPECT_TRUE(kvtest::ColorNear(at(shadowOf(1)), kShellPixBack, 2));
        EXPECT_TRUE(kvtest::ColorNear(at(ShellPixFigureMiddle(2, 640, 480)), kShellPixBack, 2));
        for (int pos = 0; pos < 2; ++pos)
        {
            // A figure's width further out only the background.
            const POINT beside =
                ShellPixProject(D3DXVECTOR3(1.38f - 1.3f * static_cast<float>(pos) + 0.6f, -0.85f, -0.7f), 640, 480);
            EXPECT_TRUE(kvtest::ColorNear(at(beside), kShellPixBack, 2)) << pos;
        }
        // The camera looks down the z axis from its positive side: place 0 (x = 1.38) stands on
        // the left, place 2 on the right, each figure's middle within its place's click area.
        const SShellLayout layout = SShellLayout::Make(640, 480);
        for (int pos = 0; pos < 3; ++pos)
        {
            const RECT area = layout.ButtonRect(pos);
            const POINT middle = ShellPixFigureMiddle(pos, 640, 480);
            EXPECT_TRUE(middle.x >= area.left && middle.x < area.right && middle.y >= area.top &&
                        middle.y < area.bottom)
                << pos << ": " << middle.x << "," << middle.y;
        }
        shell.Release();
    }
    g_SysGobals.nRunMode = savedMode;
    CNewNetClient::m_pNewNetClient = savedNet;
    g_SysGobals.pSceneMeshMng = savedMeshes;
    meshes.CleanUp();
    textures.CleanUp();
}

// The command bar's notice, text 26813 in opaque green at the middle of the screen, shows from
// the first visit until the first list reply.
TEST(ShellMainDlgNotice, GreenNoticeAtTheMiddleUntilTheFirstListReply)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    const SSystemConfig saved = g_CfgMirvane;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
    for (int i = 0; i < 3; ++i)
    {
        g_CfgMirvane.m_UI.UI_FontName[i] = "simsun";
        g_CfgMirvane.m_UI.UI_FontHeight[i] = 12;
        g_CfgMirvane.m_UI.UI_FontRenderHeight[i] = 12;
    }
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(), {{26813, u"HHHHHHHH"}}, error)) << error;
    ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
    CNewNetClient* savedNet = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = nullptr;
    g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
    {
        CGfxFont font;
        ASSERT_EQ(S_OK, font.CreateFromFile(nullptr, 16));
        CGfxTextDevice3D text;
        ASSERT_EQ(S_OK, text.Create(vantor.Device(), &font, 64, 0, 64, 4096));
        CUIDriver driver;
        SBUILDUIDRIVER build{vantor.Device(), &text, &font};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));
        CMainMenuData data;
        CCommandBnDlg bar;
        CShellMainDlg shell;
        ASSERT_EQ(S_OK, shell.Build());

        // The box around the green pixels of a frame of the bar, and their count.
        struct GreenBox
        {
            int left = 640, top = 480, right = -1, bottom = -1, count = 0;
        };
        const auto green = [&]
        {
            IDirect3DDevice8* d = vantor.Device();
            d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
            d->BeginScene();
            driver.SetRenderPicState();
            bar.Render(0, 0);
            d->EndScene();
            const std::vector<uint32_t> px = kvtest::ReadBackBuffer(d);
            GreenBox box;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                {
                    const uint32_t c = px[size_t(y) * 640 + x];
                    if (kvtest::Channel(c, 8) < 128 || kvtest::Channel(c, 16) > 40 || kvtest::Channel(c, 0) > 40)
                        continue;
                    ++box.count;
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            return box;
        };
        // Placed by its width in font 1 with a gap of 5 (drawn without the gap), its top line at
        // the middle row.
        driver.SetFontType(1);
        const int width = driver.GetStringWidth(u"HHHHHHHH", 5, 1);
        driver.SetFontType(0);
        ASSERT_GT(width, 40);
        const GreenBox before = green();
        ASSERT_GT(before.count, 0);
        EXPECT_NEAR(320 - width / 2, before.left, 2);
        EXPECT_LT(before.right, 320 + width / 2);
        EXPECT_GE(before.top, 240);
        EXPECT_LT(before.bottom, 240 + 24);

        shell.OnCmdMsg(-99, 2, 0, 0);  // a list reply without a character
        EXPECT_EQ(0, green().count);
        shell.Release();
    }
    CNewNetClient::m_pNewNetClient = savedNet;
    Quillet_UnloadRes();
    g_CfgMirvane = saved;
}
