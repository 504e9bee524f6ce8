// What the kit writes into each table: row counts and the cells that carry IDs and
// references, so that every ID a row names exists.
#include <algorithm>
#include <array>
#include <cstdio>

#include "datakit/KitTableRules.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/records/SkillRows.h"
#include "rules/records/SkillSideTables.h"

namespace datakit::detail
{
namespace
{
using IdFn = std::function<int64_t(int row)>;

std::string Num(int64_t v)
{
    return std::to_string(v);
}

std::string Real(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", v);
    return buf;
}

CellFn Val(int64_t v)
{
    return [v](int, int) { return Num(v); };
}
CellFn RealVal(double v)
{
    return [v](int, int) { return Real(v); };
}
// start, start + step, ...
CellFn Seq(int64_t start, int64_t step = 1)
{
    return [start, step](int row, int) { return Num(start + step * row); };
}
CellFn Id(IdFn f)
{
    return [f](int row, int) { return Num(f(row)); };
}
// The IDs of a list in turn.
CellFn Cycle(std::vector<int64_t> ids)
{
    return [ids](int row, int) { return Num(ids[static_cast<size_t>(row) % ids.size()]); };
}
// 1 + (row mod n): one of the first n IDs of a table numbered from 1.
CellFn OneOf(int n, int64_t first = 1)
{
    return [n, first](int row, int) { return Num(first + row % n); };
}
CellFn Name(std::string prefix)
{
    return [prefix](int row, int) { return prefix + Num(row + 1); };
}
// The listed IDs first, then next, next + 1, ..., passing over the listed ones.
IdFn ListThen(std::vector<int64_t> first, int64_t next)
{
    std::vector<int64_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    return [first, next, sorted](int row)
    {
        const size_t r = static_cast<size_t>(row);
        if (r < first.size()) return first[r];
        int64_t id = next + static_cast<int64_t>(r - first.size());
        for (const int64_t listed : sorted)
            if (listed >= next && listed <= id) ++id;
        return id;
    };
}

SCellRule R(int col, CellFn fn)
{
    return {col, col, std::move(fn)};
}
SCellRule R(int first, int last, CellFn fn)
{
    return {first, last, std::move(fn)};
}

template <class T>
std::function<std::unique_ptr<CExcelTableMng>()> Make()
{
    return [] { return std::unique_ptr<CExcelTableMng>(new T); };
}

// ---- IDs --------------------------------------------------------------------

// Items of each table (ID ranges of the item identifiers); the extra rows of the benchmark
// scale continue inside the same range.
const std::vector<int64_t> kItem0 = {kPlaceholderItemID,    440002, 442001, 442051, 460001, 470001, 480001,
                                     kKitBoostEssenceItemID};
// Equipment: Equip_0 ends where Equip_1 begins and Equip_2 to Equip_9 (one row each)
// continue above Equip_1, so that saving the index neither bridges the space between two
// files nor moves wide index tables.
const std::vector<int64_t> kEquip0 = {40001,  40002,  40003,  50001,  200001, 450001,
                                      490001, 500001, 600001, 810001, 1200001};
const std::vector<int64_t> kEquipAfter = {1200002, 1400001, 7199940, 7200001, 7300001, 8000001,  // Equip_1
                                          8000002, 8000003, 8000004, 8000005, 8000006, 8000007, 8000008, 8000009};
constexpr int kEquip1Rows = 6;
const std::vector<int64_t> kMedic = {410001, 410002};
const std::vector<int64_t> kStuff = {420001, 420002};
const std::vector<int64_t> kGem = {430001, 495001};
const std::vector<int64_t> kGhost = {570001};
constexpr int64_t kScrollItem = 490001;
constexpr int64_t kJewelrySetItem = 7199940;
constexpr int64_t kWingItem = 7200001;

constexpr int kMin = 3;      // rows of a plain table
constexpr int kEffects = 8;  // sub-effects 1 to 8
constexpr int kGroups = 3;   // effect groups 1 to 3
constexpr int kNpcs = 3;     // NPCs 1001 to 1003 (then the monster)
constexpr int64_t kFirstNpc = 1001;
constexpr int kSkills = 5;    // skills, units, attacks and damages 1 to 5
constexpr int kPacks = 3;     // drop packs 1 to 3
constexpr int kLevels = 250;  // rows of the experience curves
// The actor of each profession's figure, the one creation and select show it in (the client
// kit's professions' figures), so that the unit in the world looks the same.
constexpr std::array<int64_t, 6> kRoleActorIDs = {691, 398, 689, 690, 692, 693};

const std::array<const char*, 6> kModels = {"ManZu_ZhuJue_NvXia_Nv_001",        "HanZu_ZhuJue_WuJiang_Nan_001",
                                            "HanZu_ZhuJue_GongJianShou_Nv_001", "ManZu_ZhuJue_PaoTouShi_Nan_001",
                                            "HanZu_ZhuJue_ShuShi_Nan_001",      "HanZu_ZhuJue_MouShi_Nv_001"};
const std::array<const char*, kNpcs> kNpcNames = {"村长", "铁匠", "杂货商"};

// Entries of drop pack `row`: pack 1 nests pack 2, which nests pack 3.
std::vector<int64_t> PackEntries(int row)
{
    switch (row)
    {
        case 0:
            return {440002, 40001, 2, 410001};
        case 1:
            return {420001, 430001, 3};
        case 2:
            return {570001, 480001};
        default:
        {
            const auto& items = MinimalItems();
            const size_t n = items.size();
            return {items[static_cast<size_t>(row) % n], items[static_cast<size_t>(row + 1) % n], 3};
        }
    }
}

// A cell only the client kit's bag items and the grocer's potion fill: `sword`, `cape` or
// `potion` on their rows (a negative value: empty), else empty.
CellFn BagItemCell(IdFn id, int64_t sword, int64_t cape, int64_t potion = -1)
{
    return [id = std::move(id), sword, cape, potion](int row, int)
    {
        const int64_t item = id(row);
        if (item == kKitSwordItemID && sword >= 0) return Num(sword);
        if (item == kKitCapeItemID && cape >= 0) return Num(cape);
        if (item == kKitPotionItemID && potion >= 0) return Num(potion);
        return std::string();
    };
}

// A cell the items of the equipment window's pages fill on their rows, else the bag items' cell.
CellFn NamedItemCell(IdFn id, CellFn other, int64_t (*value)(const SKitNamedItem&))
{
    return [id, other = std::move(other), value](int row, int col)
    {
        for (const SKitNamedItem& item : kKitEquipItems)
            if (id(row) == item.id) return Num(value(item));
        return other(row, col);
    };
}

// A cell the game shop's goods fill with `jade` or `ruby` on their rows; `other` elsewhere.
CellFn ShopGoodsCell(IdFn id, std::string jade, std::string ruby, CellFn other)
{
    return [id = std::move(id), jade, ruby, other](int row, int col)
    {
        const int64_t item = id(row);
        if (item == kKitJadeSwordItemID) return jade;
        if (item == kKitRubyItemID) return ruby;
        return other(row, col);
    };
}

// A cell the forge's items fill on their rows with their value; `other` elsewhere.
CellFn ForgeItemCell(IdFn id, DWORD SKitForgeItem::*value, CellFn other)
{
    return [id = std::move(id), value, other = std::move(other)](int row, int col)
    {
        for (const SKitForgeItem& item : kKitForgeItems)
            if (id(row) == item.id) return Num(item.*value);
        return other(row, col);
    };
}

// The refining group (column 90) of the sword and the ruby; empty for the others.
CellFn RefineGroupCell(IdFn id)
{
    return [id = std::move(id)](int row, int)
    {
        const int64_t item = id(row);
        return item == kKitSwordItemID || item == kKitRubyItemID ? Num(kKitRefineGroup) : std::string();
    };
}

// The columns an item row fills, in every item table.
std::vector<SCellRule> ItemCells(IdFn id)
{
    return {
        R(1, Id(id)),
        R(2, NamedItemCell(
                 id,
                 ShopGoodsCell(id, Num(kKitJadeSwordNameText), Num(kKitRubyNameText),
                               ForgeItemCell(id, &SKitForgeItem::nameText,
                                             BagItemCell(id, kKitSwordNameText, kKitCapeNameText, kKitPotionNameText))),
                 [](const SKitNamedItem& i) -> int64_t { return i.nameText; })),  // name text
        R(16, ShopGoodsCell(id, Num(kKitJadeSwordSockets), "0", Val(0))),         // gem sockets
        R(18, Val(100)),                                                          // wear
        R(19, NamedItemCell(id,
                            ShopGoodsCell(id, Num(kKitJadeSwordItemShape), Num(kKitRubyItemShape),
                                          ForgeItemCell(id, &SKitForgeItem::shape,
                                                        BagItemCell(id, kKitSwordItemShape, kKitCapeItemShape,
                                                                    kKitPotionItemShape))),
                            [](const SKitNamedItem& i) -> int64_t { return i.shape; })),  // item shape
        R(22, RealVal(100.0)),                                                            // repair intensity
        // The bag items, the jade sword, the fine sword and the pages' items but the essence do not stack (0 or
        // empty: they would).
        R(27, NamedItemCell(
                  id, ShopGoodsCell(id, "1", "", ForgeItemCell(id, &SKitForgeItem::unstacked, BagItemCell(id, 1, 1))),
                  [](const SKitNamedItem& i) -> int64_t { return i.stacks ? 0 : 1; })),
        R(31, BagItemCell(id, kKitSwordPrice, -1, kKitPotionPrice)),  // price
        R(33, BagItemCell(id, -1, -1, kKitPotionStack)),              // potions a cell holds
        R(15, BagItemCell(id, -1, -1, 1)),                            // the potion cools down for a second after a use
        R(46, BagItemCell(id, 1, 1, 1)),                              // they go into the depot
        R(34, Val(0)),                                                // not used on pick-up
        R(56, OneOf(kEffects)), R(57, Val(5)),                        // effect slot 0: sub-effect and value
        R(72, OneOf(kGroups)),                                        // effect group of position 0
        R(88, [](int row, int) { return Num(row % 3); }), R(90, RefineGroupCell(id)),  // refining group
        R(91, NamedItemCell(
                  id, [](int, int) { return std::string(); },
                  [](const SKitNamedItem& i) -> int64_t { return i.decomposeClass; }))};
}

// Flag cells of the skill rows hold 0 or 1 (an empty flag cell would set its bit).
CellFn Flag()
{
    return [](int row, int col) { return Num((row + col) % 2); };
}
}  // namespace

int64_t ItemTableID(int row)
{
    return ListThen(kItem0, 443000)(row);
}

const std::vector<int64_t>& MinimalItems()
{
    static const std::vector<int64_t> all = []
    {
        std::vector<int64_t> v;
        for (const auto* list : {&kItem0, &kEquip0, &kEquipAfter, &kMedic, &kStuff, &kGem, &kGhost})
            v.insert(v.end(), list->begin(), list->end());
        return v;
    }();
    return all;
}

namespace
{
// The descriptions in the making, filled by four functions (one function describing every
// table took the compiler far longer than four).
struct SKitTables
{
    bool big = false;
    std::vector<STableDesc> t;

