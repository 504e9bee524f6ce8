#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/packs/PackHeader.h"
#include "base/records/ItemWholeInfo.h"
#include "base/time/GameClock.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/records/SkillRows.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"

namespace
{
std::vector<std::string> g_recvNotices;

void RecordRecvNotice(int kind, int a, int b, int c, const char*, const char16_t*, int d)
{
    g_recvNotices.push_back(std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                            std::to_string(c) + " " + std::to_string(d));
}

std::vector<uint8_t> RecvPack(int id, int p1, int p2, int p3, const std::vector<uint8_t>& body)
{
    kvtest::Bytes pack;
    pack.u16(static_cast<uint16_t>(10 + body.size())).u16(static_cast<uint16_t>(id));
    pack.u16(static_cast<uint16_t>(p1)).u16(static_cast<uint16_t>(p2)).u16(static_cast<uint16_t>(p3));
    std::vector<uint8_t> out(pack.data(), pack.data() + pack.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> V(const kvtest::Bytes& b)
{
    return {b.data(), b.data() + b.size()};
}

// A whole item record as the server writes it.
std::vector<uint8_t> WholeRecord(DWORD kvid, DWORD excelID, int panel, int x, int y)
{
    SSTOCUpdateItemWholeInfo info;
    info.sItemInfo.dwKVID = kvid;
    info.sItemInfo.dwExcelID = excelID;
    info.sItemInfo.byPos[0] = static_cast<uint8_t>(panel);
    info.sItemInfo.byPos[1] = static_cast<uint8_t>(x);
    info.sItemInfo.byPos[2] = static_cast<uint8_t>(y);
    std::vector<uint8_t> bytes(6265);
    const int size = info.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_GT(size, 2);
    bytes.resize(static_cast<size_t>(std::max(size, 0)));
    return bytes;
}

// Texts by id for the messages that show them.
class RecvTexts
{
public:
    explicit RecvTexts(const std::vector<std::pair<uint32_t, std::u16string>>& texts)
    {
        kvtest::Bytes file;
        file.str("QTXR").u32(1).u32(static_cast<uint32_t>(texts.size()));
        for (const auto& [id, text] : texts)
        {
            file.u32(id).u32(static_cast<uint32_t>(text.size()));
            for (char16_t unit : text) file.u16(unit);
        }
        const std::string path =
            m_dir.WriteFile("TxtRes.bin", std::string(reinterpret_cast<const char*>(file.data()), file.size()));
        EXPECT_EQ(Quillet_LoadRes(path.c_str()), static_cast<int>(texts.size()));
    }
    ~RecvTexts() { Quillet_UnloadRes(); }
    RecvTexts(const RecvTexts&) = delete;
    RecvTexts& operator=(const RecvTexts&) = delete;

private:
    kvtest::TempDir m_dir;
};

class PlayerDataRecvItemTest : public ::testing::Test
{
protected:
    PlayerDataRecvItemTest()
    {
        g_recvNotices.clear();
        m_data.SetUICallBackFunc(RecordRecvNotice);
    }

    SPDItem* Place(int kvid, DWORD excelID, int panel, int x, int y)
    {
        SSvrItem svr;
        svr.dwKVID = static_cast<DWORD>(kvid);
        svr.dwExcelID = excelID;
        svr.nPanel = panel;
        svr.byX = static_cast<uint8_t>(x);
        svr.byY = static_cast<uint8_t>(y);
        SPDItem item;
        item.Init(svr);
        EXPECT_EQ(m_data.InsertItem(&item), S_OK);
        return m_data.GetPDItem(panel, x, y);
    }

    // Every item as "kvid@panel,x,y".
    std::vector<std::string> Items()
    {
        std::vector<std::string> out;
        CPointerArray& list = m_data.GetPDItemList();
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const auto* item = static_cast<const SPDItem*>(list.GetPointer(i));
            if (!item) continue;
            const SPDItemPos& pos = item->GetConstCurPos();
            out.push_back(std::to_string(item->GetKVID()) + "@" + std::to_string(pos.nPanel) + "," +
                          std::to_string(pos.byX) + "," + std::to_string(pos.byY));
        }
        return out;
    }

    CPlayerData m_data;
};
}  // namespace

TEST_F(PlayerDataRecvItemTest, WholeItemUpdatesLoadEveryRecordFirst)
{
    Place(5, 410001, 1, 0, 0);
    Place(6, 410001, 2, 0, 0);
    std::vector<uint8_t> two = WholeRecord(11, 410001, 1, 3, 0);
    const std::vector<uint8_t> second = WholeRecord(12, 410002, 1, 4, 1);
    two.insert(two.end(), second.begin(), second.end());
    std::vector<uint8_t> cut(two.begin(), two.end() - 1);

    struct Case
    {
        const char* what;
        int panel;
        int count;
        const std::vector<uint8_t>* body;
    };
    const Case refused[] = {
        {"skill panel", 4, 2, &two},  {"quick bar", 7, 2, &two}, {"panel 14", 14, 2, &two},
        {"panel 24", 24, 2, &two},    {"panel 52", 52, 2, &two}, {"short record", 1, 2, &cut},
        {"over-counted", 1, 3, &two},
    };
    const std::vector<std::string> before = Items();
    for (const Case& c : refused)
    {
        const std::vector<uint8_t> pack = RecvPack(13324, c.panel, c.count, 1, *c.body);
        EXPECT_EQ(m_data.ReceiveUpdatePDItemMsg(pack.data(), static_cast<int>(pack.size())), E_FAIL) << c.what;
        EXPECT_EQ(Items(), before) << c.what;
    }
    const std::vector<uint8_t> header = RecvPack(13324, 1, 0, 0, {});
    EXPECT_EQ(m_data.ReceiveUpdatePDItemMsg(header.data(), 9), E_FAIL);  // shorter than its header

    const std::vector<uint8_t> pack = RecvPack(13324, 1, 2, 1, two);
    EXPECT_EQ(m_data.ReceiveUpdatePDItemMsg(pack.data(), static_cast<int>(pack.size())), S_OK);
    EXPECT_EQ(Items(), (std::vector<std::string>{"6@2,0,0", "11@1,3,0", "12@1,4,1"}));

    // Without the delete flag a record replaces only the same item at its own place.
    const std::vector<uint8_t> again = RecvPack(13324, 1, 1, 0, WholeRecord(11, 410001, 1, 3, 0));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemMsg(again.data(), static_cast<int>(again.size())), S_OK);
    EXPECT_EQ(Items(), (std::vector<std::string>{"6@2,0,0", "12@1,4,1", "11@1,3,0"}));
}

