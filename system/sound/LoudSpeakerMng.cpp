#include "system/sound/LoudSpeakerMng.h"

#include <cstdint>

#include "rules/records/RuleHelpers.h"
#include "sorrel/SorrelSound.h"
#include "sorrel/SorrelStream.h"
#include "system/actor/ActorAttrib.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/LoudSpeakerLib.h"
#include "system/sound/PlaySoundInUI.h"
#include "system/sound/SceneSound.h"
#include "win32/crt.h"

namespace
{
int SoundsMuted()
{
    return g_CfgMirvane.m_Audio.a_Mute;
}

bool ClientOrEditor()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_EDITOR || g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
}

CSceneObj* CurrentPlayer()
{
    const CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

// A roll of rand() mod 100 succeeds below the percentage.
bool Roll(int percent)
{
    return percent > msvc_rand() % 100;
}
}  // namespace

// ---- one box ----

int SSndBoxDesc::SetHandleNumb(DWORD n)
{
    if (n > m_Handles.size())
    {
        m_Handles.assign(n, 0);
    }
    m_dwHandleNumb = n;
    return 1;
}

DWORD SSndBoxDesc::GetSndBoxID() const
{
    return m_pItem ? m_pItem->GetSndBoxID() : 0xFFFFFFFF;
}

void SSndBoxDesc::ChooseBurst()
{
    if (!m_pItem || m_pItem->GetMaxInterval() <= 0) return;
    const int most = m_pItem->GetMaxLoop(), fewest = m_pItem->GetMinLoop();
    int burst = 1;
    if (most != fewest)
        burst = static_cast<int>(static_cast<int64_t>(msvc_rand()) % (static_cast<int64_t>(most) - fewest) + fewest);
    m_nBurst = burst < 0 ? 1 : burst;
    m_nPlayed = 0;
}

void SSndBoxDesc::ChoosePause()
{
    if (!m_pItem || m_pItem->GetMaxInterval() <= 0) return;
    const int longest = m_pItem->GetMaxInterval(), shortest = m_pItem->GetMinInterval();
    float pause = static_cast<float>(longest);
    if (longest != shortest)
        pause = static_cast<float>(static_cast<int64_t>(msvc_rand()) % (static_cast<int64_t>(longest) - shortest) +
                                   shortest);
    if (pause < 0.00001f) pause = 100.0f;
    m_fPause = pause * 0.001f;
    m_fLastStart = GetClockAppTime();
}

void SSndBoxDesc::Logic(CLoudSpeakerMng& mng, DWORD slot)
{
    const CSceneObj* player = CurrentPlayer();
    if (!player || !m_pItem) return;
    const DWORD sound = m_pItem->GetSndBoxID();
    if (m_pItem->GetMaxInterval() <= 0 && m_pItem->GetPlayType() == 0)
    {
        const float distSq = player->GetDistSq(&m_vPos);
        if (!SoundsMuted() && distSq <= m_fRangeSq)
            mng.PlayLoopSound(distSq, slot);
        else
            mng.StopLoopSound(GetSndBoxID());
        return;
    }
    if (Sorrel_STREAMSND_IsPlaying(sound)) return;
    if (m_pItem->GetPlayType() == 0 && player->GetDistSq2D(&m_vPos) > m_fRangeSq) return;
    const float now = GetClockAppTime();
    if (m_nPlayed < m_nBurst)
    {
        PlaySoundInCurrentScene(&m_vPos, sound, 0, SORREL_PLAYMODE_ONCE);
        ++m_nPlayed;
        m_fLastStart = now;
    }
    else if (m_pItem->GetMaxInterval() < 1)
        PlaySoundInUI(sound, 0, SORREL_PLAYMODE_ONCE);
    else if (now > m_fLastStart + m_fPause)
    {
        ChooseBurst();
        if (m_pItem->GetMaxInterval() != m_pItem->GetMinInterval()) ChoosePause();
    }
}

