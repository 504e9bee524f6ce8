#pragma once
// CCallboard: a room's notice board of at most 20 bulletins (an add beyond that drops the
// oldest), with one editing slot held by one player (CRID) at a time, the sending of
// bulletins to a player's client, and the room's reward board, which it owns.

#include <memory>

#include "rules/boards/BulletinBase.h"
#include "rules/boards/CallboardBase.h"
#include "rules/boards/RewardBoard.h"

class CKVPlayer;

class CCallboard : public CCallboardBase<CBulletin>
{
public:
    static constexpr int MAX_BULLETINS = 20;
    // An info longer than MAX_INFO is cut to MAX_INFO - 1 characters when an edit ends.
    static constexpr size_t MAX_INFO = 600;
    // Characters of the info per piece sent (each piece followed by a 0).
    static constexpr size_t INFO_PIECE = 234;
    static constexpr WORD MSG_BOARD = 13376;
    static constexpr WORD CODE_BULLETIN = 21;
    static constexpr WORD CODE_INFO = 22;

    CCallboard();
    // The copy gets a reward board of its own, copied from the other's.
    CCallboard(const CCallboard& other);
    CCallboard& operator=(const CCallboard& other);
    ~CCallboard() override;

    CRewardBoard* GetRewardBoard() const { return m_pRewardBoard.get(); }

    // The board's add; then, above 20 bulletins, the oldest is deleted with the same flags.
    // The added bulletin's ID.
    DWORD AddBulletin(CBulletin& bulletin, DWORD flags);

    // The editing bulletin when the slot is free and the editor not negative (the slot then
    // held by it); else null. The bulletin keeps what it held: the caller sets ID (NO_ID for
    // a new bulletin), author and info.
    CBulletin* BeginEditBulletin(int editor);
    CBulletin* GetEditingBulletin(int editor);
    void CancelEditBulletin(int editor);
    int GetEditor() const { return m_nEditor; }
    // Finishes the edit: 0 for an editor not holding the slot; NO_ID (slot kept) when the
    // edited bulletin is gone; else the bulletin's ID. An info over 600 characters is cut to
    // 599. An existing bulletin takes the new info in memory only; a new one is dated now
    // ("%Y-%m-%d %H:%M", local time), added persisted and sent to the editor.
    DWORD EndEditBulletin(int editor);

    // Sends all bulletins (id NO_ID) or the one with the ID: 13376 code 21 (p2 the position)
    // with the network record, then the info as code 22 (p2 the ID) in pieces of at most 234
    // characters, each followed by a 0. 0 for no player or an unknown ID, else 1.
    int SendBulletinsToPlayer(CKVPlayer* player, DWORD id);

private:
    CBulletin m_Editing;
    int m_nEditor = -1;
    std::unique_ptr<CRewardBoard> m_pRewardBoard;
};
