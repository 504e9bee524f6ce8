#include "rules/data/PersonAttrSetup.h"

#include <climits>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/PlayerSkill.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr const char* kPersonAttrSetupSource = "KVRandom";
constexpr DWORD kNotFoundCode = 0xE0010003u;
constexpr DWORD kNoObjectCode = 0x50010002u;
constexpr DWORD kPersonAttrSetupNone = 0xFFFFFFFFu;

// The cells of one row, each read with the reader's default; an empty cell gives the
// column's declared default.
class CRowCells
{
public:
    CRowCells(CFSDExcelTable& table, int row) : m_table(table), m_row(row) {}

    DWORD U(int col, DWORD def = kPersonAttrSetupNone) const
    {
        DWORD v = def;
        m_table.GetDWORDValue(m_row, col, v, def);
        return v;
    }
    int I(int col, int def) const
    {
        int v = def;
        m_table.GetIntValue(m_row, col, v, def);
        return v;
    }
    float F(int col, float def = 0.0f) const
    {
        float v = def;
        m_table.GetFloatValue(m_row, col, v, def);
        return v;
    }

private:
    CFSDExcelTable& m_table;
    int m_row;
};

CKVPerson* AsPerson(CKVObject* object)
{
    if (!object || (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER)) return nullptr;
    return dynamic_cast<CKVPerson*>(object);
}

void SetDWORD(CKVPerson& p, int attr, DWORD value)
{
    p.SetInt(attr, static_cast<int>(value));
}

// The first three words of the sub-effect ability record take the float cells, truncated.
void SetAbilityWords(CKVPerson& p, const CRowCells& r, int firstCol)
{
    SSubeffectAbilityData& ability = p.GetSubEffectAbilityData();
    for (int k = 0; k < 3; ++k) ability.nAdd1[k] = TruncToInt32(r.F(firstCol + k));
}

void SetRoleSkills(CKVPerson& p, const CRowCells& r)
{
    int slot = 0;
    if (DWORD id = r.U(39); id != kPersonAttrSetupNone)
    {
        CKVNewSkill* skill = SetPlayerSkill(&p, id, 0);
        slot = 1;
        if (skill) p.SetCurrentSkillID(0, skill->ID());
    }
    for (int col = 40; col <= 57; ++col)
    {
        if (DWORD id = r.U(col); id != kPersonAttrSetupNone)
        {
            SetPlayerSkill(&p, id, slot);
            ++slot;
        }
    }
    if (DWORD id = r.U(58); id != kPersonAttrSetupNone) SetPlayerSkill(&p, id, slot);
    if (DWORD id = r.U(59); id != kPersonAttrSetupNone)
    {
        SetPlayerSkill(&p, id, 22);
        SetPlayerSkillLevel(&p, 0, 22);
    }
    if (DWORD id = r.U(60); id != kPersonAttrSetupNone)
    {
        CKVNewSkill* skill = SetPlayerSkill(&p, id, 20);
        SetPlayerSkillLevel(&p, 0, 20);
        if (skill) p.SetCurrentSkillID(1, skill->ID());
    }
    if (DWORD id = r.U(61); id != kPersonAttrSetupNone)
    {
        SetPlayerSkill(&p, id, 21);
        SetPlayerSkillLevel(&p, 0, 21);
    }
}

void SetNpcSkills(CKVPerson& p, const CRowCells& r)
{
    int slot = 0;
    for (int k = 0; k < 16; ++k)
    {
        const DWORD id = r.U(46 + 2 * k);
        const DWORD level = r.U(47 + 2 * k);
        if (id == kPersonAttrSetupNone) continue;
        CKVNewSkill* skill = SetPlayerSkill(&p, id, slot);
        SetPlayerSkillLevel(&p, static_cast<int>(level), slot);
        ++slot;
        if (k == 0 && skill)
        {
            p.SetCurrentSkillID(1, skill->ID());
            p.SetCurrentSkillID(0, skill->ID());
        }
    }
}

// Seconds of the table as milliseconds, held at the int range.
int SecondsToMs(int seconds)
{
    return seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000;
}
}  // namespace

void SetPlayerAttrEx(CKVObject* object, const char* roleName)
{
    CKVPerson* person = AsPerson(object);
    if (!person) return;
    const int row = roleName ? g_PlayerTable.FindLn(0, roleName) : -1;
    if (row < 0)
    {
        OutputError(kNotFoundCode, kPersonAttrSetupSource, __LINE__, "Person 的属性没有找到 <%s>!",
                    roleName ? roleName : "");
        return;
    }
    CKVPerson& p = *person;
    const CRowCells r(g_PlayerTable, row);

    SetDWORD(p, 28, r.U(1));
    SetDWORD(p, 29, r.U(2));
    p.SetInt(173, r.I(3, 0));
    p.SetInt(59, r.I(4, 0));
    p.SetInt(26, r.I(5, 0));
    p.SetInt(137, r.I(6, 0));
    p.SetFloat(23, r.F(7));
    p.SetInt(163, r.I(8, 0));
    SetDWORD(p, 31, r.U(9));
    p.SetInt(158, r.I(10, 0));
    p.SetInt(157, r.I(11, 0));
    p.SetInt(160, r.I(12, 0));
    p.SetInt(159, r.I(13, 0));
    const float hp = r.F(14);
    p.SetFloat(5, hp);
    p.SetFloat(4, hp);
    p.SetFloat(8, static_cast<float>(r.I(15, 0)));
    const float mp = r.F(16);
    p.SetFloat(7, mp);
    p.SetFloat(6, mp);
    p.SetFloat(9, static_cast<float>(r.I(17, 0)));
    for (int k = 0; k < 4; ++k) p.SetFloat(12 + k, r.F(18 + k));
    p.SetInt(10, r.I(22, 0));
    p.SetFloat(25, r.F(23));
    p.SetInt(11, r.I(24, 0));
    p.SetInt(45, r.I(25, 0));
    p.SetInt(47, r.I(26, 0));
    p.SetInt(164, r.I(27, 0));
    p.SetInt(24, r.I(28, -1));
    SetAbilityWords(p, r, 29);
    for (int k = 0; k < 3; ++k) p.SetFloat(20 + k, r.F(32 + k));
    for (int k = 0; k < 4; ++k) p.SetFloat(16 + k, r.F(35 + k));
    SetRoleSkills(p, r);
    SetDWORD(p, 165, r.U(60));
    SetDWORD(p, 166, r.U(61));
    SetDWORD(p, 93, r.U(62));
    SetDWORD(p, 94, r.U(63));
    p.SetFloat(51, r.F(64));
    p.SetInt(99, r.I(65, 0));
    p.SetInt(0, r.I(66, -1));
    p.SetInt(46, r.I(67, 0));
    p.SetFloat(100, r.F(68));
    p.SetFloat(101, r.F(69));
}

