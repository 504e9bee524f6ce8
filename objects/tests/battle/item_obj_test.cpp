// Items on the map: money shapes, the texts, the init record both ways, the reservation effects
// on clients and the server's notify list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/ItemObj.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/net/SendObjInitData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"

namespace
{
using objtest::World;

constexpr DWORD kShimmer = 901;
constexpr DWORD kCantPickup1 = 902;
constexpr DWORD kCantPickup2 = 903;
constexpr DWORD kDrop = 904;
constexpr DWORD kItemNameText = 4601;

// An item whose name text id stands in for the item table's column 2.
class NamedItem : public CItemObj
{
public:
    void OnAfterChangeExcelID() override
    {
        CItemObj::OnAfterChangeExcelID();
        if (!m_bMoney) m_dwNameTextID = kItemNameText;
    }
};

CItemObjInitData ItemRecord(DWORD sceneID, float x, float z)
{
    CItemObjInitData record;
    record.m_dwSceneID = sceneID;
    record.m_fX = x;
    record.m_fZ = z;
    record.m_dwOwnerGlobalID = 77;
    record.m_fLeftTime = 0.0f;
    record.m_nContain = 1;
    return record;
}

std::vector<uint8_t> Saved(CItemObjInitData& record)
{
    std::vector<uint8_t> bytes(256);
    const int n = record.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_GT(n, 0);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    return bytes;
}

// A client world with the object builder, the effect keys, a checker whose player carries
// ID card 55 and the texts: 4601 the item's name, 2206 the money unit.
class ItemObjClientTest : public ::testing::Test
{
protected:
    ItemObjClientTest() : m_world(4, CODE_WORKMODE_CLIENT), m_savedGraphic(g_CfgMirvane.m_Graphic)
    {
        m_savedBuilder = CObjBuilder::m_pObjBuilder;
        CObjBuilder::m_pObjBuilder = &m_builder;
        SConfigGraphic& g = g_CfgMirvane.m_Graphic;
        g.r_TRESSEffect_ItemCoruscate = kShimmer;
        g.r_TRESSEffect_CantPickup1 = kCantPickup1;
        g.r_TRESSEffect_CantPickup2 = kCantPickup2;
        g.r_TRESSEffect_Drop = kDrop;
        m_world.Place(&m_me, 1.5f, 1.5f);
        m_me.SetIDCard(55);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        LoadTexts(std::u16string(u"abc"));
    }
    ~ItemObjClientTest() override
    {
        m_world.DeleteBuiltObjs(m_builder);
        CObjBuilder::m_pObjBuilder = m_savedBuilder;
        g_CfgMirvane.m_Graphic = m_savedGraphic;
        Quillet_UnloadRes();
        m_me.Release();
    }
    void LoadTexts(const std::u16string& name)
    {
        Quillet_UnloadRes();
        kvtest::Bytes b;
        b.str("QTXR").u32(1).u32(2);
        b.u32(2206).u32(1).u16(u'$');
        b.u32(kItemNameText).u32(static_cast<uint32_t>(name.size()));
        for (char16_t c : name) b.u16(c);
        std::ofstream(m_dir.File("txt.bin"), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        ASSERT_EQ(Quillet_LoadRes((m_dir.Path() + "\\txt.bin").c_str()), 2);
    }
    // The effects of the surface objects made since `before` objects were counted.
    std::vector<DWORD> DropEffects()
    {
        m_world.Scene().ApplyInsertAndRemoveInMng();
        std::vector<DWORD> ids;
        m_world.Scene().ForEachObj(
            [&](CSceneObj* obj)
            {
                if (obj->GetObjType() == 2000) ids.push_back(static_cast<CSurfaceObj*>(obj)->GetEffectID());
            });
        return ids;
    }
    int Apply(CItemObj& item, DWORD excelID, CItemObjInitData record)
    {
        const std::vector<uint8_t> bytes = Saved(record);
        return item.SetInitData(excelID, bytes.data(), static_cast<DWORD>(bytes.size()));
    }

    kvtest::TempDir m_dir;
    World m_world;
    SConfigGraphic m_savedGraphic;
    CGameObjBuilder m_builder;
    CObjBuilder* m_savedBuilder = nullptr;
    systest::TestChecker m_checker;
    CSoldier m_me;
};

TEST(ItemObj, MoneyShapesFollowTheAmount)
{
    World world(4, CODE_WORKMODE_SERVER);
    const struct
    {
        DWORD amount, shape;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {30, 1}, {31, 2}, {100, 2}, {101, 3}, {500, 3}, {501, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& c : cases)
    {
        CItemObj item;
        item.SetMoney(c.amount);
        item.OnAfterChangeExcelID();
        EXPECT_EQ(item.GetItemShapeID(), c.shape) << c.amount;
        EXPECT_EQ(item.GetGridWCount(), 0u);
        EXPECT_EQ(item.GetGridHCount(), 0u);
        EXPECT_EQ(item.GetNameTextID(), 0xFFFFFFFFu);
    }
    // Without an item table an item lies on one cell.
    CItemObj item;
    item.OnAfterChangeExcelID();
    EXPECT_EQ(item.GetGridWCount(), 1u);
    EXPECT_EQ(item.GetGridHCount(), 1u);
}

TEST_F(ItemObjClientTest, TheTextShowsTheCountOrTheAmountWithinItsBuffer)
{
    const auto textOf = [&](int contain, bool money, DWORD amount)
    {
        NamedItem item;
        m_world.Place(&item, 4.5f, 4.5f);
        CItemObjInitData record = ItemRecord(1, 4.5f, 4.5f);
        record.m_nContain = contain;
        record.m_fLeftTime = 30.0f;  // a stranger's item: no shimmer to build
        record.m_bMoney = money ? 1 : 0;
        record.m_dwMoney = amount;
        EXPECT_EQ(Apply(item, 3000, record), 0);
        std::u16string text = item.GetText() ? item.GetText() : u"<none>";
        m_world.Scene().DetachObj(item.GetCRID());
        m_world.Scene().ApplyInsertAndRemoveInMng();
        item.Release();
        return text;
    };
    EXPECT_EQ(textOf(1, false, 0), u"<none>");
    EXPECT_EQ(textOf(2, false, 0), u"abc X 2");
    EXPECT_EQ(textOf(1, true, 1234), u"1234$");
    LoadTexts(std::u16string(70, u'n'));
    const std::u16string cut = textOf(12, false, 0);
    EXPECT_EQ(cut, std::u16string(63, u'n'));  // 64 units with the terminator
}

TEST_F(ItemObjClientTest, AReservedItemShimmersForItsOwnerAndCountsDownForOthers)
{
    // The owner's own item, and an unreserved one, shimmer at once.
    for (DWORD owner : {55u, 99u})
    {
        NamedItem item;
        m_world.Place(&item, 4.5f, 4.5f);
        CItemObjInitData record = ItemRecord(1, 4.5f, 4.5f);
        record.m_dwOwnerGlobalID = owner;
        record.m_fLeftTime = owner == 55u ? 30.0f : 0.0f;
        Apply(item, 3000, record);
        EXPECT_EQ(item.GetReserveStage(), 0) << owner;
        EXPECT_EQ(item.GetEffectID(), kShimmer) << owner;
        m_world.Scene().DetachObj(item.GetCRID());
        m_world.Scene().ApplyInsertAndRemoveInMng();
        item.Release();
    }

    NamedItem item;
    m_world.Place(&item, 4.5f, 4.5f);
    CItemObjInitData record = ItemRecord(1, 4.5f, 4.5f);
    record.m_fLeftTime = 7.0f;
    EXPECT_EQ(Apply(item, 3000, record), 0);
    EXPECT_EQ(item.GetReserveStage(), -1);
    const std::vector<DWORD> drops = DropEffects();
    EXPECT_EQ(std::count(drops.begin(), drops.end(), kDrop), 1);
    const struct
    {
        uint64_t ms;
        int stage;
        DWORD effect;
    } steps[] = {// Each frame judges the time left before it passes.
                 {0, 1, kCantPickup1},
                 {900, 1, kCantPickup1},
                 {200, 1, kCantPickup1},
                 {100, 2, kCantPickup2}};
    for (const auto& s : steps)
    {
        m_world.StepDisplay(s.ms);
        item.FrameMove();
        EXPECT_EQ(item.GetReserveStage(), s.stage) << item.GetLeftTime();
        EXPECT_EQ(item.GetEffectID(), s.effect) << item.GetLeftTime();
    }
    for (int frame = 0; frame < 40 && item.GetLeftTime() > 0.0f; ++frame)
    {
        m_world.StepDisplay(500);
        item.FrameMove();
        EXPECT_EQ(item.GetReserveStage(), 2);
    }
    m_world.StepDisplay(500);
    item.FrameMove();
    EXPECT_EQ(item.GetReserveStage(), 0);
    EXPECT_EQ(item.GetEffectID(), kShimmer);
    m_world.Scene().DetachObj(item.GetCRID());
    m_world.Scene().ApplyInsertAndRemoveInMng();
    item.Release();
}

TEST_F(ItemObjClientTest, ADeadItemOrABadRecordIsRefusedUnchanged)
{
    kvtest::ErrorLogCapture capture;
    NamedItem item;
    m_world.Place(&item, 4.5f, 4.5f);
    CItemObjInitData record = ItemRecord(1, 9.5f, 9.5f);
    record.m_nContain = 5;
    std::vector<uint8_t> bytes = Saved(record);
    bytes.pop_back();
    EXPECT_EQ(item.SetInitData(3000, bytes.data(), static_cast<DWORD>(bytes.size())), E_FAIL);
    EXPECT_EQ(item.SetInitData(3000, nullptr, 64), E_FAIL);
    EXPECT_EQ(item.GetContain(), 0);
    EXPECT_FLOAT_EQ(item.GetPos()->x, 4.5f);
    const auto itemLines = [&capture]
    {
        std::vector<std::string> lines;
        for (const std::string& line : capture.Lines())
            if (line.find("CItemObj") != std::string::npos) lines.push_back(line);
        return lines;
    };
    EXPECT_TRUE(itemLines().empty());

    item.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    EXPECT_EQ(Apply(item, 3000, record), E_FAIL);
    EXPECT_EQ(item.GetContain(), 0);
    const auto lines = itemLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("CItemObj::SetInitData 已经被DIE过了"), std::string::npos);
    EXPECT_NE(lines[0].find("751"), std::string::npos);
    m_world.Scene().DetachObj(item.GetCRID());
    m_world.Scene().ApplyInsertAndRemoveInMng();
    item.Release();
}

// --- the server

TEST(ItemObjServer, GetInitDataTakesTheReservationFromTheRulesItem)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CItemObj item;
    world.Place(&item, 5.5f, 6.5f);
    item.SetMoney(321);
    CKVItem* kv = rules.Item(3000);
    kv->SetInt(66, 0x30000);
    kv->SetInt(101, 1234);
    item.SetKVObject(kv);
    std::vector<uint8_t> buffer(256);
    const struct
    {
        uint32_t now, end;
        float left;
    } cases[] = {{1000, 3500, 2.5f}, {3500, 3500, 0.0f}, {4000, 3500, 0.0f}, {0xFFFFFF00u, 0x100u, 0.512f}};
    for (const auto& c : cases)
    {
        plat::SetTickCount(c.now);
        kv->SetInt(102, static_cast<int>(c.end));
        DWORD length = static_cast<DWORD>(buffer.size());
        ASSERT_EQ(item.GetInitData(buffer.data(), &length), 0);
        CItemObjInitData record;
        ASSERT_EQ(record.LoadFromBuffer(buffer.data(), length), static_cast<int>(length));
        EXPECT_NEAR(record.m_fLeftTime, c.left, 1e-3f) << c.now;
        EXPECT_EQ(record.m_dwOwnerGlobalID, 1234u);
        EXPECT_EQ(record.m_dwSubEffectFlags, 0x30000u);
        EXPECT_EQ(record.m_dwMoney, 321u);
        EXPECT_EQ(record.m_bMoney, 1);
        EXPECT_EQ(record.m_dwSceneID, 1u);
    }
    DWORD small = 8;
    EXPECT_EQ(item.GetInitData(buffer.data(), &small), E_FAIL);
    EXPECT_EQ(small, 8u);
    item.SetKVObject(nullptr);
    item.Release();
}

class NotifySoldier : public CSoldier
{
public:
    explicit NotifySoldier(int netID) : m_nNetID(netID) { SetPlayerObj(1); }
    int GetCharacterID() const override { return m_nNetID; }

private:
    int m_nNetID;
};

class ItemObjNotifyTest : public ::testing::Test
{
protected:
    ItemObjNotifyTest() : m_world(16, CODE_WORKMODE_SERVER), m_savedParams(gFormulaParaSet)
    {
        gFormulaParaSet.MaxUpdateChaCenterDist = 0.0f;
        gFormulaParaSet.UpdateChaRange = 48.0f;  // the players keep their own range of 10
        gFormulaParaSet.UpdateChaRangeMin = 1.0f;
        m_world.Place(&m_item, 10.0f, 10.0f);
    }
    ~ItemObjNotifyTest() override
    {
        for (auto& p : m_players)
        {
            p->DetachFromBoundTree();
            p->OutFromMap(&m_world.Map());
            g_CRTable.RemoveCmdReceiver(p->GetCRID());
            p->Release();
        }
        m_item.Release();
        gFormulaParaSet = m_savedParams;
    }
    // A ready player at (x, 10) seeing 10 units around it.
    DWORD Player(float x, int netID)
    {
        m_players.push_back(std::make_unique<NotifySoldier>(netID));
        NotifySoldier* p = m_players.back().get();
        const DWORD crid = 200 + static_cast<DWORD>(netID);
        EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(p, crid), S_OK);
        p->SetScene(&m_world.Scene());
        p->SetPos(x, 10.0f, 1);
        p->PutToMap(&m_world.Map(), static_cast<ECurrentState>(2));
        p->AttachToBoundTree();
        p->SetUpdateChaRange(10.0f);
        CKVPlayer* rules = m_rules.Player(netID, netID + 1000);
        rules->SetClientReady(1);
        p->SetKVObject(rules);
        return p->GetCRID();
    }
    std::vector<DWORD> Listed()
    {
        std::vector<DWORD> ids;
        for (const SNotifyPlayer& e : *m_item.GetNotifyPlayerList()) ids.push_back(e.m_dwPlayerID);
        return ids;
    }
    std::vector<int> DropsTo() const
    {
        std::vector<int> to;
        for (const auto& s : m_central.sent)
            if (s.Id() == 12124)
            {
                DWORD crid = 0;
                std::memcpy(&crid, s.Body().data(), 4);
                if (crid == m_item.GetCRID()) to.push_back(s.netID);
            }
        return to;
    }

