#pragma once
// The sound-emitter manager: 256 live sound boxes placed in the current scene, a per-frame
// list of looping sounds shared between boxes that play the same sound (the nearest box
// wins), and the weather sounds of bad weather. Main thread only.
//
// A handle is the slot index plus 1; 0 means none.

#include <cstdint>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

struct SLoudSpeaker;
struct SActorAttrib;
class CLoudSpeakerMng;

// One live sound box.
struct SSndBoxDesc
{
    SSndBoxDesc() = default;
    ~SSndBoxDesc() = default;
    SSndBoxDesc(const SSndBoxDesc&) = delete;
    SSndBoxDesc& operator=(const SSndBoxDesc&) = delete;

    // Grows the child array to n zeroed handles when it is smaller; the count becomes n.
    int SetHandleNumb(DWORD n);
    DWORD GetHandleNumb() const { return m_dwHandleNumb; }
    DWORD GetAt(DWORD i) const { return i < m_dwHandleNumb ? m_Handles[i] : 0; }
    void SetAt(DWORD i, DWORD h)
    {
        if (i < m_dwHandleNumb) m_Handles[i] = h;
    }
    DWORD GetSndBoxID() const;
    void Release() { m_bUsed = 0; }
    // One frame of the box: plays, pauses and loop-sound requests.
    void Logic(CLoudSpeakerMng& mng, DWORD slot);
    // New burst length and pause (only for boxes with a pause).
    void ChooseBurst();
    void ChoosePause();

    int m_bUsed = 0;
    DWORD m_dwLoudSpeakerID = 0xFFFFFFFF;
    std::vector<DWORD> m_Handles;
    DWORD m_dwHandleNumb = 0;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    const SLoudSpeaker* m_pItem = nullptr;
    int m_nBurst = 0;
    int m_nPlayed = 0;
    float m_fPause = 0.0f;
    float m_fLastStart = 0.0f;
    float m_fRangeSq = 0.0f;
};

class CLoudSpeakerMng
{
public:
    static constexpr int MAX_BOXES = 256;
    static constexpr DWORD SOUND_WEIFENG = 546;
    static constexpr DWORD SOUND_DAOFENG = 547;
    static constexpr DWORD SOUND_RAIN = 548;
    static constexpr DWORD SOUND_HAOYU = 549;

    CLoudSpeakerMng();
    virtual ~CLoudSpeakerMng() = default;
    CLoudSpeakerMng(const CLoudSpeakerMng&) = delete;
    CLoudSpeakerMng& operator=(const CLoudSpeakerMng&) = delete;

    // Places a box of the sound-emitter library; its handle, or 0.
    DWORD Query(DWORD loudSpeakerID, const D3DXVECTOR3* pos);
    // Places the boxes an actor lists, the others as children of the first; the first
    // handle, or 0.
    DWORD Query(const SActorAttrib* attrib, const D3DXVECTOR3* pos);
    // Frees the box and its children; the handle becomes 0.
    void Release(DWORD& handle);
    void SetPos(DWORD handle, const D3DXVECTOR3* pos);

    virtual HRESULT LogicFrame();
    void ChangeWeather(int weather);
    virtual void LogicFrameWeather();
    void StopWeatherLogic();
    void SetSoundMute(int mute);
    void SetInSceneFlag(int inScene) { m_bInScene = inScene; }
    void SetWeatherTotalTime(float total, float offset);

    // Loop-sound requests of one frame.
    int PlayLoopSound(float distSq, DWORD slot);
    void StopLoopSound(DWORD soundID);

    int GetUsedNumb() const { return m_nUsed; }
    const SSndBoxDesc* GetBox(DWORD handle) const;
    int GetWeather() const { return m_nWeather; }
    int GetPrevWeather() const { return m_nPrevWeather; }
    int IsRainLoop() const { return m_bRainLoop; }
    // The last value given to SetSoundMute.
    int IsSoundMute() const { return m_bMute; }
    float GetWeatherTimer(int channel) const { return channel >= 0 && channel < 6 ? m_fTimer[channel] : 0.0f; }
    int GetWeatherCounter(int channel) const { return channel >= 0 && channel < 6 ? m_nCounter[channel] : 0; }
    size_t GetLoopSoundCount() const { return m_LoopSounds.size(); }

private:
    struct SLoopSound
    {
        DWORD dwSoundID;
        int bActive;
        float fDistSq;
        DWORD dwSlot;
    };

    int FindFreeSlot();
    void ReleaseSlot(DWORD handle, bool withChildren);

    SSndBoxDesc m_Boxes[MAX_BOXES];
    int m_nCursor = 0;
    int m_nUsed = 0;
    int m_nWeather = 0;
    int m_nPrevWeather = 0;
    float m_fWeatherChangeTime = 0.0f;
    float m_fWeatherTotalTime = 1000.0f;
    float m_fWeatherDelay = 30.0f;
    int m_bInScene = 0;
    int m_bRainLoop = 0;
    float m_fTimer[6] = {};
    int m_nCounter[6] = {};
    int m_bBurst[6] = {};
    std::vector<SLoopSound> m_LoopSounds;
    int m_bMute = 0;
};
