// Fuzz target: the stored command records and the command receiver record. The first byte
// picks the record (0 command, 1 default command, 2 command cache, 3 command stack, 4 receiver),
// the rest is the stored record.
//
// A record that loads is stored again; the stored form must load back and store to the same
// bytes.

#include <cstring>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/command/CommandCache.h"
#include "system/command/CommandReceiver.h"
#include "system/core/SysGlobals.h"

namespace
{
// The receiver in a client registers nothing while loading.
struct SFuzzRecord
{
    std::unique_ptr<SGameCommand> cmd;
    std::unique_ptr<CCommandReceiver> receiver;

    explicit SFuzzRecord(uint8_t kind)
    {
        switch (kind)
        {
            case 0:
                cmd = std::make_unique<SGameCommand>();
                break;
            case 1:
                cmd = std::make_unique<SDefaultCommand>();
                break;
            case 2:
                cmd = std::make_unique<SCommandCache>();
                break;
            case 3:
                cmd = std::make_unique<SCmdStack>(32);
                break;
            default:
                receiver = std::make_unique<CCommandReceiver>();
                break;
        }
    }
    ~SFuzzRecord()
    {
        if (receiver) receiver->SetCRID(0xFFFFFFFFu);
    }
    void Serialize(CBXArchive& ar)
    {
        if (cmd)
            cmd->Serialize(ar);
        else
            receiver->Serialize(ar);
    }
};

bool LoadRecord(SFuzzRecord& record, const uint8_t* data, size_t size)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        record.Serialize(ar);
        return true;
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
}

std::vector<uint8_t> StoreRecord(SFuzzRecord& record)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        record.Serialize(ar);
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || data[0] > 4 || size > 0x100000) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    SFuzzRecord record(data[0]);
    if (!LoadRecord(record, data + 1, size - 1)) return 0;
    const std::vector<uint8_t> first = StoreRecord(record);

    SFuzzRecord again(data[0]);
    KV_FUZZ_CHECK(LoadRecord(again, first.data(), first.size()));
    const std::vector<uint8_t> second = StoreRecord(again);
    KV_FUZZ_CHECK(first == second);
    return 0;
}
