#include "rules/data/ExcelTextTableType.h"

#include <array>

#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"

namespace
{
// Indexed by table type. The tables of the rules library that no type names:
// g_ForgeMaterialTable, g_ForgeSmithingTable, g_ForgeSpecialTable, g_StoreKeyBoxExc,
// g_CheckItemsTable, g_DropItemGroupTable and g_SummonHeroTable.
constexpr std::array<SExcelTextTableEntry, EXCEL_TEXT_TABLE_TYPE_COUNT> kCatalogue = {{
    {&g_ItemTable, "item_%d", 1},                                            // ETT_ITEM
    {&g_EquipTable, "Equip_%d", 1},                                          // ETT_EQUIP
    {&g_MedicTable, "Medic_%d", 1},                                          // ETT_MEDIC
    {&g_StuffTable, "Stuff_%d", 1},                                          // ETT_STUFF
    {&g_GemTable, "Gem_%d", 1},                                              // ETT_GEM
    {&g_GhostTable, "Ghost_%d", 1},                                          // ETT_GHOST
    {nullptr, nullptr, 1},                                                   // ETT_RESERVED_6
    {nullptr, nullptr, 1},                                                   // ETT_RESERVED_7
    {&g_StateListTable, "statelist", 0},                                     // ETT_STATE_LIST
    {&g_PlayerTable, "Role_Attrib", 66},                                     // ETT_ROLE_ATTRIB
    {&g_NpcTable, "NPC_NPC_YiBan", 0},                                       // ETT_NPC
    {&g_NpcTable, "NPC_NPC_YiBan", 0},                                       // ETT_NPC_B
    {nullptr, nullptr, 1},                                                   // ETT_RESERVED_12
    {&g_ExpTable, "experience", -1},                                         // ETT_EXPERIENCE
    {&g_NpcSellItemsTable, "SellItems", -1},                                 // ETT_NPC_SELL_ITEMS
    {&g_SubEffectTable, "SubEffect_001", 0},                                 // ETT_SUB_EFFECT
    {&g_NpcTalkParaTable, "NpcTalkPara", 0},                                 // ETT_NPC_TALK_PARA
    {&g_NpcTalkInquiryTable, "NpcTalkInquiry", 0},                           // ETT_NPC_TALK_INQUIRY
    {&g_ExpressionIconTable, "ExpressionIcon", 0},                           // ETT_EXPRESSION_ICON
    {&g_EffectTooltipsTable, "EffectTooltips", 0},                           // ETT_EFFECT_TOOLTIPS
    {&g_StallItemsTable, "StallItems", 1},                                   // ETT_STALL_ITEMS
    {&g_ChatGfxIconTable, "Chat_Gfx_Icon", 1},                               // ETT_CHAT_GFX_ICON
    {&g_ChatActionWordsTable, "Chat_Action_Words", 1},                       // ETT_CHAT_ACTION_WORDS
    {&g_RideItemExtraAttribTable, "RideItemExtraAttrib", 0},                 // ETT_RIDE_ITEM_EXTRA_ATTRIB
    {&g_NPCEffectTable, "NPC_Effect", 0},                                    // ETT_NPC_EFFECT
    {&g_GhostGemTable, "Ghost_Gem", 1},                                      // ETT_GHOST_GEM
    {&g_GhostPotTable, "Ghost_Pot", 1},                                      // ETT_GHOST_POT
    {&g_RewardTaskTable, "Reward_Task_1", 1},                                // ETT_REWARD_TASK
    {&g_SortTaskTable, "Sort_Task_1", 1},                                    // ETT_SORT_TASK
    {&g_SortTaskPrizeTable, "Sort_Task_Prize", 1},                           // ETT_SORT_TASK_PRIZE
    {&g_PrestigeLevelTable, "Prestige_Level", 1},                            // ETT_PRESTIGE_LEVEL
    {&g_SummonIndexTable, "Summon_Index", 1},                                // ETT_SUMMON_INDEX
    {&g_SuitItemInfoTable, "SuitItemInfo", 1},                               // ETT_SUIT_ITEM_INFO
    {&g_SkillAttackID2FigureAttackID, "SkillAttackID2FigureAttackID", 0},    // ETT_SKILL_ATTACK_TO_FIGURE_ATTACK
    {&g_EffectGroupTable, "Effect_Group", 1},                                // ETT_EFFECT_GROUP
    {&g_MineInfoTable, "MineInfo", 1},                                       // ETT_MINE_INFO
    {&g_MineTraitTable, "MineTrait", 1},                                     // ETT_MINE_TRAIT
    {&g_StaticSkillTable, "StaticSkillTable", 1},                            // ETT_STATIC_SKILL
    {&g_CompetitionSceneData, "AthleticsSceneData", 1},                      // ETT_ATHLETICS_SCENE
    {&g_PropSaleSysData, "PropSaleSysData", 1},                              // ETT_PROP_SALE
    {&g_PromotionGiftSysData, "PromotionGiftData", 1},                       // ETT_PROMOTION_GIFT
    {&g_HousecarlSymbolSystem, "QBHousecarlSymbolSystem", 1},                // ETT_HOUSECARL_SYMBOL
    {&g_HousecarlExp, "QBHousecarlExp", 1},                                  // ETT_HOUSECARL_EXP
    {&g_HCCompound, "HCCompound", 1},                                        // ETT_HC_COMPOUND
    {&g_StoreBoxGoodsExc, "StoreBoxGoods", 1},                               // ETT_STORE_BOX_GOODS
    {&g_StoreBoxExc, "StoreBox", 1},                                         // ETT_STORE_BOX
    {&g_StoneProOddsExc, "StoneProOddsExc", 1},                              // ETT_STONE_PRO_ODDS_B
    {&g_StoneProOddsExc, "StoneProOddsExc", 1},                              // ETT_STONE_PRO_ODDS
    {&g_StoneConditionExc, "StoneCondition", 1},                             // ETT_STONE_CONDITION
    {&g_StoneLevelDamage, "StoneLevelDamage", 1},                            // ETT_STONE_LEVEL_DAMAGE
    {&g_EquipupdateTable, "Equipupdate", 1},                                 // ETT_EQUIP_UPDATE
    {&g_TransferTable, "Transfer", 1},                                       // ETT_TRANSFER
    {&g_LetteryItemsTable, "LetteryItemsTable", 1},                          // ETT_LETTERY_ITEMS
    {&g_PrestigeEffectTable, "Prist_Effect", 1},                             // ETT_PRESTIGE_EFFECT
    {&g_EquipupdateExTable, "EquipUpdate_1", 1},                             // ETT_EQUIP_UPDATE_1
    {&g_ScrollCPTable, "ScrollCP", 1},                                       // ETT_SCROLL_CP
    {&g_ScrollExperienceTable, "ScrollExperience", 1},                       // ETT_SCROLL_EXPERIENCE
    {&g_ScrollConsolidateTable, "ScrollConsolidate", 1},                     // ETT_SCROLL_CONSOLIDATE
    {&g_EffectGroupExTable, "Effect_GroupEx", 1},                            // ETT_EFFECT_GROUP_EX
    {&g_RingSuitUpTable, "EquipUpdate_2", 1},                                // ETT_RING_SUIT_UP
    {&g_StilettoTable, "Compound_SpecialEx", 1},                             // ETT_STILETTO
    {&g_CompoundBookTable, "Compound_Book", 1},                              // ETT_COMPOUND_BOOK
    {&g_AttrExForSkillTable, "AttrExForSkill", 1},                           // ETT_ATTR_EX_FOR_SKILL
    {&g_TeamSystemTable, "teamsystem", 1},                                   // ETT_TEAM_SYSTEM
    {&g_FaBaoExpTable, "fabaoexp", 1},                                       // ETT_FABAO_EXP
    {&g_JingLianJingJieTable, "JingLianJingJie", 1},                         // ETT_JINGLIAN_JINGJIE
    {&g_SoldierSoulSuitTable, "SoldierSoulSuitTable", 1},                    // ETT_SOLDIER_SOUL_SUIT
    {&g_SoldierSoulLevelupTable, "SoldierSoulLevelupTable", 1},              // ETT_SOLDIER_SOUL_LEVELUP
    {&g_SoldierSoulMainEffectTable, "SoldierSoulMainEffect", 1},             // ETT_SOLDIER_SOUL_MAIN_EFFECT
    {&g_SoldierSoulEffectLevelUpTable, "SoldierSoulEffectLevelUpTable", 1},  // ETT_SOLDIER_SOUL_EFFECT_LEVELUP
    {&g_ExceltexttableBoxdiaoluo, "ExceltexttableBoxdiaoluo", 1},            // ETT_BOX_DIAOLUO
    {&g_GetAwardBagTable, "GetAwardBagTable", 1},                            // ETT_GET_AWARD_BAG
    {&g_ExcelSkillMaxLevel, "Skillmaxlevel_Table", 1},                       // ETT_SKILL_MAX_LEVEL
    {&g_ExcelSoldExchanger, "SoldExchanger", 1},                             // ETT_SOLD_EXCHANGER
    {&g_JewelrySetsTable, "Equip_JewelrySet", 1},                            // ETT_JEWELRY_SETS
    {&g_JewelrySetsEffectTable, "JewelrySetsEffect", 1},                     // ETT_JEWELRY_SETS_EFFECT
    {&g_ExcelChiBangEffect, "ChibangEffect", 1},                             // ETT_CHIBANG_EFFECT
    {&g_ActivitySummaryTable, "ActivitySummary", 1},                         // ETT_ACTIVITY_SUMMARY
    {&g_ActivityContentTable, "ActivityContent", 1},                         // ETT_ACTIVITY_CONTENT
    {&g_ExcelChiBangUpGrade, "ChiBangUpGrade", 1},                           // ETT_CHIBANG_UPGRADE
    {&g_XingHunUpdateTable, "XingHunUpdateTable", 1},                        // ETT_XINGHUN_UPDATE
    {&g_XingPanDataTable, "XingPanDataTable", 1},                            // ETT_XINGPAN_DATA
    {&g_CopySceneDataTable, "CopyScenen", 1},                                // ETT_COPY_SCENE
    {&g_SkillStudyTable, "SkillStudy", 1},                                   // ETT_SKILL_STUDY
    {&g_HaveBesetLimitExTable, "HaveBesetLimit", 1},                         // ETT_HAVE_BESET_LIMIT
    {&g_JiangHunUpdateLevelDataTable, "JiangHunUpdateLevel", 1},             // ETT_JIANGHUN_UPDATE_LEVEL
    {&g_UniteItemDataTable, "UniteItem", 1},                                 // ETT_UNITE_ITEM
}};
}  // namespace

const SExcelTextTableEntry* GetExcelTextTableEntry(ENUM_EXCELTEXTTABLETYPE type)
{
    const auto index = static_cast<unsigned>(type);
    return index < kCatalogue.size() ? &kCatalogue[index] : nullptr;
}

CExcelTableMng* GetExcelTextTableFromType(ENUM_EXCELTEXTTABLETYPE type, DWORD* keyCol)
{
    const SExcelTextTableEntry* entry = GetExcelTextTableEntry(type);
    if (keyCol) *keyCol = static_cast<DWORD>(entry ? entry->nKeyCol : 1);
    return entry ? entry->pTable : nullptr;
}
