// The item manager: its instance and hooks, money items, deleting items with the client told,
// and clearing items that lay too long on the ground.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/KVItemMng.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/CheckGuid.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"
#include "win32/system.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// A client pack: its message ID, three parameters and the body as 32-bit ints.
struct ClientPack
{
    int netID;
    std::vector<int> header;
    std::vector<int32_t> body;
};

std::vector<ClientPack> PacksOf(const kvtest::RecordingHost& host, WORD messageID)
{
    std::vector<ClientPack> out;
    for (const auto& pack : host.clientPacks)
    {
        const auto& b = pack.bytes;
        if (b.size() < 10 || (b[2] | b[3] << 8) != messageID) continue;
        ClientPack p{pack.netID, {b[4] | b[5] << 8, b[6] | b[7] << 8, b[8] | b[9] << 8}, {}};
        for (size_t at = 10; at + 4 <= b.size(); at += 4)
        {
            int32_t v;
            std::memcpy(&v, b.data() + at, 4);
            p.body.push_back(v);
        }
        out.push_back(p);
    }
    return out;
}

struct LogCleanup
{
    ~LogCleanup()
    {
        ReleaseCustomLogSystem();
        ReleaseLoseItemLogSystem();
        g_bVovedLoseItemLog = 0;
    }
};

class ItemMngTest : public testing::Test
{
protected:
    ItemMngTest()
    {
        CORE_Init();
        m_room = m_world.Room(1001);
        m_player = m_world.Player(3, 900, m_room);
    }

    // An item lying at (x, y) of the player's panel.
    CKVItem* Carried(int excelID, int panel, int x, int y) { return m_world.ItemAt(m_player, excelID, panel, x, y); }
    bool Listed(int id) { return m_world.Objects().GetByID(id) != nullptr; }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_mng;  // a second manager: the library's stays registered
    CKVRoom* m_room = nullptr;
    CKVPlayer* m_player = nullptr;
};

TEST_F(ItemMngTest, TheLibraryInstanceAnswersTheServicesHooks)
{
    ASSERT_NE(CKVItemMng::m_pKVItemMng, nullptr);
    EXPECT_NE(CKVItemMng::m_pKVItemMng, &m_mng);

    const SAutoKillHooks savedKill = CAutoKillLogicMng::GetHooks();
    const SCheckGuidHooks savedGuid = CCheckGuid::GetHooks();
    CAutoKillLogicMng::SetHooks({});
    CCheckGuid::SetHooks({});
    SAutoKillHooks other;
    other.pfnGetPlayerByGlobalID = [](int) -> CKVPlayer* { return nullptr; };
    CAutoKillLogicMng::SetHooks(other);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->Build(0), 1);

    const SAutoKillHooks& kill = CAutoKillLogicMng::GetHooks();
    EXPECT_EQ(kill.pfnGetPlayerByGlobalID, other.pfnGetPlayerByGlobalID);  // the others are kept
    ASSERT_NE(kill.pfnIsMoney, nullptr);
    EXPECT_EQ(kill.pfnIsMoney(470000), 1);
    EXPECT_EQ(kill.pfnIsMoney(480000), 0);
    ASSERT_NE(CCheckGuid::GetHooks().pfnGetItemGUID, nullptr);
    CKVItem item;
    item.Create();
    GUID guid{};
    EXPECT_TRUE(CCheckGuid::GetHooks().pfnGetItemGUID(&item, guid));
    EXPECT_EQ(std::memcmp(&guid, &item.GetItemGUID(), sizeof(GUID)), 0);
    EXPECT_FALSE(CCheckGuid::GetHooks().pfnGetItemGUID(nullptr, guid));

    CAutoKillLogicMng::SetHooks(savedKill);
    CCheckGuid::SetHooks(savedGuid);
}

