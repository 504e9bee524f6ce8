// The GM commands that CMD_Prepare registers, with their help lines.
#include <string_view>

#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/CommandList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"

namespace
{
constexpr DWORD kListCmdID = 11073;
constexpr int kMaxHelpLines = 4;

struct SCommandEntry
{
    DWORD id;
    const char* name;
    const char* alias;
    const char16_t* help[kMaxHelpLines];
};

// The commands in registration order.
const SCommandEntry kCommands[] = {
    {11091, "help", "?", {u"fmt : help [<cmd>]", u"this cmd like ?"}},
    {11073, "listcmd", nullptr, {u"show all GM cmd"}},
    {11074,
     "birthitem",
     nullptr,
     {u"fmt : birthitem <ExcelID><Count><wear> <if activate effect 0><if act effect 1>...<if act effect 7>",
      u"create thing"}},
    {11099, "LoadScene", nullptr, {u"fmt : LoadScene <SceneID>", u"create thing"}},
    {11034, "go", nullptr, {u"fmt: go <export index ID>", u"this cmd send you to a export"}},
    {11072, "gotoscene", nullptr, {u"fmt : gotoscene <Scene ID>", u"let you move to other scene"}},
    {11035,
     "look",
     nullptr,
     {u"fmt: look [<item>|<person>|<scene>]", u"null parameter is same as scene", u"and show all export."}},
    {11027, "inventory", "item", {u"指令格式: inventory [<sb.>]", u"查看自己身上带了哪些物品。"}},
    {11030, "hp", nullptr, {u"fmt: hp [<sb.>|<st.>]", u"查看自己的属性"}},
    {11081, "kill", nullptr, {u"fmt: kill <sb.|all> ! number", u"kill NPC or player"}},
    {11040, "summon", nullptr, {u"fmt: summon <sb.>", u"catch sb. near from you."}},
    {11041, "where", nullptr, {u"fmt: where [<sb.>]", u"show where is sb."}},
    {11042, "rights", nullptr, {u"fmt: rights [code]", u"give you true rights"}},
    {11043, "who", nullptr, {u"fmt: who <player>", u"search player's attribute"}},
    {11044, "attribute", "attr", {u"fmt: attribute <st.>", u"get st.'s attribute"}},
    {11045, "after", nullptr, {u"fmt: after <sb.>", u"set position to near sb.", u"must in same scene"}},
    {11048, "experience", "exp", {u"fmt: experience [<sb.>] <count>", u"add sb. some exp"}},
    {11075, "money", nullptr, {u"fmt: money [<sb.>] <value>", u"show sb. the money"}},
    {11076, "attrchange", nullptr, {u"fmt: attrchange [<sb.>] <STR> <WIS> <DEX> <HEL>", u"change sb.'s base attrib"}},
    {11049, "dir", nullptr, {u"show all of export"}},
    {11051, "userlist", nullptr, {u"fmt: userlist", u"show all user alias, name and so on."}},
    {11052, "setpos", nullptr, {u"fmt : setpos <X Pos><Z Pos>", u"set you position"}},
    {11053, "subeffect", nullptr, {u"fmt: subeffect [<sb.>]", u"show subeffect with sb."}},
    {11100, "findbuff", nullptr, {u"fmt: findbuff [<sb.>]", u"show findbuff with sb."}},
    {11071, "skilllevel", nullptr, {u"fmt: skilllevel [index][level]", u"change owner skill level"}},
    {11078,
     "skillflag",
     nullptr,
     {u"fmt: skillflag <flag> [0: off][1: on]", u"only for skill debug,  flag: [cooldown] [cost] [study] [point] "}},
    {11077,
     "subeffectflag",
     nullptr,
     {u"fmt: subeffectflag <flag> [0: off][1: on]", u"do or not open subeffectflag's debug cmd, flag: [rcu]"}},
    {11082, "task", nullptr, {u"fmt: task", u"cmd for opt task."}},
    {11083, "levelup", nullptr, {u"fmt:  levelup <num>"}},
    {11084, "save", nullptr, {u"fmt :  save", u"save owner files"}},
    {11080, "wear", nullptr, {u"fmt:  wear", u"set, show item wear"}},
    {11182, "trade", nullptr, {u"fmt:  trade", u"set, show trade's info"}},
    {11079, "change", nullptr, {u"fmt:  change", u"change owner attrib"}},
    {11064, "faction", nullptr, {u"fmt:  faction", u"set faction"}},
    {11066, "cmdtime", nullptr, {u"fmt:  cmdtime <cmdID(-1 for all)>", u"get the spand time for do cmd."}},
    {11065, "logic", nullptr, {u"fmt:  logic", u"set server's fast logic and slow logic fps restriction"}},
    {11067,
     "ghostopt",
     nullptr,
     {u"fmt:  ghostopt <[\"list\"] | [\"flush\"]> [sb.]",
      u"show ghost(list), flush ghost(flush), clear ghost list(clear)", u"it opt owner with null sb."}},
    {11068,
     "reloadcfg",
     nullptr,
     {u"fmt: reloadcfg [<f|s>]", u"reload same config file", u"support: formulaparameter.cfg or system.cfg"}},
    {11069,
     "loadghost",
     nullptr,
     {u"fmt: loadghost <ghost kind> <ghost count>", u"notice, must have enough space for save ghost"}},
    {11170, "countchangeprop", nullptr, {u"fmt: countchangeprop"}},
    {11171, "cmdcount", nullptr, {u"fmt: cmdcount [start]|[end]|[list]", u"must ues start parament to init counter"}},
    {11175,
     "getsyspraise",
     nullptr,
     {u"fmt: getsyspraise praise_ID txt_ID info_ID last_time(min.) NPC_ID(EXCEL ID) exp_for_add exp_for_mul(float)",
      u"cann't be null befor NPC_IC", u"exp_for_add:-1 no used; 0: use exp_for_mul, other: add for this value",
      u"exp_for_mul: have effection with exp_for_add equal 0"}},
    {11172, "optsortmission", nullptr, {u"fmt: optsortmission"}},
    {11173, "room", nullptr, {u"fmt:  room", u"change scene' attribution"}},
    {11176, "award", nullptr, {u"fmt:  award", u"give player prise for specific country."}},
    {11177, "resetroom", nullptr, {u"fmt:  resetroom"}},
    {11178, "changescene", nullptr, {u"fmt:  changscene", u"make all player change scene"}},
    {11179, "stimulate", nullptr, {u"fmt: stimulate"}},
    {11180, "minestate", nullptr, {u"fmt: minestate"}},
    {11181, "lgcopt", nullptr, {u"fmt : ???"}},
    {11185,
     "activity",
     nullptr,
     {u"fmt: -m -idXX   => load Activity_MissionXX.cfg", u"fmt: -r-l : activate rand activity"}},
    {11183, "overwhelming", nullptr, {u"fmt: overwhelming ([0/1]); 0/1 => normal/overwhelming"}},
    {11184, "whois", nullptr, {u"fmt: whois GlobalID : show player's uid gid and scene id"}},
    {11186, "prolevel", nullptr, {u"fmt: prolevel <param>", u"change sb.'s profession level"}},
    {11187, "birthhireitem", nullptr, {u"fmt: birthhireitem <param>"}},
    {11188, "levelupofhireling", nullptr, {u"fmt: levelupofhireling <param>"}},
    {11189, "setitembind", nullptr, {u"fmt: setitembind <kvid> <bindmask:0/1/2/4...>"}},
    {11191, "setequipstar", nullptr, {u"fmt: setequipstar <kvid> <starlevel:[0-20]>"}},
    {11241, "getversion", nullptr, {u"fmt: getversion"}},
    {11242, "changesome", nullptr, {u"fmt: "}},
    {11243, "lookchange", nullptr, {u"fmt: "}},
    {11244, "dochange", nullptr, {u"fmt: "}},
    {11192, "crash", nullptr, {u"fmt: crash"}},
    {11086, "repairequip", nullptr, {u"fmt: repairequip"}},
    {11087, "changeitembind", nullptr, {u"fmt:"}},
    {11089, "addtitle", nullptr, {u"fmt:"}},
    {11090, "clear", nullptr, {u"fmt:"}},
    {11019, "deletetitle", nullptr, {u"fmt:"}},
    {11092, "multiple", nullptr, {}},
    {11093, "createrboss", nullptr, {u"fmt:"}},
    {11094, "SendMessage", nullptr, {u"fmt : SendMessage <char>", u"set you position"}},
    {11095, "creatermonster", nullptr, {u"fmt:"}},
    {11205, "autokill", nullptr, {u"fmt:autokill add/start/pause/stop/look/detail/create"}},
    {11097, "AnExcuse", nullptr, {u"fmt:AnExcuse 禁言玩家世界频道,参数:玩家ID 禁言时长（小时）"}},
    {11098, "gmforbid", nullptr, {u"fmt : gmforbid <type> <state> >", u"gmforbid game behavior"}},
};

// "help" does nothing here.
int CmdHelp(const char*)
{
    return 0;
}

// "listcmd" tests the rights only.
int CmdListCmd(const char*)
{
    return YouHaveRights(static_cast<int>(kListCmdID), ThisPlayer());
}

// The other commands run through the GM command table (KV_Explain), not through this list.
int CmdNothing(const char*)
{
    return 0;
}

CKVCommandHelp::Handler HandlerOf(const char* name)
{
    const std::string_view n(name);
    if (n == "help") return CmdHelp;
    if (n == "listcmd") return CmdListCmd;
    return CmdNothing;
}
}  // namespace

void CMD_Prepare()
{
    for (const SCommandEntry& entry : kCommands)
    {
        CKVCommandHelp* record = CMD_createCommand(entry.id, entry.name, entry.alias, HandlerOf(entry.name));
        for (const char16_t* line : entry.help)
            if (line) CMD_addhelpCommand(record, line);
        if (record && std::string_view(entry.name) == "help") KV_SetCommandHelp(record);
    }
}
