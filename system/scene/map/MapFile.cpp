#include "system/scene/map/MapFile.h"

#include <cstring>

#include "base/tables/ArchiveBounds.h"
#include "brelix/IVirtualFile.h"

namespace
{
constexpr DWORD kOldTerrainBlockBytes = 28;
constexpr DWORD kPartIndexBytes = 8 * MAP_FILE_NUM_PARTS;

CEditorTerrainInfo* g_pEditorTerrainInfo = nullptr;

void SetTerrainInitBlockSizes(SDynamicTerrainInit& init)
{
    init.fBlockWidth = 4.0f;
    init.fBlockHeight = 4.0f;
}
}  // namespace

void SMusicInfo::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << uint32_t{0} << m_dwMusicID << m_dwLoopCount;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_dwMusicID >> m_dwLoopCount;
}

SDynamicMapInit::SDynamicMapInit()
    : m_dwVersion(kVersion),
      m_dwReserved(0),
      m_dwTerrainLightA(0xFFFFFFFFu),
      m_dwTerrainLightB(0xFFFFFFFFu),
      m_dwClientBuildA(0xFFFFFFFFu),
      m_nReservedValue(0),
      m_dwRadarBKID(0xFFFFFFFFu),
      m_nStallA(0),
      m_nStallB(0),
      m_nStallC(0),
      m_bPitchLimit(0),
      m_fMaxPitch(1.0471976f),
      m_fMinPitch(-0.5235988f),
      m_bZoomLimit(0),
      m_fMaxZoom(18.0f),
      m_fMinZoom(6.0f),
      m_dwLightTextureA(0xFFFFFFFFu),
      m_dwLightTextureB(0xFFFFFFFFu),
      m_dwLightMapA(168),
      m_nLightMapB(0),
      m_dwRenderWord(0xFFFFFFFFu),
      m_nTimeWord(-1),
      m_dwNumMusics(0),
      m_bUseSky(1)
{
}

void SDynamicMapInit::Serialize(CBXArchive& ar)
{
    if (ar.IsLoading())
    {
        try
        {
            Load(ar);
        }
        catch (const CBXArchiveException&)
        {
            *this = SDynamicMapInit();
            throw;
        }
        return;
    }
    m_dwVersion = kVersion;
    SetTerrainInitBlockSizes(m_TerrainInit);
    ar << m_dwVersion << m_dwReserved << m_dwTerrainLightA << m_dwTerrainLightB;
    ar.Write(&m_TerrainInit, sizeof(m_TerrainInit));
    ar << m_dwClientBuildA << m_nReservedValue << m_dwRadarBKID << m_nStallA << m_nStallB << m_nStallC;
    ar << m_bPitchLimit << m_fMaxPitch << m_fMinPitch << m_bZoomLimit << m_fMaxZoom << m_fMinZoom;
    ar << m_dwLightTextureA << m_dwLightTextureB << m_dwLightMapA << m_nLightMapB << m_dwRenderWord << m_nTimeWord;
    const uint32_t count = GetNumHeldMusics();
    ar << count;
    for (uint32_t i = 0; i < count; ++i) m_aMusics[i].Serialize(ar);
    ar << m_bUseSky;
    for (SMapFilePartIndex& part : m_aParts) ar << part.m_dwOffset << part.m_dwSize;
}

