#include "objects/playerdata/PlayerData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"

namespace
{
// One call of the UI callback.
struct PDNotice
{
    int kind, a, b, c;
    const char* text;
    const char16_t* text2;
    int d;
    bool operator==(const PDNotice& o) const
    {
        return kind == o.kind && a == o.a && b == o.b && c == o.c && text == o.text && text2 == o.text2 && d == o.d;
    }
};

std::vector<PDNotice>& PDNotices()
{
    static std::vector<PDNotice> notices;
    return notices;
}

void RecordPDNotice(int kind, int a, int b, int c, const char* text, const char16_t* text2, int d)
{
    PDNotices().push_back({kind, a, b, c, text, text2, d});
}

PDNotice Cell(int kind, int a, int b = 0, int c = 0)
{
    return {kind, a, b, c, nullptr, nullptr, 0};
}

// One call of the message callback.
struct PDForwarded
{
    int msg, p1, p2, p3;
    const void* data;
    int length;
    const void* pack;
};

std::vector<PDForwarded>& PDForwards()
{
    static std::vector<PDForwarded> calls;
    return calls;
}

int RecordPDForward(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack)
{
    PDForwards().push_back({msg, p1, p2, p3, data, length, pack});
    return 7;
}

// A queued system message: its id, three parameters and body.
struct PDQueued
{
    int id, p1, p2, p3;
    std::string body;
};

std::vector<PDQueued> DrainPDQueue()
{
    std::vector<PDQueued> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        char* pack = reinterpret_cast<char*>(raw);
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, pack, sizeof(header));
        // Packs of these tests carry no sequence number.
        const size_t body = header.wPackSize - HPACK_HEADER_SIZE;
        out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                       kvtest::Hex(std::vector<uint8_t>(pack + HPACK_HEADER_SIZE, pack + HPACK_HEADER_SIZE + body))});
        DestroyHPack(pack, 1);
    }
    return out;
}

SPDItem MakePDItem(int kind, DWORD excelID, int panel, int x, int y)
{
    SPDItem item;
    item.SetType(kind);
    item.m_dwExcelID = excelID;
    item.m_nKVID = static_cast<int32_t>(excelID);
    item.GetCurPos().nPanel = panel;
    item.GetCurPos().byX = static_cast<uint8_t>(x);
    item.GetCurPos().byY = static_cast<uint8_t>(y);
    return item;
}

SPDItemPos PDPos(int panel, int x, int y)
{
    SPDItemPos pos;
    pos.nPanel = panel;
    pos.byX = static_cast<uint8_t>(x);
    pos.byY = static_cast<uint8_t>(y);
    return pos;
}

// A module manager without modules, in the game state, so that requests may leave.
class PDGameStates : public CModuleMng
{
public:
    PDGameStates() { ChangeModuleState(MODULE_GAME); }
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
    HRESULT Build() override { return S_OK; }
};

class PlayerDataTest : public ::testing::Test
{
protected:
    PlayerDataTest() : m_savedMode(g_SysGobals.nRunMode) { g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT; }
    ~PlayerDataTest() override { g_SysGobals.nRunMode = m_savedMode; }

    void SetUp() override
    {
        PDNotices().clear();
        PDForwards().clear();
        DrainPDQueue();
        m_data.SetUICallBackFunc(&RecordPDNotice);
    }
    void TearDown() override { DrainPDQueue(); }

    int m_savedMode;
    PDGameStates m_states;
    CPlayerData m_data;
};

