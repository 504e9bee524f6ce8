// Item entries and panel lists of the character file: the list layout and its cut, the
// maximum refused on reading except by name, panels cleared with lost-item lines, template
// IDs converted and placeholders written back, items that cannot be made skipped, the
// legacy bag list, the mount's record, the item count and the special bag's stack rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/save/PanelListSerialize.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kPanelListPlaceholder = 440002;

std::string PanelListItemRows()
{
    std::string rows;
    for (const char* id : {"440001", "440002", "440050", "440051"}) rows += kvtest::TableRow(93, {{1, id}, {42, "1"}});
    return rows;
}

class PanelListSerializeTest : public testing::Test
{
protected:
    PanelListSerializeTest() : m_items(g_ItemTable, PanelListItemRows())
    {
        CORE_Init();
        gFormulaParaSet.ItemInvalidExcelID = kPanelListPlaceholder;
        InitLoseItemLogSystem("p");
        g_bVovedLoseItemLog = 1;
        m_player = m_world.Player(4, 804);
        m_player->SetIDUser(2804);
    }
    ~PanelListSerializeTest() override
    {
        ReleaseLoseItemLogSystem();
        g_bVovedLoseItemLog = 0;
        g_bSaveItemInfoLog = 0;
    }

    // A created item of the table ID at (x, y) of the player's panel.
    CKVItem* Put(int excelID, int panel, int x, int y, CKVPlayer* player = nullptr)
    {
        CKVItem* item = m_world.ItemAt(player ? player : m_player, excelID, panel, x, y);
        item->Create();
        item->SetInt(39, x);
        item->SetInt(40, y);
        return item;
    }
    static Bytes Body(CKVItem& item)
    {
        Bytes b;
        const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return item.Serialize(ar); });
        return b.raw(bytes.data(), bytes.size());
    }
    static Bytes EmptyBody()
    {
        CKVItem empty;
        return Body(empty);
    }
    std::vector<uint8_t> SaveList(int panel, int* result = nullptr)
    {
        return kvtest::Store([&](CBXArchive& ar)
                             { return SerializePanelList(ar, m_player, panel, 1069, LOAD_FILE_TYPE_LOGON); },
                             result);
    }
    kvtest::SLoadResult LoadList(CKVPlayer* player, int panel, const std::vector<uint8_t>& bytes,
                                 ENUM_LOAD_FILE_TYPE type = LOAD_FILE_TYPE_LOGON, DWORD version = 1069)
    {
        return kvtest::Load(bytes,
                            [&](CBXArchive& ar) { return SerializePanelList(ar, player, panel, version, type); });
    }
    // Table IDs, columns and rows of a panel, in list order ("id@x,y").
    std::vector<std::string> Panel(CKVPlayer* player, int panel)
    {
        std::vector<std::string> out;
        CAutoPanel list = player->GetItemPanel(panel);
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (!item)
            {
                out.push_back("gone");
                continue;
            }
            EXPECT_EQ(item->GetInt(108), panel);
            EXPECT_EQ(item->GetParent(), player->ID());
            out.push_back(std::to_string(GetSaveItemExcelID(item)) + "@" + std::to_string(item->GetInt(39)) + "," +
                          std::to_string(item->GetInt(40)));
        }
        return out;
    }
    // Items of the table ID still listed.
    int ItemsOf(int excelID)
    {
        int n = 0;
        for (int id = 0; id < static_cast<int>(m_world.Objects().GetMaxMaxKvObjs()); ++id)
            if (CKVItem* item = CKVOperatorMng::GetItemByID(id)) n += item->GetInt(3) == excelID ? 1 : 0;
        return n;
    }
    std::vector<std::string> LostLines()
    {
        ReleaseLoseItemLogSystem();
        std::vector<std::string> out;
        for (const std::string& line : m_log.LinesOf("LoseItemLog")) out.push_back(kvtest::SplitColumns(line)[0]);
        InitLoseItemLogSystem("p");
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items;
    kvtest::TestWorld m_world;
    CKVItemMng m_itemMng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PanelListSerializeTest, ListIsCountThenEntriesAndAVanishedItemKeepsItsPlace)
{
    CKVItem* first = Put(440001, 22, 3, 1);
    CKVItem* placeholder = Put(kPanelListPlaceholder, 22, 0, 0);
    placeholder->SetInt(100, 777777);
    m_player->GetItemPanel(22)->AddChild(250);  // names nothing

    Bytes want;
    want.i32(3).u32(440001).raw(Body(*first).data(), Body(*first).size()).i32(3).i32(1);
    want.u32(777777).raw(Body(*placeholder).data(), Body(*placeholder).size()).i32(0).i32(0);
    want.u32(0xFFFFFFFFu).raw(EmptyBody().data(), EmptyBody().size()).i32(0).i32(0);
    int result = 0;
    EXPECT_EQ(Hex(SaveList(22, &result)), Hex(want));
    EXPECT_EQ(result, 1);
    EXPECT_THAT(m_log.Texts(), ElementsAre(HasSubstr("Invalid Item KVID : <250>")));

    // A panel the player lacks is an empty list.
    EXPECT_EQ(Hex(SaveList(60)), Hex(Bytes().i32(0)));
}

