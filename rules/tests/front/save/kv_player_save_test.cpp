// The character file's frame and base section: version bounds, a full save read back and
// written again byte for byte, every count limit refused before its list, records that end
// early, and the repairs made while reading (special states, equipment slots, the cursor,
// old bag and mission layouts).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "base/records/CharacterRecords.h"
#include "base/records/ItemChildInfo.h"
#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/save/PanelListSerialize.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "save_ext_record.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The counts of a base section with no entries; each row follows its version gate.
struct SBaseShape
{
    uint32_t version = 1069;
    int32_t skills = 0;
    uint32_t bagTag = 1002;
    uint32_t bagPages = 1;
    int32_t bagEntries = 0;
    Bytes bagEntryBytes;
    int32_t equip = 0;
    Bytes equipEntries;
    uint32_t depotPages = 1;
    int32_t depotEntries = 0;
    int32_t special = 0;
    int32_t cursor = 0;
    Bytes cursorEntries;
    int32_t shortcuts = 0;
    uint32_t missions = 0;
    Bytes missionRows;  // when set, the mission tag and lists as given
    int32_t missionItems = 0;
    int32_t forge = 0;
    int32_t rewards = 0;
    int32_t sorts = 0;
    int32_t flags = 0;
    std::vector<int32_t> states;
    int32_t stateCount = -1;  // -1: the number of states
    int32_t effects = 0;
};

Bytes BaseRecord(const SBaseShape& s)
{
    Bytes b;
    const auto since = [&](uint32_t v) { return s.version >= v; };
    b.u32(s.version);
    if (since(1035)) b.i32(1);
    if (since(1002)) b.u32(1004);
    b.i32(s.skills);
    for (int i = 0; i < s.skills && s.skills <= 23; ++i) b.i32(0);
    if (since(1002)) b.u32(s.bagTag);
    if (s.bagTag == 1002)
    {
        b.u32(s.bagPages);
        if (s.bagPages <= 10)
            for (uint32_t i = 0; i < s.bagPages; ++i) b.i32(i == 0 ? 1 : 15 + static_cast<int32_t>(i));
    }
    b.i32(s.bagEntries).raw(s.bagEntryBytes.data(), s.bagEntryBytes.size());
    if (since(1002)) b.u32(1001);
    b.i32(s.equip).raw(s.equipEntries.data(), s.equipEntries.size());
    if (since(1004)) b.i32(0);
    if (since(1003))
    {
        b.u32(1004).i32(0).u32(s.depotPages);
        if (s.depotPages <= 10) b.i32(9);
        b.i32(s.depotEntries);
    }
    if (since(1005)) b.u32(1001).i32(s.special);
    if (since(1009)) b.u32(1001).i32(s.cursor).raw(s.cursorEntries.data(), s.cursorEntries.size());
    if (since(1006))
    {
        b.u32(1002).i32(s.shortcuts);
        if (s.missionRows.size())
        {
            b.raw(s.missionRows.data(), s.missionRows.size());
        }
        else
        {
            b.u32(1008).u32(s.missions);
            if (s.missions == 1) b.i32(500).i32(1).u32(0).i32(0).u32(0).u32(0).u32(0).u8(0).u8(0).i32(s.missionItems);
            if (s.missions <= 1) b.u32(0);
        }
    }
    if (since(1010)) b.u32(1001).i32(s.forge);
    if (since(1014)) b.u32(1004).i32(s.rewards);
    if (since(1020)) b.u32(1001).i32(s.sorts);
    if (since(1016))
    {
        b.u32(1008).i32(s.flags).fill(0, 64);
        b.i32(s.stateCount >= 0 ? s.stateCount : static_cast<int32_t>(s.states.size()));
        for (int32_t t : s.states) b.i32(t);
        b.i32(s.effects);
    }
    if (since(1025)) b.u32(0).u32(0);
    return b;
}

// The base section followed by the extended section of an empty player.
Bytes Record(const SBaseShape& s)
{
    Bytes b = BaseRecord(s);
    const Bytes ext = kvtest::ExtRecord(s.version, 0, 0.0f, 0.0f).All();
    return b.raw(ext.data(), ext.size());
}

std::string PlayerSaveItemRows()
{
    std::string rows;
    for (const char* id : {"440001", "440002", "440050"}) rows += kvtest::TableRow(93, {{1, id}, {42, "1"}});
    return rows;
}

