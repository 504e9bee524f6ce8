#pragma once
// CNetUpdateMng: the game server's side of property updates. It keeps the connected players
// (network id, the CRID of the player's soldier, the scene), gathers the property blocks of
// the objects each player sees into one outgoing pack (message 12109) per player and pass,
// sends the packs and puts objects that no player watches to sleep.
//
// Every process has one (the library's own); only a game-server host fills it. In the client
// it stays empty and every lookup answers none. Main (server logic) thread only.

#include <cstdint>

#include "brelix/PointerArray.h"
#include "system/command/NetUpdateRecords.h"
#include "win32/types.h"

class CSceneObj;
class CSceneObjPtrMng;

// An entry: the player and its outgoing pack (null until the first block).
struct SPlayerInfoWithData : SPlayerInfo
{
    char* m_pPack = nullptr;

    int GetNetID() const { return static_cast<int32_t>(m_dwID0); }
    DWORD GetCRID() const { return m_dwID1; }
    DWORD GetSceneID() const { return m_dwID2; }
    int IsNeedUpdate() const { return m_dwValue != 0 ? 1 : 0; }
};

// The base array holds the entries by CRID, ascending; the member array by network id.
class CNetUpdateMng : public CPointerArray
{
public:
    static constexpr WORD kPropPackID = 12109;
    static constexpr int kObjectsPerFastLogic = 180;
    static constexpr int kSendsPerFastLogic = 512;

    CNetUpdateMng();
    ~CNetUpdateMng() override;
    CNetUpdateMng(const CNetUpdateMng&) = delete;
    CNetUpdateMng& operator=(const CNetUpdateMng&) = delete;

    // The first one constructed; cleared when it is destroyed.
    static CNetUpdateMng* m_pNetUpdateMng;

    // 1 added, 0 refused (no receiver, dead, not a player object, no rules object, or not
    // a game server). A network id already listed is reported and its entry replaced.
    int AddPlayer(int netID, DWORD crid, DWORD sceneID);

    void RemovePlayerByNetID(int netID);
    void RemovePlayerByCRID(DWORD crid);
    // By an index into the network-id order / the CRID order.
    void RemovePlayerByCharacterIndex(int index);
    void RemovePlayerByCRIndex(int index);
    void RemovePlayerBySceneID(DWORD sceneID);

    // The network id of the CRID (-1 when absent); its index in the CRID order through
    // `index` (-1 when absent).
    int GetCharacterIDByCRID(DWORD crid, int* index = nullptr) const;
    SPlayerInfo* GetPlayerInfoByCRID(DWORD crid, int* index = nullptr) const;
    // The rules library's player of the network id first, then the entries; -1 when absent.
    DWORD GetCRIDByCharacterID(int netID) const;

    int GetPlayerNumber() const { return static_cast<int>(GetNumber()); }
    // The entry at an index of the network-id order.
    SPlayerInfo* GetPlayerInfoByIndex(int index) const;
    int IsCompleteUpdate() const { return m_bCompleteUpdate; }

    void SetPlayerNeedUpdate(int netID, int flag);
    void SetPlayerNewEnter(DWORD crid, int flag);

    // Hands the data to every player of the object's scene; E_FAIL for a null or empty
    // argument.
    HRESULT QuickSendCmdMessage(const void* data, DWORD length, CSceneObj* obj);

    // One pass: gathers the blocks of every watched object, sends the packs, puts the
    // unwatched objects to sleep.
    void RefreshAllUnitProp();
    HRESULT RefreshOnePlayersRange(int) { return E_FAIL; }

    // Deletes every entry, giving its pack back.
    void CleanUp();

protected:
    DWORD GetCRIDByCharacterID(int netID, int* index) const;
    SPlayerInfoWithData* EntryOfCRID(DWORD crid) const;
    // Adds o's block (the owner's when o is the soldier s) to s's pack.
    void FillOneChaDataToOnePlayer(CSceneObj* o, CSceneObj* s);
    void SendOnePlayerData(SPlayerInfoWithData* entry);
    void SendAllPlayerData();

private:
    SPlayerInfoWithData* ByCRIndex(DWORD i) const { return static_cast<SPlayerInfoWithData*>(GetPointer(i)); }
    SPlayerInfoWithData* ByNetIndex(DWORD i) const
    {
        return static_cast<SPlayerInfoWithData*>(m_arrByNetID.GetPointer(i));
    }
    // Lower bounds in each order.
    DWORD LowerCRIndex(DWORD crid) const;
    DWORD LowerNetIndex(int netID) const;
    int FindCRIndex(DWORD crid) const;
    int FindNetIndex(int netID) const;
    // Takes the entry out of the other order, tells its soldier and deletes it.
    void DropEntry(SPlayerInfoWithData* entry, bool fromCROrder);
    // Walks one object list of a scene; `surface` picks the surface rules of sleep.
    void RefreshObjList(CSceneObjPtrMng& mng, int& counted, bool surface);

    CPointerArray m_arrByNetID;
    int32_t m_bCompleteUpdate = 1;
};
