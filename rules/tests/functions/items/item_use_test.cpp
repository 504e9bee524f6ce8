// Rules of special items: the stacking factor of a count, whether new items fit into the
// bags, the wear protection and the days on which equipment wears.
#include "rules/functions/items/KVFunc_ItemUse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
TEST(ItemUseRules, StackingFactorByCount)
{
    const struct
    {
        int count;
        float factor;
    } cases[] = {{-2, 1.0f}, {-1, 0.0f}, {0, 0.0f}, {1, 1.0f}, {2, 0.9f},
                 {3, 0.8f},  {4, 0.7f},  {5, 0.6f}, {6, 0.5f}, {7, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ResDownValue(c.count), c.factor) << c.count;
}

constexpr int kPutPotion = 440001;   // 1 x 1, stacks of 20
constexpr int kPutChest = 440060;    // 2 x 4, no stacking
constexpr int kPutSpecial = 440070;  // special-bag item, 1 x 1
constexpr int kPutFiller = 500000;

std::string PutItemRow(const char* id, const char* size, const char* flags, const char* limit, const char* noSplice)
{
    return kvtest::TableRow(93,
                            std::map<int, std::string>{
                                {1, id}, {20, size}, {21, flags}, {27, noSplice}, {32, "1"}, {33, limit}, {42, "1"}});
}

class CanPutItemTest : public testing::Test
{
protected:
    CanPutItemTest()
        : m_table(g_ItemTable, PutItemRow("440001", "0", "0", "20", "0") + PutItemRow("440060", "7", "0", "1", "1") +
                                   PutItemRow("440070", "0", "7", "1", "1"))
    {
        CORE_Init();
    }
    // Fills the page with 1 x 1 items except `free` cells counted back from the last one,
    // and the 2 x 4 block at the top left when `leaveBlock`.
    void Crowd(int panel, int free, bool leaveBlock = false)
    {
        for (int r = 5; r >= 0; --r)
            for (int c = 9; c >= 0; --c)
            {
                if ((leaveBlock && c < 2 && r < 4) || free-- > 0) continue;
                m_world.ItemAt(m_player, kPutFiller, panel, c, r);
            }
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_table;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVPlayer* m_player = m_world.Player(3, 900);
};

TEST_F(CanPutItemTest, OneKindFitsOnAPageOfItsBag)
{
    const int listed = m_world.Objects().Count();
    const struct
    {
        int excelID, count, panel;
        int fits;
    } emptyBags[] = {
        {kPutPotion, 45, -1, 1}, {kPutChest, 1, -1, 1}, {kPutSpecial, 1, -1, 1}, {999999, 1, -1, 0},  // no such row
        {kPutPotion, 1, 15, 0},  // the horse bag without a horse
    };
    for (const auto& c : emptyBags) EXPECT_EQ(IsCanPutItem(m_player, c.excelID, c.count, c.panel), c.fits) << c.excelID;
    EXPECT_EQ(IsCanPutItem(m_world.Person(), kPutPotion, 1, -1), 0);
    EXPECT_EQ(IsCanPutItem(nullptr, kPutPotion, 1, -1), 0);

    // A full bag page but for a stack of 15 of 20: five more fit onto it, six do not; the
    // special-bag item still finds its own bag.
    Crowd(1, 1);
    CKVItem* stack = m_world.ItemAt(m_player, kPutPotion, 1, 9, 5);
    stack->SetInt(97, 15);
    stack->SetInt(38, 20);
    const int crowded = m_world.Objects().Count();
    const struct
    {
        int excelID, count;
        int fits;
    } fullBag[] = {{kPutPotion, 5, 1}, {kPutPotion, 6, 0}, {kPutChest, 1, 0}, {kPutSpecial, 1, 1}};
    for (const auto& c : fullBag) EXPECT_EQ(IsCanPutItem(m_player, c.excelID, c.count, -1), c.fits) << c.count;
    Crowd(2, 0);
    EXPECT_EQ(IsCanPutItem(m_player, kPutSpecial, 1, -1), 0);

    EXPECT_EQ(stack->GetInt(97), 15);
    EXPECT_EQ(m_world.Objects().Count(), crowded + 60);  // no trial item stays listed
    EXPECT_GT(crowded, listed);
}

TEST_F(CanPutItemTest, SeveralKindsFitTogetherOrNotAtAll)
{
    Crowd(1, 0, true);  // one free 2 x 4 place
    const int listed = m_world.Objects().Count();
    const int chest[] = {kPutChest};
    const int one[] = {1};
    const int two[] = {2};
    EXPECT_EQ(IsCanPutItem(m_player, 1, chest, one, -1), 1);
    EXPECT_EQ(IsCanPutItem(m_player, 1, chest, two, -1), 0);  // two chests need two places

    const int mixed[] = {kPutChest, kPutSpecial};
    const int ones[] = {1, 1};
    EXPECT_EQ(IsCanPutItem(m_player, 2, mixed, ones, -1), 1);
    Crowd(2, 0);
    EXPECT_EQ(IsCanPutItem(m_player, 2, mixed, ones, -1), 0);  // the special bag is full
    const int filled = m_world.Objects().Count();
    EXPECT_EQ(filled, listed + 60);

    // Refused before any item is made: an unknown ID would be reported if one were.
    int unknown[31];
    int counts[31];
    for (int i = 0; i < 31; ++i) unknown[i] = 999999, counts[i] = 1;
    const int tooMany[] = {201};
    EXPECT_EQ(IsCanPutItem(m_player, 31, unknown, counts, -1), 0);
    EXPECT_EQ(IsCanPutItem(m_player, 1, unknown, tooMany, -1), 0);
    EXPECT_EQ(IsCanPutItem(m_player, 0, unknown, counts, -1), 0);
    EXPECT_EQ(IsCanPutItem(m_player, 1, nullptr, counts, -1), 0);
    EXPECT_EQ(IsCanPutItem(m_player, 1, unknown, nullptr, -1), 0);
    EXPECT_EQ(IsCanPutItem(m_world.Person(), 1, chest, one, -1), 0);
    EXPECT_TRUE(m_log.Lines().empty());
    EXPECT_EQ(m_world.Objects().Count(), filled + 1);  // the person
}

constexpr int kUseKVPotion = 410001;

// An NPC that always has something to say.
class ItemUseTalkingNpc : public CKVPerson
{
public:
    int OnInquiry(int) override
    {
        ReplyInquiry(700, 5);
        return 1;
    }
};

class UseKVItemTest : public testing::Test
{
protected:
    UseKVItemTest() : m_table(g_MedicTable, kvtest::FreeItemRows({kUseKVPotion}))
    {
        CORE_Init();
        m_potion = m_world.ItemAt(m_player, kUseKVPotion, 1, 0, 0);
        m_potion->SetInt(24, 1);
        m_potion->SetInt(105, -1);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_table;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(3, 900, m_room);
    CKVItem* m_potion = nullptr;
};

TEST_F(UseKVItemTest, CodesAreLayeredByStage)
{
    CKVItem* loose = m_world.Item(kUseKVPotion, m_room);
    const int me = m_player->ID();
    const struct
    {
        int user, target, object;
        int check;
    } cases[] = {
        {-1, -1, m_potion->ID(), -1},
        {me, -1, -1, -1},
        {m_potion->ID(), -1, m_potion->ID(), -3},  // the user is no person
        {me, -1, 250, -4},                         // no such object
        {me, -1, m_room->ID(), -5},                // neither item nor skill
        {me, -1, loose->ID(), -7},                 // not held
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsCanUseKVItem(c.user, c.target, c.object, 0, 0), c.check) << c.check;
        EXPECT_EQ(UseKVItem(c.user, c.target, c.object, 0, 0), c.check - 1000) << c.check;
    }
    // The item manager's refusal: a dead player may not use a potion.
    m_player->SetHaveKill(1);
    EXPECT_EQ(IsCanUseKVItem(me, -1, m_potion->ID(), 0, 0), -1001);
    EXPECT_EQ(UseKVItem(me, -1, m_potion->ID(), 0, 0), -2001);
    m_player->SetHaveKill(0);

    // Allowed, and used: the potion switch shows that the use ran (and keeps the potion).
    m_player->SetEffectSwitchStatus(0, 1, 0);
    EXPECT_EQ(IsCanUseKVItem(me, -1, m_potion->ID(), 0, 0), 1);
    EXPECT_TRUE(m_host.PacksOf(13372).empty());
    EXPECT_EQ(UseKVItem(me, -1, m_potion->ID(), 0, 0), 1);
    ASSERT_EQ(m_host.PacksOf(13372).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13372)[0].p1, 14);

    // Without an operator manager (as in the client) nothing is checked or used.
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    EXPECT_EQ(IsCanUseKVItem(me, -1, m_potion->ID(), 0, 0), -2);
    EXPECT_EQ(UseKVItem(me, -1, m_potion->ID(), 0, 0), -1002);
    CKVOperatorMng::m_pKVOperatorMng = m_host.GetKVOperatorMng();
}

TEST_F(UseKVItemTest, AFightingNpcEndsTheDialoguesHeldWithIt)
{
    auto* npc = m_world.List(new ItemUseTalkingNpc);
    npc->SetActorCRID(npc->ID());
    npc->SetInt(1, m_room->GetInt(1));
    m_world.Move(m_room, npc);
    m_player->OnBeginNPCInquiry(npc->ID(), 0);
    ASSERT_EQ(m_player->GetInquiryPersonKVID(), static_cast<DWORD>(npc->ID()));
    CKVPlayer* idle = m_world.Player(4, 901, m_room);
    m_host.clientPacks.clear();
    m_host.answers[1090] = [&](const std::vector<int>& words)
    {
        CKVObject** persons = kvtest::RecordingHost::Address<CKVObject*>(words, 1);
        int* count = kvtest::RecordingHost::Address<int>(words, 3);
        EXPECT_EQ(*count, 100);
        persons[0] = idle;
        persons[1] = m_player;
        persons[2] = npc;
        *count = 3;
    };

    EXPECT_EQ(EndInquiryForAttack(nullptr), 0);
    npc->SetInt(108, 1);
    EXPECT_EQ(EndInquiryForAttack(npc), 1);  // not busy
    npc->SetInt(57, 1);
    npc->SetInt(108, 0);
    EXPECT_EQ(EndInquiryForAttack(npc), 1);
    EXPECT_TRUE(m_host.Sent(1090).empty());
    EXPECT_EQ(m_player->GetInquiryPersonKVID(), static_cast<DWORD>(npc->ID()));

    npc->SetInt(108, 1);
    EXPECT_EQ(EndInquiryForAttack(npc), 1);
    const auto asked = m_host.SentWords(1090);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].size(), 5u);
    EXPECT_EQ(asked[0][0], npc->GetActorCRID());
    EXPECT_EQ(m_player->GetInquiryPersonKVID(), 0xFFFFFFFFu);
    const auto notices = m_host.PacksOf(13372);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].netID, m_player->IDNet());
    EXPECT_EQ((std::vector<int>{notices[0].p1, notices[0].p2, notices[0].p3}), (std::vector<int>{20, 0, 0xFFFF}));
}
}  // namespace