TEST_F(ItemMngTest, MoneyItemsAndTheirValue)
{
    const struct
    {
        DWORD id;
        int money;
    } ids[] = {{469999, 0}, {470000, 1}, {479999, 1}, {480000, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& c : ids)
    {
        EXPECT_EQ(CKVItemMng::IsMoney(c.id), c.money) << c.id;
        CKVItem* item = m_world.Item(static_cast<int>(c.id));
        EXPECT_EQ(CKVItemMng::IsMoney(item), c.money) << c.id;
        item->SetInt(103, 250);
        EXPECT_EQ(CKVItemMng::GetMoneyValue(item), c.money ? 250u : 0u) << c.id;
        item->SetInt(103, 0);
        EXPECT_EQ(CKVItemMng::GetMoneyValue(item), 0u) << c.id;
    }
    CKVPerson* person = m_world.Person(nullptr, 470001);
    person->SetInt(3, 470001);
    EXPECT_EQ(CKVItemMng::IsMoney(person), 0);  // only items are money
    EXPECT_EQ(CKVItemMng::IsMoney(static_cast<const CKVObject*>(nullptr)), 0);
    EXPECT_EQ(CKVItemMng::GetMoneyValue(nullptr), 0u);
    EXPECT_EQ(CKVItemMng::IsRecoverHPItem(person), 1);
    EXPECT_EQ(CKVItemMng::IsRecoverMPItem(nullptr), 0);
    EXPECT_EQ(CKVItemMng::IsItemHaveSkill(person, 5), 0);
}

TEST_F(ItemMngTest, DeletingTakesTheItemAndItsGemsAwayAndTellsThePlayer)
{
    LogCleanup cleanup;
    ASSERT_EQ(InitCustomLogSystem("k"), 1);
    const struct
    {
        bool withPanel;
        int panel;
        WORD p2;
        int packPanel;
        int sockets;  // an item without sockets still holds the gems a record gave it
    } cases[] = {{false, 0, 0xFFFF, 1, 2}, {true, 7, 0x1234, 7, 2}, {false, 0, 0xFFFF, 1, 0}};
    for (const auto& c : cases)
    {
        m_host.clientPacks.clear();
        CKVItem* item = Carried(200001, 1, 4, 2);
        item->SetInt(23, c.sockets);
        CKVItem* gem = m_world.Item(300001, item);
        CKVItem* inner = m_world.Item(300002, gem);  // a gem inlaid in the gem
        const int ids[] = {item->ID(), gem->ID(), inner->ID()};
        const int before = CKVItem::GetItemCount();

        const int result = c.withPanel ? CKVItemMng::m_pKVItemMng->DelItem(m_player, item, c.panel, c.p2)
                                       : CKVItemMng::m_pKVItemMng->DelItem(m_player, item, c.p2);
        EXPECT_EQ(result, 1);
        for (const int id : ids) EXPECT_FALSE(Listed(id)) << c.sockets;
        EXPECT_EQ(CKVItem::GetItemCount(), before - 3);
        EXPECT_EQ(m_player->GetItemPanel(1)->ChildCount(), 0);
        EXPECT_EQ(m_player->ChildCount(), 0);
        const auto packs = PacksOf(m_host, CKVItemMng::REMOVE_ITEM_PACK);
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0].netID, 3);
        EXPECT_THAT(packs[0].header, ElementsAre(1, c.p2, 0xFFFF));
        EXPECT_THAT(packs[0].body, ElementsAre(c.packPanel, 4, 2));
    }
    ReleaseCustomLogSystem();
    const auto lines = m_log.LinesOf("CustomLog");
    ASSERT_EQ(lines.size(), 1u);  // the four-argument form only
    EXPECT_EQ(kvtest::SplitColumns(lines[0])[0], "角色GlobleID<900>删除道具ID<200001>!！");

    // A person other than a player: no pack; nothing without person or item.
    CKVPerson* npc = m_world.Person(m_room);
    CKVItem* item = m_world.Item(200001, npc);
    item->SetInt(108, 1);
    npc->GetItemPanel(1)->AddChild(item->ID());
    m_host.clientPacks.clear();
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItem(npc, item, 0xFFFF), 1);
    EXPECT_TRUE(m_host.clientPacks.empty());
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItem(nullptr, Carried(200001, 1, 0, 0), 0xFFFF), 0);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItem(m_player, nullptr, 1, 0xFFFF), 0);
}

