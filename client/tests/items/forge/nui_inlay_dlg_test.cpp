#include "client/items/forge/NUIInlayDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "objects/playerdata/PDItem.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/MouseInfo.h"

namespace
{
using itemtest::TextOf;

constexpr DWORD kInlayBook = 431560;    // an enchant book
constexpr DWORD kInlayGem = 430001;     // a plain gem
constexpr DWORD kInlaySetGem = 431710;  // a set gem

// "NewInlayDlg01" to "NewInlayDlg06": 14 pictures in a row; layout n is 40 + 10 n wide.
void AddInlayLayouts(kvtest::LayoutWriter& writer)
{
    const uint32_t pic = writer.AddClass(12, {0});
    for (int n = 1; n <= CNUIInlayDlg::kLayouts; ++n)
    {
        kvtest::LayoutDialog d;
        d.name = "NewInlayDlg0" + std::to_string(n);
        d.width = 40 + 10 * static_cast<uint32_t>(n);
        d.height = 30;
        for (int i = 0; i < 14; ++i) d.ctrls.push_back({pic, 24, 24, 0, 0, i * 26, 2, "p" + std::to_string(i)});
        writer.AddDialog(d);
    }
}

class InlayPopup : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({32719});
        kvtest::LayoutWriter writer;
        AddInlayLayouts(writer);
        bagtest::AddBagLayout(writer);
        BuildUI(writer);
        ASSERT_EQ(m_inlay.Create(), 1);
        ASSERT_EQ(m_bag.Create(), 1);
    }
    // An equipment item of kind 12 in a cell with sockets holding the given ids (0: empty).
    SPDItem* Equip(int panel, int x, int kvid, std::vector<DWORD> sockets)
    {
        SPDItem item;
        item.SetType(12);
        item.m_dwExcelID = 210001;
        item.m_nKVID = kvid;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.m_ServerPos = item.GetCurPos();
        item.m_nMaxStoneNum = static_cast<int32_t>(sockets.size());
        for (size_t s = 0; s < sockets.size() && s < SPDItem::MAX_INLAID; ++s)
            if (sockets[s])
            {
                SPDItem stone;
                stone.m_dwExcelID = sockets[s];
                stone.SetType(3);
                item.m_pInlaid[s] = new SPDItem(stone);
            }
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, 0);
    }
    SPDItem* Hold(DWORD id, int kind)
    {
        SPDItem item;
        item.SetType(kind);
        item.m_dwExcelID = id;
        item.m_nKVID = 900;
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetMousePDItem();
    }
    void Place(int panel, int sockets, int x)
    {
        m_inlay.SetWindowData(0, static_cast<uintptr_t>(panel));
        m_inlay.SetWindowData(1, static_cast<uintptr_t>(sockets));
        m_inlay.SetWindowData(2, static_cast<uintptr_t>(x));
        m_inlay.SetWindowData(3, 0);
    }
    // Points the mouse at a slot picture of the current layout.
    void Point(int slot)
    {
        CUIWndDialog* layout = m_inlay.GetLayout(m_inlay.GetSockets());
        const CUICtrlPic* pic = m_inlay.GetSlotPic(m_inlay.GetSockets(), slot);
        ASSERT_NE(pic, nullptr);
        for (int i = 0; i < layout->GetChildNumb(); ++i)
            if (layout->GetChild(i) == pic)
            {
                SMOUSEINFO m;
                m.x = pic->GetX() + 2;
                m.y = pic->GetY() + 2;
                layout->ForceLogicChild(m, i);
            }
    }

    CNUIInlayDlg m_inlay;
    CNUIItem m_bag;
};
}  // namespace

