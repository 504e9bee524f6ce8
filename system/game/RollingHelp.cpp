#include "system/game/RollingHelp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/time/GameClock.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

CRollingHelpMng* CRollingHelpMng::m_pRollingHelpMng = nullptr;

namespace
{
constexpr float kTwoPi = 6.28318531f;
constexpr float kNoClockElapsed = 3.4028235e38f;

float FrameElapsed()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAbsDisplayElapsedTime() : kNoClockElapsed;
}

CTexture* QueryIcon(DWORD id)
{
    CTextureMng* textures = g_SysGobals.pUITexMng;
    return textures ? textures->QueryTexture(id, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0) : nullptr;
}
}  // namespace

void SRollingHelp::Set(const char16_t* text, float scale, D3DCOLOR color, int roll, DWORD iconTex, int iconA, int iconB,
                       DWORD extraInfo, DWORD reserved)
{
    std::memset(szText, 0, sizeof(szText));
    if (text)
        for (int i = 0; i < TEXT_SIZE - 1 && text[i]; ++i) szText[i] = text[i];
    fScale = scale;
    dwColor = color;
    bRoll = roll;
    Icon.Set(iconTex, iconA, iconB, 32);
    dwExtraInfo = extraInfo;
    dwReserved = reserved;
}

// --- one line ---

CRollingHelpItem::~CRollingHelpItem()
{
    if (m_bBuilt) Release();
}

HRESULT CRollingHelpItem::Build(const SRollingHelp* help)
{
    if (m_bBuilt) Release();
    if (help) m_Help = *help;
    m_bMoving = m_bRolling = m_Help.bRoll ? 1 : 0;
    if (m_bMoving) m_fMoveRate = 1.0f;
    if (m_bRolling) m_fAngle = 0.0f;
    // A line that does not slide in is shown at once for the whole display time.
    m_fShowTime = m_bMoving ? -1.0f : SHOW_TIME;
    if (m_Help.IsHaveIcon())
    {
        QueryIcon(m_Help.Icon.dwTexID);
        static constexpr int kVertexOfCorner[4] = {0, 3, 2, 1};
        for (int corner = 0; corner < 4; ++corner)
        {
            SRollingHelpIconVertex& v = m_Vertices[kVertexOfCorner[corner]];
            m_Help.Icon.CalcTexCoordinate(corner, v.u, v.v);
        }
    }
    if (m_Help.IsHaveString())
    {
        CGfxTextDevice3D* text = g_SysGobals.pTextDevice;
        m_fHeight = text ? static_cast<float>(text->GetFontHeight()) * m_Help.fScale * 1.0f : 0.0f;
    }
    m_bBuilt = 1;
    return S_OK;
}

void CRollingHelpItem::Release()
{
    if (m_Help.IsHaveIcon())
        if (CTextureMng* textures = g_SysGobals.pUITexMng) textures->ReleaseTexture(m_Help.Icon.dwTexID, 1);
    m_Help.Reset();
    m_fShowTime = -1.0f;
    m_fRollProgress = m_fAngle = m_fMoveRate = 0.0f;
    m_bMoving = m_bRolling = 0;
    std::fill(std::begin(m_fOffsetY), std::end(m_fOffsetY), 0.0f);
    m_bBuilt = 0;
}

float CRollingHelpItem::GetPosX() const
{
    if (!m_bMoving) return LEFT_MARGIN;
    return (CRollingHelpMng::GetScreenWidth() - 20.0f) * m_fMoveRate + LEFT_MARGIN;
}

