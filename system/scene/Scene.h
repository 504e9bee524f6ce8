#pragma once
// One loaded scene: its game map, the managers its map file brings (links, zones), its scene
// objects sorted into seven managers by kind, the counts of objects and faces, its header
// record and its identity (scene id from the scene library, copy-scene id, slot in the
// scene manager). The base of the client and server scenes.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "base/scene/RoomCountryRelation.h"
#include "system/command/SceneObjPtrMng.h"
#include "system/scene/SceneZone.h"
#include "system/scene/StallMng.h"
#include "system/scene/TerritoryMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapFile.h"
#include "system/scene/map/MapLink.h"
#include "system/scene/travel/TravelAreaMng.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CArchive;
class CGameEye;
class CSceneObj;
class CScriptObjectMng;
class IVirtualFile;
struct SMapPoolPointer;
struct SSceneAttrib;

// Counts and faces of the objects by kind, and the visible map blocks.
struct SVisibleCount
{
    uint32_t m_dwNumDynamicObjs = 0;
    uint32_t m_dwNumDynamicFaces = 0;
    uint32_t m_dwNumStaticObjs = 0;
    uint32_t m_dwNumStaticFaces = 0;
    uint32_t m_dwNumGridObjs = 0;
    uint32_t m_dwNumGridFaces = 0;
    uint32_t m_dwNumAirObjs = 0;
    uint32_t m_dwNumAirFaces = 0;
    uint32_t m_dwNumSurfaceObjs = 0;
    uint32_t m_dwNumSurfaceFaces = 0;
    uint32_t m_dwReserved = 0;
    uint32_t m_dwNumBlockFaces = 0;  // 32 per visible map block
    uint32_t m_dwNumMBs = 0;

    void CleanUp() { *this = SVisibleCount(); }
    void CountDynamicObj(uint32_t faces) { Add(m_dwNumDynamicObjs, m_dwNumDynamicFaces, faces); }
    void SubDynamicObj(uint32_t faces) { Sub(m_dwNumDynamicObjs, m_dwNumDynamicFaces, faces); }
    void CountStaticObj(uint32_t faces) { Add(m_dwNumStaticObjs, m_dwNumStaticFaces, faces); }
    void SubStaticObj(uint32_t faces) { Sub(m_dwNumStaticObjs, m_dwNumStaticFaces, faces); }
    void CountGridObj(uint32_t faces) { Add(m_dwNumGridObjs, m_dwNumGridFaces, faces); }
    void SubGridObj(uint32_t faces) { Sub(m_dwNumGridObjs, m_dwNumGridFaces, faces); }
    void CountAirObj(uint32_t faces) { Add(m_dwNumAirObjs, m_dwNumAirFaces, faces); }
    void SubAirObj(uint32_t faces) { Sub(m_dwNumAirObjs, m_dwNumAirFaces, faces); }
    void CountSurfaceObj(uint32_t faces) { Add(m_dwNumSurfaceObjs, m_dwNumSurfaceFaces, faces); }
    void SubSurfaceObj(uint32_t faces) { Sub(m_dwNumSurfaceObjs, m_dwNumSurfaceFaces, faces); }

    uint32_t GetNumColumnObjs() const { return m_dwNumDynamicObjs + m_dwNumStaticObjs; }
    uint32_t GetNumColumnObjFaces() const { return m_dwNumDynamicFaces + m_dwNumStaticFaces; }
    uint32_t GetNumGhostObjs() const { return m_dwNumAirObjs + m_dwNumSurfaceObjs; }
    uint32_t GetNumGhostObjFaces() const { return m_dwNumAirFaces + m_dwNumSurfaceFaces; }
    uint32_t GetNumTotolObjs() const { return GetNumColumnObjs() + GetNumGhostObjs() + m_dwNumGridObjs; }
    uint32_t GetNumTotolFaces() const { return GetNumColumnObjFaces() + GetNumGhostObjFaces() + m_dwNumGridFaces; }
    uint32_t GetNumMUs() const { return m_dwNumMBs * 16; }

private:
    static void Add(uint32_t& count, uint32_t& faces, uint32_t n)
    {
        ++count;
        faces += n;
    }
    static void Sub(uint32_t& count, uint32_t& faces, uint32_t n)
    {
        --count;
        faces -= n;
    }
};

