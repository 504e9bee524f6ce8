#pragma once
// CUICtrlMessageBallDesc: one message ball, a slot of the message-ball ring.

#include <cstdint>

#include "ui/render/UIGfxMng.h"
#include "ui/text/UIEditString.h"
#include "win32/types.h"

enum : int
{
    MSGBALL_FREE = 0,
    MSGBALL_WAIT = 1,
    MSGBALL_FLY = 2,
    MSGBALL_RECEIVE = 3,
};

class CUICtrlMessageBallDesc
{
public:
    CUICtrlMessageBallDesc() = default;
    CUICtrlMessageBallDesc(const CUICtrlMessageBallDesc&) = default;
    CUICtrlMessageBallDesc& operator=(const CUICtrlMessageBallDesc&) = default;
    ~CUICtrlMessageBallDesc() = default;

    // Every field 0 but visible (1); both texts emptied.
    void ClearData();
    // Exchanges the content; the state time, add time and distance stay with the slot.
    void Swap(CUICtrlMessageBallDesc& other);

    DWORD m_dwPic = 0;
    DWORD m_dwStateTime = 0;
    DWORD m_dwAddTime = 0;
    int m_nDistance = 0;
    int m_nTextWidth = 0;
    int m_nType = 0;
    int m_nState = MSGBALL_FREE;
    DWORD m_dwData = 0;
    int m_bClicked = 0;
    int m_bVisible = 1;
    int m_nSpare = 0;
    UIGfxInstance m_Gfx;
    CUIEditString m_strText;
    CUIEditString m_strLink;
};
