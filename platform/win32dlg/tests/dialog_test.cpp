#include "win32dlg/Dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "mfc/Menu.h"
#include "testing/graphics_libraries.h"
#include "win32dlg/Button.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/DataExchange.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/DialogTemplate.h"
#include "win32dlg/ListCtrl.h"
#include "win32dlg/SliderCtrl.h"

namespace
{
[[maybe_unused]] const bool g_dialogPinned = (kvtest::PinGraphicsLibraries(), true);

constexpr UINT kTestDialog = 900;
constexpr UINT kInnerDialog = 901;

void AddTestTemplates()
{
    using K = DialogControlKind;
    plat::AddDialogTemplate(
        DialogTemplateDef{kTestDialog,
                          "测试",
                          200,
                          150,
                          "MS Shell Dlg",
                          8,
                          {
                              {1, K::DefPushButton, "确定", 10, 120, 50, 14, WS_TABSTOP},
                              {2, K::PushButton, "取消", 70, 120, 50, 14, WS_TABSTOP},
                              {1004, K::AutoRadioButton, "关闭", 10, 10, 40, 10, WS_GROUP | WS_TABSTOP},
                              {1005, K::AutoRadioButton, "低", 50, 10, 40, 10, 0},
                              {1006, K::AutoRadioButton, "高", 90, 10, 40, 10, 0},
                              {1007, K::AutoRadioButton, "关闭", 10, 25, 40, 10, WS_GROUP | WS_TABSTOP},
                              {1008, K::AutoRadioButton, "开启", 50, 25, 40, 10, 0},
                              {1058, K::AutoCheckBox, "视频", 10, 40, 80, 10, WS_TABSTOP},
                              {1000, K::Slider, "", 10, 55, 100, 15, WS_TABSTOP},
                              {1002, K::DropDownList, "", 10, 75, 80, 60, WS_TABSTOP},
                              {1049, K::PushButton, "开启", 120, 40, 40, 14, WS_DISABLED},
                              {1100, K::Static, "文本", 120, 60, 60, 10, 0},
                          }});
    plat::AddDialogTemplate(DialogTemplateDef{
        kInnerDialog, "内", 100, 50, "MS Shell Dlg", 8, {{1, K::DefPushButton, "OK", 10, 30, 40, 14, WS_TABSTOP}}});
}

class TestDialog : public CDialog
{
public:
    TestDialog() : CDialog(kTestDialog) { AddTestTemplates(); }

    CSliderCtrl m_slider;
    CComboBox m_combo;
    int m_particle = 1;
    int m_glow = -1;
    int m_video = 1;
    std::vector<UINT> radios;
    std::vector<UINT> sys;
    int disabledClicks = 0;
    int selChanges = 0;
    int inits = 0;

    BOOL OnInitDialog() override
    {
        ++inits;
        CDialog::OnInitDialog();
        m_slider.SetRange(0, 100);
        m_combo.AddString("800*600pels  16bit");
        m_combo.AddString("1024*768pels 32bit");
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 1000, m_slider);
        DDX_Control(dx, 1002, m_combo);
        DDX_Radio(dx, 1004, m_particle);
        DDX_Radio(dx, 1007, m_glow);
        DDX_Check(dx, 1058, m_video);
    }
    const DialogCommandTable& GetCommandTable() const override
    {
        static const DialogCommandTable table = {
            CommandRangeEntry(1004, 1008, &TestDialog::OnRadio),
            CommandEntry(1049, &TestDialog::OnDisabled),
            NotifyEntry(CBN_SELCHANGE, 1002, &TestDialog::OnSelChange),
            SysCommandEntry(&TestDialog::OnSys),
        };
        return table;
    }
    void OnRadio(UINT id) { radios.push_back(id); }
    void OnDisabled() { ++disabledClicks; }
    void OnSelChange() { ++selChanges; }
    void OnSys(UINT id, LPARAM lParam)
    {
        sys.push_back(id);
        CWnd::OnSysCommand(id, lParam);
    }
};

class DialogModel : public ::testing::Test
{
protected:
    void TearDown() override { plat::SetDialogScript(nullptr); }
};

TEST_F(DialogModel, HeadlessDialogsEndAsCancelWithoutAScript)
{
    TestDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.inits, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_slider.m_hWnd, nullptr);  // bound controls are let go with the dialog

    CDialog missing(12345);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogModel, ScriptDrivesControlsAndOkSavesTheData)
{
    TestDialog dlg;
    plat::SetDialogScript(
        [](CDialog& d)
        {
            auto& t = static_cast<TestDialog&>(d);
            EXPECT_EQ(static_cast<CButton*>(t.GetDlgItem(1004 + 1))->GetCheck(), BST_CHECKED);  // loaded from 1
            EXPECT_TRUE(plat::ClickDlgItem(d, 1006));
            EXPECT_TRUE(plat::ClickDlgItem(d, 1008));
            EXPECT_TRUE(plat::ClickDlgItem(d, 1058));  // toggles off
            EXPECT_TRUE(plat::DragDlgSlider(d, 1000, 250));
            EXPECT_TRUE(plat::ChooseDlgListItem(d, 1002, 1));
            EXPECT_FALSE(plat::ChooseDlgListItem(d, 1002, 2));
            EXPECT_FALSE(plat::ClickDlgItem(d, 4242));
            EXPECT_TRUE(plat::ClickDlgItem(d, 1));
        });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_particle, 2);
    EXPECT_EQ(dlg.m_glow, 1);
    EXPECT_EQ(dlg.m_video, 0);
    EXPECT_EQ(dlg.radios, (std::vector<UINT>{1006, 1008}));
    EXPECT_EQ(dlg.selChanges, 1);
}

