#pragma once
// The client's scene: a scene that also owns what one map needs on the client: the streamed
// terrain, the waters, the scene lights and fog, the light-texture blender, the terrain
// shadow receiver, the shatter places, spindrift, the ornamental bird and fish groups, the
// radar pictures and the block groups. The scene-loading worker creates
// and builds it from the map file; the client scene manager attaches it, streams its blocks
// (ClipScene) and hands it back to the worker to be unloaded.

#include <cstdint>
#include <functional>
#include <memory>

#include "d3d8/D3D8.h"
#include "system/env/SceneLightMng.h"
#include "system/env/TextureBlender.h"
#include "system/scene/Scene.h"
#include "vantor/BillboardMng.h"
#include "vantor/Bounds.h"
#include "vantor/DynamicTerrain.h"
#include "vantor/FogPara.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CBirdsGroup;
class CFishGroup;
class CGameEye;
class CGameWater;
class CGraphicEffectPlayer;
class CMBGroupMng;
class CSceneRadarMng;
class CScreenFX;
class CFreeFireMngBase;
class COrnamentalObjGroup;
class CShaderLight;
class CShatterMng;
class CSpindriftMng;
class CTerrShadowReceiver;
class CTexture;
struct SLoadingMapInfo;
struct SMapPoolPointer;
template <class Group>
class COrnamentalObjMng;

// Whether UpdateShaderLightCntx replaces a context's light 0 (1 at start).
extern int gbForceUpdateShadowLight;

class CClientScene : public CScene
{
public:
    // The cotangent of the shadow light's elevation until a light part says otherwise.
    static constexpr float kDefaultSunLightDirCtanAngle = 1.1301100f;

    CClientScene();
    ~CClientScene() override;

    // Keeps the device and the manager's terrain pools; once, before Build.
    void Init(IDirect3DDevice8* device, STerrainPool* pools);
    // Builds the scene from its map file (on the loading worker). S_OK, E_FAIL for a scene
    // id the scene library does not know, E_OUTOFMEMORY, or the failing step's result; a
    // failed build leaves the scene as constructed.
    HRESULT Build(const SMapPoolPointer* pools, DWORD sceneID, uint8_t sceneIndex, SLoadingMapInfo* info);
    void Release() override;
    CGameEye* GetEye() const override { return m_pEye; }
    void SetEye(CGameEye* eye) { m_pEye = eye; }

    // Light 0 of the context becomes the character shadow light (its in-shadow form under
    // the sun's shadow at (x, z)); E_FAIL for a null context, else 0.
    virtual HRESULT UpdateShaderLightCntx(CShaderLight* context, float x, float z, DWORD crid);

    // --- frame logic
    // 1 without a server count or a player limit, else whether count + 16 < the limit.
    int IsCanAddPlayer() const override;
    void LogicFrame() override;
    // Run every logic frame, also while the scene is not the active one.
    void LogicFrameAllways();
    void LocalFrameMove(int n);
    // Waters: the terrain's wave under a point, its wave clock, every water's texture frame
    // (application time) and their drawing (ClientSceneWater.cpp).
    void InquireWaterWave(float& a, float& b, float& c, float x, float z);
    void FrameMoveWater();
    void UpdateWaterFrames();
    HRESULT RenderWater();
    // Deactivation kills the ordinary objects when the kill switch is set.
    void OnActive(int active) override;
    HRESULT ActiveObj(DWORD crid, int bActive) override;
    HRESULT Invalidate() override;
    HRESULT Restore() override;
    // Every object's shadow deleted and made again for the current shadow level.
    void OnShadowLevelChanged();
    HRESULT UpdateObjShadow();
    // The shadows of the visible blocks (results OR-ed), then those of the visible air objects
    // of type 2102 (each result replaces the running one). 0 without a map.
    HRESULT RenderObjShadow();
    // --- render passes (ClientSceneRender.cpp); negative on failure
    // The shatter places, the near bird groups in the birds' view, the near fish groups, then
    // the visible blocks (results OR-ed), stalls and the visible air objects with depth test
    // and writes on.
    HRESULT RenderSceneObj();
    HRESULT RenderSceneObjEffect();
    // Runs `draw` in the birds' view: the game eye's projection out to the sky's size and the
    // current scene's fog starting at once over the sky's half size; the fog, the projection
    // and an identity world afterwards. The draw's result.
    HRESULT RenderInBirdsView(const std::function<HRESULT()>& draw);
    // The last call's result.
    HRESULT RenderSceneObjTressEffect();
    // The marker at every valid, enabled link exit whose block is visible. 0.
    HRESULT RenderOutPort(CGraphicEffectPlayer* marker);
    DWORD GetLastOutPorts() const { return m_dwLastOutPorts; }
    HRESULT RenderGroundSpot();
    HRESULT RenderObjCircle();
    // Debug views.
    HRESULT RenderBoundTree();
    HRESULT RenderBoundCircle();
    // 1 without an eye.
    HRESULT RenderFrustum();
    // 1 without a zone, 0 otherwise: zone k lifted 0.04 k in 0xA000FF00 + 112 k.
    HRESULT RenderZone();