// The pages of a player with both page items: five bag pages and five depot pages.
constexpr int kFullPages[] = {1, 16, 17, 18, 32, 9, 19, 20, 21, 33};

void OpenAllPages(CKVPlayer* player)
{
    player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
    for (const int excelID : {440017, 440018})
    {
        CKVPlayer::SFunctionalItem pages;
        pages.nExcelID = excelID;
        pages.dwCount = 1;
        pages.tStart = 0;
        pages.tEnd = 0;
        pages.nState = 0;
        player->AddFunctionalItem(pages);
    }
}

// "" when the lists are equal, else the first entry that differs, from both.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return "entry " + std::to_string(i) + ":\n" + a[i] + "\n" + b[i];
    return "";
}

template <class T>
std::string RecordText(const T* record)
{
    return record ? Hex(record, sizeof(T)) : "-";
}

// Everything an item holds once read, its object ID aside: attribute cells, identity, effect
// slots with seeds and parameters, advanced indexes and levels, star bytes, consolidation,
// white and yellow values, optional records, timers, its client record, whether `holder` is
// its parent, and the same for each inlaid item.
std::string ItemState(CKVItem* item, int holder)
{
    std::string out = std::to_string(item->GetParent() == holder) + "|";
    const auto add = [&](auto value) { out += std::to_string(value) + ","; };
    for (int n = 0; n < CKVItem::ATTR_COUNT; ++n)
    {
        add(item->GetInt(n));
        add(std::bit_cast<uint32_t>(item->GetFloat(n)));
    }
    out += Hex(&item->GetItemGUID(), sizeof(GUID)) + "|";
    add(item->GetCreateTime());
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        add(static_cast<int>(item->GetEffectRandSeed(slot)));
        add(item->GetEffectParam(slot));
        add(item->GetEffectIDEntry(slot));
        if (const SKVSubEffect* e = item->GetItemEffect(slot))
            for (const auto v : {e->nEffectID, e->nParam, static_cast<int32_t>(e->cSeed), e->nValueKind, e->nTableValue,
                                 std::bit_cast<int32_t>(e->fBaseValue), std::bit_cast<int32_t>(e->fGrowthValue),
                                 e->nEffectType, e->nCompare[0], e->nCompare[1], std::bit_cast<int32_t>(e->fValue),
                                 std::bit_cast<int32_t>(e->fUnscaledValue)})
                add(v);
        out += ";";
    }
    for (int pos = 0; pos < CKVItem::AD_EFFECTS; ++pos)
    {
        add(item->GetAdEffectIndex(pos));
        add(item->GetAdEffectLevelEx(pos));
    }
    for (const int v : {int{item->GetHeroStar()}, int{item->GetCollEquid()}, int{item->GetProStarLv()},
                        item->GetConsolValue(), static_cast<int>(item->GetConsolCoolTime()),
                        static_cast<int>(item->GetCoolDownStart()), static_cast<int>(item->GetCoolDownEnd()),
                        item->GetConsolFull(), static_cast<int>(item->GetCurrentExp()), item->GetCurrentLevel(),
                        item->GetSocketSteps(), item->GetHaveDealEx(), item->GetSavedBagFlags(), item->GetTimerCount()})
        add(v);
    for (int i = 0; i < 2; ++i)
    {
        add(item->GetWYRefine(i));
        add(item->GetWYMark(i));
        add(item->GetWYChangeFlags(i));
        for (int attr = 0; attr < 16; ++attr) add(std::bit_cast<uint32_t>(item->GetWYValue(i, attr)));
    }
    out += RecordText(item->GetHairOwner()) + "|" + RecordText(item->GetItemHirelInfo()) + "|" +
           RecordText(item->GetWYAttrInfo()) + "|" + RecordText(item->GetSoldierSoul()) + "|" +
           RecordText(item->GetJewelrySetsRecord()) + "|" + RecordText(item->GetXingHunRecord()) + "|" +
           RecordText(item->GetJiangHunRecord()) + "|";
    SSTOCUpdateItemChildInfo client{};
    item->FillSTOCChildData(client);
    client.dwKVID = 0;  // the object ID
    out += Hex(&client, sizeof(client)) + "|children:";
    for (POSITION pos = item->GetHeadPosChild(); pos;)
    {
        CKVItem* child = CKVOperatorMng::GetItemByID(item->GetNextChild(pos));
        out += child ? "[" + ItemState(child, item->ID()) + "]" : "[none]";
    }
    return out;
}