    World m_world;
    SFormulaParameter m_savedParams;
    kvtest::TestWorld m_rules;
    kvtest::RecordingCentral m_central;
    CItemObj m_item;
    std::vector<std::unique_ptr<NotifySoldier>> m_players;
};

TEST_F(ItemObjNotifyTest, AFullListTakesOneMoreThenOnlyANearerPlayer)
{
    gFormulaParaSet.MaxNPCNotifyListLength = 2;
    const DWORD a = Player(12.0f, 1), b = Player(17.0f, 2), c = Player(13.0f, 3), d = Player(19.0f, 4),
                e = Player(11.0f, 5), far = Player(30.0f, 6);
    EXPECT_EQ(m_item.AddNotifyPlayer(far), E_FAIL);  // beyond its update range
    EXPECT_EQ(m_item.AddNotifyPlayer(m_item.GetCRID()), E_FAIL);
    ASSERT_EQ(m_item.AddNotifyPlayer(a), 0);
    ASSERT_EQ(m_item.AddNotifyPlayer(b), 0);
    EXPECT_EQ(m_item.AddNotifyPlayer(c), 0);       // two entries are not above the limit: three
    EXPECT_EQ(m_item.AddNotifyPlayer(a), 1);       // already listed: refreshed
    EXPECT_EQ(m_item.AddNotifyPlayer(d), E_FAIL);  // nobody listed is farther
    EXPECT_EQ(Listed(), (std::vector<DWORD>{a, b, c}));
    EXPECT_EQ(m_item.AddNotifyPlayer(e), 0);  // b, 7 away, gives way
    EXPECT_EQ(Listed(), (std::vector<DWORD>{a, c, e}));
    EXPECT_EQ(DropsTo(), std::vector<int>{2});

    // Without a limit the list takes everybody in range.
    gFormulaParaSet.MaxNPCNotifyListLength = 0;
    EXPECT_EQ(m_item.AddNotifyPlayer(b), 0);
    EXPECT_EQ(m_item.AddNotifyPlayer(d), 0);
    EXPECT_EQ(Listed().size(), 5u);
}