    // The terrain blocks the eye sees; the terrain's extern-visible record when other maps'
    // blocks are among them, else null.
    const SDTExternVisibleBlocks* UpdateTerrainVisibleState(CGameEye* eye);
    void UpdateLocalVisibleState();
    // The terrain light texture blended from the header's two light textures by the sky's
    // terrain light level: 1, or 0 without both textures.
    int UpdateTerrainLightTex(float);
    HRESULT ApplyFog();
    void SetOutOfFrustumMode(int on);

    // --- queries
    // Null outside left <= x < right, bottom < z < top, or for a block without water.
    CGameWater* GetWater(float x, float z) const;
    float GetWaterAltitude(uint8_t id) const;
    // The sun-shadow bit (0x40) of the unit's extended flags; 0 without a map or outside.
    int IsInSunShadow(float x, float z) const;
    // Dynamic, grid and air faces and twice the surface faces.
    DWORD GetVisibleFaceNum() const
    {
        const SVisibleCount& c = m_VisibleCount;
        return c.m_dwNumDynamicFaces + c.m_dwNumGridFaces + c.m_dwNumAirFaces + 2 * c.m_dwNumSurfaceFaces;
    }
    DWORD GetVisibleBlockNum() const { return m_VisibleCount.m_dwNumMBs; }
    // The shadow level the display frames last saw (-1 before the first).
    static int GetSeenShadowLevel() { return s_nSeenShadowLevel; }

    // --- streaming
    // The logic frame's clip check: a pass once the player has moved far enough, then the
    // linked scenes that left the view go back to the worker.
    void ClipSceneLogic();
    // A clip pass around the world position; a negative range takes the configured one.
    void ForceClipScene(float x, float z, float range);
    // Hands block (x, z) of this map to the current scene's terrain.
    void AttachBlock(int blockX, int blockZ);
    // Where this scene is drawn beside the current one: world, unit (floor) and block (unit
    // offset / 4, truncated) offsets.
    void SetRemoteOffset(float x, float z);
    const VANTORPOINT2& GetRemoteOffset() const { return m_RemoteOffset; }
    float GetRemoteOffsetX() const { return m_RemoteOffset.x; }
    float GetRemoteOffsetZ() const { return m_RemoteOffset.z; }
    int GetMBRemoteOffsetX() const { return m_nMBRemoteOffsetX; }
    int GetMBRemoteOffsetZ() const { return m_nMBRemoteOffsetZ; }
    int GetMURemoteOffsetX() const { return m_nMURemoteOffsetX; }
    int GetMURemoteOffsetZ() const { return m_nMURemoteOffsetZ; }
    int GetLastClipX() const { return m_nLastClipX; }
    int GetLastClipZ() const { return m_nLastClipZ; }

