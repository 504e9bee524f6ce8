// Dropping items to the ground, splitting stacks and uniting them: every item ends in exactly
// one place, and every destroyed item leaves its lost-item line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/FormulaParameter.h"
#include "rules/front/KVRoom.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "test_world.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "win32/clock.h"

namespace
{
using kvtest::RecordingHost;

constexpr int kDropStackItem = 440001;

class OperatorMngDropSplitTest : public testing::Test
{
protected:
    OperatorMngDropSplitTest()
    {
        InitLoseItemLogSystem("k");
        g_bVovedLoseItemLog = 1;
    }
    ~OperatorMngDropSplitTest() override
    {
        ReleaseLoseItemLogSystem();
        g_bVovedLoseItemLog = 0;
    }
    CKVItem* Stack(int panel, int x, int y, int units, int limit = 10, int excelID = kDropStackItem)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, x, y);
        item->SetInt(97, units);
        item->SetInt(38, limit);
        return item;
    }
    bool Listed(int id) const { return gpKVObjList->GetByID(id) != nullptr; }
    static std::string GuidOf(const CKVItem* item)
    {
        char text[37];
        ItemGuidText(item->GetItemGUID(), text);
        return text;
    }
    // The lost-item lines written so far (the log is released to be read).
    std::vector<std::string> LostLines()
    {
        ReleaseLoseItemLogSystem();
        std::vector<std::string> out;
        for (const std::string& line : m_log.LinesOf("LoseItemLog")) out.push_back(kvtest::SplitColumns(line)[0]);
        InitLoseItemLogSystem("k");
        return out;
    }
    static std::string LostLine(int user, int excelID, const std::string& guid)
    {
        return "LoseItem： 读取角色<" + std::to_string(user) + ">文件疑似丢失道具  面板号 = 0, 道具ID:<" +
               std::to_string(excelID) + ">, 道具GUID:<" + guid + ">";
    }
    // {panel, x, y} bodies of the 13327 packs.
    std::vector<std::vector<int32_t>> ClearedCells() const
    {
        std::vector<std::vector<int32_t>> out;
        for (const auto& pack : m_host.PacksOf(13327))
        {
            std::vector<int32_t> cell(pack.body.size() / 4);
            std::memcpy(cell.data(), pack.body.data(), cell.size() * 4);
            out.push_back(cell);
        }
        return out;
    }

    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVItemMng m_items;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(OperatorMngDropSplitTest, SplittingMakesANewStackOrMovesTheWholeOne)
{
    CKVItem* source = Stack(1, 0, 0, 5);
    ASSERT_EQ(m_mng->DoSplitItem(m_player, 1, 0, 0, 2, 3, 1, 4), 1);
    CKVItem* split = CKVOperatorMng::GetItemByPanelPos(m_player, 2, 3, 1);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(split, source);
    EXPECT_EQ(split->GetInt(97), 4);
    EXPECT_EQ(split->GetInt(3), kDropStackItem);
    EXPECT_EQ(split->GetInt(108), 2);
    EXPECT_EQ(source->GetInt(97), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 0, 0), source);
    EXPECT_EQ(m_host.PacksOf(13329).size(), 1u);  // the source's new count
    // The new stack's cell is refreshed (cleared, then filled); nothing else is cleared.
    EXPECT_EQ(ClearedCells(), (std::vector<std::vector<int32_t>>{{2, 3, 1}}));

    // Splitting a whole stack (or more) moves it.
    ASSERT_EQ(m_mng->DoSplitItem(m_player, 2, 3, 1, 1, 4, 0, 4), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 4, 0), split);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 2, 3, 1), nullptr);
    EXPECT_EQ(m_player->GetItemPanel(2)->ChildCount(), 0);
    EXPECT_EQ(split->GetInt(97), 4);
    EXPECT_EQ(ClearedCells(), (std::vector<std::vector<int32_t>>{{2, 3, 1}, {2, 3, 1}, {1, 4, 0}}));
}

