#pragma once
// CNUIEquipStilettoDlg: the socket optimising page of the forge group ("NUI_EQUIP_STILETTO",
// item panel 29): equipment with three sockets in use in cell 0 and a helping material in
// cell 1; the action asks the server to add a socket. It also shows or hides the enchant-book
// window and keeps the special item ids of "Compound_SpecialEx" for the item tooltips.

#include <cstdint>
#include <vector>

#include "client/items/forge/NUIEquipForgePage.h"

class CNUIEquipStilettoDlg : public CNUIEquipForgePage
{
public:
    static constexpr int kAction = 3;
    static constexpr int kBookButton = 27;
    static constexpr int kInfoLabel = 12;
    static constexpr WORD kRequest = 4574;
    static constexpr DWORD kSpecialMaterial = 443555;

    CNUIEquipStilettoDlg();
    ~CNUIEquipStilettoDlg() override;
    static CNUIEquipStilettoDlg* GetInstance();

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DoOptimise();
    // Notice 13811.
    void OnNotice(int result, int code, int third);
    // The ids of column 0 of "Compound_SpecialEx" (-1 skipped), sorted.
    void LoadGemList();
    // 1 when the id is one of the listed ids.
    int IsGemListed(uint32_t id) const;
    const std::vector<uint32_t>& GetGemList() const { return m_GemList; }

protected:
    int OnCreated() override;
    bool IsGuarded(int child) const override;
    bool ShowsGemCount(int slot) const override { return slot == 0; }

private:
    SForgeClickRate m_ClickRate;
    std::vector<uint32_t> m_GemList;
};