// A record that names a place another item holds never destroys that item: on a bag page the new item takes the
// page's first free place and the next position report tells the server; on another page it is refused.
TEST_F(PlayerDataRecvItemTest, AWholeRecordNeverReplacesAnotherItem)
{
    Place(5, 410001, 1, 0, 0);
    Place(6, 410001, 1, 1, 0);
    Place(7, 410001, 9, 0, 0);
    std::vector<uint8_t> records = WholeRecord(13, 40003, 1, 0, 0);
    const std::vector<uint8_t> depot = WholeRecord(14, 40003, 9, 0, 0);
    records.insert(records.end(), depot.begin(), depot.end());
    const std::vector<uint8_t> pack = RecvPack(13324, 1, 2, 0, records);
    EXPECT_EQ(m_data.ReceiveUpdatePDItemMsg(pack.data(), static_cast<int>(pack.size())), S_OK);
    EXPECT_EQ(Items(), (std::vector<std::string>{"5@1,0,0", "6@1,1,0", "7@9,0,0", "13@1,2,0"}));
    const SPDItem* placed = m_data.GetPDItem(1, 2, 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetConstServerPos().byX, 0) << "the server's place until the report";
    std::vector<const void*> queued;
    for (DWORD i = 0; i < m_data.GetPosChangeList().GetLength(); ++i)
        if (const void* item = m_data.GetPosChangeList().GetPointer(i)) queued.push_back(item);
    EXPECT_EQ(queued, std::vector<const void*>{placed}) << "queued for the next position report";
}

