#include "client/data/DeviceData.h"

#include <new>
#include <vector>

#include "base/log/ErrorReport.h"
#include "client/app/GameApp.h"
#include "client/app/Option.h"
#include "client/data/GlbData.h"
#include "client/data/ScreenSize.h"
#include "client/modules/AviMng.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ExeFolder.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "system/env/God.h"
#include "system/env/sky/SkyPlane.h"
#include "system/input/Checker.h"
#include "tress/TressEffectDll.h"
#include "tress/TressEffectLib.h"
#include "ui/core/CursorManager.h"
#include "ui/core/MainMenuData.h"
#include "vantor/Vantor.h"
#include "win32/file.h"
#include "win32ui/window_pos.h"

int32_t g_bTexFormatSupported = 0;

namespace
{
D3DFORMAT g_eCheckedTexFormat = D3DFMT_UNKNOWN;
}

DWORD GetTexFormatSetting()
{
    return g_bTexFormatSupported ? static_cast<DWORD>(g_eCheckedTexFormat) : 0;
}

namespace
{
constexpr DWORD kPureDevice = 0x10;
constexpr DWORD kSoftwareVertexProcessing = 0x20;
constexpr DWORD kAlphaTextures = 0x4;
constexpr DWORD kVertexShader11 = 0xFFFE0101u;
constexpr const char* kDeviceDataSource = "DeviceData";
constexpr DWORD kControllerErrorCode = 0xE0010000u;
constexpr int kDevicePathSize = 520;
constexpr int kConsoleLines = 512;

void LogDeviceStep(HRESULT hr, const char* message, int line)
{
    MirvaneSaveLog("Err='%s':\"%s\" in %s, %i\n", Vantor_GetErrorString(hr), message, kDeviceDataSource, line);
}

// Logs a failed step; the step's result.
HRESULT Step(HRESULT hr, const char* message, int line)
{
    if (FAILED(hr)) LogDeviceStep(hr, message, line);
    return hr;
}

void BuildTextureMng(CTextureMng& mng, const char* folder, const char* file, DWORD reduce, const char* message,
                     int line, DWORD mipLevels = 0)
{
    char path[kDevicePathSize];
    JoinPathText(path, sizeof(path), folder, file);
    TEXTURE_CONFIG cfg;
    cfg.dwReduce = reduce;
    cfg.dwMipLevels = mipLevels;
    if (Step(mng.Build(path, &cfg), message, line) >= 0) mng.PrepareReadDataFromFile();
}
}  // namespace

CDeviceData::CDeviceData() : m_pCursorManager(new CCursorManager()), m_pMenuData(new CMainMenuData()) {}

CDeviceData::~CDeviceData()
{
    if (m_pDevice) DeleteDeviceObjects();
    if (const STressEffectInit* effects = TressEffect_GetInit(); effects && effects->pMeshMng == &m_EffectTressLib)
    {
        effects->pEffectLib->SetMeshMng(nullptr);
        effects->pEffectLib->SetTextureMng(nullptr);
        UnInitTressEffectDll();
    }
    // The system library must never reach a member of a destroyed device data.
    SMirvaneSysGobals& g = g_SysGobals;
    if (g.pEffectTexMng && g.pEffectTexMng == m_EffectTressLib.GetTextureMng()) g.pEffectTexMng = nullptr;
    if (g.pTextDevice == &m_gfxText) g.pTextDevice = nullptr;
    if (g.pDrawTools == &m_DrawTools) g.pDrawTools = nullptr;
    if (g.pRadarTexMng == &m_RadarTexMng) g.pRadarTexMng = nullptr;
    if (g.pPortraitTexMng == &m_PortraitTexMng) g.pPortraitTexMng = nullptr;
    if (g.pUITexMng == &m_UITexMng) g.pUITexMng = nullptr;
    if (g.pShellTexMng == &m_ShellTexMng) g.pShellTexMng = nullptr;
    if (g.pTerrainTexMng == &m_TerrainTexMng) g.pTerrainTexMng = nullptr;
    if (g.pSceneMeshMng == &m_SceneTressLib) g.pSceneMeshMng = nullptr;
    if (g.pEffectMeshMng == &m_EffectTressLib) g.pEffectMeshMng = nullptr;
    delete m_pCursorManager;
    delete m_pMenuData;
}

HRESULT CDeviceData::ConfirmDevice(D3DCAPS8* caps, DWORD behaviour, D3DFORMAT /*format*/)
{
    if (!caps || (behaviour & kPureDevice) || !(caps->TextureCaps & kAlphaTextures)) return E_FAIL;
    if (caps->VertexShaderVersion >= kVertexShader11 || (behaviour & kSoftwareVertexProcessing)) return S_OK;
    return E_FAIL;
}

