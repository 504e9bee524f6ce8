#pragma once
// CNUIOtherPlayerMng: the view of another player, with its basic tab (profile) and its
// equipment tab. It keeps the target (CRID and player id), a summary of the target, and the
// times of its last look queries (at most one per 4000 ms of each kind); F9 shows the local
// player himself.

#include <cstdint>
#include <string>

#include "brelix/MsgPool.h"
#include "client/common/DlgCallLog.h"
#include "client/social/character/NUIOtherPlayerBasic.h"
#include "client/social/character/NUIOtherPlayerEquip.h"
#include "win32/types.h"

struct SOtherPlayerInfo;

// What the view keeps of its target.
struct SOtherPlayerSummary
{
    int32_t nPortrait = -1;
    int32_t nPrefix = 0;  // name-prefix length
    int32_t nProfession = -1;
    int32_t nAltProfession = 0;
    int32_t nPrestige = -1;
    int32_t nCountry = -1;
    int32_t nValue[2] = {-1, -1};
    int32_t nLevel = -1;
    int32_t nAge = -1;
    std::u16string strName;   // at most 20 characters
    std::u16string strAlias;  // at most 20 characters
    DWORD dwLook[13] = {};    // the Excel id of each look entry
    DWORD dwMainHand = 0;
    DWORD dwOffHand = 0;
};

// The record of the player data read as a summary: name, alias, profession, level, age,
// prestige, country, two further numbers, portrait and the thirteen look entries.
SOtherPlayerSummary SummaryFromRecord(const SOtherPlayerInfo& r);

class CNUIOtherPlayerMng : public TDlgSingleton<CNUIOtherPlayerMng, CMsgHooker, EDlgInstance::Latest>
{
public:
    static constexpr DWORD kQueryGap = 4000;
    static constexpr int kKeyF9 = 0x78;
    // The two names F9 adds to the chat name list.

    CNUIOtherPlayerMng() = default;
    CNUIOtherPlayerMng(const CNUIOtherPlayerMng&) = delete;
    CNUIOtherPlayerMng& operator=(const CNUIOtherPlayerMng&) = delete;

    int Create();
    void SetTargetObj(DWORD crid);
    void SetTargetID(DWORD objectID, DWORD playerID);
    void LockEquipTab(int lock);
    void Show(int show);
    void LoadTargetFromScene();
    void RequestLook();
    void RequestEquipLook();
    void SwitchTab(int tab);
    void ToggleTab() { SwitchTab(m_bBasicCurrent ? 1 : 0); }
    void PickEquipLayout(int profession);
    void OnLookData(int kind, int y);
    void OnTradePraise(int id, int p1, int p2, int p3, const void* data, int length);
    void OnEquipNotice(int id, int p1, int p2, int p3, const void* data, int length);
    int ReceiveMsg(UINT msg, int param1, int param2) override;

    // The actions the two tabs share: whisper, application kind 3, application kind 0.
    void Whisper();
    void ApplyKind3();
    void ApplyKind0();

    int IsShown() const { return m_bShown; }
    int IsBasicCurrent() const { return m_bBasicCurrent; }
    int IsByID() const { return m_bByID; }
    int IsFemaleLayout() const { return m_bFemale; }
    DWORD GetTargetCRID() const { return m_dwCRID; }
    DWORD GetTargetID() const { return m_dwPlayerID; }
    SOtherPlayerSummary& GetSummary() { return m_Summary; }
    CNUIOtherPlayerBasic& GetBasic() { return m_Basic; }
    CNUIOtherPlayerEquip& GetEquip() { return m_Equip; }

private:
    DWORD m_dwCRID = 0xFFFFFFFFu;
    DWORD m_dwPlayerID = 0xFFFFFFFFu;
    DWORD m_dwEquipQueryTick = 0;
    DWORD m_dwLookQueryTick = 0;
    int m_bShown = 0;
    int m_bBasicCurrent = 1;
    int m_bByID = 0;
    int m_bFemale = 0;
    CNUIOtherPlayerBasic m_Basic;
    CNUIOtherPlayerEquip m_Equip;
    SOtherPlayerSummary m_Summary;
};
