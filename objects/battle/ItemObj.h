#pragma once
// CItemObj: an item or a heap of money lying on the ground (type 2012), a surface object. On
// the server it keeps the list of players who must be told about it; on clients it shows the
// item's shape, a drop effect, a text (the name and count, or the amount) and, while the item
// is reserved for its owner, a cannot-pick-up effect that gives way to a shimmer.

#include <atomic>
#include <cstdint>

#include "objects/world/SurfaceObj.h"

class CSkinSet;
class CSoldier;

struct SItemObjInit : SSurfaceObjInit
{
    SItemObjInit() = default;
    SItemObjInit(const SItemObjInit&) = default;
    SItemObjInit& operator=(const SItemObjInit&) = default;
    ~SItemObjInit() override = default;

    uint32_t m_dwItemID = 0xFFFFFFFFu;
    uint32_t m_dwItemShapeID = 0xFFFFFFFFu;
    uint32_t m_dwNameTextID = 0xFFFFFFFFu;
    uint32_t m_dwIconID = 0xFFFFFFFFu;
    uint32_t m_dwChildLevel = 0xFFFFFFFFu;
};

class CItemObj : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 1001;
    static constexpr int kTextUnits = 64;
    static constexpr uint32_t kNotifySlots = 16;
    // Seconds of reservation left from which the ending effect shows.
    static constexpr float kEndingReserveTime = 6.0f;

    CItemObj();
    ~CItemObj() override;
    CItemObj(const CItemObj&) = delete;
    CItemObj& operator=(const CItemObj&) = delete;

    // The surface object's build; exactly type 2012 then runs Init with a plain surface
    // record and enables its logic.
    HRESULT Build() override;
    void Release() override;
    // The surface object's record, then a u32 version: 1001 written, ignored when read.
    void Serialize(CBXArchive& ar) override;
    // Money shapes and grids, or the item table's name, shape and grid (see the cpp).
    void OnAfterChangeExcelID() override;
    const char16_t* GetShowName() override { return nullptr; }
    const char16_t* GetTooltips() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT ServerLogic() override;
    HRESULT ClientLogic() override;
    // Server: tells the clients the item is gone (reason 3) first.
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;
    const char16_t* GetNameText() const override;
    int IsCanBeSelected() const override { return 0; }
    // E_FAIL for a null buffer or length, and for a record longer than *length (left as it
    // was); else *length gets the saved size and 0.
    int GetInitData(void* buffer, DWORD* length) override;
    int SetInitData(const void* buffer, DWORD length) override { return SetInitData(GetExcelID(), buffer, length); }
    // Applies the server's record (see the cpp). E_FAIL, nothing changed, for a record that
    // does not load or an item already dead.
    int SetInitData(DWORD excelID, const void* buffer, DWORD length);
    void CleanUpNotifyPlayerList() override;
    void UpdateNotifyPlayerList() override;
    CNotifyPlayerList* GetNotifyPlayerList() override { return &m_listNotifyPlayer; }
    int IsHavePlayerToNotify() const override { return m_listNotifyPlayer.empty() ? 0 : 1; }
    HRESULT AddNotifyPlayer(DWORD crid) override;
    // Empties the list without messages, then adds the ready players on the map within the
    // update range (a square around the item). 1.
    int SearchObjToNotifyPlayerList();
    // Restarts stopped effects and runs the reservation stages (client).
    HRESULT FrameMove() override;

    // --- accessors
    DWORD GetPlayerGlobleID() const { return m_dwPlayerGlobleID; }
    void SetPlayerGlobleID(DWORD id) { m_dwPlayerGlobleID = id; }
    float GetLeftTime() const { return m_fLeftTime; }
    void SetLeftTime(float t) { m_fLeftTime = t; }
    // -1 before any, 1 cannot-pick-up shown, 2 ending effect shown, 0 shimmer shown.
    int GetReserveStage() const { return m_nReserveStage; }
    DWORD GetItemID() const { return m_dwItemID; }
    DWORD GetItemShapeID() const { return m_dwItemShapeID; }
    DWORD GetNameTextID() const { return m_dwNameTextID; }
    DWORD GetSubEffectFlags() const { return m_dwSubEffectFlags; }
    DWORD GetGridWCount() const { return m_dwGridW; }
    DWORD GetGridHCount() const { return m_dwGridH; }
    int IsMoney() const { return m_bMoney; }
    DWORD GetMoney() const { return m_dwMoney; }
    void SetMoney(DWORD amount)
    {
        m_bMoney = 1;
        m_dwMoney = amount;
        NoteLabelChange();
    }
    int GetContain() const { return m_nContain; }
    void SetContain(int n) { m_nContain = n; }
    DWORD GetIconID() const { return m_dwIconID; }
    DWORD GetChildLevel() const { return m_dwChildLevel; }
    void InitSonLevel();
    int IsUIShow() const { return m_bUIShow; }
    void SetUIShow(int on) { m_bUIShow = on; }
    int IsMustPlaySound() const { return m_bMustPlaySound; }
    void SetMustPlaySound(int on) { m_bMustPlaySound = on; }
    DWORD GetHairGlobleID() const { return m_dwHairGlobleID; }
    void SetHairGlobleID(DWORD id) { m_dwHairGlobleID = id; }
    DWORD GetNotifySlot() const { return m_dwNotifySlot; }
    int IsRoleHair() const;
    // The text buffer (null until first set).
    const char16_t* GetText() const { return m_pText; }
    // Counts the changes to what a ground label shows of any item object: its place, text,
    // table id, grid counts, quality or money, and the items freed. Unchanged, every item
    // still reads as it did.
    static uint32_t GetLabelChanges() { return s_LabelChanges.load(std::memory_order_relaxed); }
    // Copies at most 63 units and the terminator; null does nothing.
    void SetTootips(const char16_t* text);
    // Releases the skin set; a client loads the first of the shape's skin sets that loads.
    void OnChangeShape();
    void OnChangePosition(const D3DXVECTOR3*, const D3DXVECTOR3*) override { NoteLabelChange(); }

