#pragma once
// CKVOperatorMng: the operations facade of the rules library. One instance lives in a game
// server (the command central owns it); the client has none. Its object lookups and host
// queries read only the global object list, the typed ID lists and gpKVCmdCentral, so they
// need no instance and find nothing in the client.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/log/OperaLog.h"
#include "base/records/ItemWholeInfo.h"
#include "base/records/RewardTaskRecords.h"
#include "base/records/SortTaskRecords.h"
#include "brelix/KVString.h"
#include "rules/front/person/SubEffectRecords.h"
#include "rules/front/social/KVFriend.h"
#include "rules/functions/SetObjectInRoomExPara.h"
#include "rules/operators/HostMessages.h"
#include "rules/operators/OperaLogTypes.h"
#include "rules/operators/compound/CompoundLists.h"
#include "rules/records/PointTradeRecords.h"
#include "win32/types.h"

class CAttrExForSkillTable;
class CCheckItemsTable;
class CCompoundBookTable;
class CForgeSpecialTable;
class CHCCompound;
class COptLogDBMng;
class CStilettoTable;
class CVirtualDB;
class CKVObject;
class CKVItem;
class CKVNewSkill;
class CKVPerson;
class CKVPlayer;
class CKVRoom;
class CP2PTradeDBLockReturnInfo;
struct SPointLock_R;
struct SPointChange_R;
class CSceneLib;
class CSortMissionDBMng;
struct SMissionPrizeInfoForReturn;
class CTeam;
struct SClientRequest;
struct SKVPlayerRewardTaskData;
class STOC_CStoreBoxGoods;
struct SEnterGameCoreInfo;
struct BUY_GOODS_RETURN;
struct UseGift_R;
struct FEE_QUERY_RETURN;
struct FEE_CHANGE_GOLD_RETURN;
struct GRADE_ORDER_QUERY_RETURN;
struct SSTOCTeamMember;
struct SOnlineUserInfo;
struct SMissionPrizeInfoForReturn;

// Reward-mission kinds 11 and 12, the team missions.
bool IsTeamRewardMissionType(int kind);

// A kill waiting for its due tick (GetTickCount clock).
struct SNeedKillPerson
{
    int nVictim;  // object ID
    int nKiller;  // object ID, -1 for none
    DWORD dwDue;
    int nKillType;  // handed to the kill
};

// A scene that this server creates on demand: state 1 listed and not created, 2 created.
struct SSceneState
{
    DWORD dwSceneID;
    int16_t nState;
    DWORD dwEnterCount;
};

// Scratch for copying additional effects from one piece of equipment to another: 32 seed
// bytes, 8 additional-effect indexes and 8 effect records, all zero when cleared.
struct SSubEffectCopy
{
    int8_t cSeed[32];
    uint8_t byIndex[8];
    SKVSubEffect Effect[8];

    SSubEffectCopy() { Clear(); }
    void Clear();
};

// Routing kinds of a message to other game servers.
enum ENUM_MSG_TO_OTHER_SERVER_TYPE : int
{
    MSG_TO_OTHER_SERVER_ONE = 1,     // the server named by the third argument
    MSG_TO_OTHER_SERVER_KIND2 = 2,   // the server named by the fourth argument
    MSG_TO_OTHER_SERVER_ALL = 3,     // every server
    MSG_TO_OTHER_SERVER_PLAYER = 4,  // the server of the character of the fifth argument
    MSG_TO_OTHER_SERVER_KIND5 = 5,   // the server named by the third argument
};

// Panels that hold items: 0-3, 9-13, 15-23 and 25-51.
int IsItemPanel(int panel);
// Shortcut bars 5, 6 and 7.
int IsShortcutPanel(int panel);
// The skill panel 4.
int IsSkillPanel(int panel);

// 1 when the panel is 0-51 and (x, y) lies inside its width and height.
int IsValidPanelPos(int panel, int x, int y);

// Services of other rules that the panel moves ask for, installed by their owners.
struct SOperatorPanelHooks
{
    // The state byte of the stall site of that index in the scene's stall-site table, -1
    // when there is no such site.
    int (*pfnGetStallSiteState)(int sceneID, int index) = nullptr;
};

// Registers the player for the high-PK move when his crime points reach 14.5.
void AddHighPKPlayer(CKVPlayer* player);
// Each registered player loses 100 prestige and is moved to scene 237 unless there; the list
// is emptied.
void MoveHighPKPlayers();

// Equipment that takes two slots (kinds 21-27, 34-40 and 43): in slot 5 also slot 4, in
// slot 12 also slot 11.
int IsDoubleSlotEquipID(int excelID);

class CKVOperatorMng
{
public:
    // The game server's operator manager; null in the client and until a host makes one.
    static CKVOperatorMng* m_pKVOperatorMng;

    // Number of panels that whole-character item scans visit.
    static constexpr int ALL_PANEL_COUNT = 41;
    // Seconds between two logs of the scene entry counts.
    static constexpr int SCENE_ENTER_LOG_INTERVAL = 10800;

    // The first instance becomes m_pKVOperatorMng; a later one leaves it.
    CKVOperatorMng();
    // Destroys the competition manager, forgets the scene library and the instance pointer,
    // deletes the ranking-mission and then the operation-log database manager, takes the
    // city-battle manager out and deletes it; then the members go.
    ~CKVOperatorMng();
    CKVOperatorMng(const CKVOperatorMng&) = delete;
    CKVOperatorMng& operator=(const CKVOperatorMng&) = delete;

    // ---- object lookups: null for a negative, out-of-range, stale or wrong-type ID ----
    static CKVPlayer* GetPlayerByCRID(int id);
    // A person or a player.
    static CKVPerson* GetPersonByCRID(int id);
    static CKVItem* GetItemByID(int id);
    static CKVRoom* GetRoomByID(int id);
    // The skill that encloses the listed skill object.
    static CKVNewSkill* GetNewSkillByID(int id);
    // The logged-in user's player with that network ID.
    static CKVPlayer* GetPlayerByIDNet(int netID);
    // The logged-in user's player with that global ID; null for -1.
    static CKVPlayer* GetPlayerByGlobalID(int globalID);
    static CKVPlayer* GetPlayerByGlobleID(int globalID) { return GetPlayerByGlobalID(globalID); }
    // The first person of the person list whose attribute 0 is the Excel ID; null for -1.
    static CKVPerson* GetPersonByExcelID(int excelID);
    // The first room of the room list whose attribute 1 is the scene; null for -1. With
    // "Optimize" "OptimizeSwitch" 1 a scene in state 1 is created first (host query 1109).
    static CKVRoom* GetRoomBySceneID(DWORD sceneID);
    // Attribute 1 of the person's parent room; -1 without person, parent or room.
    static int GetPersonSceneID(const CKVPerson* person);
    // The first listed item of a player's panel (0-51) at column x and row y.
    static CKVItem* GetItemByPanelPos(CKVPerson* person, int panel, int x, int y);

    // ---- item panels ----
    // Side of the occupancy grid of a panel, indexed [row][column]; 1 marks a taken cell.
    static constexpr int GRID_SIZE = 25;
    using PanelGrid = int32_t[GRID_SIZE][GRID_SIZE];
    // Marks the cells taken by the items of one panel of a player, leaving out the items
    // that a move of the list (records of six ints: source panel, x, y, target panel, x, y)
    // takes from their place. 1; 0 for a null or non-player person, a null grid or a panel
    // the player does not have. Shortcut bars 5 to 7 mark nothing. An item reaching past the
    // grid is reported and not marked.
    static int FillExistItemPos(CKVPerson* person, int panel, PanelGrid* grid, const int32_t* moves, int count);