// A count with two sums; the sums do not go below 0.
struct SCountItem
{
    uint32_t m_dwCount = 0;
    uint32_t m_dwSumA = 0;
    uint32_t m_dwSumB = 0;

    void CountDynamicObj(uint32_t a, uint32_t b)
    {
        ++m_dwCount;
        m_dwSumA += a;
        m_dwSumB += b;
    }
    void SubDynamicObj(uint32_t a, uint32_t b)
    {
        m_dwSumA = a < m_dwSumA ? m_dwSumA - a : 0;
        m_dwSumB = b < m_dwSumB ? m_dwSumB - b : 0;
        --m_dwCount;
    }
};

class CScene : public VANTORRECT2
{
public:
    CScene();
    virtual ~CScene();
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // The framework object's slots: nothing to give.
    virtual void Serialize(CArchive&) {}
    virtual void AssertValid() const {}
    virtual void Dump() const {}

    virtual int IsCanAddPlayer() const;
    virtual void OnActive(int) {}
    virtual CGameEye* GetEye() const { return nullptr; }
    // Moves an attached object between the managers of active and inactive objects.
    virtual HRESULT ActiveObj(DWORD crid, int bActive);
    virtual void Release();
    virtual HRESULT Restore() { return 0; }
    virtual HRESULT Invalidate() { return 0; }
    virtual void LogicFrame();

    // A scene made without a map file: attributes of its own with that scene id, the map
    // (not owned) and the rectangle taken from it; built and ready.
    void SetIdentity(DWORD sceneID, CGameMap* map);

    // Identity: -1 without attributes; a copy scene answers its copy-scene id.
    DWORD GetSceneID() const;
    DWORD GetPhySceneID() const;
    DWORD GetPhyClientSceneID() const { return m_dwCopySceneID; }
    DWORD GetFuBenSceneID() const;
    uint8_t GetSceneIndex() const { return m_bySceneIndex; }
    void SetSceneIndex(uint8_t index) { m_bySceneIndex = index; }
    int IsBuilt() const { return m_bBuilt; }
    int IsReady() const { return m_bReady; }
    // How the frame behind the scene is cleared: mode 1 to black, any other mode to the clear
    // colour (opaque black until set).
    int GetClearMode() const { return m_nClearMode; }
    void SetClearMode(int mode) { m_nClearMode = mode; }
    DWORD GetClearColor() const { return m_dwClearColor; }
    void SetClearColor(DWORD color) { m_dwClearColor = color; }
    int IsActive() const { return m_nActivePlayers > 0 ? 1 : 0; }
    int GetActivePlayers() const { return m_nActivePlayers; }
    // The map file name of the attributes; empty without.
    const char* GetMapName() const;

