#pragma once
// CNUIProclaimBar: the one-line bar below the radar (layout "ProclaimBar") that scrolls a
// proclamation behind its sender's name. A new proclamation replaces the running one; the
// bar hides when the text has scrolled out. The scrolling itself is the chat's scroll
// manager's: the bar keeps the running text's id and the layout it hands over.

#include <cstdint>
#include <string>

#include "ui/core/UIWndDialog.h"

class CNUIProclaimBar : public CUIWndDialog
{
public:
    static constexpr float kSpeed = 40.0f;
    static constexpr DWORD kFirstColour = 0xFFFFFF00u;
    static constexpr DWORD kSecondColour = 0xFF2A975Bu;

    CNUIProclaimBar() { s_pInstance = this; }
    ~CNUIProclaimBar() override
    {
        if (s_pInstance == this) s_pInstance = nullptr;
    }
    CNUIProclaimBar(const CNUIProclaimBar&) = delete;
    CNUIProclaimBar& operator=(const CNUIProclaimBar&) = delete;

    static CNUIProclaimBar* GetInstance() { return s_pInstance; }

    int Create();
    // Kind 0 (the chat's): the sender's name, then the scrolling text.
    void ShowProclaim(int kind, const char16_t* sender, const char16_t* text);
    // The running text has scrolled out.
    void OnScrollEnd();

    int IsShown() const { return m_bShown; }
    int32_t GetScrollId() const { return m_nScrollId; }
    const std::u16string& GetNameText() const { return m_strNameText; }
    const std::u16string& GetSender() const { return m_strSender; }
    const std::u16string& GetText() const { return m_strText; }
    DWORD GetFirstColour() const { return m_dwFirstColour; }
    DWORD GetSecondColour() const { return m_dwSecondColour; }
    // The number of running texts removed by a newer proclamation.
    int GetReplacedCount() const { return m_nReplaced; }

    void ShowWindow(int show) override;

private:
    int m_bShown = 0;
    int32_t m_nScrollId = -1;
    int32_t m_nNextId = 0;
    int m_nReplaced = 0;
    std::u16string m_strNameText;
    std::u16string m_strSender;
    std::u16string m_strText;
    DWORD m_dwFirstColour = 0;
    DWORD m_dwSecondColour = 0;

    inline static CNUIProclaimBar* s_pInstance = nullptr;
};
