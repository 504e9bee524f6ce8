#pragma once
// The layer's data of its controls, kept by window handle, and what its sources share. Not
// part of the interface.

#include <memory>
#include <string>
#include <vector>

#include "mfc/Dc.h"
#include "win32dlg/Dialog.h"
#include "win32dlg/DialogTemplate.h"

namespace win32dlg
{
struct ListColumn
{
    std::string heading;
    int format;
    int width;
};

// What a control holds beside its window.
struct ControlData
{
    DialogControlKind kind = DialogControlKind::Static;
    // Buttons.
    int check = 0;
    // Sliders.
    int rangeMin = 0, rangeMax = 100, pos = 0, page = 1;
    std::vector<int> tics;
    // Drop-down lists and list views.
    std::vector<std::string> items;
    int selected = -1;
    // A drop-down list's open list: its rows shown (as many as fit in the dialog, below the field or, with more room
    // there, above it), the first of them; the control's place and height while it is closed.
    bool dropped = false;
    bool listAbove = false;
    int listRows = 0, listTop = 0;
    POINT closedAt{};
    int closedHeight = 0;
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;
    DWORD exStyle = 0;
    // The object of the control's class bound at creation (until a member takes over).
    std::unique_ptr<CWnd> object;
};

// The data of a control window; null for other windows.
ControlData* DataOf(HWND control);
inline ControlData* DataOf(const CWnd* control)
{
    return control ? DataOf(control->m_hWnd) : nullptr;
}
// Makes the template's controls as child windows of the dialog, in tab order.
void MakeControls(HWND dialog, const DialogTemplateDef& def);
// Drops the data of controls whose windows are gone.
void ForgetGoneControls();
// A dialog's controls in tab order.
std::vector<HWND> ControlsOf(HWND dialog);
// The dialog object of a control.
CDialog* DialogOf(HWND control);
bool HasStyle(HWND window, DWORD style);

// The radio buttons that share a group with `radio` (itself included), in order.
std::vector<HWND> RadioGroupOf(HWND radio);
// WM_COMMAND of the control's id and the code to its dialog.
void NotifyDialog(HWND control, UINT code);

// What a person's clicks do (win32dlg/DialogScript.h).
bool Click(HWND control);
bool Drag(HWND slider, int position);
bool Choose(HWND control, int index);

// A drop-down list's open list: the top of its first row and the field's top in the control.
int ListRowsTop(const ControlData& d);
int ListFieldTop(const ControlData& d);

// The layer's plain look of a control.
void PaintDefault(HWND control, CDC& dc);
void PaintListHeader(HWND list, CDC& dc);
void PaintListRows(HWND list, CDC& dc);
// The line height of the dialogs' font (DEFAULT_GUI_FONT); 0 when it cannot be loaded.
int LineHeight();

// The window procedure of the layer's controls: their look, clicks and keys.
LRESULT ControlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Whether dialogs are shown on the screen (a display exists and the video driver is not a
// headless one).
bool HasDisplay();
// Shows a dialog and runs its messages until it ends; false when it cannot be shown.
bool RunWindowed(CDialog& dialog);
// The system menu as a popup of buttons (a shown dialog).
void ShowSystemMenu(CDialog& dialog);
}  // namespace win32dlg
