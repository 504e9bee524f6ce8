#pragma once
// CUICtrlPicTreasure: the item slot picture of the prize and upgrade windows. It shows an
// item's icon fitted into its rectangle with the item's tooltip, and can draw a glow, a prize
// gleam and a flare effect around itself and a light running along a graphics path. Owners
// construct it as a member and give it its window number (AssignWndNumber or their
// NewWndBase). The rune pages also keep the item, a slot number and a highlight colour here.
//
// The effects live in the process's current UI effect manager (CUIEffectMng::GetCurrent),
// owned by this control: a manager per slot would make itself the current one.

#include <cstdint>
#include <memory>

#include "ui/controls/UICtrlPic.h"
#include "ui/render/UIGfxMng.h"

struct SPDItem;

// Where a picture of picW x picH lands inside a control of ctrlW x ctrlH: a picture wider
// than high (or square) and wider than the control is scaled to the control's width, a
// higher one higher than the control to its height; any other keeps its size. Centred.
struct STreasurePicFit
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
STreasurePicFit FitTreasurePic(int picW, int picH, int ctrlW, int ctrlH);

// The icon of the item's shape (column 19 of its row) on a 256 x 256 texture into the
// picture: 1, or 0 (picture unchanged) when there is none.
int SetTreasureItemIcon(CUICtrlPic& pic, DWORD excelID);

class CUICtrlPicTreasure : public CUICtrlPic
{
public:
    static constexpr DWORD kGlowEffect = 2885;
    static constexpr DWORD kPrizeEffect = 2887;
    static constexpr DWORD kFlareEffect = 2882;

    CUICtrlPicTreasure() = default;
    ~CUICtrlPicTreasure() override;
    CUICtrlPicTreasure(const CUICtrlPicTreasure&) = delete;
    CUICtrlPicTreasure& operator=(const CUICtrlPicTreasure&) = delete;

    void Render(LONG x, LONG y) override;

    // The next window number, enabled.
    void AssignWndNumber();
    // 0 for a null item (nothing changes) or an item without a picture; else shows its icon
    // and, when asked, its tooltip: 1. A non-null item is kept as the slot's item either way.
    int SetItem(SPDItem* item, int withTooltip);
    // The icon of the item's shape: 0 (picture unchanged) when there is none.
    int SetItemPicture(DWORD excelID);
    // Null removes the item tooltip.
    void SetItemTooltip(SPDItem* item);
    // Picture, tooltip, item, the three effects and the three flags go.
    void Clear();
    // 0 when the record cannot be made; else 1.
    int SetPathLight(DWORD pathID, DWORD pic, DWORD speed, float scale);
    const UIGfxPathInstance* GetPathLight() const { return m_pPathLight.get(); }
    void StartPrizeEffect();
    void RenderPrizeEffect();
    // Stops the prize effect (the owners' gleam).
    void StopPrizeEffect();

    DWORD GetGlowHandle() const { return m_dwGlow; }
    DWORD GetPrizeHandle() const { return m_dwPrize; }
    DWORD GetFlareHandle() const { return m_dwFlare; }

    SPDItem* GetItem() const { return m_pItem; }
    void SetSlot(int slot) { m_nSlot = slot; }
    int GetSlot() const { return m_nSlot; }
    // A colour washed over the slot (0 none).
    void SetHighlightColor(DWORD color)
    {
        m_dwHighlight = color;
        SetFrontColor(color);
    }
    DWORD GetHighlightColor() const { return m_dwHighlight; }

    // Read every frame; the owner sets them.
    DWORD m_bGlow = 0;
    DWORD m_bFlare = 0;
    DWORD m_bPathLight = 0;

private:
    void StopEffects();
    void RenderFittedPic(LONG x, LONG y);

    std::unique_ptr<UIGfxPathInstance> m_pPathLight;
    DWORD m_dwGlow = 0;
    DWORD m_dwPrize = 0;
    DWORD m_dwFlare = 0;
    SPDItem* m_pItem = nullptr;
    int m_nSlot = -1;
    DWORD m_dwHighlight = 0;
};
