#pragma once
// Driving dialogs without a person: the test script, control actions and the window's pixels.
//
// Without a display every modal dialog is handed to the script (one function, called with
// each modal dialog in turn, nested ones included). The actions below are what a person's
// clicks and keys do; they work on any dialog that exists, shown or not.

#include <functional>

#include "win32dlg/Dialog.h"

namespace plat
{
using DialogScript = std::function<void(CDialog&)>;
// Sets the script; an empty one removes it.
void SetDialogScript(DialogScript script);

// Test hook: runs modal dialogs in windows of the window layer even under a headless video
// driver (the window's events then drive the dialog, not the script).
void ShowDialogsInWindowsForTest(bool show);

// A click on the control: a push button sends its command, an auto radio button checks
// itself and unchecks the rest of its group, a check box toggles; each then sends
// BN_CLICKED. False (nothing happens) for a missing, disabled or hidden control.
bool ClickDlgItem(CDialog& dialog, int id);
// A slider drag to `position` (clamped into the range); false as for a click.
bool DragDlgSlider(CDialog& dialog, int id, int position);
// Chooses an item of a drop-down list (CBN_SELCHANGE) or a row of a list view; false as
// for a click or for an index outside the list.
bool ChooseDlgListItem(CDialog& dialog, int id, int index);
// WM_COMMAND (id, code) and WM_SYSCOMMAND as the window would send them.
void SendDlgCommand(CDialog& dialog, UINT id, UINT code = BN_CLICKED);
void SendDlgSysCommand(CDialog& dialog, UINT command, LPARAM lParam = 0);
// Keys: Enter (OK), Escape (Cancel), Tab (focus to the next tab stop).
void PressDlgKey(CDialog& dialog, UINT virtualKey);

// Sends WM_PAINT to the window, then to its shown children (a dialog: every visible control).
void PaintWindow(CWnd& window);
// The painted pixel at the window's client coordinates (its top-level window's pixels); 0
// outside or before the first paint.
COLORREF WindowPixel(const CWnd& window, int x, int y);
// Fills the window's client area with one colour.
void FillWindowSurface(CWnd& window, COLORREF color);
}  // namespace plat
