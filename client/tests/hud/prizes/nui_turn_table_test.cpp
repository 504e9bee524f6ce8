#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "client/hud/prizes/NUITurnTable.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "testing/time_zone_guard.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
// "NUI_ZhuanPan_Dlg": pictures 0-48 (0 the back, 1-16 the wheel, 17-32 the marks, 33 the
// prize, 34-48 the list), labels 51-67 and 69, buttons 49, 50 and 68.
void AddTurnTableLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(itemtest::kLayoutLabel);
    const uint32_t button = writer.AddClass(itemtest::kLayoutButton);
    const uint32_t pic = writer.AddClass(12, {0});
    kvtest::LayoutDialog d;
    d.name = "NUI_ZhuanPan_Dlg";
    d.width = 500;
    d.height = 400;
    for (int i = 0; i <= 69; ++i)
    {
        const bool isButton = i == 49 || i == 50 || i == 68;
        const uint32_t kind = isButton ? button : i <= 48 ? pic : label;
        d.ctrls.push_back({kind, 30, 20, 0, 0, 10 + 40 * (i % 10), 10 + 30 * (i / 10), "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
}

std::vector<uint8_t> Ids(int count, uint32_t first)
{
    std::vector<uint8_t> out(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
    {
        const uint32_t id = first + static_cast<uint32_t>(i);
        std::memcpy(out.data() + 4 * i, &id, 4);
    }
    return out;
}

class TurnTable : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_saved = gFormulaParaSet;
        gFormulaParaSet.LetteryItemID = 450001;
        gFormulaParaSet.LetteryNeedMomey = 100;
        kvtest::LayoutWriter writer;
        AddTurnTableLayout(writer);
        BuildUI(writer);
        m_data->SetNumBagInHand(1);
        ASSERT_EQ(m_dlg.InitDialog(), 1);
        m_clock.SetTickCount(5000000);
    }
    void TearDown() override
    {
        gFormulaParaSet = m_saved;
        ItemsFixture::TearDown();
    }
    // The table answering a show that asked for it.
    void Table(int count, int bytes)
    {
        if (!m_dlg.IsTableAsked())
        {
            m_dlg.ShowWindow(1);
            Requests();
        }
        std::vector<uint8_t> body = Ids(bytes / 4, 900001);
        body.resize(static_cast<size_t>(bytes));
        OnTurnTableNotice(0, count, 0, body.empty() ? nullptr : body.data(), bytes, nullptr);
    }
    void Frame()
    {
        m_clock.Advance(10);
        m_dlg.Render(0, 0);
    }
    // The 4602 requests since the last call as (p1, p2).
    std::vector<std::pair<int, int>> Requests()
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : Sent())
            if (r.id == 4602 && r.p3 == 0xFFFF && r.body.empty()) out.push_back({r.p1, r.p2});
        return out;
    }
    std::u16string LastRoll() const
    {
        const char16_t* text = m_data->GetLastRollText();
        return text ? text : u"";
    }
    std::u16string BoxText()
    {
        return CUIMessageBoxDlg::GetMessageBoxDlg()->GetLogicMessageBox()->GetLabel()->GetLabelString().GetString();
    }
    void PressOK() { CUIMessageBoxDlg::GetMessageBoxDlg()->GetLogicMessageBox()->KeyDown(13); }
    int TurnEnabled() { return m_dlg.GetButton(CNUITurnTable::kButtonTurn).IsDisableWindow() ? 0 : 1; }

    plat::TestClock m_clock;
    SFormulaParameter m_saved;
    CNUITurnTable m_dlg;
};

using P = std::pair<int, int>;