HRESULT CDeviceData::InitDeviceObjects(IDirect3DDevice8* device)
{
    m_pDevice = device;
    Step(Vantor_GetD3dCaps(&m_Caps), "Falied to call Vantor_GetD3dCaps()!", __LINE__);
    Step(Vantor_GetSDBackBuff(&m_BackBuffer), "Falied to call Vantor_GetSDBackBuff()!", __LINE__);
    m_RSMng.Initialize(device);

    const VANTOR_CONFIG& vantor = g_CfgMirvane.m_VantorCfg;
    const D3DFORMAT format =
        Vantor_GetColorDepthByRes(vantor.eResolution) == 16 ? vantor.eTexFormat16 : vantor.eTexFormat32;
    IDirect3D8* d3d = nullptr;
    if (Step(device ? device->GetDirect3D(&d3d) : E_FAIL, "Falied to Query D3D!", __LINE__) >= 0 && d3d)
    {
        g_eCheckedTexFormat = format;
        g_bTexFormatSupported =
            SUCCEEDED(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, m_BackBuffer.Format, 0, D3DRTYPE_TEXTURE, format)) ? 1
                                                                                                                   : 0;
        d3d->Release();
    }

    const char* gfx = g_PathMng.GetGfxPath();
    const HRESULT meshes = BuildMeshLibraries();
    if (FAILED(meshes)) return meshes;
    const HRESULT effects = StartEffectLibrary();
    if (FAILED(effects)) return effects;
    BuildTextureMng(m_PortraitTexMng, gfx, "Portrait.idx", 0, "Falied to Build m_PortraitTexMng!", __LINE__);
    BuildTextureMng(m_RadarTexMng, gfx, "Radar.idx", 0, "Falied to Build m_RadarTexMng!", __LINE__);
    BuildTextureMng(m_UITexMng, gfx, "UI.idx", 0, "Falied to Build m_UITexMng!", __LINE__);
    BuildTextureMng(m_ShellTexMng, g_PathMng.GetRegionGfxPath(), "Shell.idx", 0, "Falied to Build m_ShellTexMng!",
                    __LINE__);
    BuildTextureMng(m_TerrainTexMng, gfx, "Terrain.idx", static_cast<DWORD>(COption::IsSceneTexLow()),
                    "Falied to Build m_TerrainTexMng!", __LINE__);
    char textureSets[kDevicePathSize];
    JoinPathText(textureSets, sizeof(textureSets), gfx, "SkTextureSet.idx");
    if (Step(m_SkeletonTextureSetLib.Load(textureSets, 0, 1, 1, 1), "Falied to Build m_SkeletonTextureSetLib!",
             __LINE__) >= 0)
        m_SkeletonTextureSetLib.PrepareReadDataFromFile();
    const DWORD chaReduce = COption::GetChaTexReduce();
    BuildTextureMng(m_SkeletonTexMng, gfx, "SkTexture.idx", chaReduce, "Falied to Build m_SkeletonTexMng!", __LINE__,
                    chaReduce >= 5 ? 1 : 4 - chaReduce);
    CSkeletonTextureSetLib::SetSkeletonTextureMng(&m_SkeletonTexMng);

    Step(m_ShadowBrush.Build(device, 64, 64), "Falied to Build m_ShadowBrush!", __LINE__);
    Step(m_DrawTools.Build(device), "Falied to Build m_DrawTools!", __LINE__);

    CGfxFont* font = GetGlbFont();
    // No line spacing of its own: lines stand the interface's line gap apart, as its windows measure them.
    Step(m_gfxText.Create(device, font, 256, 0, 128, 8192), "Falied to Create m_gfxText!", __LINE__);
    IConsole* console = g_pGlbData ? g_pGlbData->m_pGlbConsole : nullptr;
    Step(m_ConsoleUI.Create(device, kConsoleLines, console, font, nullptr, &m_gfxText), "Falied to Create m_ConsoleUI!",
         __LINE__);

    m_SceneMng.Build(static_cast<uint8_t>(g_CfgMirvane.m_Game.g_MaxNumClientScenes & 0xFF));

    if (gpGameApp) gpGameApp->UpdateDeviceText();
    ComPrintf(u"----------------------------------------");
    // The game's name as the window's title gives it.
    ComPrintf(u"Welcome to %s", gpGameApp ? gpGameApp->GetVersionText() : u"");
    ComPrintf(u"----------------------------------------");
    ComPrintf(u" ");
    if (gpGameApp) ComPrintf(u"%s", gpGameApp->GetVersionText());
    ComPrintf(u"ADAPTER: %s", Vantor_GetAdapterInfoW());
    ComPrintf(u"DEVICE:  %s", Vantor_GetCurrDeviceType() == D3DDEVTYPE_HAL ? u"HAL" : u"REF");
    ComPrintf(u"----------------------------------------");
    ComPrintf(u" ");
    if (console)
    {
        // Read from the data folder; a missing one is named by its file name alone.
        console->ExecConfig("AUTOEXEC.cfg");
    }

    Step(m_ShaderLightMng.Build(), "Falied to Build m_ShaderLightMng!", __LINE__);

    SBUILDUIDRIVER ui{Vantor_GetDevice(), &m_gfxText, font};
    if (!m_UIServer.svrInitializeServer(&ui))
    {
        LogDeviceStep(E_FAIL, "Falied to Build  UIServer!", __LINE__);
        if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_QUIT);
        return 1;
    }
    return 0;
}