TEST_F(ItemMngTest, DeletingByIDChecksTheObjectListAndLogsTheLoss)
{
    LogCleanup cleanup;
    ASSERT_EQ(InitLoseItemLogSystem("k"), 1);
    g_bVovedLoseItemLog = 1;
    gFormulaParaSet.UseItemLoseItemLog.UseItemLoseItemLog = 1;
    gFormulaParaSet.ItemInvalidExcelID = 999999;

    CKVItem* lost = Carried(999999, 1, 1, 1);
    lost->SetInt(100, 410005);
    const int id = lost->ID();
    const DWORD outside = m_world.Objects().GetMaxMaxKvObjs();
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItemByID(m_player, outside), 0);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItemByID(m_player, static_cast<DWORD>(m_room->ID())), 0);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItemByID(nullptr, static_cast<DWORD>(id)), 0);
    EXPECT_TRUE(Listed(id));
    std::string guid;
    {
        RPC_CSTR text = nullptr;
        const GUID g = lost->GetItemGUID();
        ASSERT_EQ(UuidToStringA(&g, &text), RPC_S_OK);
        guid = reinterpret_cast<const char*>(text);
        RpcStringFreeA(&text);
    }
    ASSERT_EQ(guid.size(), 36u);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItemByID(m_player, static_cast<DWORD>(id)), 1);
    EXPECT_FALSE(Listed(id));
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->DelItemByID(m_player, static_cast<DWORD>(id)), 0);  // gone

    ReleaseLoseItemLogSystem();
    const auto lines = m_log.LinesOf("LoseItemLog");
    ASSERT_EQ(lines.size(), 1u);
    const auto columns = kvtest::SplitColumns(lines[0]);
    EXPECT_EQ(columns[0],
              "LoseItem： 使用物品删除<1>疑似丢失道具  面板号 = 0, 道具ID:<410005>, 道具GUID:<" + guid + ">");
    EXPECT_EQ(columns[2], "0x15");
    EXPECT_THAT(std::vector<std::string>(columns.end() - 2, columns.end()), ElementsAre("KVItemMng", "350"));
}

TEST_F(ItemMngTest, GroundItemsOlderThanTheirLifetimeVanishInPhaseTwo)
{
    plat::TestClock clock;
    clock.SetTickCount(1000000);
    gFormulaParaSet.ItemLost = 30000;
    const struct
    {
        DWORD created;
        bool vanishes;
    } cases[] = {{1000000 - 30000, false}, {1000000 - 30001, true}, {1000000, false}, {0xFFFFFF00u, true}};
    std::vector<int> ids;
    for (const auto& c : cases)
    {
        CKVItem* item = m_world.Item(200001, m_room);
        item->SetInt(4, static_cast<int>(c.created));
        ids.push_back(item->ID());
    }
    CKVItem* gem = m_world.Item(300001, m_world.Objects().GetByID(ids[1]));
    const int gemID = gem->ID();
    CKVPerson* npc = m_world.Person(m_room);
    CKVItem* carried = m_world.Item(200001, npc);  // not lying on the ground
    carried->SetInt(4, 0);

    for (int phase : {0, 1, 3}) CKVItemMng::m_pKVItemMng->LogicFrame(phase);
    for (int id : ids) EXPECT_TRUE(Listed(id));
    EXPECT_TRUE(m_host.Sent(CKVItemMng::ITEM_LOST_MESSAGE).empty());

    CKVItemMng::m_pKVItemMng->LogicFrame(2);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Listed(ids[i]), !cases[i].vanishes) << i;
    EXPECT_FALSE(Listed(gemID));
    EXPECT_TRUE(Listed(npc->ID()));
    EXPECT_TRUE(Listed(carried->ID()));
    EXPECT_EQ(m_room->ChildCount(), 4);  // two items, the player and the person
    const auto sent = m_host.Sent(CKVItemMng::ITEM_LOST_MESSAGE);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].scope, 4);
    EXPECT_THAT(sent[0].words, ElementsAre(ids[1]));
    EXPECT_THAT(sent[1].words, ElementsAre(ids[3]));
    EXPECT_EQ(sent[0].target, -1);
}

constexpr int kMngItemCols = 93;

