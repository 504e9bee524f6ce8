// Fuzz target: the item ledger of a character file, read into a ledger without owner.

#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/items/KvItemChk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBXMemoryFile file;
    if (file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)) != S_OK) return 0;
    CItemChkMng ledger;
    CBXArchive ar(&file, CBXArchive::load);
    if (ledger.Serialize(ar, LOAD_FILE_TYPE_LOGON) == 1 && ledger.IsOpenItemChk())
    {
        // What was read is written back whole.
        CBXMemoryFile out;
        if (out.Create(256, 256) != S_OK) return 0;
        CBXArchive store(&out, CBXArchive::store);
        ledger.Serialize(store, LOAD_FILE_TYPE_LOGON);
        store.Close();
        if (static_cast<size_t>(out.GetLength()) != 9 + 25 * ledger.GetItemList().size()) __builtin_trap();
    }
    return 0;
}
