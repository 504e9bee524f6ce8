#pragma once
// CNUIConSolBookDlg: the enchant-book strengthening window ("NUI_STILETTO_CONSOL"). The book
// lies in cell 0 of item panel 30, a strengthening stone, a potion and a protective stone in
// cells 1-3; for the book's recipe the window shows how many of each material the player owns
// (window, bags and depot) against how many the recipe needs.

#include <array>
#include <utility>
#include <vector>

#include "client/items/forge/AwaitedAnswers.h"
#include "client/items/forge/UpgradeCellWindow.h"
#include "win32/types.h"

class CNUIConSolBookDlg : public CUpgradeCellWindow
{
public:
    // The requests of its action awaiting the server's result.
    CAwaitedAnswers& Awaited() { return m_Awaited; }
    static constexpr int kPanel = 30;
    static constexpr int kCells = 4;
    static constexpr int kActionButton = 2;
    static constexpr int kCellPictures[kCells] = {12, 13, 14, 20};
    static constexpr int kCellLabels[kCells] = {9, 10, 11, 19};
    static constexpr int kInfoLabel = 3;
    static constexpr int kTitleLabel = 15;
    static constexpr int kNeedLabels[3] = {16, 17, 18};
    static constexpr WORD kStrengthenRequest = 4575;
    static constexpr DWORD kEnoughColor = 0xFF00FF00u;
    static constexpr DWORD kNoneColor = 0xFFFF0000u;

    // A recipe: the book id and up to 21 (material id, count) pairs.
    struct SRecipe
    {
        int nBookID = -1;
        std::vector<std::pair<int, int>> materials;
    };

    CNUIConSolBookDlg();
    ~CNUIConSolBookDlg() override;
    static CNUIConSolBookDlg* GetInstance();

    int Create();
    void Click(DWORD button, LONG x, LONG y) override;

    void LoadRecipes();
    void CountMaterials();
    void RefreshInfo() override;
    void DoStrengthen();
    void OnNotice(int result, int code, int third);

    const std::vector<SRecipe>& GetRecipes() const { return m_Recipes; }
    int GetOwnedCount(int material) const { return m_nOwned[static_cast<size_t>(material)]; }

protected:
    void OnSlotRefreshed(int x, const SPDItem* item) override;

private:
    std::vector<SRecipe> m_Recipes;
    std::array<DWORD, 3> m_dwMaterialIDs{};
    std::array<int, 3> m_nOwned{};
    CAwaitedAnswers m_Awaited;
};