// Showing without a table asks for it; the table lists at most 15 goods, and a count that
// does not fit the body is refused whole.
TEST_F(TurnTable, TableListsAtMostFifteenAndRefusesALongCount)
{
    m_dlg.ShowWindow(1);
    EXPECT_EQ(Requests(), std::vector<P>{P(0, 0xFFFF)});
    struct Case
    {
        int count, bytes;
        size_t goods;
        int listed;
    };
    for (const Case& c :
         {Case{20, 80, 20, 15}, Case{3, 12, 3, 3}, Case{0, 0, 0, 0}, Case{5, 12, 0, 0}, Case{0x7FFF, 8, 0, 0}})
    {
        Table(c.count, c.bytes);
        const bool refused = c.count * 4 > c.bytes;
        EXPECT_EQ(m_dlg.HasTable(), refused ? 0 : 1) << c.count;
        EXPECT_EQ(m_dlg.GetGoods().size(), c.goods) << c.count;
        int listed = 0;
        for (int i = 0; i < CNUITurnTable::kListSize; ++i) listed += m_dlg.GetListPic(i).GetItem() != nullptr;
        EXPECT_EQ(listed, c.listed) << c.count;
        EXPECT_EQ(m_dlg.IsShown(), refused ? 0 : 1) << c.count;
        if (c.listed)
        {
            EXPECT_EQ(m_dlg.GetListPic(0).GetItem()->GetExcelID(), 900001u);
        }
        m_dlg.ShowWindow(0);
        Requests();
    }
}

// A table or a prize nobody asked for changes nothing: the table only answers a show without
// one, the prize only the wheel's stop, and a hide ends both asks.
TEST_F(TurnTable, TablesAndPrizesNobodyAskedForAreRefused)
{
    const std::vector<uint8_t> goods = Ids(2, 900001);
    OnTurnTableNotice(0, 2, 0, goods.data(), 8, nullptr);
    EXPECT_EQ(m_dlg.HasTable(), 0);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    const std::vector<uint8_t> prize = Ids(1, 910001);
    OnTurnTableNotice(1, 0, 0, prize.data(), 4, nullptr);
    EXPECT_EQ(m_dlg.GetPrize(), nullptr);

    // Asked and answered once: a second table is refused, and so is a prize before the stop.
    Table(2, 8);
    ASSERT_EQ(m_dlg.IsShown(), 1);
    const std::vector<uint8_t> other = Ids(3, 920001);
    OnTurnTableNotice(0, 3, 0, other.data(), 12, nullptr);
    EXPECT_EQ(m_dlg.GetGoods().size(), 2u);
    OnTurnTableNotice(1, 0, 0, prize.data(), 4, nullptr);
    EXPECT_EQ(m_dlg.GetPrize(), nullptr);
    m_data->SetMoneyPoint(500);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    OnTurnTableNotice(1, 0, 0, prize.data(), 4, nullptr);
    EXPECT_EQ(m_dlg.GetPrize(), nullptr);  // still spinning
    while (m_dlg.IsSpinning()) Frame();
    OnTurnTableNotice(1, 0, 0, prize.data(), 4, nullptr);
    ASSERT_NE(m_dlg.GetPrize(), nullptr);
    OnTurnTableNotice(1, 0, 0, Ids(1, 930001).data(), 4, nullptr);
    EXPECT_EQ(m_dlg.GetPrize()->GetExcelID(), 910001u);  // one prize a stop

    m_dlg.ShowWindow(0);
    OnTurnTableNotice(0, 2, 0, goods.data(), 8, nullptr);
    EXPECT_EQ(m_dlg.IsShown(), 0);
}

// The closing questions ask OK or Cancel; Cancel leaves the wheel open as it was.
TEST_F(TurnTable, ClosingQuestionsCanBeAnsweredNo)
{
    Table(2, 8);
    for (const bool pending : {false, true})
    {
        SCOPED_TRACE(pending);
        if (pending)
        {
            m_data->SetMoneyPoint(500);
            hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
            while (m_dlg.IsSpinning()) Frame();
        }
        Requests();
        hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonClose, 1);
        CUICtrlMessageBox* box = CUIMessageBoxDlg::GetMessageBoxDlg()->GetLogicMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(BoxText(), pending ? u"还有礼品没领取，确定领取" : u"确定关闭转盘");
        EXPECT_EQ(box->IsCancelShown(), 1);
        box->KeyDown(27);  // Cancel
        EXPECT_EQ(m_dlg.IsShown(), 1);
        EXPECT_EQ(m_dlg.HasTable(), 1);
        EXPECT_EQ(m_dlg.IsPrizePending(), pending ? 1 : 0);
        EXPECT_TRUE(Requests().empty());
    }
}

