#pragma once
// GetTalkDialogForSpeaker: the dialogue window a talk goes to: the player's own talk dialog
// when the speaker is the local player, otherwise the NPC dialogue window.

#include "win32/types.h"

class CNpcChatDlg;

CNpcChatDlg* GetTalkDialogForSpeaker(DWORD speaker);
