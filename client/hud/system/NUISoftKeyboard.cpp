#include "client/hud/system/NUISoftKeyboard.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/VantorConfig.h"
#include "win32/crt.h"
#include "win32ui/messages.h"

namespace
{
constexpr uint16_t kSpecialKeyCodes[CNUISoftKeyboard::kSpecialKeys] = {17, 8, 9, 16, 32, 13};

constexpr uint16_t kNormalKeyCodes[CNUISoftKeyboard::kCharKeys] = {
    96, 45, 61, 92, 91, 93, 59, 39, 44, 46, 47, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 81, 87, 69,
    82, 84, 89, 85, 73, 79, 80, 65, 83, 68, 70, 71, 72, 74, 75, 76, 90, 88, 67, 86, 66, 78, 77};

constexpr uint16_t kShiftKeyCodes[CNUISoftKeyboard::kCharKeys] = {
    126, 95,  43,  124, 123, 125, 58,  34, 60,  62,  63,  33,  64,  35,  36,  37,  94,  38,  42, 40,  41, 113, 119, 101,
    114, 116, 121, 117, 105, 111, 112, 97, 115, 100, 102, 103, 104, 106, 107, 108, 122, 120, 99, 118, 98, 110, 109};

constexpr DWORD kKeyboardShuffleTip = 32997;
constexpr DWORD kKeyboardBackTip = 32998;
constexpr DWORD kKeyboardRestoreTip = 32999;
constexpr DWORD kKeyboardShiftedTip = 33000;
constexpr DWORD kKeyboardNormalTip = 33001;
constexpr DWORD kKeyboardDimColour = 0xFFAAAAAAu;
constexpr int kShuffleRetries = 53;

DWORD KeyboardPicOf(const CUIWndBase* wnd)
{
    return wnd && wnd->IsPic() ? static_cast<const CUICtrlPic*>(wnd)->GetPic() : 0;
}

void KeyboardPicSize(DWORD pic, uint32_t& w, uint32_t& h)
{
    const CUIDriver* driver = CUIDriver::s_pDriver;
    const bool known = driver && pic != 0 && pic <= kUIPicTileCount;
    w = known ? driver->GetPicWidth(pic) : 0;
    h = known ? driver->GetPicHeight(pic) : 0;
}
}  // namespace

CNUISoftKeyboard::CNUISoftKeyboard()
{
    SeedShuffleOnce();
}

CNUISoftKeyboard::~CNUISoftKeyboard() = default;

unsigned CNUISoftKeyboard::DrawShuffleSeed()
{
    std::random_device source;
    return source();
}

int CNUISoftKeyboard::SeedShuffleOnce()
{
    static bool seeded = false;
    if (seeded) return 0;
    seeded = true;
    msvc_srand(DrawShuffleSeed());
    return 1;
}

int CNUISoftKeyboard::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("NewKeyboardDlg")) return 0;
    RegistryAndActiveChild(kFirstKeyChild, kKeyCount);
    for (int k = 0; k < kKeyCount; ++k)
    {
        m_pKeyControls[k] = GetChild(kFirstKeyChild + k);
        if (m_pKeyControls[k]) m_pKeyControls[k]->CUIWndBase::ShowWindow(1);
    }
    m_dwFirstKeyNumber = m_pKeyControls[0] ? m_pKeyControls[0]->GetWindowHandle() : 0;
    m_dwLastKeyNumber = m_pKeyControls[kKeyCount - 1] ? m_pKeyControls[kKeyCount - 1]->GetWindowHandle() : 0;
    const DWORD tips[][2] = {{kShuffleChild, kKeyboardShuffleTip},
                             {kFirstKeyChild + 1, kKeyboardBackTip},
                             {kFirstKeyChild, kKeyboardRestoreTip}};
    for (const auto& t : tips)
        if (CUIWndBase* wnd = GetChild(static_cast<int>(t[0]))) wnd->SetTootips(Quillet_GetStringW(t[1]));
    BuildKeys();
    SetAlphaFillFlag(1);
    SetWndBackColor(0xFF000000u);
    SetScreenMoveRange();
    return 1;
}

