// Pushpins, faction fields and cup guesses of a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Object.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
uint32_t PushpinHead(uint32_t index, uint32_t length, uint32_t map)
{
    return index << 5 | length << 12 | map << 21 | 3;
}

// A record: head, x, y, the text and its terminator.
kvtest::Bytes PushpinRecord(uint32_t index, const std::u16string& text, uint32_t map, uint16_t x = 4, uint16_t y = 9)
{
    kvtest::Bytes b;
    b.u32(PushpinHead(index, static_cast<uint32_t>(text.size()), map)).u16(x).u16(y);
    for (char16_t c : text) b.u16(c);
    return b.u16(0);
}

class PlayerPushpinTest : public testing::Test
{
protected:
    PlayerPushpinTest()
    {
        CORE_Init();
        m_player = m_world.Player(5, 500);
    }

    int Add(const kvtest::Bytes& record, int cut = 0)
    {
        const std::vector<uint8_t>& bytes = record.vec();
        // A copy exactly as long as the readable part, so nothing beyond it can be read.
        m_buffer.assign(bytes.begin(), bytes.end() - cut);
        return m_player->AddPushpin(*reinterpret_cast<const SPushpinData*>(m_buffer.data()),
                                    static_cast<uint32_t>(m_buffer.size()));
    }
    int Modi(const kvtest::Bytes& record)
    {
        m_buffer = record.vec();
        return m_player->ModiPushpin(*reinterpret_cast<const SPushpinData*>(m_buffer.data()),
                                     static_cast<uint32_t>(m_buffer.size()));
    }
    kvtest::RecordingHost::ClientPack Last() const { return m_host.PacksOf(13753).back(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVPlayer* m_player = nullptr;
    std::vector<uint8_t> m_buffer;
};

TEST_F(PlayerPushpinTest, AddTakesTheLowestFreeIndex)
{
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Add(PushpinRecord(77, u"pin", 12)), 0);
        EXPECT_EQ(Last().p1, 0);
        EXPECT_EQ(Last().p2, 0);
        EXPECT_EQ(Last().p3, i);
    }
    EXPECT_EQ(m_player->DelPushpin(1), 0);
    EXPECT_EQ(m_player->DelPushpin(1), 3);
    EXPECT_EQ(Last().p1, 2);
    EXPECT_EQ(Last().p2, 3);
    EXPECT_EQ(Add(PushpinRecord(0, u"again", 12)), 0);
    EXPECT_EQ(Last().p3, 1);
    ASSERT_EQ(m_player->GetPushpinList().size(), 3u);
    EXPECT_EQ(m_player->GetPushpinList()[1].strText, u"again");
    EXPECT_EQ(m_player->GetPushpinList()[1].dwHead, PushpinHead(1, 5, 12));
}

TEST_F(PlayerPushpinTest, RefusalsAnswerTheirCodes)
{
    EXPECT_EQ(Add(PushpinRecord(0, std::u16string(29, u'a'), 1)), 0);
    EXPECT_EQ(Add(PushpinRecord(0, std::u16string(30, u'a'), 1)), 2);
    EXPECT_EQ(Last().p2, 2);
    EXPECT_EQ(Last().p3, 0xFFFF);
    // The head is readable, the text is not: refused without reading past the bytes given.
    EXPECT_EQ(Add(PushpinRecord(0, u"abcd", 1), 2), 10);
    EXPECT_EQ(Add(PushpinRecord(0, u"", 1), 3), 10);
    EXPECT_EQ(Last().p2, 10);
    // 4 + 68 (29 characters) x 60 = 4084: another 68 pass 4096, another 10 do not.
    for (int i = 0; i < 59; ++i) ASSERT_EQ(Add(PushpinRecord(0, std::u16string(29, u'b'), 1)), 0);
    EXPECT_EQ(Add(PushpinRecord(0, std::u16string(29, u'c'), 1)), 4);
    EXPECT_EQ(Last().p2, 4);
    EXPECT_EQ(Add(PushpinRecord(0, u"", 1)), 0);
    EXPECT_EQ(m_player->GetPushpinList().size(), 61u);
}

TEST_F(PlayerPushpinTest, AHundredPinsFillTheList)
{
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Add(PushpinRecord(0, u"", static_cast<uint32_t>(i % 3))), 0);
    EXPECT_EQ(Add(PushpinRecord(0, u"", 1)), 1);
    EXPECT_EQ(m_player->GetPushpin(1023), 100);
    EXPECT_EQ(Last().p1, 3);
    EXPECT_EQ(Last().p3, 100);
    EXPECT_EQ(m_player->GetPushpin(2), 33);
}

TEST_F(PlayerPushpinTest, ListAndChangeByMap)
{
    Add(PushpinRecord(0, u"ab", 7, 1, 2));
    Add(PushpinRecord(0, u"c", 8));
    Add(PushpinRecord(0, u"d", 7, 3, 4));
    m_player->DelPushpin(2);
    EXPECT_EQ(m_player->GetPushpin(7), 1);
    EXPECT_EQ(Last().p1, 3);
    EXPECT_EQ(Last().p3, 3);  // entries used and free
    EXPECT_EQ(Last().body,
              kvtest::Bytes().u32(1).u32(PushpinHead(0, 2, 7)).u16(1).u16(2).u16('a').u16('b').u16(0).vec());

    EXPECT_EQ(Modi(PushpinRecord(1, u"xyz", 9, 5, 6)), 0);
    EXPECT_EQ(Last().p1, 1);
    EXPECT_EQ(Last().p3, 1);
    EXPECT_EQ(m_player->GetPushpin(9), 1);
    EXPECT_EQ(Last().body, kvtest::Bytes().u32(1).raw(PushpinRecord(1, u"xyz", 9, 5, 6).vec().data(), 16).vec());
    EXPECT_EQ(Modi(PushpinRecord(2, u"q", 9)), 3);
    EXPECT_EQ(Modi(PushpinRecord(1, std::u16string(30, u'q'), 9)), 2);
    EXPECT_EQ(m_player->GetPushpinList()[1].strText, u"xyz");
}