class PlayerSaveTest : public testing::Test
{
protected:
    PlayerSaveTest() : m_items(g_ItemTable, PlayerSaveItemRows())
    {
        CORE_Init();
        m_effects.emplace("901\t2\t0\t10\t1\t40\n");
        gFormulaParaSet.ItemInvalidExcelID = 440002;
        // The clock first: the log file is named by the day it starts.
        m_clock.SetTime(1700000000);
        InitLoseItemLogSystem("s");
        g_bVovedLoseItemLog = 1;
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(4, 804);
        m_player->SetIDUser(2804);
        m_player->SetInt(3, 30);
    }
    ~PlayerSaveTest() override
    {
        ReleaseLoseItemLogSystem();
        g_bVovedLoseItemLog = 0;
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }

    CKVItem* Put(int excelID, int panel, int x, int y, CKVPlayer* player = nullptr)
    {
        CKVItem* item = m_world.ItemAt(player ? player : m_player, excelID, panel, x, y);
        item->Create();
        item->SetInt(39, x);
        item->SetInt(40, y);
        return item;
    }
    CKVPlayer* Reader()
    {
        CKVPlayer* player = m_world.Player(6, 806);
        player->SetIDUser(2806);
        return player;
    }
    static std::vector<uint8_t> Save(CKVPlayer* player, int* result = nullptr)
    {
        return kvtest::Store([&](CBXArchive& ar) { return player->Serialize(ar, LOAD_FILE_TYPE_LOGON); }, result);
    }
    static std::vector<uint8_t> SaveBase(CKVPlayer* player)
    {
        return kvtest::Store([&](CBXArchive& ar) { return player->SerializeBase(ar, LOAD_FILE_TYPE_LOGON); });
    }
    static kvtest::SLoadResult Load(CKVPlayer* player, const std::vector<uint8_t>& bytes)
    {
        return kvtest::Load(bytes, [&](CBXArchive& ar) { return player->Serialize(ar, LOAD_FILE_TYPE_LOGON); });
    }
    std::vector<int> Ids(CKVPlayer* player, int panel)
    {
        std::vector<int> out;
        CAutoPanel list = player->GetItemPanel(panel);
        for (POSITION pos = list->GetHeadPosChild(); pos;)
            if (CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos))) out.push_back(item->GetInt(3));
        return out;
    }

    // The state of every item on the full pages, page by page in list order.
    static std::vector<std::string> PageStates(CKVPlayer* player)
    {
        std::vector<std::string> out;
        for (const int page : kFullPages)
        {
            CAutoPanel list = player->GetItemPanel(page);
            out.push_back("page " + std::to_string(page) + " holds " + std::to_string(list->ChildCount()));
            for (POSITION pos = list->GetHeadPosChild(); pos;)
            {
                CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
                out.push_back(item ? ItemState(item, player->ID()) : "none");
            }
        }
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items;
    std::optional<kvtest::ScopedSubEffectTable> m_effects;
    kvtest::TestWorld m_world{8192};  // room for the full pages of three players
    CKVItemMng m_itemMng;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerSaveTest, PersonsHaveNoRecordAndVersionsOutsideTheRangeAreRefused)
{
    CKVPerson* person = m_world.Person();
    EXPECT_EQ(
        kvtest::Load(BaseRecord({}).vec(), [&](CBXArchive& ar) { return person->Serialize(ar, LOAD_FILE_TYPE_LOGON); })
            .result,
        -100);

    const struct
    {
        uint32_t version;
        int result;
    } cases[] = {{1006, -1}, {10001, -1}, {1007, 1}, {1035, 1}, {1069, 1}, {10000, 1}};
    for (const auto& c : cases)
    {
        CKVPlayer* reader = Reader();
        SBaseShape shape;
        shape.version = c.version;
        const Bytes record = Record(shape);
        const kvtest::SLoadResult loaded = Load(reader, record.vec());
        EXPECT_EQ(loaded.result, c.result) << c.version;
        EXPECT_EQ(loaded.consumed, c.result == 1 ? static_cast<int64_t>(record.size()) : 4) << c.version;
        EXPECT_EQ(reader->IsLoadFile(), 1);
        EXPECT_EQ(reader->IsBadPlayerFile(), c.result == 1 ? 0 : 1) << c.version;
        if (c.result == 1)
        {
            EXPECT_EQ(reader->GetLoadedVersion(), c.version);
        }
    }
}

