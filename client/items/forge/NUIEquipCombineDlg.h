#pragma once
// CNUIEquipCombineDlg: the combine page of the forge group ("NUI_EQUIP_COMBINE", item panel
// 27): a main piece in cell 0 and two secondary pieces in cells 1 and 2 combine into one of a
// higher grade (or three scrolls into one); cells 3 and 4 take optional stones. Buttons 88 and
// 89 show or hide the magic-treasure and the general-soul windows.

#include "client/items/forge/NUIEquipForgePage.h"

class CNUIEquipCombineDlg : public CNUIEquipForgePage
{
public:
    static constexpr int kAction = 5;
    static constexpr int kTreasureButton = 88;
    static constexpr int kSoulButton = 89;
    static constexpr int kHintLabel = 82;
    static constexpr WORD kRequest = 4569;

    CNUIEquipCombineDlg();
    ~CNUIEquipCombineDlg() override;
    static CNUIEquipCombineDlg* GetInstance();

    void RefreshInfo() override { RefreshHint(); }
    void RefreshHint();
    // The recipe check of the three pieces; 1 when they combine.
    int CheckCombine();
    // The confirmation's OK: the bag room and the recipe, then the request.
    void DoCombine();
    // Notice 13806 and the page's own refusals.
    void OnNotice(int result, int code, int third);

protected:
    int OnCreated() override;
    void OnAction() override;
    bool OnOtherClick(int child) override;
    void OnCellClicked(int) override { RefreshHint(); }
    bool ShowsGemCount(int slot) const override { return slot <= 2; }
    bool ForwardsBeforePut(const SPDItem* held) const override;

private:
    void Confirm(const char16_t* text);
    void Fail(const char16_t* text);
};