TEST_F(OperatorMngDropSplitTest, RefusedSplitsChangeNothing)
{
    CKVItem* source = Stack(1, 0, 0, 5);
    CKVItem* fixed = Stack(1, 1, 0, 5);
    fixed->SetInt(34, 1);
    Stack(1, 2, 0, 1);
    const struct
    {
        CKVPerson* person;
        int p1, x1, p2, x2;
        int code;
    } cases[] = {
        {m_world.Person(), 1, 0, 2, 0, -1}, {m_player, 52, 0, 2, 0, -5}, {m_player, 1, 0, 52, 0, -5},
        {m_player, 1, 5, 2, 0, -2},         {m_player, 1, 1, 2, 0, -3},  {m_player, 1, 0, 1, 2, -4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_mng->DoSplitItem(c.person, c.p1, c.x1, 0, c.p2, c.x2, 0, 2), c.code) << c.code;
    EXPECT_EQ(source->GetInt(97), 5);
    EXPECT_EQ(fixed->GetInt(97), 5);
    EXPECT_EQ(m_player->GetItemPanel(1)->ChildCount(), 3);
    EXPECT_EQ(m_player->GetItemPanel(2)->ChildCount(), 0);
}

TEST_F(OperatorMngDropSplitTest, UnitingFillsTheTargetAndDeletesAnEmptiedSource)
{
    CKVItem* source = Stack(1, 0, 0, 7);
    CKVItem* target = Stack(1, 1, 0, 5);
    ASSERT_EQ(m_mng->DoUniteItem(m_player, 1, 0, 0, 1, 1, 0), 1);
    EXPECT_EQ(target->GetInt(97), 10);
    EXPECT_EQ(source->GetInt(97), 2);
    EXPECT_EQ(m_host.PacksOf(13329).size(), 2u);

    CKVItem* small = Stack(1, 2, 0, 3);
    target->SetInt(97, 5);
    const int smallID = small->ID();
    const std::string guid = GuidOf(small);
    ASSERT_EQ(m_mng->DoUniteItem(m_player, small, 1, target, 1), 1);
    EXPECT_EQ(target->GetInt(97), 8);
    EXPECT_FALSE(Listed(smallID));
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 2, 0), nullptr);
    EXPECT_EQ(m_host.PacksOf(13329).size(), 3u);  // only the target's
    EXPECT_EQ(LostLines(),
              (std::vector<std::string>{LostLine(static_cast<int>(m_player->IDUser()), kDropStackItem, guid)}));
}

TEST_F(OperatorMngDropSplitTest, RefusedUnionsChangeNothing)
{
    CKVItem* a = Stack(1, 0, 0, 4);
    CKVItem* b = Stack(1, 1, 0, 5);
    CKVItem* other = Stack(1, 2, 0, 5, 10, 440003);
    CKVItem* bound = Stack(1, 3, 0, 5);
    bound->SetCollEquid(2);
    CKVItem* negative = Stack(1, 4, 0, -1);
    CKVItem* noLimit = Stack(1, 5, 0, 5, -1);
    CKVItem* over = Stack(1, 6, 0, 12);
    CKVItem* fixed = Stack(1, 7, 0, 5);
    fixed->SetInt(34, 1);
    const struct
    {
        CKVPerson* person;
        CKVItem* source;
        CKVItem* target;
        int code;
    } cases[] = {
        {m_world.Person(), a, b, -1}, {m_player, nullptr, b, -2},  {m_player, a, other, -3},   {m_player, a, a, -10},
        {m_player, a, bound, -4},     {m_player, negative, b, -4}, {m_player, a, noLimit, -5}, {m_player, a, over, -6},
    };
    for (const auto& c : cases) EXPECT_EQ(m_mng->DoUniteItem(c.person, c.source, 1, c.target, 1), c.code) << c.code;
    EXPECT_EQ(m_mng->DoUniteItem(m_player, 1, 0, 0, 1, 7, 0), -7);
    EXPECT_EQ(m_mng->DoUniteItem(m_player, 1, 0, 0, 1, 9, 0), -2);
    EXPECT_EQ(a->GetInt(97), 4);
    EXPECT_EQ(b->GetInt(97), 5);
    EXPECT_EQ(m_player->GetItemPanel(1)->ChildCount(), 8);
    EXPECT_TRUE(m_host.PacksOf(13329).empty());
}