TEST_F(PlayerDataRecvItemTest, PositionUpdatesMoveOnlyItemsStillAtTheirServerPlace)
{
    Place(5, 410001, 1, 0, 0);
    SPDItem* moved = Place(6, 410001, 1, 1, 0);
    SPDItemPos elsewhere;
    elsewhere.nPanel = 2;
    m_data.ChangePDItemPos(moved, &elsewhere, 0, 0);  // moved on the client, not yet reported

    // The message from its first parameter on: a 32-bit count, then 24-byte entries.
    const kvtest::Bytes entries =
        kvtest::Bytes().u32(2).u32(1).u32(0).u32(0).u32(16).u32(5).u32(5).u32(1).u32(1).u32(0).u32(17).u32(0).u32(0);
    const std::vector<uint8_t> good = V(entries);
    EXPECT_EQ(m_data.ReceiveUpdatePDItemPosMsg(good.data(), static_cast<int>(good.size()) - 1), E_FAIL);  // short
    EXPECT_EQ(Items(), (std::vector<std::string>{"5@1,0,0", "6@2,0,0"}));
    std::vector<uint8_t> over = good;
    over[0] = 3;
    EXPECT_EQ(m_data.ReceiveUpdatePDItemPosMsg(over.data(), static_cast<int>(over.size())), E_FAIL);
    EXPECT_EQ(m_data.ReceiveUpdatePDItemPosMsg(good.data(), 3), E_FAIL);
    EXPECT_EQ(Items(), (std::vector<std::string>{"5@1,0,0", "6@2,0,0"}));

    EXPECT_EQ(m_data.ReceiveUpdatePDItemPosMsg(good.data(), static_cast<int>(good.size())), S_OK);
    EXPECT_EQ(Items(), (std::vector<std::string>{"5@16,5,5", "6@2,0,0"}));
    // The server's place follows, so a second move from there applies too.
    EXPECT_EQ(m_data.GetPDItem(16, 5, 5)->GetConstServerPos().nPanel, 16);
    const std::vector<uint8_t> back = V(kvtest::Bytes().u32(1).u32(16).u32(5).u32(5).u32(17).u32(0).u32(0));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemPosMsg(back.data(), static_cast<int>(back.size())), S_OK);
    EXPECT_EQ(Items(), (std::vector<std::string>{"5@17,0,0", "6@2,0,0"}));
}

TEST_F(PlayerDataRecvItemTest, WearUpdatesAndLostInlays)
{
    RecvTexts texts({{33010, u"lost:"}});
    SPDItem stone;
    SSvrItem stoneSvr;
    stoneSvr.dwExcelID = 431001;
    stone.Init(stoneSvr);
    SSvrItem svr;
    svr.dwExcelID = 410001;
    svr.nPanel = 3;
    svr.byX = 2;
    svr.pInlaid[0] = &stone;
    svr.pInlaid[1] = &stone;
    SPDItem source;
    source.Init(svr);
    ASSERT_EQ(m_data.InsertItem(&source), S_OK);
    SPDItem* item = m_data.GetPDItem(3, 2, 0);
    ASSERT_NE(item, nullptr);

    auto head = [](DWORD excelID, int count)
    { return kvtest::Bytes().u32(0).u32(excelID).i32(70).i32(count).f32(0.5f); };
    // Seven entries count as none: the item alone takes the values.
    std::vector<uint8_t> seven = V(head(410001, 7));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemWearMsg(3, 2, 0, seven.data(), static_cast<int>(seven.size())), S_OK);
    EXPECT_EQ(item->GetWear(), 70);
    EXPECT_EQ(item->GetRepairIntensity(), 0.5f);

    // Two entries named, one given: refused before anything changes.
    std::vector<uint8_t> shortBody = V(head(410001, 2).i32(0).i32(1).u32(431001).i32(9).f32(0.25f));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemWearMsg(3, 2, 0, shortBody.data(), static_cast<int>(shortBody.size())), E_FAIL);
    EXPECT_EQ(m_data.ReceiveUpdatePDItemWearMsg(3, 2, 0, seven.data(), 19), E_FAIL);
    EXPECT_EQ(item->GetInlaidItem(0)->GetWear(), stone.GetWear());

    // Another item's Excel id: nothing changes.
    std::vector<uint8_t> other = V(head(410002, 0));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemWearMsg(3, 2, 0, other.data(), static_cast<int>(other.size())), S_OK);
    EXPECT_EQ(item->GetWear(), 70);

    std::vector<uint8_t> two = V(head(410001, 2)
                                     .i32(0)
                                     .i32(1)
                                     .u32(431001)
                                     .i32(9)
                                     .f32(0.25f)  // slot 0 kept
                                     .i32(1)
                                     .i32(0)
                                     .u32(431001)
                                     .i32(0)
                                     .f32(0.0f));  // slot 1 lost
    g_recvNotices.clear();
    EXPECT_EQ(m_data.ReceiveUpdatePDItemWearMsg(3, 2, 0, two.data(), static_cast<int>(two.size())), S_OK);
    ASSERT_NE(item->GetInlaidItem(0), nullptr);
    EXPECT_EQ(item->GetInlaidItem(0)->GetWear(), 9);
    EXPECT_EQ(item->GetInlaidItem(0)->GetRepairIntensity(), 0.25f);
    EXPECT_EQ(item->GetInlaidItem(1), nullptr);
    EXPECT_EQ(m_data.GetLastRollCode(), 8191);
    EXPECT_EQ(std::u16string(m_data.GetLastRollText()).substr(0, 5), u"lost:");
    // The rolling message for the lost inlay, then the item's cell.
    EXPECT_EQ(g_recvNotices, (std::vector<std::string>{"4 8191 0 -1 0", "2 3 2 0 0"}));
}

