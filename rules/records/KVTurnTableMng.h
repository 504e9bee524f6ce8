#pragma once
// CKVTurnTableMng: the lottery wheel of the game server. Prize lists per class 0-4 from the
// lottery items table; a player pays for a spin with a ticket item or points, the wheel draws
// a class by the configured weights and a prize of it by the table's weights, and the prize
// goes into the player's bag on request. Client message 4602 drives it.

#include <vector>

#include "win32/types.h"

class CKVPlayer;
struct HPACK_CLIENT_HEADER;

// One prize: the item's table ID and its weight.
struct SLetItemInfo
{
    SLetItemInfo(DWORD itemID, int weight) : dwItemID(itemID), nWeight(weight) {}
    DWORD dwItemID;
    int nWeight;
};

class CKVTurnTableMng
{
public:
    static constexpr int PRIZE_CLASSES = 5;
    // Prizes of classes 0, 1 and 2 shown in the table message, five each.
    static constexpr int SHOWN_CLASSES = 3;
    static constexpr int SHOWN_PER_CLASS = 5;
    static constexpr int PRIZE_ID_WORDS = SHOWN_CLASSES * SHOWN_PER_CLASS;

    // Empty lists; registers itself as the single instance (the destructor clears it).
    CKVTurnTableMng();
    ~CKVTurnTableMng();
    CKVTurnTableMng(const CKVTurnTableMng&) = delete;
    CKVTurnTableMng& operator=(const CKVTurnTableMng&) = delete;

    // 0 when the manager is not filled (the output untouched); else clears the 15 words,
    // copies the IDs of the first five prizes of classes 0, 1 and 2 into words 0-4, 5-9 and
    // 10-14 (a shorter list leaves its remaining words 0) and returns 1.
    int TurnTable_CopyPrizeIds(DWORD (&ids)[PRIZE_ID_WORDS]) const;

    static constexpr WORD MSG_CLIENT_TURN_TABLE = 4602;
    static constexpr WORD MSG_TURN_TABLE = 13805;
    static constexpr WORD MSG_NO_POINTS = 13252;
    static constexpr WORD MSG_MONEY = 13701;
    static constexpr WORD MSG_SAVE_PLAYER = 1029;
    // Classes 0, 1 and 2 need this many prizes each for the manager to count as loaded.
    static constexpr size_t MIN_SHOWN_PRIZES = 5;

    // Message 4602 from the player: sub-code (p1) 0 table, 1 spin, 2 take the one pending
    // prize, 3 person state 0, 6 pay (p2: 0 points, 1 ticket); anything else nothing.
    void TurnTable_OnClientMsg(CKVPlayer* player, const HPACK_CLIENT_HEADER* header);
    // Appends the rows of the lottery items table to the lists of their classes (other
    // classes skipped); loaded when classes 0-2 hold at least five prizes each. The flag.
    int TurnTable_Load();
    // A class 0-4 by the configured weights (all weights 0: class 0).
    int TurnTable_RandPrizeClass();
    // A prize of the class by the table's weights; 0 unloaded, for a class above 4 or when
    // nothing is drawn.
    DWORD TurnTable_RandPrizeInClass(int prizeClass);
    // The first class whose list holds the prize; -1 when none or not loaded.
    int TurnTable_ClassOfPrize(DWORD prize) const;
    // 13805 code 0 with the 15 prize IDs, when loaded.
    void TurnTable_SendTable(CKVPlayer* player);
    // Points: refused (13252 code 5) below "LetteryNeedMomey"; else deducted, reported and
    // the new balance sent (13701). 1 when paid.
    int TurnTable_PayByPoint(CKVPlayer* player);
    // One ticket ("LetteryItemID") of the main bag in bag order; the bag sent either way.
    // 1 when paid.
    int TurnTable_PayByItem(CKVPlayer* player);
    // Draws a prize, then charges (unless already paid through sub-code 6); the prize becomes
    // the one pending and goes to the client (13805 code 1). A draw of nothing charges nothing.
    void TurnTable_Spin(CKVPlayer* player);
    // Gives the first pending prize (charging first when not paid); classes 0 and 1 are
    // announced before the item is made.
    void TurnTable_GivePrize(CKVPlayer* player);

    int IsLoaded() const { return m_bLoaded; }
    void SetLoaded(int loaded) { m_bLoaded = loaded; }
    // The list of a class 0-4; null outside.
    std::vector<SLetItemInfo>* GetPrizeList(int prizeClass);
    int GetTotalWeight(int prizeClass) const;
    DWORD GetLastPrize() const { return m_dwLastPrize; }

    static CKVTurnTableMng* m_pTurnTableMng;

private:
    // Ticket first, else points above the cost; 13252 code 5 when neither pays. 1 when paid.
    int TurnTable_Charge(CKVPlayer* player);

    int m_bLoaded = 0;
    std::vector<SLetItemInfo> m_PrizeLists[PRIZE_CLASSES];
    int m_nTotalWeight[PRIZE_CLASSES] = {};
    DWORD m_dwLastPrize = 0;
};

// The single turn-table manager; never creates one.
CKVTurnTableMng* GetKVTurnTableMng();

// An unsigned cell of the item's row in its item table (by the item's table type: 1, 7, 8, 9
// items; 2, 10, 111-116 equipment; 3 medicine; 4 stuff; 5 gems; 11 ghosts); 0xFFFFFFFF for
// item -1 or another type. `found` (may be null) as the table lookup sets it.
DWORD GetItemExcelDataDWORD(DWORD itemID, int col, int* found);