// Created once, the window registers as the library's inlay window; each socket picture has
// its own consecutive number; the size follows layout 1 or 4.
TEST_F(InlayPopup, CreatesAndRegisters)
{
    EXPECT_EQ(CUIWndBase::GetInlayWnd(), &m_inlay);
    EXPECT_EQ(m_inlay.GetWindowWidth(), 50u);
    m_inlay.ChangWindowSize(1);
    EXPECT_EQ(m_inlay.GetWindowWidth(), 80u);
    m_inlay.ChangWindowSize(0);
    for (int n = 1; n <= 6; ++n)
        for (int s = 1; s < n; ++s)
            EXPECT_EQ(m_inlay.GetSlotPic(n, s)->GetWindowHandle(), m_inlay.GetSlotPic(n, 0)->GetWindowHandle() + s);
    EXPECT_EQ(m_inlay.GetSlotPic(6, 5), m_inlay.GetLayout(6)->GetChild(13));
    EXPECT_EQ(m_inlay.GetSlotPic(2, 2), nullptr);
    m_inlay.SetWindowData(1, 9);
    EXPECT_EQ(m_inlay.GetSockets(), 0);
}

// An enchant book moves to slot 0 for four sockets or more; the same place is not redrawn
// unless forced; hiding forgets what was drawn.
TEST_F(InlayPopup, EnchantBookGoesFirst)
{
    SPDItem* item = Equip(1, 0, 50, {kInlayGem, kInlayGem + 1, kInlayBook, kInlayGem + 3, kInlayGem + 4});
    Place(1, 5, 0);
    m_inlay.RefreshSockets(1, 0, 0, 0);
    const DWORD order[5] = {kInlayBook, kInlayGem, kInlayGem + 1, kInlayGem + 3, kInlayGem + 4};
    for (int s = 0; s < 5; ++s)
    {
        ASSERT_NE(m_inlay.GetSlotItem(s), nullptr) << s;
        EXPECT_EQ(m_inlay.GetSlotItem(s)->GetExcelID(), order[s]) << s;
    }
    (void)item;

    // Three sockets keep their order even with a book.
    Equip(1, 1, 51, {kInlayGem, kInlayBook, 0});
    Place(1, 3, 1);
    m_inlay.RefreshSockets(1, 1, 0, 0);
    EXPECT_EQ(m_inlay.GetSlotItem(0)->GetExcelID(), kInlayGem);
    EXPECT_EQ(m_inlay.GetSlotItem(1)->GetExcelID(), kInlayBook);
    EXPECT_EQ(m_inlay.GetSlotItem(2), nullptr);
}

// The socket test's rules, case by case.
TEST_F(InlayPopup, CanInlayIntoSlotRules)
{
    Equip(1, 0, 60, {0, 0});                               // two sockets
    Equip(1, 1, 61, {0, kInlayGem, kInlayGem + 1, 0, 0});  // five sockets
    SPDItem* weapon = Equip(1, 2, 62, {0, 0});
    weapon->SetType(13);
    Equip(1, 3, 63, {kInlayGem, 0});
    SPDItem* held = Hold(kInlayGem, 3);
    const struct
    {
        int panel, x, slot;
        DWORD mouse;
        int expected;
    } cases[] = {
        {1, 0, 0, kInlayGem, 1},    {1, 0, 1, kInlayGem, 1},    {1, 0, 2, kInlayGem, 0},  // outside the sockets
        {1, 3, 0, kInlayGem, 0},                                                          // filled, few sockets
        {5, 0, 0, kInlayGem, 0},                                                          // not an item panel
        {1, 1, 0, kInlayGem, 0},    {1, 1, 0, kInlayBook, 1},                             // slot 0: books only
        {1, 1, 1, kInlayBook, 0},   {1, 1, 1, kInlayGem, 1},                              // filled after an empty
        {1, 1, 2, kInlayGem, 0},                                                          // filled after filled
        {1, 1, 4, kInlayGem, 0},                                                          // slots 4 and 5 refuse
        {1, 2, 0, kInlaySetGem, 0}, {1, 0, 0, kInlaySetGem, 1},                           // set gems: no weapons
        {1, 7, 0, kInlayGem, 0},                                                          // no target
    };
    for (const auto& c : cases)
    {
        held->m_dwExcelID = c.mouse;
        EXPECT_EQ(m_inlay.CanInlayIntoSlot(c.panel, c.x, 0, c.slot), c.expected)
            << c.panel << "/" << c.x << "/" << c.slot << "/" << c.mouse;
    }
}