TEST_F(PlayerDataRecvItemTest, RemovalsAndContainUpdates)
{
    Place(5, 410001, 1, 0, 0);
    Place(6, 410001, 1, 1, 0);
    Place(7, 200001, 16, 1, 0);
    // The count, then 12-byte entries whose x and y count by their low bytes.
    const std::vector<uint8_t> good =
        V(kvtest::Bytes().u16(3).u32(4).u32(0).u32(0).u32(1).u32(0x101).u32(0).u32(16).u32(1).u32(0));
    std::vector<uint8_t> over = good;
    over[0] = 4;
    EXPECT_EQ(m_data.ReceiveRemovePDItemMsg(0, over.data(), static_cast<int>(over.size())), E_FAIL);
    EXPECT_EQ(m_data.ReceiveRemovePDItemMsg(0, good.data(), 1), E_FAIL);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(m_data.ReceiveRemovePDItemMsg(1, good.data(), static_cast<int>(good.size())), S_OK);
    EXPECT_EQ(Items(), std::vector<std::string>{"5@1,0,0"});

    // Used flag, -, Excel id, contain.
    const std::vector<uint8_t> left = V(kvtest::Bytes().u32(0).u32(0).u32(410001).i32(3));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemContainMsg(1, 0, 0, left.data(), 15), E_FAIL);
    EXPECT_EQ(m_data.ReceiveUpdatePDItemContainMsg(1, 0, 0, left.data(), 16), S_OK);
    EXPECT_EQ(m_data.GetPDItem(1, 0, 0)->GetContain(), 3);
    const std::vector<uint8_t> wrong = V(kvtest::Bytes().u32(0).u32(0).u32(410002).i32(0));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemContainMsg(1, 0, 0, wrong.data(), 16), S_OK);
    EXPECT_EQ(Items().size(), 1u);
    const std::vector<uint8_t> empty = V(kvtest::Bytes().u32(1).u32(0).u32(410001).i32(0));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemContainMsg(1, 0, 0, empty.data(), 16), S_OK);
    EXPECT_TRUE(Items().empty());  // the last unit of a drug is gone
}

