#include "pym/PymInputDevice.h"

#include "win32ui/messages.h"
#include "win32ui/pointer.h"
#include "win32ui/window.h"

HRESULT PymInputDevice::Init(const PymInputInit* init)
{
    if (!init) return E_POINTER;
    m_Init = *init;
    m_bInitialised = 1;
    return S_OK;
}

HRESULT PymInputDevice::DealMouse()
{
    if (!m_bInitialised || m_bStopInput) return S_FALSE;
    POINT point{};
    if (GetCursorPos(&point) && (!m_Init.hWnd || ScreenToClient(m_Init.hWnd, &point)))
    {
        m_State.x = point.x;
        m_State.y = point.y;
    }
    uint32_t buttons = 0;
    if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) buttons |= 1u;
    if (GetAsyncKeyState(VK_RBUTTON) & 0x8000) buttons |= 2u;
    if (GetAsyncKeyState(VK_MBUTTON) & 0x8000) buttons |= 4u;
    m_State.buttons = buttons;
    ++m_nDeals;
    return S_OK;
}
