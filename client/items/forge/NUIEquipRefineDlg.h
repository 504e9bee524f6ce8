#pragma once
// CNUIEquipRefineDlg: the refine page of the forge group ("NUI_EQUIP_REFINE", item panel 25):
// equipment in cell 0, refining stones in cells 1-5, a protective item in cell 6; shows the
// success rate and the cost and asks the server to raise the equipment's refine level.

#include "client/items/forge/NUIEquipForgePage.h"

struct SPDItem;

class CNUIEquipRefineDlg : public CNUIEquipForgePage
{
public:
    static constexpr int kAction = 9;
    static constexpr int kRateLabel = 109;
    static constexpr int kCostLabel = 110;
    static constexpr int kHintLabel = 111;
    static constexpr WORD kRequest = 4567;

    CNUIEquipRefineDlg();
    ~CNUIEquipRefineDlg() override;
    static CNUIEquipRefineDlg* GetInstance();

    // The rate, the cost and the hint of the items in the cells.
    void RefreshInfo() override;
    void DoRefine();
    void SendRefine();
    void CancelRefine();
    // Notice 13801 and the page's own refusals.
    void OnNotice(int result, int code, int third);
    int GetRate() const { return m_nRate; }
    int GetCost() const { return m_nCost; }

    // A stone counts when its matching group equals the equipment's and its type fits the
    // equipment's refine level.
    static bool IsMaterialItemKind(const SPDItem* item);
    static bool IsStoneForEquipment(const SPDItem* equip, const SPDItem* stone);
    static bool IsStoneForRefineLevel(const SPDItem* equip, const SPDItem* stone);
    // The refine level of a piece of equipment (0-20).
    static int RefineLevel(const SPDItem* item);

protected:
    int OnCreated() override;
    void OnAction() override { DoRefine(); }
    void OnCellClicked(int slot) override;

private:
    void SetHint(DWORD text);
    void Refuse(DWORD text);

    int m_nRate = 0;
    int m_nCost = 0;
};
