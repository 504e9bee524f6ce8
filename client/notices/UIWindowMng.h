#pragma once
// CUIWindowMng: hooks the program's dialogs to the game-data libraries. Create installs the
// player data's UI and message callbacks and the message balls' click callback; the free
// functions beside it are the notice operations those callbacks share.

#include <cstdint>

#include "win32/types.h"

struct SPDItem;

class CUIWindowMng
{
public:
    CUIWindowMng() = default;
    virtual ~CUIWindowMng() = default;
    CUIWindowMng(const CUIWindowMng&) = delete;
    CUIWindowMng& operator=(const CUIWindowMng&) = delete;

    virtual int32_t Reserved1() { return 0; }
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    // Installs the callbacks into the singletons that exist (a later install replaces); 0.
    virtual HRESULT Create();
    virtual HRESULT Release() { return 0; }
};

// The text of a profession; alternative 1 picks the second column.
const char16_t* GetProfessionText(uint32_t profession, int alternative);
// The text id GetProfessionText looks up.
uint32_t GetProfessionTextID(uint32_t profession, int alternative);

// A line of a chat channel; dropped without the chat window.
void AddChatChannelText(const char16_t* text, int channel);
// A text of the text library as a line of a chat channel.
void ShowChatSysText(uint32_t textID, int channel);

// A plain ball: level 0, not clickable, no link, link length 0xFFFFFFFF. Nothing for null.
void ShowPlainMsgBall(const char16_t* text);
// The text of a plain ball by text id.
void ShowPlainMsgBallText(uint32_t textID);

// A server result code as a message ball; nothing for a code without text.
void ShowResultCodeMsgBall(uint32_t code, uint32_t level, uint32_t clickKind, const char16_t* link, int linkLength);
// The prefix (at most 254 characters) and what still fits of the code's text, in one ball of
// at most 254 characters.
void ShowResultCodeMsgBallEx(uint32_t code, const char16_t* prefix, uint32_t level, uint32_t clickKind,
                             const char16_t* link, int linkLength);

// Redraws every shown cell holding the same server item (every cell for null), then the
// stall-buy goods.
void RefreshItemCopies(const SPDItem* item);
// The item at a cell (else the one on the mouse): its copies, for a valid server id of a
// kind other than 1, 7 and 42.
void RefreshItemCopiesAt(int panel, BYTE x, BYTE y);
