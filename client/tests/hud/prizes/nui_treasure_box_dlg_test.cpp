#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/records/StoreBoxRecords.h"
#include "client/common/RandomInt.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/items/bag/NUIItem.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
using itemtest::TextOf;

// "NUI_TreasureBox_Dlg_1": 0 background, 1-13 the slots, 14 and 15 buttons, 16 the auto mark
// at (300, 10), 17-19 labels.
void AddTreasureBoxLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(itemtest::kLayoutLabel);
    const uint32_t button = writer.AddClass(itemtest::kLayoutButton);
    const uint32_t pic = writer.AddClass(12, {0});
    kvtest::LayoutDialog d;
    d.name = "NUI_TreasureBox_Dlg_1";
    d.width = 400;
    d.height = 300;
    d.ctrls.push_back({label, 20, 10, 0, 0, 0, 0, "bk"});
    for (int i = 1; i <= 13; ++i) d.ctrls.push_back({pic, 32, 32, 0, 0, 40 * (i % 8), 40 + 40 * (i / 8), "s"});
    d.ctrls.push_back({button, 60, 16, 0, 0, 100, 200, "start"});
    d.ctrls.push_back({button, 60, 16, 0, 0, 200, 200, "exit"});
    d.ctrls.push_back({pic, 20, 20, 0, 0, 300, 10, "auto"});
    for (int i = 17; i <= 19; ++i) d.ctrls.push_back({label, 80, 16, 0, 0, 10, 240 + 16 * (i - 17), "l"});
    writer.AddDialog(d);
}

// A seed whose goods draw puts the prize into `prize` (the second draw).
unsigned SeedForPrize(int prize)
{
    for (unsigned seed = 1;; ++seed)
    {
        msvc_srand(seed);
        RandomInt(0, 11);
        if (RandomInt(0, 11) == prize) return seed;
    }
}

class TreasureBox : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({45167, 45218, 45228, 45230, 45231, 45232, 45233, 45234, 45243, 45244, 45246});
        kvtest::LayoutWriter writer;
        AddTreasureBoxLayout(writer);
        bagtest::AddBagLayout(writer);
        BuildUI(writer);
        ASSERT_EQ(m_dlg.InitDialog(0), 1);
        m_clock.SetTickCount(1000000);
    }

    // Goods with `others` further ids (900001, ...) and a prize of 800001; 7 boxes today.
    void Fill(int others, unsigned seed = 1)
    {
        STOC_CStoreBoxGoods goods;
        goods.sGoodsA.sItemInfo.dwExcelID = 700001;
        goods.sGoodsB.sItemInfo.dwExcelID = 800001;
        goods.dwValue1 = 7;
        for (int i = 0; i < others; ++i) goods.vecValue.push_back(900001 + static_cast<DWORD>(i));
        msvc_srand(seed);
        OnTreasureBoxNotice(goods);
        const uint16_t shown[4] = {13793, 1, 0, 0};
        m_dlg.OpenBox(shown);
    }
    // One frame 10 ms after the last.
    void Frame()
    {
        m_clock.Advance(10);
        m_dlg.Render(0, 0);
    }
    void Notice(uint16_t id, uint16_t p1, uint16_t p2)
    {
        const uint16_t record[4] = {id, p1, p2, 0};
        m_dlg.OpenBox(record);
    }
    int Count(WORD id)
    {
        int n = 0;
        for (const auto& r : Sent()) n += r.id == id && r.p1 == 0xFFFF && r.p2 == 0xFFFF && r.p3 == 0xFFFF;
        return n;
    }
    // A fresh ball manager: equal texts would merge with the balls before.
    void FreshBalls()
    {
        m_balls = std::make_unique<CUIMessageBallMng>();
        CUIMessageBallMng::s_pMsgBallDlg = m_balls.get();
    }
    std::u16string Caption(int button) { return m_dlg.GetButton(static_cast<DWORD>(button)).GetCaption(); }
    std::u16string LabelText(int label)
    {
        return m_dlg.GetLabel(static_cast<DWORD>(label)).GetLabelString().GetString();
    }

    plat::TestClock m_clock;
    CNUITreasureBoxDlg m_dlg;
    // A box whose name is text 45244.
    static constexpr DWORD kNamedBox = 440900;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items{
        g_ItemTable,
        kvtest::TableRow(40, {{1, "440900"}, {2, "45244"}}) + kvtest::TableRow(40, {{1, "440901"}, {2, "45228"}})};
};

