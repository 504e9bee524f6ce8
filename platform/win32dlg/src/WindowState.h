#pragma once
// The layer's window records, shared by its sources. Not part of the interface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win32/bitmap.h"
#include "win32dlg/Dialog.h"
#include "win32dlg/DialogTemplate.h"
#include "win32dlg/Menu.h"

namespace win32dlg
{
// 32-bit pixels, 0x00RRGGBB, row after row: a bitmap of the platform's store, so the GDI
// layer draws text into it. Empty (no bitmap, 0 x 0) until sized.
struct Surface
{
    int width = 0;
    int height = 0;
    HBITMAP bitmap = nullptr;

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() { plat::BitmapDelete(bitmap); }
    // Null while empty.
    uint32_t* Pixels() const
    {
        plat::BitmapData* data = plat::BitmapFind(bitmap);
        return data ? data->pixels.data() : nullptr;
    }
    // Keeps the pixels both sizes share and fills the rest; a size the store refuses leaves
    // the surface empty.
    void Resize(int w, int h, uint32_t fill);
};

inline uint32_t PixelOf(COLORREF c)
{
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ColorOf(uint32_t p)
{
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

struct ListColumn
{
    std::string heading;
    int format;
    int width;
};

struct WindowState
{
    bool isDialog = false;
    DialogControlKind kind = DialogControlKind::Static;
    int id = 0;
    DWORD style = 0;
    std::string text;
    bool enabled = true;
    bool visible = true;
    RECT rect{0, 0, 0, 0};  // a control: in its dialog's client area; a dialog: on the screen
    WindowState* parent = nullptr;
    std::vector<std::unique_ptr<WindowState>> children;  // in tab order
    CWnd* attached = nullptr;                            // the object bound to the window
    std::unique_ptr<CWnd> temporary;                     // GetDlgItem's object when none is bound

    // Buttons.
    int check = 0;
    // Sliders.
    int rangeMin = 0, rangeMax = 100, pos = 0, page = 1;
    std::vector<int> tics;
    // Drop-down lists and list views.
    std::vector<std::string> items;
    int selected = -1;
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;
    DWORD exStyle = 0;

    // Dialogs.
    CDialog* dialog = nullptr;
    Surface surface;
    int focusId = 0;
    HICON icons[2] = {nullptr, nullptr};
    std::unique_ptr<CMenu> systemMenu;
    HWND host = nullptr;  // the window layer's window while shown
    int waitCursor = 0;
};

// The record behind a handle; null for a null handle.
inline WindowState* StateOf(HWND window)
{
    return static_cast<WindowState*>(window);
}
inline WindowState* StateOf(const CWnd* window)
{
    return window ? StateOf(window->m_hWnd) : nullptr;
}

// The dialog record that holds a window (itself for a dialog).
WindowState* DialogOf(WindowState* state);
// A control of a dialog by id; null when missing.
WindowState* FindControl(WindowState* dialog, int id);
// The object that handles the window's messages: the bound one, else a temporary object of
// the control's class.
CWnd* ObjectOf(WindowState* state);
// Binds an object to a window record.
void Bind(WindowState* state, CWnd* object);

// The radio buttons that share a group with `radio` (itself included), in order.
std::vector<WindowState*> RadioGroupOf(WindowState* radio);

// The dialogs running modally, innermost last.
std::vector<CDialog*>& ModalStack();

// Sends BN_CLICKED and the like to the dialog of a control.
void NotifyDialog(WindowState* control, UINT code);
// The plain look of a control or of a dialog's background.
void PaintDefault(WindowState* state, CDC& dc);
// Paints one control (a list view: the header, then the control's OnPaint).
void PaintControl(WindowState* control);
// Paints the dialog and its visible controls into its surface.
void PaintDialog(WindowState* dialog);
// Repaints and shows a dialog that is on the screen (nothing headless).
void PresentDialog(WindowState* dialog);

// The line height of the dialogs' font (DEFAULT_GUI_FONT); 0 when it cannot be loaded.
int LineHeight();

// Whether dialogs are shown in windows (a display exists and the video driver is not a
// headless one).
bool HasDisplay();
// Runs a dialog in a window until it ends; false when no window could be made.
bool RunWindowed(CDialog& dialog);
}  // namespace win32dlg
