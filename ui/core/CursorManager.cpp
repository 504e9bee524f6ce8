#include "ui/core/CursorManager.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "brelix/IndexLib.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "win32/module.h"
#include "win32ui/cursor.h"
#include "win32ui/window.h"

namespace
{
constexpr int kCursorItemIDs[CURSOR_COUNT] = {16, 19, 2,  0, 27, 29, 1,  22, 5,  10, 11, 9, 23, 25, 24, 13, 14,
                                              4,  20, 21, 6, 15, 12, 28, 26, 31, 32, 7,  8, 30, 17, 18, 3,  33};

HCURSOR ArrowCursor()
{
    return LoadCursorA(nullptr, IDC_ARROW);
}

int ClampCursorID(int id)
{
    return id < 0 || id >= CURSOR_COUNT ? 0 : id;
}

HWND CursorMainWnd()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng ? mng->GetMainWnd() : nullptr;
}

// The cursor position in the game window's client coordinates; false when it cannot be had.
bool ReadClientCursor(POINT& pt)
{
    return GetCursorPos(&pt) && ScreenToClient(CursorMainWnd(), &pt);
}
}  // namespace

int CCursorManager::GetCursorItemID(int id)
{
    return kCursorItemIDs[ClampCursorID(id)];
}

HCURSOR CCursorManager::GetCursorHandle(int id) const
{
    return m_pCursors ? m_pCursors[ClampCursorID(id)] : nullptr;
}

void CCursorManager::ApplyCursor(HCURSOR h)
{
    SetCursor(h);
}

long CCursorManager::Build(CTextureMng*, const char*)
{
    if (!m_pCursors)
    {
        m_pCursors = new (std::nothrow) HCURSOR[CURSOR_COUNT]();
        if (!m_pCursors) return E_OUTOFMEMORY;
    }
    CIndexLib lib;
    const std::string gfx = g_PathMng.GetGfxPath();
    lib.Load((gfx + "Cursor.idx").c_str(), 1, 1, 0, 1);
    for (int id = 0; id < CURSOR_COUNT; ++id)
    {
        const char* name = lib.GetItemName(static_cast<DWORD>(kCursorItemIDs[id]));
        HCURSOR h = nullptr;
        if (name && *name)
        {
            char path[520];
            std::snprintf(path, sizeof(path), "%scursor\\%s", gfx.c_str(), name);
            h = LoadCursorFromFileA(path);
        }
        m_pCursors[id] = h ? h : ArrowCursor();
    }
    lib.CleanUp();
    if (!m_hItemCursor)
    {
        if (m_bInClient && m_nCurrentID != 0)
        {
            ApplyCursor(m_pCursors[0]);
            m_nCurrentID = 0;
        }
        else if (!m_bInClient)
            ApplyCursor(ArrowCursor());
    }
    POINT pt{};
    if (!ReadClientCursor(pt)) pt = POINT{};
    m_nMouseX = pt.x;
    m_nMouseY = pt.y;
    return S_OK;
}

void CCursorManager::Release()
{
    if (m_hItemCursor)
    {
        SetCursor(ArrowCursor());
        DestroyIcon(m_hItemCursor);
        m_hItemCursor = nullptr;
    }
    if (m_pCursors)
    {
        for (int id = 0; id < CURSOR_COUNT; ++id)
            if (m_pCursors[id]) DestroyCursor(m_pCursors[id]);
        delete[] m_pCursors;
        m_pCursors = nullptr;
    }
    m_nMouseX = m_nMouseY = 0;
    m_nCurrentID = -1;
    m_bShown = 1;
}

void CCursorManager::SetCurrentCursor(ENUM_CURSOR_ID id)
{
    if (m_hItemCursor) return;
    if (!m_pCursors)
    {
        SetCursor(nullptr);
        return;
    }
    if (!m_bInClient)
    {
        SetCursor(ArrowCursor());
        return;
    }
    const int clamped = ClampCursorID(id);
    if (clamped == m_nCurrentID) return;
    ApplyCursor(m_pCursors[clamped]);
    m_nCurrentID = clamped;
}

void CCursorManager::ResetCurrentCursor(ENUM_CURSOR_ID id)
{
    if (!m_bInClient)
        SetCursor(ArrowCursor());
    else if (m_hItemCursor)
        SetCursor(m_hItemCursor);
    else if (m_pCursors)
    {
        m_nCurrentID = ClampCursorID(id);
        ApplyCursor(m_pCursors[m_nCurrentID]);
    }
    else
        SetCursor(nullptr);
}

