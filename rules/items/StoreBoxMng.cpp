#include "rules/items/StoreBoxMng.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/hirelings/ItemHirelInfo.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/items/KVFunc_StoreBox.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"

namespace
{
constexpr int kStoreBoxWearAttr = 25;

bool StoreBoxLevelOk(int level)
{
    return level >= 0 && level < CStoreBoxMng::LEVEL_COUNT;
}

// The local time's minute stamp parts; false when the time cannot be read.
bool StoreBoxLocalTime(time_t t, std::tm& out)
{
    return plat::LocalTime(t, &out) != nullptr;
}

int StoreBoxDayStamp(const std::tm& tm)
{
    return tm.tm_yday + 365 * tm.tm_year;
}
}  // namespace

CStoreBoxMng* CStoreBoxMng::gm_pStoreBoxMng = nullptr;

CStoreBoxMng::CStoreBoxMng()
{
    gm_pStoreBoxMng = this;
}

CStoreBoxMng::~CStoreBoxMng()
{
    if (gm_pStoreBoxMng == this) gm_pStoreBoxMng = nullptr;
}

CStoreBoxMng* CStoreBoxMng::SetNewStoreBoxMng(CStoreBoxMng* mng)
{
    CStoreBoxMng* previous = gm_pStoreBoxMng;
    gm_pStoreBoxMng = mng;
    return previous;
}

int CStoreBoxMng::CaltValueByTime(time_t t)
{
    std::tm tm{};
    if (!StoreBoxLocalTime(t, tm)) return 0;
    return tm.tm_min + 60 * (tm.tm_hour + 24 * StoreBoxDayStamp(tm));
}

WORD CStoreBoxMng::ChatLvByGoodsLv(int goodsLv)
{
    switch (goodsLv)
    {
        case 5:
            return 14;
        case 6:
            return 15;
        case 7:
            return 16;
        default:
            return 0;
    }
}

CStoreBoxMng::CPlayerItem* CStoreBoxMng::Box(int level, int index)
{
    if (!StoreBoxLevelOk(level) || index < 0) return nullptr;
    auto& boxes = m_Boxes[level];
    return static_cast<size_t>(index) < boxes.size() ? &boxes[static_cast<size_t>(index)] : nullptr;
}

const CStoreBoxMng::CPlayerItem* CStoreBoxMng::GetBox(int level, int index) const
{
    return const_cast<CStoreBoxMng*>(this)->Box(level, index);
}

const CStoreBoxMng::SGoodsLevel* CStoreBoxMng::GetGoodsLevel(int level) const
{
    return StoreBoxLevelOk(level) ? &m_Goods[level] : nullptr;
}

void CStoreBoxMng::Reset()
{
    for (int level = 0; level < LEVEL_COUNT; ++level)
    {
        m_Boxes[level].assign(BOX_COUNT, CPlayerItem());
        for (CPlayerItem& box : m_Boxes[level]) box.Goods.vecValue.assign(SHOWN_GOODS, 0);
        m_Goods[level].Goods.assign(BOX_COUNT, SGoods());
    }
    m_nLogicToggle = 1;
    m_nClearTime = 0;
    m_nDayLength = 0;
}

void CStoreBoxMng::OnLogic()
{
    switch (m_nState)
    {
        case 0:
            Reset();
            m_nState = 1;
            m_nLogicToggle = 1;
            m_tShoutStart = static_cast<int64_t>(plat::Time());
            IsCanCaltTime(0);
            break;
        case 1:
            if (InitTable()) m_nState = 2;
            break;
        case 2:
            if (InitAllItem()) m_nState = 3;
            break;
        case 3:
            m_tNow = static_cast<int64_t>(plat::Time());
            IsCanCaltTime(3);
            if (m_nLogicToggle)
            {
                MainLogic();
                ClearAllPlayerTodayStoreBoxNum();
                m_nLogicToggle = 0;
            }
            else
            {
                if (IsCanShout()) m_tShoutStart = m_tNow;
                m_nLogicToggle = 1;
            }
            break;
        default:
            break;
    }
}