// A count the item's stack cannot hold is refused and the cell keeps its count: past the
// table's stack, more than one of an item that does not stack, or below 0.
TEST_F(PlayerDataRecvItemTest, ContainUpdatesPastTheStackAreRefused)
{
    kvtest::ScopedTableLoad<CItemAttribTable> medic{g_MedicTable,
                                                    kvtest::TableRow(40, {{1, "410001"}, {27, "0"}, {33, "20"}})};
    kvtest::ScopedTableLoad<CItemAttribTable> items{g_ItemTable,
                                                    kvtest::TableRow(40, {{1, "480001"}, {27, "1"}, {33, "20"}})};
    SPDItem* drug = Place(5, 410001, 1, 0, 0);
    SPDItem* single = Place(6, 480001, 1, 1, 0);
    drug->SetContain(3);
    single->SetContain(1);
    struct Case
    {
        int x;
        DWORD excelID;
        int32_t contain;
        long answer;
        int held;
    };
    const Case cases[] = {{0, 410001, 20, S_OK, 20},   {0, 410001, 21, E_FAIL, 20}, {0, 410001, 0x7FFFFFFF, E_FAIL, 20},
                          {0, 410001, -1, E_FAIL, 20}, {1, 480001, 2, E_FAIL, 1},   {1, 480001, 0x7FFFFFFF, E_FAIL, 1},
                          {1, 480001, 1, S_OK, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.excelID) + " " + std::to_string(c.contain));
        const std::vector<uint8_t> body = V(kvtest::Bytes().u32(1).u32(0).u32(c.excelID).i32(c.contain));
        EXPECT_EQ(m_data.ReceiveUpdatePDItemContainMsg(1, c.x, 0, body.data(), 16), c.answer);
        ASSERT_NE(m_data.GetPDItem(1, c.x, 0), nullptr);
        EXPECT_EQ(m_data.GetPDItem(1, c.x, 0)->GetContain(), c.held);
    }
}

TEST_F(PlayerDataRecvItemTest, UsedDrugsStartTheirCooldownOrEmptyTheUseStates)
{
    plat::TestClock frozen;
    CGameClock clock;
    clock.StartAppClock(1);
    frozen.Advance(3000);
    clock.Run();
    const float now = clock.GetAppTime();
    auto drug = [this](int kvid, DWORD excelID, int x, int suit)
    {
        SPDItem* item = Place(kvid, excelID, 1, x, 0);
        item->m_nType = 1;
        item->m_dwWaitDrugTime = 30;
        item->m_nSuitID = suit;
        item->SetContain(5);
        return item;
    };
    const SSkillDebugFlag saved = CKVSkillNewMng::m_DebugFlag;
    CKVSkillNewMng::m_DebugFlag.byCooldown = 1;

    // 13329, used by the player: a state by the drug's group.
    drug(5, 410001, 0, 7);
    const std::vector<uint8_t> used = V(kvtest::Bytes().u32(0).u32(0).u32(410001).i32(4));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemContainMsg(1, 0, 0, used.data(), 16), S_OK);
    ASSERT_EQ(m_data.GetDrugUseStateList().size(), 1u);
    const SPDItemSingleUseState first = m_data.GetDrugUseStateList()[0];
    EXPECT_EQ(first.nState, 2);
    EXPECT_EQ(first.fBeginTime, now);
    EXPECT_EQ(first.fDuration, 30.0f);
    EXPECT_EQ(first.dwExcelID, 410001u);
    EXPECT_EQ(first.dwGroupID, 7u);
    EXPECT_EQ(first.nByGroup, 1);
    // Used up by something else: no cool-down.
    const std::vector<uint8_t> spent = V(kvtest::Bytes().u32(1).u32(0).u32(410001).i32(3));
    EXPECT_EQ(m_data.ReceiveUpdatePDItemContainMsg(1, 0, 0, spent.data(), 16), S_OK);
    EXPECT_EQ(m_data.GetDrugUseStateList().size(), 1u);

    // 13327, not quiet: a state by the drug's own id; quiet: none.
    drug(6, 410002, 1, -1);
    drug(7, 410003, 2, -1);
    const std::vector<uint8_t> loud = V(kvtest::Bytes().u16(1).u32(1).u32(1).u32(0));
    EXPECT_EQ(m_data.ReceiveRemovePDItemMsg(0, loud.data(), static_cast<int>(loud.size())), S_OK);
    ASSERT_EQ(m_data.GetDrugUseStateList().size(), 2u);
    EXPECT_EQ(m_data.GetDrugUseStateList()[1].dwExcelID, 410002u);
    EXPECT_EQ(m_data.GetDrugUseStateList()[1].nByGroup, 0);
    const std::vector<uint8_t> quiet = V(kvtest::Bytes().u16(1).u32(1).u32(2).u32(0));
    EXPECT_EQ(m_data.ReceiveRemovePDItemMsg(1, quiet.data(), static_cast<int>(quiet.size())), S_OK);
    EXPECT_EQ(m_data.GetDrugUseStateList().size(), 2u);

    // Without the cool-down flag a used drug empties the list.
    CKVSkillNewMng::m_DebugFlag.byCooldown = 0;
    drug(8, 410004, 3, -1);
    const std::vector<uint8_t> off = V(kvtest::Bytes().u16(1).u32(1).u32(3).u32(0));
    EXPECT_EQ(m_data.ReceiveRemovePDItemMsg(0, off.data(), static_cast<int>(off.size())), S_OK);
    EXPECT_TRUE(m_data.GetDrugUseStateList().empty());
    CKVSkillNewMng::m_DebugFlag = saved;
}