    CGameMap* GetMap() const { return m_pMap; }
    // Where the line from start towards end meets the ground of unit (x, z) of the map; null
    // without a map or a hit.
    D3DXVECTOR3* GetPointOfIntersection(D3DXVECTOR3* out, int x, int z, const D3DXVECTOR3* start,
                                        const D3DXVECTOR3* end) const;
    const CGameMap* GetConstMap() const { return m_pMap; }
    const SDynamicMapInit& GetMapInit() const { return m_MapInit; }
    const SSceneAttrib* GetAttrib() const { return m_pAttrib; }
    // Non-zero: riding is not allowed in the scene.
    int32_t GetNoRideValue() const { return m_nNoRide; }
    void SetNoRideValue(int32_t v) { m_nNoRide = v; }
    CSceneZoneMng* GetZoneMng() const { return m_pZoneMng.get(); }
    // Takes over a zone manager built by hand (in place of the map file's).
    void SetZoneMng(std::unique_ptr<CSceneZoneMng> mng) { m_pZoneMng = std::move(mng); }
    // The receiver of the zone entries and exits of the scene's objects (not owned; null none).
    ISceneZoneEventReceiver* GetZoneEventReceiver() const { return m_pZoneEventReceiver; }
    void SetZoneEventReceiver(ISceneZoneEventReceiver* receiver) { m_pZoneEventReceiver = receiver; }
    CMapLinkMng* GetMapLinkMng() const { return m_pMapLinkMng.get(); }
    void SetMapLinkMng(std::unique_ptr<CMapLinkMng> links) { m_pMapLinkMng = std::move(links); }
    // The map file's territories and travel areas: none on a client unless
    // g_ClientHaveTravelArea is set.
    CTerritoryMng* GetTerritoryMng() const { return m_pTerritoryMng.get(); }
    CTravelAreaMng* GetTravelAreaMng() const { return m_pTravelAreaMng.get(); }
    // Takes the travel areas of a scene built without a map file.
    void SetTravelAreaMng(std::unique_ptr<CTravelAreaMng> mng) { m_pTravelAreaMng = std::move(mng); }
    CScriptObjectMng* GetScriptObjMng() const { return m_pScriptObjMng.get(); }
    const SVisibleCount& GetUnitCount() const { return m_VisibleCount; }
    SVisibleCount& GetUnitCount() { return m_VisibleCount; }
    DWORD GetFaceNum() const { return m_dwFaceNum; }
    DWORD GetNumTextures() const { return m_dwNumTextures; }
    const SRoomCountryRelation& GetRoomCountryRelation() const { return m_CountryRelation; }
    void SetRoomCountryRelation(const SRoomCountryRelation& relation) { m_CountryRelation = relation; }

    CSceneObjPtrMng& GetDynamicObjMng() { return m_mngDynamic; }
    CSceneObjPtrMng& GetStaticObjMng() { return m_mngStatic; }
    CSceneObjPtrMng& GetGridObjMng() { return m_mngGrid; }
    CSceneObjPtrMng& GetSurfaceObjMng() { return m_mngSurface; }
    CSceneObjPtrMng& GetStopLogicSurfaceObjMng() { return m_mngStopLogicSurface; }
    CSceneObjPtrMng& GetAirObjMng() { return m_mngAir; }
    CSceneObjPtrMng& GetInactivedObjMng() { return m_mngInactive; }

    // The map's blocks and units across x down; 0 without a map.
    DWORD GetBlockNum() const;
    DWORD GetMUNum() const;

    // The header's musics: the id and loop count of entry i (-1 and 1 past the entries held).
    DWORD GetNumDefaultMusics() const { return m_MapInit.m_dwNumMusics; }
    DWORD GetDefaultMusicID(DWORD i) const;
    DWORD GetDefaultMusicLoopCount(DWORD i) const;

    // 1 when the map file brought at least one stall place.
    int IsHaveStall() const { return m_pStallMng && m_pStallMng->GetNumStalls() > 0 ? 1 : 0; }
    // The map file's stall places; kept by Release until the next map load replaces them.
    CStallMng* GetStallMng() const { return m_pStallMng.get(); }
    // 1 in the scenes where players may not show their names (281-283).
    int IsForbidPlayerName() const;
    // The map-unit position of the link into the remote scene: E_FAIL without one.
    HRESULT GetEntryPos(int& x, int& z, DWORD remoteSceneID, DWORD) const;

    void AddPlayer();
    void SubPlayer();
    void SetActive(int b);
    // The player limit of the formula parameters, grown with the map's size; 0: no limit.
    int GetMaxPlayerCount() const;

