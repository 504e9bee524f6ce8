// The promotion bonus of a worn item's stars: which float attribute each equipment kind
// feeds, the halved kinds, removal that leaves 0.0 alone, and the property notices.
#include <gtest/gtest.h>

#include <vector>

#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/functions/forge/KVFunc_PromotionBonus.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
class PromotionBonusTest : public testing::Test
{
protected:
    PromotionBonusTest() { CORE_Init(); }
    CKVItem* Equipment(int kind)
    {
        CKVItem* item = m_world.Item(10001);
        item->SetInt(5, kind);
        return item;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVPlayer* m_player = m_world.Player(3, 1003);
};

TEST_F(PromotionBonusTest, KindsFeedTheirAttributeWithHalvedKindsAtHalfAPointAStar)
{
    struct Case
    {
        int kind;
        int attribute;
        float added;  // for 3 stars
        int notice;
    };
    const Case cases[] = {
        {1, 213, 3.0f, 171},  {4, 213, 3.0f, 171},  {5, 213, 1.5f, 171},  {6, 212, 3.0f, 170},
        {10, 212, 1.5f, 170}, {11, 212, 3.0f, 170}, {20, 212, 1.5f, 170}, {21, 212, 3.0f, 170},
        {22, 212, 3.0f, 170}, {23, 212, 1.5f, 170}, {27, 212, 1.5f, 170}, {40, 214, 3.0f, 172},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        m_host.messages.clear();
        m_player->SetFloat(c.attribute, 1.0f);
        CKVItem* item = Equipment(c.kind);
        ChangeData(m_player, item, 1, 3);
        EXPECT_FLOAT_EQ(m_player->GetFloat(c.attribute), 1.0f + c.added);
        ChangeData(m_player, item, 0, 3);
        EXPECT_FLOAT_EQ(m_player->GetFloat(c.attribute), 1.0f);
        const std::vector<int> notice{c.notice, m_player->ID()};
        EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{notice, notice}));
    }
}

TEST_F(PromotionBonusTest, RemovalLeavesZeroAloneAndNeverClamps)
{
    CKVItem* boots = Equipment(10);
    ChangeData(m_player, boots, 0, 6);  // 0.0 stays, nothing is told
    EXPECT_EQ(m_player->GetFloat(212), 0.0f);
    EXPECT_TRUE(m_host.Sent(1011).empty());

    m_player->SetFloat(212, 1.25f);
    ChangeData(m_player, boots, 7, 6);  // any add other than 1 removes: 6 stars of kind 10 are 3.0
    EXPECT_FLOAT_EQ(m_player->GetFloat(212), -1.75f);
}

TEST_F(PromotionBonusTest, OtherKindsAndNullArgumentsChangeNothing)
{
    for (int kind : {0, 28, 39, 41, -1})
    {
        ChangeData(m_player, Equipment(kind), 1, 5);
        for (int attribute : {212, 213, 214}) EXPECT_EQ(m_player->GetFloat(attribute), 0.0f) << kind;
    }
    ChangeData(nullptr, Equipment(1), 1, 5);
    ChangeData(m_player, nullptr, 1, 5);
    EXPECT_EQ(m_player->GetFloat(213), 0.0f);
    EXPECT_TRUE(m_host.Sent(1011).empty());
}
}  // namespace