void CNUISoftKeyboard::BuildKeys()
{
    if (m_bKeysBuilt)
    {
        for (int k = 0; k < kKeyCount; ++k) m_Keys[k] = m_SavedKeys[k];
        SetShift(m_bShifted);
        return;
    }
    CUIWndDialog faces;
    if (!faces.InitUIWindow("NewKeyInfoDlg") || faces.GetChildNumb() == 0) return;
    for (int k = 0; k < kKeyCount; ++k)
    {
        SKey& key = m_Keys[k];
        if (k < kSpecialKeys)
        {
            key.normalChar = key.shiftChar = kSpecialKeyCodes[k];
            key.normalPic = key.shiftPic = KeyboardPicOf(m_pKeyControls[k]);
        }
        else
        {
            key.normalChar = kNormalKeyCodes[k - kSpecialKeys];
            key.shiftChar = kShiftKeyCodes[k - kSpecialKeys];
            key.normalPic = KeyboardPicOf(faces.GetChild(k - kSpecialKeys));
            key.shiftPic = KeyboardPicOf(faces.GetChild(k - kSpecialKeys + kCharKeys));
        }
        KeyboardPicSize(key.normalPic, key.normalWidth, key.normalHeight);
        KeyboardPicSize(key.shiftPic, key.shiftWidth, key.shiftHeight);
        key.currentChar = key.normalChar;
        key.currentPic = key.normalPic;
        key.currentWidth = key.normalWidth;
        key.currentHeight = key.normalHeight;
    }
    SetShift(m_bShifted);
    m_bKeysBuilt = 1;
    for (int k = 0; k < kKeyCount; ++k) m_SavedKeys[k] = m_Keys[k];
}

void CNUISoftKeyboard::SetShift(int shifted)
{
    m_bShifted = shifted;
    for (SKey& key : m_Keys)
    {
        key.currentChar = shifted ? key.shiftChar : key.normalChar;
        key.currentPic = shifted ? key.shiftPic : key.normalPic;
        key.currentWidth = shifted ? key.shiftWidth : key.normalWidth;
        key.currentHeight = shifted ? key.shiftHeight : key.normalHeight;
    }
    if (CUIWndBase* shift = GetChild(kShiftChild))
        shift->SetTootips(Quillet_GetStringW(shifted ? kKeyboardShiftedTip : kKeyboardNormalTip));
}

void CNUISoftKeyboard::Shuffle()
{
    bool taken[kCharKeys] = {};
    for (int i = 0; i < kCharKeys; ++i)
    {
        int t = msvc_rand() % kCharKeys;
        for (int retry = 0; taken[t] && retry < kShuffleRetries; ++retry) t = msvc_rand() % kCharKeys;
        if (taken[t])
            for (t = 0; taken[t]; ++t)
            {
            }
        taken[t] = true;
        const SKey swap = m_Keys[kSpecialKeys + i];
        m_Keys[kSpecialKeys + i] = m_Keys[kSpecialKeys + t];
        m_Keys[kSpecialKeys + t] = swap;
    }
    SetShift(m_bShifted);
}

void CNUISoftKeyboard::PressKey(uint16_t c)
{
    if (!m_pTargetEdit) return;
    switch (c)
    {
        case 8:
        case 13:
            m_pTargetEdit->KeyDown(static_cast<DWORD>(c));
            break;
        case 16:
            SetShift(1 - m_bShifted);
            break;
        case 17:
            BuildKeys();
            break;
        case 32:
            Shuffle();
            break;
        default:
            m_pTargetEdit->SetWindowData(WM_CHAR, c);
            break;
    }
}

void CNUISoftKeyboard::ShowWindow(int show)
{
    if (!IsBuild()) Create();
    if (show && !m_bShown)
    {
        SetWindowPosition(static_cast<ENUM_WINDOW_POS_TYPE>(0));
        const int w = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        const int h = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        SetWindowPosition(w / 2 - 170, h / 2 - 200);
        SetShift(m_bShifted);
        Shuffle();
        m_bPlaceBeside = 1;
    }
    CUIWndBase* focused = s_pEditBox;
    CUIWndDialog::ShowWindow(show);
    m_bShown = show ? 1 : 0;
    if (show && focused) m_pTargetEdit = focused;
    if (!show) m_bPlaceBeside = 0;
    if (m_bPlaceBeside) PlaceBeside();
}

void CNUISoftKeyboard::Show(int show, CUIWndBase* target)
{
    ShowWindow(show);
    if (show && target) m_pTargetEdit = target;
    if (m_bPlaceBeside) PlaceBeside();
}

void CNUISoftKeyboard::Retarget(CUIWndBase* target)
{
    if (m_bShown && target) m_pTargetEdit = target;
}

