// A player's talismans: switching one on and off, the refusals and the capacity, the switch
// delay of one-per-kind talismans, and bringing the switched-on set within the limit.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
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
constexpr int kTalismanBag = 1;
constexpr WORD kTalismanStatePack = 13707;

// A player whose pack-item hook leaves the talismans to the talisman rules (H = 0).
class PlainHookPlayer : public CKVPlayer
{
public:
    int IsCanUsePackItemOfLGC(int) override { return 0; }
};

class PlayerTalismanTest : public testing::Test
{
protected:
    PlayerTalismanTest() : m_savedItemMng(CKVItemMng::m_pKVItemMng)
    {
        // Without an item manager switching a talisman on never uses it up.
        CKVItemMng::m_pKVItemMng = nullptr;
        CORE_Init();
        m_clock.SetTickCount(1000000);
        m_clock.SetTime(1700000000);
        gFormulaParaSet.MaxWorkingAmuletNumber = 8;
        m_player = m_world.Player(3, 30);
        m_player->SetInt(3, 50);
    }

    // A talisman (attribute 42 = type) lying in the holder's panel.
    CKVItem* Talisman(CKVPlayer* holder, int excelID, int type, int panel = kTalismanBag, int x = 0)
    {
        CKVItem* item = m_world.ItemAt(holder, excelID, panel, x, 0);
        item->SetInt(42, type);
        return item;
    }
    CKVPlayer* HookPlayer()
    {
        CKVPlayer* player = m_world.List(new PlainHookPlayer);
        player->SetIDNet(4);
        player->SetIDGlobal(40);
        player->SetInt(3, 50);
        return player;
    }
    ~PlayerTalismanTest() override { CKVItemMng::m_pKVItemMng = m_savedItemMng; }
    void SetUsed(CKVPlayer* player, int used) { player->GetExtension()->nActiveTalismanCount = used; }

    CKVItemMng* m_savedItemMng;
    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    // The talismans have no use requirements, so their effects may go on.
    kvtest::ScopedTableLoad<CItemAttribTable> m_talismanRows{
        g_EquipTable, kvtest::FreeItemRows({300001, 300002, 300003, 300004, 300005, 300006, 300007, 300010, 300011,
                                            300012, 300013, 300020, 300021, 300030, 300031})};
    plat::TestClock m_clock;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerTalismanTest, RefusalsGiveTheirCodesAndPutTheFlagBack)
{
    CKVPlayer* other = m_world.Player(5, 50);
    CKVItem* foreign = Talisman(other, 300001, 2);
    CKVItem* plain = Talisman(m_player, 300002, 0, kTalismanBag, 1);
    CKVItem* tooHigh = Talisman(m_player, 300003, 2, kTalismanBag, 2);
    tooHigh->SetInt(14, 51);
    CKVItem* capped = Talisman(m_player, 300004, 2, kTalismanBag, 3);
    capped->SetInt(14, -50);  // at most level 49
    CKVItem* capOk = Talisman(m_player, 300005, 2, kTalismanBag, 4);
    capOk->SetInt(14, -51);
    CKVItem* worn = Talisman(m_player, 300006, 2, 3);
    CKVItem* alwaysOn = Talisman(m_player, 300007, -2, kTalismanBag, 5);
    alwaysOn->SetTalismanItemActive(1);

    const struct
    {
        int panel;
        int id;
        int activate;
        int want;
        int activeAfter;  // -1: not looked at
    } cases[] = {
        {kTalismanBag, 99999, 1, -1, -1},          // no such object
        {kTalismanBag, foreign->ID(), 1, -3, -1},  // another player's
        {16, capOk->ID(), 1, -2, 0},               // not the item's own panel
        {3, worn->ID(), 1, -2, 0},                 // equipment is no talisman panel
        {kTalismanBag, plain->ID(), 1, 2, -1},     // no talisman
        {kTalismanBag, tooHigh->ID(), 1, 3, 0},    // level 51 needed
        {kTalismanBag, capped->ID(), 1, 3, 0},     // level 49 at most
        {kTalismanBag, capOk->ID(), 1, 0, 1},      // level 50 at most
        {kTalismanBag, alwaysOn->ID(), 0, 4, 1},   // always on while in the bag
        {kTalismanBag, alwaysOn->ID(), 1, 0, 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_player->SetTalismanActive(c.panel, c.id, c.activate, 1), c.want) << c.id;
        if (c.activeAfter >= 0)
        {
            EXPECT_EQ(CKVOperatorMng::GetItemByID(c.id)->IsActiveTalismanItem(), c.activeAfter) << c.id;
        }
    }

    // A dead player may take an always-on talisman off when the item allows it.
    m_player->SetHaveKill(1);
    alwaysOn->SetInt(75, 1);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, alwaysOn->ID(), 0, 1), 0);
    EXPECT_EQ(alwaysOn->IsActiveTalismanItem(), 0);
    m_player->SetHaveKill(0);

    // Frozen talismans (switch 0): 1 and nothing changes.
    m_player->SetEffectSwitchStatus(0, 1, 0);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, tooHigh->ID(), 1, 1), 1);
    m_player->SetEffectSwitchStatus(0, 0, 0);

    // The treasure box of today: 5 and the rolling message; of another day: switched.
    CKVItem* box = Talisman(m_player, 443650, 2, kTalismanBag, 6);
    const time_t now = 1700000000;
    tm local{};
    localtime_r(&now, &local);
    m_player->SetXianShiBaoXiangInfo(static_cast<DWORD>(local.tm_yday));
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, box->ID(), 1, 1), 5);
    EXPECT_EQ(box->IsActiveTalismanItem(), 0);
    m_player->SetXianShiBaoXiangInfo(static_cast<DWORD>(local.tm_yday + 1));
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, box->ID(), 1, 1), 0);

    // With the default hooks no state message goes out.
    EXPECT_TRUE(m_host.PacksOf(kTalismanStatePack).empty());
}

