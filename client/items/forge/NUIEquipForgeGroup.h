#pragma once
// CNUIEquipForgeGroup: the forge windows as one group of five pages (refine, decompose,
// combine, scroll, socket) that share one place on the screen, at most one shown; the group
// remembers the page selected last and shows the decompose page first. The click rate that
// the forge windows share (ForgeSharedClickPassed) is declared with the pages' mechanics.

#include "client/common/DlgCallLog.h"
#include "client/items/forge/NUIEquipCombineDlg.h"
#include "client/items/forge/NUIEquipConsolidateDlg.h"
#include "client/items/forge/NUIEquipDecomposeDlg.h"
#include "client/items/forge/NUIEquipForgePage.h"
#include "client/items/forge/NUIEquipRefineDlg.h"
#include "client/items/forge/NUIEquipStilettoDlg.h"
#include "win32/types.h"

class CNUIEquipForgePage;

class CNUIEquipForgeGroup : public TDlgSingleton<CNUIEquipForgeGroup, SDlgNoBase, EDlgInstance::Latest>
{
public:
    static constexpr int kPages = 5;

    // Builds the five pages in order; 0 at the first that fails, 1 when all are built.
    int Create();
    // Shows the current page (show non-zero) or hides all five; the flag is kept.
    void Open(int show);
    // Switches to a page (clamped to 0-4) at the place of the current one, with its item panel.
    int SelectPage(int page);
    int IsOpen() const { return m_bOpen; }
    void SetOpen(int open) { m_bOpen = open; }
    int GetCurrentPage() const { return m_nPage; }
    int IsCreated() const { return m_bCreated; }
    // The page of a number; null outside 0-4.
    CNUIEquipForgePage* GetPageDlg(int page);

    CNUIEquipRefineDlg m_Refine;
    CNUIEquipDecomposeDlg m_Decompose;
    CNUIEquipCombineDlg m_Combine;
    CNUIEquipConsolidateDlg m_Consolidate;
    CNUIEquipStilettoDlg m_Stiletto;

private:
    int m_bOpen = 0;
    int m_nPage = 1;
    int m_bCreated = 0;
};