// The ring takes the prize at its slot and at most 11 other goods in the slots from 0 on;
// the box goes into the middle record and the labels name the count of today. The prize
// slot shows its item even when it lies past the slots of the other goods.
TEST_F(TreasureBox, FillsTheRingFromTheGoods)
{
    struct Case
    {
        int others, filled;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{11, 12}, Case{15, 12}})
    {
        Fill(c.others, SeedForPrize(7));
        int filled = 0;
        for (int i = 0; i < CNUITreasureBoxDlg::kRingSlots; ++i) filled += m_dlg.IsFilled(i);
        EXPECT_EQ(filled, c.filled) << c.others;
        EXPECT_EQ(m_dlg.GetGoodsCount(), std::min(c.others, 11));
        EXPECT_EQ(m_dlg.GetSlotItem(m_dlg.GetPrizeSlot()).GetExcelID(), 800001u);
        EXPECT_EQ(m_dlg.GetSlotItem(CNUITreasureBoxDlg::kMiddleSlot).GetExcelID(), 700001u);
        EXPECT_EQ(m_dlg.GetOpenedToday(), 7u);
        EXPECT_EQ((m_dlg.GetPrizeSlot() + 9) % 12 == m_dlg.GetSlowSlot() ||
                      (m_dlg.GetPrizeSlot() + 10) % 12 == m_dlg.GetSlowSlot() ||
                      (m_dlg.GetPrizeSlot() + 11) % 12 == m_dlg.GetSlowSlot(),
                  true);
        // Goods of the list in order, skipping the prize.
        DWORD next = 900001;
        for (int i = 0; i < CNUITreasureBoxDlg::kRingSlots; ++i)
            if (m_dlg.IsFilled(i) && i != m_dlg.GetPrizeSlot())
            {
                EXPECT_EQ(m_dlg.GetSlotItem(i).GetExcelID(), next++);
            }
        EXPECT_EQ(m_dlg.IsShown(), 1);
        EXPECT_EQ(hudtest::Shown(m_dlg), 1);
        EXPECT_EQ(m_dlg.GetButton(CNUITreasureBoxDlg::kButtonStart).IsActive(), 1);
        EXPECT_EQ(m_dlg.GetSlot(m_dlg.GetPrizeSlot()).m_bGlow, 1u);
        // The prize shows even when it lies past the other goods.
        EXPECT_EQ(m_dlg.GetSlot(7).GetItem(), &m_dlg.GetSlotItem(7));
        EXPECT_EQ(LabelText(CNUITreasureBoxDlg::kLabelToday), u"");  // no box item named yet
        m_dlg.ShowWindow(0);
        EXPECT_EQ(m_dlg.GetGoodsCount(), 0);
        EXPECT_EQ(m_dlg.IsFilled(m_dlg.GetPrizeSlot()), 0);
    }
    m_dlg.SetOpening(1, 700001);
    Fill(2);
    EXPECT_EQ(m_dlg.GetOpeningBox(), 700001u);
    EXPECT_EQ(LabelText(CNUITreasureBoxDlg::kLabelToday), u"今日已开宝箱");
    EXPECT_EQ(LabelText(CNUITreasureBoxDlg::kLabelCount), u"7个");
}