// A weapon of the equipment table (level 20, strength 30, intelligence 15, constitution 12,
// agility 11, one socket of at most three, wear 400) with special-effect slots.
class SpecialEffectTest : public testing::Test
{
protected:
    SpecialEffectTest()
        : m_equip(g_EquipTable, kvtest::TableRow(kMngItemCols, {{1, "200001"},
                                                                {5, "20"},
                                                                {6, "30"},
                                                                {7, "15"},
                                                                {8, "12"},
                                                                {9, "11"},
                                                                {16, "1"},
                                                                {18, "400"},
                                                                {22, "2"}}))
    {
        CORE_Init();
        m_weapon = CreateItemFromTable(200001, CREATE_ITEM_PLAIN, 0, 0, 1);
        // Slots 0-3: strength, sockets, wear bonus, level; the others hold no type.
        const int types[] = {ITEM_SPECIAL_EFFECT_STRENGTH, ITEM_SPECIAL_EFFECT_SOCKETS, ITEM_SPECIAL_EFFECT_WEAR_MAX,
                             ITEM_SPECIAL_EFFECT_LEVEL};
        for (int j = 0; j < 4; ++j) m_weapon->SetInt(49 + 2 * j, types[j]);
    }
    ~SpecialEffectTest() override { DestroyObject(m_weapon); }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip;
    kvtest::TestWorld m_world;
    CKVItem* m_weapon = nullptr;
};

TEST_F(SpecialEffectTest, AmountsAccumulateInTheirSlotAndActOnTheTableValue)
{
    CKVItemMng& mng = *CKVItemMng::m_pKVItemMng;
    ASSERT_NE(m_weapon, nullptr);
    ASSERT_EQ(m_weapon->GetInt(10), 30);
    const int items = CKVItem::GetItemCount();
    const struct
    {
        int type;
        short amount;
        int replace;
        int slotValue;
        int attr;
        int attrValue;
    } steps[] = {
        {ITEM_SPECIAL_EFFECT_STRENGTH, -7, 0, -7, 10, 23},   // 30 - 7
        {ITEM_SPECIAL_EFFECT_STRENGTH, -30, 0, -37, 10, 0},  // never below 0
        {ITEM_SPECIAL_EFFECT_STRENGTH, 5, 1, 5, 10, 35},     // replaced
        {ITEM_SPECIAL_EFFECT_STRENGTH, 32767, 1, 32767, 10, 32797},
        {ITEM_SPECIAL_EFFECT_STRENGTH, 1, 0, -32768, 10, 0},      // a 16-bit sum
        {ITEM_SPECIAL_EFFECT_SOCKETS, 1, 0, 1, 23, 2},            // 1 + 1
        {ITEM_SPECIAL_EFFECT_SOCKETS, 4, 0, 5, 23, 3},            // at most the limit
        {ITEM_SPECIAL_EFFECT_LEVEL, -3, 0, -3, 14, 17},           //
        {ITEM_SPECIAL_EFFECT_WEAR_MAX, -100, 0, -100, 74, -100},  // wear held to 300
    };
    for (const auto& c : steps)
    {
        EXPECT_EQ(mng.AddAttToSpecailEffect(m_weapon, c.type, c.amount, c.replace), 1) << c.type;
        EXPECT_EQ(m_weapon->GetInt(c.attr), c.attrValue) << c.type << " " << c.amount;
        EXPECT_EQ(CKVItemMng::GetSpectialeffectTypeValue(m_weapon, c.type), c.slotValue) << c.type;
    }
    EXPECT_EQ(m_weapon->GetInt(65), 0xF);
    EXPECT_EQ(m_weapon->GetInt(25), 300);
    EXPECT_EQ(CKVItem::GetItemCount(), items);  // the base items made for it are gone

    // A type no slot has is refused; the intelligence requirement stays.
    EXPECT_EQ(mng.AddAttToSpecailEffect(m_weapon, ITEM_SPECIAL_EFFECT_INTELLECT, 4, 0), 0);
    EXPECT_EQ(m_weapon->GetInt(13), 15);
    EXPECT_EQ(CKVItemMng::IsItemHaveSpecailEffect(m_weapon, ITEM_SPECIAL_EFFECT_INTELLECT), 0);
    EXPECT_EQ(mng.AddAttToSpecailEffect(nullptr, ITEM_SPECIAL_EFFECT_LEVEL, 4, 0), 0);
}