TEST_F(PlayerPushpinTest, FactionFields)
{
    m_player->SetFactionName(u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(std::u16string(m_player->GetFactionName()), u"abcdefghijklmnopqrs");
    m_player->SetFactionFlag(1);
    EXPECT_EQ(m_player->IsFactionMember(), 1);
    m_player->LookFactionList();
    ASSERT_EQ(m_host.PacksOf(13388).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13388)[0].p1, 0xFFFF);
    {
        CPersonStack current(m_player);
        m_world.Person()->OpenFactionList();
    }
    EXPECT_EQ(m_host.PacksOf(13388).size(), 2u);
    gFormulaParaSet.CreateFactionNeedItemID = -1;
    EXPECT_EQ(m_player->IsHaveCreateFactionItem(), 0);
}

class PlayerCupTest : public PlayerPushpinTest
{
protected:
    PlayerCupTest()
    {
        for (int i = 0; i < 16; ++i) gFormulaParaSet.m_n16Team[i] = 100 + i;
        for (int i = 0; i < 8; ++i) gFormulaParaSet.m_n8Team[i] = 100 + 2 * i;
        for (int i = 0; i < 4; ++i) gFormulaParaSet.m_n4Team[i] = 100 + 4 * i;
        gFormulaParaSet.m_n2Team[0] = 100;
        gFormulaParaSet.m_n2Team[1] = 108;
        gFormulaParaSet.ChampionTeam.ChampionTeam = 108;
    }
    std::vector<WORD> Rolls() const
    {
        std::vector<WORD> out;
        for (const auto& p : m_host.PacksOf(13372))
            if (p.body.size() >= 4) out.push_back(static_cast<WORD>(p.body[0] | p.body[1] << 8));
        return out;
    }
    CPersonStack m_current{m_player};
};

TEST_F(PlayerCupTest, SixteenPicksFillTheirRange)
{
    EXPECT_EQ(m_player->Set16Team(0, 16, 100), -1);
    EXPECT_EQ(m_player->Set16Team(-1, 3, 100), -1);
    EXPECT_EQ(m_player->Set16Team(3, 2, 100), 0);
    EXPECT_EQ(m_player->Set16Team(2, 3, 100), 100);
    EXPECT_EQ(m_player->Set16Team(2, 3, 100), -1);
    EXPECT_EQ(m_player->Set16Team(2, 3, 101), 101);
    EXPECT_EQ(m_player->Set16Team(2, 3, 102), 0);
    EXPECT_EQ(m_player->Set16Team(0, 15, 100), -1);
    EXPECT_EQ(m_player->Set16Team(0, 1, 100), 100);  // outside 2-3 the team may come again
    EXPECT_TRUE(m_player->IsChoice16Team(101));
    EXPECT_FALSE(m_player->IsChoice16Team(102));
    EXPECT_EQ(Rolls(), (std::vector<WORD>{55440, 55440, 55440}));
}

TEST_F(PlayerCupTest, LaterRoundsRefuseAPickedPair)
{
    EXPECT_EQ(m_player->Set8Team(102), 102);
    EXPECT_EQ(m_player->Set8Team(103), -1);  // 102's opponent
    EXPECT_EQ(Rolls(), (std::vector<WORD>{55440, 55445}));
    EXPECT_EQ(m_player->Set8Team(102), -1);
    EXPECT_EQ(m_player->Set8Team(105), 105);
    EXPECT_EQ(m_player->Set4Team(100), 100);
    EXPECT_EQ(m_player->Set4Team(102), -1);
    EXPECT_EQ(m_player->Set2Team(104), 104);
    EXPECT_EQ(m_player->Set2Team(100), -1);
    EXPECT_EQ(m_player->Set2Team(108), 108);
    EXPECT_EQ(m_player->Set2Team(112), -1);  // 108's opponent
    EXPECT_EQ(m_player->Set2Team(500), 0);   // no empty pick left
    EXPECT_TRUE(m_player->IsChoice8Team(105));
    EXPECT_TRUE(m_player->IsChoice4Team(100));
    EXPECT_TRUE(m_player->IsChoice2Team(108));

    EXPECT_EQ(m_player->SetChampion(108), 108);
    EXPECT_EQ(m_player->SetChampion(100), -1);
    const std::vector<WORD> rolls = Rolls();
    EXPECT_EQ(std::vector<WORD>(rolls.end() - 2, rolls.end()), (std::vector<WORD>{55443, 55442}));
    EXPECT_TRUE(m_player->IsChampion(108));
    EXPECT_EQ(m_player->GetChampion(), 1);
    EXPECT_EQ(m_player->Get8TeamGuess(), 1);  // 102 is among the last 8, 105 is not
    EXPECT_EQ(m_player->Get2TeamGuess(), 1);
}

TEST_F(PlayerCupTest, EmptyPicksMatchEmptyResults)
{
    for (int& team : gFormulaParaSet.m_n16Team) team = -1;
    EXPECT_EQ(m_player->Get16TeamGuess(), 256);
    gFormulaParaSet.ChampionTeam.ChampionTeam = 3;
    EXPECT_EQ(m_player->GetChampion(), 0);
}
}  // namespace
