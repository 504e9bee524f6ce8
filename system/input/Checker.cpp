#include "system/input/Checker.h"

#include "base/time/GameClock.h"
#include "base/types/KnownCast.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/input/CheckerMouseBound.h"
#include "system/input/CheckerPickTarget.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Vantor.h"

namespace
{
float CheckerNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

void DestroyEffectPlayer(CGraphicEffectPlayer*& player)
{
    if (!player) return;
    player->Release(1);
    delete player;
    player = nullptr;
}
}  // namespace

CChecker::CChecker()
{
    // The program routes messages to the checker itself (the UI core forwards them): it takes
    // none from the message pool.
    Unhook();
    if (!s_pChecker) s_pChecker = this;
}

CChecker::~CChecker()
{
    CChecker::Release();
    // The registration goes with the checker; nothing may reach a destroyed one.
    if (s_pChecker == this) s_pChecker = nullptr;
}

CSceneObj* CChecker::Unit(DWORD crid) const
{
    if (crid == kNone) return nullptr;
    return KnownCast<CSceneObj>(g_CRTable.GetCmdReceiver(crid));
}

CSceneObj* CChecker::Living(CSceneObj* obj)
{
    return obj && obj->IsLiving() ? obj : nullptr;
}

CSceneObj* CChecker::GetCurrentPlayer() const
{
    return Unit(m_dwCurrentPlayerCRID);
}

CSceneObj* CChecker::GetLivingCurrentPlayer() const
{
    return Living(GetCurrentPlayer());
}

CSceneObj* CChecker::GetBeActiveUnit() const
{
    return Unit(m_dwBeActiveUnitCRID);
}

CSceneObj* CChecker::GetLivingBeActiveUnit() const
{
    return Living(GetBeActiveUnit());
}

CSceneObj* CChecker::GetBeSelectedUnit() const
{
    return Unit(m_dwBeSelectUnitCRID);
}

CSceneObj* CChecker::GetLivingBeSelectedUnit() const
{
    return Living(GetBeSelectedUnit());
}

CSceneObj* CChecker::GetBeLostedUnit() const
{
    return Unit(m_dwBeLostUnitCRID);
}

CSceneObj* CChecker::GetLivingBeLostedUnit() const
{
    return Living(GetBeLostedUnit());
}

void CChecker::SetBeActiveUnitCRID(DWORD crid)
{
    if (crid != kNone) m_fBeActiveTime = CheckerNow();
    if (crid == m_dwBeActiveUnitCRID || crid == kNone) return;
    if (m_dwBeActiveUnitCRID != m_dwBeSelectUnitCRID)
        if (CSceneObj* old = GetBeActiveUnit()) old->SetHighLight(0);
    m_dwBeActiveUnitCRID = m_dwUIBeActiveUnitCRID != kNone ? m_dwUIBeActiveUnitCRID : crid;
    if (CSceneObj* unit = GetBeActiveUnit()) unit->SetHighLight(1);
}

void CChecker::SetBeSelectUnitCRID(DWORD crid)
{
    if (crid == m_dwBeSelectUnitCRID) return;
    OnPlayerAttackOther(kNone, kNone);
    CSceneObj* unit = Unit(crid);
    if (unit && !unit->IsCanBeSelected()) return;
    if (CSceneObj* old = GetBeSelectedUnit()) old->SetHighLight(0);
    m_dwBeSelectUnitCRID = crid;
    if (unit) unit->SetHighLight(1);
}

HRESULT CChecker::SelectUnit(DWORD crid)
{
    if (!Living(Unit(crid))) return E_FAIL;
    SetBeSelectUnitCRID(crid);
    return S_OK;
}

HRESULT CChecker::LostUnit(DWORD crid)
{
    CSceneObj* unit = Living(Unit(crid));
    if (!unit || !unit->IsCanBeAttacked()) return E_FAIL;
    return S_OK;
}

HRESULT CChecker::SetActiveObjEffect(DWORD friendly, DWORD neutral, DWORD hostile, DWORD item)
{
    ReleaseAllActiveObjEffect();
    m_dwEffectIDs[0] = friendly;
    m_dwEffectIDs[1] = neutral;
    m_dwEffectIDs[2] = hostile;
    m_dwEffectIDs[3] = item;
    return S_OK;
}

void CChecker::ReleaseAllActiveObjEffect()
{
    for (CGraphicEffectPlayer*& player : m_pEffects) DestroyEffectPlayer(player);
}