protected:
    // The money shape of an amount: up to 7 0, 30 1, 100 2, 500 3, above 4.
    static DWORD MoneyShapeOf(DWORD amount);
    // Squared distance to the player (its moving centre when those updates are on); false
    // for anything but a soldier.
    bool ItemNotifyDistSq(const CSceneObj* player, float& distSq) const;
    bool IsInItemUpdateRange(const CSoldier* player) const;
    void SendItemDropToPlayer(const CSceneObj* player) const;
    char16_t* TextBuffer();
    static void NoteLabelChange() { s_LabelChanges.fetch_add(1, std::memory_order_relaxed); }

    uint32_t m_dwPlayerGlobleID = 0;
    float m_fLeftTime = 0.0f;
    int32_t m_nReserveStage = -1;
    uint32_t m_dwItemID = 0xFFFFFFFFu;
    uint32_t m_dwItemShapeID = 0;
    CSkinSet* m_pSkinSet = nullptr;
    uint32_t m_dwNameTextID = 0xFFFFFFFFu;
    char16_t* m_pText = nullptr;
    uint32_t m_dwSubEffectFlags = 0;
    uint32_t m_dwGridW = 0;
    uint32_t m_dwGridH = 0;
    int32_t m_bMoney = 0;
    uint32_t m_dwMoney = 0;
    int32_t m_nContain = 0;
    uint32_t m_dwIconID = 0xFFFFFFFFu;
    uint32_t m_dwChildLevel = 0;
    int32_t m_bUIShow = 0;
    int32_t m_bMustPlaySound = 0;
    uint32_t m_dwHairGlobleID = 0xFFFFFFFFu;
    CGraphicEffectPlayer* m_pItemEffectPlayer = nullptr;
    uint32_t m_dwNotifySlot = 0;
    CNotifyPlayerList m_listNotifyPlayer;

    inline static std::atomic<uint32_t> s_LabelChanges{0};
};
