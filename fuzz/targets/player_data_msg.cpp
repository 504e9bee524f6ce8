// Fuzz target: received game packs through the UI message processor into the player data's
// handlers. The input is the pack as the network client hands it over (the length given is
// the input's size). Each input starts from a fresh player data holding a few items, one of
// them with inlaid stones, and callbacks that take every notice without answering.

#include <vector>

#include "FuzzTarget.h"
#include "netclient/UIMsgProcess.h"
#include "objects/playerdata/PlayerData.h"

namespace
{
void IgnorePlayerDataNotice(int, int, int, int, const char*, const char16_t*, int) {}

int IgnorePlayerDataMsg(int, int, int, int, const void*, int, const void*)
{
    return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536) return 0;
    CPlayerData player;
    player.SetUICallBackFunc(IgnorePlayerDataNotice);
    player.SetMsgCallBackFunc(IgnorePlayerDataMsg);
    SPDItem stone;
    SSvrItem stoneRecord;
    stoneRecord.dwExcelID = 431001;
    stone.Init(stoneRecord);
    const struct
    {
        DWORD kvid;
        DWORD excelID;
        int panel;
        uint8_t x;
    } kItems[] = {{1, 410001, 1, 0}, {2, 410001, 1, 1}, {3, 200001, 3, 2}, {4, 410002, 16, 0}, {5, 410001, 22, 0}};
    for (const auto& placed : kItems)
    {
        SSvrItem record;
        record.dwKVID = placed.kvid;
        record.dwExcelID = placed.excelID;
        record.nPanel = placed.panel;
        record.byX = placed.x;
        if (placed.panel == 3) record.pInlaid[0] = record.pInlaid[1] = &stone;
        SPDItem item;
        item.Init(record);
        player.InsertItem(&item);
    }
    CUIMsgProcess process;
    std::vector<uint8_t> pack(data, data + size);
    process.UI_Explain(pack.empty() ? nullptr : pack.data(), static_cast<int>(pack.size()));
    return 0;
}
