#pragma once
// CNUIEquipDecomposeDlg: the decompose page of the forge group ("NUI_EQUIP_DECOMPOSE", item
// panel 26): equipment in cell 0 is broken into the materials the server puts into cells 1
// and 2; a hint tells whether and how the piece can be decomposed.

#include "client/items/forge/NUIEquipForgePage.h"

struct SPDItem;

class CNUIEquipDecomposeDlg : public CNUIEquipForgePage
{
public:
    static constexpr int kAction = 5;
    static constexpr int kHintLabel = 81;
    static constexpr int kCountLabel = 82;
    static constexpr WORD kRequest = 4568;

    CNUIEquipDecomposeDlg();
    ~CNUIEquipDecomposeDlg() override;
    static CNUIEquipDecomposeDlg* GetInstance();

    void RefreshInfo() override;
    void DoDecompose();
    // Notice 13802 and the page's own refusals.
    void OnNotice(int result, int code, int third);

    // Kinds 9-16 and 33-39.
    static bool IsDecomposableKind(const SPDItem* item);
    // A soldier soul, or a required level of 81 and at least five of bits 16-31 of the
    // property flags.
    static bool MeetsDecomposeRule(const SPDItem* item);

protected:
    int OnCreated() override;
    void OnAction() override { DoDecompose(); }
    void BeforeCellClicked(int) override;
    void OnCellClicked(int) override { RefreshInfo(); }

private:
    void SetHint(DWORD text);
};
