#pragma once
// CGameEvent: what the player should notice when something notable happens in the world (a
// rolling help line, a sound, a change of music, a radar mark), with a level and a filter
// that suppresses repeats.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "system/game/RollingHelp.h"
#include "system/sound/BackgroundMusic.h"

enum ENUM_GAMEEVENT_LEVEL : int32_t
{
    GAMEEVENT_LEVEL_REMINDER = 0,
    GAMEEVENT_LEVEL_WARNING = 1,
    GAMEEVENT_LEVEL_ERROR = 2,
};

class CGameEvent
{
public:
    // Component bits.
    static constexpr DWORD COMP_TIME = 1;
    static constexpr DWORD COMP_POS = 2;
    static constexpr DWORD COMP_ROLLINGHELP = 4;
    static constexpr DWORD COMP_RADAR = 8;
    static constexpr DWORD COMP_SOUND = 16;
    static constexpr DWORD COMP_SOUND_IN_SCENE = 32;
    static constexpr DWORD COMP_MUSIC = 64;
    // Repeat-filter bits.
    static constexpr DWORD FILTER_TIME = 1;
    static constexpr DWORD FILTER_POS = 2;
    static constexpr DWORD FILTER_PARA = 4;
    static constexpr float REPEAT_TIME = 16.0f;
    static constexpr float REPEAT_DIST_SQ = 1024.0f;

    CGameEvent() { CleanUp(); }

    void CleanUp();
    void AddComponent(DWORD bits) { m_dwComponents |= bits; }
    void RemoveComponent(DWORD bits) { m_dwComponents &= ~bits; }

    void SetTime(float t);
    void SetPos(float x, float y, float z);
    void SetPos(const D3DXVECTOR3* pos);
    // A copy of the line; null resets it and drops the component.
    void SetRollingHelp(const SRollingHelp* help);
    void SetRadarEvent(int on);
    // A negative sound drops both sound components.
    void SetSoundEffect(int sound, int inScene);
    // 0xFFFFFFFF drops the music component.
    void SetMusic(ENUM_GAMEMUSIC_TYPE type);
    void SetLevel(ENUM_GAMEEVENT_LEVEL level) { m_eLevel = level; }
    void SetRepeatFilter(DWORD filter, DWORD para);

    // 1 when `other` repeats this event by this event's filter.
    int IsRepeat(const CGameEvent* other) const;

    ENUM_GAMEEVENT_LEVEL GetLevel() const { return m_eLevel; }
    int IsReminder() const { return m_eLevel == GAMEEVENT_LEVEL_REMINDER; }
    int IsWarnning() const { return m_eLevel == GAMEEVENT_LEVEL_WARNING; }
    int IsError() const { return m_eLevel == GAMEEVENT_LEVEL_ERROR; }
    DWORD GetRepeatFilter() const { return m_dwRepeatFilter; }
    DWORD GetRepeatFilterPara() const { return m_dwRepeatFilterPara; }
    DWORD GetComponents() const { return m_dwComponents; }
    float GetTime() const { return m_fTime; }
    const D3DXVECTOR3& GetPos() const { return m_vPos; }
    const SRollingHelp& GetRollingHelp() const { return m_RollingHelp; }
    int GetSoundIndex() const { return m_nSoundIndex; }
    ENUM_GAMEMUSIC_TYPE GetMusicType() const { return m_eMusicType; }

    int IsHaveTime() const { return (m_dwComponents & COMP_TIME) != 0; }
    int IsHavePos() const { return (m_dwComponents & COMP_POS) != 0; }
    int IsHaveRollingHelp() const { return (m_dwComponents & COMP_ROLLINGHELP) != 0; }
    int IsHaveRadarEvent() const { return (m_dwComponents & COMP_RADAR) != 0; }
    int IsHaveSound() const { return (m_dwComponents & COMP_SOUND) != 0; }
    int IsHaveSoundPlayInScene() const { return (m_dwComponents & COMP_SOUND_IN_SCENE) != 0; }
    int IsHaveMusic() const { return (m_dwComponents & COMP_MUSIC) != 0; }

private:
    ENUM_GAMEEVENT_LEVEL m_eLevel = GAMEEVENT_LEVEL_REMINDER;
    DWORD m_dwRepeatFilter = 0;
    DWORD m_dwRepeatFilterPara = 0;
    DWORD m_dwComponents = 0;
    float m_fTime = -1.0f;
    D3DXVECTOR3 m_vPos{-1.0f, -1.0f, -1.0f};
    SRollingHelp m_RollingHelp;
    int32_t m_nSoundIndex = -1;
    ENUM_GAMEMUSIC_TYPE m_eMusicType = GAMEMUSIC_NONE;
};

// The center that carries events out and drops repeats of the last one.
class CGameEventCenter
{
public:
    static constexpr uint8_t ALL_COUNTRIES = 255;

    // The first center constructed is the registered one; cleared when it is destroyed.
    CGameEventCenter();
    virtual ~CGameEventCenter();
    CGameEventCenter(const CGameEventCenter&) = delete;
    CGameEventCenter& operator=(const CGameEventCenter&) = delete;

    // Carries out the rolling help, the sound and the music; stops at the first failure.
    // E_FAIL for a missing event, or a rolling help without a rolling-help manager.
    HRESULT ReceiveEvent(const CGameEvent* event);
    // 1 for a dropped event (demo, or a repeat of the last), otherwise the delivery's
    // result; the event becomes the last event either way.
    HRESULT SentEvent(const CGameEvent* event, uint8_t country);

    const CGameEvent* GetLastEvent() const { return m_pLastEvent; }
    static CGameEventCenter* GetGameEventCenter() { return m_pGameEventCenter; }
    static CGameEventCenter* m_pGameEventCenter;

private:
    // Delivery to one country's players: a client has none to reach.
    HRESULT NetSentEventToOneCountry(const CGameEvent* event, uint8_t country);

    CGameEvent* m_pLastEvent = nullptr;
};
