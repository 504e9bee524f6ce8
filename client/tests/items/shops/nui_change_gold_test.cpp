#include "client/items/shops/NUIChangeGold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/tests/items/shops/gameshop_fixture.h"
#include "client/tests/support/bag_layout.h"
#include "ui/controls/UICtrlEditBox.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;

class ChangeGold : public shoptest::GameShopFixture
{
};
}  // namespace

TEST_F(ChangeGold, AmountWithinTheThirdBalance)
{
    m_shop->SetBalance(1000, 0, 300);
    m_shop->ShowWindow(1);
    Sent();
    bagtest::ClickControl(*m_shop, 101);
    ASSERT_EQ(m_gold->IsShown(), 1);
    std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4215);
    EXPECT_EQ(sent[0].p1, 83);
    EXPECT_EQ(m_shop->IsActive(), 0);
    m_gold->RefreshAmount();
    EXPECT_EQ(std::u16string(m_gold->GetChild(8)->GetCaption()), u"300");

    m_shop->GetPage(0)[0].wQuantity = 1;
    bagtest::ClickControl(*m_shop, 35);  // ignored while the exchange shows
    EXPECT_EQ(Goods(0, 0).wQuantity, 1);

    CUICtrlEditBox& edit = m_gold->GetEditBox(7);
    // Refused with words: more than the balance, or nothing.
    for (int64_t refused : {int64_t{301}, int64_t{0}, int64_t{-5}})
    {
        edit.SetNumb(refused);
        bagtest::ClickControl(*m_gold, 6);
        EXPECT_TRUE(Sent().empty()) << refused;
        const std::vector<std::u16string> words = BallTexts();
        EXPECT_NE(std::find(words.begin(), words.end(), refused > 0 ? u"At most 300." : TextOf(26578)), words.end())
            << refused;
        if (refused > 0)
        {
            EXPECT_EQ(edit.GetNumbINT64(), refused);  // kept for the player to mend
        }
    }
    edit.SetNumb(300);
    bagtest::ClickControl(*m_gold, 6);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4938);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].body, std::string("\x2C\x01\x00\x00", 4));
    EXPECT_EQ(edit.GetNumbINT64(), 0);

    // The answer's balances tell the exchange in words, once; a later notice alone says nothing.
    const size_t balls = BallTexts().size();
    m_shop->SetBalance(1000, 300, 0);
    ASSERT_EQ(BallTexts().size(), balls + 1);
    EXPECT_NE(BallTexts().back().find(u"300"), std::u16string::npos);
    m_shop->SetBalance(1000, 300, 0);
    EXPECT_EQ(BallTexts().size(), balls + 1);
    // An exchange the server did not make is told too.
    m_shop->SetBalance(1000, 300, 50);
    edit.SetNumb(50);
    bagtest::ClickControl(*m_gold, 6);
    m_shop->SetBalance(1000, 300, 50);
    ASSERT_EQ(BallTexts().size(), balls + 2);
    EXPECT_EQ(BallTexts().back().find(u"50"), std::u16string::npos);

    bagtest::ClickControl(*m_gold, 5);
    EXPECT_EQ(m_gold->IsShown(), 0);
    EXPECT_EQ(m_shop->IsActive(), 1);
    m_shop->ShowWindow(0);  // the shop closing hides the exchange too
    EXPECT_EQ(m_gold->IsShown(), 0);
}

// The pack layout: sorted by width x (height + 1), stable; each placed where the layout stays
// nearest a square.