bool CStoreBoxMng::InitTable()
{
    const int lines = GetStoreBoxGoodsMaxLine();
    if (lines <= 1) return false;
    // Read into copies first: a table that would be written out of bounds changes nothing.
    SGoodsLevel levels[LEVEL_COUNT];
    for (SGoodsLevel& level : levels) level.Goods.assign(BOX_COUNT, SGoods());
    int32_t sumA = 0;
    int32_t sumB = 0;
    int previous = 0;
    int index = 0;
    int maxLevel = 0;
    for (int line = lines - 1; line >= 0; --line)
    {
        int level = 0, excelID = 0, oddsA = 0, oddsB = 0;
        GetStoreBoxGoods(line, level, excelID, oddsA, oddsB);
        if (line == lines - 1) maxLevel = level;
        if (level != previous && previous != 0)
        {
            levels[previous].nTotalB = sumB;
            levels[previous].nTotalA = sumA;
            index = 0;
        }
        sumA = static_cast<int32_t>(static_cast<uint32_t>(sumA) + static_cast<uint32_t>(oddsA));
        sumB = static_cast<int32_t>(static_cast<uint32_t>(sumB) + static_cast<uint32_t>(oddsB));
        if (!StoreBoxLevelOk(level) || index >= BOX_COUNT)
        {
            OutputError(0xE0010000u, "StoreBoxMng", __LINE__,
                        "StoreBoxGoods表第<%d>行无效：物品等级<%d>，该等级第<%d>行", line, level, index + 1);
            return false;
        }
        levels[level].Goods[static_cast<size_t>(index)] = {excelID, sumB, sumA};
        ++index;
        previous = level;
    }
    levels[previous].nTotalB = sumB;
    levels[previous].nTotalA = sumA;
    for (int level = 0; level < LEVEL_COUNT; ++level) m_Goods[level] = levels[level];
    m_nGoodsMaxLevel = maxLevel;
    return true;
}

int CStoreBoxMng::RandIntByGoodsLv(int level, ENUM_RAND_STATUS status) const
{
    if (!StoreBoxLevelOk(level)) return -1;
    if (status == RAND_STATUS_ODDS_B) return RandomInRange(0, m_Goods[level].nTotalB);
    if (status == RAND_STATUS_ODDS_A) return RandomInRange(0, m_Goods[level].nTotalA);
    return -1;
}

int CStoreBoxMng::RandItemByInt(int level, int value, ENUM_RAND_STATUS status) const
{
    (void)level;
    for (int lv = LEVEL_COUNT - 1; lv >= 0; --lv)
    {
        const SGoodsLevel& goods = m_Goods[lv];
        const int32_t total = status == RAND_STATUS_ODDS_B ? goods.nTotalB : goods.nTotalA;
        if (!(total > value)) continue;
        for (const SGoods& entry : goods.Goods)
        {
            const int32_t sum = status == RAND_STATUS_ODDS_B ? entry.nSumB : entry.nSumA;
            if (sum > value) return entry.nExcelID;
        }
        return -1;
    }
    return -1;
}

CKVItem* CStoreBoxMng::CreateItem(int excelID)
{
    if (excelID == -1) return nullptr;
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_AD_ALL, 0, 0, 1);
    if (item) item->SetInt(kStoreBoxWearAttr, item->GetWearMax());
    return item;
}

bool CStoreBoxMng::SetStoreBox(CPlayerItem& box, int level, int index, ENUM_STOREBOX_GOODS finalState)
{
    (void)index;
    CKVItem* first = CreateItem(RandItemByInt(level, RandIntByGoodsLv(level, RAND_STATUS_ODDS_B), RAND_STATUS_ODDS_B));
    if (!first)
    {
        box.eState = STOREBOX_GOODS_FAILED;
        return false;
    }
    CKVItem* second = CreateItem(RandItemByInt(level, RandIntByGoodsLv(level, RAND_STATUS_ODDS_B), RAND_STATUS_ODDS_B));
    if (!second)
    {
        DestroyObject(first);
        box.eState = STOREBOX_GOODS_FAILED;
        return false;
    }
    box.nFirstItem = first->ID();
    box.nSecondItem = second->ID();
    if (!first->FillSTOCWholeData(box.Goods.sGoodsA) || !second->FillSTOCWholeData(box.Goods.sGoodsB))
    {
        box.eState = STOREBOX_GOODS_FAILED;
        return false;
    }
    box.Goods.vecValue.assign(SHOWN_GOODS, 0);
    for (DWORD& shown : box.Goods.vecValue)
        shown =
            static_cast<DWORD>(RandItemByInt(level, RandIntByGoodsLv(level, RAND_STATUS_ODDS_A), RAND_STATUS_ODDS_A));
    box.eState = finalState;
    return true;
}

