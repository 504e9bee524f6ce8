#include "client/common/LinkButton.h"

#include <algorithm>
#include <cstring>

#include "win32/system.h"
#include "win32ui/child_window.h"
#include "win32ui/cursor.h"
#include "win32ui/pointer.h"

namespace
{
constexpr UINT kLinkButtonVkSpace = 0x20;
constexpr DWORD kLinkFontCharset = 134;  // GB2312
constexpr int kLinkFontPoints = 9;

void SendLinkCommand(HWND window)
{
    SendMessageA(GetParent(window), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)),
                 reinterpret_cast<LPARAM>(window));
}

void PaintLinkButton(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc) return;
    char text[CLinkButtonClass::kTextBytes] = {};
    GetWindowTextA(window, text, sizeof(text));
    RECT client{};
    GetClientRect(window, &client);
    HGDIOBJ oldFont = SelectObject(dc, CLinkButtonClass::Get().GetLinkFont());
    SetTextColor(dc, CLinkButtonClass::kLinkColor);
    SetBkMode(dc, TRANSPARENT);
    RECT textRect = client;
    const int height = DrawTextA(dc, text, -1, &textRect, DT_VCENTER | DT_WORDBREAK);
    if (GetFocus() == window)
    {
        RECT focus = client;
        focus.bottom = std::min<LONG>(height, client.bottom);
        DrawFocusRect(dc, &focus);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}
}  // namespace

CLinkButtonClass::CLinkButtonClass()
{
    // The progress-bar class of the common controls is not registered: nothing here uses it.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = LinkButtonProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_HAND);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1));
    wc.lpszClassName = kClassName;
    m_atom = RegisterClassExA(&wc);

    HDC desktop = GetDC(nullptr);
    const int height = -MulDiv(kLinkFontPoints, GetDeviceCaps(desktop, LOGPIXELSY), 72);
    ReleaseDC(nullptr, desktop);
    m_hLinkFont = CreateFontA(height, 0, 0, 0, 0, FALSE, TRUE, FALSE, kLinkFontCharset, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "宋体");

    char path[260] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    m_hIcon = ExtractIconA(nullptr, name, 0);
}

CLinkButtonClass::~CLinkButtonClass()
{
    if (m_hIcon) DestroyIcon(m_hIcon);
    if (m_hLinkFont) DeleteObject(m_hLinkFont);
    UnregisterClassA(kClassName, nullptr);
}

CLinkButtonClass& CLinkButtonClass::Get()
{
    static CLinkButtonClass s_linkButton;
    return s_linkButton;
}

LRESULT LinkButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
        case WM_PAINT:
            PaintLinkButton(window);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetCapture(window);
            SetFocus(window);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == window)
            {
                ReleaseCapture();
                RECT client{};
                GetClientRect(window, &client);
                const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
                if (x >= client.left && x < client.right && y >= client.top && y < client.bottom)
                    SendLinkCommand(window);
                return 0;
            }
            break;
        case WM_KEYUP:
            if (wParam == kLinkButtonVkSpace)
            {
                SendLinkCommand(window);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}
