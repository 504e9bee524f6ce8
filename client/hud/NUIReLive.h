#pragma once
// CNUIReLive: the relive dialog. Only its one-time set-up is here yet.

class CNUIReLive
{
public:
    CNUIReLive() { s_pReLive = this; }
    ~CNUIReLive()
    {
        if (s_pReLive == this) s_pReLive = nullptr;
    }
    CNUIReLive(const CNUIReLive&) = delete;
    CNUIReLive& operator=(const CNUIReLive&) = delete;

    static CNUIReLive* GetReLive() { return s_pReLive; }

    int IsInit() const { return m_bInit; }
    void InitDialog() { m_bInit = 1; }

private:
    int m_bInit = 0;

    inline static CNUIReLive* s_pReLive = nullptr;
};
