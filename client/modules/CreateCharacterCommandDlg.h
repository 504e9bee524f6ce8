#pragma once
// CCreateCharacterCommandDlg: the profession, face and hair of a new character, with the
// confirm and back buttons ("OuterCreateCommandDlg" and its left-bottom part).
// COuterCreateCharacterConfirmDlg: whether to go back to character select.

#include <cstdint>

#include "ui/controls/UICtrlFrame.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UICtrlItemTootips.h"

class CCharacterCreate;

class CCreateCharacterCommandDlg : public CUIWndDialog
{
public:
    static constexpr int kPrevProfession = 4;
    static constexpr int kNextProfession = 5;
    static constexpr int kPrevHair = 6;
    static constexpr int kNextHair = 7;
    static constexpr int kPrevFace = 8;
    static constexpr int kNextFace = 9;
    static constexpr int kConfirm = 23;
    static constexpr int kBack = 24;

    explicit CCreateCharacterCommandDlg(CCharacterCreate* owner) : m_pOwner(owner) {}

    // Builds the dialog once; the layout's result, or 1 when it existed.
    int Create();
    // The professions offered, by language and custom version; profession 1 first.
    void BuildProfessionList();
    void VersionCtrl() override { BuildProfessionList(); }
    void SelectProfessionIndex(int index);
    void NextFace();
    void PrevFace();
    void NextHair();
    void PrevHair();
    void ConfirmCreate();
    void OnButton(int id);
    // The tooltip of the first of labels 35 to 43 with a text that holds the point.
    void UpdateTooltip(LONG x, LONG y);
    // The tooltip text of label 35 + i for a profession (label 36: its description); -1 none.
    static int32_t TooltipTextId(int i, int profession);
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    int IsTooltipShown() const { return m_bTipShown; }
    void Click(DWORD button, LONG x, LONG y) override;
    void Render(LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;

    int GetProfession() const { return m_nProfession; }
    int GetFace() const { return m_nFace; }
    int GetHair() const { return m_nHair; }
    int GetListIndex() const { return m_nListIndex; }
    int GetProfessionCount() const { return m_nCount; }
    int GetListEntry(int i) const { return i >= 0 && i < m_nCount ? m_nList[i] : -1; }
    CUIWndDialog& GetLeftBottom() { return m_LeftBottom; }

private:
    void ShowLookCaption(int label, uint32_t text, int index);
    void ShowProfessionName(int profession);

    CCharacterCreate* m_pOwner;
    int32_t m_nList[6] = {1, 0, 0, 0, 0, 0};
    int32_t m_nCount = 1;
    int32_t m_nListIndex = 0;
    int32_t m_nProfession = 1;
    int32_t m_nFace = -1;
    int32_t m_nHair = -1;
    CUIWndDialog m_LeftBottom;
    UI_ITEM_TOOTIPS_DESC m_Tips;
    int m_bTipShown = 0;
    int m_bCreated = 0;
    // The list, face and hair are set up once; later visits keep the last choice.
    int m_bListBuilt = 0;
};

class COuterCreateCharacterConfirmDlg : public CUIWndDialog
{
public:
    static constexpr int kLeave = 7;
    static constexpr int kStay = 8;

    explicit COuterCreateCharacterConfirmDlg(CCharacterCreate* owner) : m_pOwner(owner) {}

    // Builds from the layout; 0 for a missing name or layout.
    int Create(const char* layout);
    int IsCreated() const { return m_bCreated; }
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    // Enter leaves, Esc stays, as the two buttons do.
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void OnCommand(int id);

private:
    CCharacterCreate* m_pOwner;
    CUICtrlFrame m_Frame;
    int m_bCreated = 0;
};