TEST_F(SpecialEffectTest, SettingOneEffectFromABaseItem)
{
    CKVItemMng& mng = *CKVItemMng::m_pKVItemMng;
    CKVItem base;
    base.SetInt(3, 200001);
    base.SetInt(11, 9);
    base.SetInt(23, -1);
    const struct
    {
        int type;
        short value;
        int attr;
        int expected;
    } cases[] = {
        {ITEM_SPECIAL_EFFECT_AGILITY, 4, 11, 13}, {ITEM_SPECIAL_EFFECT_AGILITY, -20, 11, 0},
        {ITEM_SPECIAL_EFFECT_SOCKETS, 2, 23, 2},  // a negative base counts as 0
        {ITEM_SPECIAL_EFFECT_SOCKETS, 9, 23, 3},  {ITEM_SPECIAL_EFFECT_WEAR_MAX, 50, 74, 50},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mng.SetSpecailEffect(m_weapon, c.type, c.value, &base), 1);
        EXPECT_EQ(m_weapon->GetInt(c.attr), c.expected) << c.type << " " << c.value;
    }
    EXPECT_EQ(m_weapon->GetInt(25), 400);  // within the new maximum of 450: kept
    m_weapon->SetInt(25, -1);
    mng.SetSpecailEffect(m_weapon, ITEM_SPECIAL_EFFECT_WEAR_MAX, 10, &base);
    EXPECT_EQ(m_weapon->GetInt(25), 410);
    for (int type : {-1, 7}) EXPECT_EQ(mng.SetSpecailEffect(m_weapon, type, 1, &base), 0) << type;
    EXPECT_EQ(mng.SetSpecailEffect(m_weapon, ITEM_SPECIAL_EFFECT_LEVEL, 1, nullptr), 0);
    EXPECT_EQ(mng.SetSpecailEffect(nullptr, ITEM_SPECIAL_EFFECT_LEVEL, 1, &base), 0);
}

TEST_F(SpecialEffectTest, SlotValuesByTypeAndRecomputingFromSelfOrTable)
{
    CKVItemMng& mng = *CKVItemMng::m_pKVItemMng;
    // Slot types are found without their flags; values only from flagged slots, the last one.
    EXPECT_EQ(CKVItemMng::IsItemHaveSpecailEffect(m_weapon, ITEM_SPECIAL_EFFECT_LEVEL), 1);
    EXPECT_EQ(CKVItemMng::GetSpectialeffectTypeValue(m_weapon, ITEM_SPECIAL_EFFECT_LEVEL), -1);
    m_weapon->SetInt(49 + 2 * 5, ITEM_SPECIAL_EFFECT_LEVEL);
    m_weapon->SetInt(50 + 2 * 3, 4);
    m_weapon->SetInt(50 + 2 * 5, 6);
    m_weapon->SetSpecialEffectFlags(3, 1);
    m_weapon->SetSpecialEffectFlags(5, 1);
    EXPECT_EQ(CKVItemMng::GetSpectialeffectTypeValue(m_weapon, ITEM_SPECIAL_EFFECT_LEVEL), 6);
    m_weapon->SetInt(50 + 2 * 1, 1);
    m_weapon->SetSpecialEffectFlags(1, 1);
    EXPECT_EQ(CKVItemMng::GetSpectialeffectTypeValue(m_weapon, -1), 6);
    m_weapon->SetSpecialEffectFlags(5, 0);
    EXPECT_EQ(CKVItemMng::GetSpectialeffectTypeValue(m_weapon, -1), 4);
    EXPECT_EQ(CKVItemMng::GetSpectialeffectTypeValue(nullptr, -1), -1);

    // From the table: both flagged slots of the filter; from itself: they add up again.
    EXPECT_EQ(mng.AddItemSpecailEffect(m_weapon, 0, -1), 1);
    EXPECT_EQ(m_weapon->GetInt(14), 24);  // 20 + 4 (slot 5 is off)
    EXPECT_EQ(m_weapon->GetInt(23), 2);
    EXPECT_EQ(mng.AddItemSpecailEffect(m_weapon, 1, ITEM_SPECIAL_EFFECT_LEVEL), 1);
    EXPECT_EQ(m_weapon->GetInt(14), 28);
    EXPECT_EQ(m_weapon->GetInt(23), 2);

    // No table row for the item: nothing made, 0.
    CKVItem* unknown = m_world.Item(200002);
    unknown->SetInt(49, ITEM_SPECIAL_EFFECT_LEVEL);
    unknown->SetSpecialEffectFlags(0, 1);
    unknown->SetInt(14, 5);
    EXPECT_EQ(mng.AddItemSpecailEffect(unknown, 0, -1), 0);
    EXPECT_EQ(unknown->GetInt(14), 5);
    EXPECT_EQ(mng.AddItemSpecailEffect(nullptr, 1, -1), 0);
}