TEST_F(PanelListSerializeTest, ReadingReplacesThePanelAndLogsWhatItHeld)
{
    Put(440001, 22, 3, 1);
    Put(440051, 22, 5, 2);
    const std::vector<uint8_t> saved = SaveList(22);

    CKVPlayer* other = m_world.Player(5, 805);
    other->SetIDUser(2805);
    Put(440050, 22, 0, 0, other);
    const kvtest::SLoadResult loaded = LoadList(other, 22, saved);
    EXPECT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(saved.size()));
    EXPECT_THAT(Panel(other, 22), ElementsAre("440001@3,1", "440051@5,2"));
    EXPECT_EQ(ItemsOf(440050), 0);
    const std::vector<std::string> lost = LostLines();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_THAT(lost[0], HasSubstr("读取角色<2805>文件疑似丢失道具  面板号 = 22, 道具ID:<440050>, 道具GUID:<"));
}

TEST_F(PanelListSerializeTest, LongListsAreCutOnSavingAndRefusedOnReadingButByName)
{
    const struct
    {
        int panel;
        int maximum;
    } limits[] = {{1, 60}, {32, 60}, {33, 144}, {34, 20}, {37, 12}, {47, 30}, {49, 16}, {22, 10}, {51, 10}};
    for (const auto& limit : limits) EXPECT_EQ(GetPanelListMax(limit.panel), limit.maximum) << limit.panel;

    for (int i = 0; i < 13; ++i) Put(440001, 37, i, 0);
    const std::vector<uint8_t> saved = SaveList(37);
    EXPECT_EQ(saved.size(), 4 + 12 * (4 + Body(*Put(440001, 22, 0, 0)).size() + 8));
    EXPECT_EQ(saved[0], 12);
    EXPECT_THAT(m_log.Texts(), ElementsAre(HasSubstr("道具链表长度超长! 面板号 = 37, 长度 =  13, 最大长度 = 12")));

    // Thirteen entries: the twelve saved and one more.
    Bytes thirteen;
    thirteen.i32(13).raw(saved.data() + 4, saved.size() - 4);
    thirteen.raw(saved.data() + 4, (saved.size() - 4) / 12);
    CKVPlayer* reader = m_world.Player(6, 806);
    EXPECT_EQ(LoadList(reader, 37, thirteen.vec()).result, -103);
    EXPECT_EQ(reader->GetItemPanel(37)->ChildCount(), 0);
    EXPECT_EQ(LoadList(reader, 37, thirteen.vec(), LOAD_FILE_TYPE_BY_NAME).result, 1);
    EXPECT_EQ(reader->GetItemPanel(37)->ChildCount(), 13);
}

TEST_F(PanelListSerializeTest, EntriesConvertOldIDsAndSkipItemsThatCannotBeMade)
{
    const struct
    {
        DWORD id;
        DWORD version;
        DWORD want;
    } cases[] = {{220023, 1017, 350023}, {220042, 1017, 350042}, {222030, 1007, 352030}, {220323, 1017, 350323},
                 {220342, 1017, 350342}, {220022, 1017, 220022}, {220043, 1017, 220043}, {220323, 1018, 220323}};
    for (const auto& c : cases) EXPECT_EQ(ConvertSaveItemExcelID(c.id, c.version), c.want) << c.id;

    // 220023 of an old record is 350023 (a placeholder here, as the table lacks it); the
    // template ID of a vanished item makes nothing, so its entry is read through an empty item
    // and skipped.
    CKVItem* model = Put(440001, 22, 0, 0);
    const Bytes body = Body(*model);
    Bytes list;
    list.i32(2).u32(0xFFFFFFFFu).raw(EmptyBody().data(), EmptyBody().size()).i32(7).i32(8);
    list.u32(220023).raw(body.data(), body.size()).i32(4).i32(2);
    CKVPlayer* reader = m_world.Player(6, 806);
    const kvtest::SLoadResult loaded = LoadList(reader, 23, list.vec(), LOAD_FILE_TYPE_LOGON, 1017);
    EXPECT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(list.size()));
    EXPECT_THAT(Panel(reader, 23), ElementsAre("350023@4,2"));
    EXPECT_THAT(m_log.Texts(), testing::Contains(HasSubstr("Create Item : <-1> Failed")));
}