TEST_F(DialogModel, RadioGroupsDisabledControlsAndIdRanges)
{
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog));
    auto check = [&](int id) { return static_cast<CButton*>(dlg.GetDlgItem(id))->GetCheck(); };
    // DDX_Radio loads: group one has index 1, group two none (-1).
    EXPECT_EQ(check(1004) + 2 * check(1005) + 4 * check(1006), 2);
    EXPECT_EQ(check(1007) + check(1008), 0);

    for (int id : {1004, 1005, 1006, 1005, 1007, 1008})
    {
        ASSERT_TRUE(plat::ClickDlgItem(dlg, id));
        EXPECT_EQ(check(id), BST_CHECKED) << id;
    }
    EXPECT_EQ(check(1004) + check(1006), 0);  // the rest of its group is unchecked
    EXPECT_EQ(check(1005), BST_CHECKED);      // the other group is left alone
    EXPECT_EQ(check(1007), BST_UNCHECKED);
    EXPECT_EQ(dlg.radios, (std::vector<UINT>{1004, 1005, 1006, 1005, 1007, 1008}));

    // A disabled control ignores clicks until enabled; so does a hidden one.
    EXPECT_FALSE(plat::ClickDlgItem(dlg, 1049));
    EXPECT_EQ(dlg.disabledClicks, 0);
    EXPECT_FALSE(dlg.GetDlgItem(1049)->EnableWindow(TRUE) == FALSE);  // was disabled
    EXPECT_TRUE(plat::ClickDlgItem(dlg, 1049));
    EXPECT_EQ(dlg.disabledClicks, 1);
    dlg.GetDlgItem(1004)->EnableWindow(FALSE);
    dlg.GetDlgItem(1007)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(plat::ClickDlgItem(dlg, 1004));
    EXPECT_FALSE(plat::ClickDlgItem(dlg, 1007));
    EXPECT_EQ(dlg.radios.size(), 6u);

    // Ids inside a bound range reach the handler, those outside do not.
    plat::SendDlgCommand(dlg, 1004);
    plat::SendDlgCommand(dlg, 1008);
    plat::SendDlgCommand(dlg, 1003);
    plat::SendDlgCommand(dlg, 1009);
    EXPECT_EQ(dlg.radios.size(), 8u);
    EXPECT_EQ(dlg.radios.back(), 1008u);

    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_combo.m_hWnd, nullptr);
    EXPECT_FALSE(dlg.DestroyWindow());
}

TEST_F(DialogModel, SlidersClampAndListsAnswerMinusOneWithoutAChoice)
{
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog));
    CSliderCtrl& s = dlg.m_slider;
    struct SliderCase
    {
        int min, max, pos, expected;
    } cases[] = {{0, 100, 150, 100}, {0, 100, -5, 0}, {50, 200, 80, 80}, {1, 3, 3, 3}, {200, 50, 10, 50}};
    for (const SliderCase& c : cases)
    {
        s.SetRange(c.min, c.max);
        s.SetPos(c.pos);
        EXPECT_EQ(s.GetPos(), c.expected) << c.min << ".." << c.max << " " << c.pos;
    }
    EXPECT_EQ(s.GetRangeMin(), 50);
    EXPECT_EQ(s.GetRangeMax(), 200);
    s.SetPos(190);
    s.SetRange(0, 100);  // a narrower range pulls the position in
    EXPECT_EQ(s.GetPos(), 100);
    EXPECT_EQ(s.SetPageSize(5), 1);
    EXPECT_EQ(s.GetPageSize(), 5);
    EXPECT_TRUE(s.SetTic(25));
    EXPECT_FALSE(s.SetTic(101));
    EXPECT_EQ(s.GetTics(), std::vector<int>{25});
    EXPECT_TRUE(plat::DragDlgSlider(dlg, 1000, -40));
    EXPECT_EQ(s.GetPos(), 0);

    CComboBox& c = dlg.m_combo;
    EXPECT_EQ(c.GetCount(), 2);
    EXPECT_EQ(c.GetCurSel(), CB_ERR);
    EXPECT_EQ(c.SetCurSel(1), 1);
    CString text;
    EXPECT_EQ(c.GetLBText(1, text), 18);
    EXPECT_EQ(text, "1024*768pels 32bit");
    EXPECT_EQ(c.SetCurSel(2), CB_ERR);
    EXPECT_EQ(c.GetCurSel(), CB_ERR);  // past the end clears the choice
    EXPECT_EQ(c.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(c.GetLBText(5, text), CB_ERR);
    EXPECT_TRUE(text.IsEmpty());
    c.SetCurSel(0);
    c.ResetContent();
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(c.GetCurSel(), CB_ERR);
    EXPECT_EQ(c.AddString("x"), 0);

    CComboBox unbound;
    EXPECT_EQ(unbound.GetCurSel(), CB_ERR);
    EXPECT_EQ(unbound.AddString("x"), CB_ERR);
}

