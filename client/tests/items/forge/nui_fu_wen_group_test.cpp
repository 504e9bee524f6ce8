#include "client/items/forge/NUIFuWenGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/tests/input/test_checker.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;

// The three pages' layouts: close button 0, tabs 12-14, slot pictures, page buttons, labels.
void AddRuneLayouts(kvtest::LayoutWriter& w)
{
    const uint32_t label = w.AddClass(11);
    const uint32_t button = w.AddClass(1);
    const uint32_t radio = w.AddClass(4, {0, 0, 0, 0});
    const uint32_t pic = w.AddClass(12, {0});
    const struct
    {
        const char* name;
        int count;
        std::vector<int> pictures;
        int pageButton;
    } pages[] = {
        {"NUI_FUWENXIANGQIAN", 71, {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 67, 69}, -1},
        {"NUI_FUWENSHENGJI", 26, {20, 23}, 25},
        {"NUI_FUWENZHAOHUAN", 29, {22, 23, 24}, 28},
    };
    for (const auto& p : pages)
    {
        kvtest::LayoutDialog d;
        d.name = p.name;
        d.width = 300;
        d.height = 300;
        for (int i = 0; i < p.count; ++i)
        {
            uint32_t kind = label;
            if (i == 0 || i == p.pageButton) kind = button;
            if (i >= 12 && i <= 14) kind = radio;
            for (int n : p.pictures)
                if (n == i) kind = pic;
            d.ctrls.push_back({kind, 10, 10, 0, 0, (i % 20) * 14, (i / 20) * 14 + 10, "c" + std::to_string(i)});
        }
        w.AddDialog(d);
    }
}

class RuneSoldier : public playertest::TestSoldier
{
public:
    void SetLevel(uint32_t level)
    {
        if (SSceneObjAttrib* attrib = GetObjAttrib()) attrib->m_dwLevel = level;
    }
    void SetLogic(int logic) { m_eBattleUnitLogic = static_cast<ENUM_BATTLEUNIT_LOGIC>(logic); }
};

class RuneWindows : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({45435, 54889, 54890, 54893, 54895, 54899, 54902, 54903, 54904, 54906, 54908}, {{54892, u"cap %d"}});
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(200);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        kvtest::LayoutWriter writer;
        AddRuneLayouts(writer);
        BuildUI(writer);
        m_savedMax = gFormulaParaSet.FUWEN.FuWenPointMax;
        ASSERT_EQ(m_group.Create(), 1);
    }
    void TearDown() override
    {
        gFormulaParaSet.FUWEN.FuWenPointMax = m_savedMax;
        ItemsFixture::TearDown();
    }
    SPDItem* Add(int panel, int x, uint32_t id, int count = 1)
    {
        SPDItem item;
        item.SetType(0);
        item.m_dwExcelID = id;
        item.m_nKVID = ++m_kvid;
        item.m_nContain = count;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.m_ServerPos = item.GetCurPos();
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, 0);
    }
    std::vector<WORD> SentIds()
    {
        std::vector<WORD> ids;
        for (const SItemRequest& r : Sent()) ids.push_back(r.id);
        return ids;
    }
    static void PressOK() { CUIMessageBoxDlg::GetMessageBoxDlg()->GetLogicMessageBox()->KeyDown(13); }
    std::u16string Caption(CUIWndDialog& page, int child) { return page.GetChild(child)->GetCaption(); }

    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    RuneSoldier m_me;
    systest::TestChecker m_checker;
    CNUIFuWenGroup m_group;
    int32_t m_savedMax = 200;
    int m_kvid = 0;
};
}  // namespace