int CNUISoftKeyboard::PlaceBeside(int raise)
{
    if (!m_bPlaceBeside) return 0;
    CUIWndBase* owner = m_pTargetEdit ? m_pTargetEdit : s_pEditBox;
    while (owner && owner->GetFatherWnd()) owner = owner->GetFatherWnd();
    if (!m_bShown || !owner || owner == this || !owner->IsRender()) return 0;
    const int sw = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int sh = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int w = static_cast<int>(GetWindowWidth()), h = static_cast<int>(GetWindowHeight());
    const int ox = owner->GetX(), oy = owner->GetY();
    const int ow = static_cast<int>(owner->GetWindowWidth()), oh = static_cast<int>(owner->GetWindowHeight());
    constexpr int kGap = 4;
    const auto within = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    // Below, right, left, above, then the screen's corners, each held inside the screen: the first
    // that covers the fewest of the window's buttons, then the least of the window.
    const int places[8][2] = {{ox, oy + oh + kGap},
                              {ox + ow + kGap, oy},
                              {ox - w - kGap, oy},
                              {ox, oy - h - kGap},
                              {0, sh - h},
                              {sw - w, sh - h},
                              {0, 0},
                              {sw - w, 0}};
    const auto covered = [&](int x, int y)
    {
        const int cw = std::min(x + w, ox + ow) - std::max(x, ox), ch = std::min(y + h, oy + oh) - std::max(y, oy);
        return cw > 0 && ch > 0 ? cw * ch : 0;
    };
    // The window's shown buttons and edit boxes a place covers, those of the dialogs inside it too: over them the
    // keyboard would keep the window's own controls from the mouse, so fewer of them weighs before less of the window.
    const std::function<int(const CUIWndDialog*, int, int)> buttonsIn = [&](const CUIWndDialog* dialog, int x, int y)
    {
        int count = 0;
        for (int i = 0; dialog && i < dialog->GetChildNumb(); ++i)
        {
            const CUIWndBase* b = dialog->GetChild(i);
            if (!b || !b->IsRender()) continue;
            if (const auto* inner = dynamic_cast<const CUIWndDialog*>(b))
            {
                count += buttonsIn(inner, x, y);
                continue;
            }
            if (!b->IsButton() && !b->IsEditBox()) continue;
            LONG sx = 0, sy = 0;
            b->GetScreenPosition(sx, sy);
            const int bx = static_cast<int>(sx), by = static_cast<int>(sy);
            const int bw = static_cast<int>(b->GetWindowWidth()), bh = static_cast<int>(b->GetWindowHeight());
            if (x < bx + bw && bx < x + w && y < by + bh && by < y + h) ++count;
        }
        return count;
    };
    const auto* dialog = dynamic_cast<const CUIWndDialog*>(owner);
    const auto buttonsCovered = [&](int x, int y) { return buttonsIn(dialog, x, y); };
    int x = 0, y = 0, least = -1, fewest = -1;
    for (const auto& p : places)
    {
        const int px = within(p[0], 0, sw - w), py = within(p[1], 0, sh - h);
        const int buttons = buttonsCovered(px, py), c = covered(px, py);
        if (fewest < 0 || buttons < fewest || (buttons == fewest && c < least))
        {
            x = px;
            y = py;
            least = c;
            fewest = buttons;
        }
    }
    // Where every place covers some of the window's controls (a tall window on a small screen), the window moves the
    // least that leaves the keyboard a side of its own: below, above, right or left.
    if (fewest > 0)
    {
        struct SRoom
        {
            int ox, oy, kx, ky;
        };
        std::vector<SRoom> rooms;
        if (oh + kGap + h <= sh && ow <= sw)
        {
            const int top = within(oy, 0, sh - h - kGap - oh), bottom = within(oy, h + kGap, sh - oh);
            rooms.push_back({ox, top, within(ox, 0, sw - w), top + oh + kGap});
            rooms.push_back({ox, bottom, within(ox, 0, sw - w), bottom - h - kGap});
        }
        if (ow + kGap + w <= sw && oh <= sh)
        {
            const int left = within(ox, 0, sw - w - kGap - ow), right = within(ox, w + kGap, sw - ow);
            rooms.push_back({left, oy, left + ow + kGap, within(oy, 0, sh - h)});
            rooms.push_back({right, oy, right - w - kGap, within(oy, 0, sh - h)});
        }
        const SRoom* nearest = nullptr;
        const auto moved = [&](const SRoom& r) { return std::abs(r.ox - ox) + std::abs(r.oy - oy); };
        for (const SRoom& r : rooms)
            if (!nearest || moved(r) < moved(*nearest)) nearest = &r;
        if (nearest)
        {
            owner->SetWindowPosition(nearest->ox, nearest->oy);
            x = nearest->kx;
            y = nearest->ky;
        }
    }
    SetWindowPosition(x, y);
    // Over the window it serves, shown before or after it.
    if (raise)
    {
        DelFromLayer();
        AddToLayer();
    }
    m_bPlaceBeside = 0;
    return 1;
}

int CNUISoftKeyboard::KeyChildOf(int child) const
{
    const CUIWndBase* wnd = GetChild(child);
    if (!wnd || m_dwFirstKeyNumber == 0) return -1;
    const DWORD number = wnd->GetWindowHandle();
    return number >= m_dwFirstKeyNumber && number <= m_dwLastKeyNumber ? child : -1;
}

