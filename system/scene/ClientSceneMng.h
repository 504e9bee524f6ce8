#pragma once
// The client's scene manager: a small table of loaded client scenes, one of them current. It
// asks the scene-loading worker to load and unload scenes, attaches the scenes the worker
// built, switches the current scene when the player enters another map (camera, player
// object, neighbouring linked scenes), keeps the time of day, deals with the worker's results
// within a frame budget, and owns the shared resources of the client world (terrain pools,
// fake HDR, the renderable-object list, the click marker, the waters' cube environment and
// ripple texture).

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "system/env/sky/SkyPlane.h"
#include "system/scene/PlayerPositionMarker.h"
#include "system/scene/RenderableObjManager.h"
#include "system/scene/SceneMng.h"
#include "vantor/DynamicTerrain.h"
#include "win32/types.h"

class CClientScene;
class CFakeHDRRender;
class CGraphicEffectPlayer;
class COutlyingTerrain;
class CTexture;
class CWaterCubeEnv;
enum ENUM_ENTERROOM_FROM_MODE : int32_t;
namespace Vantor
{
class CShaderWater_Tex;
}

class CClientSceneMng : public CSceneMng
{
public:
    // The scene that enters (message 18102): first parameter 1 on success, 0 on failure.
    static constexpr WORD kSysMsgSceneEntered = 18102;
    static constexpr WORD kSysMsgCharacterRequest = 18106;
    // Over-budget calls after which results are no longer checked four at a time.
    static constexpr DWORD kOverBudgetRun = 1000;
    static constexpr DWORD kResultsPerTimeCheck = 4;

    CClientSceneMng();
    ~CClientSceneMng() override;

    HRESULT Build(uint8_t slotCount) override;
    void Release() override;

    // Asks the worker to build the scene's map: S_FALSE when the scene is loaded already.
    HRESULT ClientLoadScene(DWORD sceneID, int bEnter, float* pX, float* pZ, ENUM_ENTERROOM_FROM_MODE from);
    // The server moves the player into a scene.
    HRESULT PlayerEnterScene(DWORD sceneID, float x, float z, ENUM_ENTERROOM_FROM_MODE from);
    // Puts a built scene into the table (and makes it current when it is entered).
    HRESULT AttachLoadedScene(CScene* scene, int bEnter, float* pX, float* pZ, DWORD replaceID,
                              ENUM_ENTERROOM_FROM_MODE from);
    HRESULT UnloadScene(uint8_t slot);
    using CSceneMng::UnloadScene;
    HRESULT UnloadAllScene() override;
    // Every map slot of the worker given up at once.
    void UnLoadAllScene_Task();

    void LogicFrame() override;
    void FrameMove(int n);

    void UpdateTime(float fTime, float fSpeed, int bWeather, float fDayStart);
    void GetTime(float& fTime, float& fSpeed, int& bWeather) const;
    void SetDayNightChangeSpeed(int n);
    // The weather switch the last UpdateTime chose.
    int GetWeatherOn() const { return m_bWeatherOn; }

    void UpdateVisibleState(int bApplyTransforms);
    void UpdateAllMapDynamicLoadObj();
    // Every built scene with a map blends its terrain light texture again (or its light
    // manager takes the character shadow light level).
    void UpdateSceneTerrainLightTex();
    void UpdateChaShadowLight(uint8_t level);
    int IsCanUpdateDiffuseInfo(DWORD cost);
    DWORD GetDiffuseUpdateCost() const { return m_dwDiffuseUpdateCost; }
    void ResetDiffuseUpdateCost() { m_dwDiffuseUpdateCost = 0; }

    void ShrinkPool(int bAll);
    void PushQueryTerrainTexture(uint16_t id) { m_QueryTerrainTextures.push_back(id); }
    // The same on the registered manager when it is a client one.
    static void PushQueryTerrainTextureOf(uint16_t id);
    const std::vector<uint16_t>& GetQueryTerrainTextures() const { return m_QueryTerrainTextures; }
    void AddToNotRestoreTextures(CTexture* texture);
    void RemoveFromNotRestoreTextures(CTexture* texture);
    void EnableMaxLoadingResutlTime(int on) { m_dwMaxLoadingResultTime = on ? 1000u : 0u; }
    DWORD GetMaxLoadingResultTime() const { return m_dwMaxLoadingResultTime; }

    HRESULT Invalidate() override;
    HRESULT Restore() override;

    // The worker's results of this frame, within the frame budget.
    void DealWithLoadResult();
    // One finished task of the worker (still owned by the caller), applied by its kind.
    virtual void DealWithLoadResult(SSceneLoadingTask* task);

    CClientScene* GetCurrentClientScene() const;
    CSkyPlane& GetSkyPlane() { return m_SkyPlane; }
    STerrainPool* GetTerrainPoolSet() const { return m_pTerrainPoolSet.get(); }
    int IsResultRemain() const { return m_bResultRemain; }
    void SetNeedUpdateVisibleState(int on) { m_bNeedUpdateVisibleState = on; }
    int IsNeedUpdateVisibleState() const { return m_bNeedUpdateVisibleState; }
    CFakeHDRRender* GetFakeHDRRender() const { return m_pFakeHDRRender; }
    CRenderableObjManager& GetRenderableObjMgr() { return m_RenderableObjMgr; }
    CPlayerPositionMarker& GetPlayerPositionMarker() { return m_PlayerPositionMarker; }
    COutlyingTerrain* GetOutlyingTerrain() const { return m_pOutlyingTerrain; }
    CGraphicEffectPlayer* GetOutPortEffect() const { return m_pOutPortEffect; }
    // What shader waters need: null until made.
    CWaterCubeEnv* GetWaterCubeEnv() const { return m_pWaterCubeEnv; }
    Vantor::CShaderWater_Tex* GetShaderWaterTex() const { return m_pShaderWaterTex; }
    // Makes the cube environment and the ripple texture on the main thread, so that waters
    // built afterwards (on the loading worker too) get shader waters: with "r_EnvMap" on and
    // a device, once; both or neither. 1 when both exist after the call.
    int CreateWaterEnv();
    void ReleaseWaterEnv();

