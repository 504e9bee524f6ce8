#pragma once
// CNUIControl: the options dialog (three pages). Only what character select and the shell
// call is here yet: its set-up, whether its current page is shown, and the key names of its
// hot-key page.

#include <cstdint>

class CNUIControl
{
public:
    CNUIControl() { s_pControl = this; }
    ~CNUIControl()
    {
        if (s_pControl == this) s_pControl = nullptr;
    }
    CNUIControl(const CNUIControl&) = delete;
    CNUIControl& operator=(const CNUIControl&) = delete;

    static CNUIControl* GetControl() { return s_pControl; }

    void Init() { m_bInit = 1; }
    int IsInit() const { return m_bInit; }
    void ShowPanel(int show) { m_bShown = show ? 1 : 0; }
    int IsCurTabShown() const { return m_bShown; }

    // The text id of a virtual-key code's name (114 named keys); -1 (0xFFFFFFFF) for others.
    static uint32_t GetKeyNameTextID(int key);
    // The text of that id (the empty text for an unnamed key).
    static const char16_t* GetKeyName(int key);

private:
    int m_bInit = 0;
    int m_bShown = 0;

    inline static CNUIControl* s_pControl = nullptr;
};