TEST_F(PlayerDataTest, SingletonCallbacksAndWhatCleanupKeeps)
{
    EXPECT_EQ(CPlayerData::GetPlayerData(), &m_data);
    {
        CPlayerData second;  // the first one stays the singleton
        EXPECT_EQ(second.GetUICallBackFunc(), nullptr);
        EXPECT_EQ(second.GetMsgCallBackFunc(), nullptr);
        EXPECT_EQ(CPlayerData::s_pPlayerData, &m_data);
    }
    EXPECT_EQ(CPlayerData::s_pPlayerData, &m_data);

    m_data.SetMsgCallBackFunc(&RecordPDForward);
    m_data.SetNumSafeDepotBag(4);
    m_data.SetNpcTradePricePara(0.5f);
    m_data.SetWeaponState(3);
    m_data.SetUnBingFLag(2);
    SPDItem bag = MakePDItem(0, 500, 1, 0, 0);
    ASSERT_EQ(m_data.InsertItem(&bag), S_OK);
    m_data.Cleanup();
    EXPECT_EQ(m_data.GetUICallBackFunc(), &RecordPDNotice);
    EXPECT_EQ(m_data.GetMsgCallBackFunc(), &RecordPDForward);
    EXPECT_EQ(m_data.GetNumSafeDepotBag(), 4);
    EXPECT_EQ(m_data.GetNumBagInHand(), 1);
    EXPECT_EQ(m_data.GetNpcTradePricePara(), 0.5f);
    EXPECT_EQ(m_data.GetWeaponState(), 0);
    EXPECT_EQ(m_data.GetUnBindFlag(), 2);  // not Cleanup's
    EXPECT_EQ(m_data.GetItemNum(1), 0);
    EXPECT_EQ(m_data.IsUpdatePDItemPosMsg(), 1);
    EXPECT_EQ(m_data.GetEquip(), 1u);
    EXPECT_EQ(m_data.GetReliveSceneID(), 0xFFFFFFFFu);
}

TEST_F(PlayerDataTest, FixedPanelsAndWhereEachPanelIsListedFrom)
{
    CPointerArray* skills = m_data.GetPDItemPanel(4);
    EXPECT_EQ(skills->GetNumber(), 24u);  // empty entries included
    EXPECT_EQ(static_cast<SPDItem*>(skills->GetPointer(0))->GetExcelID(), 0xFFFFFFFFu);
    CPointerArray own;
    own.Build(4, 1, 4, 4, 0);
    ASSERT_EQ(m_data.GetPDItemPanel(57, &own), &own);
    ASSERT_EQ(own.GetNumber(), 17u);
    for (DWORD i = 0; i < 17; ++i)
    {
        const auto* action = static_cast<SPDItem*>(own.GetPointer(i));
        EXPECT_EQ(action->GetExcelID(), i + 1);
        EXPECT_EQ(action->GetKVID(), static_cast<int32_t>(i + 1));
        EXPECT_EQ(action->GetType(), 40);
        EXPECT_EQ(action->GetTrueItemType(), 40);
        EXPECT_EQ(action->GetConstCurPos(), PDPos(57, static_cast<int>(i), 0));
    }

    // A real item and a shortcut both at the mouse: the mouse shows the shortcut.
    SPDItem real = MakePDItem(0, 600, 0, 0, 0);
    SPDItem shortcut = MakePDItem(42, 601, 0, 0, 0);
    SPDItem bar = MakePDItem(42, 602, 5, 3, 0);
    for (SPDItem* item : {&real, &shortcut, &bar}) ASSERT_EQ(m_data.InsertItem(item), S_OK);
    EXPECT_EQ(m_data.GetItemNum(0), 1);
    ASSERT_NE(m_data.GetMousePDItem(), nullptr);
    EXPECT_EQ(m_data.GetMousePDItem()->GetExcelID(), 601u);
    EXPECT_EQ(m_data.GetPDItem(5, 3, 0)->GetExcelID(), 602u);
    EXPECT_EQ(m_data.GetItemNum(6), 0);
    EXPECT_EQ(m_data.GetShortcurList().GetNumber(), 2u);
    EXPECT_EQ(m_data.GetPDItemList().GetNumber(), 1u);
    ASSERT_EQ(m_data.DeleteItem(m_data.GetMousePDItem()), S_OK);
    EXPECT_EQ(m_data.GetMousePDItem()->GetExcelID(), 600u);  // the real item shows again
}

