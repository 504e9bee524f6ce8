// The loopback game server's answers to the bag, the NPC shops and dialogues, the number input, the depot, trade,
// stalls and the horse bag.

#include "testing/game_server_trade.h"

#include <algorithm>
#include <array>
#include <string>

#include "testing/game_server_answers.h"
#include "testing/game_server_family.h"
#include "testing/game_server_player.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr size_t kTradePackHeader = 10;
constexpr uint16_t kTalkCommand = 177;
constexpr uint16_t kStallCommand = 34;
// Requests of the client.
constexpr uint16_t kItemUse = 4218;
constexpr uint16_t kPanelRequest = 4278;
constexpr uint16_t kTradeRequest = 4235;
constexpr uint16_t kDepotMoneyRequest = 4261;
constexpr uint16_t kStallSetupRequest = 4265;
constexpr uint16_t kStallBuyRequest = 4266;
constexpr uint16_t kStallEditRequest = 4267;
constexpr uint16_t kStallLeaveRequest = 4269;
constexpr uint16_t kTalkEndRequest = 4273;
constexpr uint16_t kShopEndRequest = 4275;
constexpr uint16_t kShopRequest = 4276;
constexpr uint16_t kTalkAnswer = 4277;
constexpr uint16_t kStallListCloseRequest = 4304;
constexpr uint16_t kDepotPinRequest = 4215;
constexpr uint16_t kPinSettingRequest = 4264;
// Notices to the client.
constexpr uint16_t kMoneyNotice = 13012;
constexpr uint16_t kStallBuyNotice = 13015;
constexpr uint16_t kTalkEndNotice = 13017;
constexpr uint16_t kTalkNotice = 13019;
constexpr uint16_t kShopNotice = 13121;
constexpr uint16_t kStallOpenNotice = 13125;
constexpr uint16_t kStallSellingNotice = 13126;
constexpr uint16_t kShopCodeNotice = 13129;
constexpr uint16_t kTradeNotice = 13175;
constexpr uint16_t kStallEndNotice = 13176;
constexpr uint16_t kStallNotice = 13179;
constexpr uint16_t kTradeStartNotice = 13314;
constexpr uint16_t kItemNotice = 13324;
constexpr uint16_t kItemCountNotice = 13329;
constexpr uint16_t kStallListNotice = 13361;
constexpr uint16_t kWindowNotice = 13523;
// The depot status's answers to a PIN setting: taken, refused for the current PIN.
constexpr uint32_t kPinTaken = 2, kPinRefused = 3;
constexpr uint16_t kEnterViewPack = 12102;
// Codes of the shop's refusals (13129): not enough money, goods it does not sell.
constexpr int16_t kShopNoMoney = -1;
constexpr int16_t kShopNoGoods = -2;
// The player's own stall's goods lie in this panel while it is set up or sells.
constexpr uint16_t kStallPanel = 10;
// The player's offer of a trade.
constexpr uint16_t kTradeOfferPanel = 11;
// The reason of a stall closed by its seller (13176 p1 0).
constexpr uint16_t kStallClosed = 0;

// One of Rowan's stall goods.
struct SPeerStallGoods
{
    uint32_t kvid;
    uint32_t excelID;
    uint8_t x;
    uint32_t count;
    uint32_t price;
};

void PutText(std::vector<uint8_t>& out, const std::u16string& text)
{
    for (const char16_t c : text) PutU16(out, c);
    PutU16(out, 0);
}

class TradeAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld& world) override
    {
        m_pPlayer = &world.player;
        Reset();
        std::vector<uint8_t> stall;
        PutU32(stall, kPeerOtherCRID);
        PutText(stall, kPeerRowanStallName);
        PutText(stall, kPeerRowanStallBrief);
        return {FunctionNpcEnterPack(kPeerGrocerCRID, kPeerGrocerExcelID, kPeerGrocerX, kPeerGrocerZ), MoneyPack(),
                GamePack(kStallNotice, 0, 6, 2, {}), GamePack(kStallNotice, kPeerRowanStall, 0, 0, stall)};
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kTradePackHeader) return false;
        m_pPlayer = &world.player;
        const uint16_t id = LoadU16(pack, 2), p1 = LoadU16(pack, 4), p2 = LoadU16(pack, 6), p3 = LoadU16(pack, 8);
        const std::vector<uint8_t> data(pack.begin() + kTradePackHeader, pack.end());
        std::vector<std::vector<uint8_t>> packs;
        PlayerCommandPack command;
        if (ReadPlayerCommand(pack, &command))
        {
            if (command.receiver != kPeerPlayerCRID || command.words.empty()) return false;
            if (command.id == kTalkCommand && command.words[0] == kPeerGrocerCRID)
                packs.push_back(TalkPack());
            else if (command.id == kStallCommand && command.words[0] == kPeerRowanStall)
                OpenRowansStall(packs);
            else
                return false;
        }
        else
            switch (id)
            {
                case kPanelRequest:
                    // The horse bag's items; the other panels are other windows'.
                    if (p1 != kPeerHorseBagPanel) return false;
                    SendPanel(kPeerHorseBagPanel, packs);
                    break;
                case kItemUse:
                    UseItem(p1, static_cast<uint8_t>(p2), static_cast<uint8_t>(p3), packs);
                    break;
                case kTalkAnswer:
                {
                    // Only the grocer's options (the ranking board's talk answers with this request too).
                    const uint32_t option = LoadU32(data, 0);
                    if (option != kPeerShopOption && option != kPeerDepotOption && option != kPeerByeOption &&
                        option != kPeerStallsOption && option != kPeerOwnStallOption && option != kPeerSmithOption)
                        return false;
                    AnswerTalk(option, packs);
                    break;
                }
                case kTalkEndRequest:
                    return true;
                case kPinSettingRequest:
                    SetPin(data, packs);
                    break;
                case kDepotPinRequest:
                    // Only the depot's pages are the depot's (the game shop opens with this request too).
                    if (p1 != kPeerDepotPanel && p1 != 19 && p1 != 20 && p1 != 21 && p1 != 33) return false;
                    // The PIN typed (p2 0xFFFF, its digest) opens the depot, a wrong one is asked
                    // for again; a page closing or a cancel (p2 0) asks nothing.
                    if (p2 != 0xFFFF) return true;
                    if (p1 != kPeerDepotPanel || !m_bPinSet) break;
                    if (data.size() >= 16 && std::equal(data.begin(), data.begin() + 16, m_Pin.begin()))
                        OpenDepot(packs);
                    else
                        AskPin(packs);
                    break;
                case kShopRequest:
                    if (p1 == 0)
                        SellItem(static_cast<uint16_t>(p2), LoadU32(data, 0), packs);
                    else
                        BuyGoods(p1, p3, LoadU32(data, 0), packs);
                    break;
                case kShopEndRequest:
                    packs.push_back(GamePack(kShopNotice, 1, 0, 0, {}));
                    break;
                case kDepotMoneyRequest:
                    MoveMoney(p1, LoadU32(data, 0), packs);
                    break;
                case kTradeRequest:
                    AnswerTrade(p1, p2, p3, data, packs);
                    break;
                case kStallBuyRequest:
                    BuyFromStall(LoadU32(data, 0), packs);
                    break;
                case kStallLeaveRequest:
                    if (m_bOwnStall)
                        CloseOwnStall(packs);
                    else
                        packs.push_back(GamePack(kStallBuyNotice, 0, 0, 0, {}));
                    break;
                case kStallSetupRequest:
                    // The goods, after the name: the stall sells.
                    if (m_bOwnStall && p2 == 1) packs.push_back(GamePack(kStallSellingNotice, 0, 0, 0, {}));
                    if (m_bOwnStall && p2 == 0) return true;
                    break;
                case kStallEditRequest:
                    if (m_bOwnStall) packs.push_back(GamePack(kStallOpenNotice, 2, 0, 0, {}));
                    break;
                case kStallListCloseRequest:
                    packs.push_back(GamePack(kStallListNotice, 0, 0, 0, {}));
                    break;
                default:
                    return false;
            }
        if (!packs.empty()) out->push_back(DataPacket(packs));
        return true;
    }