// A player that notes the current player when it is told of an item use.
class UsingPlayer : public CKVPlayer
{
public:
    void OnBeforeUseItem(DWORD itemID) override
    {
        used.push_back(itemID);
        current.push_back(CPersonStack::CurrentPlayer());
    }
    std::vector<DWORD> used;
    std::vector<CKVPlayer*> current;
};

std::string UseRow(const char* id)
{
    return kvtest::TableRow(kMngItemCols, {{1, id}, {5, "0"}, {10, "0"}, {12, "-1"}});
}

// A player using items of small item and medicine tables on itself.
class ItemUseTest : public testing::Test
{
protected:
    ItemUseTest()
        : m_items(g_ItemTable, UseRow("440001") + UseRow("442001") + UseRow("444002") + UseRow("444003") +
                                   UseRow("444008") + UseRow("444009") + UseRow("443438") + UseRow("443508")),
          m_medic(g_MedicTable, UseRow("410211") + UseRow("410252") + UseRow("410089"))
    {
        CORE_Init();
        m_room = m_world.Room(1001);
        m_user = m_world.List(new UsingPlayer);
        m_user->SetIDNet(3);
        m_user->SetActorCRID(7001);
        m_world.Move(m_room, m_user);
    }
    CKVItem* Carried(int excelID, int count = 1, int consumable = 1)
    {
        CKVItem* item = m_world.Item(excelID, m_user);
        item->SetInt(73, -1);
        item->SetInt(97, count);
        item->SetInt(106, consumable);
        item->SetInt(108, 1);
        item->SetInt(39, 2);
        item->SetInt(40, 5);
        m_user->GetItemPanel(1)->AddChild(item->ID());
        return item;
    }
    int CanUse(CKVPerson* target, CKVItem* item, int& error)
    {
        return CKVItemMng::m_pKVItemMng->IsCanUseItem(m_user, target, item, error);
    }
    int Use(CKVItem* item) { return CKVItemMng::m_pKVItemMng->UseItem(m_user, m_user, item); }
    bool Listed(int id) { return m_world.Objects().GetByID(id) != nullptr; }
    // The {code, CRID} words of the property messages (1011).
    std::vector<std::vector<int>> PropMessages() const { return m_host.SentWords(1011); }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items, m_medic;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = nullptr;
    UsingPlayer* m_user = nullptr;
};

TEST_F(ItemUseTest, ChecksRefuseInTheirOrder)
{
    gFormulaParaSet.KVF_Attrib_Calc_HungerType = {10.0f, 20.0f, 30.0f};
    CKVItem* food = Carried(440001);
    food->SetInt(24, 3);
    int error = 0;
    EXPECT_EQ(CanUse(m_user, food, error), 1);
    EXPECT_EQ(error, 1);
    m_user->SetFloat(51, 31.0f);  // hunger type 3: no class-3 items
    EXPECT_EQ(CanUse(m_user, food, error), 0);
    EXPECT_EQ(error, -2002);
    food->SetInt(24, 2);
    EXPECT_EQ(CanUse(m_user, food, error), 1);

    m_user->SetHaveKill(1);  // the use check of the item rules
    EXPECT_EQ(CanUse(m_user, food, error), 0);
    EXPECT_EQ(error, -1001);
    m_user->SetHaveKill(0);

    food->SetFloat(22, 5.0f);  // cooling down in its group
    m_user->GetItemCooldownList().push_back({1, 2, GetTickCount() + 5000});
    EXPECT_EQ(CanUse(m_user, food, error), 0);
    EXPECT_EQ(error, -2003);
    m_user->GetItemCooldownList().clear();

    // Worn out: refused, but store-box items pass before that test.
    food->SetInt(73, 100);
    food->SetInt(25, 0);
    EXPECT_EQ(CanUse(m_user, food, error), 0);
    EXPECT_EQ(error, -2004);
    CKVItem* box = Carried(442001);
    box->SetInt(73, 100);
    EXPECT_EQ(CanUse(m_user, box, error), 1);

    // Missing arguments; a user who is no player.
    EXPECT_EQ(CanUse(nullptr, food, error), 0);
    EXPECT_EQ(error, -2001);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->IsCanUseItem(m_user, m_user, nullptr, error), 0);
    EXPECT_EQ(error, -2001);
    CKVPerson* npc = m_world.Person(m_room);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->IsCanUseItem(npc, npc, box, error), 0);
    EXPECT_EQ(error, 1);
}