bool CStoreBoxMng::InitAllItem()
{
    if (m_nGoodsMaxLevel < 1) return false;
    for (int level = 0; level <= m_nGoodsMaxLevel && level < LEVEL_COUNT; ++level)
        for (int index = 0; index < BOX_COUNT; ++index)
            if (CPlayerItem* box = Box(level, index)) SetStoreBox(*box, level, index, STOREBOX_GOODS_READY);
    BuildDefaultMaxItemByExcId(MAX_ITEM_EXCEL_ID);
    return true;
}

void CStoreBoxMng::MainLogic()
{
    for (int level = 0; level < LEVEL_COUNT; ++level)
    {
        const int count = static_cast<int>(m_Boxes[level].size());
        for (int index = 0; index < count; ++index)
        {
            CPlayerItem& box = m_Boxes[level][static_cast<size_t>(index)];
            if (box.eState == STOREBOX_GOODS_TAKEN || box.eState == STOREBOX_GOODS_FAILED)
                SetStoreBox(box, level, index, STOREBOX_GOODS_READY);
        }
    }
}

void CStoreBoxMng::IsCanCaltTime(int step)
{
    const time_t now = plat::Time();
    if (step == 0)
    {
        std::tm tm{};
        if (StoreBoxLocalTime(now, tm)) m_nClearTime = StoreBoxDayStamp(tm) * DAY_MINUTES - 1;
        m_nDayLength = DAY_MINUTES;
        return;
    }
    if (step == 3)
    {
        const int stamp = CaltValueByTime(now);
        if (m_nClearTime + m_nDayLength < stamp)
        {
            m_nClearTime = stamp;
            m_nDayLength = DAY_MINUTES;
        }
    }
}

void CStoreBoxMng::ClearAllPlayerTodayStoreBoxNum()
{
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
        if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos)))
            player->ClearTodayStoreBoxNum(m_nClearTime);
}

bool CStoreBoxMng::IsCanShout() const
{
    return !m_Shouts.empty() && m_tNow - m_tShoutStart > SHOUT_SECONDS;
}

STOC_CStoreBoxGoods* CStoreBoxMng::GetStoreBoxGoodsByCRId(int level, int& index, WORD& value)
{
    (void)value;
    if (!StoreBoxLevelOk(level)) return nullptr;
    auto& boxes = m_Boxes[level];
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        if (boxes[i].eState != STOREBOX_GOODS_READY) continue;
        boxes[i].eState = STOREBOX_GOODS_GIVEN;
        index = static_cast<int>(i);
        return &boxes[i].Goods;
    }
    return nullptr;
}

CKVItem* CStoreBoxMng::GetDefaultKvItemByID(int index, int level)
{
    const CPlayerItem* box = Box(level, index);
    return box ? CKVOperatorMng::GetItemByID(box->nFirstItem) : nullptr;
}

CKVItem* CStoreBoxMng::GetRandKvItemByID(int index, int level)
{
    const CPlayerItem* box = Box(level, index);
    return box ? CKVOperatorMng::GetItemByID(box->nSecondItem) : nullptr;
}

bool CStoreBoxMng::ReturnStoreBoxGoods(CKVPlayer* player, int index, int level, DWORD msgID, DWORD& itemID)
{
    (void)player;  // the operator manager ties boxes to players
    if (index == -1 || level == -1) return false;
    CPlayerItem* box = Box(level, index);
    if (!box || box->eState != STOREBOX_GOODS_GIVEN) return false;
    itemID = static_cast<DWORD>(msgID == MSG_TAKE_FIRST ? box->nFirstItem : box->nSecondItem);
    box->eState = STOREBOX_GOODS_TAKEN;
    return true;
}

bool CStoreBoxMng::SetStoreBoxGoods(int level, int index, int state)
{
    CPlayerItem* box = Box(level, index);
    if (!box) return false;
    switch (state)
    {
        case STOREBOX_GOODS_READY:
        case STOREBOX_GOODS_FAILED:
            return SetStoreBox(*box, level, index, static_cast<ENUM_STOREBOX_GOODS>(state));
        case STOREBOX_GOODS_GIVEN:
            box->eState = STOREBOX_GOODS_GIVEN;
            return true;
        case STOREBOX_GOODS_TAKEN:
            box->eState = STOREBOX_GOODS_TAKEN;
            return false;
        default:
            return false;
    }
}

