#pragma once
// CNUIControl: the options dialog (three pages). Only what character select calls is here
// yet: its set-up and whether its current page is shown.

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

private:
    int m_bInit = 0;
    int m_bShown = 0;

    inline static CNUIControl* s_pControl = nullptr;
};
