#pragma once
// CNUIReLive: the relive dialog. Only its one-time set-up, its shown flag, the waiting mode it
// was given and its box's OK are here yet.

#include <cstdint>
#include <string>

#include "ui/controls/UICtrlMessageBox.h"

class CNUIReLive : public ctrlMessageBoxEvent
{
public:
    CNUIReLive() { s_pReLive = this; }
    ~CNUIReLive() override
    {
        if (s_pReLive == this) s_pReLive = nullptr;
    }
    CNUIReLive(const CNUIReLive&) = delete;
    CNUIReLive& operator=(const CNUIReLive&) = delete;

    static CNUIReLive* GetReLive() { return s_pReLive; }

    int IsInit() const { return m_bInit; }
    void InitDialog() { m_bInit = 1; }

    void ShowWindow(int show) { m_bShown = show ? 1 : 0; }
    int IsShown() const { return m_bShown; }
    // The waiting mode and, when given, the three-value position.
    void SetReliveWait(int mode, const int32_t* position)
    {
        m_nWaitMode = mode;
        m_bHasWaitPos = position ? 1 : 0;
        for (int i = 0; i < 3; ++i) m_nWaitPos[i] = position ? position[i] : 0;
    }
    // The relive box's OK: counted until the relive requests join.
    void OnMessageBoxOK(CUICtrlMessageBox*) override { ++m_nOKCount; }
    int GetOKCount() const { return m_nOKCount; }
    // The kill report shown in the dialog.
    void SetMessageText(const std::u16string& text) { m_strMessage = text; }
    const std::u16string& GetMessageText() const { return m_strMessage; }
    // The factor of the waiting time from the formula parameters.
    void SetWaitFactor(float factor) { m_fWaitFactor = factor; }
    float GetWaitFactor() const { return m_fWaitFactor; }
    int GetWaitMode() const { return m_nWaitMode; }
    int HasWaitPos() const { return m_bHasWaitPos; }
    const int32_t* GetWaitPos() const { return m_nWaitPos; }

private:
    int m_bInit = 0;
    int m_bShown = 0;
    int m_nOKCount = 0;
    int m_nWaitMode = -1;
    int m_bHasWaitPos = 0;
    int32_t m_nWaitPos[3] = {};
    float m_fWaitFactor = 1.0f;
    std::u16string m_strMessage;

    inline static CNUIReLive* s_pReLive = nullptr;
};