private:
    PeerPlayer& P() { return *m_pPlayer; }

    // The depot's potions and the horse bag's goods join the player's items.
    void Reset()
    {
        std::vector<PeerItem>& items = P().items;
        items.push_back({kPeerDepotPotionKVID, kPeerPotionExcelID, kPeerDepotPanel, 0, 0, kPeerDepotPotions});
        items.push_back({kPeerHorseBagPotionsKVID, kPeerPotionExcelID, kPeerHorseBagPanel, 0, 0, kPeerHorseBagPotions});
        items.push_back({kPeerHorseBagSwordKVID, kPeerSwordExcelID, kPeerHorseBagPanel, 1, 0, 1});
        m_bTrading = false;
        m_bOwnStall = false;
        m_bPinSet = false;
        m_Offered.clear();
        m_nOfferedMoney = 0;
        m_Stall = {{kPeerStallSwordKVID, kPeerSwordExcelID, 0, 1, kPeerStallSwordPrice},
                   {kPeerStallPotionsKVID, kPeerPotionExcelID, 1, kPeerStallPotions, kPeerStallPotionsPrice}};
    }

    std::vector<uint8_t> MoneyPack()
    {
        std::vector<uint8_t> money;
        PutU32(money, P().depotMoney);
        PutU32(money, P().money);
        return GamePack(kMoneyNotice, 0, 0, 0, money);
    }

    // The grocer's text and its options.
    static std::vector<uint8_t> TalkPack()
    {
        const uint32_t options[] = {kPeerShopOption,     kPeerDepotOption, kPeerStallsOption,
                                    kPeerOwnStallOption, kPeerSmithOption, kPeerByeOption};
        std::vector<uint8_t> data;
        PutU32(data, kPeerGrocerCRID);
        PutU32(data, 0xFFFFFFFFu);  // the grocer's own portrait
        PutU32(data, kPeerGreetingText);
        for (const uint32_t option : options) PutU32(data, option);
        return GamePack(kTalkNotice, static_cast<uint16_t>(std::size(options)), 0, 0, data);
    }

    // A pack, cut into fragments when long (each message with keys of its own).
    void SendLong(const std::vector<uint8_t>& pack, std::vector<std::vector<uint8_t>>& packs)
    {
        for (std::vector<uint8_t>& piece : ServerPacks(pack, LoadU16(pack, 2), P().NextKey()))
            packs.push_back(std::move(piece));
    }

    // An item's whole record into the client's panel; `clear` empties the panel first.
    void SendItem(const PeerItem& item, std::vector<std::vector<uint8_t>>& packs, bool clear = false)
    {
        AppendWholeItem(P(), item, packs, clear);
    }

    // What a panel holds, the first record emptying it, so that the client's panel is the server's.
    void SendPanel(uint16_t panel, std::vector<std::vector<uint8_t>>& packs)
    {
        bool first = true;
        for (const PeerItem& item : P().items)
            if (item.panel == panel)
            {
                SendItem(item, packs, first);
                first = false;
            }
    }

    static std::vector<uint8_t> RemovePack(const PeerItem& item) { return PeerRemovePack({item}); }

    PeerItem* Find(uint32_t kvid) { return P().Find(kvid); }

    // Puts `count` of an item into free bag cells, as many a cell as one holds; false (nothing
    // put) when the bag has not the room.
    bool PutIntoBag(uint32_t excelID, uint32_t count, std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<PeerItem> added;
        if (!P().GiveIntoBag(excelID, count, excelID == kPeerPotionExcelID ? kPeerPotionsPerCell : 1, &added))
            return false;
        for (const PeerItem& item : added) SendItem(item, packs);
        return true;
    }

    // The seller closes the stall: its goods go back into the bag's free cells, then the stall ends.
    void CloseOwnStall(std::vector<std::vector<uint8_t>>& packs)
    {
        m_bOwnStall = false;
        if (const std::vector<PeerMove> moves = P().BackIntoBag(kStallPanel); !moves.empty())
            packs.push_back(PeerPlacesPack(moves));
        packs.push_back(GamePack(kStallEndNotice, kStallClosed, 0, 0, {}));
    }

    // A potion used up by one; gone at the last.
    void UseItem(uint16_t panel, uint8_t x, uint8_t y, std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<PeerItem>& items = P().items;
        const auto it =
            std::find_if(items.begin(), items.end(),
                         [&](const PeerItem& item) { return item.panel == panel && item.x == x && item.y == y; });
        if (it == items.end() || it->excelID != kPeerPotionExcelID || it->count == 0) return;
        --it->count;
        std::vector<uint8_t> body;
        PutU32(body, 0);
        PutU32(body, 0);
        PutU32(body, it->excelID);
        PutU32(body, it->count);
        packs.push_back(GamePack(kItemCountNotice, panel, x, y, body));
        if (it->count == 0) items.erase(it);
    }

    void AnswerTalk(uint32_t option, std::vector<std::vector<uint8_t>>& packs)
    {
        if (option == kPeerShopOption || option == kPeerSmithOption)
        {
            std::vector<uint8_t> shop;
            PutF32(shop, 1.0f);
            PutU32(shop, kPeerShopID);
            PutU32(shop, kPeerShopCaption);
            PutU32(shop, kPeerShopPageCaption);
            // p3 0 opens the blacksmith's window.
            packs.push_back(GamePack(kShopNotice, 0, 1, option == kPeerShopOption ? 1 : 0, shop));
        }
        else if (option == kPeerDepotOption)
        {
            // With a PIN set the depot asks for it first.
            if (m_bPinSet)
                AskPin(packs);
            else
                OpenDepot(packs);
        }
        else if (option == kPeerStallsOption)
            packs.push_back(GamePack(kStallListNotice, 1, 0, 0, {}));
        else if (option == kPeerOwnStallOption)
        {
            m_bOwnStall = true;
            packs.push_back(GamePack(kStallOpenNotice, 1, kPeerOwnStall, 0, {}));
        }
        else if (option != kPeerByeOption)
            return;
        packs.push_back(GamePack(kTalkEndNotice, 0, 0, 0, {}));
    }

    // The depot's request for its PIN (a locked depot: no pages, body 1).
    static void AskPin(std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<uint8_t> ask;
        PutU32(ask, 1);
        packs.push_back(GamePack(kWindowNotice, kPeerDepotPanel, 0, 0xFFFF, ask));
    }

    void OpenDepot(std::vector<std::vector<uint8_t>>& packs)
    {
        for (const PeerItem& item : P().items)
            if (item.panel == kPeerDepotPanel) SendItem(item, packs);
        std::vector<uint8_t> open;
        PutU32(open, 0);
        packs.push_back(GamePack(kWindowNotice, kPeerDepotPanel, 1, 0, open));
    }

    // The PIN setting (36 bytes: flags, the first digest, the second), as the rules' depot takes it: without a new
    // PIN (flag bit 0) only the lock is set; a new PIN needs the current one (flag bit 1, its digest second) while a
    // PIN is set, and none while none is. The answer says which: the depot status notice with 2 (taken) or 3
    // (refused).
    void SetPin(const std::vector<uint8_t>& data, std::vector<std::vector<uint8_t>>& packs)
    {
        if (data.size() < 36) return;
        const uint32_t flags = LoadU32(data, 0);
        bool taken = true;
        if (flags & 1)
        {
            const bool current = flags & 2;
            taken = m_bPinSet ? current && std::equal(m_Pin.begin(), m_Pin.end(), data.begin() + 20) : !current;
            if (taken)
            {
                std::copy(data.begin() + 4, data.begin() + 20, m_Pin.begin());
                m_bPinSet = true;
            }
        }
        std::vector<uint8_t> answer;
        PutU32(answer, taken ? kPinTaken : kPinRefused);
        packs.push_back(GamePack(kWindowNotice, kPeerDepotPanel, 0, 0xFFFF, answer));
    }

    static uint32_t ShopPrice(uint32_t excelID)
    {
        return excelID == kPeerPotionExcelID ? kPeerPotionPrice : excelID == kPeerSwordExcelID ? kPeerSwordPrice : 0;
    }

    // Goods bought with money (kind 2): the grocer sells its two goods, a sword one at a time.
    void BuyGoods(uint16_t kind, uint16_t quantity, uint32_t excelID, std::vector<std::vector<uint8_t>>& packs)
    {
        const uint32_t price = ShopPrice(excelID);
        if (kind != 2 || price == 0 || quantity < 1 || (excelID == kPeerSwordExcelID && quantity != 1))
        {
            packs.push_back(GamePack(kShopCodeNotice, static_cast<uint16_t>(kShopNoGoods), 0, 0, {}));
            return;
        }
        const uint64_t total = uint64_t{price} * quantity;
        if (total > P().money)
        {
            packs.push_back(GamePack(kShopCodeNotice, static_cast<uint16_t>(kShopNoMoney), 0, 0, {}));
            return;
        }
        if (!PutIntoBag(excelID, quantity, packs)) return;
        P().money -= static_cast<uint32_t>(total);
        packs.push_back(MoneyPack());
    }

    void SellItem(uint16_t panel, uint32_t kvid, std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<PeerItem>& items = P().items;
        const auto it =
            std::find_if(items.begin(), items.end(), [&](const PeerItem& item) { return item.kvid == kvid; });
        if (it == items.end() || it->panel != panel) return;
        P().money += PeerSellPrice(it->excelID) * it->count;
        packs.push_back(RemovePack(*it));
        items.erase(it);
        packs.push_back(MoneyPack());
    }

    // Money into the depot (0) or out of it (1), as far as there is.
    void MoveMoney(uint16_t way, uint32_t amount, std::vector<std::vector<uint8_t>>& packs)
    {
        uint32_t& from = way == 0 ? P().money : P().depotMoney;
        uint32_t& to = way == 0 ? P().depotMoney : P().money;
        if (way > 1 || amount == 0 || amount > from) return;
        from -= amount;
        to += amount;
        packs.push_back(MoneyPack());
    }

    // Rowan takes the player's request at once and offers his two potions; he locks and
    // confirms after the player; at both confirmations the offers change hands.
    void AnswerTrade(uint16_t code, uint16_t x, uint16_t y, const std::vector<uint8_t>& data,
                     std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<uint8_t> rowan;
        PutU32(rowan, kPeerOtherCRID);
        switch (code)
        {
            case 0:
                if (LoadU32(data, 0) != kPeerOtherCRID || m_bTrading)
                {
                    packs.push_back(GamePack(kTradeStartNotice, 2, 0, 1, {}));
                    return;
                }
                m_bTrading = true;
                m_Offered.clear();
                m_nOfferedMoney = 0;
                packs.push_back(GamePack(kTradeStartNotice, 2, 1, 0, rowan));
                SendLong(
                    GamePack(kTradeNotice, 10, 0, 0,
                             PeerItemRecord(kPeerRowanOfferKVID, kPeerPotionExcelID, 11, 0, 0, kPeerRowanOfferCount)),
                    packs);
                return;
            case 4:
                if (m_bTrading) packs.push_back(GamePack(kTradeNotice, 4, 0, 0, {}));
                return;
            case 6:
                if (m_bTrading) Exchange(packs);
                return;
            case 8:
                // A cancelled trade hands the player's offer back into the bag.
                if (!m_bTrading) return;
                m_bTrading = false;
                if (const std::vector<PeerMove> moves = P().BackIntoBag(kTradeOfferPanel); !moves.empty())
                    packs.push_back(PeerPlacesPack(moves));
                packs.push_back(GamePack(kTradeNotice, 8, 0, 0, {}));
                return;
            case 10:
                if (m_bTrading && Find(LoadU32(data, 0)) && x < 6 && y < 6) m_Offered.push_back(LoadU32(data, 0));
                return;
            case 11:
                m_Offered.erase(std::remove(m_Offered.begin(), m_Offered.end(), LoadU32(data, 0)), m_Offered.end());
                return;
            case 12:
                if (m_bTrading && LoadU32(data, 0) <= P().money) m_nOfferedMoney = LoadU32(data, 0);
                return;
            default:
                return;
        }
    }

    void Exchange(std::vector<std::vector<uint8_t>>& packs)
    {
        packs.push_back(GamePack(kTradeNotice, 6, 0, 0, {}));
        m_bTrading = false;
        std::vector<std::vector<uint8_t>> moves;
        if (!PutIntoBag(kPeerPotionExcelID, kPeerRowanOfferCount, moves))
        {
            packs.push_back(GamePack(kTradeNotice, 9, 1, 0, {}));
            return;
        }
        packs.push_back(GamePack(kTradeNotice, 9, 2, 0, {}));
        for (const uint32_t kvid : m_Offered)
        {
            const PeerItem* offered = P().Find(kvid);
            if (!offered) continue;
            packs.push_back(RemovePack(*offered));
            P().Take({kvid});
        }
        m_Offered.clear();
        for (std::vector<uint8_t>& move : moves) packs.push_back(std::move(move));
        P().money -= m_nOfferedMoney;
        m_nOfferedMoney = 0;
        packs.push_back(MoneyPack());
    }

    void OpenRowansStall(std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<uint8_t> time;
        PutF32(time, 3600.0f);
        packs.push_back(GamePack(kStallBuyNotice, 1, kPeerRowanStall, 0, time));
        for (const SPeerStallGoods& goods : m_Stall)
        {
            SendLong(GamePack(kStallNotice, kPeerRowanStall, 1, 1,
                              PeerItemRecord(goods.kvid, goods.excelID, 10, goods.x, 0, goods.count, goods.price)),
                     packs);
        }
    }

    void BuyFromStall(uint32_t kvid, std::vector<std::vector<uint8_t>>& packs)
    {
        const auto it = std::find_if(m_Stall.begin(), m_Stall.end(),
                                     [&](const SPeerStallGoods& goods) { return goods.kvid == kvid; });
        if (it == m_Stall.end() || it->price > P().money) return;
        if (!PutIntoBag(it->excelID, it->count, packs)) return;
        P().money -= it->price;
        std::vector<uint8_t> sold;
        PutU32(sold, kvid);
        packs.push_back(GamePack(kStallNotice, kPeerRowanStall, 3, 0, sold));
        packs.push_back(MoneyPack());
        m_Stall.erase(it);
    }

    PeerPlayer* m_pPlayer = nullptr;
    bool m_bTrading = false;
    bool m_bOwnStall = false;
    bool m_bPinSet = false;
    std::array<uint8_t, 16> m_Pin{};
    std::vector<uint32_t> m_Offered;
    uint32_t m_nOfferedMoney = 0;
    std::vector<SPeerStallGoods> m_Stall;
};
}  // namespace

