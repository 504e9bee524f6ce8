#pragma once
// The scene's sound emitters and weather sounds. For now the least the sky and the options
// use: the weather it is told of (1 clear, 2 bad), its weather-sound timers restarted on a
// change, the rain sound's state and the mute switch; the emitters join with the sound code.

#include "win32/types.h"

class CLoudSpeakerMng
{
public:
    CLoudSpeakerMng() = default;
    virtual ~CLoudSpeakerMng() = default;
    CLoudSpeakerMng(const CLoudSpeakerMng&) = delete;
    CLoudSpeakerMng& operator=(const CLoudSpeakerMng&) = delete;

    virtual HRESULT LogicFrame() { return S_OK; }
    // Records the weather, restarts the weather-sound timers and stops the rain unless the
    // weather is bad.
    void ChangeWeather(int weather)
    {
        m_nWeather = weather;
        m_fWeatherSoundTime = 0.0f;
        if (weather != 2) m_bRainPlaying = 0;
    }
    // The weather sounds' step of one logic frame.
    virtual void LogicFrameWeather() {}

    void SetSoundMute(int mute) { m_bMute = mute; }
    int IsSoundMute() const { return m_bMute; }

    int GetWeather() const { return m_nWeather; }
    float GetWeatherSoundTime() const { return m_fWeatherSoundTime; }
    int IsRainPlaying() const { return m_bRainPlaying; }

protected:
    int m_nWeather = 1;
    float m_fWeatherSoundTime = 0.0f;
    int m_bRainPlaying = 0;
    int m_bMute = 0;
};
