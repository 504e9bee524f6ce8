#pragma once
// PlayerDataMsgCallBack: the player data's message callback. Every notice the player-data
// library does not decode itself comes here (id, three parameter words, the data after the
// pack header, its length and the pack, null for notices made on the client) and becomes
// what the player sees: a message ball, a chat line, a message box or a dialog's operation.
// Ids without a row are ignored; a notice whose data is shorter than its row reads is
// dropped whole. Main thread only.

class CNpcChatDlg;

int PlayerDataMsgCallBack(int id, int p1, int p2, int p3, const void* data, int length, const void* pack);

// The dialogue window that received the last talk notice; null at start.
extern CNpcChatDlg* g_pTalkDialog;
