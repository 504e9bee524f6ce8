#pragma once
// CMsgBallEvent: how the message balls call back into the program's chat list.

class CUICtrlMessageBallDesc;

class CMsgBallEvent
{
public:
    virtual ~CMsgBallEvent() = default;
    virtual int AddMsgBallToChatList(CUICtrlMessageBallDesc*) { return -1; }
    virtual void ClickMsgBall(CUICtrlMessageBallDesc*) {}
    virtual int AddChatListText(const char16_t*, int, int, int, int) { return -1; }
};
