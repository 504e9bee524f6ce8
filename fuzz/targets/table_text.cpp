// Fuzz target: the text form of the data tables (tab-separated, one header line), read by
// CExcelTableMng::ReadFromExcelTextFile for a base table and by CFSDExcelTable and
// CFlexiExcelTable in text mode. The first byte picks the table: 0 the base table
// (kvfuzz::CNameTable), 1 + n typed schema n (kvfuzz::MakeTypedTable); the rest is the file.
//
// A table that loads is read cell by cell, saved as a binary file, and the binary file must
// read back to the same cells.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTables.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "TableCells.h"
#include "base/log/ProcessFlags.h"
#include "base/tables/ETIndexTable.h"

namespace
{
using namespace kvfuzz;

bool SameRows(const CNameTable& a, const CNameTable& b)
{
    if (a.GetNumItems() != b.GetNumItems()) return false;
    for (DWORD i = 0; i < a.GetNumItems(); ++i)
    {
        const SNameRow* x = a.Row(i);
        const SNameRow* y = b.Row(i);
        if (!x || !y || x->m_dwID != y->m_dwID || x->name != y->name || x->nValue != y->nValue ||
            std::memcmp(&x->fRate, &y->fRate, sizeof(float)) != 0)
            return false;
    }
    return true;
}

void BaseTable(const std::string& path)
{
    CNameTable table;
    const HRESULT hr = table.ReadFromExcelTextFile(path.c_str(), 0, 1, -1);
    if (FAILED(hr) && !table.IsLoaded()) return;
    if (!table.IsLoaded()) return;
    for (DWORD i = 0; i < table.GetNumItems(); ++i) KV_FUZZ_CHECK(table.Row(i) != nullptr);
    const std::string saved = TempDir() + "/saved.bin";
    KV_FUZZ_CHECK(table.Save(saved.c_str()) == S_OK);
    CNameTable back;
    KV_FUZZ_CHECK(back.Read(saved.c_str()) == S_OK);
    KV_FUZZ_CHECK(SameRows(table, back));
    // The saved index tables find every ID at a row holding it.
    for (DWORD i = 0; i < back.GetNumItems() && i < 1024; ++i)
    {
        const DWORD id = back.Row(i)->m_dwID;
        const DWORD index = back.GetIndexByID(id);
        if (id != ET_INVALID_INDEX) KV_FUZZ_CHECK(index < back.GetNumItems() && back.Row(index)->m_dwID == id);
    }
}

void TypedTable(int schema, const std::string& path)
{
    std::unique_ptr<CFSDExcelTable> table = MakeTypedTable(schema);
    CExcelTableMng::EnableReadBinFile(0);
    const HRESULT hr = table->ReadFromExcelTextFile(path.c_str(), table->GetIDCol(), 1, -1);
    CExcelTableMng::EnableReadBinFile(1);
    if (FAILED(hr) || !table->IsLoaded()) return;
    const std::vector<std::string> cells = ReadAllCells(*table);
    const std::string saved = TempDir() + "/saved.bin";
    KV_FUZZ_CHECK(table->Save(saved.c_str()) == S_OK);
    std::unique_ptr<CFSDExcelTable> back = MakeTypedTable(schema);
    KV_FUZZ_CHECK(back->Read(saved.c_str()) == S_OK);
    KV_FUZZ_CHECK(ReadAllCells(*back) == cells);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || data[0] > kTypedSchemaCount) return 0;
    SetServiceMode(1);  // a duplicate ID reports without asking the user
    const std::string path = WriteTempFile("table.txt", data + 1, size - 1);
    if (data[0] == 0)
        BaseTable(path);
    else
        TypedTable(data[0] - 1, path);
    return 0;
}