uint32_t PeerSellPrice(uint32_t excelID)
{
    const uint32_t price = excelID == kPeerPotionExcelID  ? kPeerPotionPrice
                           : excelID == kPeerSwordExcelID ? kPeerSwordPrice
                                                          : 0;
    return std::max<uint32_t>(price * 7 / 10, 1);
}

std::unique_ptr<GameServerFamily> MakeTradeAnswers()
{
    return std::make_unique<TradeAnswers>();
}
std::vector<uint8_t> FunctionNpcEnterPack(uint32_t crid, uint32_t excelID, float x, float z)
{
    std::vector<uint8_t> out;
    PutU32(out, crid);
    PutU32(out, excelID);
    const size_t record = out.size();
    out.push_back(0);  // character base: version, facing, place, scene
    out.push_back(0);
    PutU16(out, static_cast<uint16_t>(x * 20.0f));
    PutU16(out, static_cast<uint16_t>(z * 20.0f));
    PutU32(out, 1);
    out.push_back(0);  // moving object: version, camp, destination, scaling
    out.push_back(static_cast<uint8_t>(kPeerPlayerSide));
    PutU16(out, static_cast<uint16_t>(x * 20.0f));
    PutU16(out, static_cast<uint16_t>(z * 20.0f));
    PutF32(out, 1.0f);
    out.push_back(4);  // function NPC: version, radar flag and icon, no script effect
    out.push_back(0);
    out.push_back(0);
    out.push_back(0);
    PutU32(out, 0xFFFFFFFFu);  // no hirer
    for (int i = 0; i < 4; ++i) PutF32(out, 100.0f);
    PutU16(out, static_cast<uint16_t>(out.size() - record + 2));
    return GamePack(kEnterViewPack, 1, 1, 0, out);
}

}  // namespace kvtest
