#pragma once
// Accessors and shortcuts the client's windows and modules share.

#include <cstdint>

#include "win32/types.h"

class CScene;
class CSceneObj;
class CKBManager;
class CCommandReceiver;
class CUIWndBase;
class CUICtrlMessageBox;
struct SConfigGame;

// Seconds of the game clock; 0.0 without a clock.
float GetGameTime();
// The scene manager's current scene; null without a scene manager.
CScene* GetActiveScene();
// The checker's local player; null without a checker or a player.
CSceneObj* GetLocalPlayer();
// The module manager's keyboard manager; null without a module manager.
CKBManager* GetAppKBMng();
// The module manager's main window; null without a module manager.
HWND GetAppMainWnd();
// The module manager's window size; without one, the size of the configured resolution.
int32_t GetAppWinCx();
int32_t GetAppWinCy();
// The receiver of a CRID in the global table, or null.
CCommandReceiver* GetCmdReceiverByID(DWORD crid);
// As GetCmdReceiverByID, null for a dead receiver.
CCommandReceiver* GetLivingCmdReceiverByID(DWORD crid);
// A cell of the item's own table, chosen by the item's table type: -1 for item id -1 or an
// item with no table, `def` when the table has no such row.
DWORD GetItemExcelDataDWORD(int32_t itemId, int col, DWORD def);
int32_t GetItemExcelDataInt(int32_t itemId, int col, int32_t def);
// A cell of text table 10, `def` when the table has no such row.
DWORD GetExcelTable10DWORD(DWORD id, int col, DWORD def);
// The configuration's language block.
SConfigGame* GetLanguageConfig();
// The message box with no parent, no caption and style 1; null without a message-box dialog.
CUICtrlMessageBox* ShowMessageBox(const char16_t* text);
CUICtrlMessageBox* ShowMessageBoxEx(CUIWndBase* parent, const char16_t* text, const char16_t* caption, int style);
// A message ball of the message-ball manager with these values; -1 without a manager or text.
int32_t ShowMsgBall(const char16_t* text, uint32_t level, uint32_t clickKind, const char16_t* link, int32_t linkLen);
// Does nothing: an empty callback.
void DoNothing();