    // --- accessors
    DWORD GetWorkerIndex() const { return m_dwWorkerIndex; }
    void SetWorkerIndex(DWORD index) { m_dwWorkerIndex = index; }
    void SetSvrPlayerCount(int count) { m_nSvrPlayerCount = count; }
    int GetSvrPlayerCount() const { return m_nSvrPlayerCount; }
    float GetSunLightDirCtanAngle() const { return m_fSunLightDirCtanAngle; }
    DWORD GetRadarBKID() const { return m_dwRadarBKID; }
    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    STerrainPool* GetTerrainPoolSet() const { return m_pTerrainPoolSet; }
    CSceneLightMng& GetLightMng() { return m_LightMng; }
    SFogPara* GetFogPara() { return &m_FogPara; }
    SBoundBox* GetBoxWorld() { return &m_BoxWorld; }
    CDynamicTerrain* GetTerrain() const { return m_pTerrain; }
    CTerrShadowReceiver* GetTerrShadowReceiver() const { return m_pTerrShadowReceiver; }
    // The blender's blend texture.
    CTexture* GetTerrainLightTex();
    CTextureBlender& GetTextureBlender() { return m_TextureBlender; }
    CBillboardMng& GetBillboardMng1() { return m_BillboardMng1; }
    CBillboardMng& GetBillboardMng2() { return m_BillboardMng2; }
    CGameWater* GetWaterByIndex(int i) const { return m_ppWaters ? m_ppWaters[i] : nullptr; }
    int GetNumWaters() const { return m_yNumWaters; }
    int IsHaveWater() const { return m_ppWaters ? 1 : 0; }
    // The first water of the id; null without one.
    CGameWater* GetWater(uint8_t id) const;
    int IsOutOfFrustumMode() const { return m_bOutOfFrustumMode; }
    CSceneRadarMng* GetRadarMapMng() const { return m_pRadarMapMng; }
    // The map file's client travel areas (part 14); null without.
    CTravelAreaMng* GetClientNPCTravelAreaMng() const { return m_pClientNPCTravelAreaMng; }
    CFreeFireMngBase* GetFreeFireMngBase() const { return m_pFreeFireMng; }
    // The scene's screen effects (fades, wide-screen bars); none after construction.
    CScreenFX* GetScreenFX() const { return m_pScreenFX; }
    CMBGroupMng* GetMBGroupMng() const { return m_pMBGroupMng; }
    SVisibleCount* GetVisibleCount() { return &m_VisibleCount; }
    // The map file's shatter places, spindrift and ornamental groups; null without their part.
    CShatterMng* GetShatterMng() const { return m_pShatterMng; }
    CSpindriftMng* GetSpindriftMng() const { return m_pSpindriftMng; }
    COrnamentalObjMng<CBirdsGroup>* GetBirdsGroupMng() const { return m_pBirdsGroupMng; }
    COrnamentalObjMng<CFishGroup>* GetFishGroupMng() const { return m_pFishGroupMng; }
    // An ornamental group is stepped and drawn while the local player is nearer to its centre
    // than its visible range plus its radius (always without a checker or a player).
    static int IsGroupNearPlayer(COrnamentalObjGroup* group);

    // The terrain shadow receiver made (or deleted).
    void CreateShadow();
    void DeleteShadow();

    // The terrain's light-texture query: the light texture of the scene of the id and the
    // shadow matrix of its receiver, 1; 0 and nulls for a scene not built or without one.
    static int QueryTerrainLightTexture(DWORD sceneID, CTexture** texture, const D3DXMATRIX** matrix);

private:
    void FrameMoveSceneObj(int n, SVisibleCount* count);
    void UpdateUnitVisible();

    inline static int s_nSeenShadowLevel = -1;

    // One clip pass centred on block (blockX, blockZ).
    void ClipScene(int blockX, int blockZ, float range, int useOutlying);
    void AttachExternOutlying(float outlyingRange);
    // The terrain that takes this scene's blocks: its own when it is current, else the
    // current scene's (null without one).
    CDynamicTerrain* TargetTerrain(CClientScene** target) const;
    // Frees what a build made (also a build that failed half-way).
    void ReleaseBuilt();
    HRESULT FailBuild(HRESULT hr);
    // The water part of the map file: one built water per record.
    HRESULT BuildWaters(IVirtualFile* file);
    HRESULT BuildTerrain(const SLoadingMapInfo* info);
    template <class Reader>
    HRESULT ReadPart(IVirtualFile* file, int part, Reader&& reader);
    // Creates the group list of a non-empty part and reads it.
    template <class Group>
    HRESULT ReadGroups(IVirtualFile* file, int part, COrnamentalObjMng<Group>*& groups);

