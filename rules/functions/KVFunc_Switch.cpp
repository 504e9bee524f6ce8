#include "rules/functions/KVFunc_Switch.h"

#include <ctime>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"

namespace
{
const SFormulaParameter& P()
{
    return gFormulaParaSet;
}

// The local date and time now; false when the clock gives none.
bool SwitchNow(std::tm& out)
{
    return plat::LocalTime(plat::Time(), &out) != nullptr;
}

int OneIfOne(int value)
{
    return value == 1 ? 1 : 0;
}

bool DayBit(int64_t mask, int weekday)
{
    return ((mask >> weekday) & 1) != 0;
}

// The switch on, the weekday masked and the hour in [begin, end) or [begin, end].
int EventOpen(int32_t control, int32_t mask, int32_t begin, int32_t end, bool endIncluded)
{
    std::tm now{};
    if (!control || !SwitchNow(now) || !DayBit(mask, now.tm_wday)) return 0;
    const int h = now.tm_hour;
    if (h < begin) return 0;
    return endIncluded ? (h <= end ? 1 : 0) : (h < end ? 1 : 0);
}
}  // namespace

ENUM_CUSTOM_VERSION GetCustomVersion()
{
    return static_cast<ENUM_CUSTOM_VERSION>(P().g_CustomVersion);
}

ENUM_WORLD_TYPE GetWorldType()
{
    return static_cast<ENUM_WORLD_TYPE>(P().WorldType);
}

int IsNationEditionIndep()
{
    return static_cast<int>(P().NATION_EDITION.NationEdit);
}

int IsTestServer()
{
    return static_cast<int>(P().TESTSERVER.TestServer);
}

int LgcIsTradNPCOpen()
{
    return P().SwitchTradNPC;
}

int LgcNationalDay()
{
    return OneIfOne(P().GuoQing);
}

int IsChristmasOpen()
{
    return P().CHRISTMAS.ChristmasOpen;
}

int LgcNewYearOpen()
{
    return P().CHRISTMAS.NewYearOpen;
}

int IsMarrowBoatFestival()
{
    return OneIfOne(P().MarrowBoatFestival.MarrowBoatFestival);
}

int LgcXuanTianOpen()
{
    return P().XUANTIAN.Control;
}

DWORD LgcXuanTianAwardID()
{
    return static_cast<DWORD>(P().XUANTIAN.XuanTianAwardID);
}

int LgcXuanTianOpenTime()
{
    return P().XUANTIAN.XuanTianHour1;
}

int LgcXuanTianEndTime()
{
    return P().XUANTIAN.XuanTianHour2;
}

int LgcEveryDayReward()
{
    return OneIfOne(P().XUANTIAN.EveryDayReward);
}

int LgcMonster()
{
    return OneIfOne(P().XUANTIAN.MonsterOpen);
}

int LgcStarSceneOpen()
{
    return P().StarScene.StarSceneControl;
}

int LgcStarSceneOpenTime()
{
    return P().StarScene.StarSceneHour1;
}

int LgcStarSceneEndTime()
{
    return P().StarScene.StarSceneHour2;
}

DWORD LgcStarSceneAward()
{
    return static_cast<DWORD>(P().StarScene.StarSceneAward);
}

DWORD LgcMagicSoul()
{
    return static_cast<DWORD>(P().MagicSoul.LgcMagicSoul);
}

int LgcNewYearMainSwitch()
{
    return P().NewYear2020.NewYearMainSwitch;
}

int LgcNewYearDropItem()
{
    return P().NewYear2020.NewYearDropItem;
}

int LgcNewYearSnowMan()
{
    return P().NewYear2020.NewYearSnowMan;
}

int LgcNewYearBeast()
{
    return P().NewYear2020.NewYearBeast;
}

int LgcRongChengOpen()
{
    return P().RONGCHENGZHILUAN.RongChengControl;
}

int LgcRongChengMonster()
{
    return OneIfOne(P().RONGCHENGZHILUAN.RongChengMonsterOpen);
}