int CRollingHelpItem::FrameMove()
{
    const float dt = FrameElapsed();
    // One frame turns the icon at most a whole turn, so the angle stays finite.
    const float spin = SPIN_SPEED * std::min(dt, 1.0f);
    if (m_bRolling) m_fAngle = std::fmod(m_fAngle + spin, kTwoPi);
    if (m_bMoving)
    {
        m_fMoveRate -= dt;
        if (m_fMoveRate < 0.0f)
        {
            m_bMoving = 0;
            m_fMoveRate = 0.0f;
            m_fShowTime = SHOW_TIME;
            m_fRollProgress = 0.0f;
        }
    }
    else
    {
        m_fShowTime -= dt;
        if (m_fShowTime < 0.0f) return 1;
        if (m_bRolling)
        {
            m_fRollProgress += spin;
            const float a = std::fmod(m_fAngle, kTwoPi);
            if (a < SPIN_TOLERANCE || a > kTwoPi - SPIN_TOLERANCE || m_fRollProgress > kTwoPi)
            {
                m_fAngle = 0.0f;
                m_bRolling = 0;
            }
        }
    }
    const float x = GetPosX();
    if (m_Help.IsHaveIcon()) PlaceIcon(x);
    return 0;
}

void CRollingHelpItem::PlaceIcon(float x)
{
    static constexpr float kCorner[4][2] = {
        {0.0f, 0.0f}, {0.0f, -ICON_SIZE}, {ICON_SIZE, -ICON_SIZE}, {ICON_SIZE, 0.0f}};
    const float half = ICON_SIZE * 0.5f;
    const float a = -GetAngle();
    const float c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 4; ++i)
    {
        float px = kCorner[i][0], py = kCorner[i][1];
        if (m_bRolling)
        {
            const float dx = px - half, dy = py + half;
            px = half + dx * c - dy * s;
            py = -half + dx * s + dy * c;
        }
        m_Vertices[i].x = px + x;
        m_fOffsetY[i] = py;
    }
}

HRESULT CRollingHelpItem::Render(IDirect3DDevice8* device, float y)
{
    HRESULT hr = S_OK;
    if (!device) return E_FAIL;
    IDirect3DTexture8* icon = nullptr;
    if (m_Help.IsHaveIcon())
        if (CTextureMng* textures = g_SysGobals.pUITexMng) icon = textures->GetD3DTexture(m_Help.Icon.dwTexID);
    if (icon)
    {
        for (int i = 0; i < 4; ++i) m_Vertices[i].y = y + m_fOffsetY[i];
        device->SetTexture(0, icon);
        device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_TEX1);
        hr = device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, m_Vertices, sizeof(SRollingHelpIconVertex));
    }
    CGfxTextDevice3D* text = g_SysGobals.pTextDevice;
    if (m_Help.IsHaveString() && text)
    {
        const float tx = GetPosX() + (m_Help.IsHaveIcon() ? ICON_SIZE : 0.0f);
        const float ty = y - m_fHeight;
        SGfxTextAttri3D* attr = text->GetAttrib();
        const D3DCOLOR oldColor = attr->dwColor;
        const float scale = m_Help.fScale * 1.0f;
        attr->dwColor = 0xFF000000;
        hr = text->DrawTextTo2D(m_Help.szText, -1, tx + 1.0f, ty + 1.0f, nullptr, attr->dwFormat, scale, scale);
        attr->dwColor = m_Help.dwColor;
        hr = text->DrawTextTo2D(m_Help.szText, -1, tx, ty, nullptr, attr->dwFormat, scale, scale);
        attr->dwColor = oldColor;
    }
    return hr;
}

// --- the manager ---

CRollingHelpMng::CRollingHelpMng()
{
    if (!m_pRollingHelpMng) m_pRollingHelpMng = this;
}

CRollingHelpMng::~CRollingHelpMng()
{
    if (m_bBuilt) Release();
    if (m_pRollingHelpMng == this) m_pRollingHelpMng = nullptr;
}

float CRollingHelpMng::GetScreenWidth()
{
    if (const CModuleMng* mng = CModuleMng::GetModuleMng()) return static_cast<float>(mng->GetClientCx());
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? static_cast<float>(Vantor_GetWinCxByRes(cfg->eResolution)) : 0.0f;
}

float CRollingHelpMng::GetScreenHeight()
{
    if (const CModuleMng* mng = CModuleMng::GetModuleMng()) return static_cast<float>(mng->GetClientCy());
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? static_cast<float>(Vantor_GetWinCyByRes(cfg->eResolution)) : 0.0f;
}

