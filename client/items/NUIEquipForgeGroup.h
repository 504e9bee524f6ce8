#pragma once
// CNUIEquipForgeGroup: the forge windows as one group of five pages (refine, decompose,
// combine, scroll, socket), opened and closed together; the decompose page comes first.

#include "win32/types.h"

class CNUIEquipForgeGroup
{
public:
    static constexpr int kPages = 5;

    CNUIEquipForgeGroup() { s_pInstance = this; }
    ~CNUIEquipForgeGroup()
    {
        if (s_pInstance == this) s_pInstance = nullptr;
    }
    CNUIEquipForgeGroup(const CNUIEquipForgeGroup&) = delete;
    CNUIEquipForgeGroup& operator=(const CNUIEquipForgeGroup&) = delete;

    static CNUIEquipForgeGroup* GetInstance() { return s_pInstance; }

    // Builds the pages; 1 when all are built.
    int Create();
    // Shows the current page (show non-zero) or hides the group; the flag is kept.
    void Open(int show);
    int IsOpen() const { return m_bOpen; }
    int GetCurrentPage() const { return m_nPage; }
    int IsCreated() const { return m_bCreated; }

private:
    int m_bOpen = 0;
    int m_nPage = 1;
    int m_bCreated = 0;

    inline static CNUIEquipForgeGroup* s_pInstance = nullptr;
};

// The 500 ms click rate of the forge windows: a click less than 500 ms after the last accepted
// one is ignored. Pass answers 1 for a click to accept (and stores its time), 0 for one to ignore.
struct SForgeClickRate
{
    static constexpr DWORD kInterval = 500;
    DWORD dwLast = 0;
    int bAny = 0;

    int Pass();
};

// The click time shared by the scroll page and the magic-treasure and general-soul windows;
// 1 when their click may go on.
int ForgeSharedClickPassed();