int LgcRongChengOpenTime()
{
    return P().RONGCHENGZHILUAN.RongChengHour1;
}

int LgcRongChengEndTime()
{
    return P().RONGCHENGZHILUAN.RongChengHour2;
}

int IsFuBenOpen()
{
    return P().FUBEN.IsOpenFuBen;
}

int Is_ChiBangUpLevel()
{
    return P().ChiSangUpLevel.ChiBang_UpLevel;
}

int IsZhanHunGeOpen()
{
    return P().ZhanHunGe.ZhanHunGeOpen;
}

int IsSuiPianZhengLi()
{
    return P().SuiPianZhengLi.SuiPianZhengLi;
}

int IsGuoQingBaoXiang()
{
    return P().GuoQingBaoXiang.GuoQingBaoXiang;
}

int IsGuoQingSignin()
{
    return P().GuoQingSignin.GuoQingSignin;
}

int IsJunTuanLog()
{
    return P().JunTuanLog.JunTuanLog;
}

int GetZhuanguojiDayLimit()
{
    return P().ZhuanguojiDayLimit;
}

void SetMultipleExp(int multiple)
{
    gFormulaParaSet.m_nMultipleExp = multiple;
}

int KV_GetNumPlayersInThisServer()
{
    return gPlayerList.GetCount();
}

int GetToday()
{
    std::tm now{};
    if (!SwitchNow(now)) return 0;
    return now.tm_year * 365 + now.tm_yday;
}

int IsChangeTime()
{
    std::tm now{};
    if (!SwitchNow(now)) return 0;
    return DayBit(P().CHANGETIME.ChangeTime, now.tm_wday) ? now.tm_wday + 1 : 0;
}

int IsHuangJinYouMing()
{
    const formula_sections::SHuangJinYouMing& s = P().HUANGJINYOUMING;
    std::tm now{};
    if (!SwitchNow(now) || !DayBit(s.HuangJingYouMing, now.tm_wday)) return 0;
    const DWORD h = static_cast<DWORD>(now.tm_hour);
    if (s.HuangJingYouMingHour <= h && h < s.HuangJingYouMingHour1) return now.tm_hour;
    if (s.HuangJingYouMingHour2 <= h && h < s.HuangJingYouMingHour3) return now.tm_hour;
    return 0;
}

int IsZhengZhanOpen()
{
    gFormulaParaSet.XUANTIAN.XuanTianDay = 84;
    std::tm now{};
    if (!SwitchNow(now)) return 0;
    return DayBit(84, now.tm_wday) ? 1 : 0;
}

int IsXuanTianOpen()
{
    const formula_sections::SXuanTian& s = P().XUANTIAN;
    return EventOpen(s.Control, s.XuanTianDay, s.XuanTianHour1, s.XuanTianHour2, false);
}

int IsStarSceneOpen()
{
    const formula_sections::SStarScene& s = P().StarScene;
    return EventOpen(s.StarSceneControl, s.StarSceneDay, s.StarSceneHour1, s.StarSceneHour2, false);
}

int IsRongChengOpen()
{
    const formula_sections::SRongCheng& s = P().RONGCHENGZHILUAN;
    return EventOpen(s.RongChengControl, s.RongChengDay, s.RongChengHour1, s.RongChengHour2, true);
}

int GetNationIsOpenLgc()
{
    if (P().NATION_EDITION.NationEdit == 0) return 0;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || mng->GetNationSceneID() == 0xFFFFFFFFu) return 0;
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(mng->GetNationSceneID());
    return room ? room->GetNationIsOpenToLgc() : 0;
}

void LgcPersonRE(int sceneID, char* alias)
{
    CKVPerson* found[1] = {};
    int count = 1;
    GetOneTypeNPCInfo(static_cast<DWORD>(sceneID), alias, found, count);
    if (count > 0 && found[0]) found[0]->PersonRe();
}
