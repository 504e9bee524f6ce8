#pragma once
// CNUICreateFaction: founding a corps. The player names it (edit box 10) and picks one of five
// icons; the checks of the player's corps, team, corps item, level and money come first, then
// the name's, then request 0.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"

class CNUICreateFaction : public TDlgSingleton<CNUICreateFaction>
{
public:
    static constexpr int kName = 10, kCreate = 23, kNextIcon = 19, kPrevIcon = 20, kFirstIcon = 13;

    int Create();
    void ClealLogicData();
    // 1 when the player may found a corps; with `show`, a refusal shows its box.
    int CanCreateCorps(int show);
    void Click(int id);
    void SendCreate();

    void SetNameText(const std::u16string& name) { m_strName = name; }
    uint16_t GetIconIndex() const { return m_wIcon; }
    // Whether picture 13 + k is visible.
    int IsIconShown(int k) const { return k == m_wIcon ? 1 : 0; }
    int IsCreateActive() const { return m_bCreateActive; }
    const std::u16string& GetLastBox() const { return m_strLastBox; }

private:
    void Box(const std::u16string& text);

    uint16_t m_wIcon = 0;
    std::u16string m_strName;
    int m_bCreateActive = 1;
    std::u16string m_strLastBox;
};
