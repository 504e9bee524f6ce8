#pragma once
// Stalls: the stall places of a scene (CKVSceneStalls), one place (CKVStall: the renter's
// items held by its trade panel manager, the name, the description, the goods on sale and
// the players looking at it) and the one list of the scenes that have stalls (CKVStallMng).

#include <cstdint>
#include <memory>
#include <vector>

#include "rules/front/trade/KVTradePanelMng.h"
#include "win32/types.h"

class CKVItem;
class CKVPlayer;
class CKVSceneStalls;
class CP2PTradeDBLockReturnInfo;

#pragma pack(push, 1)
// One item on sale: its object ID, money price and point price.
struct SKVStallGoods
{
    int32_t nItemID = -1;
    int32_t nMoney = 0;
    int32_t nPoint = 0;
};
#pragma pack(pop)
static_assert(sizeof(SKVStallGoods) == 12);

class CKVStall : public CKVTradePanelMng
{
public:
    static constexpr int NAME_LENGTH = 32;
    static constexpr int BRIEF_LENGTH = 120;
    // The goods list travels in buffers of this size, each record given this much room.
    static constexpr unsigned SEND_BUFFER_SIZE = 8196;
    static constexpr unsigned SEND_RECORD_ROOM = 6265;
    static constexpr int MAX_GOODS = 60;

    enum : uint8_t
    {
        STATE_FREE = 0,
        STATE_RENTED = 1,
        STATE_OPEN = 2,
    };

    // Message 13179 kinds: 0 name and description, 1 goods, 2 viewer count, -1 all three. 1;
    // 0 for no player.
    int SendToPlayer(CKVPlayer* player, int kind);
    // SendToPlayer for every player of the stall's scene: 1; 0 without the operator manager.
    int SendToScene(int kind);
    // 0 the name (at most 31 units), 1 the description (at most 119).
    void SetText(int which, const char16_t* text);
    // Rents the place to the player (null releases it); the rent item is recorded when given.
    void Rent(CKVPlayer* player, CKVItem* rentItem);
    // Takes the player as renter (its snapshot, the default name) or, with null, releases the
    // place: viewers sent out, the renter's items restored.
    void SetRenter(CKVPlayer* player);
    // The renter while online; a vanished renter releases the place (null).
    CKVPlayer* GetRenter();
    int AddViewer(CKVPlayer* player);
    int RemoveViewer(CKVPlayer* player);
    // Closes an open stall: back to rented, viewers sent out, the goods kept.
    void ShutUp();
    // Opens the stall with the goods: 1; 0 refused (logged; some refusals empty the goods).
    int OpenForBusiness(const SKVStallGoods* goods, int count);

    // A purchase: pay kind 1 points (through the database lock), any other money. 1 started
    // or done, 0 refused.
    int BuyItem(CKVPlayer* buyer, int itemID, WORD payKind);
    // Sells one goods entry for money (0) or points (1): 1 sold, 0 refused.
    int SellItem(CKVPlayer* buyer, int itemID, int payKind);
    // The point lock of a purchase arrived: the sale runs and the lock is committed or released.
    void OnPointLockReturn(CKVPlayer* buyer, const CP2PTradeDBLockReturnInfo& lock, int itemID);

    uint8_t GetState() const { return m_byState; }
    int GetIndex() const { return m_nIndex; }
    CKVSceneStalls* GetSceneStalls() const { return m_pSceneStalls; }
    void SetPlace(CKVSceneStalls* scene, int index)
    {
        m_pSceneStalls = scene;
        m_nIndex = index;
    }
    DWORD GetSceneID() const;
    float GetRentWear() const { return m_fRentWear; }
    int GetRentItem() const { return m_nRentItem; }
    const char16_t* GetName() const { return m_wszName; }
    const char16_t* GetBrief() const { return m_wszBrief; }
    std::vector<SKVStallGoods>& GetGoods() { return m_Goods; }
    const std::vector<int32_t>& GetViewers() const { return m_Viewers; }
    const SKVStallGoods* FindGoods(int itemID) const;

    // Object ID (CRID) of the renter; -1 none.
    int32_t m_nPlayerKVID = -1;

private:
    // Sends every online viewer out (reason 1, 13015 {0, 1, -}); `refresh` also sends it the
    // stall's kinds 0 and 2.
    void SendViewersOut(bool refresh);
    // The release without a renter to give items to, and the rent reset that goes with it.
    void ReleaseVanished();
    void SendGoods(CKVPlayer* player);
    // SellItem; `sold` tells whether the item and the payment moved, whatever the result.
    int Sell(CKVPlayer* buyer, int itemID, int payKind, bool& sold);

    CKVSceneStalls* m_pSceneStalls = nullptr;
    uint8_t m_byState = STATE_FREE;
    int32_t m_nIndex = -1;
    float m_fRentWear = 0.0f;
    int32_t m_nRentItem = -1;
    char16_t m_wszName[NAME_LENGTH] = {};
    char16_t m_wszBrief[BRIEF_LENGTH] = {};
    std::vector<SKVStallGoods> m_Goods;
    std::vector<int32_t> m_Viewers;
};

class CKVSceneStalls
{
public:
    CKVSceneStalls(DWORD sceneID, int count);
    CKVSceneStalls(const CKVSceneStalls&) = delete;
    CKVSceneStalls& operator=(const CKVSceneStalls&) = delete;

    // Index -1: 13179 {0, 6, places}, then kinds 0 and 2 of every place; otherwise only that
    // place's. 1; 0 for no player or an index past the end.
    int SendToPlayer(int index, CKVPlayer* player);
    DWORD GetSceneID() const { return m_dwSceneID; }
    int GetCount() const { return static_cast<int>(m_Stalls.size()); }
    // Null outside 0 .. count - 1.
    CKVStall* GetStall(int index);

private:
    DWORD m_dwSceneID;
    std::vector<CKVStall> m_Stalls;
};

// Gives the operator manager's panel moves the state of a stall site (KVPlayerStall.cpp).
void InstallStallSiteStateHook();

class CKVStallMng
{
public:
    // The one list of the server.
    static CKVStallMng& Get();

    // The scene's places, made with `count` places when the scene has none; null for
    // count < 1.
    CKVSceneStalls* GetOrCreate(DWORD sceneID, int count);
    CKVSceneStalls* Find(DWORD sceneID);
    // The place the player occupies (attribute 171 in its scene); null when none.
    CKVStall* FindPlayerStall(const CKVPlayer* player);
    void Clear() { m_Scenes.clear(); }

    // least forms (refresh manager)
    // The stalls' frame step of the refresh manager's one-second pass.
    void LogicFrame(float period);

private:
    std::vector<std::unique_ptr<CKVSceneStalls>> m_Scenes;
};
