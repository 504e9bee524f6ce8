#include "client/items/boards/NUIHuangBang.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/board_layouts.h"
#include "client/tests/support/items_fixture.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
using itemtest::TextOf;

std::vector<uint8_t> TalkWords(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out(words.size() * 4);
    std::memcpy(out.data(), std::data(words), out.size());
    return out;
}

class HuangBangTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({80, 3001, 3002});
        kvtest::LayoutWriter writer;
        boardtest::AddBoardDialog(
            writer, "NUI_HuangBang", 6,
            {{CNUIHuangBang::kButtonB, boardtest::kButton}, {CNUIHuangBang::kButtonA, boardtest::kButton}});
        BuildUI(writer);
        ASSERT_EQ(m_board.Create(), 1);
        ASSERT_EQ(m_board.IsShown(), 0);
    }
    void TearDown() override
    {
        g_pTalkDialog = nullptr;
        ItemsFixture::TearDown();
    }
    static void Talk(const std::vector<uint8_t>& data)
    {
        PlayerDataMsgCallBack(13019, 3, 0, 0, data.data(), static_cast<int>(data.size()), nullptr);
    }
    CUICtrlButton& Button(DWORD id) { return m_board.GetButton(id); }

    CNUIHuangBang m_board;
};

// The talk shows the text and the buttons of its variant; an answer sends its id and hides.
TEST_F(HuangBangTest, VariantsPlaceTheButtonsAndAnswersGoBack)
{
    Talk(TalkWords({77, 0, 80, 11458, 3001, 3002}));
    EXPECT_EQ(g_pTalkDialog, &m_board);
    ASSERT_EQ(m_board.IsShown(), 1);
    CUICtrlLabel& text = m_board.GetLabel(CNUIHuangBang::kText);
    EXPECT_EQ(std::u16string(text.GetCaption()), u"   " + TextOf(80));
    EXPECT_EQ(text.IsVerticalCenter(), 0);
    EXPECT_EQ(Button(CNUIHuangBang::kButtonA).GetX(), 92);
    EXPECT_EQ(Button(CNUIHuangBang::kButtonB).GetX(), 209);
    EXPECT_EQ(Button(CNUIHuangBang::kButtonB).GetY(), 365);
    EXPECT_EQ(std::u16string(Button(CNUIHuangBang::kButtonA).GetCaption()), TextOf(3002));

    bagtest::ClickControl(m_board, CNUIHuangBang::kButtonA);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4277);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    uint32_t answer = 0;
    std::memcpy(&answer, sent[0].body.data(), 4);
    EXPECT_EQ(answer, 3002u);
    EXPECT_EQ(m_board.IsShown(), 0);

    Talk(TalkWords({77, 0, 80, 11456, 3001, 3002}));
    EXPECT_EQ(Button(CNUIHuangBang::kButtonA).IsRender(), 0);
    EXPECT_EQ(Button(CNUIHuangBang::kButtonB).GetX(), 144);
    // A short talk keeps the answers it cannot read; a variant past 11458 keeps the buttons.
    Talk(TalkWords({77, 0, 80, 11460}));
    EXPECT_EQ(m_board.GetAnswer(CNUIHuangBang::kButtonB), 3001u);
    EXPECT_EQ(Button(CNUIHuangBang::kButtonB).GetX(), 144);

    m_board.SendEndInquiry();
    EXPECT_EQ(m_board.IsShown(), 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4273);

    // The talk's clear hides the board itself.
    Talk(TalkWords({77, 0, 80, 11456, 3001, 3002}));
    ASSERT_EQ(m_board.IsRender(), 1);
    PlayerDataMsgCallBack(13017, 0, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(m_board.IsRender(), 0);
    EXPECT_TRUE(Sent().empty());
}
}  // namespace