// The spin: 150 ms, 10 ms faster per step, then one slot a frame; after 4 s at the slow-down
// slot it slows by 25 ms a step up to 600 ms and stops one slot past the prize after two
// laps. The prize moves into the middle and is claimed once.
TEST_F(TreasureBox, SpinsAndStopsOnePastThePrize)
{
    for (int prize : {4, 11})
    {
        Fill(11, SeedForPrize(prize));
        ASSERT_EQ(m_dlg.GetPrizeSlot(), prize);
        Sent();
        hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonStart, 1);
        EXPECT_EQ(m_dlg.IsSpinning(), 1);
        EXPECT_EQ(Caption(CNUITreasureBoxDlg::kButtonStart), u"停止猜宝");
        EXPECT_EQ(m_dlg.GetButton(CNUITreasureBoxDlg::kButtonExit).IsActive(), 0);
        hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonExit, 1);  // ignored while spinning
        EXPECT_TRUE(Sent().empty());

        std::vector<DWORD> accelerating, slowing;
        DWORD lastInterval = m_dlg.GetInterval();
        int elapsed = 0, decelAt = -1, laps = 0, frames = 0;
        while (m_dlg.IsSpinning() && frames++ < 5000)
        {
            const int before = m_dlg.GetCurrentSlot();
            const auto phase = m_dlg.GetPhase();
            Frame();
            elapsed += 10;
            if (phase == CNUITreasureBoxDlg::kPhaseAccelerate && m_dlg.GetInterval() != lastInterval)
                accelerating.push_back(m_dlg.GetInterval());
            lastInterval = m_dlg.GetInterval();
            if (phase != CNUITreasureBoxDlg::kPhaseDecelerate &&
                (m_dlg.GetPhase() == CNUITreasureBoxDlg::kPhaseDecelerate || !m_dlg.IsSpinning()))
            {
                decelAt = elapsed;
                EXPECT_EQ(before, m_dlg.GetSlowSlot());
            }
            if (m_dlg.GetPhase() == CNUITreasureBoxDlg::kPhaseDecelerate || !m_dlg.IsSpinning())
            {
                if (slowing.empty() || slowing.back() != m_dlg.GetInterval()) slowing.push_back(m_dlg.GetInterval());
                if (before != m_dlg.GetCurrentSlot() && m_dlg.GetCurrentSlot() == (prize + 1) % 12) ++laps;
            }
        }
        ASSERT_EQ(m_dlg.IsSpinning(), 0);
        std::vector<DWORD> expected;
        for (DWORD v = 140; v > 0; v -= 10) expected.push_back(v);
        expected.push_back(0);
        EXPECT_EQ(accelerating, expected);
        EXPECT_GE(decelAt, 4000);
        ASSERT_FALSE(slowing.empty());
        EXPECT_EQ(slowing.front(), 25u);
        for (size_t i = 1; i < slowing.size(); ++i) EXPECT_EQ(slowing[i], std::min<DWORD>(slowing[i - 1] + 25, 600));
        EXPECT_LE(slowing.back(), 600u);
        EXPECT_EQ(laps, 2);
        EXPECT_EQ(m_dlg.GetCurrentSlot(), (prize + 1) % 12);
        EXPECT_EQ(m_dlg.IsFinished(), 1);
        EXPECT_EQ(m_dlg.GetSlot(prize).m_bFlare, 1u);
        EXPECT_EQ(m_dlg.GetSlot(prize).m_bPathLight, 1u);
        EXPECT_EQ(m_dlg.GetSlot(CNUITreasureBoxDlg::kMiddleSlot).GetItem(), &m_dlg.GetSlotItem(prize));
        EXPECT_EQ(m_dlg.IsMiddleShown(), 1);
        EXPECT_EQ(Caption(CNUITreasureBoxDlg::kButtonStart), u"领取宝物");
        EXPECT_EQ(m_dlg.GetButton(CNUITreasureBoxDlg::kButtonExit).IsActive(), 1);

        // Exit after the prize claims it; a second claim sends nothing.
        hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonExit, 1);
        hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonStart, 1);
        EXPECT_EQ(Count(4563), 1);
        EXPECT_EQ(m_dlg.IsClaimSent(), 1);
        m_dlg.ShowWindow(0);
    }
}