TEST_F(ItemUseTest, HirelingOnlyItemsRefuseAPlayerAndTellIt)
{
    CKVItem* item = Carried(410089);
    int error = 0;
    EXPECT_EQ(CanUse(m_user, item, error), 0);
    EXPECT_EQ(error, 1);
    const auto packs = PacksOf(m_host, CKVItemMng::HIRELING_ONLY_PACK);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].netID, 3);
    EXPECT_THAT(packs[0].header, ElementsAre(2, 3, 0));
    EXPECT_THAT(packs[0].body, IsEmpty());

    CKVPerson* hireling = m_world.Person(m_room);
    hireling->SetPersonType(8);
    EXPECT_EQ(CanUse(hireling, item, error), 1);
    CKVPerson* npc = m_world.Person(m_room);
    EXPECT_EQ(CanUse(npc, item, error), 0);
    EXPECT_EQ(PacksOf(m_host, CKVItemMng::HIRELING_ONLY_PACK).size(), 1u);
}

TEST_F(ItemUseTest, UsingLowersTheStackOrDeletesTheLastPiece)
{
    LogCleanup cleanup;
    ASSERT_EQ(InitLoseItemLogSystem("k"), 1);
    g_bVovedLoseItemLog = 1;
    gFormulaParaSet.UseItemLoseItemLog.UseItemLoseItemLog = 1;

    CKVItem* tool = Carried(440001, 1, 0);  // not consumed
    EXPECT_EQ(Use(tool), 1);
    EXPECT_TRUE(Listed(tool->ID()));
    CKVItem* stack = Carried(440001, 3);
    EXPECT_EQ(Use(stack), 1);
    EXPECT_EQ(stack->GetInt(97), 2);
    const auto counts = PacksOf(m_host, 13329);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_THAT(counts[1].header, ElementsAre(1, 2, 5));
    EXPECT_THAT(counts[1].body, ElementsAre(0, 7001, 440001, 2));
    EXPECT_TRUE(PacksOf(m_host, CKVItemMng::REMOVE_ITEM_PACK).empty());

    CKVItem* last = Carried(440001, 1);
    const int id = last->ID();
    EXPECT_EQ(Use(last), 1);
    EXPECT_FALSE(Listed(id));
    const auto removed = PacksOf(m_host, CKVItemMng::REMOVE_ITEM_PACK);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_THAT(removed[0].header, ElementsAre(1, 0xFFFF, 0xFFFF));
    EXPECT_THAT(removed[0].body, ElementsAre(1, 2, 5));
    EXPECT_THAT(m_user->used, ElementsAre(440001, 440001, 440001));
    EXPECT_THAT(m_user->current, ElementsAre(m_user, m_user, m_user));
    EXPECT_EQ(CPersonStack::CurrentPlayer(), nullptr);

    ReleaseLoseItemLogSystem();
    const auto lines = m_log.LinesOf("LoseItemLog");
    ASSERT_EQ(lines.size(), 1u);
    const auto columns = kvtest::SplitColumns(lines[0]);
    EXPECT_THAT(columns[0], testing::StartsWith("LoseItem： 使用物品删除<1>疑似丢失道具  面板号 = 1, 道具ID:<440001>"));
    EXPECT_EQ(columns.back(), "295");

    CKVPerson* npc = m_world.Person(m_room);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->UseItem(npc, m_user, Carried(440001)), 0);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->UseItem(m_user, nullptr, Carried(440001)), 0);
    EXPECT_EQ(CKVItemMng::m_pKVItemMng->UseItem(m_user, m_user, nullptr), 0);
}