    // ---- stacks ----
    // 0 for null, else whether the item may be split and united (its attribute 34 is 0).
    int IsItemCanSplice(const CKVItem* item) const;
    // How many of `count` units fit onto the stack: -2 they may not unite, 0 the stack is
    // full, -1 all of them fit, else how many fit. `current` below 0 stands for the stack's
    // own units. The table-ID form does not compare bind flags; in the item form a `count`
    // below 0 stands for the item's own units.
    int IsCanUniteItem(int excelID, const CKVItem* stack, int count, int current) const;
    int IsCanUniteItem(const CKVItem* item, const CKVItem* stack, int count, int current) const;
    // A new listed item with the item's data and its table ID as name, in no panel and with
    // no parent; null when none can be made.
    static CKVItem* CopyItem(CKVItem* item);
    // Drops the item at the panel position to the ground: 1, -1 not a player, -2 killed or
    // busy, -3 no item, -4 may not be dropped, -10 a discard-forbidden zone, or the item
    // form's result. From the mouse panel under "DropDestoryItem" 1, and for items marked to
    // vanish, the item is destroyed instead.
    int DoDropItem(CKVPerson* person, int panel, int x, int y, float groundX, float groundY, int protect);
    // Puts the item from the person's panel onto the ground of its room, protected for a
    // player owner when `protect` is nonzero: 1, -11 not a person, -12 not an item, -13 no room.
    int DoDropItem(CKVPerson* person, CKVItem* item, int protect, float groundX, float groundY);
    // Splits `count` units into the empty cell (the whole stack moves when count reaches
    // it): 1, -1 not a player, -5 a panel absent, -2 no item, -3 not splittable or a count
    // below 1, -33 a soul item, -4 target taken, -6 no new item.
    int DoSplitItem(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2, int count);
    // Unites the source stack into the target stack: -1 not a player, -2 an item missing,
    // -7 the target may not be united, else the item form's result.
    int DoUniteItem(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2);
    // 1, or -1, -2, -3 (Excel IDs differ), -10 (same object), -4 (bind flags differ or a
    // negative count), -5, -6 (stack limit), -8, -44, -55, -66 (soul items). A source that
    // fits wholly is deleted.
    int DoUniteItem(CKVPerson* person, CKVItem* source, int sourcePanel, CKVItem* target, int targetPanel);
    // 1 for a person and an item (or an ID other than -1) with 0 <= panel < 53, else 0;
    // nothing is united.
    int AutoUniteInItem(CKVPerson* player, int panel, int itemID);
    int AutoUniteInItem(CKVPerson* player, int panel, CKVItem* item);
    // Always 1.
    int AutoUniteOutItem(CKVPerson* player, int panel, int itemID);
    // Rolls the six drop sets of a dead person (float attribute 34 the loot value) and drops
    // what they give into its room: the number of items, 0 when a player killer's play-time
    // state forbids loot, -1 without the person or its room.
    int BirthItemFromPerson(CKVPerson* dead, CKVPerson* killer);
    // The box of the level (first "StoreBox" row whose column 1 is the level; untouched when
    // none) and the universal key (the "StoreKeyBox" rows in order up to the first whose
    // column 0 is 1; the last key read when none is): true when a universal key was found.
    bool GetStoreBoxAndKeyByLv(DWORD level, DWORD& boxID, DWORD& keyID);
    // The skill object at the slot of panel 4; null for another panel.
    static CKVNewSkill* GetSkillByPanelPos(CKVPerson* person, int panel, int slot);
    // The object at the slot of shortcut panel 5, 6, 7 or 8; null for another panel.
    static CKVObject* GetShortcutLinkObjByPanelPos(CKVPerson* person, int panel, int slot);
    // 1 when the player's panel holds an item of the item's (or that) Excel ID.
    static int IsItemInPanel(int panel, CKVPerson* person, CKVItem* item);
    static int IsItemInPanel(int panel, CKVPerson* person, int excelID);
    // Checks and books in the grid every move of the list (records of six ints) whose target
    // is this panel: 1, or the first refusal (grid codes, then the placement rules).
    int CheckItemPanelPos(CKVPerson* person, int panel, PanelGrid* grid, const int32_t* moves, int count);
    // The placement rules for one object: 1 when it may go to (p2, x2, y2); 0 when refused
    // with a pack already sent; else a negative code.
    int TryPutPDItemTo(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2);
    // The client's batch of moves, all or nothing: 1 when carried out; 0 when refused, with
    // every named panel in 0-83 resent once. A move out of an open stall refuses the batch
    // whichever record names it.
    int DoCheckItemPos(CKVPerson* person, const int32_t* moves, int count);
    // Moves one object without the placement rules: 1, or 0. An item leaves a depot page
    // only while the depot is open.
    int MoveItemInPanel(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2);
    // Inlays the item at B into the item at A: 1, -1 (no person), -2 (an item missing) or
    // the refusal of the inlay.
    int DoBesetItem(CKVPerson* person, int pA, int xA, int yA, int pB, int xB, int yB);
    // Resends panels 1, 16, 17, 18, 3, 0, 32 and 37.
    void UpdateConstPanelItem(CKVPlayer* player);
    // 1 when moving an item of that Excel ID makes the host store the character file.
    int IsNeedSaveFile(DWORD excelID) const;
    static void SetPanelHooks(const SOperatorPanelHooks& hooks) { s_PanelHooks = hooks; }
    static const SOperatorPanelHooks& GetPanelHooks() { return s_PanelHooks; }
    // Applies (on 1) or removes (on 0) the worn item's effect on the person, once: the item's
    // attribute 99 tells whether it is applied. position is the wearing position, panel the
    // wearing panel (3, 13, 34 or a star plate 40-46); `changed`, when given, becomes 1 when
    // the state changed. -1 for a null person or item, else 1.
    int DoEquipEffect(CKVPerson* person, CKVItem* item, int position, int on, int* changed, int panel);
    // The star plate's effects; they come with the star-soul rules and do nothing until then (0).
    int UninstallXingPanEffect(CKVPerson* person, CKVItem* item, int panel);

