#pragma once
// CLoudSpeakerMng: the scene's sound emitters. Only the mute switch is here yet.

class CLoudSpeakerMng
{
public:
    void SetSoundMute(int mute) { m_bMute = mute; }
    int IsSoundMute() const { return m_bMute; }

private:
    int m_bMute = 0;
};
