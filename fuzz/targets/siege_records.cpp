// Fuzz target: the map-file records of grid objects, buildings, martial buildings and fire
// managers, ladders and ladder buildings. The first byte picks the class (0 fire manager,
// 1 grid object, 2 building, 3 martial building, 4 ladder, 5 ladder building, 6 siege tower);
// the rest is the record.
//
// A record that reads whole writes again, and what it writes reads back to the same length.

#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/siege/Building.h"
#include "objects/siege/FireMng.h"
#include "objects/siege/Ladder.h"
#include "objects/siege/SiegeBuildings.h"
#include "system/core/SysGlobals.h"

namespace
{
struct SiegeRecordReader
{
    virtual ~SiegeRecordReader() = default;
    virtual void Serialize(CBXArchive& ar) = 0;
};

template <class T>
struct SiegeObjReader : SiegeRecordReader
{
    SiegeObjReader()
    {
        if constexpr (std::is_same_v<T, CBldMartial> || std::is_same_v<T, CBldLadder> || std::is_same_v<T, CBldTower>)
            obj.Build();
    }
    ~SiegeObjReader() override { obj.Release(); }
    void Serialize(CBXArchive& ar) override { obj.Serialize(ar); }
    T obj;
};

struct FireMngReader : SiegeRecordReader
{
    void Serialize(CBXArchive& ar) override { mng.Serialize(ar); }
    CFireMng mng;
};

struct LadderReader : SiegeRecordReader
{
    LadderReader() { ladder.Build(); }
    void Serialize(CBXArchive& ar) override { ladder.Serialize(ar); }
    CLadder ladder;
};

std::unique_ptr<SiegeRecordReader> MakeSiegeReader(uint8_t kind)
{
    switch (kind)
    {
        case 0:
            return std::make_unique<FireMngReader>();
        case 1:
            return std::make_unique<SiegeObjReader<CGridObj>>();
        case 2:
            return std::make_unique<SiegeObjReader<CBuilding>>();
        case 3:
            return std::make_unique<SiegeObjReader<CBldMartial>>();
        case 4:
            return std::make_unique<LadderReader>();
        case 5:
            return std::make_unique<SiegeObjReader<CBldLadder>>();
        case 6:
            return std::make_unique<SiegeObjReader<CBldTower>>();
        default:
            return nullptr;
    }
}

// Bytes read, or -1 when the record ends early.
int64_t ReadSiegeRecord(SiegeRecordReader& reader, const uint8_t* data, size_t size)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        reader.Serialize(ar);
        ar.Flush();
    }
    catch (const CBXArchiveException&)
    {
        return -1;
    }
    return file.GetPosition();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x100000) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    std::unique_ptr<SiegeRecordReader> reader = MakeSiegeReader(data[0]);
    if (!reader) return 0;
    if (ReadSiegeRecord(*reader, data + 1, size - 1) < 0) return 0;

    CBXMemoryFile out;
    out.Create(4096, 4096);
    {
        CBXArchive ar(&out, CBXArchive::store);
        reader->Serialize(ar);
    }
    const std::vector<uint8_t> saved(out.GetBuffer(), out.GetBuffer() + out.GetLength());
    std::unique_ptr<SiegeRecordReader> again = MakeSiegeReader(data[0]);
    KV_FUZZ_CHECK(ReadSiegeRecord(*again, saved.data(), saved.size()) == static_cast<int64_t>(saved.size()));
    return 0;
}
