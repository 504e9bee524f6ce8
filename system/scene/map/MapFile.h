#pragma once
// The map file of a scene: a header record (SDynamicMapInit) whose last field indexes 32
// parts by absolute offset and size, and the loading state of one map slot of the loading
// worker (SLoadingMapInfo).
//
// Readers go through the bounds-checked archive: LoadMapFileHeader and ReadMapFilePart catch
// the archive's short-read exception and answer E_FAIL, and a part is read from a copy of its
// own bytes, so no reader passes the end of its part.

#include <cstdint>
#include <memory>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXMemoryFile.h"
#include "vantor/DynamicTerrainInit.h"
#include "vantor/FogPara.h"
#include "win32/types.h"

class CClientScene;
class IVirtualFile;

// Parts of the map file read by the map code.
enum : int
{
    MAP_FILE_PART_MU = 0,
    MAP_FILE_PART_MB = 1,
    MAP_FILE_PART_SCENE_OBJ = 2,
    MAP_FILE_PART_TRAVEL_AREA = 3,
    MAP_FILE_PART_TERRITORY = 4,
    MAP_FILE_PART_LINK = 5,
    MAP_FILE_PART_ZONE = 6,
    MAP_FILE_PART_STALL = 7,
    MAP_FILE_PART_WATER = 8,
    MAP_FILE_PART_LIGHT = 9,
    MAP_FILE_PART_SPINDRIFT = 11,
    MAP_FILE_PART_SHATTER = 12,
    MAP_FILE_PART_FREE_FIRE = 13,
    MAP_FILE_PART_NPC_TRAVEL_AREA = 14,
    MAP_FILE_PART_RADAR = 15,
    MAP_FILE_PART_MB_GROUP = 16,
    MAP_FILE_PART_ALTITUDE = 17,
    MAP_FILE_PART_BIRD = 18,
    MAP_FILE_PART_FISH = 19,
    MAP_FILE_NUM_PARTS = 32,
};

// The current block-record version of part 1.
constexpr DWORD MAPBLOCKINIT_VERSION = 7;

// One music entry of the header: stored as {version 0, music id, loop count}.
struct SMusicInfo
{
    static constexpr DWORD kSerializeSize = 12;

    uint32_t m_dwMusicID = 0xFFFFFFFFu;
    uint32_t m_dwLoopCount = 1;

    int IsEnabled() const { return m_dwLoopCount != 0 ? 1 : 0; }
    void Serialize(CBXArchive& ar);
};

// One entry of the part index: absolute offset and size; size 0 is an absent part.
struct SMapFilePartIndex
{
    uint32_t m_dwOffset = 0;
    uint32_t m_dwSize = 0;

    void Reset(uint32_t offset, uint32_t size)
    {
        m_dwOffset = offset;
        m_dwSize = size;
    }
    int IsValid() const { return m_dwSize != 0 ? 1 : 0; }
};

// The header record. A fresh header is version 18 with the defaults below; loading fills
// what older versions lack with the same defaults.
struct SDynamicMapInit
{
    static constexpr DWORD kVersion = 18;
    static constexpr DWORD kMaxMusics = 8;

    SDynamicMapInit();

    // Stores (version 18, the terrain record's third and fourth words set to 4.0) or loads
    // versions 1-18. A load that runs out of bytes, or whose music count is more than the
    // bytes left can hold, resets the header to its defaults and throws the archive's
    // exception.
    void Serialize(CBXArchive& ar);

    DWORD GetNumBlocksPerSide() const { return m_TerrainInit.dwNumBlocksPerSide; }
    DWORD GetWidthInMUs() const { return 4u * GetNumBlocksPerSide(); }
    DWORD GetHeightInMUs() const { return 4u * GetNumBlocksPerSide(); }
    DWORD GetMapUnitStride() const { return 4u * GetNumBlocksPerSide(); }
    float GetWidth() const { return static_cast<float>(GetWidthInMUs()); }
    float GetHeight() const { return static_cast<float>(GetHeightInMUs()); }
    DWORD GetHeightInMBs() const { return GetNumBlocksPerSide(); }
    int IsUseSky() const { return m_bUseSky; }
    int IsPartValid(int i) const { return i >= 0 && i < MAP_FILE_NUM_PARTS && m_aParts[i].IsValid() ? 1 : 0; }
    const SMapFilePartIndex& GetPart(int i) const { return m_aParts[i]; }
    // The two light-map values (the position is not used); 1.
    int GetLightMap(float, float, DWORD* a, int32_t* b) const
    {
        if (a) *a = m_dwLightMapA;
        if (b) *b = m_nLightMapB;
        return 1;
    }
    // The music entries held: at most 8 of the stored count.
    DWORD GetNumHeldMusics() const { return m_dwNumMusics < kMaxMusics ? m_dwNumMusics : kMaxMusics; }

