#include "rules/commands/GMCmdList.h"

#include <cstdint>

#include "rules/commands/KVCmd.h"
#include "rules/front/CommandList.h"

namespace
{
struct SGMCmdRow
{
    DWORD id;
    int right;
    CGMCmdList::Handler handler;
};

// The commands of the table with their rights.
constexpr SGMCmdRow kGMCmdRows[] = {
    // Movement and scenes.
    {11034, 4, do_go},
    {11072, 4, do_gotoscene},
    {11052, 4, do_setpos},
    {11049, 4, do_dir},
    {11041, 4, do_where},
    {11099, 9, do_LoadScene},
    // Items, experience, money and attributes.
    {11074, 9, do_birthitem},
    {11048, 9, do_experience},
    {11075, 9, do_money},
    {11076, 9, do_attrchange},
    {11077, 7, do_subeffectflag},
    // Inspection.
    {11091, 4, do_help},
    {11073, 4, do_listcmd},
    {11030, 3, do_hp},
    {11043, 3, do_who},
    {11100, 4, do_findbuff},
    {11042, 0, do_rights},
    // The GM's own attributes, level, tasks, save and stimulation.
    {11079, 9, do_change},
    {11083, 9, do_levelup},
    {11082, 6, do_task},
    {11084, 6, do_save},
    {11179, 9, do_stimulate},
    // Object inspection.
    {11035, 4, do_look},
    {11027, 4, do_inventory},
    {11044, 3, do_attribute},
    {11180, 9, do_minestate},
    // Items and hirelings.
    {11187, 9, do_birthhireitem},
    {11188, 9, do_levelupofhireling},
    {11189, 9, do_setitembind},
    {11191, 9, do_setequipstar},
    {11086, 4, do_repairequip},
    {11087, 4, do_changeitembind},
    {11090, 4, do_clear},
    // Character state, titles and debug switches.
    {11183, 4, do_overwhelming},
    {11184, 3, do_whois},
    {11186, 9, do_prolevel},
    {11089, 4, do_addtitle},
    {11019, 4, do_deletetitle},
    {11175, 3, do_getsyspraise},
    {11053, 4, do_subeffect},
    {11067, 6, do_ghostopt},
    {11078, 9, do_skillflag},
    // Item wear, soul jars and skill levels.
    {11080, 6, do_wear},
    {11069, 3, do_loadghost},
    {11071, 9, do_skilllevel},
    // Muting, bans, announcements and server switches.
    {11097, 9, do_AnExcuse},
    {11098, 9, do_gmforbid},
    {11094, 4, do_SendMessage},
    {11092, 4, do_multiple},
    {11192, 9, do_crash},
    // User list and kicking.
    {11051, 4, do_userlist},
    // Kill, follow and summon.
    {11081, 9, do_kill},
    {11045, 4, do_after},
    {11040, 4, do_summon},
    // Server diagnostics and configuration.
    {11065, 6, do_logic},
    {11066, 6, do_cmdtime},
    {11170, 8, do_countchangeprop},
    {11171, 8, do_cmdcount},
    {11068, 6, do_reloadcfg},
    // Activities.
    {11185, 4, do_activity},
    // Monsters, rooms, scene sweeps and kill tests.
    {11093, 4, do_createrboss},
    {11095, 4, do_creatermonster},
    {11177, 9, do_resetroom},
    {11178, 9, do_changescene},
    {11205, 9, do_autokill},
    // Country awards.
    {11176, 9, do_award},
    // Player panels and area settings.
    {11181, 3, do_lgcopt},
    {11173, 9, do_room},
    // Faction requests, NPC price coefficients and ranking missions.
    {11064, 6, do_faction},
    {11182, 9, do_trade},
    {11172, 9, do_optsortmission},
};
}  // namespace

CGMCmdList g_GMCmdList;

CGMCmdList::CGMCmdList()
{
    for (int i = 0; i < MAXSIZE; ++i) initFunctionEntry(i);
    for (const SGMCmdRow& row : kGMCmdRows) setFunctionEntry(row.id, row.right, row.handler);
}

int CGMCmdList::IndexOf(DWORD id)
{
    const int index = static_cast<int>(static_cast<uint32_t>(id - FIRST_ID));
    return index < 7 ? 7 : index;
}

void CGMCmdList::initFunctionEntry(const int& index)
{
    if (index >= 0 && index < MAXSIZE) m_Entries[index] = {nullptr, 0};
}

int CGMCmdList::setFunctionEntry(const DWORD& id, const int& right, Handler handler)
{
    mapping(id);
    if (!IsCommandIndex() || right < 0 || m_Entries[m_nIndex].handler) return 0;
    m_Entries[m_nIndex] = {handler, right};
    return 1;
}

void CGMCmdList::delFunctionEntry(const DWORD& id)
{
    mapping(id);
    if (m_nIndex < MAXSIZE) m_Entries[m_nIndex] = {nullptr, 0};
}

void CGMCmdList::modifyFunctionEntry(const DWORD& id, const int& right, Handler handler)
{
    mapping(id);
    if (IsCommandIndex() && right >= 0 && m_Entries[m_nIndex].handler) m_Entries[m_nIndex] = {handler, right};
}

void CGMCmdList::runCmd(const DWORD& id, const char* args)
{
    mapping(id);
    if (IsCommandIndex() && m_Entries[m_nIndex].handler) m_Entries[m_nIndex].handler(args);
}

int CGMCmdList::getCmdRight(const DWORD& id)
{
    mapping(id);
    return IsCommandIndex() ? m_Entries[m_nIndex].right : NO_RIGHT;
}

int CGMCmdList::CmdExplain(const char* word, const char* args)
{
    runCmd(CMD_GetCommandIDByName(word), args);
    return 0;
}
