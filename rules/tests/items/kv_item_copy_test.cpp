// Copying items and moving effects between them: the copy with its counters and warnings,
// the positions written by compounds, inheritance onto an ordinary target and the masks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

constexpr int kCopyPlainItem = 10001;

// 101 a fixed value (the parameter), 102 the parameter x 1.5.
const char* const kCopyEffects = "101\t-1\t\t0\t0\t95\n102\t2\t\t1.5\t0\t95\n";

// Group 500: entry k effect 102 at 10 + k.
std::string CopyGroupRows()
{
    std::map<int, std::string> rising{{0, "500"}};
    for (int k = 0; k < 8; ++k)
    {
        rising[1 + 2 * k] = "102";
        rising[2 + 2 * k] = std::to_string(10 + k);
    }
    return TableRow(17, rising);
}

SKVSubEffect CopyEffectRecord(int id, int param, int type = 95)
{
    SKVSubEffect e;
    e.nEffectID = id;
    e.nParam = param;
    e.nValueKind = -1;
    e.nEffectType = type;
    return e;
}

std::string SlotBits(const CKVItem& item, int first, int count)
{
    std::string bits;
    for (int s = first; s < first + count; ++s) bits += item.IsHaveSubEffectFlags(s) ? '1' : '0';
    return bits;
}

class ItemCopyTest : public testing::Test
{
protected:
    // The process-wide copy count starts from 0 whatever copied items before.
    ItemCopyTest()
    {
        CORE_Init();
        g_CopyItemCount = 0;
    }
    ~ItemCopyTest() override { g_CopyItemCount = 0; }