TEST_F(ItemUseTest, SpecialItemsAndThePKValue)
{
    // 410211 marks the user (attribute 215) and announces property 173.
    CKVItem* mark = Carried(410211, 2);
    EXPECT_EQ(Use(mark), 1);
    EXPECT_EQ(m_user->GetInt(215), 1);
    EXPECT_THAT(PropMessages(), ElementsAre(ElementsAre(173, 7001)));

    // PK items: refused without a PK value, not consumed; otherwise they lower it.
    const struct
    {
        int id;
        float pk;
        int result;
        int pkAfter;
    } cases[] = {
        {444008, 0.0f, 0, 0}, {444002, 10.0f, 1, 5}, {444003, 10.0f, 1, 0},
        {444008, 3.0f, 1, 2}, {444009, 3.0f, 1, 1},  {444009, 2.5f, 1, 0},  // 0.5 left is 0
    };
    for (const auto& c : cases)
    {
        m_host.messages.clear();
        m_user->GetPKData().fPKValue = c.pk;
        CKVItem* item = Carried(c.id, 2);
        EXPECT_EQ(Use(item), c.result) << c.id << " " << c.pk;
        EXPECT_EQ(GetPlayerPKValue(m_user), c.pkAfter) << c.id << " " << c.pk;
        EXPECT_EQ(item->GetInt(97), c.result ? 1 : 2) << c.id;
        EXPECT_EQ(PropMessages().size(), c.result ? 1u : 0u) << c.id;
    }

    // The repair item repairs the worn equipment; the no-wear item and attribute points pass.
    CKVItem* worn = m_world.Item(200001, m_user);
    worn->SetInt(39, 5);
    worn->SetInt(25, 10);
    worn->SetInt(26, 400);
    m_user->GetItemPanel(3)->AddChild(worn->ID());
    EXPECT_EQ(Use(Carried(443438, 2)), 1);
    EXPECT_EQ(worn->GetInt(25), 400);
    for (int id : {443508, 410252})
    {
        CKVItem* item = Carried(id, 2);
        EXPECT_EQ(Use(item), 1) << id;
        EXPECT_EQ(item->GetInt(97), 1) << id;
    }
}

TEST_F(ItemUseTest, TheItemsEffectsGoOnTheTargetEvenWhenASpecialItemRefuses)
{
    SKVSubEffect effect;
    effect.nEffectID = 7;
    effect.nEffectType = 40;
    effect.nValueKind = 2;
    effect.nParam = 1;
    effect.fBaseValue = 5.0f;
    effect.nCompare[0] = 3;
    effect.nCompare[1] = 4;
    const struct
    {
        float duration;
        int mode;
        float time;
    } cases[] = {{0.0f, 0, -1.0f}, {30.0f, 2, 30.0f}};
    for (const auto& c : cases)
    {
        CKVItem* item = Carried(444008, 2);  // refused: the user has no PK value
        item->SetFloat(36, c.duration);
        item->SetItemEffect(2, &effect);
        item->SetSubEffectFlags(2, 1);
        item->SetItemEffect(5, &effect);  // not flagged
        item->SetSubEffectFlags(9, 1);    // flagged without a record
        CKVPerson* target = m_world.Person(m_room);
        EXPECT_EQ(CKVItemMng::m_pKVItemMng->UseItem(m_user, target, item), 0);
        EXPECT_EQ(item->GetInt(97), 2);  // not consumed

        const auto& list = target->GetPersonSubEffectList();
        ASSERT_EQ(list.size(), 1u) << c.duration;
        const SKVPersonSubEffect& record = list.front();  // packed: fields read as values
        EXPECT_EQ(+record.nSource, 1);
        EXPECT_EQ(+record.nCasterID, item->ID());
        EXPECT_EQ(+record.cSlot, 2);
        EXPECT_EQ(+record.nMode, c.mode);
        EXPECT_FLOAT_EQ(+record.fRemainTime, c.time);
        EXPECT_FLOAT_EQ(+record.fDuration, c.time);
        EXPECT_EQ(+record.sEffect.nEffectID, 7);
        EXPECT_EQ(+record.sEffect.nCompare[0], 0);
        EXPECT_EQ(+record.sEffect.nCompare[1], 0);
        EXPECT_TRUE(m_user->GetPersonSubEffectList().empty());
    }
}
}  // namespace