HRESULT CDeviceData::BuildMeshLibraries()
{
    const DWORD format = GetTexFormatSetting();
    char meshes[kDevicePathSize];
    char textures[kDevicePathSize];
    const DWORD sceneReduce = COption::GetSceneTexReduce();
    TEXTURE_CONFIG scene;
    scene.dwReduce = sceneReduce;
    scene.dwMipLevels = sceneReduce >= 3 ? 1 : 3 - sceneReduce;
    scene.dwFormat = format;
    const DWORD vbMode = g_CfgMirvane.m_Graphic.r_TRESSUseVB ? 1 : 2;
    JoinPathText(meshes, sizeof(meshes), g_PathMng.GetMeshPath(), "MeshLib.idx");
    HRESULT hr = E_FAIL;
    if (g_CfgMirvane.m_Graphic.r_TressMngUseTexLib)
    {
        JoinPathText(textures, sizeof(textures), g_PathMng.GetGfxPath(), "Mesh.idx");
        hr = m_SceneTressLib.BuildUseTextureIndexLib(meshes, textures, &scene, vbMode);
    }
    else
    {
        // Textures kept as loose files under the graphics mesh folder have no reader here:
        // the meshes draw untextured.
        hr = m_SceneTressLib.Build(meshes, nullptr, &scene, vbMode);
    }
    if (Step(hr, "Falied to Build m_SceneTressLib!", __LINE__) >= 0) m_SceneTressLib.PrepareReadDataFromFile();

    TEXTURE_CONFIG effect;
    effect.dwReduce = static_cast<DWORD>(COption::IsSceneTexLow());
    effect.dwFormat = format;
    JoinPathText(meshes, sizeof(meshes), g_PathMng.GetMeshPath(), "EffectTress.idx");
    JoinPathText(textures, sizeof(textures), g_PathMng.GetGfxPath(), "Effect.idx");
    hr = Step(m_EffectTressLib.BuildUseTextureIndexLib(meshes, textures, &effect, vbMode),
              "Falied to Build m_EffectTressLib!", __LINE__);
    if (FAILED(hr)) return hr;
    m_EffectTressLib.PrepareReadDataFromFile();
    return S_OK;
}

HRESULT CDeviceData::StartEffectLibrary()
{
    STressEffectInit init;
    if (const CGameEye* eye = CGameEye::GetEye())
    {
        init.pMatFaceMe = &eye->GetWorldMatrixFaceMe();
        init.pMatVertical = &eye->GetWorldMatrixVertical();
    }
    init.pMeshMng = &m_EffectTressLib;
    init.pEffectLib = g_pGlbData ? g_pGlbData->m_pTressEffectLib : nullptr;
    init.pTrailLib = g_pGlbData ? g_pGlbData->m_pTrailResLib : nullptr;
    init.pTextureMng = m_EffectTressLib.GetTextureMng();
    g_SysGobals.pEffectTexMng = init.pTextureMng;
    return Step(InitTressEffectDll(&init), "InitTressEffectDll failed!", __LINE__);
}

