// The loopback game server's bag items: each record is the one a server saves for a plain item,
// and its packs put the items in the player data's first bag page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/records/ItemWholeInfo.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/base/error_log_capture.h"
#include "testing/game_server_answers.h"
#include "testing/game_server_items.h"

namespace
{
uint16_t PackWord(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The items of the player data as "kvid:excel@panel,x,y", in list order.
std::vector<std::string> BagItemsOf(CPlayerData& data)
{
    std::vector<std::string> out;
    CPointerArray& list = data.GetPDItemList();
    for (DWORD i = 0; i < list.GetLength(); ++i)
    {
        const auto* item = static_cast<const SPDItem*>(list.GetPointer(i));
        if (!item) continue;
        const SPDItemPos& pos = item->GetConstServerPos();
        out.push_back(std::to_string(item->GetKVID()) + ":" + std::to_string(item->GetExcelID()) + "@" +
                      std::to_string(pos.nPanel) + "," + std::to_string(pos.byX) + "," + std::to_string(pos.byY));
    }
    return out;
}

std::string BagItemText(const kvtest::PeerBagItem& item)
{
    return std::to_string(item.kvid) + ":" + std::to_string(item.excelID) + "@1," + std::to_string(item.x) + "," +
           std::to_string(item.y);
}
}  // namespace

// The record is byte for byte what the server's save makes of a plain item's whole record
// (as an item without sockets, soul or star blocks fills it), and loads back whole.
TEST(PeerBag, EachRecordIsTheServersSaveOfAPlainItem)
{
    for (const kvtest::PeerBagItem& item : kvtest::kPeerBagItems)
    {
        SSTOCUpdateItemWholeInfo info;
        info.Clear();
        info.sItemInfo.dwKVID = item.kvid;
        info.sItemInfo.dwExcelID = item.excelID;
        info.sItemInfo.byPos[0] = static_cast<uint8_t>(kvtest::kPeerBagPanel);
        info.sItemInfo.byPos[1] = item.x;
        info.sItemInfo.byPos[2] = item.y;
        info.sItemInfo.nCurNum = 1;
        info.sItemInfo.nWear = 100;
        info.sItemInfo.fRepairIntensity = 100.0f;
        info.sItemInfo.sSoldierSoul.Clear();
        std::vector<uint8_t> saved(SSTOCUpdateItemChildInfo::MAX_CHILD_NUM * 1024);
        const int length = info.SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size()));
        ASSERT_GT(length, 0);
        saved.resize(static_cast<size_t>(length));
        const std::vector<uint8_t> record = kvtest::BagItemRecord(item);
        EXPECT_EQ(record, saved) << item.excelID;

        SSTOCUpdateItemWholeInfo loaded;
        ASSERT_EQ(loaded.LoadFromBuffer(record.data(), static_cast<unsigned>(record.size())),
                  static_cast<int>(record.size()));
        EXPECT_EQ(loaded.sItemInfo.dwExcelID, item.excelID);
        EXPECT_EQ(loaded.sItemInfo.sSoldierSoul.nLevel, -1);
        EXPECT_EQ(loaded.sItemInfo.byChildNum, 0);
    }
}

// At each entry the items come after the player's values, one pack each; the first clears the
// page, so a stale item of an earlier entry is gone and the items are there once.
TEST(PeerBag, TheEntryPutsTheItemsInTheFirstBagPage)
{
    kvtest::ErrorLogCapture capture;
    const std::vector<std::vector<uint8_t>> packs = kvtest::BagItemPacks();
    ASSERT_EQ(packs.size(), std::size(kvtest::kPeerBagItems));
    std::vector<std::string> want;
    for (const kvtest::PeerBagItem& item : kvtest::kPeerBagItems) want.push_back(BagItemText(item));

    CPlayerData data;
    SSvrItem stale;
    stale.dwKVID = 9;
    stale.dwExcelID = 40002;
    stale.nPanel = kvtest::kPeerBagPanel;
    stale.byX = 5;
    stale.byY = 2;
    SPDItem staleItem;
    staleItem.Init(stale);
    ASSERT_EQ(data.InsertItem(&staleItem), S_OK);
    for (int entry = 0; entry < 2; ++entry)
    {
        for (size_t i = 0; i < packs.size(); ++i)
        {
            const std::vector<uint8_t>& pack = packs[i];
            EXPECT_EQ(PackWord(pack, 0), pack.size());
            EXPECT_EQ(PackWord(pack, 2), 13324);
            EXPECT_EQ(PackWord(pack, 4), kvtest::kPeerBagPanel);
            EXPECT_EQ(PackWord(pack, 6), 1);
            EXPECT_EQ(PackWord(pack, 8), i == 0 ? 1 : 0);
            ASSERT_EQ(data.ReceiveUpdatePDItemMsg(pack.data(), static_cast<int>(pack.size())), S_OK)
                << "entry " << entry << " item " << i;
        }
        EXPECT_EQ(BagItemsOf(data), want) << "entry " << entry;
    }
}