TEST_F(PlayerDataTest, FootprintsCoverCellsOnBagPanelsOnly)
{
    // Size class 5 is two by two.
    kvtest::ScopedTableLoad<CItemAttribTable> medic{g_MedicTable, kvtest::TableRow(93, {{1, "410001"}, {20, "5"}})};
    SPDItem big = MakePDItem(0, 410001, 1, 2, 0);
    SPDItem equip = MakePDItem(0, 410001, 3, 2, 0);
    ASSERT_EQ(m_data.InsertItem(&big), S_OK);
    ASSERT_EQ(m_data.InsertItem(&equip), S_OK);
    const struct
    {
        int panel, x, y;
        bool hit;
    } cases[] = {{1, 3, 1, true},  {1, 2, 0, true},   {1, 4, 1, false},   {1, 3, 2, false}, {1, 1, 0, false},
                 {3, 2, 0, false}, {1, -1, 0, false}, {1, 300, 9, false}, {-7, 2, 0, false}};
    for (const auto& c : cases)
    {
        SPDItem* found = m_data.GetItemByPos(c.panel, c.x, c.y);
        EXPECT_EQ(found != nullptr, c.hit) << c.panel << " " << c.x << " " << c.y;
        if (c.hit && found)
        {
            EXPECT_EQ(found->GetConstCurPos(), PDPos(1, 2, 0));
        }
    }
}

TEST_F(PlayerDataTest, InsertCopiesAndFixedSlotsRefuseHostileIndices)
{
    SPDItem mine = MakePDItem(0, 700, 16, 1, 1);
    ASSERT_EQ(m_data.InsertItem(&mine), S_OK);
    SPDItem* held = m_data.GetPDItem(16, 1, 1);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, &mine);  // the caller keeps its record
    mine.m_dwExcelID = 1;
    EXPECT_EQ(held->GetExcelID(), 700u);
    EXPECT_EQ(PDNotices(), (std::vector<PDNotice>{Cell(2, 16, 1, 1)}));

    PDNotices().clear();
    SPDItem skill = MakePDItem(41, 9001, 4, 24, 0);
    EXPECT_EQ(m_data.InsertItem(&skill), E_FAIL);
    SPDItem action = MakePDItem(40, 9002, 57, 17, 0);
    EXPECT_EQ(m_data.InsertItem(&action), E_FAIL);
    EXPECT_EQ(m_data.InsertItem(nullptr), E_FAIL);
    EXPECT_TRUE(PDNotices().empty());
    skill.GetCurPos().byX = 23;
    ASSERT_EQ(m_data.InsertItem(&skill), S_OK);
    EXPECT_EQ(m_data.GetSkillPDItemByID(9001), m_data.GetSkillRecord(23));
    EXPECT_EQ(m_data.GetPDItemByKVID(9001), m_data.GetSkillRecord(23));
    EXPECT_EQ(PDNotices(), (std::vector<PDNotice>{Cell(2, 4, 23, 0)}));
    ASSERT_EQ(m_data.DeleteItem(m_data.GetSkillRecord(23)), S_OK);
    EXPECT_EQ(m_data.GetSkillRecord(23)->GetExcelID(), 0xFFFFFFFFu);

    // Counters only count bag items; equipment flags only slots 0 to 16.
    gFormulaParaSet.CHAT_ITEM_GATE_ID = 811;
    SPDItem gate = MakePDItem(0, 811, 2, 0, 0);
    SPDItem gateDepot = MakePDItem(0, 811, 9, 0, 0);
    SPDItem farSlot = MakePDItem(0, 812, 3, 200, 0);
    SPDItem slot = MakePDItem(0, 813, 3, 16, 0);
    for (SPDItem* item : {&gate, &gateDepot, &farSlot, &slot}) ASSERT_EQ(m_data.InsertItem(item), S_OK);
    EXPECT_EQ(m_data.GetNumbChatItem_Gate(), 1);
    EXPECT_EQ(m_data.IsHaveItemInEquip(16), 1);
    EXPECT_EQ(m_data.IsHaveItemInEquip(17), 0);
    EXPECT_EQ(m_data.IsHaveItemInEquip(-1), 0);
    ASSERT_EQ(m_data.DeleteItem(m_data.GetPDItem(2, 0, 0)), S_OK);
    ASSERT_EQ(m_data.DeleteItem(m_data.GetPDItem(3, 16, 0)), S_OK);
    EXPECT_EQ(m_data.GetNumbChatItem_Gate(), 0);
    EXPECT_EQ(m_data.IsHaveItemInEquip(16), 0);
    gFormulaParaSet.CHAT_ITEM_GATE_ID = 0;
    EXPECT_EQ(m_data.DeleteItem(&mine), E_FAIL);  // not one of the player data's records
}