TEST_F(ItemObjNotifyTest, PlayersLeavingTheRangeOrTheListAreToldToDropTheItem)
{
    const DWORD a = Player(12.0f, 1), b = Player(14.0f, 2);
    ASSERT_EQ(m_item.AddNotifyPlayer(a), 0);
    ASSERT_EQ(m_item.AddNotifyPlayer(b), 0);
    m_item.GetNotifyPlayerList()->push_back(SNotifyPlayer(0x7777, 0.0f));  // its receiver is gone
    EXPECT_EQ(m_item.IsHavePlayerToNotify(), 1);
    m_players[1]->SetPos(40.0f, 10.0f, 0);
    m_item.UpdateNotifyPlayerList();
    EXPECT_EQ(Listed(), std::vector<DWORD>{a});
    EXPECT_EQ(DropsTo(), std::vector<int>{2});
    m_item.CleanUpNotifyPlayerList();
    EXPECT_EQ(m_item.IsHavePlayerToNotify(), 0);
    EXPECT_EQ(DropsTo(), (std::vector<int>{2, 1}));
}

TEST_F(ItemObjNotifyTest, ASearchListsTheReadyPlayersAroundTheItemAfresh)
{
    gFormulaParaSet.UpdateChaRange = 8.0f;
    const DWORD a = Player(12.0f, 1), b = Player(16.0f, 2), far = Player(25.0f, 3), unready = Player(11.0f, 4);
    static_cast<CKVPlayer*>(m_players[3]->GetKVObject())->SetClientReady(0);
    m_item.GetNotifyPlayerList()->push_back(SNotifyPlayer(far, 0.0f));
    EXPECT_EQ(m_item.SearchObjToNotifyPlayerList(), 1);
    std::vector<DWORD> listed = Listed();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<DWORD>{a, b}));
    EXPECT_TRUE(DropsTo().empty());  // the old list goes without messages
    (void)unready;
}
}  // namespace
