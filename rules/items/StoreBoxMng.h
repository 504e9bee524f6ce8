#pragma once
// CStoreBoxMng: the store boxes of a game server. It prepares 500 boxes per goods level from
// the "StoreBoxGoods" table (two real items and eleven shown goods each), hands them out and
// takes them back, refills taken boxes, resets the players' daily box counts once a day and
// keeps the queue of earned shouts. The refresh manager drives OnLogic.

#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "base/records/StoreBoxRecords.h"
#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CKVItem;
class CKVPlayer;

enum ENUM_STOREBOX_GOODS : int
{
    STOREBOX_GOODS_READY = 0,
    STOREBOX_GOODS_GIVEN = 1,
    STOREBOX_GOODS_TAKEN = 2,
    STOREBOX_GOODS_FAILED = 3,
};

// Which odds a draw follows: B for the real items, A for the shown goods.
enum ENUM_RAND_STATUS : int
{
    RAND_STATUS_ODDS_B = 0,
    RAND_STATUS_ODDS_A = 1,
};

class CStoreBoxMng
{
public:
    template <class T>
    using Alloc = kelmor::TaggedAllocator<T, "__ALLOC__STOREBOX_GOODS_MNG_H__">;

    static constexpr int LEVEL_COUNT = 8;
    static constexpr int BOX_COUNT = 500;
    static constexpr int SHOWN_GOODS = 11;
    static constexpr size_t MAX_SHOUTS = 100;
    static constexpr int DAY_MINUTES = 1440;
    static constexpr int MAX_ITEM_EXCEL_ID = 260011;
    static constexpr DWORD MSG_TAKE_FIRST = 4563;
    static constexpr int64_t SHOUT_SECONDS = 15;

    // One prepared box.
    class CPlayerItem
    {
    public:
        ENUM_STOREBOX_GOODS eState = STOREBOX_GOODS_READY;
        int32_t nFirstItem = -1;
        int32_t nSecondItem = -1;
        STOC_CStoreBoxGoods Goods;
    };
    // A goods entry: its Excel ID and the running sums of both odds up to it.
    struct SGoods
    {
        int32_t nExcelID = 0;
        int32_t nSumB = 0;
        int32_t nSumA = 0;
    };
    struct SGoodsLevel
    {
        std::vector<SGoods, Alloc<SGoods>> Goods;
        int32_t nTotalB = 0;
        int32_t nTotalA = 0;
    };
    struct SShout
    {
        std::u16string strText;
        int32_t nGoodsLv = 0;
        int32_t nCRID = -1;
        WORD wChatLv = 0;
    };

    // The new manager becomes the instance.
    CStoreBoxMng();
    // Clears the instance when it is this one.
    ~CStoreBoxMng();
    CStoreBoxMng(const CStoreBoxMng&) = delete;
    CStoreBoxMng& operator=(const CStoreBoxMng&) = delete;

    static CStoreBoxMng* GetStoreBoxMng() { return gm_pStoreBoxMng; }
    // Replaces the instance; the previous one.
    static CStoreBoxMng* SetNewStoreBoxMng(CStoreBoxMng* mng);

    // One pass: 0 reset, 1 goods table read, 2 boxes filled, 3 running (refill and daily
    // clear every second pass, the shout timer in between).
    void OnLogic();
    void Reset();

    // The first ready box of the level, now handed out: its goods record and index; null
    // when none. `value` is not written.
    STOC_CStoreBoxGoods* GetStoreBoxGoodsByCRId(int level, int& index, WORD& value);
    // The box's first or second item while it lives; null for a bad level or index.
    CKVItem* GetDefaultKvItemByID(int index, int level);
    CKVItem* GetRandKvItemByID(int index, int level);
    // A handed-out box gives its first item for message 4563, else its second, and is
    // taken: true. Anything else: false.
    bool ReturnStoreBoxGoods(CKVPlayer* player, int index, int level, DWORD msgID, DWORD& itemID);
    // 1 when the maximum item would fit into the player's bags.
    int IsPlayerOpenStoreBox(CKVPlayer* player, int count);
    CKVItem* GetMaxItem() const;
    // Queues a shout for goods of level 4 or more (the oldest dropped beyond 100).
    void SendMsgToPlayer(CKVPlayer* player, const char16_t* text, CKVItem* item);
    // Takes the player's oldest shout of that chat level: 1, the player's shout flag then
    // cleared; else 0.
    int PlayerShout(CKVPlayer* player, int chatLv);
    int GetClearTime() const { return m_nClearTime; }
    // 5 gives 14, 6 gives 15, 7 gives 16, other levels 0.
    static WORD ChatLvByGoodsLv(int goodsLv);
    // An item of creation kind 2 with full wear; null on failure.
    static CKVItem* CreateItem(int excelID);
    // A hireling item with its four base attributes drawn from the hireling symbol table.
    static CKVItem* CreateHclItem(int excelID);
    void BuildDefaultMaxItemByExcId(int excelID);
    // 0 and 3 refill the box with that final state; 1 hands it out (true); 2 marks it taken
    // (false); others false.
    bool SetStoreBoxGoods(int level, int index, int state);
    void IsDayByNumber() {}

    // The minute stamp of a local time: minute + 60 x (hour + 24 x (day of year + 365 x
    // years since 1900)).
    static int CaltValueByTime(time_t t);
    static int CaltValueByHour(int hours) { return hours * 60; }

    int GetState() const { return m_nState; }
    int GetGoodsMaxLevel() const { return m_nGoodsMaxLevel; }
    const CPlayerItem* GetBox(int level, int index) const;
    const SGoodsLevel* GetGoodsLevel(int level) const;
    size_t GetShoutCount() const { return m_Shouts.size(); }
    const SShout* GetShout(size_t i) const { return i < m_Shouts.size() ? &m_Shouts[i] : nullptr; }

protected:
    // Reads the goods table from its last line: true when read. A table that would be
    // written out of bounds is refused with an error report.
    bool InitTable();
    bool InitAllItem();
    void MainLogic();
    void ClearAllPlayerTodayStoreBoxNum();
    // 0 starts at yesterday's 23:59; 3 moves the clear time to now once a day has passed.
    void IsCanCaltTime(int step);
    bool IsCanShout() const;
    int RandIntByGoodsLv(int level, ENUM_RAND_STATUS status) const;
    int RandItemByInt(int level, int value, ENUM_RAND_STATUS status) const;
    bool SetStoreBox(CPlayerItem& box, int level, int index, ENUM_STOREBOX_GOODS finalState);

private:
    static CStoreBoxMng* gm_pStoreBoxMng;
    CPlayerItem* Box(int level, int index);

    int64_t m_tShoutStart = 0;
    int64_t m_tNow = 0;
    std::deque<SShout, Alloc<SShout>> m_Shouts;
    int m_nLogicToggle = 1;
    int m_nGoodsMaxLevel = 0;
    std::vector<CPlayerItem, Alloc<CPlayerItem>> m_Boxes[LEVEL_COUNT];
    SGoodsLevel m_Goods[LEVEL_COUNT];
    int m_nState = 0;
    int m_nClearTime = 0;
    int m_nDayLength = 0;
    int32_t m_nMaxItem = -1;
};