// Creation asks for both limits; one page shows at a time, the new one where the old one was;
// the tabs switch pages and the close button closes the group.
TEST_F(RuneWindows, PagesOpenSwitchAndClose)
{
    CNUIFuWenGroup fresh;  // its creation asks again
    ASSERT_EQ(fresh.Create(), 1);
    EXPECT_EQ(SentIds(), (std::vector<WORD>{4580, 4581, 4580, 4581}));
    EXPECT_EQ(CNUIFuWenGroup::GetInstance(), &fresh);
    // Each page is placed by the interface's default rule: centred on the screen the 3D
    // library runs at (an earlier test may have started it at another resolution).
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    ASSERT_NE(cfg, nullptr);
    const LONG screenW = Vantor_GetWinCxByRes(cfg->eResolution);
    const LONG screenH = Vantor_GetWinCyByRes(cfg->eResolution);
    for (CNUIFuWenPage* page :
         {static_cast<CNUIFuWenPage*>(&fresh.m_Inlay), static_cast<CNUIFuWenPage*>(&fresh.m_Upgrade),
          static_cast<CNUIFuWenPage*>(&fresh.m_Summon)})
    {
        EXPECT_EQ(page->GetX(), screenW / 2 - static_cast<LONG>(page->GetWindowWidth()) / 2);
        EXPECT_EQ(page->GetY(), screenH / 2 - static_cast<LONG>(page->GetWindowHeight()) / 2);
    }

    m_group.Open(1);
    EXPECT_EQ(m_group.m_Inlay.IsShown(), 1);
    EXPECT_EQ(m_group.m_Upgrade.IsShown(), 0);
    EXPECT_EQ(Caption(m_group.m_Inlay, 49), TextOf(54890));
    m_group.m_Inlay.SetWindowPosition(30, 40);
    m_group.SwitchPage(7);
    EXPECT_EQ(m_group.GetPage(), 2);
    EXPECT_EQ(m_group.m_Inlay.IsShown(), 0);
    ASSERT_EQ(m_group.m_Summon.IsShown(), 1);
    LONG x = 0, y = 0;
    m_group.m_Summon.GetWindowPosition(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(std::u16string(m_group.m_Summon.GetChild(12)->GetCaption()), u"镶嵌");

    bagtest::ClickControl(m_group.m_Summon, 13);
    EXPECT_EQ(m_group.GetPage(), 1);
    EXPECT_EQ(m_group.m_Upgrade.IsShown(), 1);
    bagtest::ClickControl(m_group.m_Upgrade, 0);
    EXPECT_EQ(m_group.m_Upgrade.IsShown(), 0);
    EXPECT_EQ(m_group.IsOpen(), 0);
}

// The limits by their tables; the upgrade limit never above the formula's maximum.
TEST_F(RuneWindows, LevelAndSummonCaps)
{
    CNUIFuWenShengJiDlg& up = m_group.m_Upgrade;
    gFormulaParaSet.FUWEN.FuWenPointMax = 150;
    const int caps[][2] = {{0, 0}, {3, 12}, {13, 150}, {14, 150}, {99, 150}, {-1, 150}};
    for (const auto& c : caps)
    {
        up.SetLevelCap(c[0]);
        EXPECT_EQ(up.GetLevelCap(), c[1]) << c[0];
    }
    gFormulaParaSet.FUWEN.FuWenPointMax = 200;
    up.SetLevelCap(14);
    EXPECT_EQ(up.GetLevelCap(), 200);
    up.SetLevelCap(3);
    EXPECT_EQ(Caption(up, 18), u"cap 12");

    CNUIFuWenZhaoHuanDlg& summon = m_group.m_Summon;
    EXPECT_EQ(Caption(summon, 20), TextOf(54906));
    const int grades[][2] = {{0, 0}, {2, 0}, {3, 5}, {12, 200}, {18, 700}, {19, -1}};
    for (const auto& g : grades)
    {
        summon.SetSummonCap(g[0]);
        EXPECT_EQ(summon.GetSummonCap(), g[1]) << g[0];
    }
    EXPECT_EQ(Caption(summon, 20), TextOf(54906));
    summon.SetSummonCap(4);
    EXPECT_EQ(Caption(summon, 20), u"cap 10");
}

// The upgrade slots: a rune and the material of its family, never a stack.
TEST_F(RuneWindows, UpgradeSlotRule)
{
    CNUIFuWenShengJiDlg& up = m_group.m_Upgrade;
    SPDItem rune;
    rune.m_dwExcelID = 431676;
    rune.m_nContain = 1;
    EXPECT_TRUE(up.CanPutInSlot(&rune));  // both slots empty
    rune.m_nContain = 2;
    EXPECT_FALSE(up.CanPutInSlot(&rune));
    rune.m_nContain = 1;

    Add(35, 1, 443613);
    for (uint32_t id : {431676u, 431681u}) EXPECT_TRUE(up.CanPutInSlot(&(rune.m_dwExcelID = id, rune))) << id;
    for (uint32_t id : {431666u, 431682u, 443613u}) EXPECT_FALSE(up.CanPutInSlot(&(rune.m_dwExcelID = id, rune))) << id;

    Add(35, 0, 431677);  // both filled: nothing more
    rune.m_dwExcelID = 443613;
    EXPECT_FALSE(up.CanPutInSlot(&rune));
}

// The upgrade button: its refusals, the question whose OK sends the request and holds the
// button until the result; the battle state refuses every click.
TEST_F(RuneWindows, UpgradeButton)
{
    CNUIFuWenShengJiDlg& up = m_group.m_Upgrade;
    m_group.SwitchPage(1);
    Sent();
    bagtest::ClickControl(up, 25);
    EXPECT_EQ(BallTexts().back(), TextOf(54893));
    SPDItem* top = Add(35, 0, 431671);
    up.RefreshSlot(0, 0);
    EXPECT_EQ(up.GetSlotPicture(0)->GetItem(), top);
    EXPECT_EQ(up.GetChild(21)->IsRender(), 0);
    bagtest::ClickControl(up, 25);
    EXPECT_EQ(BallTexts().back(), TextOf(54895));
    top->m_dwExcelID = 431670;
    bagtest::ClickControl(up, 25);
    EXPECT_TRUE(Sent().empty());
    PressOK();
    EXPECT_EQ(SentIds(), std::vector<WORD>{4578});
    EXPECT_EQ(up.GetChild(25)->IsActive(), 0);
    up.OnNotice(1, 0, 0);
    EXPECT_EQ(up.GetChild(25)->IsActive(), 1);
    EXPECT_EQ(BallTexts().back(), TextOf(54908));

    m_me.SetLogic(8);
    bagtest::ClickControl(up, 25);
    EXPECT_EQ(BallTexts().back(), TextOf(45435));
    EXPECT_TRUE(Sent().empty());
}

// The summon button: level 200, free slots and a known limit; OK sends the request.
TEST_F(RuneWindows, SummonButton)
{
    CNUIFuWenZhaoHuanDlg& summon = m_group.m_Summon;
    m_group.SwitchPage(2);
    Sent();
    m_me.SetLevel(150);
    bagtest::ClickControl(summon, 28);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(54889), TextOf(54904)}));
    m_me.SetLevel(200);
    summon.SetSummonCap(5);
    for (int i = 0; i < 3; ++i) Add(36, i, 431666);
    bagtest::ClickControl(summon, 28);
    EXPECT_EQ(BallTexts().back(), TextOf(54903));
    EXPECT_EQ(CUIMessageBoxDlg::GetMessageBoxDlg()->GetMessageBoxNumb(), 0);

    // The cell callback redraws a slot: the item shows, its label hides.
    m_data->UINotice(2, 36, 1, 0, nullptr, nullptr, 0);
    EXPECT_NE(summon.GetSlotPicture(1)->GetItem(), nullptr);
    EXPECT_EQ(summon.GetChild(26)->IsRender(), 0);

    m_data->TakeupPDItem(m_data->GetPDItem(36, 2, 0), 0);
    bagtest::ClickControl(summon, 28);
    PressOK();
    EXPECT_EQ(SentIds(), std::vector<WORD>{4577});
    EXPECT_EQ(summon.GetChild(28)->IsActive(), 0);
}