// ---- the manager ----

CLoudSpeakerMng::CLoudSpeakerMng() = default;

int CLoudSpeakerMng::FindFreeSlot()
{
    if (m_nUsed >= MAX_BOXES) return -1;
    if (m_nCursor >= MAX_BOXES || m_nCursor < 0) m_nCursor = 0;
    if (!m_Boxes[m_nCursor].m_bUsed) return m_nCursor;
    for (m_nCursor = 0; m_nCursor < MAX_BOXES; ++m_nCursor)
        if (!m_Boxes[m_nCursor].m_bUsed) return m_nCursor;
    return -1;
}

DWORD CLoudSpeakerMng::Query(DWORD loudSpeakerID, const D3DXVECTOR3* pos)
{
    const int slot = FindFreeSlot();
    if (slot < 0) return 0;
    CLoudSpeakerLib* lib = g_SysGobals.pLoudSpeakerLib;
    const SLoudSpeaker* item = lib ? lib->GetSafeLoudSpeaker(loudSpeakerID) : nullptr;
    if (!item) return 0;
    SSndBoxDesc& box = m_Boxes[slot];
    box.m_bUsed = 1;
    box.m_vPos = pos ? *pos : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    box.m_nPlayed = 0;
    box.m_fLastStart = 0.0f;
    box.m_dwLoudSpeakerID = loudSpeakerID;
    box.m_pItem = item;
    // In 64 bits: a range beyond 46340 would overflow a 32-bit square.
    const int64_t range = item->GetPlayRange();
    box.m_fRangeSq = static_cast<float>(range * range);
    box.ChooseBurst();
    box.ChoosePause();
    box.SetHandleNumb(0);
    ++m_nUsed;
    return static_cast<DWORD>(slot) + 1;
}

DWORD CLoudSpeakerMng::Query(const SActorAttrib* attrib, const D3DXVECTOR3* pos)
{
    if (!attrib || attrib->GetLoudspeakerIDCount() <= 0) return 0;
    const DWORD first = Query(attrib->GetLoudspeakerID(0), pos);
    if (!first) return 0;
    const int count = attrib->GetLoudspeakerIDCount();
    if (count == 1) return first;
    m_Boxes[first - 1].SetHandleNumb(static_cast<DWORD>(count - 1));
    for (int i = 1; i < count; ++i)
    {
        const DWORD child = Query(attrib->GetLoudspeakerID(i), pos);
        m_Boxes[first - 1].SetAt(static_cast<DWORD>(i - 1), child);
    }
    return first;
}

void CLoudSpeakerMng::ReleaseSlot(DWORD handle, bool withChildren)
{
    if (handle == 0 || handle > MAX_BOXES) return;
    SSndBoxDesc& box = m_Boxes[handle - 1];
    if (!box.m_bUsed) return;
    if (withChildren)
        for (DWORD i = 0; i < box.GetHandleNumb(); ++i) ReleaseSlot(box.GetAt(i), false);
    box.SetHandleNumb(0);
    StopLoopSound(box.GetSndBoxID());
    box.Release();
    --m_nUsed;
    m_nCursor = static_cast<int>(handle - 1);
}

void CLoudSpeakerMng::Release(DWORD& handle)
{
    if (handle == 0 || handle > MAX_BOXES || !m_Boxes[handle - 1].m_bUsed) return;
    ReleaseSlot(handle, true);
    handle = 0;
}

void CLoudSpeakerMng::SetPos(DWORD handle, const D3DXVECTOR3* pos)
{
    if (handle == 0 || handle > MAX_BOXES || !pos) return;
    m_Boxes[handle - 1].m_vPos = *pos;
}

const SSndBoxDesc* CLoudSpeakerMng::GetBox(DWORD handle) const
{
    return handle == 0 || handle > MAX_BOXES ? nullptr : &m_Boxes[handle - 1];
}

