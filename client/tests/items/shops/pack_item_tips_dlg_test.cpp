#include "client/items/shops/PackItemTipsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <tuple>
#include "client/tests/items/shops/gameshop_fixture.h"
#include "client/tests/support/bag_layout.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;
using shoptest::PutShopGoodsRecord;
using shoptest::PutShopPack;
using shoptest::PutShopWord;

class PackItemTips : public shoptest::GameShopFixture
{
};
}  // namespace

TEST_F(PackItemTips, LayoutNearestASquare)
{
    using P = CPackItemTipsDlg::SPlacement;
    std::vector<P> list;
    for (auto [w, h, i] : {std::tuple{1, 1, 0}, std::tuple{2, 2, 1}, std::tuple{2, 2, 2}, std::tuple{1, 1, 3}})
    {
        P p;
        p.w = w;
        p.h = h;
        p.index = i;
        CPackItemTipsDlg::InsertPlacement(list, p);
    }
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].index, 1);
    EXPECT_EQ(list[1].index, 2);
    EXPECT_EQ(list[2].index, 0);
    EXPECT_EQ(list[3].index, 3);
    list.pop_back();
    int w = 0, h = 0;
    CPackItemTipsDlg::PackPlacements(list, w, h);
    EXPECT_EQ(std::pair(list[0].x, list[0].y), std::pair(0, 0));
    EXPECT_EQ(std::pair(list[1].x, list[1].y), std::pair(0, 2));
    EXPECT_EQ(list[2].x, 2);  // column 2, any of rows 0-3
    EXPECT_LT(list[2].y, 4);
    EXPECT_EQ(std::pair(w, h), std::pair(3, 4));

    std::vector<P> one(1);
    one[0].w = one[0].h = 1;
    CPackItemTipsDlg::PackPlacements(one, w, h);
    EXPECT_EQ(std::pair(one[0].x, one[0].y), std::pair(0, 0));

    // The same list again does not rebuild; another does. A key goes on to the target.
    CPackItemTipsDlg& tips = m_shop->GetTips();
    const uint32_t ids[] = {410001, 410002};
    tips.SetPackItems(2, ids);
    tips.SetPackItems(2, ids);
    EXPECT_EQ(tips.GetRebuildCount(), 1);
    tips.SetPackItems(1, ids);
    EXPECT_EQ(tips.GetRebuildCount(), 2);
    tips.SetPreviewRect(m_shop.get(), 0, 0, 10, 10);
    m_shop->ShowWindow(1);
    m_shop->SwitchTab(7);
    tips.ShowWindow(1);
    EXPECT_EQ(tips.IsShown(), 1);
    tips.ShowWindow(0);  // ignored
    EXPECT_EQ(tips.IsShown(), 1);
    tips.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(tips.IsShown(), 0);
    EXPECT_EQ(m_shop->GetCurPage(), 0);  // the key moved the shop's tab
}

// Hovering a pack's name shows its contents beside the name; the tips stay while the mouse is
// on the name's rectangle (bounds included) and hide once it leaves.
TEST_F(PackItemTips, FollowTheMouse)
{
    std::vector<uint8_t> data;
    PutShopPack(data, 5001, {410001, 410002}, u"Abc");
    m_shop->SetGoodsList(0, 0, 1, data.data(), static_cast<int>(data.size()));
    m_shop->ShowWindow(1);
    m_shop->SwitchTab(8);
    ASSERT_EQ(m_shop->GetCurPage(), 8);
    EXPECT_EQ(RowText(0, 7), u"Abc");
    m_shop->MouseOn_Ex(Row(0)->GetWindowHandle(), 6);  // not the name
    CPackItemTipsDlg& tips = m_shop->GetTips();
    EXPECT_EQ(tips.IsShown(), 0);
    m_shop->MouseOn_Ex(Row(0)->GetWindowHandle(), 7);
    ASSERT_EQ(tips.IsShown(), 1);
    m_shop->MouseOn_Ex(Row(0)->GetWindowHandle(), 7);
    EXPECT_EQ(tips.GetRebuildCount(), 1);

    CUIWndBase* name = Row(0)->GetChild(7);
    LONG sx = 0, sy = 0, lx = 0, ly = 0;
    m_shop->GetWindowPosition(sx, sy);
    m_shop->GetList().GetWindowPosition(lx, ly);
    const LONG left = sx + lx + Row(0)->GetX() + name->GetX();
    const LONG top = sy + ly + Row(0)->GetY() + name->GetY();
    LONG tx = 0, ty = 0;
    tips.GetWindowPosition(tx, ty);
    EXPECT_EQ(tx, left + static_cast<LONG>(name->GetWindowWidth()));
    EXPECT_EQ(ty, top);

    SMOUSEINFO m;
    m.bMove = 1;
    m.x = left - 4;  // the grown rectangle's corner
    m.y = top - 4;
    m_core->Logic(m);
    tips.task_after_render_window();
    EXPECT_EQ(tips.IsShown(), 1);
    m.x = left - 5;
    m_core->Logic(m);
    tips.task_after_render_window();
    EXPECT_EQ(tips.IsShown(), 0);
    EXPECT_EQ(m_core->GetTaskCount(), 0u);
}

// Without their layouts the windows are not built and say so.