    // The object of the CRID enters the scene (leaving the one it was in first).
    HRESULT AttachObj(DWORD crid, ECurrentState state);
    HRESULT DetachObj(DWORD crid);
    void ApplyInsertAndRemoveInMng();

    // Calls fn(CSceneObj*) for every object of the scene.
    template <class Fn>
    void ForEachObj(Fn&& fn) const
    {
        for (const CSceneObjPtrMng* mng : AllMngs())
            for (const auto& entry : mng->GetMap())
                if (entry.second) fn(entry.second);
    }

protected:
    // Releases a built scene, takes the attributes of the scene id, makes the map on the
    // pools and reads the header from the file's start. E_FAIL without a file, attributes or
    // header; E_OUTOFMEMORY.
    HRESULT BaseBuild(const SMapPoolPointer* pools, DWORD sceneID, DWORD copySceneID, uint8_t sceneIndex,
                      IVirtualFile* file);
    // Builds the map and reads the links and zones of the file; the map build's result, or
    // E_FAIL for a link or zone part that does not read whole.
    HRESULT LoadMap(IVirtualFile* file, SLoadingMapInfo* info);
    void MngLogicFrame(CSceneObjPtrMng& mng);
    void MngDetachObj(CSceneObjPtrMng& mng);
    void MngRelease(CSceneObjPtrMng& mng);
    void SetAttrib(const SSceneAttrib* attrib) { m_pAttrib = attrib; }
    void SetFaceNum(DWORD faces) { m_dwFaceNum = faces; }
    void SetBuilt(int built, int ready)
    {
        m_bBuilt = built;
        m_bReady = ready;
    }

private:
    std::array<const CSceneObjPtrMng*, 7> AllMngs() const
    {
        return {&m_mngDynamic,          &m_mngStatic, &m_mngGrid,    &m_mngSurface,
                &m_mngStopLogicSurface, &m_mngAir,    &m_mngInactive};
    }
    // The face count an object adds: dynamic objects by the shadow level.
    static DWORD CountedFaces(const CSceneObj* obj);
    void MarkLinkBlocks();

    SRoomCountryRelation m_CountryRelation;
    uint8_t m_bySceneIndex = 0xFF;
    const SSceneAttrib* m_pAttrib = nullptr;
    std::unique_ptr<SSceneAttrib> m_pOwnAttrib;  // SetIdentity's
    int32_t m_nActivePlayers = 0;
    int32_t m_nNoRide = 0;
    int32_t m_bBuilt = 0;
    int32_t m_bReady = 0;
    int32_t m_nClearMode = 0;
    DWORD m_dwClearColor = 0xFF000000u;
    std::unique_ptr<CSceneZoneMng> m_pZoneMng;
    ISceneZoneEventReceiver* m_pZoneEventReceiver = nullptr;
    uint32_t m_dwCopySceneID = 0;
    std::unique_ptr<CMapLinkMng> m_pMapLinkMng;
    std::unique_ptr<CStallMng> m_pStallMng;
    std::unique_ptr<CTerritoryMng> m_pTerritoryMng;
    std::unique_ptr<CTravelAreaMng> m_pTravelAreaMng;
    CSceneObjPtrMng m_mngDynamic;
    CSceneObjPtrMng m_mngStatic;
    CSceneObjPtrMng m_mngGrid;
    CSceneObjPtrMng m_mngSurface;
    CSceneObjPtrMng m_mngStopLogicSurface;
    CSceneObjPtrMng m_mngAir;
    CSceneObjPtrMng m_mngInactive;
    SVisibleCount m_VisibleCount;
    uint32_t m_dwFaceNum = 0;
    uint32_t m_dwNumTextures = 0;
    SDynamicMapInit m_MapInit;
    CGameMap* m_pMap = nullptr;
    int32_t m_bOwnMap = 0;
    std::unique_ptr<CScriptObjectMng> m_pScriptObjMng;
};
