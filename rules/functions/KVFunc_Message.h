#pragma once
// Notices to players: roll messages (pack 13372 with header words sub-kind, ball type and
// function) to one player, to the players of a scene or to the players of a nation or scene
// on every game server, system announcements through the chat control and public messages
// (pack 13256). Everything goes through gpKVCmdCentral: without it nothing is sent.

#include "win32/types.h"

class CKVPlayer;
class CKVRoom;

// The action offered with a notice; passed through unchanged (-1 none).
enum ENUM_MSG_FUNC : int
{
    MSG_FUNC_NONE = -1,
    MSG_FUNC_0 = 0,
};
// The banner style of a notice; passed through unchanged.
enum ENUM_MSG_BALL_TYPE : int
{
    MSG_BALL_TYPE_0 = 0,
};
// Whom the cross-server form reaches.
enum ENUM_ROLLMSG_SENDTO : int
{
    ROLLMSG_SENDTO_NATION = 0,  // every server, the players of the target nation
    ROLLMSG_SENDTO_SCENE = 1,   // the server of the target scene, the players in it
};

inline constexpr WORD KV_PACK_ROLL_MSG = 13372;
inline constexpr WORD KV_PACK_PUBLIC_MSG = 13256;
inline constexpr int KV_CMD_ROLL_MSG_TO_OTHER_SERVER = 4908;

// Sub-kind 0: {text ID, parameter}. Nothing for a null player.
void ShowRollMsg(const CKVPlayer* player, DWORD textID, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD param);
// Sub-kind 17: {count, the characters}, count = length + 1 at most 1024, the last copied
// character made 0. Nothing for a null player or a null or empty text; the last argument
// is not used.
void ShowRollMsg(const CKVPlayer* player, const char16_t* text, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD);
// Sub-kind 0 to every player of this server in the scene; nothing for scene -1.
void SendRollMsgToAllPlayer(int sceneID, DWORD textID, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD param);
// The text to every player of the scene on this server, or to the server that holds it
// when this one has no room of the scene.
void SendRollMsgToAllPlayer(int sceneID, const char16_t* text, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball);
// The cross-server form (command 4908): texts of 1 to 199 characters only.
void SendRollMsgToAllPlayer(ENUM_ROLLMSG_SENDTO sendTo, int target, const char16_t* text, ENUM_MSG_FUNC func,
                            ENUM_MSG_BALL_TYPE ball);
// Sub-kind 7 (ball type 1, function 0) with {a, c, b, d}, only to a player.
void ShowTaskItemNumberRollMsg(CKVPlayer* player, DWORD a, int b, int c, DWORD d);
// A system announcement of type 3 to 5 and kind 0 to 2 for texts of 1 to 199 characters;
// with `log` also written to the error log in the system's code page.
void SendSystemMsg(const char16_t* text, int type, int kind, int sceneID, int log, DWORD param);
// Pack 13256 (0, b, a) with the text and its terminator to every player of the server; the
// room takes no part.
void AddPublicMessage(const CKVRoom* room, const char16_t* text, int a, int b);
