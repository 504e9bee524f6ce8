#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "testing/graphics_libraries.h"
#include "win32dlg/Button.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/DataExchange.h"
#include "win32dlg/Dialog.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/DialogTemplate.h"
#include "win32dlg/SliderCtrl.h"

namespace
{
[[maybe_unused]] const bool g_windowPinned = (kvtest::PinGraphicsLibraries(), true);

constexpr UINT kWindowDialog = 920;

class ClickedDialog : public CDialog
{
public:
    ClickedDialog() : CDialog(kWindowDialog)
    {
        using K = DialogControlKind;
        plat::AddDialogTemplate(DialogTemplateDef{kWindowDialog,
                                                  "窗口",
                                                  200,
                                                  120,
                                                  "MS Shell Dlg",
                                                  8,
                                                  {
                                                      {1, K::DefPushButton, "确定", 10, 100, 50, 14, WS_TABSTOP},
                                                      {2, K::PushButton, "取消", 70, 100, 50, 14, WS_TABSTOP},
                                                      {1004, K::AutoRadioButton, "关闭", 10, 10, 40, 10, WS_GROUP},
                                                      {1005, K::AutoRadioButton, "高", 60, 10, 40, 10, 0},
                                                      {1058, K::AutoCheckBox, "视频", 10, 30, 80, 10, WS_GROUP},
                                                      {1000, K::Slider, "", 10, 50, 100, 16, WS_TABSTOP},
                                                      {1002, K::DropDownList, "", 120, 50, 70, 40, WS_TABSTOP},
                                                  }});
    }
    CSliderCtrl m_slider;
    CComboBox m_combo;
    int m_radio = 0;
    int m_check = 0;
    int m_slid = -1;
    int m_chosen = -1;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_slider.SetRange(0, 100);
        m_combo.AddString("a");
        m_combo.AddString("b");
        return TRUE;
    }
    void OnOK() override
    {
        m_slid = m_slider.GetPos();
        m_chosen = m_combo.GetCurSel();
        CDialog::OnOK();
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 1000, m_slider);
        DDX_Control(dx, 1002, m_combo);
        DDX_Radio(dx, 1004, m_radio);
        DDX_Check(dx, 1058, m_check);
    }
};

class DialogWindow : public ::testing::Test
{
protected:
    // Events are queued before each dialog makes its window, so the test holds SDL's event
    // queue across every window.
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        plat::ShowDialogsInWindowsForTest(true);
    }
    void TearDown() override
    {
        plat::ShowDialogsInWindowsForTest(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // A left click at the middle of a control given in dialog units.
    static void Click(int x, int y, int cx, int cy)
    {
        const int px =
            plat::DialogUnitsToPixelsX(x) + (plat::DialogUnitsToPixelsX(x + cx) - plat::DialogUnitsToPixelsX(x)) / 2;
        const int py =
            plat::DialogUnitsToPixelsY(y) + (plat::DialogUnitsToPixelsY(y + cy) - plat::DialogUnitsToPixelsY(y)) / 2;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = px;
            e.button.y = py;
            SDL_PushEvent(&e);
        }
    }
    // A left click at a pixel of the dialog.
    static void ClickPixel(int px, int py)
    {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = px;
            e.button.y = py;
            SDL_PushEvent(&e);
        }
    }
    // The middle of the drop-down list's row in its open list.
    static void ClickListRow(int row)
    {
        ClickPixel(plat::DialogUnitsToPixelsX(120) + 20, plat::DialogUnitsToPixelsY(50) + CComboBox::kFieldHeight +
                                                             row * CComboBox::kRowHeight + CComboBox::kRowHeight / 2);
    }
    static void Key(SDL_Keycode sym, SDL_Scancode scan)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.scancode = scan;
            SDL_PushEvent(&e);
        }
    }
};

TEST_F(DialogWindow, MouseAndKeysDriveAShownDialog)
{
    ClickedDialog dlg;
    Click(60, 10, 40, 10);                  // radio "high"
    Click(10, 30, 80, 10);                  // check box
    Click(10, 50, 100, 16);                 // the slider's middle: about half its range
    Click(120, 50, 70, 6);                  // the drop-down list's field: its list opens
    Key(SDLK_DOWN, SDL_SCANCODE_DOWN);      // the first row
    Key(SDLK_DOWN, SDL_SCANCODE_DOWN);      // the second
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);  // closes the list only
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);  // ends the run should Enter not have
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_radio, 1);
    EXPECT_EQ(dlg.m_check, 1);
    EXPECT_NEAR(dlg.m_slid, 50, 3);
    EXPECT_EQ(dlg.m_chosen, 1);

    // A click on the field opens the list and a click on a row chooses it and closes the list, over the slider's
    // row; Esc closes an open list and leaves the dialog open.
    ClickedDialog chosen;
    Click(120, 50, 70, 6);
    ClickListRow(1);
    Click(120, 50, 70, 6);
    ClickListRow(0);
    Click(120, 50, 70, 6);
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Click(10, 100, 50, 14);  // OK
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.m_chosen, 0);

    ClickedDialog closed;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    EXPECT_EQ(closed.DoModal(), IDCANCEL);  // the close button cancels
}
}  // namespace