HRESULT CDeviceData::InvalidateDeviceObjects()
{
    if (!m_pDevice) return 0;  // nothing made, or already deleted
    m_UIServer.svrGetUIDriver().OnLostDevice();
    g_AviMng.InvalidateDeviceObjects();
    HRESULT last = 0;
    auto tested = [&last](HRESULT hr, const char* message, int line) { last = Step(hr, message, line); };
    if (CChecker* checker = CChecker::GetChecker())
    {
        last = checker->OnLostDevice();
        if (FAILED(last))
            OutputBadlyError(kControllerErrorCode, kDeviceDataSource, __LINE__, "Falied to Invalidate GetChecher()");
    }
    tested(m_SceneMng.Invalidate(), "Falied to Invalidate m_SceneMng!", __LINE__);
    CTextureMng* const managers[] = {&m_RadarTexMng,   &m_UITexMng,    &m_PortraitTexMng,
                                     &m_TerrainTexMng, &m_ShellTexMng, &m_SkeletonTexMng};
    // Meshes keep their vertices in memory and a built manager's textures outlive a reset in
    // this device layer: nothing to invalidate, and an unbuilt one is passed over without a
    // line.
    for (CTextureMng* mng : managers)
        if (mng->IsBuilt()) last = S_OK;
    tested(m_gfxText.Invalidate(), "Falied to Invalidate m_gfxText!", __LINE__);
    tested(m_ConsoleUI.Invalidate(), "Falied to Invalidate m_ConsoleUI!", __LINE__);
    if (m_pCursorManager) m_pCursorManager->Release();
    if (m_pGod) tested(m_pGod->Invalidate(), "Falied to Invalidate m_pGod!", __LINE__);
    if (CSkyPlane* sky = CSkyPlane::GetSkyPlane()) tested(sky->Invalidate(), "Falied to Invalidate SKY!", __LINE__);
    m_SceneMng.Invalidate();
    if (CSkeletonMng* skeletons = CSkeletonMng::s_pSkeletonMng) skeletons->GetMeshDataMng()->Invalidate();
    return FAILED(last) ? 1 : last;
}

HRESULT CDeviceData::RestoreDeviceObjects()
{
    if (!m_pDevice) return 0;
    m_UIServer.svrGetUIDriver().OnResetDevice();
    g_AviMng.RestoreDeviceObjects(m_pDevice);
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    if (gpGameApp && !gpGameApp->IsWindowed())
    {
        SetWindowPos(gpGameApp->GetMainWnd(), HWND_NOTOPMOST, 0, 0, Vantor_GetWinCxByRes(res),
                     Vantor_GetWinCyByRes(res), SWP_DEFERERASE);
    }
    if (CChecker* checker = CChecker::GetChecker(); checker && FAILED(checker->OnResetDevice()))
        OutputBadlyError(kControllerErrorCode, kDeviceDataSource, __LINE__, "Falied to Restore GetChecher");
    Vantor_GetSDBackBuff(&m_BackBuffer);
    Step(m_SceneMng.Restore(), "Falied to Restore m_SceneMng!", __LINE__);
    if (m_pDevice)
    {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        m_pDevice->SetTransform(D3DTS_WORLD, &identity);
    }
    if (m_pCursorManager && m_pCursorManager->Build(nullptr, nullptr) < 0)
        LogDeviceStep(E_FAIL, "Falied to Build m_CursorTexMng!", __LINE__);
    Step(m_gfxText.Restore(), "Falied to Restore m_gfxText!", __LINE__);
    m_ConsoleUI.Restore();
    const int width = static_cast<int>(m_BackBuffer.Width);
    const int height = static_cast<int>(m_BackBuffer.Height);
    m_ConsoleUI.SetBoard(5, 50, width - 5, 50 + height * 4 / 5);
    if (m_pGod) Step(m_pGod->Restore(), "Falied to Restore m_pGod!", __LINE__);
    m_RSMng.SetState(RS_STATE_DEFAULT, 0);
    m_SceneMng.Restore();
    if (CSkyPlane* sky = CSkyPlane::GetSkyPlane()) Step(sky->Restore(), "Falied to Restore SKY!", __LINE__);
    LoadingWorker_OnDeviceRestored();
    if (m_SceneMng.IsBuilt()) m_SceneMng.UpdateSceneTerrainLightTex();
    if (CSkeletonMng* skeletons = CSkeletonMng::s_pSkeletonMng) skeletons->GetMeshDataMng()->Restore();
    return 0;
}

int CDeviceData::s_bCommonEffectsPreloaded = 0;

namespace
{
// The global data counts as registered once its build has published its members.
bool GlbDataRegistered()
{
    return g_pGlbData && g_pGlbData->IsBuilt();
}

template <class F>
void ForEachCommonEffect(F&& f)
{
    const std::vector<SGameEffectKey>& keys = GameEffectKeys();
    int done = 0;
    for (const SGameEffectKey& key : keys)
    {
        if (done == CDeviceData::kCommonEffectCount) break;
        if (!key.id) continue;
        f(g_CfgMirvane.m_Graphic.*key.id);
        ++done;
    }
}
}  // namespace