TEST_F(PanelListSerializeTest, ShortAndCorruptListsStopTheRead)
{
    CKVItem* model = Put(440001, 22, 0, 0);
    const Bytes body = Body(*model);
    Bytes shortList;
    shortList.i32(2).u32(440001).raw(body.data(), body.size()).i32(1).i32(1);
    shortList.u32(440001).raw(body.data(), body.size()).i32(1);
    CKVPlayer* reader = m_world.Player(6, 806);
    EXPECT_EQ(LoadList(reader, 23, shortList.vec()).result, -2);  // the short read reaches the caller
    EXPECT_THAT(Panel(reader, 23), ElementsAre("440001@1,1"));

    // A body of an unknown item version fails the list with the body's result.
    Bytes corrupt;
    corrupt.i32(1).u32(440001).u32(999).fill(0, 64);
    const kvtest::SLoadResult loaded = LoadList(reader, 24, corrupt.vec());
    EXPECT_NE(loaded.result, 1);
    EXPECT_EQ(reader->GetItemPanel(24)->ChildCount(), 0);
}

TEST_F(PanelListSerializeTest, LegacyBagListIsOneWordFrom1067)
{
    EXPECT_EQ(Hex(kvtest::Store([&](CBXArchive& ar)
                                { return SerializeOldBagList(ar, m_player, 1, 1069, LOAD_FILE_TYPE_LOGON); })),
              Hex(Bytes().i32(0)));
    const auto load = [&](const Bytes& bytes, DWORD version, ENUM_LOAD_FILE_TYPE type)
    {
        return kvtest::Load(bytes.vec(),
                            [&](CBXArchive& ar) { return SerializeOldBagList(ar, m_player, 1, version, type); });
    };
    EXPECT_EQ(load(Bytes().i32(500), 1067, LOAD_FILE_TYPE_LOGON).result, 1);
    EXPECT_EQ(load(Bytes().i32(61), 1066, LOAD_FILE_TYPE_LOGON).result, -103);
    EXPECT_EQ(load(Bytes().i32(0), 1066, LOAD_FILE_TYPE_LOGON).consumed, 4);
}

