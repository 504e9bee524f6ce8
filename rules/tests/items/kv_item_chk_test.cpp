// The item ledger: its saved form, the updates around trades and the comparison with the
// item panels.
#include "rules/items/KvItemChk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/items/ItemGuidText.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<uint8_t> SaveLedger(CItemChkMng& ledger)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(256, 256), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        EXPECT_EQ(ledger.Serialize(ar, LOAD_FILE_TYPE_LOGON), 1);
        ar.Close();
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

int LoadLedger(CItemChkMng& ledger, const std::vector<uint8_t>& bytes)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CBXArchive ar(&file, CBXArchive::load);
    return ledger.Serialize(ar, LOAD_FILE_TYPE_LOGON);
}

// A saved open ledger without entries.
const std::vector<uint8_t> kOpenEmptyLedger = {0xE9, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};

GUID GuidOf(uint8_t n)
{
    GUID guid{};
    guid.Data1 = 0x01020300u + n;
    guid.Data4[7] = n;
    return guid;
}

std::string GuidTextOf(const CKVItem* item)
{
    char text[37];
    ItemGuidText(item->GetItemGUID(), text);
    return text;
}

class ItemChkTest : public testing::Test
{
protected:
    ItemChkTest() : m_player(m_world.Player(3, 30)), m_ledger(m_player)
    {
        EXPECT_EQ(LoadLedger(m_ledger, kOpenEmptyLedger), 1);
    }

    // An item at (x, 0) of the panel: `stack` pieces, stackable when the limit is above 1.
    CKVItem* Put(int excelID, uint8_t guid, int panel, int pieces = 1, int stackLimit = 1)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, m_nextColumn++, 0);
        Shape(item, guid, pieces, stackLimit);
        return item;
    }
    CKVItem* Loose(int excelID, uint8_t guid, int pieces = 1, int stackLimit = 1)
    {
        CKVItem* item = m_world.Item(excelID);
        Shape(item, guid, pieces, stackLimit);
        return item;
    }
    static void Shape(CKVItem* item, uint8_t guid, int pieces, int stackLimit)
    {
        item->SetItemGUID(GuidOf(guid));
        item->SetInt(97, pieces);
        item->SetInt(38, stackLimit);
    }
    // Excel ID -> number of each entry, in ledger order.
    std::vector<std::pair<int, int>> Entries() const
    {
        std::vector<std::pair<int, int>> out;
        for (const SItemChkInfo& e : m_ledger.GetItemList()) out.emplace_back(e.nExcelID, e.nNum);
        return out;
    }

    kvtest::TestWorld m_world;
    CKVPlayer* m_player;
    CItemChkMng m_ledger;
    int m_nextColumn = 0;
};

TEST_F(ItemChkTest, SavedFormAndItsLimits)
{
    CItemChkMng closed(m_player);
    EXPECT_EQ(closed.IsOpenItemChk(), 0);
    EXPECT_EQ(kvtest::Hex(SaveLedger(closed)), "e9 03 00 00 00");

    CKVItem* sword = Put(200001, 7, 3);
    Put(440001, 8, 1, 12, 20);
    m_ledger.AddAllItem();
    const std::vector<uint8_t> saved = SaveLedger(m_ledger);
    std::vector<uint8_t> expected = {0xE9, 0x03, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00};
    const auto entry = [&](uint32_t id, uint8_t guid, uint8_t stack, uint32_t num)
    {
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(id >> (8 * i)));
        const GUID g = GuidOf(guid);
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&g);
        expected.insert(expected.end(), b, b + 16);
        expected.push_back(stack);
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(num >> (8 * i)));
    };
    // Panel 1 comes before panel 3.
    entry(440001, 8, 1, 12);
    entry(200001, 7, 0, 1);
    EXPECT_EQ(kvtest::Hex(saved), kvtest::Hex(expected));

    CItemChkMng back(m_player);
    EXPECT_EQ(LoadLedger(back, saved), 1);
    EXPECT_EQ(back.IsOpenItemChk(), 1);
    ASSERT_EQ(back.GetItemList().size(), 2u);
    EXPECT_EQ(std::memcmp(&back.GetItemList().back().guid, &sword->GetItemGUID(), sizeof(GUID)), 0);
    EXPECT_EQ(back.GetItemList().front().nChkNum, 0);

    // A closed saved ledger turns the ledger off and keeps its list.
    EXPECT_EQ(LoadLedger(back, {0xE9, 0x03, 0x00, 0x00, 0x00}), 1);
    EXPECT_EQ(back.IsOpenItemChk(), 0);
    EXPECT_EQ(back.GetItemList().size(), 2u);

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } bad[] = {
        {"10001 entries", {0xE9, 0x03, 0x00, 0x00, 0x01, 0x11, 0x27, 0x00, 0x00}},
        {"an entry cut short", std::vector<uint8_t>(saved.begin(), saved.end() - 3)},
        {"the count cut short", {0xE9, 0x03, 0x00, 0x00, 0x01, 0x02}},
    };
    for (const auto& c : bad)
    {
        CItemChkMng ledger = m_ledger;
        EXPECT_EQ(LoadLedger(ledger, c.bytes), -1) << c.name;
        EXPECT_TRUE(ledger.GetItemList().empty()) << c.name;
    }
}

