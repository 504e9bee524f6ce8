#pragma once
// CChatRoomDlg: the chat-room window. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CChatRoomDlg : public TDlgSingleton<CChatRoomDlg>
{
public:
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length)
    {
        Record("OnNotice", id, p1, p2, p3, data, length);
    }
    // Not open and in no room until the room window is built.
    int IsOpen() const { return 0; }
    int GetRoomID() const { return -1; }
};