void SetPersonAttrEx(CKVObject* object, const char* npcName)
{
    CKVPerson* person = AsPerson(object);
    if (!person)
    {
        OutputError(kNoObjectCode, kPersonAttrSetupSource, __LINE__, "怪物没有刷出来<7>！pObj没有找到！");
        return;
    }
    const int row = npcName ? g_NpcTable.FindLn(1, npcName) : -1;
    if (row < 0)
    {
        OutputError(kNotFoundCode, kPersonAttrSetupSource, __LINE__, "怪物没有刷出来<8>！Person 的属性没有找到 <%s>!",
                    npcName ? npcName : "");
        return;
    }
    CKVPerson& p = *person;
    const CRowCells r(g_NpcTable, row);

    SetDWORD(p, 0, r.U(0));
    SetDWORD(p, 28, r.U(2));
    p.SetInt(137, r.I(4, 0));
    p.SetInt(26, r.I(5, -1));
    SetDWORD(p, 29, r.U(6));
    p.SetFloat(23, r.F(7));
    SetDWORD(p, 31, r.U(8));
    SetDWORD(p, 3, r.U(9, 0));
    p.SetFloat(12, r.F(10));
    p.SetFloat(14, r.F(11));
    p.SetInt(10, r.I(12, 0));
    p.SetFloat(8, static_cast<float>(r.I(13, 0)));
    p.SetFloat(9, static_cast<float>(r.I(14, 0)));
    const float hp = r.F(15);
    p.SetFloat(5, hp);
    p.SetFloat(4, hp);
    p.SetFloat(16, r.F(16));
    p.SetFloat(17, r.F(17));
    p.SetFloat(13, r.F(18));
    p.SetFloat(15, r.F(19));
    p.SetFloat(32, r.F(20));
    for (int k = 0; k < 5; ++k) p.SetFloat(113 + k, r.F(21 + k));
    SetAbilityWords(p, r, 26);
    for (int k = 0; k < 3; ++k) p.SetFloat(20 + k, r.F(29 + k));
    p.SetFloat(33, r.F(32));
    p.SetInt(46, r.I(33, 0));
    p.SetInt(11, r.I(34, 0));
    p.SetFloat(34, r.F(35));
    for (int k = 0; k < 6; ++k) SetDWORD(p, 35 + k, r.U(36 + k, 0));
    p.SetInt(45, r.I(42, 0));
    p.SetInt(47, r.I(43, -1));
    SetDWORD(p, 91, r.U(44));
    SetDWORD(p, 90, r.U(45));
    p.SetInt(121, r.I(93, 0));
    const int col94 = r.I(94, -1);
    p.SetInt(122, col94);
    SetNpcSkills(p, r);
    p.SetInt(92, r.I(78, 0));
    p.SetFloat(97, r.F(81, 24.0f));
    p.SetFloat(2, r.F(82, 1.0f));
    const float mp = r.F(85);
    p.SetFloat(7, mp);
    p.SetFloat(6, mp);
    p.SetFloat(100, r.F(86));
    p.SetFloat(101, r.F(87));
    const int col88 = r.I(88, 0);
    p.SetInt(105, col88);
    if (col94 >= 0 && (col88 == 0 || col88 == 10))
        p.SetInt(105, 14);
    else if (col94 < 0 && col88 == 14)
        p.SetInt(105, 0);
    p.SetFloat(126, r.F(89));
    p.SetFloat(109, r.F(90, 20.0f));
    p.SetInt(110, r.I(91, 0));
    p.CanBurstResentfulSpirit(r.I(95, 0));
    p.ResentfulSpiritGraphicModelID(r.I(96, 0));
    p.SetInt(108, r.I(97, -1));
    p.SetInt(59, r.I(4, 0));
    const int col98 = r.I(98, -1);
    p.SetInt(132, col98);
    if (col98 > 0) NeedPersonKill(&p, 0, nullptr, SecondsToMs(col98));

    p.SetHPScaleValue(TruncToInt32(p.GetFloat(5)));
    p.SetMPScaleValue(TruncToInt32(p.GetFloat(7)));
    if (p.GetType() != KV_TYPE_PLAYER) p.UpdateAttr();
}