void CDeviceData::PreloadCommonEffects()
{
    if (s_bCommonEffectsPreloaded || !GlbDataRegistered()) return;
    ForEachCommonEffect([](DWORD id) { TressEffect_QueryEffect3dResByID(id); });
    s_bCommonEffectsPreloaded = 1;
}

void CDeviceData::ReleaseCommonEffects()
{
    if (!GlbDataRegistered()) return;
    ForEachCommonEffect([](DWORD id) { TressEffect_ReleaseEffect3dResByID(id); });
}

void CDeviceData::DeleteDeviceObjects()
{
    ReleaseCommonEffects();
    for (CMeshAniMng* meshes : {&m_SceneTressLib, &m_EffectTressLib})
    {
        meshes->UnloadAllMeshes();
        meshes->CleanUp();
    }
    CTextureMng* const managers[] = {&m_RadarTexMng,   &m_UITexMng,    &m_PortraitTexMng,
                                     &m_TerrainTexMng, &m_ShellTexMng, &m_SkeletonTexMng};
    for (CTextureMng* mng : managers) mng->CleanUp();
    m_SkeletonTextureSetLib.CleanUp();
    if (CSkeletonTextureSetLib::GetSkeletonTextureMng() == &m_SkeletonTexMng)
        CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
    if (m_SceneMng.IsBuilt()) m_SceneMng.Release();
    m_gfxText.Release();
    m_ConsoleUI.Release();
    m_DrawTools.Release();
    m_ShadowBrush.Release();
    delete m_pGod;
    m_pGod = nullptr;
    m_ShaderLightMng.Release();
    m_UIServer.svrGetUIDriver().Release();
    m_pDevice = nullptr;
}

void CDeviceData::ClearCaches()
{
    for (CMeshAniMng* meshes : {&m_SceneTressLib, &m_EffectTressLib})
        if (meshes->IsUsingCache()) meshes->ClearCache(1);
    for (CTextureMng* textures : {&m_TerrainTexMng, &m_SkeletonTexMng})
        if (textures->IsUsingCache()) textures->ClearCache();
    if (m_SceneMng.IsBuilt()) m_SceneMng.ShrinkPool(1);
}

HRESULT CDeviceData::CreateGod()
{
    m_pGod = new (std::nothrow) CGod();
    return 0;
}

D3DXMATRIX* CDeviceData::BuildWorldMatrix(D3DXMATRIX* out, const D3DXVECTOR3* pos, const D3DXVECTOR3* up,
                                          const D3DXVECTOR3* dir, float scale)
{
    const D3DXVECTOR3 eye(0.0f, 0.0f, 0.0f);
    D3DXMATRIX look;
    D3DXMatrixLookAtLH(&look, &eye, dir, up);
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, scale, scale, scale);
    D3DXMatrixMultiply(out, &look, &scaling);
    out->_41 = pos->x;
    out->_42 = pos->y;
    out->_43 = pos->z;
    return out;
}

void CDeviceData::BeginOrtho2D(IDirect3DDevice8* device)
{
    D3DXMATRIX proj;
    D3DXMatrixOrthoLH(&proj, static_cast<float>(GetResWinCx()), static_cast<float>(GetResWinCy()), 5.0f, 500.0f);
    const D3DXVECTOR3 eye(0.0f, 0.0f, -100.0f);
    const D3DXVECTOR3 at(0.0f, 0.0f, 1.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    device->GetTransform(D3DTS_VIEW, &m_matSavedView);
    device->GetTransform(D3DTS_PROJECTION, &m_matSavedProj);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &proj);
}

void CDeviceData::EndOrtho2D(IDirect3DDevice8* device)
{
    device->SetTransform(D3DTS_VIEW, &m_matSavedView);
    device->SetTransform(D3DTS_PROJECTION, &m_matSavedProj);
}

void CDeviceData::FillSysGlobals(SMirvaneSysGobals& globals)
{
    globals.pTextDevice = &m_gfxText;
    globals.pDrawTools = &m_DrawTools;
    globals.pRadarTexMng = &m_RadarTexMng;
    globals.pPortraitTexMng = &m_PortraitTexMng;
    globals.pUITexMng = &m_UITexMng;
    globals.pShellTexMng = &m_ShellTexMng;
    globals.pTerrainTexMng = &m_TerrainTexMng;
    globals.pSceneMeshMng = &m_SceneTressLib;
    globals.pEffectMeshMng = &m_EffectTressLib;
}