CKVItem* CStoreBoxMng::GetMaxItem() const
{
    return m_nMaxItem == -1 ? nullptr : CKVOperatorMng::GetItemByID(m_nMaxItem);
}

void CStoreBoxMng::BuildDefaultMaxItemByExcId(int excelID)
{
    if (GetMaxItem()) return;
    CKVItem* item = CreateItem(excelID);
    m_nMaxItem = item ? item->ID() : -1;
}

int CStoreBoxMng::IsPlayerOpenStoreBox(CKVPlayer* player, int count)
{
    CKVItem* max = GetMaxItem();
    if (!player || !max) return 0;
    return player->TestAutoItemPutEx(max, count, nullptr, nullptr) == 1 ? 1 : 0;
}

void CStoreBoxMng::SendMsgToPlayer(CKVPlayer* player, const char16_t* text, CKVItem* item)
{
    (void)text;
    if (!player || !item) return;
    int goodsLv = -1;
    if (GetGoodsLvById(item->GetInt(3), goodsLv) == -1 || goodsLv < 4) return;
    if (m_Shouts.size() >= MAX_SHOUTS) m_Shouts.pop_front();
    SShout shout;
    shout.nGoodsLv = goodsLv;
    shout.nCRID = player->GetActorCRID();
    shout.wChatLv = ChatLvByGoodsLv(goodsLv);
    m_Shouts.push_back(shout);
}

int CStoreBoxMng::PlayerShout(CKVPlayer* player, int chatLv)
{
    if (!player || m_Shouts.empty()) return 0;
    for (auto it = m_Shouts.begin(); it != m_Shouts.end(); ++it)
    {
        if (it->nCRID != player->GetActorCRID() || it->wChatLv != chatLv) continue;
        m_Shouts.erase(it);
        player->SetShoutPayFlag(0);
        return 1;
    }
    return 0;
}

CKVItem* CStoreBoxMng::CreateHclItem(int excelID)
{
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 0, 0, 1);
    if (!item || item->GetType() != KV_TYPE_ITEM) return nullptr;
    item->SetInt(kStoreBoxWearAttr, item->GetWearMax());
    if (!item->GetItemHirelInfo()) KV_InitHousecarlItemLevel(item);
    if (!item->GetItemHirelInfo()) return item;

    // Weights of columns 2, 5, 4 and 3 and the level column 8 of the hireling's symbol row.
    int weights[4] = {0, 0, 0, 0};
    int levelBase = 0;
    const int key = GetItemTableDataInt(excelID, 13, nullptr);
    if (CExcelTableMng* table = GetExcelTextTableFromType(ETT_HOUSECARL_SYMBOL, nullptr))
    {
        const int row = table->FindLn(0, key);
        if (row >= 0)
        {
            const int cols[4] = {2, 5, 4, 3};
            for (int i = 0; i < 4; ++i) table->Get(row, cols[i], weights[i], 0);
            table->Get(row, 8, levelBase, 0);
        }
    }
    int total = weights[0] + weights[1] + weights[2] + weights[3];
    if (total < 1) total = 1;
    float level = 0.0f;
    if (GetExcelTextTableFromType(ETT_HOUSECARL_SYMBOL, nullptr))
        level = static_cast<float>(RandomInRange(1, 5) + levelBase);

    SKVItemHirelInfo info = *item->GetItemHirelInfo();
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = info.phase == 1
                        ? KV_GetHousecarlBaseValue(weights[i], total, 1, level)
                        : KV_GetHousecarlBaseValueByExcel(weights[i], total, 1, level, static_cast<int>(info.phase));
    // In the order of columns 2, 3, 5, 4.
    const float stored[4] = {static_cast<float>(values[0]), static_cast<float>(values[3]),
                             static_cast<float>(values[1]), static_cast<float>(values[2])};
    info.baseStrength = info.strength = stored[0];
    info.baseWisdom = info.wisdom = stored[1];
    info.baseConstitution = info.constitution = stored[2];
    info.baseAgility = info.agility = stored[3];
    item->SetItemHirelInfo(&info);
    return item;
}
