#pragma once
// The hyperlink button window class "LinkButton": its window procedure and the process-wide
// link font and icon, which one object of static lifetime holds from program start to exit.
// The object is made on first use (`CLinkButtonClass::Get`), which the program's entry point
// asks for first thing: made before main it would reach the window and font layers before
// their own tables exist.

#include "gdi32/Gdi32.h"
#include "win32ui/window.h"

// Registers the class, makes the link font (9 points, underlined, "宋体", GB2312) and takes the
// program file's first icon; the destructor destroys the icon and the font and unregisters
// the class.
class CLinkButtonClass
{
public:
    static constexpr const char* kClassName = "LinkButton";
    static constexpr int kTextBytes = 256;
    static constexpr COLORREF kLinkColor = 0xFF0000;

    CLinkButtonClass();
    ~CLinkButtonClass();
    CLinkButtonClass(const CLinkButtonClass&) = delete;
    CLinkButtonClass& operator=(const CLinkButtonClass&) = delete;

    static CLinkButtonClass& Get();

    HFONT GetLinkFont() const { return m_hLinkFont; }
    HICON GetIcon() const { return m_hIcon; }
    ATOM GetAtom() const { return m_atom; }

private:
    ATOM m_atom = 0;
    HFONT m_hLinkFont = nullptr;
    HICON m_hIcon = nullptr;
};

// The button's window procedure.
LRESULT LinkButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
