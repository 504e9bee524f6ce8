#pragma once
// CPresentMng: the promotion gifts the server offers the player. Each named gift shows as a
// clickable message ball; a click asks whether to take it and the answer goes to the server.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

class CPresentMng
{
public:
    // The click kind of a gift's message ball.
    static constexpr uint32_t kGiftBallClick = 19;
    struct SGift
    {
        uint32_t dwKind = 0;  // the key of the promotion gift table
        uint32_t dwID = 0;    // the server's id of this offer
        std::u16string strName;
    };

    CPresentMng();
    ~CPresentMng();
    CPresentMng(const CPresentMng&) = delete;
    CPresentMng& operator=(const CPresentMng&) = delete;
    static CPresentMng* GetInstance();

    void ClearGifts();
    // `count` records of (kind, id) as u32 pairs in `length` bytes; kinds the gift table does
    // not name are asked for in one request. A list longer than the bytes is dropped whole.
    void SetGiftList(int count, const void* data, int length);
    void ShowGiftNotices();
    // `count` kinds, then `count` name lengths, then the names back to back (UTF-16, no
    // terminators); names that do not fit in `length` bytes drop the notice whole.
    void AddGifts(int count, const void* data, int length);
    // A click on the ball of list entry `index`.
    void AskAcceptGift(DWORD index);
    void AcceptGift();
    void RefuseGift();
    // The server's answer to taking a gift: any result but 0 shows its ball again.
    void RemoveGift(DWORD id, int result);

    const std::vector<SGift>& GetGifts() const { return m_Gifts; }
    int GetChosenGift() const { return m_nChosen; }

private:
    void ShowGiftBall(int index);
    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_Gifts.size()); }

    std::vector<SGift> m_Gifts;
    int m_nChosen = -1;
};
