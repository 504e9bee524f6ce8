#pragma once
// CDeviceData: the keeper of the client's Direct3D device objects. The 3D library calls it
// when the device is created, lost and reset: every object is created once, invalidated
// before a reset and restored after it, in one fixed order, with one log line per failure.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "system/core/ConsoleUI.h"
#include "system/env/RSMng.h"
#include "system/env/ShaderLightMng.h"
#include "system/env/ShadowBrush.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "ui/core/UIServer.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor/VantorDevObjMng.h"
#include "win32/types.h"

struct SMirvaneSysGobals;

class CCursorManager;
class CGod;
class CMainMenuData;

class CDeviceData : public CVantorDevObjMng
{
public:
    CDeviceData();
    ~CDeviceData() override;
    CDeviceData(const CDeviceData&) = delete;
    CDeviceData& operator=(const CDeviceData&) = delete;

    // E_FAIL for a pure device (0x10) or without alpha textures; a vertex shader below 1.1
    // only with software vertex processing (0x20).
    HRESULT ConfirmDevice(D3DCAPS8* caps, DWORD behaviour, D3DFORMAT format) override;
    // 0; 1 when the UI server cannot be built (the program is sent to the quit state); the
    // failure of the effect mesh library's build or of the effect library's start, which ends
    // the creation there.
    HRESULT InitDeviceObjects(IDirect3DDevice8* device) override;
    // 0.
    HRESULT RestoreDeviceObjects() override;
    // 1 when its last tested step failed, else that step's result.
    HRESULT InvalidateDeviceObjects() override;
    void DeleteDeviceObjects();
    // Drops the caches the in-game module leaves behind.
    void ClearCaches();
    // Makes the sky and weather controller; 0 also when it cannot be made.
    HRESULT CreateGod();

    // The common effects: the first kCommonEffectCount effect ids of the graphic configuration,
    // in key order. The preload asks the effect library for each once per program run, while the
    // global data is registered; the release gives them back and leaves the run's mark.
    static constexpr int kCommonEffectCount = 40;
    static void PreloadCommonEffects();
    static void ReleaseCommonEffects();
    // Set by the first preload of the run.
    static int s_bCommonEffectsPreloaded;

    IDirect3DDevice8* GetDevice() const { return m_pDevice; }

    // The members the system library's globals name (run mode and the global data's fields
    // are left to the caller).
    void FillSysGlobals(SMirvaneSysGobals& globals);

    // The look-at matrix from the origin along `dir` with `up`, scaled by `scale`, moved to
    // `pos`. Uses no field of the device data.
    static D3DXMATRIX* BuildWorldMatrix(D3DXMATRIX* out, const D3DXVECTOR3* pos, const D3DXVECTOR3* up,
                                        const D3DXVECTOR3* dir, float scale);
    // Saves the device's view and projection and sets a screen-sized orthographic view of the
    // configured resolution; EndOrtho2D puts the saved ones back.
    void BeginOrtho2D(IDirect3DDevice8* device);
    void EndOrtho2D(IDirect3DDevice8* device);

    CClientSceneMng m_SceneMng;
    CTextureMng m_RadarTexMng;
    CTextureMng m_UITexMng;
    CTextureMng m_PortraitTexMng;
    CTextureMng m_TerrainTexMng;
    CTextureMng m_ShellTexMng;
    CTextureMng m_SkeletonTexMng;
    CSkeletonTextureSetLib m_SkeletonTextureSetLib;
    CUIServer m_UIServer;
    CMeshAniMng m_SceneTressLib;
    CMeshAniMng m_EffectTressLib;
    CGfxTextDevice3D m_gfxText;
    CConsoleUI m_ConsoleUI;
    CRSMng m_RSMng;
    D3DCAPS8 m_Caps{};
    D3DSURFACE_DESC m_BackBuffer{};
    CCursorManager* m_pCursorManager = nullptr;
    CMirvaneDrawTools m_DrawTools;
    CShadowBrush m_ShadowBrush;
    CGod* m_pGod = nullptr;
    CShaderLightMng m_ShaderLightMng;
    CMainMenuData* m_pMenuData = nullptr;

private:
    // The scene and effect mesh libraries; the effect library's failure.
    HRESULT BuildMeshLibraries();
    // Starts the effect library on the effect meshes and the global data's effect and trail
    // libraries; its result.
    HRESULT StartEffectLibrary();

    IDirect3DDevice8* m_pDevice = nullptr;
    D3DXMATRIX m_matSavedView{};
    D3DXMATRIX m_matSavedProj{};
};

// 1 when the device supports the configured texture format; copied into every texture
// configuration.
extern int32_t g_bTexFormatSupported;
// The format setting of the texture configurations: the configured texture format when the
// device supports it, else 0 (the default format).
DWORD GetTexFormatSetting();
