#pragma once
// The GM commands of the command table: one function per command word, each taking the
// argument text and answering 1 when it was carried out, 0 (or -1) when refused. Each makes
// its own rights test with its command ID unless its comment says otherwise.

#include <cstddef>
#include <string>
#include <vector>

#include "win32/types.h"

class CKVObject;
class CKVObjIDList;
class CKVPlayer;
struct SGMSummonInfo;

// Display names of the rights levels 0 to 9.
extern const char g_szRightsName[10][32];

// The field readers of "autokill": field i (counted from 1) of a text of n fields. The int
// and float readers answer the default when i lies outside 1..n; the string reader empties
// the string and fills it with field i when i lies in 1..n.
int KVCmd_GetIntField(const char* text, int i, int n, int def);
float KVCmd_GetFloatField(const char* text, int i, int n, float def);
void KVCmd_GetStringField(const char* text, int i, int n, std::string& out);

namespace kvcmd
{
// The source name of the GM log lines.
inline constexpr const char* kSource = "KVCmd";

// The object's wide name in the 8-bit character set; empty for null.
std::string NameOf(const CKVObject* object);
// One GM log line for the GM (its global and user ID travel with it).
void GMLog(const CKVPlayer* gm, int kind, DWORD level, int line, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// A reply to the GM's client.
void Reply(const CKVPlayer* gm, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Field `index` (from 0) of the text cut at blanks into a buffer of `size` bytes.
std::string Field(const char* text, int index, int size);
}  // namespace kvcmd

// Movement and scenes.
int do_go(const char* args);
int do_gotoscene(const char* args);
int do_setpos(const char* args);
int do_dir(const char* args);
int do_where(const char* args);
int do_LoadScene(const char* args);

// Items, experience, money and attributes.
int do_birthitem(const char* args);
int do_experience(const char* args);
int do_money(const char* args);
int do_attrchange(const char* args);
int do_subeffectflag(const char* args);

// Inspection. "help" does nothing; "rights" makes no rights test.
int do_help(const char* args);
int do_listcmd(const char* args);
int do_hp(const char* args);
int do_who(const char* args);
int do_findbuff(const char* args);
int do_rights(const char* args);

// The GM's own attributes.
int do_change(const char* args);

// The GM's own level, tasks, save and stimulation.
int do_levelup(const char* args);
int do_task(const char* args);
int do_save(const char* args);
int do_stimulate(const char* args);

// The GM's character state, titles, praise entries, sub-effects, ghosts and skill debug
// switches; a character's place by global ID.
int do_overwhelming(const char* args);
int do_whois(const char* args);
int do_prolevel(const char* args);
int do_addtitle(const char* args);
int do_deletetitle(const char* args);
int do_getsyspraise(const char* args);
int do_subeffect(const char* args);
int do_ghostopt(const char* args);
int do_skillflag(const char* args);

// Hireling items, the summoned hireling, the cursor item, worn equipment, bind states and
// panels. "birthhireitem" and "levelupofhireling" test the rights of "birthitem" and
// "levelup".
int do_birthhireitem(const char* args);
int do_levelupofhireling(const char* args);
int do_setitembind(const char* args);
int do_setequipstar(const char* args);
int do_repairequip(const char* args);
int do_changeitembind(const char* args);
int do_clear(const char* args);

// Looking into the world.
int do_look(const char* args);
int do_inventory(const char* args);
int do_attribute(const char* args);
int do_minestate(const char* args);
// Prints what the object contains, grouped by alias, and the NPC, item and player sums to the
// current player; nothing without one or for null.
void ShowObjectContents(const CKVObject* object);
// Prints a person's items of seven panels, grouped by alias, and each panel's count.
void ShowPersonPanels(CKVObject* object);
// The mines of that name in the GM's room ("^": the one the GM is mining) into the list; its
// length.
int FindMinesByName(CKVPlayer* gm, const char* name, std::vector<CKVObject*>& out);

// Muting, the ban on the guard functions, announcements, the kill-experience multiplier
// and the fault test. "crash" also needs rights of exactly 9.
int do_AnExcuse(const char* args);
int do_gmforbid(const char* args);
int do_SendMessage(const char* args);
int do_multiple(const char* args);
int do_crash(const char* args);

// The online players and their rooms, national power values, sight counters, kicking.
int do_userlist(const char* args);

// Item wear, soul jars and skill levels.
int do_wear(const char* args);
int do_loadghost(const char* args);
int do_skilllevel(const char* args);

// Kill, follow and summon. "kill" kills named persons of the GM's room, "after" moves the GM
// next to a named person of the room, "summon" brings a player, a team or an NPC to the GM.
int do_kill(const char* args);
int do_after(const char* args);
int do_summon(const char* args);
// Carries out a summon request, from this server's "summon" (false; a request that may leave
// the server only travels to the game servers as command 4909) or from command 4909 (true).
// Replies go to the request's GM net ID. Always 0.
int DoGMSummon(const SGMSummonInfo* request, bool fromOtherServer);
// Appends the persons of the list whose alias matches the name by the rule of
// CKVObjList::FindByAliasEx (ignoring case), in list order; IDs without a person are skipped.
void FindPersonsByAlias(std::vector<int>& ids, CKVObjIDList& persons, const char* alias);

// Server diagnostics and configuration: the logic rates, the host's command-timing test and
// counters, configuration reloads on every game server. "cmdcount" tests its own rights on
// both paths.
int do_logic(const char* args);
int do_cmdtime(const char* args);
int do_countchangeprop(const char* args);
int do_cmdcount(const char* args);
int do_reloadcfg(const char* args);

// Activity missions, the random activity and the team activities switched on. Mission
// files are "activity_mission%02d.cfg" in the data folder's "activity" folder beside the
// root path; each activity of section "mission_%02d" goes to the other game servers as
// message 3007 {room, para, rights}.
inline constexpr size_t KV_ACTIVITY_PATH_SIZE = 4096;
int do_activity(const char* args);
// Mission M of file F: 1 when read (a missing file or section sends nothing), -1 for F or M
// outside 0-99 or a path that does not fit.
int KVCmd_LoadActivityMission(CKVPlayer* gm, int file, int mission);
// One message 3007 to the server of that room value; 1.
int KVCmd_SendActivityToServers(int room, int para, int rights);
// The mission file of number F (0-99) under the root path; false when F is outside or the
// path with its terminator would not fit KV_ACTIVITY_PATH_SIZE bytes.
bool KVCmd_BuildActivityMissionPath(const char* root, int file, std::string& out);

// Monsters, rooms, scene sweeps and the auto-kill tests. "creatermonster" also tests its
// rights itself, since typed lines pass no gate before it.
int do_createrboss(const char* args);
int do_creatermonster(const char* args);
int do_resetroom(const char* args);
int do_changescene(const char* args);
int do_autokill(const char* args);
// Sends every player of the scene to the centre city of his nation (attribute 135, 0-2),
// one GM log line per player ("  ok" or "  failed"); a player of another nation stays.
void KVCmd_SendSceneToCenterCity(int sceneID);

// Country awards: money or items for every player of one country in the GM's scene; the
// replies go to the players rewarded.
int do_award(const char* args);
void AwardMoneyToCountry(CKVPlayer* gm, int country, int amount, int sceneID);
// At most 100 items a player; the GM (current player) writes the log lines and his room
// takes the items a full bag refuses.
void AwardItemsToCountry(int country, int excelID, int count, int sceneID);

namespace kvcmd
{
// The players of gPlayerList standing in the scene (attribute 1), in list order.
std::vector<CKVPlayer*> PlayersOfScene(int sceneID);
}  // namespace kvcmd

// Player panels and area settings. "lgcopt" makes its own rights test by the GM's rights
// level (at least 4, and 9 for panels).
int do_lgcopt(const char* args);
int do_room(const char* args);

// Faction requests to the host, the NPC price coefficients and the ranking missions.
int do_faction(const char* args);
int do_trade(const char* args);
int do_optsortmission(const char* args);
