// The dispatch rows of forging, star souls, gifts, gold and the game shop: each request reaches
// its operation with its words and body.
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/StoreBoxMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
std::vector<uint8_t> ForgeRequest(int id, int p1, int p2, int p3, const std::vector<uint8_t>& body = {})
{
    kvtest::Bytes b;
    b.u16(static_cast<uint16_t>(10 + body.size())).u16(static_cast<uint16_t>(id));
    b.u16(static_cast<uint16_t>(p1)).u16(static_cast<uint16_t>(p2)).u16(static_cast<uint16_t>(p3));
    std::vector<uint8_t> pack = b.vec();
    pack.insert(pack.end(), body.begin(), body.end());
    return pack;
}

class ExplainForgeTest : public testing::Test
{
protected:
    ExplainForgeTest()
    {
        CORE_Init();
        gFormulaParaSet.g_CustomVersion = 9;
        m_player->SetIDUser(77);
    }
    int Send(const std::vector<uint8_t>& pack)
    {
        return m_mng->ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), m_player);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_params;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(ExplainForgeTest, EachRowReachesItsOperation)
{
    // The talisman upgrade answers 13818 with its code (10: materials missing).
    EXPECT_EQ(Send(ForgeRequest(4582, 0, 0, 0)), 1);
    ASSERT_EQ(m_host.PacksOf(13818).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13818)[0].p2, 10);

    // Feeding without items answers 4789 with 1.
    EXPECT_EQ(Send(ForgeRequest(4788, 0, 0, 0, kvtest::Bytes().u32(9999).u32(9998).vec())), 1);
    ASSERT_EQ(m_host.PacksOf(4789).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(4789)[0].p1, 1);

    // Inheritance without souls answers 12002 with 1; a short body does nothing.
    EXPECT_EQ(Send(ForgeRequest(12001, 0, 0, 0, kvtest::Bytes().u32(1).vec())), 1);
    EXPECT_TRUE(m_host.PacksOf(12002).empty());
    EXPECT_EQ(Send(ForgeRequest(12001, 0, 0, 0, kvtest::Bytes().u32(1).u32(0).u32(0).u32(0).u32(0).vec())), 1);
    EXPECT_EQ(m_host.PacksOf(12002).size(), 1u);

    // A gold change goes to the world server with the amount of the body.
    EXPECT_EQ(Send(ForgeRequest(4938, 0, 0, 0, kvtest::Bytes().u32(300).vec())), 1);
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    EXPECT_EQ(m_host.worldCmds[0].bytes, kvtest::Bytes().u32(20).u32(0).u32(77).u32(1014).u32(300).vec());

    // A redemption of a gift the player does not hold answers 13726 with 2.
    EXPECT_EQ(Send(ForgeRequest(4511, 0, 0, 0, kvtest::Bytes().u32(5).vec())), 1);
    ASSERT_EQ(m_host.PacksOf(13726).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13726)[0].p1, 2);

    // Rows with nothing to do still answer 1.
    for (int id : {4914, 4915, 4916, 11998, 18143, 4563, 4566, 45021, 4518})
        EXPECT_EQ(Send(ForgeRequest(id, 0, 0, 0)), 1) << id;
    // Without goods drawn at an opening the store-box requests are refused.
    ASSERT_EQ(m_host.PacksOf(13795).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13795)[0].p1, 0);
    EXPECT_EQ(m_host.PacksOf(13797).size(), 1u);
}
TEST_F(ExplainForgeTest, OpeningABoxRefusesInItsOrder)
{
    CStoreBoxMng boxes;
    struct SCase
    {
        int killed;
        int state;
        int code;
    };
    for (const SCase& c : {SCase{1, 5, 17}, SCase{0, 5, 23}, SCase{0, 3, 22}, SCase{0, 7, 21}, SCase{0, 8, 20},
                           SCase{0, 2, 19}, SCase{0, 1, 24}, SCase{0, 0, 0}})
    {
        m_host.clientPacks.clear();
        m_player->SetHaveKill(c.killed);
        m_player->SetInt(98, c.state);
        EXPECT_EQ(Send(ForgeRequest(4561, 0, 0, 0)), 1);
        ASSERT_EQ(m_host.PacksOf(13793).size(), 1u) << c.state;
        EXPECT_EQ(m_host.PacksOf(13793)[0].p1, 0);
        EXPECT_EQ(m_host.PacksOf(13793)[0].p2, c.code) << c.state;
    }
    m_player->SetHaveKill(0);
    m_player->SetInt(98, 0);
}
}  // namespace