    uint32_t m_dwVersion;
    uint32_t m_dwReserved;
    uint32_t m_dwTerrainLightA;
    uint32_t m_dwTerrainLightB;
    SDynamicTerrainInit m_TerrainInit;
    uint32_t m_dwClientBuildA;
    int32_t m_nReservedValue;
    uint32_t m_dwRadarBKID;  // client build word B
    int32_t m_nStallA;
    int32_t m_nStallB;
    int32_t m_nStallC;  // 1: the scene's time stands at noon
    int32_t m_bPitchLimit;
    float m_fMaxPitch;
    float m_fMinPitch;
    int32_t m_bZoomLimit;
    float m_fMaxZoom;
    float m_fMinZoom;
    uint32_t m_dwLightTextureA;
    uint32_t m_dwLightTextureB;
    uint32_t m_dwLightMapA;
    int32_t m_nLightMapB;
    uint32_t m_dwRenderWord;  // the terrain detail texture id
    int32_t m_nTimeWord;      // weather mode: 0 on, 1 off
    uint32_t m_dwNumMusics;   // as stored; GetNumHeldMusics bounds the entries
    SMusicInfo m_aMusics[kMaxMusics];
    int32_t m_bUseSky;
    SMapFilePartIndex m_aParts[MAP_FILE_NUM_PARTS];
    SFogPara m_FogPara;  // in memory only

private:
    void Load(CBXArchive& ar);
};

// Reads the header at the start of the file (through an archive with a 4096-byte buffer).
// S_OK, or E_FAIL for no file or a header that ends early (the header is then at its
// defaults).
HRESULT LoadMapFileHeader(IVirtualFile* file, SDynamicMapInit& header);

// The bytes of part `index`: S_OK with the bytes; S_FALSE (empty) for an absent part;
// E_FAIL for a bad index, no file, or a part that lies past the end of the file.
HRESULT LoadMapFilePartBytes(IVirtualFile* file, const SDynamicMapInit& header, int index, std::vector<uint8_t>& out);

// Runs reader(CBXArchive&) over a loading archive on part `index`'s bytes alone. S_OK when
// it ran through, S_FALSE for an absent part (reader not called), E_FAIL when the part
// cannot be had or the reader read past the part's end.
template <class Reader>
HRESULT ReadMapFilePart(IVirtualFile* file, const SDynamicMapInit& header, int index, Reader&& reader)
{
    std::vector<uint8_t> bytes;
    const HRESULT hr = LoadMapFilePartBytes(file, header, index, bytes);
    if (hr != S_OK) return hr;
    CBXMemoryFile mem;
    if (FAILED(mem.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())))) return E_FAIL;
    try
    {
        CBXArchive ar(&mem, CBXArchive::load);
        reader(ar);
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    return S_OK;
}

// The loading state of one map slot of the loading worker.
struct SLoadingMapInfo
{
    SLoadingMapInfo() { Reset(); }
    ~SLoadingMapInfo() = default;
    SLoadingMapInfo(const SLoadingMapInfo&) = delete;
    SLoadingMapInfo& operator=(const SLoadingMapInfo&) = delete;

    // Back to a free slot: scene id -1, no scene, offsets, size and version 0, block-record
    // version 7, the memory file and its buffer released.
    void Reset();
    // The absolute offset of block record i: part 1's offset, past its version word, plus i
    // records of the slot's block-record version (46 bytes for version 7, 96 below).
    DWORD GetAbsBLockOffset(DWORD i) const;
    // The record size of a block-record version: 46 for 7, 96 for 6 and below.
    static DWORD GetBlockRecordSize(DWORD version) { return version >= 7 ? 46u : 96u; }

    DWORD m_dwSceneID;
    CClientScene* m_pClientScene;
    DWORD m_dwMBInitVersion;
    DWORD m_dwMapSizeInMBs;
    DWORD m_dwMBPartOffset;
    DWORD m_dwSceneObjPartOffset;
    DWORD m_dwHeaderVersion;
    CBXMemoryFile m_SceneObjFile;                  // over m_pSceneObjBuffer
    std::unique_ptr<uint8_t[]> m_pSceneObjBuffer;  // the scene-object part
};

// The map editor's terrain hook: the instance built last is the one GetEditorTerrainInfo
// returns (none in the client).
class CEditorTerrainInfo
{
public:
    CEditorTerrainInfo();
    virtual ~CEditorTerrainInfo();
    CEditorTerrainInfo(const CEditorTerrainInfo&) = delete;
    CEditorTerrainInfo& operator=(const CEditorTerrainInfo&) = delete;

    virtual void OnEditorNotify() {}
    // The terrain height under (x, z), for objects drawn without a map.
    virtual float GetTerrainAltitude(float x, float z) = 0;
    // The terrain colour (ARGB) under (x, z), for objects drawn without a map.
    virtual DWORD GetTerrainDiffuse(float, float) { return 0xFFFFFFFFu; }
};

CEditorTerrainInfo* GetEditorTerrainInfo();