TEST_F(ItemChkTest, ClosedLedgerIgnoresEveryCall)
{
    CItemChkMng closed(m_player);
    CKVItem* item = Put(200001, 1, 3);
    const DWORD ids[] = {static_cast<DWORD>(item->ID())};
    closed.AddAllItem();
    closed.ItemChk_BuyItemFromNpc(ITEM_CHK_TYPE_BUY_FROM_NPC, item);
    closed.ItemChk_SellItemToNpc(ITEM_CHK_TYPE_SELL_TO_NPC, item);
    closed.ItemChk_2PlayerTrade(ITEM_CHK_TYPE_PLAYER_TRADE, ids, 1, ids, 1);
    EXPECT_EQ(closed.CheckItem(), 1);
    EXPECT_TRUE(closed.GetItemList().empty());
    EXPECT_EQ(closed.GetCheckType(), -1);

    // A copy of an open ledger is open.
    CItemChkMng copy = m_ledger;
    EXPECT_EQ(copy.IsOpenItemChk(), 1);
}

TEST_F(ItemChkTest, SellingMoreThanTheLedgerHoldsIsLoggedAndTheCheckAdoptsThePanels)
{
    kvtest::ErrorLogCapture capture;
    CKVItem* held = Put(440001, 1, 1, 3, 20);
    m_ledger.AddAllItem();
    ASSERT_EQ(Entries(), (std::vector<std::pair<int, int>>{{440001, 3}}));

    CKVItem* sold = Loose(440001, 2, 5, 20);
    m_ledger.ItemChk_SellItemToNpc(ITEM_CHK_TYPE_SELL_TO_NPC, sold);
    EXPECT_EQ(m_ledger.GetCheckType(), ITEM_CHK_TYPE_SELL_TO_NPC);
    EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{440001, 3}}));
    const std::string guid = GuidTextOf(sold);
    EXPECT_THAT(
        capture.Texts(),
        ElementsAre(
            HasSubstr("[[1]]CItemChkMng::DelOneItem出现错误，道具数量不够 ExcelID<440001>GUID<" + guid + "> <3><5>"),
            HasSubstr("[[1]]CItemChkMng::CheckItem道具检测系统发现道具不一致！！！ExcelID<440001>GUID<" +
                      GuidTextOf(held) + "> Num<3>ChkNum<0>")));
}

TEST_F(ItemChkTest, DuplicatesAndTradesKeepTheLedgerEqualToThePanels)
{
    kvtest::ErrorLogCapture capture;
    CKVItem* first = Put(200001, 9, 3);
    Put(200001, 9, 1);  // the same GUID a second time
    CKVItem* gem = m_world.Item(431707, first);
    Shape(gem, 10, 1, 1);
    m_ledger.AddAllItem();
    EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{200001, 1}, {431707, 1}}));
    m_ledger.CheckItem();
    // Each step logs the duplicate once; the check then finds no difference.
    const std::string dup = "ExcelID<200001>GUID<" + GuidTextOf(first) + ">";
    EXPECT_THAT(capture.Texts(), ElementsAre(HasSubstr("[[-1]]CItemChkMng::AddOneItem出现错误，道具重复 " + dup),
                                             HasSubstr("[[-1]]CItemChkMng::AddOneItem_Chk出现错误，道具重复 " + dup)));

    // Buying an item the ledger already holds: the sword and its gem are logged as
    // duplicates, the check finds the sword twice again; nothing changes.
    std::size_t logged = capture.Texts().size();
    m_ledger.ItemChk_BuyItemFromNpc(ITEM_CHK_TYPE_BUY_FROM_NPC, first);
    EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{200001, 1}, {431707, 1}}));
    EXPECT_EQ(capture.Texts().size(), logged + 3);

    // A trade: the sword with its gem leaves the panels, a stack arrives; the copy of the
    // sword still in panel 1 is then reported and adopted.
    logged = capture.Texts().size();
    CKVItem* received = Put(440002, 11, 2, 4, 20);
    m_player->RemoveItem(first, 3);
    const DWORD given[] = {static_cast<DWORD>(first->ID())};
    const DWORD got[] = {static_cast<DWORD>(received->ID()), 0xFFFFFFF0u};
    m_ledger.ItemChk_2PlayerTrade(ITEM_CHK_TYPE_PLAYER_TRADE, given, 1, got, 2);
    EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{440002, 4}, {200001, 1}}));
    ASSERT_EQ(capture.Texts().size(), logged + 1);
    EXPECT_THAT(capture.Texts().back(), HasSubstr("[[2]]CItemChkMng::CheckItem"));
    EXPECT_THAT(capture.Texts().back(), HasSubstr(dup + " Num<1>ChkNum<0>"));
}
}  // namespace