TEST_F(PlayerDataTest, AShortcutForAnItemOnAnotherBarMovesIt)
{
    SPDItem first = MakePDItem(42, 77, 5, 0, 0);
    first.GetServerPos() = PDPos(1, 4, 2);
    ASSERT_EQ(m_data.InsertItem(&first), S_OK);
    SPDItem second = MakePDItem(42, 77, 6, 1, 0);
    second.GetServerPos() = PDPos(1, 4, 2);
    ASSERT_EQ(m_data.InsertItem(&second), S_OK);
    EXPECT_EQ(m_data.GetShortcurList().GetNumber(), 1u);
    EXPECT_EQ(m_data.GetPDItem(5, 0, 0), nullptr);
    ASSERT_NE(m_data.GetPDItem(6, 1, 0), nullptr);

    const std::vector<PDQueued> sent = DrainPDQueue();
    ASSERT_EQ(sent.size(), 3u);  // added, then removed from bar 5 and added on bar 6
    const std::string add5 = kvtest::Hex(kvtest::Bytes().u8(0).u8(5).u8(0).u8(0).u8(1).u8(4).u8(2).u32(77));
    const std::string del5 = kvtest::Hex(kvtest::Bytes().u8(1).u8(5).u8(0).u8(0).u8(1).u8(4).u8(2).u32(77));
    const std::string add6 = kvtest::Hex(kvtest::Bytes().u8(0).u8(6).u8(1).u8(0).u8(1).u8(4).u8(2).u32(77));
    EXPECT_EQ(sent[0].body, add5);
    EXPECT_EQ(sent[1].body, del5);
    EXPECT_EQ(sent[2].body, add6);
    for (const PDQueued& q : sent)
    {
        EXPECT_EQ(q.id, 4302);
        EXPECT_EQ(q.p1, 1);
        EXPECT_EQ(q.p2, 0xFFFF);
    }
    EXPECT_EQ(PDNotices().back(), Cell(2, 6, 1, 0));
}

TEST_F(PlayerDataTest, ShortcutsLeadToTheirItemsAndTheRightButtonSlot)
{
    SPDItem drug = MakePDItem(1, 410009, 16, 4, 2);
    SPDItem bar = MakePDItem(42, 410009, 7, 2, 0);
    bar.GetServerPos() = PDPos(16, 4, 2);
    SPDItem skill = MakePDItem(41, 3001, 4, 21, 0);
    for (SPDItem* item : {&drug, &bar, &skill}) ASSERT_EQ(m_data.InsertItem(item), S_OK);
    SPDItem* held = m_data.GetPDItem(16, 4, 2);
    EXPECT_EQ(m_data.GetTruePDItem(7, 2, 0), held);
    EXPECT_EQ(m_data.GetConstTruePDItem(7, 2, 0), held);
    EXPECT_EQ(m_data.GetTruePDItem(16, 4, 2), held);
    EXPECT_EQ(m_data.GetTruePDItem(7, 3, 0), nullptr);
    EXPECT_EQ(m_data.GetPDItemByKVIDFromBackpack(410009), held);
    EXPECT_EQ(m_data.GetPDItemByKVID(410009), held);  // the shortcut is not a real item

    // The right-button slot falls back on skill entry 21.
    EXPECT_EQ(m_data.GetRightSkillID(), 3001u);
    SPDItem right = MakePDItem(42, 3002, 8, 0, 0);
    ASSERT_EQ(m_data.InsertItem(&right), S_OK);
    EXPECT_EQ(m_data.GetRightSkillID(), 3002u);
    DrainPDQueue();
    ASSERT_EQ(m_data.DeleteItem(m_data.GetPDItem(8, 0, 0)), S_OK);
    EXPECT_EQ(m_data.GetRightSkillID(), 3001u);
    const std::vector<PDQueued> sent = DrainPDQueue();
    ASSERT_EQ(sent.size(), 1u);  // the removal is reported
    EXPECT_EQ(sent[0].body, kvtest::Hex(kvtest::Bytes().u8(1).u8(8).u8(0).u8(0).u8(0).u8(0).u8(0).u32(3002)));
}

