#include <gtest/gtest.h>

#include <string>

#include "ui/controls/UICtrlDropList.h"
#include "ui/core/UICore.h"
#include "ui/tests/controls/ui_controls_fixture.h"

namespace
{
class CDropLog : public ctrlDropListEvent
{
public:
    void ChangeDropList(DWORD id) override { log += id == expected ? "change " : "? "; }
    void ClickDropList(DWORD, int button, int old, int chosen) override
    {
        log += "click" + std::to_string(button) + ":" + std::to_string(old) + ">" + std::to_string(chosen) + " ";
    }
    void CloseDropList() override { log += "close "; }
    std::string log;
    DWORD expected = 0;
};

// A face 80 x 20, a drop button 16 x 16, a list 80 x 60 below.
class UIDropList : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        const DWORD button = Pic(0, 40, 16, 16);
        SCTRLCLASS_INITDROPLIST rec{Pic(0, 0, 80, 20), {button, button}, {}};
        rec.List = SCTRLCLASS_INITLISTBOX{{Pic(0, 0, 16, 16), 0}, {Pic(0, 20, 16, 16), 0}, Pic(100, 0, 16, 24), 0};
        ASSERT_EQ(drop.InitCtrl(&rec, 80, 60), 1);
        drop.AttachDropListEvent(&ev);
        ev.expected = drop.GetWindowHandle();
        for (const char16_t* s : {u"one", u"two", u"three"}) drop.AddString(s);
    }
    void ClickFace(DWORD button = 1)
    {
        drop.SetWindowFocus(drop.GetWindowHandle());
        drop.Click(button, 10, 5);
    }
    // A left click that the open list turned into a selection of row i.
    void ChooseRow(int i)
    {
        drop.SetWindowFocus(drop.GetListBox().GetWindowHandle());
        drop.GetListBox().SetCurSel(i);
        drop.Click(1, 10, 30);
    }
    CUICtrlDropList drop;
    CDropLog ev;
};

TEST_F(UIDropList, FaceAndButtonOpenAndClose)
{
    EXPECT_FALSE(drop.IsDropListBox());
    EXPECT_EQ(drop.GetWindowHeight(), 20u);
    EXPECT_EQ(drop.GetButton().GetX(), 64);
    ClickFace();
    EXPECT_TRUE(drop.IsDropListBox());
    EXPECT_EQ(drop.GetWindowHeight(), 80u);
    EXPECT_EQ(drop.GetListBox().GetCurSel(), 0);
    EXPECT_EQ(ev.log, "");
    ClickFace();
    EXPECT_FALSE(drop.IsDropListBox());
    EXPECT_EQ(drop.GetWindowHeight(), 20u);
    EXPECT_EQ(ev.log, "close ");

    ev.log.clear();
    ClickFace(3);  // a right click on the face does nothing
    EXPECT_FALSE(drop.IsDropListBox());
    EXPECT_EQ(ev.log, "");
    // The button toggles as the face does.
    drop.SetWindowFocus(drop.GetButton().GetWindowHandle());
    drop.Click(1, 70, 5);
    EXPECT_TRUE(drop.IsDropListBox());
}

TEST_F(UIDropList, ChoosingReportsClickChangeOnlyOnAChangeThenClose)
{
    ClickFace();
    ChooseRow(2);
    EXPECT_EQ(ev.log, "click1:0>2 change close ");
    EXPECT_EQ(drop.GetCurSelect(), 2);
    EXPECT_FALSE(drop.IsDropListBox());

    ev.log.clear();
    ClickFace();
    ChooseRow(2);
    EXPECT_EQ(ev.log, "click1:2>2 close ");

    drop.SetCurSelect(9);
    EXPECT_EQ(drop.GetCurSelect(), -1);
}

TEST_F(UIDropList, APressOutsideClosesThroughTheMouseHook)
{
    drop.SetWindowPosition(100, 100);
    ClickFace();
    SMOUSEINFO m;
    m.bRButton = 1;
    CUICore::s_info.x = 120;  // inside the open list
    CUICore::s_info.y = 150;
    drop.MouseHook(m);
    EXPECT_TRUE(drop.IsDropListBox());
    CUICore::s_info.x = 300;
    m.bRButton = 0;
    drop.MouseHook(m);  // no button held
    EXPECT_TRUE(drop.IsDropListBox());
    m.bRButton = 1;
    drop.MouseHook(m);
    EXPECT_FALSE(drop.IsDropListBox());
    EXPECT_EQ(ev.log, "close ");
}

TEST_F(UIDropList, DrawsTheFaceAndTheOpenList)
{
    drop.SetWindowPosition(10, 10);
    drop.Render(0, 0);
    auto px = Pixels();
    EXPECT_EQ(At(px, 10, 10), Texel(0, 0));        // the face
    EXPECT_EQ(At(px, 10 + 64, 10), Texel(0, 40));  // the button at its right end
    EXPECT_EQ(At(px, 12, 10 + 40), 0xFF000000u);   // nothing below while closed
    ClickFace();
    Clear();
    drop.Render(0, 0);
    px = Pixels();
    EXPECT_GT(70 * 50 - CountColor(px, 10, 10 + 25, 70, 50, 0xFF000000u), 0);  // the rows of the open list
}
}  // namespace