    // Recalculates which worn items count: the given item's effect is removed first (at
    // `position`, or its attribute 39 below 1); mode -1 runs the removing pass, 0 the removing
    // and then the applying pass, 1 the applying pass, each repeated until nothing changes.
    // 1; -1 not a player, -2 no equipment panel, -1000 when re-entered.
    int CalcAllEquipCanUse(CKVPerson* person, int mode, CKVItem* item, int position);
    // The same for the rune panel 34 (-2 without it); item and position are not used.
    int CalcAllFuWenCanUse(CKVPerson* person, int mode, CKVItem* item, int position);
    // Talismans: operation 1 activates, -1 removes, 0 only recalculates; then always
    // CalcAllEquipCanUse (person, operation). 0 done; -1 not a player, -2 no item, -3 no
    // talisman, -4 another operation, -5 may not start, -7 / -6 the effect failed (inactive).
    int ModifyTalismanEffect(CKVPerson* person, CKVItem* item, int operation);
    // Removes and re-applies the effect of every usable item of panels 3 and 37: 1; -2
    // without either panel.
    int RefreshAllEquipEffect(CKVPerson* person);
    // ---- item update messages ----
    // Largest saved whole-item record, and largest body of one panel pack.
    static constexpr int ITEM_RECORD_MAX = 6265;
    static constexpr int ITEM_PACK_MAX = 8195;
    // The whole panel (column or row negative) or one cell to the player's client as packs
    // 13324, flushed before a further record could pass 8195 bytes; only the first carries
    // the flag. Panel 4 sends the 24 skill pairs (13360); a non-item panel or a page the
    // player does not own sends nothing. 1, or -1 (no player, no panel, a record that failed).
    int SendUpdateItemInfoMsg(CKVPerson* player, int panel, int x, int y, int flag);
    // The same for the player with that net ID; -1 when there is none.
    int SendUpdateItemInfoMsg(int netID, int panel, int x, int y, int flag);
    // Clears the item's cell (13327), then sends the item as belonging to the panel (13324)
    // and clears its pending-update flag: 1, -1 (missing argument, panel outside 0-52, record
    // failure), -2 (not an item panel).
    int SendUpdateOneItemInfoMsg(CKVPerson* player, int panel, CKVItem* item);
    // The same in the item's own panel (attribute 108).
    int SendUpdateOneItemInfoMsgOnlyItem(CKVPerson* player, CKVItem* item);
    // Pack 13327 {panel, x, y} for the cell: -1 for no player or a panel outside 0-52, else
    // the send's result.
    static int SendRemoveItemInfoMsg(CKVPerson* player, int panel, int x, int y);
    static int SendRemoveOneItemInfoMsgOnlyItem(CKVPerson* player, CKVItem* item);
    // The compound over panel 12 (with `check` only its preview): the status (1 done or, in a
    // preview, workable); `result` gets the bind value of the panel's items after the scan.
    int DoCompound(CKVPlayer* player, int& result, int check);
    // Message 13326 (panel, column, row) with the 80-byte wear record of the item and its
    // three sockets to a player's client: 1; 0 for a non-player or no item.
    int SendItemWearMsg(CKVPerson* person, CKVItem* item, int panel);
    // Lowers the wear of the item and its gems by the amount (a negative amount repairs, up
    // to the maximum); `protect` spares items whose attribute 107 is exactly 1. Nothing wears
    // on a Sunday; on a weekday of "ReduceEquipWear" only the gems wear. An item worn out
    // with attribute 33 = 0 is destroyed, else it loses its effect. -1 for a null person or
    // item, 0 when the item does not wear while its effect is off, else 1.
    int ReduceEquipWear(CKVPerson* person, CKVItem* item, int amount, int panel, int protect);
    // Whether the player meets the item's wear requirements at the equipment position: 1;
    // -1 for a missing argument or a non-player; else the requirement check's code minus 100.
    int IsCanPlayerUseItem(CKVPerson* player, CKVItem* item, int position);
    // Unites the smallest like stack of the first four bag pages and the special bag into
    // the arrows: 1, or 0 when there is none.
    int AutoSupplyArrow(CKVPerson* person, CKVItem* arrows);
    // The wear a combat event costs a player's equipment: kind 2 hit (armour, and the horse's
    // items while riding), kind 3 blocked (the off hand), any other kind nothing. `other` is
    // the causing object. 1; -1 not a player or no equipment panel.
    int CalculateEquipWear(CKVPerson* person, int kind, CKVObject* other);
    // Ends the NPC dialogues held with the attacked person (EndInquiryForAttack).
    void EndInquiryForAttack(CKVPerson* person);
    // Equipment (Excel IDs) that may take a gem beyond its sockets.
    int IsExtraBesetEquip(DWORD excelID) const;
    void AddExtraBesetEquip(DWORD excelID) { m_ExtraBesetEquipList.push_back(excelID); }
    // ---- operation logs: 0 while "GLB" "WriteOperaLogToDB" is 0, -1 for a missing item or a
    // missing or non-player person, else the writer's answer ----
    // Fills the record's header: level, type, the players' user and global IDs, the extra
    // value; with an item its creation time (tab, low then high half) is appended to the text
    // and its GUID text split 18/18 into the two GUID fields.
    static void InitOutputOperaLogPara(STableCurrencyLog& record, ENUM_OPERA_LOG_TYPE type, DWORD level,
                                       CKVPerson* first, CKVPerson* second, CKVItem* item, WORD extra);
    // The level-up entry (old and new level).
    int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, int oldLevel, int newLevel, const char* file,
                       int line, WORD extra);
    // The item entry "ExcelID:%d\t Num:%d" (hireling items: their phase or star level). With
    // the switch at 1 only precious items (attribute 78 at the limit) are written, except
    // for type 10054; item use (10005) is never written here.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* item, const char* file, int line,
                              WORD extra);
    // NPC trade and forge: count, money and Excel ID; the precious limit only for 10000 and
    // 10001.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* item, int count, int money,
                              const char* file, int line, WORD extra);
    // A player's item with a value: its Excel ID and the value (switch only, no precious limit).
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* item, int value, WORD extra);
    // An item without a player: the value and its Excel ID; the precious limit only for 10015.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVItem* item, int value, WORD extra);
    // An ID of the player's operation (a team, a nation, a compound's result): the player's
    // user and global ID and the ID. -1 for a missing or non-player person.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, DWORD id, const char* file, int line,
                              WORD extra);
    // A money entry of the player.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, int money, const char* file, int line,
                              WORD extra);
    // A trade between two players, side A then side B: before a side's first listed item
    // its money (when not 0), then one record per listed ID that names an item. The giver
    // is the first player of each record.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* playerA, const int* itemsA, int countA, int moneyA,
                              CKVPerson* playerB, const int* itemsB, int countB, int moneyB, const char* file, int line,
                              WORD extra);
    // Treasure boxes, soldier essence and jewelry sets: the text by type (file and line are
    // not recorded).
    static int OutputOperaLog_new(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, int a, int b, int c, const char* file,
                                  int line, WORD extra);
    static int OutputOperaLog_Sui_new(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* itemA, CKVItem* itemB,
                                      const char* text, const char* text2, WORD extra);
    // The important-operation trail: -1 (reported) without a database manager, else the
    // manager's answer (a nonzero one reported).
    int OutputOptLog(int type, int subKind, DWORD actorGlobalID, const char16_t* actorName, DWORD targetGlobalID,
                     const char16_t* targetName, const char* detail);
    // Swaps the database into the existing manager (the previous one is the answer) or makes
    // the manager (null); then its flags become `flag`.
    CVirtualDB* CreateOptDBMng(CVirtualDB* database, DWORD flag, const char* tableName);
    COptLogDBMng* GetOptLogDBMng() { return m_pOptLogDBMng; }
    const COptLogDBMng* GetOptLogDBMng() const { return m_pOptLogDBMng; }
    // Upper-case hexadecimal, two characters a byte, then a NUL; empty for a count below 1.
    static void ByteToStr(const uint8_t* bytes, int count, char* text);
    // Pack 13329 {panel (attribute 108), column, row} with {value, the player's actor CRID, the
    // Excel ID, the piece count}: 1, or 0 for a non-player or no item. The panel argument is
    // not used.
    static int SendUpdateItemContainMsg(CKVPerson* person, CKVItem* item, int value, int panel = -1);

    // ---- forge and store-box results: one message to the player's client (nothing for a null
    // player); 0xFFFF fills a parameter that carries nothing ----
    static void SendMsgProSuc(CKVPlayer* player);
    static void SendMsgProError(CKVPlayer* player, WORD code, WORD value);
    static void SendMsgDesSuc(CKVPlayer* player);
    static void SendMsgDesError(CKVPlayer* player, WORD code, WORD value);
    static void SendMsgFuWenZhaoHuanSuc(CKVPlayer* player);
    static void SendMsgFuWenZhaoHuanError(CKVPlayer* player, WORD code, WORD value);
    static void SendMsgFuWenShengJiSuc(CKVPlayer* player);
    static void SendMsgFuWenShengJiError(CKVPlayer* player, WORD code, WORD value);
    static void SendMsgFuWenXiangQianSuc(CKVPlayer* player);
    static void SendMsgFuWenXiangQianError(CKVPlayer* player, WORD code, WORD value);
    // p1 is 0 also for a successful upgrade: the code tells the result.
    static void SendMsgFaBaoShengJi(CKVPlayer* player, WORD code, WORD value);
    // The result in p1 and the value as a 4-byte body.
    static void SendClientSoldierMSG(CKVPlayer* player, int result, int value);
    static void SendClientSoldInheritMSG(CKVPlayer* player, int result, int value);
    static void SendStoreBoxMsg(CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, WORD length);
    // The goods record saved into the shared buffer travels as the body; nothing is sent when
    // it cannot be saved.
    static void OpenStoreMsgSuc(CKVPlayer* player, WORD value, STOC_CStoreBoxGoods* goods);
    // Only the low 16 bits of the value travel.
    static void OpenStoreMsgErr(CKVPlayer* player, WORD code, DWORD value);
    static void CloseStoreMsgSuc(CKVPlayer* player);
    static void CloseStoreMsgErr(CKVPlayer* player, WORD code);
    static void StartStoreMsgSuc(CKVPlayer* player, WORD value);
    static void StartStoreMsgErr(CKVPlayer* player, WORD code);
    static void EndStoreMsgSuc(CKVPlayer* player, WORD value);
    static void EndStoreMsgErr(CKVPlayer* player, WORD code);
    static void DefaultStoreMsgSuc(CKVPlayer* player, WORD value);
    static void DefaultStoreMsgErr(CKVPlayer* player, WORD code);
    static void StoreMsgInfo(CKVPlayer* player, WORD value);
    // Do nothing and answer -1.
    static int SendStoreBoxItemInfoMsg(CKVPlayer*, STOC_CStoreBoxGoods*) { return -1; }
    static int SavePlayerStoreBoxDefultGoods(CKVPlayer*, CKVItem*) { return -1; }
    static int UpdatePlayerGoods(CKVPlayer*, CKVItem*, CKVItem*) { return -1; }

    // Registration hooks of the host: they change nothing and answer -1.
    int AddRoom(int) { return -1; }
    int AddPerson(int, int, int) { return -1; }
    int AttachPerson(int, int, int) { return -1; }
    int OnAddRoom(CKVRoom*) { return -1; }
    int OnAddPerson(CKVPerson*, int) { return -1; }
    int OnAttachPerson(CKVPerson*, CKVRoom*) { return -1; }

    // ---- host queries (scope 4, answered within the call; every answer preset) ----
    static SOnlineUserInfo* KVGetOnlineUserInfoByName(const char16_t* name, BYTE flag);
    static SOnlineUserInfo* KVGetOnlineUserInfoByGlobleID(int globalID, BYTE flag);
    static SOnlineUserInfo* KVGetOnlineUserInfoByNetID(int netID, BYTE flag);
    static SOnlineUserInfo* KVGetOnlineUserInfoBegin();
    static SOnlineUserInfo* KVGetOnlineUserInfoNext();
    static int KVGetMaxCharacterID();
    // Nonzero with the position written; 0 for CRID -1 or a null person.
    static int GetPersonPos(int actorCRID, float& x, float& y);
    static int GetPersonPos(const CKVPerson* person, float& x, float& y);
    static int GetPersonPosEx(int actorCRID, float& x, float& y, float& z);
    static int GetPersonPosEx(const CKVPerson* person, float& x, float& y, float& z);
    static int IsPersonCanRide(int actorCRID);
    // The distance starts at 10000000.0; 0 when either person is null.
    static int GetP2PDistSq(const CKVPerson* a, const CKVPerson* b, float& distSq);
    // The player's name without a host query when the object ID names that player; else
    // the name of the host's online record of the global ID, or null.
    static const char16_t* GetPlayerNameOptimize(DWORD globalID, DWORD objectID);

    // ---- scene states ----
    // Appends {scene, 1, 0} (repeats allowed); 1.
    int LoadScene(DWORD sceneID);
    // 1 when listed or among the scenes of "Optimize" "AdvanceLoadMap".
    int IsLoadScene(DWORD sceneID) const;
    // The state of the first entry of the scene, -1 when unlisted.
    int GetSceneState(DWORD sceneID) const;
    // Stores the state in the first entry of the scene (none: nothing); 1.
    int UpdateSceneState(DWORD sceneID, int16_t state);
    // Adds one entry to the first entry of the scene; 1.
    int UpdateSceneEnterCount(DWORD sceneID);
    // Logs every entry's count once more than 10800 seconds have passed since the last log
    // (the first call only starts the clock).
    void SceneEnterCount();
    const std::list<SSceneState>& GetSceneStateList() const { return m_SceneStateList; }
    // Creates the scene through the host (query 1109 to `target`): logs the start, applies
    // the formula parameters and sets state 2 for an answered scene below 10000, and runs
    // InitKvRoom on the room of the answered scene. The end is logged when no room came,
    // or always with `alwaysLogEnd`. Returns that room or null.
    CKVRoom* CreateSceneOnDemand(DWORD sceneID, int target, int alwaysLogEnd);

    // ---- player states: -1 for a null player, else 1 ----
    // Attribute 50 becomes 1 or 0; properties 37 and then 34 are posted.
    int DoChangePlayerRunState(CKVPlayer* player, int run);
    int DoChangePlayerFightState(CKVPlayer* player, int fight);
    // -1 also for a killed player. Lying keeps attribute 58 in 162 and sets 2; standing
    // restores 162; property 118 is posted. Nothing when the state is already right.
    int DoChangePlayerLieState(CKVPlayer* player, int lie);

    // ---- teams ----
    // CTeam::LogicFrame for every team with its logic flag set; 1.
    int TeamLogicFrame(int frequencyClass);
    // 13357 to every member (with `localOnly` only to those on this server), properties 150
    // and 151 posted for those here: 1; 0 for no team.
    int DoSendDismissTeamInfoToAllClient(CTeam* team, int localOnly);
    // ---- player services whose bodies come with the fee, ranking, team and mission rules;
    // until then they do nothing (the mission and team steps answer 0) ----
    // The player's balance query to the world server.
    void GetRemnantMoney(CKVPlayer* player);
    // The player's level-ranking query to the world server.
    void GetWorldGradeOrder(CKVPlayer* player);
    // One time unit of the player's running ranking mission (state 1): 13569 {2, 2}, or the
    // mission finished at 0. -1 with err -1 for no player, else 1.
    int DoChangeSortMissionByTime(CKVPlayer* player, int& result);

    // ---- other services ----
    // Creates the competition manager with state 0 and runs InitKvRoom on every room.
    void InitAllRoom();
    // Fills the base character record of the player with the record's net ID; 0, or
    // 0x80004005 for a null record or an unknown net ID (only bit 0 of the flags cleared).
    static HRESULT FillBaseCharacterInfo(SEnterGameCoreInfo* record);
    // Sends message 1031 with an SCommandToGSInfo; 1, or 0 (logged) for a kind outside 1-5.
    // Data of 1 to 450 bytes travels; any other length sends the record without data.
    static int SendMsgToOtherServer(int command, ENUM_MSG_TO_OTHER_SERVER_TYPE kind, DWORD serverA, DWORD serverB,
                                    DWORD globalID, DWORD source, const void* data, int length);
    void SetMainGS(int mainGS) { m_bMainGS = mainGS; }
    int IsMainGS() const { return m_bMainGS; }
    DWORD GetNationSceneID() const { return m_nNationSceneID; }
    void SetNationSceneID(DWORD sceneID) { m_nNationSceneID = sceneID; }
    // Begins mining when both players' checks allow it.
    void PlayerDoMining(CKVPlayer* player, CKVPerson* mine);
    // Lock-monitor step 1000770, then the ranking-mission logic; 1.
    int SortDBRefreshFrame(int frame);
    // A purchase of the player from the account shop (the record's words and byte length);
    // its answer completes the purchase. Nothing until the game shop's rules come.
    void BuyGoodsFromSys(CKVPlayer* player, WORD word1, WORD count, WORD payType, int* data, int length);
    // The player's title and its kind, also into the host's connection record.
    void Modi_Name_And_Monicker(CKVPlayer* player, BYTE kind, const char16_t* title);

    int GetAllPanelNumber() const { return static_cast<int>(m_AllPanelNumber.size()); }
    // The i-th panel of the whole-character scans, -1 outside.
    int GetCurPanelNum(int i) const;

    // Queues a kill of the victim (nothing for a null one). A delay of 0 or more becomes the
    // victim's dead delay first; the kill falls due that dead delay after now. Past 1000
    // waiting kills each new one is reported and still queued.
    void AddNeedKillPerson(CKVPerson* victim, CKVPerson* killer, int killType, int delay);
    const std::list<SNeedKillPerson>& GetNeedKillPersonList() const { return m_NeedKillPersonList; }

    // ---- trades and stalls: the database point locks and the player updates ----
    // Locks the difference of two trade point offers at the world server (the larger offer
    // pays): -1 for a null player or an offer outside 0 .. MaxPointInTrade, -2 for equal offers
    // (nothing to lock), else 0 (the answer comes through LockTradePoint_R).
    int LockTradePoint(CKVPlayer* a, CKVPlayer* b, int pointsA, int pointsB);
    // The point lock of a stall purchase: -1 for no buyer or renter, item -1 or points outside
    // 0 .. MaxPointInTrade, -2 for 0 points; buyer and renter of one user get 13128 {11} and 0;
    // else 0 with the lock pending until LockTradePoint_R.
    int StallTradeDBLockPoint(CKVPlayer* buyer, CKVPlayer* renter, int points, int itemID);
    // The world server's answer to a lock: handed to the payer's trade or stall (the first
    // pending stall lock of the payer), released at once when the payer has left.
    void LockTradePoint_R(const SPointLock_R* answer);
    // Releases, or commits, a held point lock at the world server.
    void UnLockTradPoint(const CP2PTradeDBLockReturnInfo& lock);
    void PointTRade2DB(const CP2PTradeDBLockReturnInfo& lock);
    // The world server's answer to a commit: the payer's balance is asked again on success.
    void PointTrade_R(const SPointChange_R* answer);
    const std::list<SPointLockWait>& GetPointLockList() const { return m_PointLockList; }
    // Message 13012 {depot money, money} to the player's client: 1; 0 for no player.
    int SendSetMoneyMsg(CKVPlayer* player);
    // True when a duplicated item is found among the players; none is found yet.
    bool CheckCopyItem_OperatorMng(CKVPlayer** players, int count);

    // ---- persons, births and kills: roll notices, delayed placements, kill counters ----
    // Pack 13372 (type, ball, function) with the 4-byte item ID to the player: 1; 0 for a null
    // person, one that is no player, or item ID 0xFFFFFFFF (nothing is sent without a host).
    static int SendItemRollMsg(CKVPerson* player, DWORD itemID, int type, int ball, int func);
    // Queues a delayed placement; the logic frame places it once its delay has passed.
    void Add_SetObjectInRoomEx_DelayList(const SSetObjectInRoomExPara& para);
    // One run of the class-1 frame over the delayed placements: each delay counts down by
    // one; a placement whose delay went below 0 is made (without creation parameters) and
    // leaves the list, also when its room is gone (then unplaced). Delay d places on the
    // (d + 1)-th run.
    void Logic_SetObjectInRoomEx();
    std::list<SSetObjectInRoomExPara>& GetSetObjectInRoomExDelayList() { return m_SetObjectInRoomExDelayList; }
    // The kill counter of the ranking missions, told of an NPC killed by the player: a victim
    // of the mission's monster kind counts; the first kill starts the clock (column 6 + 1), or
    // ends the mission at once for a player above column 5. 1; -1 with err -1 for null.
    int DoChangeSortMissionByKillNPC(CKVPlayer* player, CKVPerson* victim, int& counter);
    // ---- player entry and activity purchases: the team, resurrection and turn-table services;
    // until their rules come they do nothing and answer 0 ----
    // A point charge through the shop's purchase channel (goods 421002; log 40005 by kind:
    // 1 turn table, 2 paid forging, 3 soldier soul, 4 paid scene, 5 magic soul). Kinds 1, 3,
    // 4 and 5 mark the player's charge busy. The caller deducts the points. 1 sent, 0 when
    // "g_CustomVersion" is below 9 or there is no player.
    int ZhuanPan(CKVPlayer* player, int price, int kind);
    // ---- client message dispatch ----
    // One client request (the 10-byte header: total length, ID, three parameters; then the
    // body) from the player: -1 for a null pack, a length of 0 or less, a missing player, a
    // header total below 10 or above the length, a GM text above 511 bytes, a refused item
    // move and an ID without a case; else 1.
    int ExplainClientMsg(const void* pack, int length, CKVPlayer* player);

    // ---- logic frames (called by frequency class) ----
    // Moves the high-PK players, runs every listed player's frame and, in class 5 with an idle
    // time-out above 0, disconnects the idle non-bots (1067 {net ID, 0, 1, 2}): 1.
    int PlayerLogicFrame(int frame);
    // The frame of every listed person that is not a player; stale entries leave the list: 1.
    int NPCLogicFrame(int frame);
    // Counts down the summons' lifetimes (attribute 132) and kills at most 50 expired ones: 1.
    int SummonLogicFrame(int frame);
    // Carries out the queued kills that fell due (none while `hold` is nonzero); kills whose
    // victim is gone are dropped.
    void KillNeedKillPerson(int hold);
    // ---- death and resurrection ----
    // The player's trade reset, its effects that end with death removed, message 1018
    // {CRID, FLT_MAX, 1}: 1, -1 for a null victim.
    int DoKillPlayer(CKVPerson* victim, CKVPerson* killer);
    // Brings a dead player back in the scene's room (copies of 10000s and 1000s resolve to
    // their base scene): relive hit points, mana and stamina, the experience debt, a waiting
    // resurrection item, then ChangeRoom (mode 0: enter mode 3 at (x, y, z) without the
    // capacity query; else enter mode 1 with `value`). 1, or -1 for a non-player or a scene
    // without room (logged; the player stays dead).
    int DoPlayerResurrect(CKVPerson* person, int mode, DWORD sceneID, float x, float y, DWORD value, float z);
    // Sets the primary (backup 0) or backup resurrection point and shows it (13367); within
    // 2.0 of the primary point in its scene only the coordinates change, silently. show 0
    // only clears the client's display. 1, -1 without player, -2 for scene -1.
    static int SetBakResurrectInfo(CKVPlayer* player, DWORD sceneID, float x, float y, int backup, int show);
    // Type 1 the primary point; type 2 the capital of the player's nation at (-100, -100).
    // 1, or -1 for no player, another type or a nation outside 0-2.
    static int GetBakResurrectInfo(CKVPlayer* player, DWORD& sceneID, float& x, float& y, int type);
    // ---- picking up and using items ----
    // Bytes of the pick-up notice before the whole-item record.
    static constexpr int PICK_NOTICE_HEAD = 20;
    // The pick-up request by object IDs: 1 when handled (also when refused with notice 13372
    // {9, 7} for an item protected for another, or left on the ground by a full bag), 0 for
    // invalid IDs or no room, -2 when a use-on-pick item finds no mouse panel.
    int DoPickItem(int playerID, int itemID);
    // The client's use request: 1, -1 (no user, or Excel ID -1), -2 (run-only state), -3 (no
    // such item there, or another Excel ID: pack 13254), or the item form's refusal.
    int DoUseItem(CKVPerson* user, CKVPerson* target, int panel, int x, int y, int excelID);
    // Uses the item on the target: 1, -3 (no item), -5 (a resurrection is waiting), -6 (the
    // item manager refused), -80 (no resurrection in place here), or the use check's code.
    int DoUseItem(CKVPerson* user, CKVPerson* target, CKVItem* item);

    // ---- sockets 4 to 6, enchantment removal and book consolidation (the code for the client
    // in `code`) ----
    // Opens a further socket with the enchant book of panel 29: 1 (code 13), else 0.
    int StilettoEquip4To6(CKVPlayer* player, unsigned short& code);
    // Takes the enchantment out with the tool of panel 29: 1 (code 44), else 0.
    int UnBestFuMo(CKVPlayer* player, unsigned short& code);
    // Upgrades the enchant book of panel 30 with its materials: 1 when the code is 44.
    int DoBookConsol(CKVPlayer* player, unsigned short& code);
    // ---- teams and paired actions ----
    // Kinds of the open requests that an answer must match.
    static constexpr int TEAM_REQUEST_TEAM = 1;
    static constexpr int TEAM_REQUEST_ACTION = 2;
    // Request 4234: 1 sent, else the refusal's negative code (refusals go to the asker alone).
    int DoAskTeam(const SClientRequest& pack, CKVPlayer* asker);
    // Request 4239: 1 joined or formed, else a negative code; an answer naming a requester on
    // this server needs his open request to the answerer in that mode (-21 otherwise).
    int DoAskTeamReturn(const SClientRequest& pack, CKVPlayer* answerer);
    // Leave kinds 1 request, 2 log-off, 3 a no-team zone. A team of two is dissolved; a leaving
    // leader is followed by the member here with strictly more experience (ties to the earlier),
    // else the last other member. 1, or -1.
    int DoLeaveTeam(CTeam* team, DWORD globalID, DWORD netID, CKVPlayer* player, int kind);
    int DoLeaveTeam(CKVPlayer* player, int kind);
    // The connection's player; a log-off also forgets his open requests.
    int DoLeaveTeam(int netID, int kind);
    // 13351: the team head, and unless `headOnly` the members (leader in slot 0) from the host's
    // online records, to one connection or every member, with properties 150 and 151. 0 for
    // no team, else 1.
    int DoSendTeamInfoToClient(int netID, CTeam* team, int toAll, int headOnly);
    // 13382 (kind) with the record and the leader's global ID to every member: 1; -1 no team.
    int DoSendTeamChangeToAllMemberClient(SSTOCTeamMember& member, CTeam* team, int kind);
    // Requests 4371 and 4377: the paired actions (1 sent or started, 0 refused with an answer,
    // else negative).
    int DoAskAction(const SClientRequest& pack, CKVPlayer* asker);
    int DoAskActionReturn(const SClientRequest& pack, CKVPlayer* answerer);
    // Host message 1044 {killer, victim, team}: 1; -1 wrong kinds, -2 a killer without team.
    int GetShareExpTeamNumber(CKVObject* killer, CKVObject* victim);
    size_t GetOpenRequestCount() const { return m_OpenRequests.size(); }

    // ---- reward missions (kinds 10 and 13 personal, 11 and 12 team); `err` starts at 0 ----
    // 1 may take (err 3: the next ring); else 0 with the code in err and up to `count` values
    // (count becomes the number of values).
    int IsCanAddRewardMission(CKVPlayer* player, DWORD missionID, int& err, int32_t* values, int& count);
    // 1 taken; else 0 with err -1 (no player or ID), -2 (no row), -3 (no team), -4 (kind).
    int DoAddRewardMission(CKVPlayer* player, DWORD missionID, int& err);
    // The kill and time counters (personal: nothing while the player's team holds a team
    // mission); the team forms keep the copies of the members here in step.
    int DoChangeIdioRewardMissionByKillNPC(CKVPlayer* player, CKVPerson* victim, int& err);
    int DoChangeTeamRewardMissionByKillNPC(CKVPlayer* player, CKVPerson* victim, int& err);
    int DoChangeIdioRewardMissionByTime(CKVPlayer* player, int& err);
    int DoChangeTeamRewardMissionByTime(CTeam* team, int& err);
    // Gives up the player's mission of the kind (-1: every personal one): 1; 0 with err 1
    // while a prize waits.
    int DoDelRewardMission(CKVPlayer* player, int notify, int& err, int reason, int kind);
    // Ends the team's mission for every participant: 1.
    int DoDelRewardMission(CTeam* team, int& err, int reason);
    // Claims the prize of the led team's and the player's own mission: 1 when a personal
    // prize was paid.
    int DoFinishRewardMission(CKVPlayer* player, int& err);
    // Pays the rings not yet paid of the player's mission of that kind. The rings paid lie in
    // the record's own range: counters with a negative paid count, or more than
    // MAX_UNPAID_REWARD_RINGS rings waiting, pay nothing and are logged (err -3).
    int DoRewardMissionPrize(CKVPlayer* player, int& err, int kind);
    static constexpr int MAX_UNPAID_REWARD_RINGS = 1000;
    // 13528 {2, 1} for each mission of kinds 10, 13, 12, 11 (kind 10 lapses with the day).
    void UpdateRewardMission(CKVPlayer* player);
    int UpdateTeamRewardMissionToPlayer(CTeam* team, CKVPlayer* player, int word, int& err);
    void PlayerOnlineDealRewardTaskTeam(CKVPlayer* player);
    int IsPlayerRewardTaskTeamExist(DWORD teamID, DWORD globalID, DWORD missionID, int kind);
    // "TaskCfg" "MaxLevel" (-1) and "PaohuanMoney" (1) of the ranking-mission manager.
    int GetTaskMaxLevel() const;
    int GetTaskPaohuanMoney() const;

    // ---- advertisement texts ----
    // Reloads the table from the data folder's "AdInfo.bin" (empty when it cannot be read).
    void ReadAdInfo();
    // The table from the file's bytes: UTF-16LE, entries 0-499 by their numbered tags, read in
    // chunks of 79998 bytes as the file is (at most ten).
    void LoadAdInfo(const uint8_t* bytes, size_t size);
    // 13703 {3} to every player here.
    void RetryGetAd();
    // Entry `entry` and the next one as 13703 {1}, then {4} when more follow, else {0}.
    void SendAdInfo(int netID, DWORD entry);
    // 13703 {2, value} with the text (at most 499 units) to every player here.
    void SendGMAdInfoToClient(const char16_t* text, int value);
    // Changes nothing.
    void InsertAdInfo(const char16_t* text, int value, DWORD key);
    // Copies (at most 4,999 units) what lies between the first open tag and the first close
    // tag of the text into `out` (zero-filled by the caller) and sets `end` after the close
    // tag: 1; 0 when a tag is missing or the close tag comes first.
    static int GetMiddleStr(const char16_t* text, const char16_t* open, const char16_t* close, char16_t* out, int& end);
    struct SAdInfoEntry
    {
        uint16_t wTime = 0;
        uint16_t wMinGrade = 0;
        uint16_t wMaxGrade = 0;  // 0 in the file reads 200
        std::u16string strText;
    };
    const std::map<DWORD, SAdInfoEntry>& GetAdInfoMap() const { return m_AdInfoMap; }
    // The folder of "AdInfo.bin" (the host's data folder), with its trailing backslash.
    void SetAdInfoFolder(const char* folder) { m_strAdInfoFolder = folder ? folder : ""; }
    void SetAdPath(std::string path) { m_strAdInfoFolder = std::move(path); }
    // The sort-mission database manager; null until a feature made it.
    CSortMissionDBMng* GetSortMissionDBMng() { return m_pSortMissionDBMng; }
    const CSortMissionDBMng* GetSortMissionDBMng() const { return m_pSortMissionDBMng; }
    int GetMsgID() const { return m_nMsgID; }
    void SetMsgID(int id) { m_nMsgID = id; }
    // ---- soldier spirits, jewelry sets, star souls, the game shop and the account answers ----
    // Feeds the essence stack into the soldier soul for gold (null items: panel 38 columns 0
    // and 2): 1 fed, -1 otherwise; the result goes out as 4789.
    int DoSoldierSpiritCompose(CKVPlayer* player, int reserved, CKVItem* soul, CKVItem* essence);
    // Copies the chosen additional effects (five slot numbers, 0 none) of the giving soul of
    // panel 39 into the receiving soul for 6000 points each: 0 done, -1 otherwise.
    int DoSoldInherCompose(CKVPlayer* player, const DWORD* slots);
    // Uses the material on the soldier-soul jewelry set: 0 when the material was used, -1
    // otherwise; the result goes out as 13257.
    int doItemUpdate_JewelrySets(CKVPlayer* player, DWORD panel, DWORD excelID, int x, int y, DWORD materialPanel,
                                 DWORD materialExcelID, int materialX, int materialY);
    // One augury at the augury level: 1 done, 0 refused, -1 no player or a killed one.
    int XingHunAugury(CKVPlayer* player, WORD level, WORD quiet, WORD p3, const void* data, int length);
    // The augury window's commands 1-6: 1 done, 0 otherwise.
    int AuguryDlgDo(CKVPlayer* player, WORD command, WORD p2, WORD p3, const void* data, int length);
    // Merges star souls into the receiving soul (panel 47 or 49 forms): 1 done, 0 refused.
    int XingHunUpdateLevel(CKVPlayer* player, WORD panel, WORD p2, WORD p3, const void* data, int length);
    // 1 when a cell of the augury panel (49) is free.
    static int HasFreeAuguryCell(CKVPlayer* player);
    // The free cells of the star-soul bag (47).
    static int CountFreeStarBagCells(CKVPlayer* player);
    // The account database's answer to a purchase: delivers, confirms and answers the client.
    void BuyGoodsFromSysReturn(WORD unused, const BUY_GOODS_RETURN* answer);
    // Promotion gifts: the list request (through the host's record of the connection, or by
    // account and global ID), its answer of `received` bytes, a redemption and its answer.
    void GetPromotionGift(CKVPlayer* player);
    void GetPromotionGift(DWORD accountID, int globalID);
    void GetPromotionGiftReturn(WORD unused, const void* answer, int received);
    void UsePromotionGift(CKVPlayer* player, int giftSerial);
    void UsePromotionGiftReturn(WORD unused, const UseGift_R* answer);
    // Balance and gold-reserve answers, and the gold change request.
    void GetRemnantMoneyRetun(WORD unused, const FEE_QUERY_RETURN* answer);
    void ChangeGold(CKVPlayer* player, int amount);
    void ChangeGoldReturn(WORD unused, const FEE_CHANGE_GOLD_RETURN* answer);
    void GetGradeOrderReturn(WORD unused, const GRADE_ORDER_QUERY_RETURN* answer);
    // The per-country player count request.
    void GetCountryPlayerCount();

    // Owned; created on first use by their features.
    CSortMissionDBMng* m_pSortMissionDBMng = nullptr;
    COptLogDBMng* m_pOptLogDBMng = nullptr;
    // Scratch rows of the reward-task and ranking-task tables.
    SRewardTaskTableData m_RewardTaskRow;
    SSortTaskTableData m_SortTaskRow;
    // The scene library; the host fills it in, the manager does not own it.
    CSceneLib* m_pSceneLib = nullptr;

