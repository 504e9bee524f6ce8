#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/ShellMainDlg.h"
#include "d3d8/D3D8.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "tress/TressEffectLib.h"
#include "ui/core/MainMenuData.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/FixtureFile.h"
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

// A listed character in place `slot` of profession 3.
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

// The states each figure pass draws with. An unheld figure: linear filters, blending off, alpha
// test greater-or-equal 0x70, then its shadow in the factor 0x50000000 blended without alpha
// test. A held one (list state 1015): drawn once, its texture times the factor 0xF0A20000 with
// the factor's alpha blended, depth tested (less-or-equal) and written, no alpha test.
TEST_F(ShellMainDlgRender, EachFigurePassDrawsWithItsStates)
{
    ShellPixFigure* free = ListFigure(0, 0);
    ShellPixFigure* held = ListFigure(1, SHELL_LIST_STATE_HELD);
    ASSERT_NE(nullptr, free);
    ASSERT_NE(nullptr, held);
    D3D8Test_RecordDraws(device.Device(), TRUE);
    RenderFrame();
    ASSERT_EQ(2u, free->draws.size());
    ASSERT_EQ(1u, held->draws.size());
    const D3D8TestDraw* figure = D3D8Test_RecordedDraw(device.Device(), free->draws[0]);
    const D3D8TestDraw* shadow = D3D8Test_RecordedDraw(device.Device(), free->draws[1]);
    const D3D8TestDraw* d = D3D8Test_RecordedDraw(device.Device(), held->draws[0]);
    ASSERT_TRUE(figure && shadow && d);
    EXPECT_EQ(static_cast<DWORD>(D3DTEXF_LINEAR), figure->stageStates[0][D3DTSS_MINFILTER]);
    EXPECT_EQ(static_cast<DWORD>(D3DTA_DIFFUSE), figure->stageStates[0][D3DTSS_COLORARG2]);
    EXPECT_EQ(static_cast<DWORD>(FALSE), figure->renderStates[D3DRS_ALPHABLENDENABLE]);
    EXPECT_EQ(static_cast<DWORD>(TRUE), figure->renderStates[D3DRS_ALPHATESTENABLE]);
    EXPECT_EQ(static_cast<DWORD>(D3DCMP_GREATEREQUAL), figure->renderStates[D3DRS_ALPHAFUNC]);
    EXPECT_EQ(0x70u, figure->renderStates[D3DRS_ALPHAREF]);
    EXPECT_EQ(0x50000000u, shadow->textureFactor);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_SELECTARG1), shadow->stageStates[0][D3DTSS_COLOROP]);
    EXPECT_EQ(static_cast<DWORD>(D3DTA_TFACTOR), shadow->stageStates[0][D3DTSS_COLORARG1]);
    EXPECT_EQ(static_cast<DWORD>(TRUE), shadow->renderStates[D3DRS_ALPHABLENDENABLE]);
    EXPECT_EQ(static_cast<DWORD>(FALSE), shadow->renderStates[D3DRS_ALPHATESTENABLE]);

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

// On a window larger than picture 99's 800 x 600 the background is that picture stretched over
// the whole window, not repeated: its left half (one colour) ends short of the middle, its right
// half (another) reaches the right edge.
TEST(ShellMainDlgBackground, PictureIsStretchedOverALargerWindow)
{
    const SSystemConfig savedConfig = g_CfgMirvane;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X32;
    VANTOR_CONFIG cfg;
    cfg.eResolution = VANTOR_RES_1024X768X32;
    ASSERT_EQ(S_OK, Vantor_Build(&cfg, nullptr));
    kvtest::TempDir dir;
    constexpr uint32_t kLeftHalf = 0xFF20A040u, kRightHalf = 0xFFA02040u;
    std::vector<uint32_t> halves(64);
    for (size_t i = 0; i < halves.size(); ++i) halves[i] = i % 8 < 4 ? kLeftHalf : kRightHalf;
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "UITexture.idx",
                                       vfix::IndexLibFile({{99, "Back.png", vfix::PngOf(8, 8, halves)}})));
    CTextureMng textures;
    ASSERT_EQ(S_OK, textures.Load(dir.File("UITexture.idx").c_str(), 0, 1, 1, 1));
    CTextureMng* savedTextures = g_SysGobals.pUITexMng;
    g_SysGobals.pUITexMng = &textures;
    CNewNetClient* savedNet = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = nullptr;
    g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
    IDirect3DDevice8* device = Vantor_GetDevice();
    {
        CUIDriver driver;
        SBUILDUIDRIVER build{device, nullptr, nullptr};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));
        CMainMenuData data;
        CCommandBnDlg bar;
        CShellMainDlg shell;
        ASSERT_EQ(S_OK, shell.Build());
        ASSERT_EQ(S_OK, device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0));
        ASSERT_EQ(S_OK, device->BeginScene());
        driver.SetRenderPicState();
        EXPECT_EQ(0, shell.Render(device));
        device->EndScene();
        const std::vector<uint32_t> px = kvtest::ReadBackBuffer(device);
        ASSERT_EQ(1024u * 768u, px.size());
        const auto at = [&px](int x, int y) { return px[size_t(y) * 1024 + size_t(x)]; };
        for (const int y : {10, 700})
        {
            EXPECT_TRUE(kvtest::ColorNear(at(10, y), kLeftHalf, 2)) << y;
            EXPECT_TRUE(kvtest::ColorNear(at(450, y), kLeftHalf, 2)) << y;  // past 800 / 2 (repeated)
            EXPECT_TRUE(kvtest::ColorNear(at(600, y), kRightHalf, 2)) << y;
            EXPECT_TRUE(kvtest::ColorNear(at(1013, y), kRightHalf, 2)) << y;  // past 800 (repeated)
        }
        shell.Release();
    }
    CNewNetClient::m_pNewNetClient = savedNet;
    g_SysGobals.pUITexMng = savedTextures;
    textures.CleanUp();
    Vantor_Release();
    g_CfgMirvane = savedConfig;
}