int CLoudSpeakerMng::PlayLoopSound(float distSq, DWORD slot)
{
    const DWORD sound = slot < MAX_BOXES ? m_Boxes[slot].GetSndBoxID() : 0xFFFFFFFF;
    for (SLoopSound& e : m_LoopSounds)
    {
        if (e.dwSoundID != sound) continue;
        if (!e.bActive || distSq < e.fDistSq)
        {
            e.bActive = 1;
            e.fDistSq = distSq;
            e.dwSlot = slot;
        }
        return 1;
    }
    m_LoopSounds.push_back(SLoopSound{sound, 1, distSq, slot});
    return 1;
}

void CLoudSpeakerMng::StopLoopSound(DWORD soundID)
{
    for (const SLoopSound& e : m_LoopSounds)
        if (e.dwSoundID == soundID) return;
    m_LoopSounds.push_back(SLoopSound{soundID, 0, 0.0f, 0xFFFFFFFF});
}

HRESULT CLoudSpeakerMng::LogicFrame()
{
    if (SoundsMuted()) return S_OK;
    for (DWORD slot = 0; slot < MAX_BOXES; ++slot)
    {
        SSndBoxDesc& box = m_Boxes[slot];
        if (!box.m_bUsed) continue;
        box.Logic(*this, slot);
        for (DWORD i = 0; i < box.GetHandleNumb(); ++i)
        {
            const DWORD h = box.GetAt(i);
            if (h >= 1 && h <= MAX_BOXES && m_Boxes[h - 1].m_bUsed) m_Boxes[h - 1].Logic(*this, h - 1);
        }
    }
    const bool player = CurrentPlayer() != nullptr;
    const float effect = static_cast<float>(g_CfgMirvane.m_SorrelCfg.dwEffectVolume);
    for (const SLoopSound& e : m_LoopSounds)
    {
        if (!e.bActive)
        {
            if (ClientOrEditor()) Sorrel_STREAMSND_Stop(e.dwSoundID);
            continue;
        }
        if (!player || e.dwSlot >= MAX_BOXES) continue;
        const float rangeSq = m_Boxes[e.dwSlot].m_fRangeSq;
        const int volume = e.fDistSq < rangeSq ? static_cast<int>((rangeSq - e.fDistSq) * effect / rangeSq) : 0;
        if (!Sorrel_STREAMSND_IsPlaying(e.dwSoundID))
        {
            if (e.fDistSq < rangeSq) Sorrel_STREAMSND_PlayEx(e.dwSoundID, 0, volume, 0, SORREL_PLAYMODE_LOOP, 0, 0);
        }
        else
            Sorrel_STREAMSND_Adjust(e.dwSoundID, volume, 0, 3, 0, 0);
    }
    m_LoopSounds.clear();
    return S_OK;
}

void CLoudSpeakerMng::ChangeWeather(int weather)
{
    if (weather != 2)
    {
        Sorrel_STREAMSND_Stop(SOUND_RAIN);
        m_bRainLoop = 0;
    }
    const float now = GetClockAppTime();
    m_nPrevWeather = m_nWeather;
    m_nWeather = weather;
    m_fWeatherChangeTime = now;
    m_fWeatherTotalTime = 1200.0f;
    m_fWeatherDelay = 30.0f;
    for (int c = 0; c < 6; ++c)
    {
        m_fTimer[c] = now + 30.0f;
        m_nCounter[c] = 0;
    }
    m_fTimer[1] = now;
    m_fTimer[2] = now + 120.0f;
    if (m_bInScene && weather == 2 && !SoundsMuted()) Sorrel_STREAMSND_Play(SOUND_WEIFENG, 0, SORREL_PLAYMODE_ONCE);
}