TEST_F(PlayerDataTest, RepositionNoticesQueueAndAmulets)
{
    SPDItem amulet = MakePDItem(0, 900, 0, 0, 0);
    amulet.m_nAmuletType = 2;
    amulet.SetActiveState(1);
    ASSERT_EQ(m_data.InsertItem(&amulet), S_OK);
    SPDItem* held = m_data.GetMousePDItem();
    ASSERT_NE(held, nullptr);
    PDNotices().clear();

    const SPDItemPos cell = PDPos(1, 4, 2);
    ASSERT_EQ(m_data.ChangePDItemPos(held, &cell, 1, 0), S_OK);
    EXPECT_EQ(PDNotices(), (std::vector<PDNotice>{Cell(2, 0, 0, 0), Cell(1, 0), Cell(2, 1, 4, 2)}));
    EXPECT_EQ(held->IsActive(), 1);
    EXPECT_EQ(m_data.GetPosChangeList().GetNumber(), 1u);

    // The same place again is still queued.
    PDNotices().clear();
    ASSERT_EQ(m_data.ChangePDItemPos(held, &cell, 1, 0), S_OK);
    EXPECT_TRUE(PDNotices().empty());
    EXPECT_EQ(m_data.GetPosChangeList().GetNumber(), 2u);

    const SPDItemPos depot = PDPos(9, 0, 0);
    ASSERT_EQ(m_data.ChangePDItemPos(held, &depot, 0, 0), S_OK);
    EXPECT_EQ(held->IsActive(), 0);
    EXPECT_EQ(m_data.ChangePDItemPos(nullptr, &depot, 1, 0), E_FAIL);
    EXPECT_EQ(m_data.ChangePDItemPos(held, nullptr, 1, 0), E_FAIL);

    // A deleted record leaves no queued pointer behind.
    ASSERT_EQ(m_data.DeleteItem(held), S_OK);
    EXPECT_EQ(m_data.GetPosChangeList().GetNumber(), 0u);

    // Send-now flushes the queue at once: one entry from the server's place (none set: 0, 0, 0)
    // to the new one.
    SPDItem bag = MakePDItem(0, 901, 1, 0, 0);
    ASSERT_EQ(m_data.InsertItem(&bag), S_OK);
    DrainPDQueue();
    ASSERT_EQ(m_data.ChangePDItemPos(m_data.GetPDItem(1, 0, 0), &cell, 1, 1), S_OK);
    EXPECT_EQ(m_data.GetPosChangeList().GetNumber(), 0u);
    const std::vector<PDQueued> sent = DrainPDQueue();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4212);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[0].body, kvtest::Hex(kvtest::Bytes().u32(0).u32(0).u32(0).u32(1).u32(4).u32(2)));
}

TEST_F(PlayerDataTest, BagsInHandOpenAndRequestTheirPagesOnce)
{
    m_data.SetNumBagInHand(3);
    EXPECT_EQ(m_data.GetNumBagInHand(), 3);
    EXPECT_EQ(PDNotices(), (std::vector<PDNotice>{Cell(0, 17), Cell(0, 16), Cell(0, 1)}));
    std::vector<PDQueued> sent = DrainPDQueue();
    ASSERT_EQ(sent.size(), 3u);
    const int panels[] = {17, 16, 1};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(sent[i].id, 4278);
        EXPECT_EQ(sent[i].p1, panels[i]);
        EXPECT_EQ(sent[i].p2, 1);
        EXPECT_EQ(sent[i].p3, 0xFFFF);
        EXPECT_EQ(m_data.IsPanelRequested(panels[i]), 1);
    }
    m_data.SetNumBagInHand(3);
    EXPECT_TRUE(DrainPDQueue().empty());
}

