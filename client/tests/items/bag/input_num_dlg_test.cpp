#include <gtest/gtest.h>

#include <string>

#include "client/items/bag/InputNumDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/tests/support/items_fixture.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysIme.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32ui/messages.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;

std::string AmountBytes(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

class InputNumDlgTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({1823, 26578, 26790, 26791, 30692}, {{5199, u"1"}, {64102, u"At most %s."}});
        kvtest::LayoutWriter writer;
        itemtest::AddNumInputLayout(writer);
        BuildUI(writer);
        m_savedStorage = gFormulaParaSet.MaxMoneyInStorage;
        m_savedPlayer = gFormulaParaSet.MaxMoneyInPlayer;
        gFormulaParaSet.MaxMoneyInStorage = 100000;
        gFormulaParaSet.MaxMoneyInPlayer = 50000;
        m_dlg = std::make_unique<CInputNumDlg>();
        ASSERT_EQ(CInputNumDlg::GetInstance(), m_dlg.get());
    }
    void TearDown() override
    {
        m_dlg.reset();
        gFormulaParaSet.MaxMoneyInStorage = m_savedStorage;
        gFormulaParaSet.MaxMoneyInPlayer = m_savedPlayer;
        ItemsFixture::TearDown();
    }
    std::u16string Title() { return m_dlg->GetLabel(4).GetCaption(); }

    std::unique_ptr<CInputNumDlg> m_dlg;
    DWORD m_savedStorage = 0;
    DWORD m_savedPlayer = 0;
};
}  // namespace

// Depositing clamps to the window's maximum and to what the depot may still hold (64-bit
// arithmetic); a depot already full sends nothing; Enter answers and both binders go.
TEST_F(InputNumDlgTest, DepotMoneyInAndOut)
{
    m_data->SetDepotMoney(100000 - 200);
    m_dlg->Open(Quillet_GetStringW(30692), 500, 1, 1000, CInputNumDlg::PURPOSE_DEPOT_IN);
    EXPECT_TRUE(m_dlg->IsRender());
    EXPECT_EQ(Title(), TextOf(30692));
    EXPECT_EQ(m_dlg->GetValue(), 500);
    Key(13);
    EXPECT_FALSE(m_dlg->IsRender());
    std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4261);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(sent[0].body, AmountBytes(200));
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(26790)});
    m_dlg->OnOK();  // the binder went with the answer
    EXPECT_TRUE(Sent().empty());

    m_data->SetDepotMoney(100000);  // full: the value ends at 0
    m_dlg->Open(u"", 700, 1, 1000, CInputNumDlg::PURPOSE_DEPOT_IN);
    Key(13);
    EXPECT_TRUE(Sent().empty());

    m_data->SetMoney(50000 - 50);
    m_dlg->Open(u"", 80, 1, 3000, CInputNumDlg::PURPOSE_DEPOT_OUT);
    m_dlg->OnOK();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[0].body, AmountBytes(50));
    EXPECT_EQ(BallTexts().back(), TextOf(26791));

    m_data->SetMoney(0);  // the window's maximum clamps first
    m_dlg->Open(u"", 900, 1, 3000, CInputNumDlg::PURPOSE_DEPOT_OUT);
    m_dlg->OnOK();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, AmountBytes(900));
}

// The opened window's box has the keyboard with its value selected: digits typed over it can be
// taken back with BackSpace, and a value beyond the most the window takes is held at that most
// and told in words.
TEST_F(InputNumDlgTest, ATypedAmountCanBeCorrectedAndOneBeyondTheMostIsToldInWords)
{
    CSysIme ime;
    m_data->SetMoney(0);
    m_dlg->Open(u"", 1, 1, 30, CInputNumDlg::PURPOSE_DEPOT_OUT);
    CUICtrlEditBox& box = m_dlg->GetEditBox(3);
    ASSERT_EQ(CUIWndBase::GetCurEditBox(), &box);
    for (const char16_t c : std::u16string(u"5\b3"))
        if (c == u'\b')
            box.KeyDown(DWORD{8});
        else
            box.SetWindowData(WM_CHAR, c);
    EXPECT_EQ(m_dlg->GetValue(), 3);
    EXPECT_TRUE(BallTexts().empty());
    box.SetWindowData(WM_CHAR, u'9');
    EXPECT_EQ(m_dlg->GetValue(), 30);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{u"At most 30."});
    Key(13);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, AmountBytes(30));
}

// Purpose 3 sends request 4321 with at most the money held, or refuses a value below 1.
TEST_F(InputNumDlgTest, MoneyRequest)
{
    m_data->SetMoney(300);
    m_dlg->Open(u"", 0, 0, 300, CInputNumDlg::PURPOSE_MONEY);
    m_dlg->OnOK();
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(Balls()[0].text, TextOf(26578));
    EXPECT_EQ(Balls()[0].data, 2u);
    EXPECT_EQ(std::u16string(m_dlg->GetEditBox(3).GetCaption()), u"1");  // text 5199

    m_dlg->Open(u"", 250, 0, 9999, CInputNumDlg::PURPOSE_MONEY);
    m_data->SetMoney(120);
    m_dlg->OnOK();
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4321);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].body, AmountBytes(120));
}

// Escape cancels: the stall's pending item comes back for purpose 7; a split of 0 cancels
// and moves nothing.
TEST_F(InputNumDlgTest, CancelAndSplit)
{
    CStallPrepareDlg stall;
    m_dlg->Open(u"", 5, 1, 10, CInputNumDlg::PURPOSE_STALL);
    Key(27);
    EXPECT_FALSE(m_dlg->IsRender());
    EXPECT_EQ(stall.GetPendingItem(), nullptr);  // the take-back ran with nothing pending
    m_dlg->OnCancel();                           // answered already: nothing bound

    SPDItem item;
    item.m_nContain = 5;
    m_dlg->OpenSplit(&item);
    EXPECT_EQ(Title(), TextOf(1823));
    EXPECT_EQ(m_dlg->GetMin(), 1);
    EXPECT_EQ(m_dlg->GetMax(), 5);
    m_dlg->GetEditBox(3).SetNumbRange(0, 5);
    m_dlg->GetEditBox(3).SetNumb(0);
    m_dlg->OnOK();
    EXPECT_FALSE(m_dlg->IsRender());
    EXPECT_TRUE(Sent().empty());
    m_dlg->OpenSplit(nullptr);
    EXPECT_FALSE(m_dlg->IsRender());

    item.m_nType = 5;
    item.m_nCanUnite = 1;
    item.GetCurPos().nPanel = 1;
    m_dlg->OpenSplit(&item);
    m_dlg->GetEditBox(3).SetNumb(3);  // part of the stack: a split request
    Key(13);
    EXPECT_FALSE(m_dlg->IsRender());
    EXPECT_EQ(Sent().size(), 1u);
}