TEST_F(PlayerSaveTest, FreshPlayerBaseIsTheMinimalRecord)
{
    CKVPlayer* fresh = Reader();
    const std::vector<uint8_t> base = SaveBase(fresh);
    EXPECT_EQ(base.size(), 2116u);
    // The fresh player's skill flag is 0, its 23 skill levels -1 and its 256 flags zero.
    Bytes head;
    head.u32(1069).i32(0).u32(1004).i32(23);
    for (int i = 0; i < 23; ++i) head.i32(-1);
    EXPECT_EQ(Hex(std::vector<uint8_t>(base.begin(), base.begin() + static_cast<long>(head.size()))), Hex(head));
}

TEST_F(PlayerSaveTest, FullPlayerReadsBackAndWritesTheSameBytes)
{
    m_player->SetSkillLevelFlag(1);
    for (DWORD slot = 0; slot < 20; ++slot) m_player->GetSkillData().SetSkillLv(slot, static_cast<int>(slot) + 1);
    for (DWORD slot = 20; slot < 23; ++slot) m_player->GetSkillData().SetSkillLv(slot, 0);
    Put(440001, 1, 2, 3);
    Put(440050, 3, 5, 0);
    Put(440001, 9, 1, 1);
    Put(440050, 2, 0, 4);
    Put(440001, 0, 0, 0);
    Put(440001, 12, 3, 3);
    m_player->SetInt(205, 77);
    CKVPlayer::SDepotState& depot = m_player->GetDepotState();
    depot.dwFlags = CKVPlayer::DEPOT_FLAG_PASSWORD | (123u << 5);
    for (int i = 0; i < 16; ++i) depot.byPassword[i] = static_cast<uint8_t>(i + 1);
    SShortcutData shortcut;
    shortcut.nLinkValue = 9;
    shortcut.nLinkPanel = 4;
    shortcut.nLinkX = 1;
    shortcut.nLinkY = 0;
    shortcut.nBar = 0;
    shortcut.nX = 2;
    shortcut.nY = 0;
    m_player->AddShortcutData(&shortcut);
    m_player->NewMission(501, 3, 11, 12, 0);
    m_player->NewMission(502, 4, 13, 14, 1);
    m_player->GetAttributeMission(m_player->FindMission(501, 0), 0).AddItemType(440001, 2);
    SSubeffectStatus& status = m_player->GetSubEffectStatusInfo();
    status.SetFlag(5, 1, 0, 2, 10.0f, -3, 1);
    m_player->SetSpecialStateTime(1, 300);
    SKVPersonSubEffect effect;
    effect.nSource = 1;
    effect.nMode = 1;
    effect.fRemainTime = 100.0f;
    effect.nCasterID = 7;
    effect.sEffect.nEffectID = 901;
    effect.sEffect.nParam = 3;
    m_player->AddPersonSubEffect(&effect);

    int result = 0;
    const std::vector<uint8_t> saved = Save(m_player, &result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(m_player->GetLoadedVersion(), 0u);

    CKVPlayer* reader = Reader();
    reader->SetInt(3, 30);
    const kvtest::SLoadResult loaded = Load(reader, saved);
    ASSERT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(saved.size()));
    EXPECT_EQ(reader->IsBadPlayerFile(), 0);
    EXPECT_EQ(reader->GetLoadedVersion(), 1069u);
    // Items made from their table rows differ from the hand-made ones only in their bodies;
    // once read, a record reads and writes the same bytes.
    const std::vector<uint8_t> again = Save(reader);
    EXPECT_EQ(again.size(), saved.size());
    CKVPlayer* third = Reader();
    third->SetInt(3, 30);
    ASSERT_EQ(Load(third, again).result, 1);
    EXPECT_EQ(Hex(Save(third)), Hex(again));

    EXPECT_EQ(reader->GetSkillData().GetSkillLv(7), 8);
    EXPECT_THAT(Ids(reader, 3), ElementsAre(440050));
    EXPECT_THAT(Ids(reader, 0), ElementsAre(440001));
    EXPECT_EQ(reader->GetInt(205), 77);
    EXPECT_EQ(reader->GetDepotState().dwFlags, depot.dwFlags);
    EXPECT_EQ(reader->GetDepotState().byPassword[15], 16);
    EXPECT_EQ(reader->GetMissionList(1).GetCount(), 1);
    EXPECT_EQ(reader->GetSpecialStateTime(1), 300);
    EXPECT_EQ(reader->GetSpecialStateTime(0), -1);
    EXPECT_EQ(reader->GetPersonSubEffectList().size(), 1u);
}