TEST_F(PlayerDataTest, PanelsWindowsAndMessagesToThePlayer)
{
    m_data.SetUICallBackFunc(nullptr);
    m_data.OpenPanel(5);
    m_data.OpenPanel(5);
    m_data.OpenPanel(66);
    m_data.OpenPanel(52);
    m_data.OpenShortCutPanel();
    m_data.SetSystemMsg(DWORD{12});
    const std::vector<PDQueued> sent = DrainPDQueue();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].id, 4278);
    EXPECT_EQ(sent[0].p1, 5);
    EXPECT_EQ(sent[1].id, 4301);
    EXPECT_EQ(sent[1].p1, 0xFFFF);
    EXPECT_EQ(sent[2].id, 4313);
    EXPECT_TRUE(PDNotices().empty());

    m_data.SetUICallBackFunc(&RecordPDNotice);
    static const char16_t kText[] = u"hello";
    static const char16_t kLink[] = u"link";
    m_data.ClosePanel(60);
    m_data.OpenReliveDlg();
    m_data.StartChangeRoomLoading(9);
    m_data.StopChangeRoomLoading();
    m_data.RefreshPanelAll(12);
    m_data.SetRollMessage(uint16_t{41218}, 0x10D, 9, kLink, 4);
    m_data.SetRollMessage(-1, kText, 13, 11);
    m_data.SetSystemMsg(kText);
    const std::vector<PDNotice> expected = {
        Cell(1, 60),
        Cell(0, 67),
        Cell(0, 72, 9),
        Cell(1, 72),
        Cell(3, 12),
        {4, 41218, 0x0D, 9, nullptr, kLink, 4},
        {4, -1, 13, 11, reinterpret_cast<const char*>(kText), nullptr, 0},
        {6, 0, 0, 0, reinterpret_cast<const char*>(kText), nullptr, 0},
    };
    EXPECT_EQ(PDNotices(), expected);
    EXPECT_TRUE(DrainPDQueue().empty());
}

TEST_F(PlayerDataTest, ForwardedPacksPassTheirBodyWithinTheHeaderTotal)
{
    std::vector<uint8_t> pack = kvtest::Bytes().u16(14).u16(13380).u16(1).u16(2).u16(3).u32(0xAABBCCDD).vec();
    EXPECT_EQ(m_data.OnMsgFormServer(pack.data(), static_cast<int>(pack.size())), 1);  // no callback
    EXPECT_EQ(m_data.OnMsgFormServer(13, 0, 0, 0, nullptr, 0, nullptr), 1);
    m_data.SetMsgCallBackFunc(&RecordPDForward);

    EXPECT_EQ(m_data.OnMsgFormServer(pack.data(), static_cast<int>(pack.size())), 7);
    ASSERT_EQ(PDForwards().size(), 1u);
    EXPECT_EQ(PDForwards()[0].msg, 13380);
    EXPECT_EQ(PDForwards()[0].p3, 3);
    EXPECT_EQ(PDForwards()[0].data, pack.data() + 10);
    EXPECT_EQ(PDForwards()[0].length, 4);
    EXPECT_EQ(PDForwards()[0].pack, pack.data());

    std::vector<uint8_t> empty = kvtest::Bytes().u16(10).u16(5).u16(0).u16(0).u16(0).vec();
    EXPECT_EQ(m_data.OnMsgFormServer(empty.data(), 10), 7);
    EXPECT_EQ(PDForwards().back().length, 0);
    EXPECT_EQ(PDForwards().back().data, empty.data() + 10);

    // A total below the header, above the bytes received, or a short pack is not passed.
    PDForwards().clear();
    std::vector<uint8_t> under = kvtest::Bytes().u16(9).u16(5).u16(0).u16(0).u16(0).vec();
    EXPECT_EQ(m_data.OnMsgFormServer(under.data(), 10), 1);
    EXPECT_EQ(m_data.OnMsgFormServer(pack.data(), 12), 1);
    EXPECT_EQ(m_data.OnMsgFormServer(pack.data(), 9), 1);
    EXPECT_EQ(m_data.OnMsgFormServer(nullptr, 20), 1);
    EXPECT_TRUE(PDForwards().empty());
}
}  // namespace