void CNUISoftKeyboard::Click(DWORD button, LONG x, LONG y)
{
    if (m_pTargetEdit) s_pEditBox = m_pTargetEdit;
    const int child = GetActiveChildWndIndex();
    if (KeyChildOf(child) >= 0)
    {
        const DWORD number = GetChild(child)->GetWindowHandle();
        PressKey(m_Keys[number - m_dwFirstKeyNumber].currentChar);
    }
    else if (child == kCloseChild)
        ShowWindow(0);
    CUIWndDialog::Click(button, x, y);
}

void CNUISoftKeyboard::MouseOn(LONG x, LONG y, LONG wheel)
{
    const int child = KeyChildOf(GetActiveChildWndIndex());
    m_nHoverKey = child >= 0 && GetChild(child)->IsPic() ? child : -1;
    CUIWndDialog::MouseOn(x, y, wheel);
}

void CNUISoftKeyboard::MouseOut()
{
    m_nHoverKey = -1;
    m_nPressedKey = -1;
    CUIWndDialog::MouseOut();
}

void CNUISoftKeyboard::MouseDown(DWORD button, LONG x, LONG y)
{
    const int child = KeyChildOf(GetActiveChildWndIndex());
    m_nPressedKey = child >= 0 && GetChild(child)->IsPic() ? child : -1;
    m_nHoverKey = -1;
    CUIWndDialog::MouseDown(button, x, y);
}

void CNUISoftKeyboard::MouseUp(DWORD button, LONG x, LONG y)
{
    m_nPressedKey = -1;
    CUIWndDialog::MouseUp(button, x, y);
}

void CNUISoftKeyboard::QueryPic()
{
    const bool wasQueried = IsQuery();
    CUIWndDialog::QueryPic();
    if (wasQueried) return;
    if (CUIDriver* driver = CUIDriver::s_pDriver)
        for (const SKey& key : m_Keys)
        {
            driver->QueryPic(key.normalPic);
            driver->QueryPic(key.shiftPic);
        }
}

void CNUISoftKeyboard::ReleasePic()
{
    const bool wasQueried = IsQuery();
    CUIWndDialog::ReleasePic();
    if (!wasQueried) return;
    if (CUIDriver* driver = CUIDriver::s_pDriver)
        for (const SKey& key : m_Keys)
        {
            driver->ReleasePic(key.normalPic);
            driver->ReleasePic(key.shiftPic);
        }
}

void CNUISoftKeyboard::DrawFace(const SKey& key, const CUIWndBase* ctrl, LONG x, LONG y, bool pressed) const
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver || !ctrl || key.currentPic == 0) return;
    const int px =
        x + ctrl->GetX() + (static_cast<int>(ctrl->GetWindowWidth()) - static_cast<int>(key.currentWidth)) / 2;
    const int py =
        y + ctrl->GetY() + (static_cast<int>(ctrl->GetWindowHeight()) - static_cast<int>(key.currentHeight)) / 2;
    if (pressed)
        driver->DrawPic(key.currentPic, px + 1, py + 1);
    else
        driver->DrawPic(key.currentPic, px, py, kKeyboardDimColour);
}

void CNUISoftKeyboard::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    const LONG X = x + GetX();
    const LONG Y = y + GetY();
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (driver)
    {
        if (const CUIWndBase* hover = GetChild(m_nHoverKey))
            driver->DrawPic(KeyboardPicOf(hover), X + hover->GetX(), Y + hover->GetY(), kKeyboardDimColour);
        if (const CUIWndBase* pressed = GetChild(m_nPressedKey))
            driver->DrawPic(KeyboardPicOf(pressed), X + pressed->GetX() + 1, Y + pressed->GetY() + 1,
                            kKeyboardDimColour);
        if (const CUIWndBase* shift = GetChild(kShiftChild); shift && m_bShifted == 1)
        {
            const bool down = m_nPressedKey == kShiftChild;
            const DWORD colour = m_nHoverKey == kShiftChild ? 0xFFFF0000u : 0xFFFF50FFu;
            driver->DrawPic(KeyboardPicOf(shift), X + shift->GetX() + (down ? 1 : 0),
                            Y + shift->GetY() + (down ? 1 : 0), colour);
        }
    }
    for (int k = kSpecialKeys; k < kKeyCount; ++k)
        DrawFace(m_Keys[k], m_pKeyControls[k], X, Y, m_nPressedKey == kFirstKeyChild + k);
    if (s_pEditBox) m_pTargetEdit = s_pEditBox;
    // Drawing goes over the layers: the keyboard moves, its layer stays.
    if (m_bPlaceBeside) PlaceBeside(0);
}
