#include "client/common/UIEffectMng.h"

#include "base/time/GameClock.h"
#include "d3d8/D3D8.h"
#include "system/config/SystemConfig.h"
#include "tress/TressEffectPlayer.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/VantorConfig.h"

namespace
{
float UIEffectClockTime()
{
    CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

IDirect3DDevice8* UIEffectDevice()
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetD3dDevice() : nullptr;
}
}  // namespace

SUIEffectPlacement PlaceUIEffect(int winW, int winH, int x, int y, int w, int h)
{
    SUIEffectPlacement p;
    if (winW <= 0 || winH <= 0) return p;
    p.nWidth = (winW * w) / 1024;
    p.nHeight = (winH * h) / 768;
    const int ox = ((w / 2) * 1024) / winW + winW / 2 - x;
    const int oy = ((h / 2) * 768) / winH + winH / 2 - y;
    p.fTx = static_cast<float>(ox * p.nWidth) / static_cast<float>(winW);
    p.fTy = static_cast<float>(oy * p.nHeight) / static_cast<float>(winH);
    return p;
}

CUIEffectMng::CUIEffectMng()
{
    D3DXMatrixIdentity(&m_matWorld);
    const D3DXVECTOR3 eye(0.0f, 0.0f, 10.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&m_matView, &eye, &at, &up);
    D3DXMatrixIdentity(&m_matProj);
    s_pCurrent = this;
}

CUIEffectMng::~CUIEffectMng()
{
    // Icons must never reach a manager that is gone.
    if (s_pCurrent == this) s_pCurrent = nullptr;
}

DWORD CUIEffectMng::TakeFreeHandle()
{
    if (!m_FreeIDs.IsEmpty()) return m_FreeIDs.Pop();
    const size_t oldSize = m_Slots.size();
    size_t newSize = oldSize * 3 / 2;
    if (newSize < kMinSlots) newSize = kMinSlots;
    if (newSize == oldSize || newSize > 0xFFFFFFFEu) return 0;
    m_Slots.resize(newSize);
    m_FreeIDs.PushEmtpyID(static_cast<DWORD>(oldSize + 1), static_cast<DWORD>(newSize));
    return m_FreeIDs.Pop();
}

DWORD CUIEffectMng::AddEffect(const void* owner, DWORD effectID)
{
    if (effectID == 0xFFFFFFFFu) return 0;
    const DWORD handle = TakeFreeHandle();
    if (handle == 0) return 0;
    auto* player = new CTressEffectPlayer;
    player->Build(nullptr, effectID, 1, nullptr, 0xFFFFFFFFu, UIEffectDevice(), nullptr, 0xFFFFFFFFu);
    player->Play(UIEffectClockTime());
    SUIEffectSlot& slot = m_Slots[handle - 1];
    slot.pOwner = owner;
    slot.dwEffectID = effectID;
    slot.pPlayer = player;
    return handle;
}

const SUIEffectSlot* CUIEffectMng::GetSlot(DWORD handle) const
{
    return handle >= 1 && handle <= m_Slots.size() ? &m_Slots[handle - 1] : nullptr;
}

int CUIEffectMng::IsValid(const void* owner, DWORD handle) const
{
    const SUIEffectSlot* slot = GetSlot(handle);
    return slot && slot->dwEffectID != 0xFFFFFFFFu && slot->pOwner == owner ? 1 : 0;
}

int CUIEffectMng::IsPlaying(const void* owner, DWORD handle) const
{
    if (!IsValid(owner, handle)) return 0;
    const CTressEffectPlayer* player = m_Slots[handle - 1].pPlayer;
    return player ? player->IsPlaying() : 0;
}

void CUIEffectMng::FreeHandle(DWORD& handle)
{
    if (handle >= 1 && handle <= m_Slots.size())
    {
        m_Slots[handle - 1] = SUIEffectSlot();
        m_FreeIDs.PushEmtpyID(handle);
    }
    handle = 0;
}

void CUIEffectMng::StopEffect(const void* owner, DWORD& handle)
{
    if (IsValid(owner, handle))
    {
        if (CTressEffectPlayer* player = m_Slots[handle - 1].pPlayer)
        {
            player->Stop();
            player->Release(1, EFFECTLIB_RELEASE_ALL);
            delete player;
        }
        FreeHandle(handle);
    }
    handle = 0;
}

void CUIEffectMng::RenderEffect(const void* owner, DWORD& handle, int x, int y, int w, int h, float sx, float sy)
{
    if (!IsValid(owner, handle)) return;
    CTressEffectPlayer* player = m_Slots[handle - 1].pPlayer;
    if (!player)
    {
        StopEffect(owner, handle);
        return;
    }
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    const SUIEffectPlacement place = PlaceUIEffect(Vantor_GetWinCxByRes(res), Vantor_GetWinCyByRes(res), x, y, w, h);
    D3DXMatrixOrthoLH(&m_matProj, static_cast<float>(place.nWidth), static_cast<float>(place.nHeight), 0.0f, 50.0f);
    D3DXMATRIX scale, move, matrix;
    D3DXMatrixScaling(&scale, sx, sy, 1.0f);
    D3DXMatrixTranslation(&move, place.fTx, place.fTy, 0.0f);
    D3DXMatrixMultiply(&matrix, &scale, &move);

    if (IDirect3DDevice8* device = UIEffectDevice())
    {
        D3DMATRIX world, view, proj;
        device->GetTransform(D3DTS_WORLD, &world);
        device->GetTransform(D3DTS_VIEW, &view);
        device->GetTransform(D3DTS_PROJECTION, &proj);
        device->SetTransform(D3DTS_WORLD, &m_matWorld);
        device->SetTransform(D3DTS_VIEW, &m_matView);
        device->SetTransform(D3DTS_PROJECTION, &m_matProj);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        device->SetTransform(D3DTS_TEXTURE0, &identity);
        player->Render(device, &matrix, nullptr, nullptr, nullptr);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &proj);
    }
    const float now = UIEffectClockTime();
    player->FrameMove(now, nullptr);
    if (player->IsPlaying())
        player->Play(now);
    else
        StopEffect(owner, handle);
}