TEST_F(OperatorMngDropSplitTest, ADroppedItemLiesProtectedOnTheGround)
{
    gFormulaParaSet.ItemLimitDropTime = 60000;
    gFormulaParaSet.DROPITEM.DoDropItem = 1;
    CKVItem* item = Stack(1, 2, 3, 1);
    item->SetInt(77, 1);
    const int before = static_cast<int>(GetTickCount());
    ASSERT_EQ(m_mng->DoDropItem(m_player, 1, 2, 3, 1.5f, -2.0f, 1), 1);
    EXPECT_EQ(item->GetParent(), m_room->ID());
    EXPECT_NE(m_room->FindChildByID(item->ID()), nullptr);
    EXPECT_EQ(m_player->GetItemPanel(1)->ChildCount(), 0);
    EXPECT_EQ(item->GetInt(108), -1);
    EXPECT_EQ(item->GetInt(77), 0);
    EXPECT_EQ(item->GetInt(101), m_player->IDGlobal());
    EXPECT_GE(item->GetInt(4), before);
    EXPECT_GE(item->GetInt(102), before + 60000);
    EXPECT_LE(item->GetInt(102), item->GetInt(4) + 60000);

    const auto shown = m_host.Sent(1016);
    ASSERT_EQ(shown.size(), 1u);
    float ground[2];
    std::memcpy(ground, &shown[0].words[2], sizeof(ground));
    EXPECT_EQ(shown[0].words[0], m_player->ID());
    EXPECT_EQ(shown[0].words[1], item->ID());
    EXPECT_EQ(ground[0], 1.5f);
    EXPECT_EQ(ground[1], -2.0f);
    EXPECT_EQ(shown[0].target, m_player->IDNet());
    EXPECT_EQ(ClearedCells(), (std::vector<std::vector<int32_t>>{{1, 2, 3}}));
    ASSERT_EQ(m_host.PacksOf(13327).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13327)[0].p1, 1);
    EXPECT_EQ(m_host.Sent(1029).size(), 1u);
    EXPECT_TRUE(LostLines().empty());

    // Without protection nobody owns it.
    CKVItem* free = Stack(1, 0, 0, 1);
    free->SetInt(101, -1);
    ASSERT_EQ(m_mng->DoDropItem(m_player, 1, 0, 0, 0.0f, 0.0f, 0), 1);
    EXPECT_EQ(free->GetInt(101), -1);
}

