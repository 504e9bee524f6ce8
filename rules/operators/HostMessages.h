#pragma once
// The host messages of the rules library's game-server side (scope 4 through
// gpKVCmdCentral). A query passes the addresses of its answer variables among its int
// words, each address in two words, low half first (SetHostParamAddress); every answer
// variable is preset, so a host that does not answer leaves the preset.

#include "win32/types.h"

inline constexpr WORD KV_MSG_USER_NEW = 1002;           // {object ID, attribute 31, person type}
inline constexpr WORD KV_MSG_USER_LEAVE_ROOM = 1004;    // {CRID, 0}
inline constexpr WORD KV_MSG_PROP_CHANGE = 1011;        // {property, actor CRID}
inline constexpr WORD KV_MSG_TO_OTHER_SERVER = 1031;    // {record}
inline constexpr WORD KV_MSG_USER_ENTER_SCENE = 1054;   // {scene, loaded flag}
inline constexpr WORD KV_MSG_ONLINE_BY_NAME = 1057;     // {name, result, flag}
inline constexpr WORD KV_MSG_ONLINE_BY_GLOBAL = 1058;   // {global ID, result, flag}
inline constexpr WORD KV_MSG_ONLINE_BY_NET = 1059;      // {net ID, result, flag}
inline constexpr WORD KV_MSG_MAX_CHARACTER_ID = 1060;   // {result}
inline constexpr WORD KV_MSG_PERSON_POS = 1069;         // {CRID, result, x, y}
inline constexpr WORD KV_MSG_P2P_DIST_SQ = 1070;        // {CRID, CRID, result, distance}
inline constexpr WORD KV_MSG_PERSON_POS_EX = 1089;      // {CRID, result, x, y, z}
inline constexpr WORD KV_MSG_PERSON_CAN_RIDE = 1097;    // {CRID, result}
inline constexpr WORD KV_MSG_ONLINE_BEGIN = 1101;       // {result}
inline constexpr WORD KV_MSG_ONLINE_NEXT = 1102;        // {result}
inline constexpr WORD KV_MSG_USER_CREATE_SCENE = 1109;  // {scene, result, 0}

// Property numbers of the changes posted with KV_MSG_PROP_CHANGE by the operator manager.
inline constexpr int KV_PROP_RUN = 37;
inline constexpr int KV_PROP_MOVE = 34;
inline constexpr int KV_PROP_LIE = 118;
inline constexpr int KV_PROP_TITLE = 162;
inline constexpr int KV_PROP_TITLE_KIND = 163;