TEST_F(PlayerSaveTest, FullPagesReadTwiceIntoTheSameItems)
{
    // Every cell of the ten pages taken, the items of several kinds: effects, seeds, special
    // values, hair owners, hireling records and inlaid gems.
    OpenAllPages(m_player);
    int n = 0;
    int gems = 0;
    for (const int page : kFullPages)
        for (int y = 0; y < GetUIPanelHeight(page); ++y)
            for (int x = 0; x < GetUIPanelWidth(page); ++x, ++n)
            {
                CKVItem* item = Put(n % 2 ? 440050 : 440001, page, x, y);
                item->SetInt(97, 1 + n % 3);
                item->SetInt(46, n % 4);
                if (n % 3 == 0)
                {
                    item->FillItemEffect(n % 8, 901, 10 + n % 30, 0);
                    item->SetEffectRandSeed(n % 8, n % 50 - 25);
                    item->SetSubEffectFlags(n % 8, 1);
                }
                item->SetEffectRandSeed(16 + n % 8, n % 100);
                item->SetAdEffectIndex(n % 8, static_cast<BYTE>(n % 5));
                if (n % 5 == 0)
                {
                    item->SetInt(65, 0x05);
                    for (int k = 0; k < 8; ++k) item->SetInt(50 + 2 * k, 100 + k + n % 7);
                }
                if (n % 7 == 0) item->SetHairOwner(static_cast<DWORD>(n), u"owner");
                if (n % 11 == 0)
                {
                    SKVItemHirelInfo h;
                    h.exp = 1000 + n;
                    h.level = 5;
                    h.hp = 1.5f;
                    h.star = 3;
                    h.score = 300.0f;
                    item->SetItemHirelInfo(&h);
                }
                if (n % 13 == 0)
                {
                    CKVItem* gem = m_world.Item(440001, item);
                    gem->Create();
                    gem->SetInt(3, 440001);
                    gem->SetInt(39, n % 4);
                    item->SetInt(96, 1);
                    ++gems;
                }
            }
    int result = 0;
    const std::vector<uint8_t> saved = Save(m_player, &result);
    ASSERT_EQ(result, 1);

    // Read, read again over the items of the first read, and read what the first read saves;
    // a fresh player reads the same. The items replaced go with their gems: every listed item
    // lies on a page or in an item there, and no player holds an object outside its pages.
    const int held = n + gems;
    const auto listed = [&](std::initializer_list<const CKVPlayer*> readers)
    {
        EXPECT_EQ(m_world.Objects().ItemCount, static_cast<int>(1 + readers.size()) * held);
        for (const CKVPlayer* reader : readers) EXPECT_EQ(reader->ChildCount(), 0);
    };
    CKVPlayer* reader = Reader();
    OpenAllPages(reader);
    ASSERT_EQ(Load(reader, saved).result, 1);
    listed({reader});
    const std::vector<std::string> first = PageStates(reader);
    const std::vector<uint8_t> again = Save(reader);
    EXPECT_EQ(first.size(), static_cast<size_t>(n) + std::size(kFullPages));
    EXPECT_EQ(first[1].substr(0, 2), "1|");

    ASSERT_EQ(Load(reader, saved).result, 1);
    listed({reader});
    EXPECT_EQ(FirstDifference(PageStates(reader), first), "");
    EXPECT_TRUE(Save(reader) == again);

    ASSERT_EQ(Load(reader, again).result, 1);
    listed({reader});
    EXPECT_EQ(FirstDifference(PageStates(reader), first), "");
    EXPECT_TRUE(Save(reader) == again);

    CKVPlayer* fresh = Reader();
    OpenAllPages(fresh);
    ASSERT_EQ(Load(fresh, again).result, 1);
    listed({reader, fresh});
    EXPECT_EQ(FirstDifference(PageStates(fresh), first), "");
    EXPECT_TRUE(Save(fresh) == again);
}

