#pragma once
// The GM commands of the command table: one function per command word, each taking the
// argument text and answering 1 when it was carried out, 0 (or -1) when refused. Each makes
// its own rights test with its command ID unless its comment says otherwise.

#include <string>
#include <vector>

#include "win32/types.h"

class CKVObject;
class CKVPlayer;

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

// Player panels and area settings. "lgcopt" makes its own rights test by the GM's rights
// level (at least 4, and 9 for panels).
int do_lgcopt(const char* args);
int do_room(const char* args);

// Faction requests to the host, the NPC price coefficients and the ranking missions.
int do_faction(const char* args);
int do_trade(const char* args);
int do_optsortmission(const char* args);
