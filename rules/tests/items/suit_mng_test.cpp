// Equipment suits: which worn parts count, which part effects a suit lays on its owner and
// how they are taken back.
#include "rules/items/SuitMng.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kSuitItemCols = 93;

std::string SuitEffectTemplates()
{
    std::string rows;
    for (int id = 11; id <= 15; ++id) rows += std::to_string(id) + "\t-1\t0\t0\t0\t999\n";
    return rows;
}

// A suit of five parts firstPart .. firstPart + 4 granting effects 11-15 with values
// 101-105.
std::string SuitRow(int suit, int firstPart, int key, int minSonLevel, int wholeSet)
{
    std::map<int, std::string> cells = {{0, std::to_string(suit)}};
    for (int i = 0; i < 8; ++i) cells[2 + 4 * i] = "-1";
    for (int i = 0; i < 5; ++i)
    {
        // Leave group 1 empty: the parts keep their column order without it.
        const int group = i == 0 ? 0 : i + 1;
        cells[2 + 4 * group] = std::to_string(firstPart + i);
        cells[4 + 4 * group] = std::to_string(11 + i);
        cells[5 + 4 * group] = std::to_string(101 + i);
    }
    cells[34] = std::to_string(key);
    cells[35] = std::to_string(minSonLevel);
    cells[36] = std::to_string(wholeSet);
    return kvtest::TableRow(37, cells);
}

std::string UsableItems(std::initializer_list<int> ids)
{
    std::string rows;
    for (int id : ids) rows += kvtest::TableRow(kSuitItemCols, {{1, std::to_string(id)}, {10, "0"}});
    return rows;
}

// The live suit records: effect ID -> level.
std::map<int, int> SuitEffects(CKVPerson* person)
{
    std::map<int, int> held;
    for (const SKVPersonSubEffect& r : person->GetPersonSubEffectList())
        if (r.nMode != -1 && r.nSource == 8) held[r.sEffect.nEffectID] = r.sEffect.nParam;
    return held;
}

std::set<int> SuitEffectIDs(CKVPerson* person)
{
    std::set<int> ids;
    for (const auto& [id, level] : SuitEffects(person)) ids.insert(id);
    return ids;
}

class SuitMngTest : public testing::Test
{
protected:
    SuitMngTest()
    {
        CORE_Init();
        m_mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
        m_mng->Build(&m_effects);
    }
    ~SuitMngTest() override { m_mng->Release(); }