    // Render steps of the frame (ClientSceneMngRender.cpp).
    // The whole 3D world of one display frame: sky, debug overlays, terrain, objects of every
    // scene that has visible blocks, outlying terrain, shadows, frustum, water, lens flare
    // (inside the fake HDR pass), then effects, the click marker, the god and the checker.
    // S_FALSE without a built current scene or a device, or when the terrain fails.
    HRESULT Render();
    // The sky with its own projection (far plane 250 beyond the sky); the fog taken from the
    // sky when "r_Fog" is on. S_OK.
    HRESULT RenderSky(CClientScene* scene);
    // The cube environment follows the current player.
    void MoveWaterCubeEnv();
    // Shadows: every quarter of a logic frame (application clock) the shadow targets are
    // drawn again with the render target, depth surface, viewport and the world, view and
    // projection transforms saved and put back; then the shadows are drawn. With
    // "r_ShadowLevel" and "r_RenderUnit" on only. 1 when the targets were drawn.
    int RenderShadowStep();
    // Water: with waters and "r_RenderWater" on, the world at identity and the current
    // scene's waters. 0 when nothing is drawn.
    HRESULT RenderWaterStep();
    // The adaptive wait on the worker's result event (ms).
    static DWORD GetResultWait() { return s_dwResultWait; }
    static DWORD GetOverBudgetRun() { return s_dwOverBudgetRun; }

    // The pause that lets the worker settle before scenes are unloaded (ms).
    static DWORD GetSettlePause() { return s_dwSettlePauseMs; }
    static void SetSettlePause(DWORD ms) { s_dwSettlePauseMs = ms; }

private:
    // Each scene in slot order that is built, has a map and visible blocks.
    template <class Fn>
    void EachTakingPart(Fn&& fn);
    HRESULT RenderTerrainStep(CClientScene* scene, IDirect3DDevice8* device);
    void SetCurrentScene(uint8_t slot, float* pX, float* pZ);
    void ApplyGlowRule(DWORD sceneID);
    // Queues the scene's release on the worker (kind 1), submitted at once.
    void PushUnloadSceneTask(CClientScene* scene);
    void AttachLoadedObjs(SBatchLoadObjsTask* task);
    // Kind 6: the skin set dresses the attack player that still wants it, else goes back.
    void DealWithSkinSetResult(SLoadSkinSetTask* task);
    void DealWithUnloadedScene(CClientScene* scene);
    // Takes the scene's blocks out of the current scene's terrain.
    void DetachFromCurrentTerrain(CClientScene* scene);
    static void ResetClientLoadMngs();
    static void SendSceneEntered(int ok, ENUM_ENTERROOM_FROM_MODE from, DWORD sceneID);
    // The sky's settled terrain light level, handed to the registered client manager.
    static void OnSkyLightLevel(int level);
    // The time of day the sky shows: noon when the scene fixes it or shadows are off.
    float SkyTime() const;

    int32_t m_bResultRemain = 0;
    std::vector<uint16_t> m_QueryTerrainTextures;
    std::unique_ptr<STerrainPool> m_pTerrainPoolSet;
    int32_t m_bNeedUpdateVisibleState = 0;
    CGraphicEffectPlayer* m_pOutPortEffect = nullptr;
    CSkyPlane m_SkyPlane;
    DWORD m_dwDiffuseUpdateCost = 0;
    DWORD m_dwMaxLoadingResultTime = 0;
    std::list<CTexture*> m_NotRestoreTextures;
    CFakeHDRRender* m_pFakeHDRRender = nullptr;
    CRenderableObjManager m_RenderableObjMgr;
    COutlyingTerrain* m_pOutlyingTerrain = nullptr;
    CPlayerPositionMarker m_PlayerPositionMarker;
    CWaterCubeEnv* m_pWaterCubeEnv = nullptr;
    Vantor::CShaderWater_Tex* m_pShaderWaterTex = nullptr;
    float m_fLastShadowUpdateTime = 0.0f;
    int32_t m_bWeatherOn = 1;
    // Set when a loading-stage result ended the loading display in this call.
    bool m_bLoadingEndedNow = false;
    bool m_bAttachedNow = false;

    inline static DWORD s_dwSettlePauseMs = 1000;
    inline static DWORD s_dwResultWait = 0xFFFFFFFFu;  // taken from the configuration once
    inline static DWORD s_dwWaitFrames = 0;
    inline static DWORD s_dwOverBudgetRun = 0;
};

// The current scene of the client scene manager, or null.
CClientScene* GetCurrentClientScene();
// After the device came back: in client mode, resumes the scene manager's loading worker.
void LoadingWorker_OnDeviceRestored();
// Outlying terrain is tinted light grey instead of the fog colour while set.
extern int gbWireFrame;