// A stop request slows the wheel before 4 s, but only from the slow-down slot.
TEST_F(TreasureBox, StopRequestActsOnlyAtTheSlowDownSlot)
{
    Fill(11, 3);
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonStart, 1);
    for (int i = 0; i < 20; ++i) Frame();
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonStart, 1);
    EXPECT_EQ(m_dlg.GetPhase() == CNUITreasureBoxDlg::kPhaseDecelerate, m_dlg.GetCurrentSlot() == m_dlg.GetSlowSlot());
    int elapsed = 200;
    while (m_dlg.GetPhase() != CNUITreasureBoxDlg::kPhaseDecelerate && elapsed < 4000)
    {
        const int before = m_dlg.GetCurrentSlot();
        Frame();
        elapsed += 10;
        if (m_dlg.GetPhase() == CNUITreasureBoxDlg::kPhaseDecelerate)
        {
            EXPECT_EQ(before, m_dlg.GetSlowSlot());
        }
    }
    EXPECT_LT(elapsed, 4000);
    while (m_dlg.IsSpinning()) Frame();
    EXPECT_EQ(m_dlg.GetCurrentSlot(), (m_dlg.GetPrizeSlot() + 1) % 12);
}

// Giving up before a spin asks first; its OK sends 4566 once goods came, or only hides.
TEST_F(TreasureBox, ExitAsksBeforeGivingUp)
{
    CUIMessageBoxDlg& boxes = *CUIMessageBoxDlg::GetMessageBoxDlg();
    Fill(2);
    Sent();
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonExit, 1);
    EXPECT_EQ(std::u16string(boxes.GetLogicMessageBox()->GetLabel()->GetLabelString().GetString()), TextOf(45246));
    // The question can be answered no: Cancel leaves the game as it was.
    EXPECT_EQ(boxes.GetLogicMessageBox()->IsCancelShown(), 1);
    boxes.GetLogicMessageBox()->KeyDown(27);
    EXPECT_EQ(Count(4566), 0);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonExit, 1);
    boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_EQ(Count(4566), 1);
    EXPECT_EQ(m_dlg.IsGiveUpSent(), 1);

    m_dlg.ShowWindow(0);
    CUICtrlButton& exit = m_dlg.GetButton(CNUITreasureBoxDlg::kButtonExit);
    exit.SetWindowActive(1);
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonExit, 1);
    boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_EQ(Count(4566), 0);
    EXPECT_EQ(m_dlg.IsShown(), 0);
}

// The notices by id, p1 and p2: their texts, and whether the window stays.
TEST_F(TreasureBox, NoticesShowTheirTextsAndCloseTheGame)
{
    struct Case
    {
        uint16_t id, p1, p2;
        uint32_t text;  // 0: none
        int shown;
    };
    const Case cases[] = {{13793, 0, 1, 45167, 0},  {13793, 0, 3, 45218, 0},  {13793, 0, 15, 45234, 1},
                          {13793, 0, 26, 45243, 0}, {13793, 0, 13, 0, 1},     {13793, 0, 99, 0, 1},
                          {13795, 0, 0, 45230, 0},  {13797, 0, 0, 45230, 0},  {13797, 1, 0, 0, 0},
                          {13800, 0, 13, 45228, 1}, {13800, 1, 16, 45244, 1}, {13794, 1, 1, 0, 1},
                          {13798, 0, 3, 0, 1}};
    for (const Case& c : cases)
    {
        Fill(2);
        FreshBalls();
        Notice(c.id, c.p1, c.p2);
        const std::vector<std::u16string> want =
            c.text ? std::vector<std::u16string>{TextOf(c.text)} : std::vector<std::u16string>{};
        EXPECT_EQ(BallTexts(), want) << c.id << " " << c.p1 << " " << c.p2;
        EXPECT_EQ(m_dlg.IsShown(), c.shown) << c.id << " " << c.p1 << " " << c.p2;
        m_dlg.ShowWindow(0);
    }
}

