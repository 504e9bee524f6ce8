// The loopback game server's answers to the game shop, gold exchange, recharge activity, boards, ranking tasks, runes,
// inlay and star windows.

#include "testing/game_server_shop.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "testing/game_server_answers.h"
#include "testing/game_server_characters.h"
#include "testing/game_server_family.h"
#include "testing/game_server_items.h"
#include "testing/game_server_player.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr size_t kShopHeader = 10;
constexpr uint16_t kShopWhole = 0xFFFF;
constexpr uint16_t kWholeItemPackID = 13324;

void ShopText(std::vector<uint8_t>& out, const std::u16string& text)
{
    for (const char16_t c : text) PutU16(out, c);
}

// A record of the message records: the format byte, the values, the trailing length.
std::vector<uint8_t> ShopRecord(std::initializer_list<int32_t> values)
{
    std::vector<uint8_t> r = {0};
    for (const int32_t v : values) PutU32(r, static_cast<uint32_t>(v));
    PutU16(r, static_cast<uint16_t>(r.size() + 2));
    return r;
}

// A goods update of the goods-list notice: item, price 0 and its list price, price 1 and its
// list price (no flags).
void ShopGoodsRecord(std::vector<uint8_t>& out, uint32_t item, int32_t points, int32_t bonus)
{
    PutU32(out, item);
    PutU32(out, static_cast<uint32_t>(points));
    PutU32(out, static_cast<uint32_t>(points));
    PutU32(out, static_cast<uint32_t>(bonus) & 0x3FFFFFFFu);
    PutU32(out, static_cast<uint32_t>(bonus) & 0x3FFFFFFFu);
    PutU32(out, 0);
}

// A ranked player of notice 13548.
void ShopRankEntry(std::vector<uint8_t>& out, uint32_t id, const std::u16string& name, uint16_t kills, uint8_t level)
{
    PutU32(out, id);
    PutU32(out, id % 3);
    const int64_t when = 1714564800 + int64_t{id} * 3600;
    PutU32(out, static_cast<uint32_t>(when));
    PutU32(out, static_cast<uint32_t>(when >> 32));
    for (size_t i = 0; i < 20; ++i) PutU16(out, i < name.size() ? name[i] : 0);
    PutU16(out, kills);
    out.push_back(0);
    out.push_back(level);
}

class ShopAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld& world) override
    {
        // The activity list goes with the first query.
        m_pPlayer = &world.player;
        m_bActivitySent = false;
        m_bActivityEnded = false;
        return {};
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kShopHeader) return false;
        m_pPlayer = &world.player;
        const uint16_t id = LoadU16(pack, 2), p1 = LoadU16(pack, 4), p2 = LoadU16(pack, 6), p3 = LoadU16(pack, 8);
        const std::vector<uint8_t> data(pack.begin() + kShopHeader, pack.end());
        std::vector<std::vector<uint8_t>> packs;
        switch (id)
        {
            case 4503:  // the balances
                packs.push_back(MoneyPack());
                break;
            case 4215:  // a window opened or closed; the shop's opening is answered
                if (p1 == 75 && p2 == 1)
                {
                    packs.push_back(GamePack(13819, 10, 0, kShopWhole, {}));
                    packs.push_back(GoodsListPack());
                    packs.push_back(GamePack(13523, 75, kShopWhole, kShopWhole, {}));
                }
                break;
            case 45021:
                Purchase(p1, p2, p3, data, packs);
                break;
            case 4938:
                Exchange(data, packs);
                break;
            case 4917:  // the recharge activities: the list once an entry, then their state; none once ended
                packs.push_back(GamePack(m_bActivitySent && !m_bActivityEnded ? 13284 : 13283, kShopWhole, kShopWhole,
                                         kShopWhole, ActivityRecords()));
                m_bActivitySent = true;
                break;
            case 4918:
                Claim(data, packs);
                break;
            case 4317:  // the board's requests: a published text is kept and the board shown with it
                Publish(p1, p2, p3, data, world, packs);
                break;
            case 4381:  // a reward task or a sort task taken: the notice that names it
            case 4365:
            {
                if (data.size() < 4) return false;
                std::vector<uint8_t> taken;
                PutU32(taken, LoadU32(data, 0));
                PutU32(taken, 0);
                packs.push_back(GamePack(13527, 1, 0, 0, taken));
                break;
            }
            case 4386:  // a sort task's ranking (0) or an event's (1)
                if (p1 > 1 || data.size() < 4) return false;
                packs.push_back(p1 == 0 ? RankingPack(LoadU32(data, 0)) : EventRankingPack(LoadU32(data, 0)));
                break;
            case 4363:  // an award taken: the list without it
                if (m_nAwards > 0) --m_nAwards;
                packs.push_back(AwardsPack());
                break;
            case 4580:
                packs.push_back(GamePack(13816, kPeerRuneUpgradeGrade, kShopWhole, kShopWhole, {}));
                break;
            case 4581:
                packs.push_back(GamePack(13817, kPeerRuneSummonGrade, kShopWhole, kShopWhole, {}));
                break;
            case 4277:  // an answer of the ranking board ends its talk; Look opens the event ranking
                if (data.size() < 4 ||
                    (LoadU32(data, 0) != kPeerRankBoardLook && LoadU32(data, 0) != kPeerRankBoardLeave))
                    return false;
                if (LoadU32(data, 0) == kPeerRankBoardLook)
                {
                    std::vector<uint8_t> events;
                    PutU32(events, kPeerRankEvent);
                    PutU32(events, kPeerRankEventName);
                    packs.push_back(GamePack(13523, 74, 0, 1, events));
                }
                break;
            default:
                if (!Said(pack, world, packs)) return false;
                break;
        }
        if (!packs.empty()) out->push_back(DataPacket(packs));
        // Items, longer than a pack, follow in fragments, each in a packet of its own.
        for (const std::vector<uint8_t>& item : m_Items)
            out->push_back(DataPacket(ServerPacks(item, kWholeItemPackID, m_pPlayer->NextKey())));
        m_Items.clear();
        return true;
    }

