#pragma once
// The test data kit: writes a complete, consistent data folder for the rules library's two
// loads. OUT/data/ receives every data table as a GBK text file (".txt") and as the binary
// file (".bin", skill tables ".Bin") that the table's own Save writes after reading the
// text, plus "para.cfg", "FormulaParameter.cfg", "LoadNewExecl.cfg" and the scene library
// "Scene.idx". With the root path "OUT\" and the resource path "OUT\data\" every file is
// found. The same options give the same bytes on every run.
//
// The rows are few and coherent: every ID a row names exists (items in their ID ranges, a
// placeholder item, nested drop packs, the effects and groups items name, NPCs with their
// sales and stalls, skills down to their damages, the scenes that copy-scene rows and scene
// links name). The benchmark scale adds rows: item_0 and Equip_0 5,000 each, the NPC and
// sub-effect tables 2,000, each skill table 1,000 and every other table at least 200 (250
// in the two experience curves).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win32/types.h"

class CExcelTableMng;

namespace datakit
{
// Environment variable that overrides the fixture's folder.
inline constexpr const char* kFolderVariable = "KV_DATAKIT_DIR";

// The Excel ID of the placeholder item (FormulaParameter.cfg, GLB ItemInvalidExcelID).
inline constexpr DWORD kPlaceholderItemID = 440001;

// The monster row of "NPC_NPC_YiBan", after the NPCs: its Excel ID, the text id of its name,
// the actor of its figure (the client kit's monster, apart from the professions' figures), its
// level and its HP.
inline constexpr DWORD kKitMonsterID = 10001;
inline constexpr DWORD kKitMonsterNameText = 60001;
inline constexpr DWORD kKitMonsterActorID = 700;
inline constexpr DWORD kKitMonsterLevel = 8;
inline constexpr DWORD kKitMonsterHP = 100;

// The grocer, the row of "NPC_NPC_YiBan" after the monster: the text id of its name and the
// actor of its figure (the client kit's function NPC, the figure's mesh). Its shop is the first
// two rows of "SellItems", whose column 0 is its id: the potion and the sword.
inline constexpr DWORD kKitGrocerID = 10002;
inline constexpr DWORD kKitGrocerNameText = 61600;
inline constexpr DWORD kKitGrocerActorID = 695;
// The herald, the row after the grocer: a function NPC of the grocer's figure whose talk opens
// the competition hall, the city battle, the turn table and the treasure box; the text id of
// its name.
inline constexpr DWORD kKitHeraldID = 10003;
inline constexpr DWORD kKitHeraldNameText = 60400;

// The bag items of the client kit: a sword (a one-handed weapon) and a cape (a wing) of the
// equipment table, each with the text id of its name (column 2), its item shape (column 19,
// the client kit's shapes lending their icons) and 1 in column 27: neither stacks. The other
// item rows fill none of the three.
inline constexpr DWORD kKitSwordItemID = 40001;
inline constexpr DWORD kKitCapeItemID = 7200001;
inline constexpr DWORD kKitSwordNameText = 60004;
inline constexpr DWORD kKitCapeNameText = 60005;
inline constexpr DWORD kKitSwordItemShape = 2;
inline constexpr DWORD kKitCapeItemShape = 1;
// The grocer's potion, the first row of "Medic_0": its name text and item shape, the same way
// (it stacks). The prices of the potion and the sword (column 31), the prices the grocer asks.
inline constexpr DWORD kKitPotionItemID = 410001;
inline constexpr DWORD kKitPotionNameText = 61607;
inline constexpr DWORD kKitPotionItemShape = 7;
inline constexpr DWORD kKitPotionPrice = 10;
inline constexpr DWORD kKitSwordPrice = 300;
// The potions one bag cell holds (column 33).
inline constexpr DWORD kKitPotionStack = 20;

// The items of the equipment window's pages and the forge, rows of the equipment table with their
// name texts and item shapes (the client kit's shapes lending their icons): a horse (equipment
// slot 9), a saddle (horse slot 0), the soul essence that a soldier soul breaks into, which
// stacks, and a soldier soul (soul cell 0) of decompose class 1 (column 91); the others do not
// stack.
struct SKitNamedItem
{
    DWORD id;
    DWORD nameText;
    DWORD shape;
    bool stacks;
    int decomposeClass;  // -1: none
};
inline constexpr DWORD kKitHorseItemID = 450001;
// The client kit's one actor figure, which the horse's rider sits on.
inline constexpr DWORD kKitFigureID = 1;
inline constexpr DWORD kKitSaddleItemID = 500001;
inline constexpr DWORD kKitEssenceItemID = 600001;
inline constexpr DWORD kKitSoulItemID = 810001;
inline constexpr SKitNamedItem kKitEquipItems[] = {
    {kKitHorseItemID, 61300, 3, false, -1},
    {kKitSaddleItemID, 61301, 4, false, -1},
    {kKitEssenceItemID, 61302, 5, true, -1},
    {kKitSoulItemID, 61303, 6, false, 1},
};

// The game shop's goods, the rows of "PropSaleSysData" (goods numbers 1 and 2, both on its first
// page, each with a price in points and one in bonus): a jade sword of the equipment table with
// two gem sockets (column 16), which does not stack, and a ruby of the gem table, which does;
// each with the text id of its name and its item shape, as the bag items.
inline constexpr DWORD kKitJadeSwordItemID = 40002;
inline constexpr DWORD kKitJadeSwordNameText = 61950;
inline constexpr DWORD kKitJadeSwordItemShape = 10;
inline constexpr DWORD kKitJadeSwordSockets = 2;
inline constexpr DWORD kKitRubyItemID = 430001;
inline constexpr DWORD kKitRubyNameText = 61951;
inline constexpr DWORD kKitRubyItemShape = 11;
inline constexpr DWORD kKitJadeSwordGoods = 1;
inline constexpr DWORD kKitRubyGoods = 2;
inline constexpr DWORD kKitJadeSwordPoints = 300;
inline constexpr DWORD kKitJadeSwordBonus = 60;
inline constexpr DWORD kKitRubyPoints = 20;
inline constexpr DWORD kKitRubyBonus = 4;

// The forge's rows: the bag's sword and the game shop's ruby share refining group 1 (column 90),
// so that the ruby refines the sword (a stone of the first "StoneCondition" column at refine
// levels 0-2 of a one-handed weapon, UI type 14: base odds, fee and the stone's odds); three jade
// swords merge into a fine sword ("EquipUpdate_1": a one-piece recipe and its result in column 6),
// which has a shape of its own and does not stack.
inline constexpr DWORD kKitRefineGroup = 1;
inline constexpr DWORD kKitRefineKind = 14;
inline constexpr int kKitRefineLevels = 3;
inline constexpr DWORD kKitRefineOdds = 50;
inline constexpr DWORD kKitRefineFee = 100;
inline constexpr DWORD kKitRubyRefineOdds = 40;
inline constexpr DWORD kKitFineSwordItemID = 40003;
inline constexpr DWORD kKitFineSwordItemShape = 12;
// The essence the soldier-soul enhancement takes (a row of the item table, stacking), with the
// soul essence's shape.
inline constexpr DWORD kKitBoostEssenceItemID = 443664;
// The forge stone that shows the compound window when used, with the ruby's shape.
inline constexpr DWORD kKitForgeStoneItemID = 440002;
// The forge's further rows: their name texts and shapes.
struct SKitForgeItem
{
    DWORD id;
    DWORD nameText;
    DWORD shape;
    DWORD unstacked;  // the stacking column's value: 1 keeps each copy in a cell of its own, 0 stacks them
};
inline constexpr SKitForgeItem kKitForgeItems[] = {
    {kKitFineSwordItemID, 63420, kKitFineSwordItemShape, 1},
    {kKitBoostEssenceItemID, 63421, kKitEquipItems[2].shape, 0},
    {kKitForgeStoneItemID, 63422, kKitRubyItemShape, 0},
};
// The soldier soul's levels ("SoldierSoulLevelupTable"): level L needs 20 L experience and 10 gold;
// 15 is the top.
inline constexpr int kKitSoulTopLevel = 15;
inline constexpr int kKitSoulExpPerLevel = 20;
inline constexpr int kKitSoulGoldPerLevel = 10;

// The reward task and the sort task of group 1 (the first rows of their tables) and the recharge
// activity 1 (the first rows of "ActivitySummary" and "ActivityContent"): the text ids of their
// names, of the activity's button and of its reward's description.
inline constexpr DWORD kKitRewardTaskNameText = 61954;
inline constexpr DWORD kKitSortTaskNameText = 61955;
// The first sort task's id: the sort tasks' ids follow the reward tasks'.
inline constexpr int32_t kKitFirstSortTask = 101;
inline constexpr DWORD kKitActivityButtonText = 61952;
inline constexpr DWORD kKitActivityText = 61953;

// The arena maps ("AthleticsSceneData"), one row each: the map's id (the scene type a room names), its name, kind
// and remark texts, and its two modes (team fight, all against all), each with its name and description texts, the
// least and most teams and the most seats. Both maps lie in the kit's scene 1 (their size is its section's).
struct SKitArenaMode
{
    DWORD nameText, descText;
    int32_t leastTeams, mostTeams, mostSeats;
};
struct SKitArenaMap
{
    int32_t id;
    DWORD nameText, kindText, remarkText;
    SKitArenaMode modes[2];
};
inline constexpr DWORD kKitArenaKindText = 60782;
inline constexpr SKitArenaMap kKitArenaMaps[] = {
    {1, 60780, kKitArenaKindText, 60783, {{7205, 60785, 2, 2, 8}, {7206, 60786, 2, 4, 8}}},
    {2, 60781, kKitArenaKindText, 60784, {{7205, 60785, 2, 2, 8}, {7206, 60786, 2, 4, 8}}},
};

// The plain attack of the minimal kit: the skill row after the kit's numbered skills, with the
// unit, attack and damage rows of the same place. It may hit enemy players and monsters, has no
// cooldown and costs nothing. "Role_Attrib" names it as every profession's default skill
// (column 60).
inline constexpr DWORD kKitAttackSkillID = 1000001;

// What the skill unit rows show: the icon (also the pressed and the type icon), the grey icon
// of an unlearnt skill and the text id of the name. The plain attack's unit has its own; every
// other unit shares the kit's skill icons. The client kit's icon library holds the icons.
inline constexpr DWORD kKitAttackIconID = 3;
inline constexpr DWORD kKitAttackGreyIconID = 4;
inline constexpr DWORD kKitSkillIconID = 5;
inline constexpr DWORD kKitSkillGreyIconID = 6;
inline constexpr DWORD kKitAttackNameText = 60002;
inline constexpr DWORD kKitSkillNameText = 60003;

enum class EKitScale
{
    Minimal,    // a few rows per table
    Benchmark,  // the row counts of the load benchmark
};

struct SKitOptions
{
    EKitScale scale = EKitScale::Minimal;
};

// One table of the kit: the text files whose rows make it (in read order), the binary
// file, the reader's header-line option and a factory for a fresh table of the loading class.
struct SKitTable
{
    std::string name;                    // base name, e.g. "item_0", "newskill_001"
    std::vector<std::string> textFiles;  // file names in data/, e.g. "Equip_0.txt" ... "Equip_9.txt"
    std::string binFile;                 // file name in data/, e.g. "Equip_0.bin", "poison.Bin"
    int headerLines = 1;                 // reader option 1 used for the text files
    std::function<std::unique_ptr<CExcelTableMng>()> make;
};

// Every table the kit writes, in a fixed order.
std::vector<SKitTable> KitTables(const SKitOptions& options = {});

// Writes the kit under `outDir` (a Linux folder; "data" is created inside). False with a
// reason in `error` when a file could not be written or a table could not be read or saved.
bool WriteDataKit(const std::string& outDir, const SKitOptions& options = {}, std::string* error = nullptr);

// Writes only the table `name` (an SKitTable name) of the minimal kit under `outDir`: its
// text files and binary file in OUT/data/. False with a reason when there is no such table
// or a file could not be written.
bool WriteKitTable(const std::string& outDir, const std::string& name, std::string* error = nullptr);

// The text of the kit's "LoadNewExecl.cfg": the server switch off, ten GBK server names
// and the thirty empty name pairs.
std::string LoadNewExeclText();

// The folder that the ctest fixture "datakit" writes (the build tree's "datakit" folder,
// ${KV_DATAKIT_DIR} in CMake), or KV_DATAKIT_DIR from the environment when it is set. Tests
// that read it name the fixture: kv_add_test(... DEPS KVDataKit FIXTURES datakit).
std::string FixtureFolder();
}  // namespace datakit