TEST_F(PlayerSaveTest, EveryCountIsTestedBeforeItsList)
{
    const auto with = [](auto set)
    {
        SBaseShape s;
        set(s);
        return s;
    };
    const struct
    {
        const char* name;
        SBaseShape shape;
        int result;
    } cases[] = {
        {"skills", with([](SBaseShape& s) { s.skills = 24; }), -2},
        {"bag tag", with([](SBaseShape& s) { s.bagTag = 100001; }), -101},
        {"bag tag unknown", with([](SBaseShape& s) { s.bagTag = 1003; }), 0},
        {"bag pages", with([](SBaseShape& s) { s.bagPages = 11; }), -102},
        {"bag entries", with([](SBaseShape& s) { s.bagEntries = 257; }), -3},
        {"equipment", with([](SBaseShape& s) { s.equip = 257; }), -4},
        {"depot pages", with([](SBaseShape& s) { s.depotPages = 10001; }), -103},
        {"depot entries", with([](SBaseShape& s) { s.depotEntries = 257; }), -5},
        {"special bag", with([](SBaseShape& s) { s.special = 257; }), -6},
        {"shortcuts", with([](SBaseShape& s) { s.shortcuts = 257; }), -8},
        {"missions", with([](SBaseShape& s) { s.missions = 2049; }), -9},
        {"mission items", with([](SBaseShape& s) { s.missions = 1, s.missionItems = 51; }), -10},
        {"forge", with([](SBaseShape& s) { s.forge = 257; }), -11},
        {"reward tasks", with([](SBaseShape& s) { s.rewards = 51; }), -12},
        {"sort tasks", with([](SBaseShape& s) { s.sorts = 51; }), -12},
        {"flags", with([](SBaseShape& s) { s.flags = 257; }), -13},
        {"special states", with([](SBaseShape& s) { s.stateCount = 6; }), -131},
        {"persistent effects", with([](SBaseShape& s) { s.effects = 201; }), -14},
    };
    for (const auto& c : cases)
    {
        CKVPlayer* reader = Reader();
        EXPECT_EQ(Load(reader, Record(c.shape).vec()).result, c.result) << c.name;
        EXPECT_EQ(reader->IsBadPlayerFile(), 1) << c.name;
    }
    EXPECT_THAT(m_log.Texts(), Contains(HasSubstr("不被支持的道具存盘版本号1003")));
}

TEST_F(PlayerSaveTest, RecordsCutAnywhereFailWithoutHarm)
{
    Put(440001, 1, 2, 3);
    Put(440050, 3, 5, 0);
    Put(440001, 12, 3, 3);
    const std::vector<uint8_t> saved = Save(m_player);
    CKVPlayer* reader = Reader();
    for (size_t cut = 0; cut < saved.size(); cut += 13)
    {
        const std::vector<uint8_t> part(saved.begin(), saved.begin() + static_cast<long>(cut));
        const int result = Load(reader, part).result;
        EXPECT_NE(result, 1) << cut;
        EXPECT_EQ(reader->IsBadPlayerFile(), 1) << cut;
    }
}

TEST_F(PlayerSaveTest, ReadingRepairsStatesEquipmentAndTheCursor)
{
    // Special states: above 7200 capped and logged, off (-1) stays off.
    SBaseShape shape;
    shape.states = {9000, -1, 7200, 0, 15};
    CKVPlayer* reader = Reader();
    ASSERT_EQ(Load(reader, Record(shape).vec()).result, 1);
    const int want[] = {7200, -1, 7200, 0, 15};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reader->GetSpecialStateTime(i), want[i]) << i;
    EXPECT_THAT(m_log.Texts(), Contains(HasSubstr("附加效果时间也太长了！<9000><0><806>")));

    // An equipment slot of 17 goes to the bag; two cursor items are read and deleted.
    CKVItem* model = Put(440001, 22, 0, 0);
    const std::vector<uint8_t> body = kvtest::Store([&](CBXArchive& ar) { return model->Serialize(ar); });
    SBaseShape slots;
    slots.equip = 1;
    slots.equipEntries.u32(440001).raw(body.data(), body.size()).i32(17);
    slots.cursor = 2;
    for (int i = 0; i < 2; ++i) slots.cursorEntries.u32(440001).raw(body.data(), body.size()).i32(0).i32(0);
    CKVPlayer* second = Reader();
    ASSERT_EQ(Load(second, Record(slots).vec()).result, 1);
    EXPECT_THAT(Ids(second, 3), ElementsAre());
    EXPECT_THAT(Ids(second, 1), ElementsAre(440001));
    EXPECT_THAT(Ids(second, 0), ElementsAre());

    // With every cell of the bag taken, the misplaced equipment item is destroyed and logged.
    const int width = GetUIPanelWidth(1);
    const int height = GetUIPanelHeight(1);
    slots.bagEntries = width * height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) slots.bagEntryBytes.u32(440001).raw(body.data(), body.size()).i32(x).i32(y);
    slots.cursor = 0;
    slots.cursorEntries = Bytes();
    CKVPlayer* full = Reader();
    ASSERT_EQ(Load(full, Record(slots).vec()).result, 1);
    EXPECT_EQ(Ids(full, 1).size(), static_cast<size_t>(width * height));
    EXPECT_THAT(Ids(full, 3), ElementsAre());
    EXPECT_THAT(m_log.Texts(), Contains(HasSubstr("一个错误的道具没有放置成功,删除了,GID<806> ItemID<440001>")));

    ReleaseLoseItemLogSystem();
    int lost = 0;
    for (const std::string& line : m_log.LinesOf("LoseItemLog"))
        lost += line.find("面板号 = 0,") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lost, 2);
    InitLoseItemLogSystem("s");
}