TEST_F(PlayerTalismanTest, CapacityHoldsOrdinaryTalismansOnly)
{
    SetUsed(m_player, 7);
    CKVItem* big = Talisman(m_player, 300010, 2);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, big->ID(), 1, 1), 1);
    EXPECT_EQ(big->IsActiveTalismanItem(), 0);
    EXPECT_EQ(m_player->GetActiveTalismanItemCount(), 7);

    CKVItem* one = Talisman(m_player, 300011, 1, kTalismanBag, 1);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, one->ID(), 1, 1), 0);
    EXPECT_EQ(one->IsActiveTalismanItem(), 1);
    EXPECT_EQ(m_player->GetActiveTalismanItemCount(), 8);

    CKVItem* always = Talisman(m_player, 300012, -2, kTalismanBag, 2);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, always->ID(), 1, 1), 0);
    EXPECT_EQ(always->IsActiveTalismanItem(), 1);

    // Switching off an applied talisman gives its capacity back.
    one->SetInt(99, 1);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, one->ID(), 0, 1), 0);
    EXPECT_EQ(one->IsActiveTalismanItem(), 0);
    EXPECT_EQ(m_player->GetActiveTalismanItemCount(), 7);

    // Set mode 0 leaves an item whose flag already says so.
    CKVItem* off = Talisman(m_player, 300013, 1, kTalismanBag, 3);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, off->ID(), 1, 0), 0);
    EXPECT_EQ(off->IsActiveTalismanItem(), 0);
    EXPECT_EQ(m_player->GetActiveTalismanItemCount(), 7);
}

