// Fuzz target: the ground spot's part of a map record, read after a valid surface-object
// record as the map loaders read it. The input is the ground spot's own part.
//
// A record either ends the archive early or leaves geometry whose every index names a vertex
// and whose arrays fit the bytes given; what reads saves and reads back to the same geometry.

#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/world/GroundSpot.h"
#include "system/core/SysGlobals.h"

namespace
{
std::vector<uint8_t> StoredSpot(CGroundSpot& spot, bool surfaceOnly)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        if (surfaceOnly)
            spot.CSurfaceObj::Serialize(ar);
        else
            spot.Serialize(ar);
    }
    const uint8_t* p = file.GetBuffer();
    return std::vector<uint8_t>(p, p + file.GetLength());
}

// 1 when the record read whole, 0 when the archive ended early.
int LoadSpot(CGroundSpot& spot, const std::vector<uint8_t>& bytes)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        spot.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return 0;
    }
    return 1;
}

bool SameGeometry(const CGroundSpot& a, const CGroundSpot& b)
{
    if (a.GetNumVertices() != b.GetNumVertices() || a.GetNumTriangles() != b.GetNumTriangles() ||
        a.GetTextureID() != b.GetTextureID())
        return false;
    if (a.GetNumVertices() &&
        std::memcmp(a.GetVertices(), b.GetVertices(), a.GetNumVertices() * sizeof(SGroundSpotVertex)) != 0)
        return false;
    return a.GetNumTriangles() == 0 ||
           std::memcmp(a.GetIndices(), b.GetIndices(), a.GetNumTriangles() * 3 * sizeof(uint16_t)) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    static const std::vector<uint8_t> surface = []
    {
        CGroundSpot blank;
        return StoredSpot(blank, true);
    }();
    std::vector<uint8_t> bytes(surface);
    bytes.insert(bytes.end(), data, data + size);

    CGroundSpot spot;
    const int whole = LoadSpot(spot, bytes);
    const uint32_t n = spot.GetNumVertices(), t = spot.GetNumTriangles();
    KV_FUZZ_CHECK(uint64_t{n} * sizeof(SGroundSpotVertex) + uint64_t{t} * 6 <= size);
    for (uint64_t i = 0; i < uint64_t{t} * 3; ++i) KV_FUZZ_CHECK(spot.GetIndices()[i] < n);
    if (!whole) return 0;

    const std::vector<uint8_t> saved = StoredSpot(spot, false);
    CGroundSpot back;
    KV_FUZZ_CHECK(LoadSpot(back, saved) == 1);
    KV_FUZZ_CHECK(SameGeometry(spot, back));
    return 0;
}
