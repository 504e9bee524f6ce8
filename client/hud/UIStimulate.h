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

    // The two numbers the notices set and the open state; the drawing joins with the dialog.
    void Open() { m_bOpened = 1; }
    void Close() { m_bOpened = 0; }
    int IsOpened() const { return m_bOpened; }
    void SetFirstNumber(int number) { m_nFirstNumber = number; }
    void SetSecondNumber(int number) { m_nSecondNumber = number; }
    int GetFirstNumber() const { return m_nFirstNumber; }
    int GetSecondNumber() const { return m_nSecondNumber; }

protected:
    int32_t m_nKillCount = 0;
    float m_fRewardTime = 0.0f;
    float m_fOpenTime = 0.0f;
    int32_t m_bActive = 0;
    int32_t m_bOpened = 0;
    int32_t m_nFirstNumber = 0;
    int32_t m_nSecondNumber = 0;

private:
    inline static CUIStimulate* s_pInstance = nullptr;
};
