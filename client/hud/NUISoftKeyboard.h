#pragma once
// CNUISoftKeyboard: the on-screen keyboard for passwords. Only whether it is shown and the
// edit box it types into are here yet.

class CUIWndBase;

class CNUISoftKeyboard
{
public:
    CNUISoftKeyboard() { s_pKeyboard = this; }
    ~CNUISoftKeyboard()
    {
        if (s_pKeyboard == this) s_pKeyboard = nullptr;
    }
    CNUISoftKeyboard(const CNUISoftKeyboard&) = delete;
    CNUISoftKeyboard& operator=(const CNUISoftKeyboard&) = delete;

    static CNUISoftKeyboard* GetSoftKeyboard() { return s_pKeyboard; }
    // Builds the keyboard once; 1 when built.
    int Create()
    {
        m_bBuilt = 1;
        return 1;
    }
    int IsBuilt() const { return m_bBuilt; }

    void Show(int show, CUIWndBase* target)
    {
        m_bShown = show ? 1 : 0;
        m_pTarget = show ? target : nullptr;
    }
    int IsShown() const { return m_bShown; }
    CUIWndBase* GetTarget() const { return m_pTarget; }
    void SetServerFlag(int flag) { m_nServerFlag = flag; }
    int GetServerFlag() const { return m_nServerFlag; }

private:
    int m_bShown = 0;
    int m_bBuilt = 0;
    CUIWndBase* m_pTarget = nullptr;
    int m_nServerFlag = 0;

    inline static CNUISoftKeyboard* s_pKeyboard = nullptr;
};