HRESULT CChecker::BuildActiveObjEffect(DWORD crid, CGraphicEffectPlayer** player)
{
    if (crid == kNone || !player) return E_FAIL;
    DestroyEffectPlayer(*player);
    CSceneObj* unit = Unit(crid);
    if (!unit) return E_FAIL;
    const int type = unit->GetObjType();
    if (type == 2012)
    {
        unit->SetHighLight(1);
        return S_OK;
    }
    if (type < 1100 || type > 1399) return E_FAIL;
    DWORD id = kNone;
    switch (GetRelation(unit))
    {
        case 1:
            id = m_dwEffectIDs[0];
            break;
        case 0:
            id = m_dwEffectIDs[1];
            break;
        case 2:
            id = m_dwEffectIDs[2];
            break;
        default:
            return E_FAIL;
    }
    if (id == kNone) return E_FAIL;
    auto* effect = new CGraphicEffectPlayer;
    SGEPlayerInit init;
    init.m_dwEffectID = id;
    init.m_dwParentCRID = crid;
    const HRESULT hr = effect->Build(&init, 1, Vantor_GetDevice());
    if (FAILED(hr))
    {
        delete effect;
        return hr;
    }
    *player = effect;
    return S_OK;
}

HRESULT CChecker::Build()
{
    Release();
    m_pMouseBound = std::make_unique<CCheckerMouseBound>();
    m_pMouseBound->Build();
    return S_OK;
}

void CChecker::ResetProgramFields()
{
    m_dwProgramCRID[0] = m_dwProgramCRID[1] = kNone;
    m_nProgramA[0] = m_nProgramA[1] = 0;
    m_byProgram = 1;
    m_nProgramB[0] = 0;
    m_nProgramB[1] = static_cast<int32_t>(kNone);
    m_nProgramC[0] = m_nProgramC[1] = 0;
}

void CChecker::Release()
{
    m_pPickTarget.reset();
    m_dwCurrentPlayerCRID = m_dwBeActiveUnitCRID = m_dwBeSelectUnitCRID = m_dwBeLostUnitCRID = kNone;
    m_vPickedPoint = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_vPickRay = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_bKeepPick = 0;
    m_bLButtonDown = m_bRButtonDown = m_bThirdButton = 0;
    m_nMouseX = m_nMouseY = 0;
    ReleaseAllActiveObjEffect();
    if (m_pMouseBound) m_pMouseBound->Release();
    m_pMouseBound.reset();
    ResetProgramFields();
    m_CmdSlots[0].cmd.CleanUp();
}

HRESULT CChecker::OnLostDevice()
{
    if (m_pPickTarget) m_pPickTarget->ReleaseSurfaces();
    return S_OK;
}

HRESULT CChecker::OnResetDevice()
{
    if (!m_pPickTarget && IsPickTargetSupported(Vantor_GetD3D()))
        m_pPickTarget = std::make_unique<SCheckerPickTarget>(Vantor_GetDevice(), 2);
    if (!m_pPickTarget) return S_OK;
    const HRESULT hr = m_pPickTarget->CreateSurfaces();
    if (FAILED(hr)) m_pPickTarget.reset();  // no colour picking until a later reset makes it
    return hr;
}

HRESULT CChecker::FrameMove()
{
    if (!m_bKeepPick) GetMouseClickPoint(m_nMouseX, m_nMouseY, &m_vPickedPoint, &m_vPickRay);
    m_bKeepPick = 0;
    if (m_pMouseBound) m_pMouseBound->Update(m_vPickedPoint.x, m_vPickedPoint.z);
    const float now = CheckerNow();
    if (m_dwBeActiveUnitCRID != kNone && m_fBeActiveTime < now - kHoverTimeout)
    {
        if (m_dwBeActiveUnitCRID != m_dwBeSelectUnitCRID)
            if (CSceneObj* unit = GetBeActiveUnit()) unit->SetHighLight(0);
        m_dwBeActiveUnitCRID = kNone;
    }
    for (CGraphicEffectPlayer* player : m_pEffects)
    {
        if (!player || !player->IsBuilt()) continue;
        if (player->IsPlaying())
            player->FrameMove(now);
        else
            player->Play(now);
    }
    return S_OK;
}

HRESULT CChecker::RenderTressEffect(IDirect3DDevice8* device)
{
    const DWORD active = m_dwBeActiveUnitCRID;
    const DWORD selected = m_dwBeSelectUnitCRID != active ? m_dwBeSelectUnitCRID : kNone;
    const DWORD locked = m_dwBeLostUnitCRID != active && m_dwBeLostUnitCRID != selected ? m_dwBeLostUnitCRID : kNone;
    const DWORD units[3] = {active, selected, locked};
    for (int i = 0; i < 3; ++i)
    {
        CSceneObj* unit = Unit(units[i]);
        CGraphicEffectPlayer* player = m_pEffects[i];
        if (!unit || !unit->IsActived() || !player || !player->IsBuilt() || !player->IsPlaying()) continue;
        player->Render(device, unit->GetRootMatrix(), nullptr);
    }
    return S_OK;
}

CSceneObj* GetCheckerCurrentPlayer()
{
    const CChecker* checker = CChecker::s_pChecker;
    return checker ? checker->GetCurrentPlayer() : nullptr;
}