private:
    std::vector<uint8_t> MoneyPack() const
    {
        const PeerPlayer& p = *m_pPlayer;
        return GamePack(13701, kShopWhole, kShopWhole, kShopWhole, ShopRecord({p.points, p.bonus, p.gold}));
    }

    // The named pack of the last page: its goods record, its item count and name length, the
    // rubies and the name.
    static std::vector<uint8_t> GoodsListPack()
    {
        const std::u16string name = u"Gem Pack";
        std::vector<uint8_t> data;
        ShopGoodsRecord(data, kPeerGemPackID, kPeerGemPackPoints, kPeerGemPackBonus);
        PutU32(data, kPeerGemPackRubies | static_cast<uint32_t>(name.size()) << 4);
        for (uint32_t i = 0; i < kPeerGemPackRubies; ++i) PutU32(data, kPeerRuby.item);
        ShopText(data, name);
        return GamePack(13754, 0, 0, 1, data);
    }

    // A purchase: the good, its quantity and currency, and what the client says it costs, checked
    // against the server's prices, the balance and the bag; the answer carries the result, and a
    // good bought comes into the bag's first free cells.
    void Purchase(uint16_t page, uint16_t quantity, uint16_t currency, const std::vector<uint8_t>& data,
                  std::vector<std::vector<uint8_t>>& packs)
    {
        if (data.size() < 13) return;
        const int32_t cost = static_cast<int32_t>(LoadU32(data, 1));
        const uint32_t sent = LoadU32(data, 5);
        const uint16_t goods = LoadU16(data, 9);
        const uint32_t item = page == 8 ? static_cast<uint32_t>(-static_cast<int64_t>(sent)) : sent;
        int32_t points = -1, bonus = -1;
        uint32_t gives = 0, count = quantity;
        if (page == 8 && item == kPeerGemPackID)
        {
            points = kPeerGemPackPoints, bonus = kPeerGemPackBonus, gives = kPeerRuby.item;
            count = uint32_t{quantity} * kPeerGemPackRubies;
        }
        for (const PeerShopGoods& g : {kPeerJadeSword, kPeerRuby})
            if (page == 0 && item == g.item && goods == g.goods) points = g.points, bonus = g.bonus, gives = g.item;
        const int32_t unit = currency == 0 ? points : currency == 1 ? bonus : -1;
        int32_t& balance = currency == 0 ? m_pPlayer->points : m_pPlayer->bonus;
        // One cell for a stack, one a sword.
        std::vector<PeerItem> given;
        const bool ok = gives != 0 && unit > 0 && quantity >= 1 && quantity <= kPeerShopMostAtOnce &&
                        cost == unit * quantity && cost <= balance &&
                        m_pPlayer->GiveIntoBag(gives, count, gives == kPeerJadeSword.item ? 1 : count, &given);
        std::vector<uint8_t> answer = ShopRecord({ok ? cost : 0, static_cast<int32_t>(sent), goods});
        packs.push_back(GamePack(13705, ok ? 0 : kPeerShopRefused, page, quantity, answer));
        if (!ok) return;
        balance -= cost;
        for (const PeerItem& item : given) m_Items.push_back(PeerWholeItemPack(item));
    }

    // Gold into points: an amount from 1 to the gold held; either way the balances come back.
    void Exchange(const std::vector<uint8_t>& data, std::vector<std::vector<uint8_t>>& packs)
    {
        const int32_t amount = data.size() >= 4 ? static_cast<int32_t>(LoadU32(data, 0)) : 0;
        if (amount >= 1 && amount <= m_pPlayer->gold)
        {
            m_pPlayer->gold -= amount;
            m_pPlayer->points += amount;
        }
        packs.push_back(MoneyPack());
    }

    std::vector<uint8_t> ActivityRecords() const
    {
        std::vector<uint8_t> r;
        PutU32(r, m_bActivityEnded ? 0 : 1);
        if (m_bActivityEnded) return r;
        for (const int32_t v : {1, 1, m_bClaimed ? 1 : 0, kPeerActivityProgress, 0})
            PutU32(r, static_cast<uint32_t>(v));
        return r;
    }

    // The reward claimed once: the result (1 given, 3 claimed before, 4 another reward), the
    // activity's state and the rubies.
    void Claim(const std::vector<uint8_t>& data, std::vector<std::vector<uint8_t>>& packs)
    {
        const uint32_t reward = data.size() >= 4 ? LoadU32(data, 0) : 0;
        const uint16_t code = reward != 1 ? 4 : m_bClaimed ? 3 : 1;
        packs.push_back(GamePack(13286, static_cast<uint16_t>(reward), code, kShopWhole, {}));
        if (code != 1) return;
        m_bClaimed = true;
        packs.push_back(GamePack(13284, kShopWhole, kShopWhole, kShopWhole, ActivityRecords()));
        std::vector<PeerItem> given;
        if (m_pPlayer->GiveIntoBag(kPeerRuby.item, kPeerActivityRubies, kPeerActivityRubies, &given))
            m_Items.push_back(PeerWholeItemPack(given.front()));
    }

    // The ranking of a sort task: its id, then the three lists one after the other.
    static std::vector<uint8_t> RankingPack(uint32_t task)
    {
        std::vector<uint8_t> data;
        PutU32(data, task);
        ShopRankEntry(data, 301, kPeerRankFirst, 45, 12);
        ShopRankEntry(data, 302, u"Aldric", 30, 20);
        ShopRankEntry(data, 303, u"Brenna", 12, 9);
        ShopRankEntry(data, 302, u"Aldric", 51, 20);
        ShopRankEntry(data, 301, kPeerRankFirst, 140, 12);
        ShopRankEntry(data, 303, u"Brenna", 98, 9);
        return GamePack(13548, 0, static_cast<uint16_t>(kPeerRankWeek | kPeerRankLastWeek << 8), kPeerRankAllTime,
                        data);
    }

    // The event ranking: the event's id, then its two lists, the second (this week) first.
    static std::vector<uint8_t> EventRankingPack(uint32_t event)
    {
        std::vector<uint8_t> data;
        PutU32(data, event);
        ShopRankEntry(data, 301, kPeerRankFirst, 45, 12);
        ShopRankEntry(data, 302, u"Aldric", 30, 20);
        ShopRankEntry(data, 303, u"Brenna", 98, 9);
        return GamePack(13548, 0, static_cast<uint16_t>(1u << 8 | 2u), 1u << 8, data);
    }

    std::vector<uint8_t> AwardsPack() const
    {
        std::vector<uint8_t> data;
        PutU32(data, 0);
        for (uint16_t i = 0; i < m_nAwards; ++i)
        {
            PutU32(data, kPeerSortTask);
            const int64_t when = 1714564800 + int64_t{i} * 86400;
            PutU32(data, static_cast<uint32_t>(when));
            PutU32(data, static_cast<uint32_t>(when >> 32));
            data.push_back(static_cast<uint8_t>(i + 1));  // the place won
            data.push_back(static_cast<uint8_t>(i + 3));
            data.push_back(1);
            data.push_back(255);
            PutU32(data, 1000);  // money
            PutU32(data, 5);     // prestige
            PutU32(data, 0);     // no item
        }
        return GamePack(13566, 0, m_nAwards, kShopWhole, data);
    }

    // The board with the kept bulletins, each its record (id, author, date) and its text.
    void BoardPacks(const PeerWorld& world, std::vector<std::vector<uint8_t>>& packs) const
    {
        packs.push_back(GamePack(13376, 20, 1, static_cast<uint16_t>(m_Bulletins.size()), {}));
        for (size_t i = 0; i < m_Bulletins.size(); ++i)
        {
            const uint32_t id = kPeerBulletinID + static_cast<uint32_t>(i);
            std::vector<uint8_t> record;
            PutU32(record, id);
            for (const std::u16string& text : {PeerRecordName(world.character), std::u16string(kPeerBulletinDate)})
            {
                PutU32(record, static_cast<uint32_t>(text.size()));
                ShopText(record, text);
            }
            PutU16(record, static_cast<uint16_t>(record.size() + 2));
            packs.push_back(GamePack(13376, 21, static_cast<uint16_t>(i), kShopWhole, record));
            // The text in parts that a pack holds, each appended to the one before.
            constexpr size_t kPart = 200;
            for (size_t at = 0; at < m_Bulletins[i].size(); at += kPart)
            {
                std::vector<uint8_t> text;
                ShopText(text, m_Bulletins[i].substr(at, kPart));
                PutU16(text, 0);
                packs.push_back(GamePack(13376, 22, static_cast<uint16_t>(id), kShopWhole, text));
            }
        }
    }

    // A bulletin published (1, new) or edited (2, its id), its text in parts of which all but the
    // last say that more follow (22 carries the next part): the whole text is kept, a new one
    // beside the first (the board keeps two), and the board is shown again with it.
    void Publish(uint16_t code, uint16_t id, uint16_t more, const std::vector<uint8_t>& data, const PeerWorld& world,
                 std::vector<std::vector<uint8_t>>& packs)
    {
        if (code != 1 && code != 2 && code != 22) return;
        if (code != 22)
        {
            m_Pending.clear();
            m_nPendingCode = code;
            m_nPendingID = id;
        }
        else if (m_nPendingCode == 0)
            return;
        for (size_t at = 0; at + 1 < data.size(); at += 2)
        {
            const char16_t c = static_cast<char16_t>(data[at] | data[at + 1] << 8);
            if (c == 0) break;
            m_Pending += c;
        }
        if (more != 0) return;
        const uint16_t what = m_nPendingCode;
        m_nPendingCode = 0;
        if (m_Pending.empty()) return;
        if (what == 2)
        {
            if (m_nPendingID < kPeerBulletinID || m_nPendingID - kPeerBulletinID >= m_Bulletins.size()) return;
            m_Bulletins[m_nPendingID - kPeerBulletinID] = m_Pending;
        }
        else if (m_Bulletins.size() < 2)
            m_Bulletins.push_back(m_Pending);
        else
            m_Bulletins.back() = m_Pending;
        BoardPacks(world, packs);
    }

    // The chat lines that open a window by its notice.
    bool Said(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<std::vector<uint8_t>>& packs)
    {
        // The line travels after its count of emoticons.
        std::u16string line;
        if (!ReadChatLineText(pack, &line)) return false;
        const size_t words = line.find_first_not_of(u"0123456789");
        line = words == std::u16string::npos ? std::u16string() : line.substr(words);
        if (line == kPeerSayBoard)
        {
            BoardPacks(world, packs);
        }
        else if (line == kPeerSayTasks)
        {
            // Group 1 on the reward page (word 0) and on the sort page (word 3).
            std::vector<uint8_t> keys;
            for (const int32_t key : {1, -1, -1, 1, -1}) PutU32(keys, static_cast<uint32_t>(key));
            packs.push_back(GamePack(13545, kShopWhole, kShopWhole, kShopWhole, keys));
        }
        else if (line == kPeerSayAwards)
        {
            m_nAwards = kPeerAwards;
            packs.push_back(AwardsPack());
        }
        else if (line == kPeerSayNews)
        {
            std::vector<uint8_t> text;
            ShopText(text, kPeerNews);
            PutU16(text, 0);
            packs.push_back(GamePack(13256, 0, 0, kPeerNewsColour, text));
        }
        else if (line == kPeerSayRanks)
        {
            // Words: the speaker, the next talk, the text, the board's variant (both answers),
            // the answers of buttons 4 and 6.
            std::vector<uint8_t> talk;
            for (const uint32_t w : {0u, 0u, kPeerRankBoardText, 11458u, kPeerRankBoardLeave, kPeerRankBoardLook})
                PutU32(talk, w);
            packs.push_back(GamePack(13019, 2, 0, kShopWhole, talk));
        }
        else if (line == kPeerSayEnded)
        {
            m_bActivityEnded = true;
            packs.push_back(GamePack(13283, kShopWhole, kShopWhole, kShopWhole, ActivityRecords()));
        }
        else
            return false;
        return true;
    }

    PeerPlayer* m_pPlayer = nullptr;
    bool m_bActivitySent = false;
    bool m_bActivityEnded = false;
    bool m_bClaimed = false;
    uint16_t m_nAwards = 0;
    // The board's bulletins (ids from kPeerBulletinID) and a text being published in parts.
    std::vector<std::u16string> m_Bulletins{kPeerBulletinText};
    std::u16string m_Pending;
    uint16_t m_nPendingCode = 0;
    uint16_t m_nPendingID = 0;
    // The item packs of the answer being made.
    std::vector<std::vector<uint8_t>> m_Items;
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeShopAnswers()
{
    return std::make_unique<ShopAnswers>();
}
}  // namespace kvtest