private:
    // Operation log 10004, the custom and lost-item lines, then the item deleted: 1.
    static int DestroyDroppedItem(CKVPlayer* player, CKVItem* item);
    std::list<SNeedKillPerson> m_NeedKillPersonList;

public:
    // Scratch record of whole-item update messages.
    SSTOCUpdateItemWholeInfo m_ItemWholeInfo;

private:
    DWORD m_nNationSceneID = 0xFFFFFFFFu;
    std::vector<int> m_AllPanelNumber;

public:
    CKVString m_strAdInfo;
    // Serial of requests to the billing and database host.
    int m_nRequestSerial = 0;
    int m_nMsgID = 0;

private:
    int m_bMainGS = 0;

public:
    SSubEffectCopy m_SubEffectCopy;
    // Item Excel IDs of the check-items table.
    std::list<DWORD> m_CheckItemsList;

private:
    std::list<DWORD> m_ExtraBesetEquipList;
    // Stall purchases waiting for their lock answers, in sending order.
    std::list<SPointLockWait> m_PointLockList;
    std::map<DWORD, SAdInfoEntry> m_AdInfoMap;
    std::string m_strAdInfoFolder = "data\\";
    // Open team and action requests by (requester, kind): the answerer and the mode.
    struct SOpenTeamRequest
    {
        DWORD dwAnswerer;
        int nMode;
    };
    std::map<std::pair<DWORD, int>, SOpenTeamRequest> m_OpenRequests;
    void OpenTeamRequest(DWORD requester, int kind, DWORD answerer, int mode);
    // True (and the request forgotten) when the requester's open request of that kind went to
    // that answerer in that mode.
    bool CloseTeamRequest(DWORD requester, int kind, DWORD answerer, int mode);
    void ForgetTeamRequests(DWORD player);
    // The members here in the leader's scene, each with whether his team count of the day
    // is below the limit.
    template <class F>
    void ForRewardParticipants(CTeam* team, const CKVPlayer* leader, F&& visit);
    // The player's kind-10 (else 13) mission, null while his team holds a team mission.
    SKVPlayerRewardTaskData* PersonalRewardMission(CKVPlayer* player);
    // The team record's client part into every participant's copy here, with 13528 {2, p2}.
    void SyncTeamRewardMission(CTeam* team, WORD p2);
    // Raises the request serial, sends the lock of the payer's points and writes log 40101.
    void SendPointLock(CKVPlayer* payer, CKVPlayer* receiver, int points, int subKind);