    // Parts of the suit worn in panel 3 (equipment slots 0, 1, ...).
    std::vector<CKVItem*> Wear(CKVPlayer* player, int suit, std::initializer_list<int> ids, int panel = 3)
    {
        std::vector<CKVItem*> items;
        for (int id : ids)
        {
            CKVItem* item = m_world.ItemAt(player, id, panel, m_nextSlot++, 0);
            item->SetInt(24, suit);
            items.push_back(item);
        }
        return items;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
    CSubEffectTable m_effects;
    kvtest::ScopedTableLoad<CSubEffectTable> m_effectRows{m_effects, SuitEffectTemplates()};
    // 1 plain, 2 whole set only, 3 key item 200029, 4 whole set and key 200039, 5 son
    // level 1 at least.
    kvtest::ScopedTableLoad<CSuitItemInfoTable> m_suits{
        g_SuitItemInfoTable, SuitRow(1, 200001, -1, 0, 0) + SuitRow(2, 200011, -1, 0, 1) +
                                 SuitRow(3, 200021, 200029, 0, 0) + SuitRow(4, 200031, 200039, 0, 1) +
                                 SuitRow(5, 200041, -1, 1, 0)};
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{
        g_EquipTable, UsableItems({200001, 200002, 200003, 200004, 200005, 200011, 200012, 200013, 200014,
                                   200015, 200021, 200022, 200023, 200029, 200031, 200032, 200033, 200034,
                                   200035, 200039, 200041, 200042, 200043, 410005, 60001})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_gems{g_GemTable, UsableItems({431707, 431708})};
    CKVSubEffectNewMng* m_mng = nullptr;
    int m_nextSlot = 0;
};

TEST_F(SuitMngTest, WornPartsGiveTheirEffectsByTheSuitsRules)
{
    const struct
    {
        const char* name;
        int suit;
        std::vector<int> worn;
        std::set<int> effects;
    } cases[] = {
        {"one part of five", 1, {200001}, {}},
        {"three parts drop the highest", 1, {200001, 200003, 200005}, {11, 13}},
        {"the whole suit", 1, {200001, 200002, 200003, 200004, 200005}, {11, 12, 13, 14, 15}},
        {"whole set only, four of five", 2, {200011, 200012, 200013, 200014}, {}},
        {"whole set only, all five", 2, {200011, 200012, 200013, 200014, 200015}, {11, 12, 13, 14, 15}},
        {"key missing: every worn part counts", 3, {200021, 200022, 200023}, {11, 12, 13}},
        {"key worn: the highest part is dropped", 3, {200021, 200022, 200023, 200029}, {11, 12}},
        {"whole set without its key", 4, {200031, 200032, 200033, 200034, 200035}, {}},
        {"whole set with its key", 4, {200031, 200032, 200033, 200034, 200035, 200039}, {11, 12, 13, 14, 15}},
        {"below the minimum son level", 5, {200041, 200042, 200043}, {}},
    };
    for (const auto& c : cases)
    {
        CKVPlayer* player = m_world.Player(3, 30);
        m_nextSlot = 0;
        for (int id : c.worn) Wear(player, c.suit, {id});
        EXPECT_EQ(player->UpdateSuitInfo(), c.effects.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(SuitEffectIDs(player), c.effects) << c.name;
        // A record stays only while effects are on.
        EXPECT_EQ(player->GetSuitMng()->GetSuits().size(), c.effects.empty() ? 0u : 1u) << c.name;
        EXPECT_EQ(player->UpdateSuitInfo(), 0) << c.name << ": nothing changed";
    }
}

TEST_F(SuitMngTest, PartRecordsCarryTheItemAndThePartsValue)
{
    CKVPlayer* player = m_world.Player(3, 30);
    const std::vector<CKVItem*> items = Wear(player, 1, {200001, 200002, 200003, 200004, 200005});
    ASSERT_EQ(player->UpdateSuitInfo(), 1);
    int seen = 0;
    for (const SKVPersonSubEffect& r : player->GetPersonSubEffectList())
    {
        if (r.nMode == -1) continue;
        const int part = r.sEffect.nEffectID - 11;
        ASSERT_GE(part, 0);
        ++seen;
        EXPECT_EQ(r.nSource, 8);
        EXPECT_EQ(r.nCasterID, items[static_cast<size_t>(part)]->ID());
        EXPECT_EQ(r.sEffect.nParam, 101 + part);
        EXPECT_FLOAT_EQ(r.sEffect.fValue, static_cast<float>(101 + part));  // the value kind -1 gives the level
        EXPECT_EQ(r.cSlot, -1);
        EXPECT_EQ(r.nMode, 1);
        EXPECT_FLOAT_EQ(r.fRemainTime, -1.0f);
        const uint8_t place[4] = {3, static_cast<uint8_t>(part), 0, 255};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.byItemPlace[i], place[i]) << i;
    }
    EXPECT_EQ(seen, 5);
}

TEST_F(SuitMngTest, TakingPartsOffTakesTheirEffectsBack)
{
    CKVPlayer* player = m_world.Player(3, 30);
    const std::vector<CKVItem*> items = Wear(player, 1, {200001, 200002, 200003, 200004, 200005});
    ASSERT_EQ(player->UpdateSuitInfo(), 1);

    // Parts 4 and 5 off: three counted, the highest of them dropped.
    player->RemoveItem(items[3], 3);
    player->RemoveItem(items[4], 3);
    EXPECT_EQ(player->UpdateSuitInfo(), 1);
    EXPECT_EQ(SuitEffects(player), (std::map<int, int>{{11, 101}, {12, 102}}));

    for (int i = 0; i < 3; ++i) player->RemoveItem(items[static_cast<size_t>(i)], 3);
    EXPECT_EQ(player->UpdateSuitInfo(), 1);
    EXPECT_TRUE(SuitEffects(player).empty());
    EXPECT_TRUE(player->GetSuitMng()->GetSuits().empty());
}

TEST_F(SuitMngTest, SkippedItemsAndTheMountSuit)
{
    // Items the counting passes over: a suit ID of -1, the 410000-419999 range, slot 11,
    // an inactive talisman outside the equipment.
    CKVPlayer* player = m_world.Player(3, 30);
    Wear(player, -1, {200001});
    Wear(player, 1, {410005});
    CKVItem* slot11 = m_world.ItemAt(player, 200002, 3, 11, 0);
    slot11->SetInt(24, 1);
    Wear(player, 1, {200003}, 1);
    EXPECT_EQ(player->UpdateSuitInfo(), 0);
    EXPECT_TRUE(player->GetSuitMng()->GetSuits().empty());

    const struct
    {
        DWORD id;
        bool skipped;
    } ids[] = {{409999, false}, {410000, true}, {419999, true}, {420000, false}};
    for (const auto& c : ids) EXPECT_EQ(IsSuitSkippedItem(c.id), c.skipped) << c.id;

    // The mount equipment counts only while riding.
    CKVPlayer* rider = m_world.Player(4, 40);
    Wear(rider, 1, {200001, 200002, 200003, 200004, 200005}, 13);
    EXPECT_EQ(rider->UpdateSuitInfo(), 0);
    rider->SetInt(200, 1);
    // The player's own effect check has just run (it waits 5 s), so it does not take the
    // new records of mount equipment off, which sits at no position it knows.
    rider->SafeCheckPersonAllSubEffect();
    EXPECT_EQ(rider->UpdateSuitInfo(), 1);
    EXPECT_EQ(SuitEffectIDs(rider).size(), 5u);
    rider->SetInt(200, 0);
    EXPECT_EQ(rider->UpdateSuitInfo(), 1);
    EXPECT_TRUE(SuitEffects(rider).empty());
}

TEST_F(SuitMngTest, SuitGemsInEquipmentCountAsParts)
{
    // Suit 6 has the two gems as parts; equipment 60001 takes gems (check index 3).
    kvtest::ScopedTableLoad<CSuitItemInfoTable> suits{g_SuitItemInfoTable, kvtest::TableRow(37, {{0, "6"},
                                                                                                 {2, "431707"},
                                                                                                 {4, "11"},
                                                                                                 {5, "7"},
                                                                                                 {6, "431708"},
                                                                                                 {8, "12"},
                                                                                                 {9, "8"},
                                                                                                 {10, "-1"},
                                                                                                 {14, "-1"},
                                                                                                 {18, "-1"},
                                                                                                 {22, "-1"},
                                                                                                 {26, "-1"},
                                                                                                 {30, "-1"},
                                                                                                 {34, "-1"}})};
    CKVPlayer* player = m_world.Player(3, 30);
    CKVItem* equip = m_world.ItemAt(player, 60001, 3, 6, 0);
    for (int id : {431707, 431708})
    {
        CKVItem* gem = m_world.Item(id, equip);
        gem->SetInt(24, 6);
    }
    EXPECT_EQ(player->UpdateSuitInfo(), 1);
    EXPECT_EQ(SuitEffects(player), (std::map<int, int>{{11, 7}, {12, 8}}));
}

TEST_F(SuitMngTest, ListsWithoutOwnerOrRowStayEmpty)
{
    CSuitMng orphan;
    EXPECT_EQ(orphan.ApplyItemSetEffects(), 0);
    EXPECT_EQ(orphan.FindOrLoadSuit(1), nullptr);

    CKVPlayer* player = m_world.Player(3, 30);
    CSuitMng suits(player);
    EXPECT_EQ(suits.FindOrLoadSuit(99), nullptr);
    SSuitInfo* plain = suits.FindOrLoadSuit(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Parts.size(), 5u);
    EXPECT_EQ(plain->FindPart(200003), 2);
    EXPECT_EQ(plain->FindPart(200009), -1);
    EXPECT_EQ(plain->bKeyPresent, 1);
    EXPECT_EQ(suits.FindOrLoadSuit(1), plain);
    EXPECT_EQ(suits.UpdateAllSuits(), 0);
    EXPECT_TRUE(suits.GetSuits().empty());
}
}  // namespace
