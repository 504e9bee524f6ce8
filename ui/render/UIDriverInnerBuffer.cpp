// The text render buffers of the UI driver.
#include <cstring>

#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/GfxTextInnerBuf.h"
#include "win32/clock.h"

namespace
{
// Deleted buffers are freed two minutes after their deletion.
constexpr DWORD kInnerBufferKeepMs = 120000;

DWORD InnerBufferSize(DWORD size)
{
    return (size + 31) & ~DWORD(15);
}
}  // namespace

DWORD CUIDriver::CreateInnerBuffer(DWORD width, DWORD height)
{
    if (width > 0x10000 || height > 0x10000) return 0;
    const DWORD w = InnerBufferSize(width), h = InnerBufferSize(height);
    for (SUIInnerBuffer& buffer : m_InnerBuffer)
    {
        if (buffer.dwID && buffer.bDeleted && buffer.dwWidth == w && buffer.dwHeight == h)
        {
            buffer.bDeleted = 0;
            buffer.dwDelTick = 0;
            return buffer.dwID;
        }
    }
    for (int i = 0; i < kUIInnerBufferCount; ++i)
    {
        SUIInnerBuffer& buffer = m_InnerBuffer[i];
        if (buffer.dwID) continue;
        if (!m_pTextDevice || FAILED(m_pTextDevice->CreateInnerBuf(i, w, h, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED)))
            return 0;
        buffer.dwWidth = w;
        buffer.dwHeight = h;
        buffer.bDeleted = 0;
        buffer.dwDelTick = 0;
        buffer.dwID = static_cast<DWORD>(i) + 1;
        return buffer.dwID;
    }
    return 0;
}

void CUIDriver::DelInnerBuffer(DWORD& handle)
{
    if (handle >= 1 && handle <= kUIInnerBufferCount && m_InnerBuffer[handle - 1].dwID)
    {
        m_InnerBuffer[handle - 1].bDeleted = 1;
        m_InnerBuffer[handle - 1].dwDelTick = GetTickCount();
    }
    handle = 0;
}

void CUIDriver::ReleaseInnerRecord(int index)
{
    m_pTextDevice->ReleaseInnerBuf(index);
    std::memset(&m_InnerBuffer[index], 0, sizeof m_InnerBuffer[index]);
}

void CUIDriver::DelAllInnerBuffer()
{
    if (!m_pTextDevice) return;
    for (int i = 0; i < kUIInnerBufferCount; ++i)
        if (m_InnerBuffer[i].dwID) ReleaseInnerRecord(i);
    m_bInnerBufferPending = 0;
}

void CUIDriver::LogicDelInnerBuffer()
{
    if (!m_bInnerBufferPending || !m_pTextDevice) return;
    const DWORD now = GetTickCount();
    for (int i = 0; i < kUIInnerBufferCount; ++i)
    {
        const SUIInnerBuffer& buffer = m_InnerBuffer[i];
        if (buffer.dwID && buffer.bDeleted && now - buffer.dwDelTick > kInnerBufferKeepMs) ReleaseInnerRecord(i);
    }
}

void CUIDriver::DrawTextToInnerBuffer(DWORD handle, const char16_t* text, int length, int x, int y)
{
    if (!m_pTextDevice || !m_pTextAttrib || handle < 1 || handle > kUIInnerBufferCount) return;
    const SUIInnerBuffer& buffer = m_InnerBuffer[handle - 1];
    if (!buffer.dwID) return;
    RECT& rc = m_pTextAttrib->rcClip;
    rc = RECT{x, y, static_cast<LONG>(x + static_cast<int64_t>(buffer.dwWidth) + 2),
              static_cast<LONG>(y + static_cast<int64_t>(buffer.dwHeight) + 2)};
    if (rc.right >= rc.left && rc.bottom >= rc.top && rc.right >= 0 && rc.bottom >= 0)
        m_pTextDevice->DrawTextToInnerBuf(static_cast<int>(handle) - 1, text, length, 0, 0, &rc,
                                          m_pTextAttrib->dwFormat, 0);
}

void CUIDriver::DrawInnerBufferToScreen(DWORD handle, int x, int y)
{
    if (!m_pTextDevice || handle < 1 || handle > kUIInnerBufferCount) return;
    EndBatch();
    m_pTextDevice->DrawInnerBufTo2D(static_cast<int>(handle) - 1, static_cast<float>(x), static_cast<float>(y), 1.0f,
                                    1.0f);
}

void CUIDriver::FillInnerBuffer(DWORD handle, int x, int y, int width, int height, DWORD color)
{
    if (!m_pTextDevice || handle < 1 || static_cast<int64_t>(handle) > m_pTextDevice->GetInnerBufCount()) return;
    CGfxTextInnerBuf* buffer = m_pTextDevice->GetInnerBuf(static_cast<int>(handle) - 1);
    if (!buffer || !buffer->GetSurface()) return;
    const int64_t right = static_cast<int64_t>(x) + width, bottom = static_cast<int64_t>(y) + height;
    if (right > INT32_MAX || bottom > INT32_MAX) return;
    const RECT rc{x, y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
    buffer->Fill(&rc, color);
}