// Auto mode: the mark toggles it; the game spins and claims by itself, and the result hides
// the window; with no further box the mode ends with text 45232.
TEST_F(TreasureBox, AutoModePlaysAndEndsWithoutBoxes)
{
    Fill(3, 9);
    m_dlg.SetBoxItem(kNamedBox);
    CUIWndBase* mark = m_dlg.GetChild(CNUITreasureBoxDlg::kAutoMark);
    LONG x = 0, y = 0;
    mark->GetScreenPosition(x, y);
    m_dlg.Click(1, x + 2, y + 2);
    EXPECT_EQ(m_dlg.IsAutoMode(), 1);
    EXPECT_EQ(mark->IsRender(), 1);
    Sent();
    Frame();
    EXPECT_EQ(m_dlg.IsSpinning(), 1);
    int frames = 0;
    while (!m_dlg.IsClaimSent() && frames++ < 5000) Frame();
    EXPECT_EQ(m_dlg.IsFinished(), 1);
    EXPECT_EQ(Count(4563), 1);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(Sent().empty());

    FreshBalls();
    Notice(13795, 1, 0);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(45231), TextOf(45232)}));
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_EQ(m_dlg.IsAutoMode(), 0);
    EXPECT_EQ(m_dlg.GetOpeningBox(), CNUITreasureBoxDlg::kNoBox);

    // Without auto mode the result only hides; a news kind goes to the chat input.
    CNUIChatDlgMng chat;
    Fill(3, 9);
    m_dlg.SetBoxItem(kNamedBox);
    FreshBalls();
    Notice(13795, 1, 15);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(45231)});
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_EQ(chat.GetChatInput().GetOpenBoxNewsKind(), 15);
}

// Auto mode with a box and its key in the bag: the result opens that box through the bag,
// which marks the window opening and sends the open request.
TEST_F(TreasureBox, AutoModeOpensTheNextBox)
{
    objtest::World world{2};
    playertest::TestSoldier me;
    world.Place(&me, 10.5f, 20.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    CNUIItem bag;
    ASSERT_EQ(bag.Create(), 1);
    m_data->SetNumBagInHand(1);
    kvtest::ScopedTableLoad<CStoreKeyBoxExc> keys(
        g_StoreKeyBoxExc, kvtest::TableRow(g_StoreKeyBoxExc.GetMaxCol(), {{0, "0"}, {1, "610001"}, {2, "620001"}}));
    kvtest::ScopedTableLoad<CStoreBoxExc> boxes(g_StoreBoxExc,
                                                kvtest::TableRow(g_StoreBoxExc.GetMaxCol(), {{0, "620001"}, {1, "0"}}));
    for (const auto& [kvid, id, x] : {std::tuple{300, 620001u, 0}, std::tuple{301, 610001u, 2}})
    {
        SPDItem item;
        item.SetType(0);
        item.m_dwExcelID = id;
        item.m_nKVID = kvid;
        item.SetContain(1);
        item.GetCurPos().nPanel = 1;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        ASSERT_EQ(m_data->InsertItem(&item), S_OK);
    }

    Fill(3, 9);
    m_dlg.SetBoxItem(kNamedBox);
    CUIWndBase* mark = m_dlg.GetChild(CNUITreasureBoxDlg::kAutoMark);
    LONG x = 0, y = 0;
    mark->GetScreenPosition(x, y);
    m_dlg.Click(1, x + 2, y + 2);
    int frames = 0;
    while (!m_dlg.IsClaimSent() && frames++ < 5000) Frame();
    Sent();
    FreshBalls();
    Notice(13795, 1, 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(45231)});
    EXPECT_EQ(m_dlg.IsAutoMode(), 1);
    EXPECT_EQ(m_dlg.IsOpening(), 1);
    EXPECT_EQ(m_dlg.GetOpeningBox(), 620001u);
    int opens = 0;
    for (const auto& r : Sent()) opens += r.id == 4561;
    EXPECT_EQ(opens, 1);
}
// The opened box is named: the box the bag opened, else the box the goods name; a box with no
// name says nothing, never "You opened ." with an empty name.
TEST_F(TreasureBox, TheOpenedBoxIsNamedOrNothingIsSaid)
{
    LoadTexts({45244, 45228}, {{45231, u"You opened %s."}});
    struct Case
    {
        DWORD bagBox, goodsBox;
        std::vector<std::u16string> balls;
    };
    const Case cases[] = {{kNamedBox, 700001, {u"You opened " + TextOf(45244) + u"."}},
                          {CNUITreasureBoxDlg::kNoBox, 440901, {u"You opened " + TextOf(45228) + u"."}},
                          {CNUITreasureBoxDlg::kNoBox, 700001, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.goodsBox);
        STOC_CStoreBoxGoods goods;
        goods.sGoodsA.sItemInfo.dwExcelID = c.goodsBox;
        goods.sGoodsB.sItemInfo.dwExcelID = 800001;
        OnTreasureBoxNotice(goods);
        Notice(13793, 1, 0);
        if (c.bagBox != CNUITreasureBoxDlg::kNoBox) m_dlg.SetBoxItem(c.bagBox);
        FreshBalls();
        Notice(13795, 1, 0);
        EXPECT_EQ(BallTexts(), c.balls);
        EXPECT_EQ(m_dlg.IsShown(), 0);
    }
}

