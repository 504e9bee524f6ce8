#pragma once
// The stimulus dialog's record as others read it: the last run's kill count and its extra
// reward time. The dialog registers itself while it exists.

#include <cstdint>

class CUIStimulate
{
public:
    CUIStimulate() { s_pInstance = this; }
    virtual ~CUIStimulate()
    {
        if (s_pInstance == this) s_pInstance = nullptr;
    }
    CUIStimulate(const CUIStimulate&) = delete;
    CUIStimulate& operator=(const CUIStimulate&) = delete;

    static CUIStimulate* GetInstance() { return s_pInstance; }

    int32_t GetKillCount() const { return m_nKillCount; }
    // Seconds; -1.0 until the dialog has been opened once.
    float GetRewardTime() const { return m_fOpenTime > 0.0f ? m_fRewardTime : -1.0f; }
    int IsActive() const { return m_bActive; }

protected:
    int32_t m_nKillCount = 0;
    float m_fRewardTime = 0.0f;
    float m_fOpenTime = 0.0f;
    int32_t m_bActive = 0;

private:
    inline static CUIStimulate* s_pInstance = nullptr;
};