// The target is rand() x 16 / 32767, truncated; rand() at 32767 gives 0.
TEST_F(TurnTable, TargetFromTheGenerator)
{
    unsigned top = 1;
    for (;; ++top)
    {
        msvc_srand(top);
        if (msvc_rand() == 32767) break;
    }
    for (unsigned seed : {1u, 77u, top})
    {
        msvc_srand(seed);
        const int draw = msvc_rand();
        msvc_srand(seed);
        Table(2, 8);
        EXPECT_EQ(m_dlg.GetTarget(), draw == 32767 ? 0 : draw * 16 / 32767) << seed;
        m_dlg.ShowWindow(0);
    }
}

// Paying: a ticket first, else points strictly above the cost, else the roll message and
// nothing sent. The spin accelerates by 5 ms a step to 0, runs from 3 s, slows from 8 s and
// stops on its second arrival at the target, then asks for the prize.
TEST_F(TurnTable, PaysAndSpinsToTheTarget)
{
    msvc_srand(3);
    Table(4, 16);
    Requests();
    m_data->SetMoneyPoint(100);  // exactly the cost: not enough
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    EXPECT_EQ(LastRoll(), u"对不起，物品没有，点卡也不足!!!");
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(TurnEnabled(), 1);
    EXPECT_EQ(m_dlg.IsSpinning(), 0);

    m_data->SetMoneyPoint(101);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    EXPECT_EQ(Requests(), std::vector<P>{P(6, 0)});
    EXPECT_EQ(m_dlg.IsSpinning(), 1);
    EXPECT_EQ(TurnEnabled(), 0);

    std::vector<DWORD> intervals;
    int arrivals = 0, frames = 0, elapsed = 0;
    while (m_dlg.IsSpinning() && frames++ < 3000)
    {
        const int before = m_dlg.GetPosition();
        Frame();
        elapsed += 10;
        if (m_dlg.GetPhase() == 0 && (intervals.empty() || intervals.back() != m_dlg.GetInterval()))
            intervals.push_back(m_dlg.GetInterval());
        if (elapsed <= 3000)
        {
            EXPECT_EQ(m_dlg.GetPhase(), 0) << elapsed;
        }
        if (elapsed > 3000 && elapsed < 8000)
        {
            EXPECT_EQ(m_dlg.GetPhase(), 1) << elapsed;
        }
        if (elapsed >= 8000)
        {
            EXPECT_EQ(m_dlg.GetPhase(), 2);
            if (before != m_dlg.GetPosition() && m_dlg.GetPosition() == m_dlg.GetTarget()) ++arrivals;
        }
    }
    std::vector<DWORD> expected;
    for (int v = 150; v >= 0; v -= 5) expected.push_back(static_cast<DWORD>(v));
    EXPECT_EQ(intervals, expected);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(m_dlg.GetPosition(), m_dlg.GetTarget());
    EXPECT_EQ(Requests(), std::vector<P>{P(1, 0xFFFF)});
    EXPECT_EQ(m_dlg.IsPrizePending(), 1);
    EXPECT_EQ(m_dlg.GetChild(CNUITurnTable::kButtonClaim)->IsRender(), 1);

    // A ticket pays before points.
    m_dlg.Claim();
    Requests();
    SPDItem ticket;
    ticket.SetType(0);
    ticket.m_dwExcelID = 450001;
    ticket.m_nKVID = 77;
    ticket.SetContain(1);
    ticket.GetCurPos().nPanel = 1;
    ASSERT_EQ(m_data->InsertItem(&ticket), S_OK);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    EXPECT_EQ(Requests(), std::vector<P>{P(6, 1)});
    EXPECT_EQ(m_dlg.GetPayMode(), 1);
}

// Space slows the wheel down at once, even in its first 3 seconds.
TEST_F(TurnTable, SpaceSlowsDownAtOnce)
{
    Table(2, 8);
    m_data->SetMoneyPoint(500);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    for (int i = 0; i < 20; ++i) Frame();
    m_dlg.KeyDown(32);
    EXPECT_EQ(m_dlg.GetPhase(), 2);
    int frames = 0;
    while (m_dlg.IsSpinning() && frames++ < 2000) Frame();
    EXPECT_LT(frames * 10, 8000);
    EXPECT_EQ(m_dlg.GetPosition(), m_dlg.GetTarget());
}