// Placing a rune in the inlay page needs level 200.
TEST_F(RuneWindows, InlayNeedsLevel200)
{
    CNUIFuWenXiangQianDlg& inlay = m_group.m_Inlay;
    m_group.Open(1);
    Add(0, 0, 431666);
    m_me.SetLevel(199);
    bagtest::ClickControl(inlay, 48);
    EXPECT_EQ(BallTexts().back(), TextOf(54889));
    EXPECT_EQ(m_data->GetPDItem(34, 0, 0), nullptr);
}

// A held item over a slot tints it by whether it may go there; leaving clears the tint. The
// first hover of a new local day asks for the limit again.
TEST_F(RuneWindows, HoverTintsAndDailyLimitRequest)
{
    CNUIFuWenShengJiDlg& up = m_group.m_Upgrade;
    m_group.SwitchPage(1);
    Sent();
    const auto hover = [&](int child)
    {
        SMOUSEINFO m;
        m.x = up.GetChild(child)->GetX() + 2;
        m.y = up.GetChild(child)->GetY() + 2;
        up.ForceLogicChild(m, child);
        up.MouseOn(m.x, m.y, 0);
    };
    Add(35, 1, 443613);
    SPDItem* held = Add(0, 0, 431676);
    hover(20);
    EXPECT_EQ(up.GetSlotPicture(0)->GetHighlightColor(), CNUIFuWenPage::kAcceptColor);
    held->m_dwExcelID = 431666;  // another family's rune
    hover(20);
    EXPECT_EQ(up.GetSlotPicture(0)->GetHighlightColor(), CNUIFuWenPage::kRefuseColor);
    up.MouseOut();
    EXPECT_EQ(up.GetSlotPicture(0)->GetHighlightColor(), 0u);
    EXPECT_TRUE(Sent().empty());

    plat::TestClock clock;
    clock.SetTime(plat::Time() + 2 * 86400);
    hover(22);
    EXPECT_EQ(SentIds(), std::vector<WORD>{4580});
    hover(22);
    EXPECT_TRUE(Sent().empty());
}