TEST_F(OperatorMngDropSplitTest, DropRefusalsAndDestroyedItems)
{
    gFormulaParaSet.DROPITEM.DropDestoryItem = 1;
    CKVItem* mouse = Stack(0, 0, 0, 3);
    CKVItem* vanishing = Stack(1, 0, 0, 1);
    vanishing->SetInt(98, 2);
    CKVItem* kept = Stack(1, 1, 0, 1);
    kept->SetInt(98, 6);
    CKVItem* plain = Stack(1, 2, 0, 1);
    const std::string guids[] = {GuidOf(mouse), GuidOf(vanishing)};
    const int mouseID = mouse->ID();
    const int vanishingID = vanishing->ID();

    // The mouse-panel destroy comes before the killed and zone checks.
    m_player->SetHaveKill(1);
    m_player->GetSceneZone().dwZoneFlags |= SSceneZone::ZONE_DISCARD_FORBIDDEN;
    EXPECT_EQ(m_mng->DoDropItem(m_player, 0, 0, 0, 0.0f, 0.0f, 1), 1);
    EXPECT_FALSE(Listed(mouseID));
    EXPECT_EQ(m_mng->DoDropItem(m_player, 1, 2, 0, 0.0f, 0.0f, 1), -2);
    m_player->SetHaveKill(0);
    m_player->SetInt(98, 3);
    EXPECT_EQ(m_mng->DoDropItem(m_player, 1, 2, 0, 0.0f, 0.0f, 1), -2);
    m_player->SetInt(98, 0);
    EXPECT_EQ(m_mng->DoDropItem(m_player, 1, 2, 0, 0.0f, 0.0f, 1), -10);
    m_player->GetSceneZone().dwZoneFlags &= ~SSceneZone::ZONE_DISCARD_FORBIDDEN;

    EXPECT_EQ(m_mng->DoDropItem(m_world.Person(), 1, 2, 0, 0.0f, 0.0f, 1), -1);
    EXPECT_EQ(m_mng->DoDropItem(m_player, 1, 5, 5, 0.0f, 0.0f, 1), -3);
    EXPECT_EQ(m_mng->DoDropItem(m_player, 1, 1, 0, 0.0f, 0.0f, 1), -4);
    EXPECT_EQ(m_mng->DoDropItem(m_player, 1, 0, 0, 0.0f, 0.0f, 1), 1);
    EXPECT_FALSE(Listed(vanishingID));
    EXPECT_EQ(kept->GetInt(108), 1);
    EXPECT_EQ(plain->GetInt(108), 1);
    EXPECT_TRUE(m_host.Sent(1016).empty());
    EXPECT_EQ(LostLines(), (std::vector<std::string>{LostLine(1001, kDropStackItem, guids[0]),
                                                     LostLine(1001, kDropStackItem, guids[1])}));

    // The item form: not a person, not an item, no room.
    EXPECT_EQ(m_mng->DoDropItem(nullptr, plain, 0, 0.0f, 0.0f), -11);
    EXPECT_EQ(m_mng->DoDropItem(m_player, nullptr, 0, 0.0f, 0.0f), -12);
    CKVPlayer* roomless = m_world.Player(15, 1015, nullptr);
    EXPECT_EQ(m_mng->DoDropItem(roomless, m_world.ItemAt(roomless, kDropStackItem, 1, 0, 0), 0, 0.0f, 0.0f), -13);
}
}  // namespace

namespace
{
TEST_F(OperatorMngDropSplitTest, LootOfADeadPersonNeedsItsRoomAndAKillerAllowedGains)
{
    CKVPerson* dead = m_world.Person(m_room);
    dead->SetInt(35, 440001);
    EXPECT_EQ(m_mng->BirthItemFromPerson(nullptr, m_player), -1);
    EXPECT_EQ(m_mng->BirthItemFromPerson(m_world.Person(), m_player), -1);  // no room
    m_player->SetInt(210, 2);
    EXPECT_EQ(m_mng->BirthItemFromPerson(dead, m_player), 0);
    // Without drop values no set gives anything, whoever killed.
    m_player->SetInt(210, 0);
    EXPECT_EQ(m_mng->BirthItemFromPerson(dead, m_player), 0);
    EXPECT_EQ(m_mng->BirthItemFromPerson(dead, nullptr), 0);
    EXPECT_EQ(m_room->ChildCount(), 2);  // the player and the dead person only

    EXPECT_EQ(m_mng->AutoUniteInItem(m_player, 52, 7), 1);
    EXPECT_EQ(m_mng->AutoUniteInItem(m_player, 53, 7), 0);
    EXPECT_EQ(m_mng->AutoUniteInItem(m_player, 0, -1), 0);
    EXPECT_EQ(m_mng->AutoUniteInItem(nullptr, 0, 7), 0);
    EXPECT_EQ(m_mng->AutoUniteInItem(m_player, 0, static_cast<CKVItem*>(nullptr)), 0);
    EXPECT_EQ(m_mng->AutoUniteOutItem(nullptr, -5, -1), 1);
}
}  // namespace