private:
    std::list<SSceneState> m_SceneStateList;
    int64_t m_tSceneEnterCountTime = -1;

    // 1 when the source is the stall and the player keeps it open; -1 without a scene.
    int IsOpenStallSource(CKVPlayer* player, int sourcePanel);
    // Resends every distinct panel in 0-83 that the moves name, source before target; with
    // `stopAtMouse` false at the first record whose source is the mouse.
    bool RefreshMovePanels(CKVPlayer* player, const int32_t* moves, int count, bool stopAtMouse);
    static SOperatorPanelHooks s_PanelHooks;

    // Send buffer of the item update messages.
    uint8_t m_byItemSendBuffer[ITEM_PACK_MAX] = {};

    // Delayed placements, in the order they were queued.
    std::list<SSetObjectInRoomExPara> m_SetObjectInRoomExDelayList;
    // The pick-up notice: Excel ID, picker, amount, son level, record length, the record.
    uint8_t m_byPickNotice[PICK_NOTICE_HEAD + ITEM_RECORD_MAX] = {};

public:
    // ---- compounding: the compound panel, its recipes, washes and special compounds ----
    // Pack 13393 {code, 0xFFFF, 0xFFFF} with the 4-byte value to the player's client; the
    // network-ID form sends nothing for -1.
    static void SendItemCompoundMsg(CKVPlayer* player, int code, int value);
    static void SendItemCompoundMsg(int netID, int code, int value);
    // Pack 13806 {1, 0xFFFF, 0xFFFF}, or {0, a, b}.
    static void SendMsgComSuc(CKVPlayer* player);
    static void SendMsgComError(CKVPlayer* player, WORD a, WORD b);
    // Pack 13807 {b, a, 0xFFFF}.
    static void SendMsgConToClient(CKVPlayer* player, WORD a, int b);
    // Asks the host to disconnect the player (1067 {net ID, 0, 1, 2}).
    static void DoJustForYou(CKVPlayer* player);
    // An item entry with a text (player, item, text): on/off switch, player required.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* item, const char* text, WORD extra);

    // The compound lists from their tables: 0 for a null table, else 1 (rows appended in order;
    // a list is never emptied first).
    int FillSpecialItemCombineList(CForgeSpecialTable* table);
    int FillHCCompoundList(CHCCompound* table);
    void FillCheckItemsFun(CCheckItemsTable* table);
    int FillSpecialItemStilettoList(CStilettoTable* table);
    int FillBookCompoundList(CCompoundBookTable* table);
    int FillXuanTianList(CAttrExForSkillTable* table);
    // The result of the first hireling-compound entry with the three keys; 0 unless key 1 and
    // key 2 are above 0.
    int IsAccordOfCompound(int key1, int key2, int key3) const;

    // The compound panel (12): deletions by consumption mode (0 all, 1 all but the listed,
    // 2 none, 3 the listed) and creations into the panel or the bag; 1, or 0 (see the rules).
    int DelCompoundPanelItem(CKVPlayer* player, int mode, const DWORD* ids, int count, int flag);
    int DelCompoundPanelItem(CKVPlayer* player, int mode, CKVItem* const* items, int count);
    int DelCompoundPanelItemEx(CKVPlayer* player, int mode, const DWORD* ids, int count, CKVItem* target,
                               ENUM_OPERA_LOG_TYPE type);
    int DelCompoundPanelItemEx(CKVPlayer* player, int mode, CKVItem* const* items, int count, CKVItem* target,
                               ENUM_OPERA_LOG_TYPE type);
    int AddCompoundPanelItem(CKVPlayer* player, const DWORD* ids, int count, int kind, DWORD bind, int proStar);
    // `wear` holds COMPOUND_PANEL_ITEMS entries (-1 for none); flag 0 takes one entry an item.
    int AddCompoundPanelGemItem(CKVPlayer* player, const DWORD* ids, int count, int kind, int* wear, int flag,
                                DWORD bind, int proStar);
    int AddspeciaLGemItem(CKVPlayer* player, const DWORD* ids, int count, int kind, DWORD bind, int proStar);
    static constexpr int COMPOUND_PANEL_ITEMS = 40;

    // Additional-effect rolls.
    int UpdateItem(CKVItem* item);
    int UpdateItem(CKVItem* item, int position, int unused);
    int UpdateItemEx(CKVItem* item, int unused);
    int UpdateItemAllEffect(CKVItem* item, int count);
    int EqualId(int materialID, CKVItem* item, int& position, int& odds);
    int IsOddsItem(int odds);
    int IsOddsItemFMS(int odds);
    int IsOddsItemEx(int odds);
    int IsHaveClearProp(int excelID);
    int IsHaveNewClearProp(int excelID);
    int IsHaveScrollClearProp(int excelID);
    int IsHaveChildGroup(CKVItem* item, int position);
    int IsHclEquidItem(int excelID);
    int IsCompoundOddsItem(CKVPlayer* player, int odds);
    int IsCanClearEffect(CKVItem*, CKVPlayer*, CKVItem*) { return 0; }
    int UpdateProp(CKVItem*, CKVPlayer*, CKVItem*) { return 0; }
    int IsHaveTwoGoods(CKVObject*) { return 0; }
    void CopySubEffectToEquip(CKVItem* item);

    // Special compounds and attribute re-rolls.
    void DoTycoonCompound(CKVPlayer* player, SKVSubEffect* records, int8_t* seeds, uint8_t* indexes,
                          const DWORD* results, int kind, DWORD mask, BYTE heroStar, DWORD bind, BYTE proStar);
    CKVItem* CopyRedEquidToYellowEquid(CKVPlayer* player, CKVItem* equip, int excelID, SKVSubEffect* records,
                                       int single);
    CKVItem* CopyPurpleEquid(CKVPlayer* player, CKVItem* equip, int excelID, SKVSubEffect* records);
    int DoCompXuanTian(CKVPlayer* player, const DWORD* results, int count, int kind);
    int ChangeWhiteOrYellowAttr(CKVPlayer* player, int preview, int kind);
    int ReChangeWhiteAndYellowAttr(CKVPlayer* player, int preview);
    int DoCompound4Skill(CKVPlayer* player, int preview);
    int DealBindForTrade(CKVPlayer* player, int preview);
    // The bind value a recipe's deletion carries; `special` gets the last special item's ID.
    int CheckDelItemDealType(CKVPlayer* player, DWORD& special);

    std::list<SSpecialItemCombine> m_SpecialItemCombineList;
    std::list<SHCCompoundEntry> m_HCCompoundList;
    std::list<SSpecialItemStiletto> m_SpecialItemStilettoList;
    std::list<SBookCompound> m_BookCompoundList;
    // ---- Equipment wear and effects ----
    // 1 for the wear positions 0, 2, 3, 4, 5, 8, 11 and 12.
    static int IsWearPos(int position);
    // 1; nothing else.
    int CheckSuitStatus(CKVPerson* person);
    // Switches the player (object ID) to the requested weapon set: 13365 first, then, when
    // the set changes, positions 4/11 and 5/12 swap, the usable equipment is recalculated and
    // 13327 with the four cells goes out. 1 switched; 0 nothing switched.
    int DoChangeEquip(DWORD playerID, int flag);
    // Switches to the requested weapon set when it differs, then the player's equipment
    // change; nothing for an ID that is no player.
    void ChangePlayerGSEquipItem(DWORD objectID);