void CCursorManager::SetItemCursor(HICON h)
{
    if (h == m_hItemCursor) return;
    if (m_hItemCursor)
    {
        SetCursor(nullptr);
        DestroyIcon(m_hItemCursor);
        m_hItemCursor = nullptr;
    }
    if (m_nCurrentID < 0 || m_nCurrentID >= CURSOR_COUNT) m_nCurrentID = 0;
    if (h)
    {
        SetCursor(h);
        if (GetCursor() == h)
        {
            m_hItemCursor = h;
            return;
        }
        // Refused: the game cursor stays.
        SetCursor(nullptr);
        DestroyIcon(h);
    }
    if (m_pCursors) ApplyCursor(m_pCursors[m_nCurrentID]);
}

HICON CCursorManager::CreateItemCursor(int width, int height, int hotX, int hotY, DWORD* pixels)
{
    if ((GetVersion() & 0x80000000u) != 0 || width <= 0 || height <= 0 || !pixels) return nullptr;
    HBITMAP mask = plat::BitmapCreate(width, height);
    HBITMAP color = plat::BitmapCreate(width, height);
    plat::BitmapData* m = plat::BitmapFind(mask);
    plat::BitmapData* c = plat::BitmapFind(color);
    if (!m || !c)
    {
        plat::BitmapDelete(mask);
        plat::BitmapDelete(color);
        return nullptr;
    }
    bool opaque = false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i)
    {
        const DWORD p = pixels[i];
        if ((p >> 24) >= 128)
        {
            m->pixels[i] = 0;
            c->pixels[i] = p & 0x00FFFFFFu;
            opaque = true;
        }
        else
        {
            m->pixels[i] = 0xFFFFFF;
            c->pixels[i] = 0;
        }
    }
    HICON icon = nullptr;
    if (opaque)
    {
        ICONINFO info{FALSE, static_cast<DWORD>(hotX), static_cast<DWORD>(hotY), mask, color};
        icon = CreateIconIndirect(&info);
    }
    plat::BitmapDelete(mask);
    plat::BitmapDelete(color);
    return icon;
}

HICON CCursorManager::CreateUnicolorCursor(int width, int height, int hotX, int hotY, DWORD* pixels)
{
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    // One bit a pixel, most significant first, rows padded to 16 bits.
    const size_t stride = (static_cast<size_t>(width) + 15) / 16 * 2;
    const size_t rows = static_cast<size_t>(height);
    std::vector<uint8_t> andPlane(stride * rows, 0xFF);
    std::vector<uint8_t> xorPlane(stride * rows, 0);
    for (size_t y = 0; y < rows; ++y)
        for (size_t x = 0; x < static_cast<size_t>(width); ++x)
            if ((pixels[y * static_cast<size_t>(width) + x] >> 24) >= 128)
                xorPlane[y * stride + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return CreateCursor(mng ? mng->GetHinstance() : nullptr, hotX, hotY, width, height, andPlane.data(),
                        xorPlane.data());
}

void CCursorManager::Show(int show)
{
    if (show == m_bShown) return;
    m_nShowCount += show ? 1 : -1;
    m_bShown = show;
    ResetCurrentCursor(static_cast<ENUM_CURSOR_ID>(m_nCurrentID));
    ShowCursor(show ? TRUE : FALSE);
}

void CCursorManager::FrameMove()
{
    if (!m_pCursors) return;
    POINT pt{};
    if (!ReadClientCursor(pt)) return;
    if (m_bInClient && pt.y < 0)
    {
        m_bInClient = 0;
        ResetCurrentCursor(static_cast<ENUM_CURSOR_ID>(m_nCurrentID));
    }
    else if (!m_bInClient && pt.y >= 0)
    {
        m_bInClient = 1;
        ResetCurrentCursor(static_cast<ENUM_CURSOR_ID>(m_nCurrentID));
    }
    KeepMousePos(pt);
}

void CCursorManager::ReadMousePos()
{
    POINT pt{};
    if (m_pCursors && ReadClientCursor(pt)) KeepMousePos(pt);
}

void CCursorManager::KeepMousePos(POINT pt)
{
    int x = pt.x, y = pt.y;
    if (CModuleMng* mng = CModuleMng::GetModuleMng())
    {
        const int W = static_cast<int>(mng->GetClientCx()), H = static_cast<int>(mng->GetClientCy());
        const int w = static_cast<int>(mng->GetWinCx()), h = static_cast<int>(mng->GetWinCy());
        if (W != 0 && x >= 0 && x < W) x = static_cast<int>(static_cast<int64_t>(x) * w / W);
        if (H != 0 && y != 0 && y < H) y = static_cast<int>(static_cast<int64_t>(y) * h / H);
    }
    m_nMouseX = x;
    m_nMouseY = y;
}
