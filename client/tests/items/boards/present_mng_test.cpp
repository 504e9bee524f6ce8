#include "client/items/boards/PresentMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/notices/MsgBallClick.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/sys_msg_drain.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
using itemtest::TextOf;

std::vector<uint8_t> GiftWords(const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> out(words.size() * 4);
    if (!words.empty()) std::memcpy(out.data(), words.data(), out.size());
    return out;
}

// The names notice: kinds, lengths, then the names' characters.
std::vector<uint8_t> GiftNames(const std::vector<std::pair<uint32_t, std::u16string>>& names)
{
    std::vector<uint32_t> words;
    for (const auto& n : names) words.push_back(n.first);
    for (const auto& n : names) words.push_back(static_cast<uint32_t>(n.second.size()));
    std::vector<uint8_t> out = GiftWords(words);
    for (const auto& n : names)
        for (char16_t c : n.second)
            out.insert(out.end(), {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8)});
    return out;
}

class PresentMngTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({900, 32720, 38922});
        kvtest::LayoutWriter writer;
        itemtest::AddNumInputLayout(writer);
        BuildUI(writer);
    }
    void TearDown() override
    {
        hudtest::DrainSysMessages();
        ItemsFixture::TearDown();
    }
    // The gift list notice as the dispatcher hands it over.
    void List(const std::vector<uint32_t>& words, int count = -1)
    {
        const std::vector<uint8_t> bytes = GiftWords(words);
        m_gifts.ClearGifts();
        m_gifts.SetGiftList(count < 0 ? static_cast<int>(words.size() / 2) : count, bytes.data(),
                            static_cast<int>(bytes.size()));
        m_gifts.ShowGiftNotices();
    }
    // The link index of each ball (index 0 is kept as an empty link).
    std::vector<int> BallLinks() const
    {
        std::vector<int> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i)
        {
            const char16_t* link = b->m_strLink.GetString();
            out.push_back(link && link[0] ? static_cast<int>(link[0] | (link[1] << 16)) : 0);
        }
        return out;
    }
    static CUICtrlMessageBox* Box() { return CUIMessageBoxDlg::GetMessageBoxDlg()->GetLogicMessageBox(); }

    kvtest::ScopedTableLoad<CPromotionGiftSysData> m_table{g_PromotionGiftSysData, "7\t900\n"};
    CPresentMng m_gifts;
};

// Known kinds take their names from the gift table and show their balls; the unknown ones are
// asked for in one request, whose answer names every entry of the kind.
TEST_F(PresentMngTest, NamesFromTableAndServer)
{
    List({7, 31, 8, 32, 9, 33, 8, 34});
    const std::vector<hudtest::SSentInts> sent = hudtest::DrainSysMessageInts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4540);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].ints, (std::vector<int32_t>{8, 9, 8}));
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(Balls()[0].text, TextOf(900));
    EXPECT_EQ(Balls()[0].type, 9);
    EXPECT_EQ(Balls()[0].data, 19u);

    const std::vector<uint8_t> names = GiftNames({{8, u"Bo"}, {9, u"C"}, {5, u"none"}});
    m_gifts.AddGifts(3, names.data(), static_cast<int>(names.size()));
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(900), u"Bo", u"Bo", u"C"}));
    EXPECT_EQ(BallLinks(), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(m_gifts.GetGifts()[3].strName, u"Bo");

    // Every kind known: no request; an empty list shows nothing.
    List({7, 40});
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
    List({}, 0);
    EXPECT_TRUE(m_gifts.GetGifts().empty());
}

// Counts beyond the notice's bytes drop the notice and read nothing past it.
TEST_F(PresentMngTest, CountsCheckedAgainstLength)
{
    List({7, 31, 8}, 2);
    EXPECT_TRUE(m_gifts.GetGifts().empty());
    List({8, 31});
    hudtest::DrainSysMessages();
    std::vector<uint8_t> names = GiftNames({{8, u"Bo"}});
    names.pop_back();  // one byte short of the name
    m_gifts.AddGifts(1, names.data(), static_cast<int>(names.size()));
    m_gifts.AddGifts(2, names.data(), static_cast<int>(names.size()));
    m_gifts.AddGifts(1, nullptr, 8);
    EXPECT_EQ(m_gifts.GetGifts()[0].strName, u"");
    EXPECT_TRUE(Balls().empty());
}

// A click asks with the name and text 32720; OK takes the gift, Cancel shows its ball again;
// an index outside the list does nothing.
TEST_F(PresentMngTest, AskAcceptAndRefuse)
{
    List({7, 31, 7, 32});
    m_gifts.AskAcceptGift(5);
    EXPECT_EQ(CUIMessageBoxDlg::GetMessageBoxDlg()->GetMessageBoxNumb(), 0);
    // The ball of entry 1, clicked: its link names the entry.
    const CUICtrlMessageBallDesc* ball = m_balls->GetWaitBall(1);
    ASSERT_NE(ball, nullptr);
    OnMsgBallClick(2, 19, ball->m_strLink.GetString(), 2);
    EXPECT_EQ(m_gifts.GetChosenGift(), 1);
    EXPECT_EQ(std::u16string(Box()->GetLabel()->GetCaption()), TextOf(900) + u"\n\n" + TextOf(32720));
    Box()->KeyDown(13);
    const std::vector<hudtest::SSentInts> sent = hudtest::DrainSysMessageInts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4511);
    EXPECT_EQ(sent[0].ints, std::vector<int32_t>{32});

    const size_t before = Balls().size();
    m_gifts.AskAcceptGift(0);
    Box()->KeyDown(27);
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
    ASSERT_EQ(Balls().size(), before + 1);
    EXPECT_EQ(BallLinks().back(), 0);
}

// A result other than 0 shows the first entry of the gift id again; result 4 adds text 38922.
TEST_F(PresentMngTest, ResultShowsBallAgain)
{
    List({7, 31, 7, 31});
    const size_t before = Balls().size();
    m_gifts.RemoveGift(31, 0);
    EXPECT_EQ(Balls().size(), before);
    m_gifts.RemoveGift(31, 4);
    ASSERT_EQ(Balls().size(), before + 2);
    EXPECT_EQ(BallLinks()[before], 0);
    EXPECT_EQ(Balls().back().text, TextOf(38922));
    EXPECT_EQ(Balls().back().type, 0);
    EXPECT_EQ(m_gifts.GetGifts().size(), 2u);
}
}  // namespace
