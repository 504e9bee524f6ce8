// Dropping items to the ground, picking them up, splitting stacks and uniting them: every item
// ends in exactly one place, and every destroyed item leaves its lost-item line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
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
    // A count below 1 would make an empty stack.
    EXPECT_EQ(m_mng->DoSplitItem(m_player, 1, 0, 0, 2, 0, 0, 0), -3);
    EXPECT_EQ(m_mng->DoSplitItem(m_player, 1, 0, 0, 2, 0, 0, -4), -3);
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

namespace
{
class OperatorMngPickUpTest : public OperatorMngDropSplitTest
{
protected:
    ~OperatorMngPickUpTest() override
    {
        m_teams.RemoveAll();  // the team belongs to the fixture
        CTeamMng::m_pTeamMng = m_previousTeams;
    }
    CKVItem* Ground(int excelID, int units, int protectedFor = -1, int forMs = 60000)
    {
        CKVItem* item = m_world.Item(excelID, m_room);
        item->SetInt(108, -1);
        item->SetInt(97, units);
        item->SetInt(38, 10);
        item->SetInt(101, protectedFor);
        item->SetInt(102, static_cast<int>(GetTickCount()) + forMs);
        return item;
    }
    // Puts the players into one team.
    void Team(std::initializer_list<CKVPlayer*> members)
    {
        m_team.SetTeamID(5);
        for (CKVPlayer* p : members)
        {
            p->SetInt(168, 5);
            m_team.GetMemberList().AddTail(
                {static_cast<DWORD>(p->IDNet()), static_cast<DWORD>(p->ID()), static_cast<DWORD>(p->IDGlobal())});
        }
        m_teams.AddTail(&m_team);
        CTeamMng::m_pTeamMng = &m_teams;
    }
    static std::vector<int32_t> Ints(const std::vector<uint8_t>& bytes, size_t count)
    {
        std::vector<int32_t> out(count);
        std::memcpy(out.data(), bytes.data(), std::min(bytes.size(), count * 4));
        return out;
    }
    bool OnGround(const CKVItem* item) const
    {
        return m_room->FindChildByID(item->ID()) != nullptr && item->GetParent() == m_room->ID() &&
               item->GetInt(108) == -1;
    }

    CKVPlayer* m_mate = m_world.Player(16, 1016, m_room);
    CTeamMng* m_previousTeams = CTeamMng::m_pTeamMng;
    CTeamMng m_teams;
    CTeam m_team;
};

TEST_F(OperatorMngPickUpTest, APickedItemJoinsTheBagOrItsStackOrStaysOnTheGround)
{
    CKVItem* item = Ground(kDropStackItem, 3);
    const int id = item->ID();
    ASSERT_EQ(m_mng->DoPickItem(m_player->ID(), id), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 0, 0), item);
    EXPECT_EQ(item->GetParent(), m_player->ID());
    EXPECT_EQ(m_room->FindChildByID(id), nullptr);
    EXPECT_NE(m_player->FindChildByID(id), nullptr);
    EXPECT_EQ(m_player->IfShouldBeSaved(), 1);
    EXPECT_EQ(m_host.SentWords(1014), (std::vector<std::vector<int>>{{m_player->ID(), id}}));
    auto notices = m_host.PacksOf(13525);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].netID, m_player->IDNet());
    const std::vector<int32_t> head = Ints(notices[0].body, 5);
    EXPECT_EQ(head, (std::vector<int32_t>{kDropStackItem, m_player->IDGlobal(), std::max(1, item->GetContain()),
                                          item->GetSonLevel(), head[4]}));
    EXPECT_GT(head[4], 0);  // the whole-item record follows
    EXPECT_EQ(notices[0].body.size(), 20u + static_cast<size_t>(head[4]));

    // Like units merge into the stack and the picked object goes.
    CKVItem* more = Ground(kDropStackItem, 4);
    const int moreID = more->ID();
    ASSERT_EQ(m_mng->DoPickItem(m_player->ID(), moreID), 1);
    EXPECT_FALSE(Listed(moreID));
    EXPECT_EQ(item->GetInt(97), 7);
    EXPECT_EQ(m_room->FindChildByID(moreID), nullptr);
    EXPECT_EQ(m_host.Sent(1014).size(), 2u);

    // A full bag leaves the item where it lies; the picker is still told.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c)
            if (r || c) m_world.ItemAt(m_player, 500000, 1, c, r);
    CKVItem* other = Ground(440003, 1);
    ASSERT_EQ(m_mng->DoPickItem(m_player->ID(), other->ID()), 1);
    EXPECT_TRUE(OnGround(other));
    EXPECT_EQ(m_host.Sent(1014).size(), 2u);
    EXPECT_EQ(m_host.PacksOf(13525).size(), 3u);
    EXPECT_TRUE(LostLines().empty());
}