void CLoudSpeakerMng::LogicFrameWeather()
{
    if (!m_bInScene || m_nWeather != 2) return;
    const SConfigAudio& audio = g_CfgMirvane.m_Audio;
    const float now = GetClockAppTime();
    if (static_cast<float>(audio.a_WeiFengLogicGap) + m_fTimer[1] < now)
    {
        m_fTimer[1] = now;
        if (Roll(audio.a_WeiFengPercent) && !Sorrel_STREAMSND_IsPlaying(SOUND_WEIFENG) && !SoundsMuted())
            PlaySoundInUI(SOUND_WEIFENG, 0, SORREL_PLAYMODE_ONCE);
    }
    if (static_cast<float>(audio.a_DaoFengLogicGap) + m_fTimer[2] < now)
    {
        m_fTimer[2] = now;
        if (Roll(audio.a_DaoFengPercent) && !Sorrel_STREAMSND_IsPlaying(SOUND_DAOFENG) &&
            !Sorrel_STREAMSND_IsPlaying(SOUND_WEIFENG) && !SoundsMuted())
            PlaySoundInUI(SOUND_DAOFENG, 0, SORREL_PLAYMODE_ONCE);
    }
    else if (m_fWeatherChangeTime + m_fWeatherDelay < now && m_nCounter[2] == 0)
    {
        if (!SoundsMuted()) PlaySoundInUI(SOUND_DAOFENG, 0, SORREL_PLAYMODE_ONCE);
        ++m_nCounter[2];
    }
    if (m_fWeatherChangeTime + m_fWeatherDelay < now)
    {
        if (!Sorrel_STREAMSND_IsPlaying(SOUND_RAIN))
        {
            if (!SoundsMuted()) PlaySoundInUI(SOUND_RAIN, 0, SORREL_PLAYMODE_LOOP);
            m_bRainLoop = 1;
        }
        if (static_cast<float>(audio.a_HaoYuLogicGap) + m_fTimer[4] < now)
        {
            m_fTimer[4] = now;
            m_bBurst[4] = Roll(audio.a_HaoYuPercent) ? 1 : 0;
            m_nCounter[4] = 0;
        }
        if (m_bBurst[4] && m_nCounter[4] < audio.a_HaoYuCount && !Sorrel_STREAMSND_IsPlaying(SOUND_HAOYU))
        {
            if (!SoundsMuted()) PlaySoundInUI(SOUND_HAOYU, 0, SORREL_PLAYMODE_ONCE);
            ++m_nCounter[4];
        }
    }
}

void CLoudSpeakerMng::StopWeatherLogic()
{
    for (DWORD s : {SOUND_RAIN, SOUND_WEIFENG, SOUND_DAOFENG, SOUND_HAOYU}) Sorrel_STREAMSND_Stop(s);
    m_bRainLoop = 1;
}

void CLoudSpeakerMng::SetSoundMute(int mute)
{
    m_bMute = mute;
    __SORREL_CONFIG& media = g_CfgMirvane.m_SorrelCfg;
    if (mute)
    {
        media.dwEffectVolume = 0;
        Sorrel_STREAMSND_SetVolume(0);
        if (m_bRainLoop)
            for (DWORD s : {SOUND_RAIN, SOUND_WEIFENG, SOUND_DAOFENG, SOUND_HAOYU}) Sorrel_STREAMSND_Stop(s);
        return;
    }
    media.dwEffectVolume = static_cast<DWORD>(g_CfgMirvane.m_Audio.a_EffectVolume);
    Sorrel_STREAMSND_SetVolume(static_cast<int>(media.dwEffectVolume));
    if (m_bRainLoop) PlaySoundInUI(SOUND_RAIN, 0, SORREL_PLAYMODE_LOOP);
}

void CLoudSpeakerMng::SetWeatherTotalTime(float total, float offset)
{
    const float now = GetClockAppTime();
    m_fWeatherTotalTime = total;
    m_fTimer[1] = now;
    m_fTimer[2] = now + offset + 31.0f;
    m_fTimer[4] = now + offset;
}