private:
    // One pass over the wearing panels (pass 0 removes, 1 applies): 1; -2 no equipment panel,
    // -3 no horse or soldier-soul panel.
    int CalcAllEquipCanUse_Priv(CKVPerson* person, int pass, int& changed);
    // One star plate in pass 1: 1; -1 no person or plate table, -6 pass 0, -3 no plate
    // panel, 0 a soul or the plate bonus without its table row.
    int CalcAllEquipCanUse_XingHun(CKVPerson* person, int pass, int& changed, int panel);
    // One pass over the rune panel: 1; -2 without it.
    int CalcAllFuWenCanUse_Priv(CKVPerson* person, int pass, int& changed);
    // 1 while CalcAllEquipCanUse or CalcAllFuWenCanUse runs (process-wide, one logic thread).
    static int s_nCalcAllEquipCanUseGuard;
    static int s_nCalcAllFuWenCanUseGuard;

public:
    // ---- Ranking missions; `err` starts at 0 ----
    // 1 may take; else 0 with the code in err (1 no player, ID or a blocking state, 2 no row,
    // 3 a mission held, 4 level) and no values (count 0). 0 with err untouched below custom
    // version 3.
    int IsCanAddSortMission(CKVPlayer* player, DWORD missionID, int& err, int32_t* values, int& count);
    // Replaces the player's mission with a new one (13565, 13569 {1, 4}): 1; 0 with err -1 (no
    // player or ID) or -2 (no row).
    int DoAddSortMission(CKVPlayer* player, DWORD missionID, int& err);
    // 13568 {reason} and the mission removed: 1 (also without a mission); 0 with err -1.
    int DoDelSortMission(CKVPlayer* player, int& err, int reason);
    // Ends the mission (state 2, the end date, 13569 {2, 2}), reports it to the ranking database
    // and removes it: 1; 0 without mission, 0 with err -1 for no player.
    int DoFinishSortMission(CKVPlayer* player, int& err);
    // 13569 {2, 1} when the player holds a ranking mission.
    void UpdateSortMission(CKVPlayer* player);
    // Grants the prize of rank values[0] of kind 1 (rank) or 2 (global): 1 when granted, 0
    // for no player, mission -1, a rank outside 0-10, another kind or no prize.
    int DoSortMissionPrize(CKVPlayer* player, int missionID, int* values, int kind);
    // The personal prize note (26434-26436; online as 13372, else left as a system message) and
    // for kind 2 the announcement 26433 to the other servers (4905).
    void SendSortMissionPrizeMsg(const SMissionPrizeInfoForReturn& info);
    // The notes of prizes about to expire (kind 1, 26431 with the hours left) or expired
    // (kind 0, 26432).
    void SendNote_TheSortMissionPrizeIsTooOld(const SMissionPrizeInfoForReturn* notices, int count, int kind);
    // The player's prize list, only in the personal-results view (attribute 98 = 6).
    void SendMissionPrizeList(CKVPlayer* player);
    // Creates the ranking-mission manager (null returned) or rebinds it (the previous driver).
    CVirtualDB* CreateSortMissionDBMng(CVirtualDB* database, DWORD flag, int updateDay);
    // Whether an offline player's expiry note is left now: within the margin (180 minutes, 6
    // for custom version 0x7FFFFFFF) after the local start of the day that holds now + 1 day.
    static bool IsSortNoteLeaveWindow(int64_t now);

    // ---- Friend lists and other players' state ----
    // The open friend requests (in the open-request table; forgotten like the team ones).
    static constexpr int FRIEND_REQUEST = 3;
    void OpenFriendRequest(DWORD asker, DWORD asked);
    // True (and forgotten) when the asker's open friend request went to `asked`.
    bool CloseFriendRequest(DWORD asker, DWORD asked);
    // The player's four lists in type order (only list 1 with `onlyList1`) as 13347 batches of
    // 8: 1; 0 for a network ID of -1 or no player.
    int SendUpdateFriendListMsg(int netID, int onlyList1);
    // The selected fields of a player or person as 13313 to the requester: 1; 0 when the
    // target is not here (a global ID of a player elsewhere is forwarded as 4901 with `forward`).
    int DoGet_OtherPlayer_State(DWORD targetID, WORD byGlobalID, WORD p3, DWORD mask, int p1, int netID, int forward,
                                DWORD mask2);

private:
    // One list in batches of 8, with at most 10 name requests (1046) for unnamed offline entries.
    void SendUpdateFriendList_OneList(CKVPlayer* player, KVFriendList* list, FRIEND_LIST_TYPE type);
    std::u16string m_strSortNoteSoon;
    std::u16string m_strSortNoteGone;
    bool m_bSortNoteTexts = false;
};

// The prize of a ranking mission's rank values[0] (values: new rank, old rank, new kill count,
// other kill count) of kind 1 (rank prize) or 2 (global prize) into out: money, prestige,
// experience. False when the mission or the rank's prize row is unknown, or the rank lies
// beyond the mission's column 15.
bool GetSortMissionPrize(int missionID, const int values[4], int out[3], int kind);
