// Items sharing a GUID: the light check that only logs, and the full check over players that
// removes duplicated gems and bans, deletes or defers by CopyItemKick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

GUID CopyGuid(uint32_t n)
{
    GUID guid = {};
    guid.Data1 = n;
    return guid;
}

std::vector<int> PanelIDs(CKVPlayer* player, int number)
{
    std::vector<int> ids;
    const CAutoPanel panel = player->GetItemPanel(number);
    for (POSITION pos = panel.get() ? panel->GetHeadPosChild() : nullptr; pos;) ids.push_back(panel->GetNextChild(pos));
    return ids;
}

class PlayerCopyCheckTest : public testing::Test
{
protected:
    PlayerCopyCheckTest()
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_a = m_world.Player(3, 901);
        m_b = m_world.Player(4, 900);
        m_a->SetIDUser(31);
        m_b->SetIDUser(41);
    }
    ~PlayerCopyCheckTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    CKVItem* Carried(CKVPlayer* holder, int excelID, int panel, int x, uint32_t guid)
    {
        CKVItem* item = m_world.ItemAt(holder, excelID, panel, x, 0);
        item->SetItemGUID(CopyGuid(guid));
        return item;
    }
    bool Exists(int id) const { return CKVOperatorMng::GetItemByID(id) != nullptr; }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVItemMng m_items;  // registered only when the library has none
    CKVPlayer* m_a = nullptr;
    CKVPlayer* m_b = nullptr;
};

TEST_F(PlayerCopyCheckTest, LightCheckLogsEveryMatchAndRemovesNothing)
{
    const int first = Carried(m_a, 440001, 2, 0, 7)->ID();
    const int second = Carried(m_a, 440002, 19, 0, 7)->ID();
    Carried(m_a, 440003, 1, 0, 8);
    CKVItem* probe = m_world.Item(440004);
    probe->SetItemGUID(CopyGuid(7));

    EXPECT_EQ(m_a->CheckItemCopy(probe), 1);
    EXPECT_THAT(m_log.Texts(), ElementsAre(HasSubstr("GlobleID<901>,UserID<31>,道具ID<440001><440004>"),
                                           HasSubstr("GlobleID<901>,UserID<31>,道具ID<440002><440004>")));
    EXPECT_TRUE(Exists(first));
    EXPECT_TRUE(Exists(second));

    // An item is no copy of itself; other GUIDs, no item or no item object give 0.
    probe->SetItemGUID(CopyGuid(9));
    EXPECT_EQ(m_a->CheckItemCopy(probe), 0);
    EXPECT_EQ(m_a->CheckItemCopy(CKVOperatorMng::GetItemByID(first)) +
                  m_a->CheckItemCopy(CKVOperatorMng::GetItemByID(second)),
              2);
    EXPECT_EQ(m_a->CheckItemCopy(nullptr), 0);
}

TEST_F(PlayerCopyCheckTest, FullCheckBansDeletesOrReportsByTheKickMode)
{
    struct Case
    {
        int kick;
        bool result, earlierStays;
        size_t bans;
    };
    for (const Case& c : {Case{0, false, true, 0}, Case{1, true, true, 2}, Case{2, false, false, 0},
                          Case{3, false, false, 0}, Case{4, false, true, 0}})
    {
        gFormulaParaSet.CopyItemKick = c.kick;
        m_host.messages.clear();
        const uint32_t guid = 100 + static_cast<uint32_t>(c.kick);
        const int earlier = Carried(m_a, 440001, 1, c.kick, guid)->ID();
        const int later = Carried(m_b, 440001, 1, c.kick, guid)->ID();
        CKVPlayer* both[] = {m_a, m_b};
        EXPECT_EQ(CheckCopyItemOfPlayers(both, 2), c.result) << c.kick;
        EXPECT_EQ(Exists(earlier), c.earlierStays) << c.kick;
        EXPECT_TRUE(Exists(later)) << c.kick;
        // One ban a character, in the order of the global IDs.
        const auto bans = m_host.SentWords(1067);
        ASSERT_EQ(bans.size(), c.bans) << c.kick;
        if (c.bans)
        {
            EXPECT_THAT(bans, ElementsAre(ElementsAre(4, 0, 1, 7), ElementsAre(3, 0, 1, 7)));
        }
        // Clean up for the next mode.
        for (int id : {earlier, later})
            if (CKVItem* item = CKVOperatorMng::GetItemByID(id))
                CKVItemMng::m_pKVItemMng->DelItem(static_cast<CKVPlayer*>(m_world.Objects().GetByID(item->GetParent())),
                                                  item, 65535);
    }
    EXPECT_EQ(m_a->CheckAllItemCopy_KVPlayer(), 0);
}

TEST_F(PlayerCopyCheckTest, DeferredDeletionTakesTheCopyFromItsOwnHolder)
{
    // The earlier copy's holder cannot be reached through its network ID during the walk.
    m_b->SetIDNet(77);
    const int kept = Carried(m_a, 440009, 1, 0, 5)->ID();
    const int earlier = Carried(m_b, 440001, 1, 0, 6)->ID();
    const int later = Carried(m_b, 440001, 1, 1, 6)->ID();
    CKVPlayer* both[] = {m_a, m_b};

    gFormulaParaSet.CopyItemKick = 2;
    EXPECT_FALSE(CheckCopyItemOfPlayers(both, 2));
    EXPECT_TRUE(Exists(earlier));

    gFormulaParaSet.CopyItemKick = 3;
    EXPECT_FALSE(CheckCopyItemOfPlayers(both, 2));
    EXPECT_FALSE(Exists(earlier));
    EXPECT_THAT(PanelIDs(m_a, 1), ElementsAre(kept));
    EXPECT_THAT(PanelIDs(m_b, 1), ElementsAre(later));
}

TEST_F(PlayerCopyCheckTest, DuplicatedGemsGoInEveryMode)
{
    gFormulaParaSet.CopyItemKick = 0;
    CKVItem* first = Carried(m_a, 410001, 3, 0, 1);
    CKVItem* second = Carried(m_a, 410002, 3, 1, 2);
    first->SetInt(96, 1);
    second->SetInt(96, 1);
    CKVItem* gemA = m_world.Item(420001, first);
    CKVItem* gemB = m_world.Item(420001, second);
    gemA->SetItemGUID(CopyGuid(3));
    gemB->SetItemGUID(CopyGuid(3));
    const int gemAID = gemA->ID();
    const int gemBID = gemB->ID();

    CKVPlayer* alone[] = {m_a};
    EXPECT_FALSE(CheckCopyItemOfPlayers(alone, 1));
    EXPECT_FALSE(Exists(gemBID));  // met second: destroyed
    ASSERT_TRUE(Exists(gemAID));   // met first: taken out, kept
    EXPECT_EQ(first->ChildCount(), 0);
    EXPECT_EQ(second->ChildCount(), 0);
    EXPECT_THAT(m_host.SentWords(1067), IsEmpty());
}
}  // namespace