void SDynamicMapInit::Load(CBXArchive& ar)
{
    SDynamicMapInit fresh;
    *this = fresh;
    uint32_t v = 0;
    ar >> v;
    m_dwVersion = v;
    ar >> m_dwReserved >> m_dwTerrainLightA >> m_dwTerrainLightB;
    ar.Read(&m_TerrainInit, sizeof(m_TerrainInit));
    if (v <= 17)
    {
        uint8_t old[kOldTerrainBlockBytes];
        ar.Read(old, sizeof(old));
    }
    ar >> m_dwClientBuildA;
    if (v >= 10) ar >> m_nReservedValue;
    ar >> m_dwRadarBKID >> m_nStallA >> m_nStallB >> m_nStallC;
    if (v >= 2) ar >> m_bPitchLimit >> m_fMaxPitch >> m_fMinPitch;
    if (v >= 7) ar >> m_bZoomLimit >> m_fMaxZoom >> m_fMinZoom;
    if (v >= 3) ar >> m_dwLightTextureA >> m_dwLightTextureB;
    if (v >= 11) ar >> m_dwLightMapA >> m_nLightMapB;
    if (v >= 12) ar >> m_dwRenderWord >> m_nTimeWord;
    if (v == 4)
    {
        m_dwNumMusics = 1;
        m_aMusics[0].m_dwLoopCount = 1;
        ar >> m_aMusics[0].m_dwMusicID;
    }
    else if (v >= 5)
    {
        uint32_t count = 0;
        ar >> count;
        // The records, the sky flag and the part index must still follow.
        ArchiveCheckLeft(ar, 1, uint64_t{count} * SMusicInfo::kSerializeSize + (v >= 17 ? 4 : 0) + kPartIndexBytes);
        m_dwNumMusics = count;
        for (uint32_t i = 0; i < count; ++i)
        {
            SMusicInfo scratch;
            (i < kMaxMusics ? m_aMusics[i] : scratch).Serialize(ar);
        }
    }
    if (v >= 17)
        ar >> m_bUseSky;
    else
        m_bUseSky = m_nStallC == 0 ? 1 : 0;
    for (SMapFilePartIndex& part : m_aParts) ar >> part.m_dwOffset >> part.m_dwSize;
}

HRESULT LoadMapFileHeader(IVirtualFile* file, SDynamicMapInit& header)
{
    if (!file)
    {
        header = SDynamicMapInit();
        return E_FAIL;
    }
    try
    {
        file->Seek(0, BX_SEEK_BEGIN);
        CBXArchive ar(file, CBXArchive::load, 4096);
        header.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT LoadMapFilePartBytes(IVirtualFile* file, const SDynamicMapInit& header, int index, std::vector<uint8_t>& out)
{
    out.clear();
    if (!file || index < 0 || index >= MAP_FILE_NUM_PARTS) return E_FAIL;
    const SMapFilePartIndex& part = header.GetPart(index);
    if (!part.IsValid()) return S_FALSE;
    const int64_t length = file->GetLength();
    if (length < 0 || uint64_t{part.m_dwOffset} + part.m_dwSize > static_cast<uint64_t>(length)) return E_FAIL;
    if (file->Seek(part.m_dwOffset, BX_SEEK_BEGIN) != part.m_dwOffset) return E_FAIL;
    out.resize(part.m_dwSize);
    if (file->Read(out.data(), part.m_dwSize) != part.m_dwSize)
    {
        out.clear();
        return E_FAIL;
    }
    return S_OK;
}

void SLoadingMapInfo::Reset()
{
    m_dwSceneID = 0xFFFFFFFFu;
    m_pClientScene = nullptr;
    m_dwMBInitVersion = MAPBLOCKINIT_VERSION;
    m_dwMapSizeInMBs = 0;
    m_dwMBPartOffset = 0;
    m_dwSceneObjPartOffset = 0;
    m_dwHeaderVersion = 0;
    m_SceneObjFile.Destory();
    m_pSceneObjBuffer.reset();
}

DWORD SLoadingMapInfo::GetAbsBLockOffset(DWORD i) const
{
    return m_dwMBPartOffset + 4u + i * GetBlockRecordSize(m_dwMBInitVersion);
}

CEditorTerrainInfo::CEditorTerrainInfo()
{
    g_pEditorTerrainInfo = this;
}

CEditorTerrainInfo::~CEditorTerrainInfo()
{
    if (g_pEditorTerrainInfo == this) g_pEditorTerrainInfo = nullptr;
}

CEditorTerrainInfo* GetEditorTerrainInfo()
{
    return g_pEditorTerrainInfo;
}