TEST_F(PanelListSerializeTest, MountRecordRoundTripsAndRefusesLongCounts)
{
    CHorseInfo* horse = m_player->GetRideInfo();
    CKVItem* saddle = m_world.Item(440001);
    saddle->Create();
    saddle->SetInt(39, 2);
    horse->GetItems().AddChild(saddle->ID());
    horse->GetItems().AddChild(251);  // names nothing
    const std::vector<uint8_t> saved = kvtest::Store([&](CBXArchive& ar) { return horse->Serialize(ar, m_player); });
    Bytes want;
    want.u32(0).i32(2).u32(440001).raw(Body(*saddle).data(), Body(*saddle).size()).i32(2);
    want.u32(0).raw(EmptyBody().data(), EmptyBody().size()).i32(0);
    EXPECT_EQ(Hex(saved), Hex(want));

    CKVPlayer* reader = m_world.Player(6, 806);
    CHorseInfo* readerHorse = reader->GetRideInfo();
    EXPECT_EQ(kvtest::Load(saved, [&](CBXArchive& ar) { return readerHorse->Serialize(ar, reader); }).result, 1);
    ASSERT_EQ(readerHorse->GetItems().ChildCount(), 1);
    CKVItem* read =
        CKVOperatorMng::GetItemByID(readerHorse->GetItems().GetChild(readerHorse->GetItems().GetHeadPosChild()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetInt(3), 440001);
    EXPECT_EQ(read->GetInt(39), 2);
    EXPECT_EQ(read->GetInt(108), 13);
    EXPECT_EQ(read->GetParent(), reader->ID());

    EXPECT_EQ(
        kvtest::Load(Bytes().u32(0).i32(257).vec(), [&](CBXArchive& ar) { return readerHorse->Serialize(ar, reader); })
            .result,
        -1);
    EXPECT_EQ(kvtest::Load(Bytes().u32(0).i32(1).u32(440001).vec(),
                           [&](CBXArchive& ar) { return readerHorse->Serialize(ar, reader); })
                  .result,
              -1);
}

TEST_F(PanelListSerializeTest, ItemCountIsInTheStreamOnlyWithTheSwitch)
{
    const auto save = [&]()
    {
        int result = 0;
        std::vector<uint8_t> bytes = kvtest::Store(
            [&](CBXArchive& ar) { return m_player->SaveItemGUIDSum(ar, LOAD_FILE_TYPE_LOGON, 1069); }, &result);
        return std::make_pair(result, bytes);
    };
    Put(440001, 1, 0, 0);
    EXPECT_EQ(save(), std::make_pair(-1, std::vector<uint8_t>{}));

    g_bSaveItemInfoLog = 1;
    CKVPlayer* empty = m_world.Player(6, 806);
    EXPECT_EQ(kvtest::Store([&](CBXArchive& ar) { return empty->ItemSave(ar); }), std::vector<uint8_t>{});
    EXPECT_EQ(kvtest::Load({}, [&](CBXArchive& ar) { return empty->ItemSave(ar); }).result, -1);
    Put(440001, 3, 1, 0);
    Put(440001, 15, 0, 0);
    Put(440001, 22, 0, 0);  // not counted
    m_player->GetItemPanel(9)->AddChild(252);
    EXPECT_EQ(save(), std::make_pair(1, Bytes().i32(3).vec()));

    InitSaveItemInfoLogSystem("p");
    const auto load = [&](const Bytes& bytes, DWORD version)
    {
        return kvtest::Load(
            bytes.vec(), [&](CBXArchive& ar) { return m_player->SaveItemGUIDSum(ar, LOAD_FILE_TYPE_LOGON, version); });
    };
    EXPECT_EQ(load(Bytes().i32(3), 1066).consumed, 4);
    EXPECT_EQ(load(Bytes().i32(3), 1065).consumed, 0);
    EXPECT_EQ(load(Bytes().i32(5), 1069).result, 1);
    ReleaseSaveItemInfoLogSystem();
    std::vector<std::string> lines;
    for (const std::string& line : m_log.LinesOf("SaveItemInfo")) lines.push_back(kvtest::SplitColumns(line)[0]);
    EXPECT_THAT(lines, ElementsAre(HasSubstr("角色<804> 存档道具GUID:<5> 读取道具GUID:<3>")));
}

TEST_F(PanelListSerializeTest, SpecialBagKeepsOneFullStackOfListedIDs)
{
    int listed = 0;
    for (DWORD id = 400000; id < 600000; ++id) listed += IsSpecialBagSingleStackID(id);
    EXPECT_EQ(listed, 179);

    const auto item = [&](int excelID, int units, int limit)
    {
        CKVItem* it = m_world.ItemAt(m_player, excelID, 2, 0, 0);
        it->SetInt(34, limit > 1 ? 0 : 1);
        it->SetInt(73, -1);
        it->SetInt(38, limit);
        it->SetInt(97, units);
        return it;
    };
    EXPECT_EQ(CheckSpecialBagDuplicate(m_player, 440050), 0);
    item(440050, 1, 1);
    item(440041, 1, 1);
    item(440060, 10, 20);
    EXPECT_EQ(CheckSpecialBagDuplicate(m_player, 440050), 2);
    EXPECT_EQ(CheckSpecialBagDuplicate(m_player, 440041), 1);
    EXPECT_EQ(CheckSpecialBagDuplicate(m_player, 440060), 0);
    item(440060, 10, 20);
    EXPECT_EQ(CheckSpecialBagDuplicate(m_player, 440060), 2);
    EXPECT_EQ(CheckSpecialBagDuplicate(m_player, 0xFFFFFFFFu), 0);
    EXPECT_EQ(CheckSpecialBagDuplicate(nullptr, 440050), 0);
    EXPECT_THAT(m_log.Texts(), testing::Contains(HasSubstr("ID<440050>--<1><1>")));
}
}  // namespace
