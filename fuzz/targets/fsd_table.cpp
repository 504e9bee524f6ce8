// Fuzz target: the binary file of a typed or flexible data table (CFSDExcelTable and
// CFlexiExcelTable Read, through ReadFromVirtualFile). The first byte picks the table schema
// (kvfuzz::MakeTypedTable), the rest is the file.
//
// A table that loads has every cell read through every typed getter and its texts looked up;
// it is then saved, and the saved file must read back to the same cells.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTables.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "TableCells.h"
#include "brelix/BXMemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kvfuzz;
    if (size < 1 || data[0] >= kTypedSchemaCount) return 0;
    const int schema = data[0];
    std::unique_ptr<CFSDExcelTable> table = MakeTypedTable(schema);
    CBXMemoryFile view;
    KV_FUZZ_CHECK(SUCCEEDED(view.CreateOnExternBuffer(size > 1 ? data + 1 : nullptr, static_cast<uint32_t>(size - 1))));
    const HRESULT hr = table->ReadFromVirtualFile(view, "fuzz");
    if (FAILED(hr))
    {
        KV_FUZZ_CHECK(!table->IsLoaded() && table->GetNumItems() == 0);
        return 0;
    }
    const std::vector<std::string> cells = ReadAllCells(*table);

    const std::string saved = TempDir() + "/saved.bin";
    KV_FUZZ_CHECK(table->Save(saved.c_str()) == S_OK);
    std::unique_ptr<CFSDExcelTable> back = MakeTypedTable(schema);
    KV_FUZZ_CHECK(back->Read(saved.c_str()) == S_OK);
    KV_FUZZ_CHECK(ReadAllCells(*back) == cells);
    return 0;
}