TEST_F(PlayerDataRecvItemTest, ItemMessagesFillTheirTextsWithinBounds)
{
    RecvTexts texts({{4541, u"ghost"},
                     {5216, u"/"},
                     {26474, u"got "},
                     {26480, u"&001 of &004 &003 &002"},
                     {26481, u"all &001 &003&002"},
                     {26484, u"eleven"},
                     {33011, u"x"}});
    auto run = [this](int p1, int p2, int p3, const kvtest::Bytes& body)
    {
        const std::vector<uint8_t> pack = RecvPack(13372, p1, p2, p3, V(body));
        return m_data.ReceiveItemMsg(pack.data(), static_cast<int>(pack.size()));
    };
    auto last = [this] { return std::u16string(m_data.GetLastRollText()); };

    EXPECT_EQ(run(7, 0, 0, kvtest::Bytes().u32(410001).i32(2).i32(2).i32(0)), S_OK);
    EXPECT_EQ(last(), u"all 2/2  ");
    EXPECT_EQ(run(7, 0x105, 0x207, kvtest::Bytes().u32(410001).i32(1).i32(4).i32(5216)), S_OK);
    EXPECT_EQ(last(), u"1 of 4  /");
    EXPECT_EQ(m_data.GetLastRollCode(), 8191);
    EXPECT_EQ(run(11, 0, 0, kvtest::Bytes()), S_OK);
    EXPECT_EQ(last(), u"eleven");
    EXPECT_EQ(m_data.GetLastRollCode(), -1);
    EXPECT_EQ(run(2, 0, 0, kvtest::Bytes().u32(410001)), S_OK);
    EXPECT_EQ(last().substr(0, 4), u"got ");

    // A wide text without its terminator ends with the body.
    EXPECT_EQ(run(17, 0, 0, kvtest::Bytes().u32(0).u16(u'h').u16(u'i')), S_OK);
    EXPECT_EQ(last(), u"hi");
    kvtest::Bytes longText = kvtest::Bytes().u32(0);
    for (int i = 0; i < 230; ++i) longText.u16(u'z');
    EXPECT_EQ(run(17, 0, 0, longText), S_OK);
    EXPECT_EQ(last().size(), 230u);

    // Short bodies are refused and show nothing new.
    const int shown = m_data.GetRollMessageCount();
    EXPECT_EQ(run(7, 0, 0, kvtest::Bytes().u32(410001).i32(1).i32(4)), E_FAIL);
    EXPECT_EQ(run(2, 0, 0, kvtest::Bytes().u16(1)), E_FAIL);
    EXPECT_EQ(run(10, 0, 0, kvtest::Bytes().u32(1)), E_FAIL);
    EXPECT_EQ(run(17, 0, 0, kvtest::Bytes().u16(0)), E_FAIL);
    EXPECT_EQ(m_data.GetRollMessageCount(), shown);

    g_recvNotices.clear();
    EXPECT_EQ(run(10, 0, 0, kvtest::Bytes().u32(4).u32(9)), S_OK);
    EXPECT_EQ(g_recvNotices, std::vector<std::string>{"7 0 4 9 0"});
    const std::vector<uint8_t> over = RecvPack(13372, 2, 0, 0, {1, 2, 3, 4});
    EXPECT_EQ(m_data.ReceiveItemMsg(over.data(), static_cast<int>(over.size()) - 1), E_FAIL);  // total too large
}