TEST_F(OperatorMngPickUpTest, ProtectionLetsOnlyTheOwnerAndItsTeamPick)
{
    EXPECT_EQ(m_mng->DoPickItem(m_mate->ID(), -1), 0);
    EXPECT_EQ(m_mng->DoPickItem(m_room->ID(), Ground(kDropStackItem, 1)->ID()), 0);
    EXPECT_EQ(m_mng->DoPickItem(m_mate->ID(), m_world.ItemAt(m_player, kDropStackItem, 2, 0, 0)->ID()), 0);  // no room
    m_mate->SetInt(210, 2);
    CKVItem* waiting = Ground(kDropStackItem, 1);
    EXPECT_EQ(m_mng->DoPickItem(m_mate->ID(), waiting->ID()), 1);  // no gains: nothing happens
    EXPECT_TRUE(OnGround(waiting));
    m_mate->SetInt(210, 0);

    const int owner = m_player->IDGlobal();
    CKVItem* mine = Ground(kDropStackItem, 1, owner);
    ASSERT_EQ(m_mng->DoPickItem(m_mate->ID(), mine->ID()), 1);
    EXPECT_TRUE(OnGround(mine));
    auto refused = m_host.PacksOf(13372);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].netID, m_mate->IDNet());
    EXPECT_EQ((std::vector<int>{refused[0].p1, refused[0].p2, refused[0].p3}), (std::vector<int>{9, 7, 0xFFFF}));
    EXPECT_EQ(Ints(refused[0].body, 1)[0], kDropStackItem);
    EXPECT_TRUE(m_host.PacksOf(13525).empty());

    // Allowed once the protection ran out, for an owner who is not online, and to the team.
    const int expired = Ground(kDropStackItem, 1, owner, -1)->ID();
    const int offline = Ground(kDropStackItem, 1, 4444)->ID();
    EXPECT_EQ(m_mng->DoPickItem(m_mate->ID(), expired), 1);
    EXPECT_EQ(m_mng->DoPickItem(m_mate->ID(), offline), 1);  // merges into the first
    EXPECT_EQ(m_room->FindChildByID(expired), nullptr);
    EXPECT_EQ(m_room->FindChildByID(offline), nullptr);
    Team({m_player, m_mate});
    const int mineID = mine->ID();
    EXPECT_EQ(m_mng->DoPickItem(m_mate->ID(), mineID), 1);
    EXPECT_EQ(m_room->FindChildByID(mineID), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_mate, 1, 0, 0)->GetInt(97), 3);
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);
}

TEST_F(OperatorMngPickUpTest, MoneyIsCreditedAndSharedLootToldToTheTeam)
{
    Team({m_player, m_mate});
    m_player->SetInt(156, 100);
    const struct
    {
        int amount;
        size_t told;  // 13525 packs
    } cases[] = {{24, 1}, {25, 2}};
    for (const auto& c : cases)
    {
        m_host.clientPacks.clear();
        CKVItem* money = Ground(470001, 1, m_player->IDGlobal());
        money->SetInt(103, c.amount);
        money->SetInt(77, 1);
        const int id = money->ID();
        const int before = m_player->GetInt(156);
        ASSERT_EQ(m_mng->DoPickItem(m_player->ID(), id), 1);
        EXPECT_FALSE(Listed(id));
        EXPECT_EQ(m_room->FindChildByID(id), nullptr);
        EXPECT_EQ(m_player->GetInt(156), before + c.amount);
        auto notices = m_host.PacksOf(13525);
        ASSERT_EQ(notices.size(), c.told) << c.amount;
        EXPECT_EQ(notices.back().netID, c.told == 1 ? m_player->IDNet() : m_mate->IDNet());
        EXPECT_EQ(Ints(notices[0].body, 5), (std::vector<int32_t>{470001, m_player->IDGlobal(), c.amount, 0, 0}));
        EXPECT_EQ(notices[0].body.size(), 20u);
    }
    // Without a protection owner the find is the picker's alone.
    m_host.clientPacks.clear();
    CKVItem* money = Ground(470001, 1);
    money->SetInt(103, 90);
    money->SetInt(77, 1);
    ASSERT_EQ(m_mng->DoPickItem(m_player->ID(), money->ID()), 1);
    EXPECT_EQ(m_host.PacksOf(13525).size(), 1u);
}

TEST_F(OperatorMngPickUpTest, AUseOnPickItemThatStaysUnusedIsDeleted)
{
    CKVItem* item = Ground(kDropStackItem, 1);
    item->SetInt(69, 1);
    item->SetInt(105, 31);  // the host is asked to use it
    const int id = item->ID();
    const std::string guid = GuidOf(item);
    ASSERT_EQ(m_mng->DoPickItem(m_player->ID(), id), 1);
    EXPECT_EQ(m_host.SentWords(1014), (std::vector<std::vector<int>>{{m_player->ID(), id}}));
    EXPECT_EQ(m_host.SentWords(1087),
              (std::vector<std::vector<int>>{{m_player->GetActorCRID(), id, m_player->GetActorCRID(), 1}}));
    auto notices = m_host.PacksOf(13525);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].body.size(), 16u);
    EXPECT_EQ(Ints(notices[0].body, 4), (std::vector<int32_t>{kDropStackItem, m_player->IDGlobal(), 1, 0}));
    EXPECT_FALSE(Listed(id));
    EXPECT_EQ(m_room->FindChildByID(id), nullptr);
    EXPECT_EQ(m_player->GetItemPanel(0)->ChildCount(), 0);
    EXPECT_EQ(LostLines(),
              (std::vector<std::string>{LostLine(static_cast<int>(m_player->IDUser()), kDropStackItem, guid)}));
}
}  // namespace