namespace
{
TEST(ItemUseRules, WearProtectionStartsOnceFromTheItemRow)
{
    kvtest::TypeTablesGuard types;
    kvtest::ScopedTableLoad<CItemAttribTable> rows{g_ItemTable, kvtest::TableRow(93, {{1, "440030"}, {18, "70000"}})};
    kvtest::TestWorld world;
    kvtest::RecordingHost host;
    CKVPlayer* player = world.Player(8, 1008);
    CKVItem* item = world.Item(440030);
    EXPECT_EQ(ForbReduceWear(player, world.Item(440031)), 0);  // no table row
    EXPECT_TRUE(host.clientPacks.empty());

    EXPECT_EQ(ForbReduceWear(player, item), 1);
    EXPECT_EQ(player->GetForbReduceWearValue(), 70000);
    auto started = host.PacksOf(13391);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].p1, 128);
    EXPECT_EQ(started[0].p2, 70000 & 0xFFFF);
    EXPECT_EQ(started[0].p3, 70000 >> 16);

    player->SetForbReduceWearValue(300, 0);
    EXPECT_EQ(ForbReduceWear(player, item), 0);  // one is running
    EXPECT_EQ(player->GetForbReduceWearValue(), 300);
    const auto running = host.PacksOf(13808);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].p1, 4);
    EXPECT_EQ(running[0].p2, 0);
    EXPECT_EQ(running[0].p3, 0xFFFF);
    EXPECT_EQ(ForbReduceWear(nullptr, item), 0);
    EXPECT_EQ(ForbReduceWear(player, nullptr), 0);
}

TEST(ItemUseRules, WearDaysAreBitsOfTheLocalWeekday)
{
    const char* zone = std::getenv("TZ");
    const std::string savedZone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    plat::TestClock clock;
    kvtest::FormulaParaGuard para;
    gFormulaParaSet.REDUCEEQUIPWEAR.ReduceEquipWear = 65;  // Sunday and Saturday
    const time_t sunday = 1797163200;                      // noon UTC
    for (int day = 0; day < 7; ++day)
    {
        clock.SetTime(sunday + day * 86400);
        int weekday = -2;
        EXPECT_EQ(IsReduceEquipWear(weekday), day == 0 || day == 6 ? 1 : 0) << day;
        EXPECT_EQ(weekday, day);
    }
    if (savedZone.empty())
        unsetenv("TZ");
    else
        setenv("TZ", savedZone.c_str(), 1);
    tzset();
}
}  // namespace