    // Rows of a table: its minimal count, or the benchmark's.
    int n(int minimal, int benchmark = 200) const { return big ? benchmark : minimal; }

    void add(std::string name, int rows, std::function<std::unique_ptr<CExcelTableMng>()> make,
             std::vector<SCellRule> cells, EHeader header = EHeader::Named)
    {
        STableDesc d;
        d.files = {{name, rows}};
        d.name = std::move(name);
        d.header = header;
        d.cells = std::move(cells);
        d.make = std::move(make);
        t.push_back(std::move(d));
    }

    // Tables whose only content is an ID column 0 numbered from 1.
    void plain(std::string name, std::function<std::unique_ptr<CExcelTableMng>()> make)
    {
        add(std::move(name), n(kMin), std::move(make), {R(0, Seq(1))});
    }

    void skill(std::string name, int columns, std::function<std::unique_ptr<CExcelTableMng>()> make,
               std::vector<SCellRule> cells, int rows)
    {
        STableDesc d;
        d.files = {{name, rows}};
        d.name = std::move(name);
        d.skill = true;
        d.columns = columns;
        d.cells = std::move(cells);
        d.make = std::move(make);
        t.push_back(std::move(d));
    }
};

// ---- skills: damage, attack, unit, skill, then the two side tables --------------------
void SkillTables(SKitTables& k)
{
    // The minimal kit adds the plain attack's rows after the numbered ones.
    const int skills = k.n(kSkills + 1, 1000);
    const int attackRow = k.big ? -1 : kSkills;
    auto attack = [attackRow](CellFn other, std::string value)
    { return [other, value, attackRow](int row, int col) { return row == attackRow ? value : other(row, col); }; };
    // The plain attack's target flags: enemy players, summons and monsters only.
    auto attackFlags = [attackRow](int row, int col)
    {
        if (row != attackRow) return Flag()(row, col);
        return std::string(col == 5 || col == 8 || col == 11 ? "1" : "0");
    };
    k.skill("newskilldamage_001", CKVNewSkillDamage::TEXT_COLUMNS, Make<CKVNewSkillDamageMng>(),
            {R(0, Seq(1)), R(1, Seq(10)), R(2, Val(0)), R(3, Val(-1)), R(4, 6, Val(0)), R(7, RealVal(0.5)),
             R(8, 16, Flag()), R(17, OneOf(256, 0)), R(18, Val(1)), R(19, Val(0)), R(20, Val(1)), R(21, RealVal(3.0)),
             R(22, RealVal(0.0)), R(23, OneOf(kEffects)), R(24, Val(10)), R(25, Val(0))},
            skills);
    k.skill("newskillattack_001", CKVNewSkillAttack::TEXT_COLUMNS, Make<CKVNewSkillAttackMng>(),
            {R(0, Seq(1)),
             R(1, Seq(1)),
             R(2, RealVal(1.5)),
             R(3, Val(1)),
             R(4, 5, RealVal(2.0)),
             R(6, Val(0)),
             R(7, RealVal(0.25)),
             R(8, RealVal(-1.0)),
             R(9, Val(0)),
             R(10, Val(0)),
             R(11, Val(0)),
             R(12, RealVal(0.0)),
             R(13, Val(0)),
             R(14, RealVal(0.0)),
             R(15, Val(0)),
             R(16, attack(RealVal(10.0), Real(0.0))),
             R(17, 18, RealVal(0.0)),
             R(19, Val(0)),
             R(20, RealVal(0.0)),
             R(21, 32, Flag()),
             R(33, Seq(1)),
             R(34, RealVal(1.0))},
            skills);
    k.skill("newskillunit_001", CKVNewSkillUnit::TEXT_COLUMNS, Make<CKVNewSkillUnitMng>(),
            {R(0, Seq(1)), R(1, attack(Val(kKitSkillIconID), Num(kKitAttackIconID))),
             R(2, attack(Val(kKitSkillGreyIconID), Num(kKitAttackGreyIconID))),
             R(3, attack(Val(kKitSkillIconID), Num(kKitAttackIconID))),
             R(4, attack(Val(kKitSkillNameText), Num(kKitAttackNameText))), R(5, 6, Val(0)),
             R(7, attack(Val(kKitSkillIconID), Num(kKitAttackIconID))), R(8, Val(-1)), R(9, Seq(1)), R(19, Val(0))},
            skills);
    k.skill(
        "newskill_001", CKVNewSkill::TEXT_COLUMNS, Make<CKVNewSkillMng>(),
        {R(0, attack(Seq(1), Num(kKitAttackSkillID))), R(1, Val(0)), R(2, Val(-1)), R(3, Val(1)), R(4, 15, attackFlags),
         R(16, Val(0)), R(17, Seq(1)), R(18, attack(RealVal(1.0), Real(0.0))), R(19, Seq(1)), R(20, RealVal(2.0))},
        skills);
    k.skill("poison", 6, Make<CPoisonTable>(),
            {R(0, Seq(0)), R(1, 4, [](int row, int col) { return Real(0.5 * (row % 4 + col)); }), R(5, Val(1))},
            k.n(kMin, 1000));
    k.skill("Skill_Limit", 2, Make<CEffectLimitSkillTable>(),
            {R(0, OneOf(kSkills)), R(1, [](int row, int) { return Num(row % 2 ? 1 + row % kSkills : -1); })},
            k.n(kMin, 1000));
}

// The data tables, in the server's load order.
void DataTables(SKitTables& k)
{
    k.add("StoreBoxGoods", k.n(7, 210), Make<CStoreBoxGoodsExc>(),
          {R(0, [](int row, int) { return Num(1 + row / 30); }),  // goods level 1 to 7, rows consecutive
           R(1, Cycle(MinimalItems())), R(2, Val(100)), R(3, Val(50))});
    k.add("StoreBox", k.n(2), Make<CStoreBoxExc>(), {R(0, Seq(1)), R(1, Cycle({442001, 442051})), R(2, OneOf(7))});
    k.add("StoreKeyBox", k.n(2), Make<CStoreKeyBoxExc>(),
          {R(0, Seq(1)), R(1, Cycle({442001, 442051})), R(2, Val(440002))});
    k.add("StoneProOddsExc", k.n(kMin), Make<CStoneProOddsExc>(), {R(0, Seq(1)), R(1, 3, Val(100))});
    // The one-handed weapons' refine levels 0-2, the ruby the first stone of each.
    k.add("StoneCondition", k.n(kKitRefineLevels), Make<CStoneConditionExc>(),
          {R(0, Val(kKitRefineKind)), R(1, Seq(0)), R(2, Val(kKitRefineOdds)), R(3, Val(kKitRefineFee)),
           R(4, Val(kKitRubyItemID)), R(5, Val(kKitRubyRefineOdds))});
    k.add("StoneLevelDamage", k.n(kMin), Make<CStoneLevelDamage>(), {R(0, Seq(1)), R(1, Seq(10, 10))});
    k.plain("Ghost_Gem", Make<CGhostGemTable>());
    k.add("Ghost_Pot", k.n(1), Make<CGhostPotTable>(),
          {R(0, Id(ListThen(kGhost, 570100))), R(1, [](int row, int) { return Num(row % 5); }), R(2, Val(1)),
           R(3, Val(10)), R(4, Val(0))});
    // The first reward task and the first sort task are those of group 1, with their names; the
    // reward task asks for ten of the kit's monsters killed, three times a day, for 500
    // experience and 200 money.
    const auto first = [](int64_t value)
    { return [value](int row, int) { return row == 0 ? Num(value) : std::string(); }; };
    k.add("Reward_Task_1", k.n(kMin), Make<CRewardTaskTable>(),
          {R(0, Seq(1)), R(1, Val(1)), R(2, Val(10)), R(5, first(kKitRewardTaskNameText)), R(10, first(kKitMonsterID)),
           R(11, first(0)), R(12, first(10)), R(23, first(500)), R(26, first(200)), R(32, first(1)), R(33, first(3))});
    // The first sort task's prizes: 500 experience, 200 money and 10 prestige at the first rank,
    // a tenth less at each rank below (the prize table's factors of ranks 1 to 10). Its ids follow
    // the reward tasks', so that a task id names one task.
    k.add("Sort_Task_1", k.n(kMin), Make<CSortTaskTable>(),
          {R(0, Seq(kKitFirstSortTask)), R(1, first(1)), R(2, first(kKitSortTaskNameText)), R(9, first(200)),
           R(10, first(500)), R(11, first(10))});
    const auto rankFactor = [](int row, int) { return Real((10 - row) / 10.0); };
    k.add("Sort_Task_Prize", k.n(10), Make<CSortTaskPrizeTable>(),
          {R(0, Seq(1)), R(1, rankFactor), R(2, rankFactor), R(3, rankFactor)});
    k.add("Effect_Group", k.n(kGroups), Make<CEffectGroupTable>(),
          {R(0, Seq(1)), R(1, OneOf(kEffects)), R(2, Val(10)),
           R(3, [](int row, int) { return Num(1 + (row + 1) % kEffects); }), R(4, Val(20))});
    k.add("Prestige_Level", k.n(8), Make<CPrestigeLevelTable>(),
          {R(0, Seq(0)), R(1, Seq(0, 1000)), R(2, Seq(0)), R(3, 5, Val(0))});
    k.add("Summon_Index", k.n(kNpcs), Make<CSummonIndexTable>(), {R(0, Seq(kFirstNpc)), R(1, Name("召唤兽"))});
    k.plain("MineInfo", Make<CMineInfoTable>());
    k.plain("MineTrait", Make<CMineTraitTable>());
    // The arena maps (at the benchmark's scale the two again and again): id, name, kind, the scene their size is read
    // from, each mode's five columns from 7 (name, description, least teams, most teams, most seats), the preview
    // (none) and the remark; the other columns -1.
    const auto arena = [](auto field)
    {
        return [field](int row, int)
        { return Num(field(kKitArenaMaps[static_cast<size_t>(row) % std::size(kKitArenaMaps)])); };
    };
    std::vector<SCellRule> arenaCells = {R(0, Seq(1)),
                                         R(1, arena([](const SKitArenaMap& m) { return m.nameText; })),
                                         R(2, arena([](const SKitArenaMap& m) { return m.kindText; })),
                                         R(3, Val(1)),
                                         R(47, Val(-1)),
                                         R(48, arena([](const SKitArenaMap& m) { return m.remarkText; }))};
    for (int mode = 0; mode < 2; ++mode)
    {
        const int at = 7 + 5 * mode;
        const auto modeOf = [mode](const SKitArenaMap& m) { return m.modes[mode]; };
        arenaCells.push_back(R(at, arena([modeOf](const SKitArenaMap& m) { return modeOf(m).nameText; })));
        arenaCells.push_back(R(at + 1, arena([modeOf](const SKitArenaMap& m) { return modeOf(m).descText; })));
        arenaCells.push_back(R(at + 2, arena([modeOf](const SKitArenaMap& m) { return modeOf(m).leastTeams; })));
        arenaCells.push_back(R(at + 3, arena([modeOf](const SKitArenaMap& m) { return modeOf(m).mostTeams; })));
        arenaCells.push_back(R(at + 4, arena([modeOf](const SKitArenaMap& m) { return modeOf(m).mostSeats; })));
    }
    static_assert(kKitArenaMaps[0].id == 1 && kKitArenaMaps[1].id == 2, "the maps' ids are their rows' numbers");
    k.add("AthleticsSceneData", k.n(static_cast<int>(std::size(kKitArenaMaps))), Make<CCompetitionSceneData>(),
          arenaCells);
    // The game shop's two goods, on its first page.
    k.add("PropSaleSysData", k.n(2), Make<CPropSaleSysData>(),
          {R(0, Seq(1)), R(1, Cycle({kKitJadeSwordItemID, kKitRubyItemID})), R(2, Val(1)),
           R(3, Cycle({kKitJadeSwordPoints, kKitRubyPoints})), R(4, Cycle({kKitJadeSwordBonus, kKitRubyBonus})),
           R(13, Val(0))});
    k.plain("PromotionGiftData", Make<CPromotionGiftSysData>());
    k.plain("SuitItemInfo", Make<CSuitItemInfoTable>());
    k.add("StaticSkillTable", k.n(kMin), Make<CStaticSkillTable>(), {R(0, Seq(1))});
    k.plain("SoldierSoulSuitTable", Make<CSoldierSoulSuitTable>());
    k.plain("SoldierSoulMainEffect", Make<CSoldierSoulMainEffectTable>());
    k.plain("SoldierSoulEffectLevelUpTable", Make<CSoldierSoulEffectLevelUpTable>());
    // The kit soul's trait at levels 1-15: each needs 20 experience more than the last, for 10 gold.
    k.add("SoldierSoulLevelupTable", k.n(kKitSoulTopLevel), Make<CSoldierSoulLevelupTable>(),
          {R(0, Seq(1)), R(1, Seq(1)), R(2, Val(GetSoldierSoulTraitByID(static_cast<int>(kKitSoulItemID)))),
           R(3, Seq(kKitSoulExpPerLevel, kKitSoulExpPerLevel)), R(4, Val(kKitSoulGoldPerLevel))});
    k.plain("JingLianJingJie", Make<CJingLianJingJieTable>());
    k.plain("ExceltexttableBoxdiaoluo", Make<CExceltexttableBoxdiaoluo>());
    k.plain("GetAwardBagTable", Make<CGetAwardBagTable>());
    k.add("Skillmaxlevel_Table", k.n(kMin), Make<CExcelSkillMaxLevel>(), {R(0, Seq(1)), R(1, Val(25))});
    k.plain("SoldExchanger", Make<CExcelSoldExchanger>());
    // Only the first row names the wing item; the others name none.
    k.add("ChibangEffect", k.n(1), Make<CExcelChiBangEffect>(),
          {R(0, Seq(1)), R(1, [](int row, int) { return Num(row == 0 ? kWingItem : -1); }), R(2, OneOf(kEffects)),
           R(3, Val(0))});
    k.plain("ChiBangUpGrade", Make<CExcelChiBangUpGrade>());
    k.plain("XingHunUpdateTable", Make<CXingHunUpdateTable>());
    k.plain("XingPanDataTable", Make<CXingPanDataTable>());
    // Copy scenes of the base scenes 1 to 3 of "Scene.idx": team size 1, half an hour.
    k.add("CopyScenen", k.n(kMin), Make<CCopySceneDataTable>(),
          {R(0, Seq(1)), R(1, OneOf(3)), R(3, Val(1)), R(4, Val(1800))});
    k.add("SkillStudy", k.n(kMin), Make<CSkillStudyTable>(), {R(0, Seq(1)), R(1, OneOf(kSkills)), R(2, Val(1))});
    k.add("JiangHunUpdateLevel", k.n(kMin), Make<CJiangHunUpdateLevelDataTable>(), {R(0, Seq(1)), R(1, Seq(1))});
    k.add("UniteItem", k.n(kMin), Make<CUniteItemDataTable>(), {R(0, Cycle(MinimalItems())), R(1, Val(2))});
    // Activity 1 runs from 2020 to 2037 and gives five rubies for a progress of 100 (reward 1).
    const auto activity = [](std::string value, CellFn other)
    { return [value, other](int row, int col) { return row == 0 ? value : other(row, col); }; };
    const CellFn none = [](int, int) { return std::string(); };
    k.add("ActivityContent", k.n(kMin), Make<CActivityContentTable>(),
          {R(0, Seq(1)), R(1, activity("1", none)), R(2, activity("1", none)), R(3, activity("100", none)),
           R(4, activity(Num(kKitRubyItemID), none)), R(5, activity("5", none)), R(6, 11, activity("-1", none)),
           R(12, activity(Num(kKitActivityText), none)), R(14, activity("0", none)), R(15, activity("-1", none)),
           R(16, activity("65535", none))});
    k.add("ActivitySummary", k.n(kMin), Make<CActivitySummaryTable>(),
          {R(0, Seq(1)), R(1, Seq(1)), R(2, activity("2020-1-1 00:00:00", Name("活动"))),
           R(3, activity("2037-12-31 23:59:59", Name("活动"))), R(4, activity(Num(kKitActivityButtonText), none)),
           R(5, activity("1", none))});
    // Only the first row names the soldier-soul set item.
    k.add("Equip_JewelrySet", k.n(1), Make<CJewelrySetsTable>(),
          {R(0, Seq(kJewelrySetItem)), R(1, Val(1)), R(2, 6, [](int, int col) { return Num(col); })});
    k.add("JewelrySetsEffect", k.n(kMin), Make<CJewelrySetsEffectTable>(), {R(0, Seq(1))});
    k.plain("Compound_Material", Make<CForgeMaterialTable>());
    k.plain("Compound_Smithing", Make<CForgeSmithingTable>());
    k.plain("Compound_Special", Make<CForgeSpecialTable>());
}

// Item tables and drop packs.
void ItemTables(SKitTables& k)
{
    const int equip0 = k.n(static_cast<int>(kEquip0.size()), 5000);
    k.add("item_0", k.n(static_cast<int>(kItem0.size()), 5000), Make<CItemAttribTable>(), ItemCells(ItemTableID));
    {
        STableDesc d;
        d.name = "Equip_0";
        d.files.push_back({"Equip_0", equip0});
        d.files.push_back({"Equip_1", kEquip1Rows});
        for (int k = 2; k < 10; ++k) d.files.push_back({"Equip_" + Num(k), 1});
        d.cells = ItemCells(
            [equip0](int row) -> int64_t
            {
                const int first = static_cast<int>(kEquip0.size());
                if (row < first) return kEquip0[static_cast<size_t>(row)];
                if (row < equip0) return 100000 + (row - first);
                return kEquipAfter[static_cast<size_t>(row - equip0)];
            });
        d.make = Make<CItemAttribTable>();
        k.t.push_back(std::move(d));
    }
    k.add("Medic_0", k.n(2), Make<CItemAttribTable>(), ItemCells(ListThen(kMedic, 410100)));
    k.add("Stuff_0", k.n(2), Make<CItemAttribTable>(), ItemCells(ListThen(kStuff, 420100)));
    k.add("Gem_0", k.n(2), Make<CItemAttribTable>(), ItemCells(ListThen(kGem, 430100)));
    k.add("Ghost_0", k.n(1), Make<CItemAttribTable>(), ItemCells(ListThen(kGhost, 570100)));
    k.add("DropItemGroup_001", k.n(kPacks), Make<CDropItemGroupTable>(),
          {R(1, Seq(1)), R(3, [](int row, int) { return Num(static_cast<int64_t>(PackEntries(row).size())); }),
           R(4, 23,
             [](int row, int col)
             {
                 const auto e = PackEntries(row);
                 const size_t k = static_cast<size_t>(col - 4);
                 return k < e.size() ? Num(e[k]) : std::string();
             })});
}

// Effects, characters, NPCs.
void CharacterTables(SKitTables& k)
{
    const int npcs = k.n(kNpcs + 3, 2000);
    const int effects = k.n(kEffects, 2000);
    k.add("SubEffect_001", effects, Make<CSubEffectTable>(),
          {R(0, Seq(1)), R(1, [](int row, int) { return Num(row % 3); }), R(5, Val(1))});
    k.add("EffectTooltips", k.n(kEffects), Make<CEffectTooltipsTable>(), {R(0, Seq(1)), R(3, Val(1))});
    // The horse: on it every profession keeps its figure's actor and sits on the kit's one figure; it makes no
    // riding sounds.
    k.add("RideItemExtraAttrib", k.n(1), Make<CRideItemExtraAttribTable>(),
          {R(0, [](int row, int) { return Num(row == 0 ? int64_t{kKitHorseItemID} : row); }),
           R(1, 6, [](int, int col) { return Num(kRoleActorIDs[static_cast<size_t>(col - 1)]); }),
           R(7, 12, Val(kKitFigureID)), R(25, Val(1))});
    k.add("Role_Attrib", k.n(static_cast<int>(kModels.size())), Make<CPlayerTable>(),
          {R(0, [](int row, int)
             { return row < 6 ? std::string(kModels[static_cast<size_t>(row)]) : "Role_" + Num(row); }),
           R(6, Seq(0)),
           R(9, [](int row, int) { return Num(kRoleActorIDs[static_cast<size_t>(row) % kRoleActorIDs.size()]); }),
           R(10, 13, Val(10)), R(22, Val(100)), R(35, 36, Val(50)),
           // The profession names no skills of its own (columns 39-59, the skill window's rows):
           // the numbered skills' ids are no skills to the client.
           R(39, 59, Val(-1)), R(60, Val(k.big ? -1 : int64_t{kKitAttackSkillID})), R(61, 63, Val(-1)), R(66, Seq(0)),
           R(70, 74, Val(5))});
    // The NPCs, then the monster: its name text, actor, level and boss frame (none); then the
    // grocer with its name text and actor, and the herald with its name text and the grocer's
    // actor; all with 100 HP.
    const CellFn none = [](int, int) { return std::string(); };
    auto monster = [](CellFn npc, int64_t value)
    { return [npc, value](int row, int col) { return row == kNpcs ? Num(value) : npc(row, col); }; };
    auto grocerOr = [](CellFn other, int64_t value)
    { return [other, value](int row, int col) { return row == kNpcs + 1 ? Num(value) : other(row, col); }; };
    auto heraldOr = [](CellFn other, int64_t value)
    { return [other, value](int row, int col) { return row == kNpcs + 2 ? Num(value) : other(row, col); }; };
    k.add("NPC_NPC_YiBan", npcs, Make<CNpcTable>(),
          {R(0, heraldOr(grocerOr(monster(Seq(kFirstNpc), kKitMonsterID), kKitGrocerID), kKitHeraldID)),
           R(1, [](int row, int)
             { return row < kNpcs ? std::string(kNpcNames[static_cast<size_t>(row)]) : "NPC_" + Num(row); }),
           R(2, heraldOr(grocerOr(monster(none, kKitMonsterNameText), kKitGrocerNameText), kKitHeraldNameText)),
           R(8, heraldOr(grocerOr(monster(none, kKitMonsterActorID), kKitGrocerActorID), kKitGrocerActorID)),
           R(9, monster(none, kKitMonsterLevel)), R(15, RealVal(kKitMonsterHP)), R(46, OneOf(kSkills)), R(47, Val(1)),
           R(94, monster(none, -1))});
    // The grocer's two goods, the potion and the sword; then the NPCs' in turn.
    k.add("SellItems", k.n(2 * kNpcs + 2), Make<CNpcSellItemsTable>(),
          {R(0, [](int row, int col) { return row < 2 ? Num(kKitGrocerID) : OneOf(kNpcs, kFirstNpc)(row - 2, col); }),
           R(2,
             [cycle = Cycle(MinimalItems())](int row, int col)
             {
                 if (row >= 2) return cycle(row - 2, col);
                 return Num(row == 0 ? int64_t{kKitPotionItemID} : int64_t{kKitSwordItemID});
             }),
           // The grocer's goods cost money, the others a point each.
           R(19, RealVal(1.0)), R(20, Val(0)), R(25, [](int row, int) { return Num(row < 2 ? 0 : 1); })});
    k.add("StallItems", k.n(kNpcs), Make<CStallItemsTable>(), {R(0, Id(ItemTableID)), R(1, OneOf(kNpcs, kFirstNpc))});
    k.add("NpcTalkPara", k.n(kNpcs), Make<CNpcTalkParaTable>(), {R(0, Seq(kFirstNpc)), R(1, Val(1))});
    k.add("SkillAttackID2FigureAttackID", k.n(kSkills), Make<CSkillAttackID2FigureAttackID>(),
          {R(0, Seq(1)), R(1, Seq(1))});
    k.add("NpcTalkInquiry", k.n(kNpcs), Make<CNpcTalkInquiryTable>(), {R(0, Seq(kFirstNpc))});
    k.add("ExpressionIcon", k.n(kMin), Make<CExpressionIconTable>(), {R(0, Seq(1)), R(5, Name("微笑"))});
    k.add("statelist", k.n(4), Make<CStateListTable>(), {R(0, Seq(0)), R(1, Val(0)), R(2, Name("状态"))});
    k.add("experience", kLevels, Make<CExpTable>(),
          {R(0, [](int row, int) { return Num(10 * int64_t{row + 1} * (row + 1) * (row + 1) * (row + 1)); }),
           R(1, Seq(60, 60))},
          EHeader::None);
    k.add("Chat_Gfx_Icon", k.n(kMin), Make<CChatGfxIconTable>(), {R(0, Seq(1))});
    k.plain("Chat_Action_Words", Make<CChatActionWordsTable>());
    k.add("NPC_Effect", k.n(kMin), Make<CNPCEffectTable>(), {R(0, Seq(0)), R(9, Val(0))}, EHeader::Blank);
    k.add("QBHousecarlSymbolSystem", k.n(kNpcs), Make<CHousecarlSymbolSystem>(),
          {R(0, Seq(kFirstNpc)), R(1, Name("符文"))});
    k.add("QBHousecarlExp", kLevels, Make<CHousecarlExp>(),
          {R(0, [](int row, int) { return Num(5 * int64_t{row + 1} * (row + 1) * (row + 1)); }), R(1, Val(0))},
          EHeader::None);
    k.add("HCCompound", k.n(kMin), Make<CHCCompound>(), {R(0, Seq(1)), R(1, Seq(1))}, EHeader::Blank);
    k.plain("Equipupdate", Make<CEquipupdateTable>());
    k.plain("Transfer", Make<CTransferTable>());
    k.add("LetteryItemsTable", k.n(5), Make<CLetteryItemsTable>(),
          {R(0, Id(ItemTableID)), R(1, [](int row, int) { return Num(row % 5); }), R(2, Val(10))});
    k.plain("Prist_Effect", Make<CPrestigeEffectTable>());
    // Three jade swords make a fine sword (columns 1-5 empty: a one-piece recipe).
    k.add("EquipUpdate_1", k.n(1), Make<CEquipupdateExTable>(),
          {R(0, Val(kKitJadeSwordItemID)), R(1, 5, Val(-1)), R(6, Val(kKitFineSwordItemID))});
    k.plain("HaveBesetLimit", Make<CHaveBesetLimitExTable>());
    k.plain("EquipUpdate_2", Make<CRingSuitUpTable>());
    k.add("CheckItems", k.n(kMin), Make<CCheckItemsTable>(), {R(0, Id(ItemTableID))});
    // Only the first row names the scroll item.
    k.add("ScrollConsolidate", k.n(1), Make<CScrollConsolidateTable>(),
          {R(0, Seq(kScrollItem)), R(3, Val(0)), R(4, Val(1)), R(6, OneOf(kEffects)), R(7, Val(0))});
    k.add("Effect_GroupEx", k.n(kGroups), Make<CEffectGroupExTable>(),
          {R(0, Seq(1)), R(1, OneOf(kEffects)), R(2, Val(5)), R(3, Val(10)), R(4, Val(-1))});
    k.plain("ScrollExperience", Make<CScrollExperienceTable>());
    k.plain("ScrollCP", Make<CScrollCPTable>());
    k.plain("Compound_SpecialEx", Make<CStilettoTable>());
    k.plain("Compound_Book", Make<CCompoundBookTable>());
    k.plain("AttrExForSkill", Make<CAttrExForSkillTable>());
    k.plain("teamsystem", Make<CTeamSystemTable>());
    k.plain("fabaoexp", Make<CFaBaoExpTable>());
}
}  // namespace

std::vector<STableDesc> DescribeTables(EKitScale scale)
{
    SKitTables k;
    k.big = scale == EKitScale::Benchmark;
    SkillTables(k);
    DataTables(k);
    ItemTables(k);
    CharacterTables(k);
    return std::move(k.t);
}
}  // namespace datakit::detail
