// Fuzz target: a game map built from a whole map file: the header, the unit part (32-bit
// words, or ten-byte records before version 15), the altitude part (16-bit samples, or
// floats before version 16) and the block-record part (46-byte records, or 96-byte ones
// before version 7). The low bit of the input's size picks the run mode (odd: server).
//
// A built map has the sizes of its header, answers lookups and altitudes everywhere on
// and around it, and takes and gives back objects in its bound tree.

#include <cmath>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapFile.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
volatile float g_gameMapSink;

// An object that keeps the leaf of the tree it joins.
class FuzzTreeObj : public CSceneObj
{
public:
    void* GetBTLeaf() const override { return m_pLeaf; }
    void SetBTLeaf(void* leaf) override { m_pLeaf = static_cast<CBoundTreeLeaf*>(leaf); }
    void DetachFromBoundTree() override
    {
        if (m_pLeaf) m_pLeaf->DetachUnit(this);
        m_pLeaf = nullptr;
    }

private:
    CBoundTreeLeaf* m_pLeaf = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 0x400000) return 0;
    g_SysGobals.nRunMode = (size & 1) ? CODE_WORKMODE_SERVER : CODE_WORKMODE_CLIENT;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)))) return 0;
    SDynamicMapInit header;
    if (FAILED(LoadMapFileHeader(&file, header))) return 0;
    // Large sides only cost time: Build's own limit is tested by the map's tests.
    if (header.GetNumBlocksPerSide() > 64) return 0;

    CGameMap map;
    if (FAILED(map.Build(&header, &file, nullptr, nullptr)))
    {
        KV_FUZZ_CHECK(!map.IsBuilt());
        return 0;
    }
    const DWORD n = header.GetNumBlocksPerSide();
    KV_FUZZ_CHECK(map.GetData().m_dwUnitCols == 4 * n && map.GetData().m_dwVertexCols == 4 * n + 1);
    KV_FUZZ_CHECK(map.right == static_cast<float>(4 * n) && map.top == static_cast<float>(4 * n));
    KV_FUZZ_CHECK(map.GetBoundTree() != nullptr);

    const float side = map.right;
    std::vector<std::unique_ptr<FuzzTreeObj>> objs;
    for (int i = -2; i <= 10; ++i)
    {
        const float x = side * static_cast<float>(i) / 8.0f + 0.3f, z = side * static_cast<float>(9 - i) / 8.0f;
        g_gameMapSink = map.GetAltitude(x, z, 6) + map.GetFastAltitude(x, z, 6) + map.GetTerrainAltitude(x, z);
        g_gameMapSink = static_cast<float>(map.GetDiffuse(x, z) + map.GetSafeMUIndex(x, z) + map.GetSafeBlockID(x, z));
        g_gameMapSink = static_cast<float>(map.IsCanDirectlyMoveTo(0.5f, 0.5f, x, z, 1));
        float dx = x, dz = z;
        g_gameMapSink =
            static_cast<float>(map.AdjustDestPos(&dx, &dz, side * 0.5f, side * 0.5f, 1, 0x3FF, ADT_STRAIGHT_LINE));
        objs.push_back(std::make_unique<FuzzTreeObj>());
        objs.back()->SetPos(x, 0.0f, z, 0);
        if (map.GetBoundTree()->AttachUnit(objs.back().get(), &map)) KV_FUZZ_CHECK(objs.back()->GetBTLeaf());
    }
    SSearchUnitPara para;
    KV_FUZZ_CHECK(map.SearchUnits(para) <= objs.size());
    for (auto& o : objs) o->DetachFromBoundTree();
    KV_FUZZ_CHECK(map.GetBoundTree()->GetNumUnits() == 0);
    return 0;
}