TEST_F(DialogModel, KeysSystemCommandsAndNestedModalDialogs)
{
    struct Case
    {
        UINT key;
        INT_PTR expected;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const Case& c : cases)
    {
        TestDialog dlg;
        plat::SetDialogScript([&](CDialog& d) { plat::PressDlgKey(d, c.key); });
        EXPECT_EQ(dlg.DoModal(), c.expected);
    }

    TestDialog dlg;
    std::vector<UINT> seen;
    plat::SetDialogScript(
        [&](CDialog& d)
        {
            seen.push_back(d.GetTemplateId());
            if (d.GetTemplateId() == kInnerDialog)
            {
                EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 1);
                d.EndDialog(7);
                return;
            }
            EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 1);
            plat::PressDlgKey(d, VK_TAB);
            EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 2);
            CDialog inner(kInnerDialog);
            EXPECT_EQ(inner.DoModal(), 7);
            EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 2);  // back to the outer dialog

            CMenu* menu = d.GetSystemMenu(FALSE);
            ASSERT_NE(menu, nullptr);
            const int before = menu->GetMenuItemCount();
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, 16, "关于 QuvSetup(&A)...");
            EXPECT_EQ(d.GetSystemMenu(FALSE)->GetMenuItemCount(), before + 2);
            EXPECT_EQ(menu->GetMenuItemID(before + 1), 16u);
            plat::SendDlgSysCommand(d, 16);
            EXPECT_FALSE(d.IsEnded());
            plat::SendDlgSysCommand(d, static_cast<UINT>(SC_CLOSE));  // the default handler cancels
            EXPECT_TRUE(d.IsEnded());
        });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(seen, (std::vector<UINT>{kTestDialog, kInnerDialog}));
    EXPECT_EQ(dlg.sys, (std::vector<UINT>{16, static_cast<UINT>(SC_CLOSE)}));
}

TEST_F(DialogModel, DialogUnitsAndPlacement)
{
    EXPECT_GE(plat::DialogUnitsToPixelsX(571), 870);
    EXPECT_EQ(plat::DialogUnitsToPixelsX(271), 414);  // right of a 414-pixel window
    EXPECT_EQ(plat::DialogUnitsToPixelsY(311), 505);

    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog));
    RECT rc;
    dlg.GetClientRect(&rc);
    EXPECT_EQ(rc.right, plat::DialogUnitsToPixelsX(200));
    EXPECT_TRUE(dlg.SetWindowPos(nullptr, 305, 130, 414, 507, SWP_NOZORDER));
    dlg.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 305);
    EXPECT_EQ(rc.right, 719);
    EXPECT_EQ(rc.bottom, 637);
    dlg.GetClientRect(&rc);
    EXPECT_EQ(rc.right, 414);
    CWnd* ok = dlg.GetDlgItem(1);
    ASSERT_NE(ok, nullptr);
    // A top-level window of the window layer, its controls child windows of it; the member
    // bound by data exchange is the control's object.
    EXPECT_FALSE(GetWindowLongA(dlg.m_hWnd, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(ok->m_hWnd), dlg.m_hWnd);
    EXPECT_EQ(dlg.GetDlgItem(1002), &dlg.m_combo);
    HWND okWindow = ok->m_hWnd;
    EXPECT_TRUE(ok->IsKindOf(CButton::GetThisClass()));
    EXPECT_TRUE(ok->IsKindOf(CWnd::GetThisClass()));
    EXPECT_FALSE(ok->IsKindOf(CListCtrl::GetThisClass()));
    EXPECT_STREQ(dlg.m_combo.GetRuntimeClass()->m_lpszClassName, "CComboBox");
    ok->GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 305 + plat::DialogUnitsToPixelsX(10));
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(title, "测试");
    plat::ResetMessageBoxes();
    EXPECT_EQ(dlg.MessageBox("text"), IDOK);
    ASSERT_EQ(plat::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(plat::MessageBoxCalls()[0].text, "text");
    plat::ResetMessageBoxes();
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_FALSE(IsWindow(okWindow));
    EXPECT_EQ(dlg.m_combo.m_hWnd, nullptr);
}
}  // namespace
