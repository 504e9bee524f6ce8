#pragma once
// What a scene asks before a player enters it: paid scenes, dungeon strength, tickets, timed
// entry windows and the tournament lists; and the moves these rules make themselves.

#include "win32/types.h"

class CKVObject;
class CKVPlayer;

// The ticket a pay scene asks for.
inline constexpr DWORD KV_ENTRY_TICKET_ITEM = 444011;

// Charges the entry price of a paid scene (ZhuanPan kind 4, 13701 with the new balance): 1
// when entry may go ahead (also for a cost of 0 or less, without a charge), 0 otherwise.
int ChangeScene(CKVPlayer* player, int cost);
// Moves the player into the copy scene of table 82, alone or with the team, paying the
// dungeon strength: 1 after the move, 0 refused (roll text).
int EnterCopyScene(CKVPlayer* player, DWORD sceneID);
// 1 when a row of table 82 names the scene.
int IsCopyScene(DWORD sceneID);
// 1 when the scene is in "Optimize" "ActivationMap" or "AdvanceLoadMap".
int IsActivationScene(DWORD sceneID);
// 1 while the local time lies in the scene's entry window of the day (scenes 254-258 and
// 284-293; weekdays from Monday = 0).
int IsUseEnterSceneItem(DWORD sceneID);
// The daily xuan-tian entry: free again the same day, else a charge of 200.
int IsXuanTianOpenTime(CKVPlayer* player);
// The personal dungeon: a charge of 150 on the first day, again within two hours of it, and
// from the third day on; refused in between.
int IsGeRenFuBenOpenTime(CKVPlayer* player);
// 1 for a non-player or a holder of ticket 444011; else the player goes to scene 19 and 0.
int IshaveItemChangeroom(CKVObject* object);
// The element of the tournament list of that size; -1 for an index outside it.
int Test16GameList(int index);
int Test8GameList(int index);
int Test4GameList(int index);
int Test2GameList(int index);