TEST_F(PlayerTalismanTest, OnePerKindWaitsForItsSwitchDelay)
{
    // Default hooks: on without the map or the delay, and silently.
    CKVItem* free1 = Talisman(m_player, 300020, -1);
    CKVItem* free2 = Talisman(m_player, 300020, -1, kTalismanBag, 1);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, free1->ID(), 1, 1), 0);
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, free2->ID(), 1, 1), 0);
    EXPECT_EQ(free2->IsActiveTalismanItem(), 1);
    EXPECT_TRUE(m_player->GetExtension()->Entries.empty());
    EXPECT_TRUE(m_host.PacksOf(kTalismanStatePack).empty());

    // With an item manager the default pack-item hook uses the talisman up as it goes on.
    CKVItemMng mng;
    CKVItemMng::m_pKVItemMng = &mng;
    CKVItem* used = Talisman(m_player, 300020, -1, kTalismanBag, 2);
    const int usedID = used->ID();
    EXPECT_EQ(m_player->SetTalismanActive(kTalismanBag, usedID, 1, 1), 0);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(usedID), nullptr);
    CKVItemMng::m_pKVItemMng = nullptr;

    CKVPlayer* player = HookPlayer();
    CKVItem* first = Talisman(player, 300021, -1, kTalismanBag, 0);
    CKVItem* second = Talisman(player, 300021, -1, kTalismanBag, 1);
    second->SetInt(39, 1);
    EXPECT_EQ(player->SetTalismanActive(kTalismanBag, first->ID(), 1, 1), 0);
    EXPECT_EQ(first->IsActiveTalismanItem(), 1);
    first->SetInt(99, 1);

    m_clock.Advance(59000);
    EXPECT_EQ(player->SetTalismanActive(kTalismanBag, second->ID(), 1, 1), 6);
    EXPECT_EQ(second->IsActiveTalismanItem(), 0);
    EXPECT_EQ(first->IsActiveTalismanItem(), 1);

    m_clock.Advance(61000);
    EXPECT_EQ(player->SetTalismanActive(kTalismanBag, second->ID(), 1, 1), 0);
    EXPECT_EQ(second->IsActiveTalismanItem(), 1);
    EXPECT_EQ(first->IsActiveTalismanItem(), 0);

    // States: first on, second refused, first off, the other item's report, second on.
    const auto packs = m_host.PacksOf(kTalismanStatePack);
    ASSERT_EQ(packs.size(), 5u);
    struct Want
    {
        WORD flag, result;
        int item;
    };
    const Want want[] = {
        {1, 0, first->ID()}, {0, 6, second->ID()}, {0, 0, first->ID()}, {0, 0, first->ID()}, {1, 0, second->ID()}};
    for (size_t i = 0; i < packs.size(); ++i)
    {
        EXPECT_EQ(packs[i].netID, 4);
        EXPECT_EQ(packs[i].p1, kTalismanBag);
        EXPECT_EQ(packs[i].p2, want[i].flag) << i;
        EXPECT_EQ(packs[i].p3, want[i].result) << i;
        ASSERT_EQ(packs[i].body.size(), 12u);
        int32_t data[3];
        std::memcpy(data, packs[i].body.data(), 12);
        EXPECT_EQ(data[0], want[i].item) << i;
    }
}

TEST_F(PlayerTalismanTest, AdjustmentBringsTheBagsWithinTheLimit)
{
    // A dead player only marks the record.
    CKVItem* always = Talisman(m_player, 300030, -2);
    m_player->SetHaveKill(1);
    m_player->AdjustActiveTalismanCount();
    EXPECT_EQ(always->IsActiveTalismanItem(), 0);
    EXPECT_TRUE(m_player->GetExtension()->dwFlags & SPlayerExtension::FLAG_RECOUNT_TALISMANS);
    m_player->SetHaveKill(0);

    // Below the limit the always-on talismans are switched on.
    m_player->AdjustActiveTalismanCount();
    EXPECT_EQ(always->IsActiveTalismanItem(), 1);

    // Above it every applied talisman with a space is switched off, in every player of the
    // server, once the doubled limit is halved again.
    CKVPlayer* second = m_world.Player(6, 60);
    std::vector<CKVItem*> on;
    for (CKVPlayer* player : {m_player, second})
        for (int x = 1; x <= 2; ++x)
        {
            CKVItem* item = Talisman(player, 300031, 3, 2, x);
            item->SetTalismanItemActive(1);
            item->SetInt(99, 1);
            on.push_back(item);
        }
    SetUsed(m_player, 10);
    SetUsed(second, 8);
    OptRandActivity(RAND_ACTIVITY_AMULET_COUNT);
    EXPECT_EQ(gFormulaParaSet.MaxWorkingAmuletNumber, 16);
    OptRandActivity(RAND_ACTIVITY_NONE);
    EXPECT_EQ(gFormulaParaSet.MaxWorkingAmuletNumber, 8);
    EXPECT_EQ(on[0]->IsActiveTalismanItem(), 0);
    EXPECT_EQ(on[1]->IsActiveTalismanItem(), 0);
    EXPECT_EQ(m_player->GetActiveTalismanItemCount(), 4);
    EXPECT_EQ(on[2]->IsActiveTalismanItem(), 1);   // not above the limit
    EXPECT_EQ(always->IsActiveTalismanItem(), 1);  // no space
}
}  // namespace
