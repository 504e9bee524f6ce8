// Rights, promotion gifts, the sin value, the alias, the portrait ID and the study ability of
// a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVCore.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
class PlayerRightsTest : public testing::Test
{
protected:
    PlayerRightsTest()
    {
        CORE_Init();
        m_player = m_world.Player(4, 700);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerRightsTest, RightsAreNamedNoticedAndBounded)
{
    m_player->SetRights(3, 1);
    EXPECT_EQ(m_player->GetRights(), 3);
    ASSERT_EQ(m_host.texts.size(), 1u);
    EXPECT_EQ(m_host.texts[0].text, "您现在的等级为： <3><半仙>");
    EXPECT_EQ(m_host.texts[0].netID, 4);
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{{161, m_player->GetActorCRID()}}));

    m_player->SetRights(9, 0);
    EXPECT_EQ(m_player->GetRights(), 9);
    EXPECT_EQ(m_host.texts.size(), 1u);
    EXPECT_EQ(m_host.Sent(1011).size(), 2u);

    for (int bad : {10, -1})
    {
        m_player->SetRights(bad, 1);
        EXPECT_EQ(m_player->GetRights(), 9) << bad;
    }
    EXPECT_EQ(m_host.texts.size(), 1u);
    EXPECT_EQ(m_host.Sent(1011).size(), 2u);

    m_player->SetRights(9, 1);
    EXPECT_EQ(m_host.texts.back().text, "您现在的等级为： <9><系统管理员>");
}

TEST_F(PlayerRightsTest, GiftsKeepTheFirstValueOfAnID)
{
    const int first[] = {5, 7, 11, 3};
    m_player->InsertGift(2, first);
    const int again[] = {9, 7};
    m_player->InsertGift(1, again);
    int value = 0;
    EXPECT_EQ(m_player->IsHaveGift(7, value), 1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(m_player->IsHaveGift(3, value), 1);
    EXPECT_EQ(value, 11);

    const int many[22] = {};
    m_player->InsertGift(11, many);
    m_player->InsertGift(0, many);
    m_player->InsertGift(1, nullptr);
    EXPECT_EQ(m_player->GetGiftMap().size(), 2u);

    m_player->DelOneGift(7);
    m_player->DelOneGift(99);
    value = -4;
    EXPECT_EQ(m_player->IsHaveGift(7, value), 0);
    EXPECT_EQ(value, -4);
    EXPECT_EQ(m_player->GetGiftMap().size(), 1u);
}

TEST_F(PlayerRightsTest, SinValueIsClamped)
{
    gFormulaParaSet.PersonMaxSinValue = 100;
    gFormulaParaSet.DefaultSinValue = 0;
    struct Case
    {
        int set;
        int stored;
    };
    for (const Case c : {Case{150, 0}, Case{-3, 0}, Case{100, 100}, Case{0, 0}, Case{42, 42}})
    {
        m_player->SinValue(c.set);
        EXPECT_EQ(m_player->SinValue(), c.stored) << c.set;
    }
    gFormulaParaSet.DefaultSinValue = 70;
    m_player->SinValue(101);
    EXPECT_EQ(m_player->SinValue(), 70);
}

TEST_F(PlayerRightsTest, AliasAndTrueName)
{
    m_player->SetMonicker(u"abcdefghijk");
    EXPECT_EQ(std::u16string(m_player->GetMonicker()), u"abcdefgh");
    m_player->SetMonicker(u"xy");
    EXPECT_EQ(std::u16string(m_player->GetMonicker()), u"xy");
    m_player->TrueName(u"名字");
    EXPECT_EQ(m_player->TrueName(), u"名字");
}

TEST_F(PlayerRightsTest, PortraitComesFromTheHostSlot)
{
    m_host.answers[1043] = [](const std::vector<int>& words)
    {
        ASSERT_EQ(words.size(), 3u);
        int* slot = kvtest::RecordingHost::Address<int>(words, 1);
        EXPECT_EQ(*slot, -1);
        *slot = 17;
    };
    EXPECT_EQ(m_player->SetPlayerPortraitID(), 1);
    EXPECT_EQ(m_player->GetInt(30), 17);
    ASSERT_EQ(m_host.Sent(1043).size(), 1u);
    EXPECT_EQ(m_host.Sent(1043)[0].words[0], m_player->ID());

    m_host.answers.clear();
    m_player->SetInt(30, 5);
    EXPECT_EQ(m_player->SetPlayerPortraitID(), 1);
    EXPECT_EQ(m_player->GetInt(30), -1);
}

TEST_F(PlayerRightsTest, StudyAbility)
{
    struct Case
    {
        int level, proLevel, points, ability;
    };
    for (const Case c : {Case{25, 1, 10, 24}, Case{25, 0, 10, 15}, Case{4, 1, 4, 4}, Case{3, 0, 9, 0}})
    {
        m_player->SetInt(3, c.level);
        m_player->SetInt(211, c.proLevel);
        m_player->SetInt(172, c.points);
        EXPECT_EQ(m_player->GetStudyAbility(), c.ability) << c.level << " " << c.proLevel << " " << c.points;
    }
    EXPECT_EQ(m_player->UpdateBoard(nullptr, 0), -1);
}
}  // namespace
