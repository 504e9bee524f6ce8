#include "system/game/GameEvent.h"

#include <new>

#include "system/core/SysGlobals.h"
#include "system/sound/PlaySoundInUI.h"
#include "system/sound/SceneSound.h"

CGameEventCenter* CGameEventCenter::m_pGameEventCenter = nullptr;

void CGameEvent::CleanUp()
{
    m_eLevel = GAMEEVENT_LEVEL_REMINDER;
    m_dwRepeatFilter = 0;
    m_dwRepeatFilterPara = 0;
    m_dwComponents = 0;
    m_fTime = -1.0f;
    m_vPos = D3DXVECTOR3(-1.0f, -1.0f, -1.0f);
    m_RollingHelp.Reset();
    m_nSoundIndex = -1;
    m_eMusicType = GAMEMUSIC_NONE;
}

void CGameEvent::SetTime(float t)
{
    m_fTime = t;
    AddComponent(COMP_TIME);
}

void CGameEvent::SetPos(float x, float y, float z)
{
    m_vPos = D3DXVECTOR3(x, y, z);
    AddComponent(COMP_POS);
}

void CGameEvent::SetPos(const D3DXVECTOR3* pos)
{
    if (pos) SetPos(pos->x, pos->y, pos->z);
}

void CGameEvent::SetRollingHelp(const SRollingHelp* help)
{
    if (help)
    {
        m_RollingHelp = *help;
        AddComponent(COMP_ROLLINGHELP);
    }
    else
    {
        m_RollingHelp.Reset();
        RemoveComponent(COMP_ROLLINGHELP);
    }
}

void CGameEvent::SetRadarEvent(int on)
{
    if (on)
        AddComponent(COMP_RADAR);
    else
        RemoveComponent(COMP_RADAR);
}

void CGameEvent::SetSoundEffect(int sound, int inScene)
{
    if (sound < 0)
    {
        RemoveComponent(COMP_SOUND | COMP_SOUND_IN_SCENE);
        return;
    }
    AddComponent(COMP_SOUND);
    m_nSoundIndex = sound;
    if (inScene)
        AddComponent(COMP_SOUND_IN_SCENE);
    else
        RemoveComponent(COMP_SOUND_IN_SCENE);
}

void CGameEvent::SetMusic(ENUM_GAMEMUSIC_TYPE type)
{
    if (static_cast<uint32_t>(type) == 0xFFFFFFFFu)
    {
        RemoveComponent(COMP_MUSIC);
        return;
    }
    m_eMusicType = type;
    AddComponent(COMP_MUSIC);
}

void CGameEvent::SetRepeatFilter(DWORD filter, DWORD para)
{
    m_dwRepeatFilter = filter;
    m_dwRepeatFilterPara = para;
}

int CGameEvent::IsRepeat(const CGameEvent* other) const
{
    if (!other || m_dwRepeatFilter == 0 || m_dwRepeatFilter != other->m_dwRepeatFilter) return 0;
    if ((m_dwRepeatFilter & FILTER_TIME) && other->m_fTime - m_fTime > REPEAT_TIME) return 0;
    if ((m_dwRepeatFilter & FILTER_PARA) && other->m_dwRepeatFilterPara != m_dwRepeatFilterPara) return 0;
    if (m_dwRepeatFilter & FILTER_POS)
    {
        const float dx = other->m_vPos.x - m_vPos.x, dy = other->m_vPos.y - m_vPos.y, dz = other->m_vPos.z - m_vPos.z;
        if (dx * dx + dy * dy + dz * dz > REPEAT_DIST_SQ) return 0;
    }
    return 1;
}

// --- the center ---

CGameEventCenter::CGameEventCenter() : m_pLastEvent(new (std::nothrow) CGameEvent)
{
    if (!m_pGameEventCenter) m_pGameEventCenter = this;
}

CGameEventCenter::~CGameEventCenter()
{
    delete m_pLastEvent;
    if (m_pGameEventCenter == this) m_pGameEventCenter = nullptr;
}

HRESULT CGameEventCenter::ReceiveEvent(const CGameEvent* event)
{
    if (!event) return E_FAIL;
    HRESULT hr = S_OK;
    if (event->IsHaveRollingHelp())
    {
        CRollingHelpMng* help = CRollingHelpMng::GetRollingHelpMng();
        if (!help) return E_FAIL;
        hr = help->AddRollingHelp(&event->GetRollingHelp());
        if (FAILED(hr)) return hr;
    }
    if (event->IsHaveSound())
    {
        const DWORD sound = static_cast<DWORD>(event->GetSoundIndex());
        if (event->IsHaveSoundPlayInScene())
            hr = PlaySoundInCurrentScene(&event->GetPos(), sound, 1, SORREL_PLAYMODE_ONCE);
        else
            hr = PlaySoundInUI(sound, 1, SORREL_PLAYMODE_ONCE);
        if (FAILED(hr)) return hr;
    }
    if (event->IsHaveMusic()) PlayMusicInGame(event->GetMusicType(), 0);
    return hr;
}

HRESULT CGameEventCenter::NetSentEventToOneCountry(const CGameEvent*, uint8_t)
{
    return S_OK;
}

HRESULT CGameEventCenter::SentEvent(const CGameEvent* event, uint8_t country)
{
    if (!event) return E_FAIL;
    if (g_bDemo) return 1;
    if (m_pLastEvent && m_pLastEvent->IsRepeat(event)) return 1;
    const HRESULT hr = country == ALL_COUNTRIES ? ReceiveEvent(event) : NetSentEventToOneCountry(event, country);
    if (m_pLastEvent) *m_pLastEvent = *event;
    return hr;
}
