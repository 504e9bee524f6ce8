// Fuzz target: a whole map file as the map code opens it: the header (SDynamicMapInit) and
// the parts read here, each from its own bytes: the unit part (32-bit words, or the old
// ten-byte records before version 15), the block-record part (46-byte records, or the 96-byte
// ones of version 6 and below, converted), the link part and the zone part.
//
// A header that reads is written again and reads back to the same bytes.

#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MapArchives.h"
#include "system/scene/SceneZone.h"
#include "system/scene/map/MapBlockInit.h"
#include "system/scene/map/MapFile.h"
#include "system/scene/map/MapLink.h"
#include "system/scene/map/MapUnit.h"

namespace
{
volatile uint32_t g_mapSink;

void ReadUnits(CBXArchive& ar, DWORD version, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i)
    {
        SMapUnitEx unit;
        if (version >= 15)
        {
            ar >> unit.m_dwData;
        }
        else
        {
            SMapUnitEx_v14 old;
            ar.Read(&old, sizeof(old));
            old.FillV15(unit);
        }
        g_mapSink = unit.IsPassFiatToMe(7) + unit.IsGridObjGT();
    }
}

void ReadBlocks(CBXArchive& ar, uint64_t count)
{
    uint32_t version = 0;
    ar >> version;
    for (uint64_t i = 0; i < count; ++i)
    {
        SMiniMBInit mb;
        if (version >= 7)
        {
            ar.Read(&mb, sizeof(mb));
        }
        else
        {
            SMiniMBInit_v6 old;
            ar.Read(&old, sizeof(old));
            old.FillMiniMBInitV7(mb);
        }
        SDynamicTerrainBlockInit_NoDiffuse tb;
        mb.FillTBInit(tb, 0, 0, nullptr, 0);
        KV_FUZZ_CHECK(tb.wFlags & DTB_FLAG_NO_DIFFUSE);
        g_mapSink = mb.GetMUColor(static_cast<int>(i & 15), static_cast<int>(i & 1));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x400000) return 0;
    CBXMemoryFile file;
    if (size == 0 || FAILED(file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)))) return 0;
    SDynamicMapInit header;
    if (FAILED(LoadMapFileHeader(&file, header)))
    {
        KV_FUZZ_CHECK(header.m_dwVersion == SDynamicMapInit::kVersion && header.m_dwNumMusics == 0);
        return 0;
    }
    KV_FUZZ_CHECK(header.GetNumHeldMusics() <= SDynamicMapInit::kMaxMusics);
    KV_FUZZ_CHECK(header.m_dwNumMusics <= size / SMusicInfo::kSerializeSize);
    if (header.m_dwVersion == SDynamicMapInit::kVersion && header.m_dwNumMusics <= SDynamicMapInit::kMaxMusics)
    {
        const std::vector<uint8_t> first = kvfuzz::StoreOverBX([&](CBXArchive& ar) { header.Serialize(ar); });
        SDynamicMapInit again;
        KV_FUZZ_CHECK(kvfuzz::LoadOverBX(first.data(), first.size(), [&](CBXArchive& ar) { again.Serialize(ar); }));
        KV_FUZZ_CHECK(kvfuzz::StoreOverBX([&](CBXArchive& ar) { again.Serialize(ar); }) == first);
    }

    const uint64_t side = header.GetWidthInMUs();
    const uint64_t blocks = uint64_t{header.GetHeightInMBs()} * header.GetHeightInMBs();
    ReadMapFilePart(&file, header, MAP_FILE_PART_MU,
                    [&](CBXArchive& ar) { ReadUnits(ar, header.m_dwVersion, side * side); });
    ReadMapFilePart(&file, header, MAP_FILE_PART_MB, [&](CBXArchive& ar) { ReadBlocks(ar, blocks); });

    CMapLinkMng links;
    if (ReadMapFilePart(&file, header, MAP_FILE_PART_LINK, [&](CBXArchive& ar) { links.Serialize(ar); }) != S_OK)
        KV_FUZZ_CHECK(links.GetNumLinks() == 0);
    KV_FUZZ_CHECK(links.GetNumLinks() <= header.GetPart(MAP_FILE_PART_LINK).m_dwSize / 24);
    CSceneZoneMng zones;
    if (ReadMapFilePart(&file, header, MAP_FILE_PART_ZONE, [&](CBXArchive& ar) { zones.Serialize(ar); }) != S_OK)
        KV_FUZZ_CHECK(zones.IsEmpty());
    KV_FUZZ_CHECK(zones.GetNumZones() <= header.GetPart(MAP_FILE_PART_ZONE).m_dwSize / 60);
    return 0;
}
