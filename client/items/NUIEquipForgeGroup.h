#pragma once
// CNUIEquipForgeGroup: the forge windows as one group of five pages (refine, decompose,
// combine, scroll, socket), opened and closed together; the decompose page comes first.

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