// A click that passes goes to the bag's inlay confirmation; items of other panels refuse with
// text 32719.
TEST_F(InlayPopup, ClicksInlayThroughTheBag)
{
    Equip(1, 0, 70, {0, 0});
    Equip(9, 0, 71, {0, 0});
    Hold(kInlayGem, 3);
    Place(9, 2, 0);
    Point(1);
    m_inlay.Click(1, 0, 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(32719)});

    m_inlay.ShowWindow(1);
    Place(1, 2, 0);
    Point(1);
    m_inlay.Click(1, 0, 0);
    EXPECT_EQ(m_inlay.IsRender(), 0);  // the bag asks for confirmation
    m_bag.OnMessageBoxOK(nullptr);
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, 4378);
}

// While a gem is dragged, the slot under it is tinted by the socket test; other points clear
// the tints; six sockets show none; items outside the bag panels get none.
TEST_F(InlayPopup, DragTints)
{
    Equip(1, 0, 80, {0, kInlayGem, 0, 0, 0});
    SPDItem* held = Hold(kInlayGem, 3);
    Place(1, 5, 0);
    m_inlay.TintForSlot(0);
    EXPECT_EQ(m_inlay.GetSlotTint(0), CNUIInlayDlg::kRefuseTint);  // slot 0 takes books only
    m_inlay.TintForSlot(2);
    EXPECT_EQ(m_inlay.GetSlotTint(2), CNUIInlayDlg::kFitTint);
    m_inlay.TintForSlot(7);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(m_inlay.GetSlotTint(s), 0u) << s;
    held->m_dwExcelID = kInlayBook;
    m_inlay.TintForSlot(0);
    EXPECT_EQ(m_inlay.GetSlotTint(0), CNUIInlayDlg::kFitTint);
    m_inlay.MouseOut();
    EXPECT_EQ(m_inlay.GetSlotTint(0), 0u);

    Equip(1, 1, 81, {0, 0, 0, 0, 0, 0});
    Place(1, 6, 1);
    m_inlay.TintForSlot(1);
    EXPECT_EQ(m_inlay.GetSlotTint(1), 0u);
    Equip(9, 0, 82, {0, 0});
    Place(9, 2, 0);
    m_inlay.TintForSlot(0);
    EXPECT_EQ(m_inlay.GetSlotTint(0), 0u);
}

// The same place is not redrawn twice unless forced.
TEST_F(InlayPopup, RedrawsOncePerPlaceUnlessForced)
{
    SPDItem* item = Equip(1, 0, 90, {0, 0});
    item->m_pInlaid[0] = new SPDItem();  // an empty socket record
    ASSERT_FALSE(IsSPDItemValid(item->GetInlaidItem(0)));
    Place(1, 2, 0);
    m_inlay.RefreshSockets(1, 0, 0, 0);
    item->GetInlaidItem(0)->m_dwExcelID = kInlayGem;  // a gem is set
    m_inlay.RefreshSockets(1, 0, 0, 0);
    EXPECT_EQ(m_inlay.GetSlotItem(0), nullptr);
    m_inlay.RefreshSockets(1, 0, 0, 1);
    EXPECT_EQ(m_inlay.GetSlotItem(0), item->GetInlaidItem(0));
    m_inlay.ShowWindow(0);  // hiding forgets the place
    item->GetInlaidItem(0)->m_dwExcelID = 0xFFFFFFFFu;
    m_inlay.RefreshSockets(1, 0, 0, 0);
    EXPECT_EQ(m_inlay.GetSlotItem(0), nullptr);
}
