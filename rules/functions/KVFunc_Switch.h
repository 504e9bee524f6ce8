#pragma once
// Feature switches of "FormulaParameter.cfg", read on every call (a reload takes effect at
// once), and the calendar tests on the local clock: the day number, weekday masks (bit d
// for weekday d, 0 Sunday) and the hour windows of timed events.

#include <cstdint>

#include "win32/types.h"

enum ENUM_CUSTOM_VERSION : int
{
};
enum ENUM_WORLD_TYPE : int
{
};

ENUM_CUSTOM_VERSION GetCustomVersion();
ENUM_WORLD_TYPE GetWorldType();
int IsNationEditionIndep();
int IsTestServer();
int LgcIsTradNPCOpen();
// 1 only for the value 1.
int LgcNationalDay();
int IsChristmasOpen();
int LgcNewYearOpen();
// 1 only for the value 1.
int IsMarrowBoatFestival();
int LgcXuanTianOpen();
DWORD LgcXuanTianAwardID();
int LgcXuanTianOpenTime();
int LgcXuanTianEndTime();
// 1 only for the value 1.
int LgcEveryDayReward();
int LgcMonster();
int LgcStarSceneOpen();
int LgcStarSceneOpenTime();
int LgcStarSceneEndTime();
DWORD LgcStarSceneAward();
DWORD LgcMagicSoul();
int LgcNewYearMainSwitch();
int LgcNewYearDropItem();
int LgcNewYearSnowMan();
int LgcNewYearBeast();
int LgcRongChengOpen();
// 1 only for the value 1.
int LgcRongChengMonster();
int LgcRongChengOpenTime();
int LgcRongChengEndTime();
int IsFuBenOpen();
int Is_ChiBangUpLevel();
int IsZhanHunGeOpen();
int IsSuiPianZhengLi();
int IsGuoQingBaoXiang();
int IsGuoQingSignin();
int IsJunTuanLog();
int GetZhuanguojiDayLimit();

// The experience multiplier kept beside the formula parameters (1 at first).
void SetMultipleExp(int multiple);
// The number of entries of the server's player list.
int KV_GetNumPlayersInThisServer();

// (years since 1900) x 365 + day of the year: a same-day counter, not a date (31 December
// of a leap year and the next 1 January share a number).
int GetToday();
// Weekday d + 1 when bit d of "CHANGETIME" "ChangeTime" is set, else 0.
int IsChangeTime();
// The local hour while one of the two "HUANGJINYOUMING" windows holds it on a masked day
// (so 0 during hour 0), else 0.
int IsHuangJinYouMing();
// Sets "XUANTIAN" "XuanTianDay" to 84 (Tuesday, Thursday, Saturday) for good; bit d of it.
int IsZhengZhanOpen();
// 1 while the switch is on, the day masked and the hour in the window; the end hour is
// excluded, but for RongCheng, which includes it.
int IsXuanTianOpen();
int IsStarSceneOpen();
int IsRongChengOpen();
// The nation event's state in the room of the nation scene; 0 without "NATION_EDITION",
// an operator manager, a nation scene or its room.
int GetNationIsOpenLgc();
// Resets the first person of the scene with that alias.
void LgcPersonRE(int sceneID, char* alias);
