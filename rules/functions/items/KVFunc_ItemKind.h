#pragma once
// Item kinds decided by the Excel ID alone (unsigned, both ends included), and the small
// lookups from an ID to an enchant book's level and type, a skill's effect and the highest
// of a list of rule values. Client and server answer alike.

#include "win32/types.h"

// The one-range kinds the item record looks up for every item are inline.
// Talismans: 590,071 to 590,160.
inline int IsFaBao(DWORD id)
{
    return id >= 590071u && id <= 590160u ? 1 : 0;
}
// Set gems: 431,707 to 431,741.
int IsTaoZhuangBaoShi(DWORD id);
// Soldier spirits: 800,000 to 900,000.
inline int IsBingHun(DWORD id)
{
    return id >= 800000u && id <= 900000u ? 1 : 0;
}
// Star souls: 1,200,000 to 1,300,000.
int IsXingHunItem(DWORD id);
// Soldier jewelry sets: 7,199,940 to 7,200,000.
inline int IsSoldierJewerlySet(DWORD id)
{
    return id >= 7199940u && id <= 7200000u ? 1 : 0;
}
// Wings: 7,200,000 to 7,300,000.
int IsChiBang(DWORD id);
// General souls: 7,300,000 to 7,399,999.
int IsJiangHun(DWORD id);
// 443,560 to 443,569.
int IsFeiXiEffect(DWORD id);
// Exactly 443,443.
int IsXuanTianCompGem(DWORD id);
// 423,481 to 423,485.
int IsGodYuForXuanTian(DWORD id);
// Exactly 443,588.
int IsNewCompID(DWORD id);
// 490,000 to 490,029.
int IsEffectGroupEx(DWORD id);
// Gems carrying two or more attributes.
int IsDoubleOrMoreAttGem(DWORD id);
int IsNewItemUseEffectEx(DWORD id);
// Enchant books: 431,551 to 431,640, 431,692 to 431,706 and 431,745 to 431,759.
int FuMoShu(DWORD id);
// The highest enchant books.
int IsFuMoShu(DWORD id);
// The xuan-tian equipment line.
int IsXuanTian(DWORD id);
// 281, 282 and 283.
int IsForbidProg(int id);

// The kinds an item's record turns on, found in one call: the record asks for all of them
// for every item.
struct SItemRecordKinds
{
    bool scroll;       // IsScrollItem
    bool stamp;        // IsStampItem
    bool fuMoShu;      // FuMoShu
    bool useEffectEx;  // IsNewItemUseEffectEx
    bool xuanTian;     // IsXuanTian
    bool faBao;        // IsFaBao
    bool bingHun;      // IsBingHun
    bool jewelrySet;   // IsSoldierJewerlySet
};
SItemRecordKinds GetItemRecordKinds(DWORD id);

// An enchant book's level from the largest of its six group bases that does not exceed
// the ID; -1 for an ID that is no enchant book.
int GetBookLevel(DWORD id);
// The book type 1, 2 or 3 of an enchant book; 0 (none of them) for any other ID.
int GetNeedBookType(DWORD id);
// The effect ID that a skill gives; -1 for a skill without one.
int GetEffectIDBySkillID(DWORD skillID);
// false for a null list. Otherwise `result` becomes the largest value of the list (compared
// unsigned, 0 when none counts), leaving out 4 and 0xFFFFFFFF; true.
bool GetRulebyItem(DWORD& result, const DWORD* values, int count);

class CKVItem;
// 1 when bits 0, 1 and 2 of the item's attribute 98 are all set (the item belongs in the
// special bag), else 0 (also for null).
int IsSpecialBagItem(const CKVItem* item);