    CGameEye* m_pEye = nullptr;
    int32_t m_nSvrPlayerCount = -1;
    int32_t m_nLastClipX = -1000;
    int32_t m_nLastClipZ = -1000;
    DWORD m_dwWorkerIndex = 0;
    IDirect3DDevice8* m_pDevice = nullptr;
    CBillboardMng m_BillboardMng1;
    CBillboardMng m_BillboardMng2;
    float m_fSunLightDirCtanAngle = kDefaultSunLightDirCtanAngle;
    STerrainPool* m_pTerrainPoolSet = nullptr;
    DWORD m_dwRadarBKID = 0xFFFFFFFFu;
    SVisibleCount m_VisibleCount;
    CSceneLightMng m_LightMng;
    SFogPara m_FogPara;
    CDynamicTerrain* m_pTerrain = nullptr;
    CGameWater** m_ppWaters = nullptr;
    uint8_t m_yNumWaters = 0;
    DWORD m_dwLastOutPorts = 0;
    int32_t m_bOutOfFrustumMode = 0;
    CTerrShadowReceiver* m_pTerrShadowReceiver = nullptr;
    SBoundBox m_BoxWorld;
    VANTORPOINT2 m_RemoteOffset{0.0f, 0.0f};
    int32_t m_nMBRemoteOffsetX = 0;
    int32_t m_nMBRemoteOffsetZ = 0;
    int32_t m_nMURemoteOffsetX = 0;
    int32_t m_nMURemoteOffsetZ = 0;
    CTextureBlender m_TextureBlender;
    CSceneRadarMng* m_pRadarMapMng = nullptr;
    // Made and destroyed through the free-fire builder.
    CFreeFireMngBase* m_pFreeFireMng = nullptr;
    CScreenFX* m_pScreenFX = nullptr;  // not owned
    CMBGroupMng* m_pMBGroupMng = nullptr;
    CTravelAreaMng* m_pClientNPCTravelAreaMng = nullptr;
    CShatterMng* m_pShatterMng = nullptr;
    CSpindriftMng* m_pSpindriftMng = nullptr;
    COrnamentalObjMng<CBirdsGroup>* m_pBirdsGroupMng = nullptr;
    COrnamentalObjMng<CFishGroup>* m_pFishGroupMng = nullptr;
    // The header's two light textures are held from the build to the release.
    DWORD m_dwHeldLightTextures[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};

public:
    // The scene's own camera limits: the game camera takes them over its settings when set.
    int IsPitchLimit() const { return m_bPitchLimit; }
    float GetMinPitch() const { return m_fMinPitch; }
    float GetMaxPitch() const { return m_fMaxPitch; }
    int IsZoomLimit() const { return m_bZoomLimit; }
    float GetMinZoom() const { return m_fMinZoom; }
    float GetMaxZoom() const { return m_fMaxZoom; }
    void SetPitchLimit(int on, float minPitch, float maxPitch)
    {
        m_bPitchLimit = on;
        m_fMinPitch = minPitch;
        m_fMaxPitch = maxPitch;
    }
    void SetZoomLimit(int on, float minZoom, float maxZoom)
    {
        m_bZoomLimit = on;
        m_fMinZoom = minZoom;
        m_fMaxZoom = maxZoom;
    }

private:
    int32_t m_bPitchLimit = 0;
    float m_fMinPitch = 0.0f;
    float m_fMaxPitch = 0.0f;
    int32_t m_bZoomLimit = 0;
    float m_fMinZoom = 0.0f;
    float m_fMaxZoom = 0.0f;
};
