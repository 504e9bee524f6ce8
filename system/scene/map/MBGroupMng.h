#pragma once
// The map-block groups of a client scene: squares of 4 x 4 map blocks, each naming, for four
// visible-range levels, the run of scene-object records of the map file that belong to it.
// The manager keeps a square of groups around the current player's group loaded for each
// level (level 0 the widest, 3 the narrowest): groups that come into range become batch-load
// tasks of the scene-loading worker, the objects that arrive are recorded, and the objects of
// groups that leave the range fade out (levels 0-2) or die at once (level 3).

#include <cstdint>
#include <memory>
#include <vector>

#include "win32/types.h"

class CBXArchive;
class CGameMap;
class CSceneLoadingWorker;

// The block-group version the reader converts to.
constexpr DWORD MAPBLOCKGROUP_VERSION = 1;

// floor(v * 0.0625): the group coordinate of a world coordinate.
int ScaledFloorToInt(float v);

#pragma pack(push, 1)
// One level of one group as stored: the count and the start of its object records.
struct SVisibleRangeLevelOffset
{
    uint16_t m_wNumObjs;
    uint32_t m_dwOffset;
};
#pragma pack(pop)
static_assert(sizeof(SVisibleRangeLevelOffset) == 6);

class CMBGroupMng
{
public:
    static constexpr int kNumLevels = 4;
    static constexpr int32_t kNoCentre = 0x7FFFFFFF;

    CMBGroupMng() = default;
    virtual ~CMBGroupMng();
    CMBGroupMng(const CMBGroupMng&) = delete;
    CMBGroupMng& operator=(const CMBGroupMng&) = delete;

    // Reads the block-group part at the archive's position; a version 0 part, a group count
    // whose records do not fit in the bytes left, or a short read leaves the manager empty.
    void Load(CGameMap* map, CBXArchive& ar);
    int IsLoaded() const { return m_nPitch > 0 ? 1 : 0; }
    int GetMBGPitch() const { return m_nPitch; }
    // The N x N object lists (CRIDs) of a level, by group index gz * N + gx; null when empty.
    const std::vector<uint32_t>* GetMBGObjList(int level) const;
    const SVisibleRangeLevelOffset* GetGroupRecord(uint32_t group) const;
    // Bit L set while level L of the group is loaded or being loaded.
    uint8_t GetLoadedFlags(uint32_t group) const;

    // Re-centres the loaded squares on group (gx, gz): 0 when a load task was queued, else 1.
    HRESULT MakeTask(int gx, int gz, int force);
    HRESULT OnCurrentPlayerChangeMB(int gx, int gz);
    HRESULT OnVisibleRangeChanged();
    void RegisterLoadedObj(uint32_t group, int level, uint32_t crid);
    // Frees everything; the centre becomes -1, -1.
    void CleanUp();

    int GetCentreX() const { return m_nCentreX; }
    int GetCentreZ() const { return m_nCentreZ; }
    int GetCurrentRadius(int level) const { return m_nRadius[level]; }
    DWORD GetSlotIndex() const { return m_dwSlot; }
    DWORD GetSceneID() const { return m_dwSceneID; }

private:
    uint32_t LoadRect(int x0, int z0, int x1, int z1, int level);
    HRESULT UnloadRect(int x0, int z0, int x1, int z1, int level);
    HRESULT MakeOneLoadTask(uint32_t group, int level, const SVisibleRangeLevelOffset& entry, int fade);
    int CheckCloseLoadingUI();
    // Clamps the rectangle into the groups; false when nothing is left.
    bool ClampRect(int& x0, int& z0, int& x1, int& z1) const;
    // Unloads the cells of the square around (ox, oz) outside the one around (nx, nz), both of
    // radius r (or loads when load is set): strips of columns, then of rows.
    uint32_t SquareDifference(int ox, int oz, int nx, int nz, int r, int level, bool load);

    std::unique_ptr<SVisibleRangeLevelOffset[]> m_pGroups;
    std::unique_ptr<std::vector<uint32_t>[]> m_pObjLists[kNumLevels];
    std::unique_ptr<uint8_t[]> m_pLoaded;
    int32_t m_nPitch = 0;
    uint32_t m_dwBlockCols = 0;
    CGameMap* m_pMap = nullptr;
    CSceneLoadingWorker* m_pWorker = nullptr;
    DWORD m_dwSlot = 0;
    DWORD m_dwSceneID = 0xFFFFFFFFu;
    int32_t m_nRadius[kNumLevels] = {};
    int32_t m_nCentreX = kNoCentre;
    int32_t m_nCentreZ = kNoCentre;
};