HRESULT CRollingHelpMng::Build(int maxItems)
{
    if (m_bBuilt) Release();
    m_nMaxItems = std::max(maxItems, 0);
    m_Items.Build(static_cast<DWORD>(m_nMaxItems), 1, 8, 0, 0);
    m_bBuilt = 1;
    return S_OK;
}

CRollingHelpItem* CRollingHelpMng::GetItem(int index) const
{
    return index < 0 ? nullptr : static_cast<CRollingHelpItem*>(m_Items.GetPointer(static_cast<DWORD>(index)));
}

void CRollingHelpMng::RemoveItem(int index)
{
    CRollingHelpItem* item = GetItem(index);
    if (!item) return;
    m_Items.RemovePointer(index);
    delete item;
}

HRESULT CRollingHelpMng::AddRollingHelp(const SRollingHelp* help)
{
    CRollingHelpItem* item = new (std::nothrow) CRollingHelpItem;
    if (!item) return E_OUTOFMEMORY;
    const HRESULT hr = item->Build(help);
    if (GetNumItems() >= m_nMaxItems) RemoveItem(0);
    const DWORD index = m_Items.InsertPointerGrow(item, 1);
    if (index == CPointerArray::NONE || static_cast<int>(index) >= m_nMaxItems)
    {
        // A list that cannot hold the line keeps nothing of it.
        if (index != CPointerArray::NONE) m_Items.RemovePointer(index);
        delete item;
        return E_FAIL;
    }
    return hr;
}

HRESULT CRollingHelpMng::FrameMove()
{
    HRESULT hr = S_OK;
    for (int i = 0; i < GetNumItems();)
    {
        const int expired = GetItem(i)->FrameMove();
        hr = expired;
        if (expired)
            RemoveItem(i);
        else
            ++i;
    }
    return hr;
}

HRESULT CRollingHelpMng::Render(IDirect3DDevice8* device)
{
    if (GetNumItems() <= 0 || !device) return S_OK;
    DWORD alphaTest = 0;
    device->GetRenderState(D3DRS_ALPHATESTENABLE, &alphaTest);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    if (CRSMng* rs = CRSMng::GetRSMng()) rs->SetState(RS_STATE_SCREEN_2D, 1);
    HRESULT hr = S_OK;
    float y = GetScreenHeight() * BOTTOM_LINE;
    for (int i = GetNumItems() - 1; i >= 0; --i)
    {
        CRollingHelpItem* item = GetItem(i);
        hr = item->Render(device, y);
        if (FAILED(hr)) break;
        y -= std::max(item->GetHeight(), CRollingHelpItem::ICON_SIZE) + LINE_GAP;
    }
    device->SetRenderState(D3DRS_ALPHATESTENABLE, alphaTest);
    return hr;
}

int CRollingHelpMng::ReceiveMsg(UINT msg, int wParam, int lParam)
{
    if ((msg == 0x0202 || msg == 0x0205) && GetNumItems() > 0)
    {
        const float mx = static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFF);
        const float my = static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
        float y = GetScreenHeight() * BOTTOM_LINE;
        for (int i = GetNumItems() - 1; i >= 0; --i)
        {
            CRollingHelpItem* item = GetItem(i);
            const float x = item->GetPosX();
            if (item->IsHaveIcon() && !item->IsMoving() && mx >= x && mx <= x + CRollingHelpItem::ICON_SIZE &&
                my >= y - CRollingHelpItem::ICON_SIZE && my <= y)
            {
                if (msg == 0x0202)
                    item->ShowExtraInfo();
                else
                    RemoveItem(i);
                break;
            }
            y -= std::max(item->GetHeight(), CRollingHelpItem::ICON_SIZE) + LINE_GAP;
        }
    }
    return CMsgReceiver::ReceiveMsg(msg, wParam, lParam);
}

void CRollingHelpMng::CleanUp()
{
    while (GetNumItems() > 0) RemoveItem(GetNumItems() - 1);
}

void CRollingHelpMng::Release()
{
    CleanUp();
    m_Items.Release();
    m_nMaxItems = 0;
    m_bBuilt = 0;
}
