// Fuzz target: the binary file of a base data table (CExcelTableMng::Read through
// ReadFromVirtualFile), the whole input being the file.
//
// The file is read twice, from a memory view and from a disk file (the archive's two ways of
// reading), and both reads must agree. A table that loads is looked up by the IDs of its rows
// and saved; the saved file must read back to the same rows.

#include <cstring>

#include "FuzzCheck.h"
#include "FuzzTables.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "brelix/BXMemoryFile.h"

namespace
{
using kvfuzz::CNameTable;

bool SameRows(const CNameTable& a, const CNameTable& b)
{
    if (a.GetNumItems() != b.GetNumItems()) return false;
    for (DWORD i = 0; i < a.GetNumItems(); ++i)
    {
        const auto* x = a.Row(i);
        const auto* y = b.Row(i);
        if (!x || !y || x->m_dwID != y->m_dwID || x->name != y->name || x->nValue != y->nValue ||
            std::memcmp(&x->fRate, &y->fRate, sizeof(float)) != 0)
            return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBXMemoryFile view;
    KV_FUZZ_CHECK(SUCCEEDED(view.CreateOnExternBuffer(size ? data : nullptr, static_cast<uint32_t>(size))));
    CNameTable memory;
    const HRESULT fromMemory = memory.ReadFromVirtualFile(view, "fuzz");

    const std::string path = kvfuzz::WriteTempFile("table.bin", data, size);
    CNameTable disk;
    const HRESULT fromDisk = disk.Read(path.c_str());
    KV_FUZZ_CHECK(fromMemory == fromDisk);
    KV_FUZZ_CHECK(memory.IsLoaded() == disk.IsLoaded());
    if (FAILED(fromMemory))
    {
        KV_FUZZ_CHECK(memory.GetNumItems() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(SameRows(memory, disk));

    for (DWORD i = 0; i < memory.GetNumItems() && i < 1024; ++i)
    {
        const DWORD id = memory.Row(i)->m_dwID;
        const DWORD index = memory.GetIndexByID(id);
        KV_FUZZ_CHECK(index == 0xFFFFFFFFu || memory.GetItem(id) == memory.GetItemByIndex(index));
        memory.GetIndexByID(id + 1);
    }
    KV_FUZZ_CHECK(memory.GetItemByIndex(memory.GetNumItems()) == nullptr);

    const std::string saved = kvfuzz::TempDir() + "/saved.bin";
    KV_FUZZ_CHECK(memory.Save(saved.c_str()) == S_OK);
    CNameTable back;
    KV_FUZZ_CHECK(back.Read(saved.c_str()) == S_OK);
    KV_FUZZ_CHECK(SameRows(memory, back));
    return 0;
}