TEST_F(PlayerSaveTest, OldLayoutsReadAtTheirTags)
{
    // Version 1007: skill IDs without levels, one bag page, a depot without protection, an old
    // shortcut (kept: it links panel 4) and one mission list whose mission 100 is repaired.
    Bytes old;
    for (uint32_t v : {1007u, 1001u, 2u, 7u, 8u, 1001u, 0u, 1001u, 0u, 0u, 1001u, 0u, 1001u, 0u}) old.u32(v);
    for (uint32_t v : {1001u, 2u, 4u, 77u, 0u, 0u, 1u, 0u, 9u, 77u, 0u, 0u, 2u, 0u}) old.u32(v);
    for (uint32_t v : {1001u, 1u, 100u, 212u, 5u, 0u}) old.u32(v);
    const Bytes ext = kvtest::ExtRecord(1007, 0, 0.0f, 0.0f).All();
    old.raw(ext.data(), ext.size());
    CKVPlayer* reader = Reader();
    const kvtest::SLoadResult loaded = Load(reader, old.vec());
    ASSERT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(old.size()));
    EXPECT_EQ(reader->GetSkillData().GetSkillID(0), 7);
    EXPECT_EQ(reader->GetSkillData().GetSkillID(1), 8);
    int kept = 0;
    for (DWORD i = 0; i < reader->GetShortcutDataList().GetLength(); ++i)
        if (const auto* data = static_cast<const SShortcutData*>(reader->GetShortcutDataList().GetPointer(i)))
            kept += data->nLinkX == 77 ? 1 : 0;
    EXPECT_EQ(kept, 1);
    ASSERT_EQ(reader->GetMissionList(0).GetCount(), 1);
    const CKVAttributeMission& mission = reader->GetMissionList(0).GetHead();
    EXPECT_EQ(mission.GetValue(), 210);
    EXPECT_EQ(mission.GetInfoID(), 31947u);
    EXPECT_EQ(reader->GetInt(135), -2);
    EXPECT_THAT(m_log.Texts(), Contains(HasSubstr("(Serialize())此角色存档有误!")));

    // Mission tag 1004: one requirement and no requirement count; type 0xFFFFFFFF is skipped.
    SBaseShape shape;
    shape.missionRows.u32(1004).u32(2);
    shape.missionRows.i32(501).i32(1).u32(0).i32(0).u32(0).u32(0).u32(0).u32(440001).i32(3);
    shape.missionRows.i32(502).i32(1).u32(0).i32(0).u32(0).u32(0).u32(0).u32(0xFFFFFFFFu).i32(3);
    CKVPlayer* second = Reader();
    ASSERT_EQ(Load(second, Record(shape).vec()).result, 1);
    ASSERT_EQ(second->GetMissionList(0).GetCount(), 2);
    EXPECT_EQ(second->GetMissionList(0).GetHead().GetItemNumber(440001), 3);
    EXPECT_EQ(second->GetMissionList(0).GetTail().GetItemTypeNumber(), 0);
}

TEST_F(PlayerSaveTest, DamagedLevelIsLoggedButLoads)
{
    CKVPlayer* reader = Reader();
    reader->SetInt(3, 0);
    EXPECT_EQ(Load(reader, Record({}).vec()).result, 1);
    EXPECT_EQ(reader->IsBadPlayerFile(), 0);
    EXPECT_THAT(m_log.Texts(), Contains(HasSubstr("角色<806>存档损坏")));
}
}  // namespace