// Turn clicks within 5 seconds of a paid turn are ignored, measured on the monotonic clock:
// a turn just before the hour and a click 12 seconds later, past the hour, goes on.
TEST_F(TurnTable, TurnGuardHoldsAcrossTheHour)
{
    kvtest::TimeZoneGuard zone("UTC");
    std::tm at{};
    at.tm_year = 126;
    at.tm_mon = 5;
    at.tm_mday = 1;
    at.tm_hour = 10;
    at.tm_min = 59;
    at.tm_sec = 58;
    m_clock.SetTime(timegm(&at));
    Table(2, 8);
    m_data->SetMoneyPoint(500);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    EXPECT_EQ(Requests(), std::vector<P>{P(6, 0)});
    m_clock.Advance(5000);
    m_dlg.GetButton(CNUITurnTable::kButtonTurn).DisableWindow(0);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(TurnEnabled(), 0);
    m_clock.Advance(7000);  // 11:00:10
    m_dlg.GetButton(CNUITurnTable::kButtonTurn).DisableWindow(0);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    EXPECT_EQ(Requests(), std::vector<P>{P(6, 0)});
}

// Claiming needs a paid turn; it frees the prize, asks the server and lets the wheel turn
// again. A prize notice needs its id; the close button asks first.
TEST_F(TurnTable, ClaimAndClose)
{
    Table(2, 8);
    Requests();
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonClaim, 1);
    EXPECT_EQ(BoxText(), u"您还没有开始转动!!!");
    PressOK();
    EXPECT_TRUE(Requests().empty());

    m_data->SetMoneyPoint(500);
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    while (m_dlg.IsSpinning()) Frame();
    Requests();
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonClose, 1);
    EXPECT_EQ(BoxText(), u"还有礼品没领取，确定领取");
    PressOK();
    EXPECT_EQ(Requests(), std::vector<P>{P(2, 0xFFFF)});
    EXPECT_EQ(m_dlg.IsTurned(), 0);
    EXPECT_EQ(m_dlg.IsPrizePending(), 0);
    EXPECT_EQ(TurnEnabled(), 1);

    // The prize notice needs its id. A prize that finds no room in the bag is kept, with the
    // roll message and a box whose OK lets the wheel turn again.
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonTurn, 1);
    while (m_dlg.IsSpinning()) Frame();
    const std::vector<uint8_t> shortId = {1, 2};
    OnTurnTableNotice(1, 0, 0, shortId.data(), 2, nullptr);
    EXPECT_EQ(m_dlg.GetPrize(), nullptr);
    const std::vector<uint8_t> prize = Ids(1, 910001);  // no row: no size, no room
    OnTurnTableNotice(1, 0, 0, prize.data(), 4, nullptr);
    ASSERT_NE(m_dlg.GetPrize(), nullptr);
    EXPECT_EQ(m_dlg.GetPrize()->GetExcelID(), 910001u);
    EXPECT_EQ(m_dlg.GetPrizePic().GetItem(), m_dlg.GetPrize());
    Requests();
    hudtest::ClickOn(m_dlg, CNUITurnTable::kButtonClaim, 1);
    EXPECT_EQ(LastRoll(), u"背包已满，先清理背包后再进行！");
    EXPECT_EQ(BoxText(), u"清理背包");
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(TurnEnabled(), 0);
    PressOK();
    EXPECT_EQ(TurnEnabled(), 1);
    EXPECT_NE(m_dlg.GetPrize(), nullptr);

    // Closing frees everything.
    m_dlg.ShowWindow(0);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_EQ(m_dlg.HasTable(), 0);
    EXPECT_EQ(m_dlg.GetPrize(), nullptr);
    EXPECT_EQ(m_dlg.GetPrizePic().GetItem(), nullptr);
    EXPECT_TRUE(m_dlg.GetGoods().empty());
    m_dlg.ShowWindow(1);
    EXPECT_EQ(Requests(), std::vector<P>{P(0, 0xFFFF)});
}
}  // namespace