// The server's box notices are taken only for what the window asked or shows: a claim's
// result after the claim, a give-up's after the give-up, a refusal while a box opens or shows,
// the notes after a result; the goods always open a game.
TEST_F(TreasureBox, ServerNoticesAnswerOnlyWhatTheWindowAsked)
{
    const auto takes = [this](uint16_t id, uint16_t p1)
    {
        const uint16_t record[4] = {id, p1, 0, 0};
        return m_dlg.TakesServerNotice(record);
    };
    struct Row
    {
        uint16_t id, p1;
    };
    const Row rows[] = {{13793, 1}, {13793, 0}, {13795, 1}, {13795, 0}, {13797, 1}, {13797, 0}, {13800, 0}};
    const auto expect = [&](const char* when, std::vector<int> want)
    {
        for (size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(takes(rows[i].id, rows[i].p1), want[i]) << when << ": " << rows[i].id << " " << rows[i].p1;
    };
    expect("closed", {1, 0, 0, 0, 0, 0, 0});
    m_dlg.SetOpening(1, kNamedBox);
    expect("opening", {1, 1, 0, 0, 0, 0, 0});
    m_dlg.ShowWindow(0);
    Fill(2);
    expect("shown", {1, 1, 0, 0, 0, 0, 0});
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonExit, 1);
    CUIMessageBoxDlg::GetMessageBoxDlg()->GetLogicMessageBox()->KeyDown(13);
    expect("given up", {1, 1, 0, 0, 1, 1, 0});
    Notice(13797, 1, 0);
    expect("give-up answered", {1, 0, 0, 0, 0, 0, 1});

    Fill(11, 3);
    expect("a new game", {1, 1, 0, 0, 0, 0, 0});
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonStart, 1);
    int frames = 0;
    while (m_dlg.IsSpinning() && frames++ < 5000) Frame();
    hudtest::ClickOn(m_dlg, CNUITreasureBoxDlg::kButtonStart, 1);
    ASSERT_EQ(m_dlg.IsClaimSent(), 1);
    expect("claimed", {1, 1, 1, 1, 0, 0, 0});
    Notice(13795, 1, 0);
    expect("claim answered", {1, 0, 0, 0, 0, 0, 1});
}
}  // namespace