TEST_F(PlayerDataRecvItemTest, ActiveStateCompoundAndDepot)
{
    SPDItem* item = Place(41, 410001, 1, 2, 3);
    RecvTexts texts({{32346, u"on"}});
    const std::vector<uint8_t> byPlace = RecvPack(13707, 1, 1, 1, V(kvtest::Bytes().u32(41).u32(2).u32(3)));
    g_recvNotices.clear();
    EXPECT_EQ(m_data.ReceiveItemActiveState(byPlace.data(), static_cast<int>(byPlace.size())), S_OK);
    EXPECT_EQ(item->IsActive(), 1);
    EXPECT_EQ(std::u16string(m_data.GetLastRollText()), u"on");
    EXPECT_EQ(g_recvNotices, (std::vector<std::string>{"4 -1 0 -1 0", "2 1 2 3 0"}));
    const std::vector<uint8_t> byKVID = RecvPack(13707, 9, 0, 0, V(kvtest::Bytes().u32(41).u32(0).u32(0)));
    EXPECT_EQ(m_data.ReceiveItemActiveState(byKVID.data(), static_cast<int>(byKVID.size())), S_OK);
    EXPECT_EQ(item->IsActive(), 0);
    const std::vector<uint8_t> none = RecvPack(13707, 1, 1, 0, V(kvtest::Bytes().u32(99).u32(2).u32(3)));
    EXPECT_EQ(m_data.ReceiveItemActiveState(none.data(), static_cast<int>(none.size())), 1);
    const std::vector<uint8_t> otherId = RecvPack(13708, 1, 1, 0, V(kvtest::Bytes().u32(41).u32(2).u32(3)));
    EXPECT_EQ(m_data.ReceiveItemActiveState(otherId.data(), static_cast<int>(otherId.size())), 1);
    EXPECT_EQ(m_data.ReceiveItemActiveState(byPlace.data(), 18), E_FAIL);
    EXPECT_EQ(item->IsActive(), 0);

    g_recvNotices.clear();
    const std::vector<uint8_t> result = V(kvtest::Bytes().i32(-3));
    EXPECT_EQ(m_data.ReceiveCompoundItemMsg(4, 6, result.data(), 3), E_FAIL);
    EXPECT_EQ(m_data.ReceiveCompoundItemMsg(4, 6, result.data(), 4), S_OK);
    m_data.ReceiveOpenDepotMsg(nullptr);
    EXPECT_EQ(g_recvNotices, (std::vector<std::string>{"5 12 4 -3 6", "0 9 0 0 0", "0 19 0 0 0", "0 20 0 0 0",
                                                       "0 21 0 0 0", "0 33 0 0 0"}));
}

TEST_F(PlayerDataRecvItemTest, AskingForCooldownsStartsEveryDrugOfTheMedicineTableCooling)
{
    plat::TestClock frozen;
    CGameClock clock;
    clock.StartAppClock(1);
    frozen.Advance(2000);
    clock.Run();
    // Two drugs (one of a group), a medicine outside the drug ids.
    kvtest::ScopedTableLoad<CItemAttribTable> medic{g_MedicTable,
                                                    kvtest::TableRow(40, {{1, "410005"}, {15, "12"}, {17, "-1"}}) +
                                                        kvtest::TableRow(40, {{1, "419999"}, {15, "3"}, {17, "8"}}) +
                                                        kvtest::TableRow(40, {{1, "420000"}, {15, "9"}, {17, "-1"}})};
    SPDItemSingleUseState stale;
    stale.dwExcelID = 410777;
    m_data.PDItemAddState(&stale);
    m_data.QueryCooldownItem();
    const std::vector<SPDItemSingleUseState>& states = m_data.GetDrugUseStateList();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].dwExcelID, 410005u);
    EXPECT_EQ(states[0].nState, 2);
    EXPECT_EQ(states[0].fBeginTime, clock.GetAppTime());
    EXPECT_EQ(states[0].fDuration, 12.0f);
    EXPECT_EQ(states[0].nByGroup, 0);
    EXPECT_EQ(states[1].dwExcelID, 419999u);
    EXPECT_EQ(states[1].dwGroupID, 8u);
    EXPECT_EQ(states[1].nByGroup, 1);
}