    CKVItem* Item(int excelID, CKVObject* holder = nullptr)
    {
        CKVItem* item = m_world.Item(excelID, holder);
        item->SetInt(66, 0);
        for (int p = 0; p < 8; ++p)
        {
            item->SetInt(80 + 2 * p, -1);
            item->SetInt(81 + 2 * p, 0);
        }
        return item;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::ScopedSubEffectTable m_effects{kCopyEffects};
    kvtest::ScopedTableLoad<CEffectGroupTable> m_groups{g_EffectGroupTable, CopyGroupRows()};
};

TEST_F(ItemCopyTest, RefusesAnythingButAnItemAndChangesNothing)
{
    CKVItem* target = Item(kCopyPlainItem);
    const GUID before = target->GetItemGUID();
    CKVPerson* person = m_world.Person();
    target->Copy(nullptr, "test", 1);
    target->Copy(person, "test", 1);
    EXPECT_EQ(target->GetInt(3), kCopyPlainItem);
    EXPECT_EQ(std::memcmp(&before, &target->GetItemGUID(), sizeof(GUID)), 0);
    EXPECT_EQ(g_CopyItemCount, 0);
    const std::string refused = "Error： CKVItem::Copy不是CKVItem对象！|0x0|4|KvItem|735";
    EXPECT_THAT(kvtest::ReportEntries(m_log), testing::ElementsAre(refused, refused));
}

TEST_F(ItemCopyTest, CopiesSlotsSeedsAndIdentityButNotTheRest)
{
    CKVItem* src = Item(kCopyPlainItem);
    src->SetCreateTime(123456789);
    const SKVSubEffect a = CopyEffectRecord(101, 4);
    src->SetItemEffect(3, &a);
    src->SetItemEffect(18, &a);
    src->SetEffectRandSeed(3, -7);
    src->SetAdEffectIndex(2, 5);
    src->SetHeroStar(12);
    src->SetCollEquid(9);
    src->SetProStarLv(4);
    src->SetEffectParam(18, 77);

    CKVItem* target = Item(20002);
    const SKVSubEffect kept = CopyEffectRecord(102, 9);
    target->SetItemEffect(5, &kept);  // the source's slot 5 is empty
    target->SetEffectParam(20, 55);
    target->Copy(src, "test", 1);

    EXPECT_EQ(target->GetInt(3), kCopyPlainItem);
    EXPECT_NE(std::memcmp(&src->GetItemGUID(), &target->GetItemGUID(), sizeof(GUID)), 0);
    EXPECT_EQ(target->GetCreateTime(), 123456789);
    ASSERT_NE(target->GetItemEffect(3), nullptr);
    EXPECT_EQ(target->GetItemEffect(3)->nEffectID, 101);
    EXPECT_EQ(target->GetEffectRandSeed(3), -7);
    ASSERT_NE(target->GetItemEffect(18), nullptr);
    ASSERT_NE(target->GetItemEffect(5), nullptr);
    EXPECT_EQ(target->GetItemEffect(5)->nEffectID, 102);
    EXPECT_EQ(target->GetAdEffectIndex(2), 5);
    EXPECT_EQ(target->GetHeroStar(), 12);
    EXPECT_EQ(target->GetCollEquid(), 9);
    EXPECT_EQ(target->GetProStarLv(), 4);
    // Effect parameters stay the copy's own.
    EXPECT_EQ(target->GetEffectParam(20), 55);
    EXPECT_EQ(g_CopyItemCount, 1);
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ItemCopyTest, HirelingStarLevelComesFromTheSourceRecord)
{
    CKVItem* src = Item(440600);
    SKVItemHirelInfo info{};
    info.star = 0x1203;
    src->SetItemHirelInfo(&info);
    src->SetProStarLv(9);
    CKVItem* target = Item(kCopyPlainItem);
    target->Copy(src, "test", 1);
    EXPECT_EQ(target->GetProStarLv(), 3);
    EXPECT_EQ(target->GetItemHirelInfo(), nullptr);
}

TEST_F(ItemCopyTest, CountersWarnAboveTheirThresholdsAndNeverWrap)
{
    CKVPlayer* player = m_world.Player(3, 4711);
    CKVItem* src = Item(kCopyPlainItem, player);
    CKVItem* loose = Item(kCopyPlainItem);
    g_CopyItemCount = 49999;
    player->m_nCopyItemCount = 9999;
    Item(1)->Copy(src, "one", 1);  // 50000 and 10000: no warning yet
    Item(1)->Copy(src, "two", 1);
    EXPECT_EQ(player->m_nCopyItemCount, 10001);
    Item(1)->Copy(loose, "three", 1);  // held by no player
    EXPECT_EQ(player->m_nCopyItemCount, 10001);
    EXPECT_THAT(kvtest::ReportEntries(m_log),
                testing::ElementsAre(
                    "Error： 警告：有人可能复制道具，g_CopyItemCount = 50001, From = two, ExcelID = 10001 "
                    "|0x0|4|KvItem|744",
                    "Error： 警告：这个人在频繁复制道具，GID = 4711, m_nCopyItemCount = 10001|0x0|4|KvItem|761",
                    "Error： 警告：有人可能复制道具，g_CopyItemCount = 50002, From = three, ExcelID = 10001 "
                    "|0x0|4|KvItem|744"));

    g_CopyItemCount = INT32_MAX;
    player->m_nCopyItemCount = INT32_MAX;
    Item(1)->Copy(src, "four", 1);
    EXPECT_EQ(g_CopyItemCount, INT32_MAX);
    EXPECT_EQ(player->m_nCopyItemCount, INT32_MAX);
}

TEST_F(ItemCopyTest, CopyEffectWritesThePositionsOfItsKind)
{
    SKVSubEffect effects[8];
    for (int p = 0; p < 8; ++p) effects[p] = CopyEffectRecord(101, 20 + p);
    effects[1].nEffectType = 0;  // empty
    const char seeds[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned char indexes[8] = {7, 6, 5, 4, 3, 2, 1, 0};

    struct SCase
    {
        int pos;
        int result;
        const char* active;  // bits 16-23 afterwards
    };
    for (const SCase& c : {SCase{0, 1, "10000000"}, SCase{1, 1, "00000000"}, SCase{5, 1, "10111000"},
                           SCase{6, 1, "00000111"}, SCase{7, 0, "00000000"}, SCase{-1, 0, "00000000"}})
    {
        CKVItem* item = Item(kCopyPlainItem);
        EXPECT_EQ(item->CopyEffect(static_cast<EqualEffectPos>(c.pos), effects, seeds, indexes), c.result) << c.pos;
        EXPECT_EQ(SlotBits(*item, 16, 8), c.active) << c.pos;
        if (c.pos == 0)
        {
            EXPECT_EQ(item->GetEffectRandSeed(0), 1);
            EXPECT_EQ(item->GetAdEffectIndex(0), 7);
            ASSERT_NE(item->GetItemEffect(16), nullptr);
            EXPECT_FLOAT_EQ(+item->GetItemEffect(16)->fValue, 20.0f);
            EXPECT_EQ(item->GetEffectRandSeed(16), item->GetItemEffect(16)->cSeed);
        }
        if (c.pos == 6)
        {
            EXPECT_EQ(item->GetAdEffectIndex(6), 1);
        }
        if (c.pos == 7)
        {
            EXPECT_EQ(item->GetAdEffectIndex(0), 0);
            EXPECT_EQ(item->GetItemEffect(16), nullptr);
        }
    }
}

TEST_F(ItemCopyTest, TycoonCopyWithMaskZeroOnlyRefreshesRecordSeeds)
{
    CKVItem* item = Item(kCopyPlainItem);
    const SKVSubEffect a = CopyEffectRecord(101, 3);
    item->SetItemEffect(16, &a);
    item->SetEffectRandSeed(16, 11);
    item->GetItemEffect(16)->cSeed = 99;
    SKVSubEffect effects[8];
    for (int p = 0; p < 8; ++p) effects[p] = CopyEffectRecord(101, 30);
    const char seeds[8] = {};
    const unsigned char indexes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(item->CopyOtherTycoonEffect(effects, seeds, indexes, 0), 1);
    EXPECT_EQ(item->GetItemEffect(16)->cSeed, 11);
    EXPECT_EQ(item->GetItemEffect(16)->nParam, 3);
    EXPECT_EQ(item->GetItemEffect(17), nullptr);
    EXPECT_EQ(item->GetAdEffectIndex(0), 0);

    EXPECT_EQ(item->CopyOtherTycoonEffect(effects, seeds, indexes, 1 << 17), 1);
    EXPECT_EQ(SlotBits(*item, 16, 8), "01000000");
    EXPECT_EQ(item->GetAdEffectIndex(1), 1);
    EXPECT_EQ(item->GetItemEffect(16)->nParam, 3);
}

TEST_F(ItemCopyTest, InheritanceOntoAnOrdinaryTargetMarksEveryAdvancedSlot)
{
    CKVItem* src = Item(kCopyPlainItem);
    const SKVSubEffect a = CopyEffectRecord(102, 12);
    src->SetItemEffect(17, &a);
    src->SetAdEffectIndex(1, 2);
    src->SetEffectRandSeed(17, 5);
    CKVItem* target = Item(kCopyPlainItem);
    target->SetInt(82, 500);  // position 1 has a group
    src->InheritFromItemEffectex(target, 0);
    EXPECT_EQ(SlotBits(*target, 16, 8), "11111111");
    ASSERT_NE(target->GetItemEffect(17), nullptr);
    EXPECT_EQ(target->GetItemEffect(17)->nEffectID, 102);
    EXPECT_EQ(target->GetItemEffect(17)->nParam, 12);  // entry 2 of group 500
    EXPECT_EQ(target->GetAdEffectIndex(1), 2);
    EXPECT_EQ(target->GetEffectRandSeed(17), 5);
    EXPECT_EQ(target->GetItemEffect(17)->cSeed, 5);
    EXPECT_EQ(target->GetItemEffect(16), nullptr);
}

TEST_F(ItemCopyTest, MasksSwitchBaseSlotsAndSetGivenEntries)
{
    CKVItem* item = Item(kCopyPlainItem);
    const SKVSubEffect a = CopyEffectRecord(101, 6);
    item->SetItemEffect(0, &a);
    item->SetItemEffect(1, &a);
    item->ActiveItemEffect(1, 1, 0, 0);
    item->SetInt(80, 500);
    item->SetInt(82, 500);
    item->SetItemEffect(17, &a);
    item->ActiveItemEffect(17, 1, 0, 0);
    const int baseMask[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    const int adMask[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    const unsigned char indexes[8] = {3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(item->ChangeItemEffect(baseMask, adMask, indexes, 0, 0), 1);
    EXPECT_EQ(SlotBits(*item, 0, 2), "10");
    EXPECT_EQ(item->GetItemEffect(0)->cSeed, 0);  // value 0 resets the seed
    EXPECT_EQ(SlotBits(*item, 16, 2), "10");
    EXPECT_EQ(item->GetItemEffect(16)->nParam, 13);
    EXPECT_EQ(item->GetAdEffectIndex(0), 3);
}
}  // namespace
