// Fuzz target: CETIndexTable::Serialize loading index-table records, the input being records
// back to back (as inside a table's binary file).
//
// Each record that loads is looked up over its ID range, copied, written back (a version-1
// record must give the bytes it was read from, any record must read back the same), clipped,
// and merged into the tables before it.

#include <algorithm>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "base/log/ProcessFlags.h"
#include "base/tables/ETIndexTable.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"

namespace
{
bool SameEntries(const CETIndexTable& a, const CETIndexTable& b)
{
    if (a.GetBaseID() != b.GetBaseID() || a.GetNumber() != b.GetNumber() || a.IsInit() != b.IsInit()) return false;
    for (DWORD i = 0; i < a.GetNumber(); ++i)
        if (a.FindIndex(a.GetBaseID() + i) != b.FindIndex(b.GetBaseID() + i)) return false;
    return true;
}

// Loads one record from a loading archive; false when it did not read.
bool Load(CBXArchive& ar, CETIndexTable& table)
{
    try
    {
        table.Serialize(ar);
        return true;
    }
    catch (const CBXArchiveException&)
    {
        KV_FUZZ_CHECK(!table.IsInit() && table.GetNumber() == 0);
        return false;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetServiceMode(1);  // a duplicate ID reports without asking the user
    CBXMemoryFile file;
    KV_FUZZ_CHECK(SUCCEEDED(file.CreateOnExternBuffer(size ? data : nullptr, static_cast<uint32_t>(size))));
    CBXArchive ar(&file, CBXArchive::load);
    CETIndexTable merged;
    for (int records = 0; records < 16; ++records)
    {
        ar.Flush();
        const int64_t start = file.GetPosition();
        CETIndexTable table;
        if (!Load(ar, table)) break;
        ar.Flush();
        const int64_t end = file.GetPosition();

        const DWORD base = table.GetBaseID();
        for (DWORD i = 0; i <= table.GetNumber() && i < 4096; ++i) table.FindIndex(base + i);
        table.FindIndex(base - 1);
        table.FindIndex(table.GetMaxID() + 1);

        // A copy of a table without entries is empty, base ID included.
        CETIndexTable copy(table);
        KV_FUZZ_CHECK(table.IsInit() ? SameEntries(table, copy) : !copy.IsInit() && copy.GetBaseID() == 0);

        CBXMemoryFile out;
        KV_FUZZ_CHECK(SUCCEEDED(out.Create(64, 4096)));
        {
            CBXArchive store(&out, CBXArchive::store);
            table.Serialize(store);
            store.Close();
        }
        DWORD version;
        std::memcpy(&version, data + start, sizeof(version));
        if (version == 1)
        {
            KV_FUZZ_CHECK(out.GetLength() == end - start);
            KV_FUZZ_CHECK(std::memcmp(out.GetBuffer(), data + start, static_cast<size_t>(end - start)) == 0);
        }
        CBXMemoryFile view;
        KV_FUZZ_CHECK(SUCCEEDED(view.CreateOnExternBuffer(out.GetBuffer(), static_cast<uint32_t>(out.GetLength()))));
        CBXArchive reload(&view, CBXArchive::load);
        CETIndexTable back;
        KV_FUZZ_CHECK(Load(reload, back));
        KV_FUZZ_CHECK(SameEntries(table, back));

        // Merging tables far apart needs their whole span: keep it within reason.
        if (merged.IsInit() && table.IsInit())
        {
            const uint64_t lo = std::min(merged.GetBaseID(), table.GetBaseID());
            const uint64_t hi = std::max<uint64_t>(uint64_t{merged.GetBaseID()} + merged.GetNumber(),
                                                   uint64_t{table.GetBaseID()} + table.GetNumber());
            if (hi - lo <= (1u << 20)) merged.Merge(&table);
        }
        else
        {
            merged.Merge(&table);
        }
        copy.ClipLeft(base + copy.GetNumber() / 2);
        copy.FindIndex(copy.GetBaseID());
    }
    return 0;
}
