// The game shop: opening it sends the server's goods lists when they are newer than what the
// player's client last received.

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/packs/PackHeader.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kShopSource = "KVPlayer";
constexpr DWORD kShopError = 0xE0010000u;
constexpr WORD kShopListMsg = 13754;
constexpr WORD kShopOpenMsg = 13523;
constexpr WORD kShopOpenKind = 75;
constexpr WORD kShopNone = 0xFFFF;
constexpr int kShopStateAttr = 98;
// The longest body one large pack carries whole.
constexpr uint32_t kShopMaxBody = SPACK_MAX_BODY - 1;

void SendShopPack(const CKVPlayer& player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, uint32_t length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), id, p1, p2, p3, data, static_cast<WORD>(length));
}

// Builds and sends message 13754 from the manager's lists and the player's functional items.
void SendShopLists(CKVPlayer& player, const CSortMissionDBMng& db)
{
    std::vector<CKVPlayer::SFunctionalItem> functional;
    player.GetFunctionalItemArray(functional);
    const uint32_t goodsBytes = db.GetSellItemInfoSize() * static_cast<uint32_t>(sizeof(SSellItemTrade));
    const uint32_t functionalBytes = static_cast<uint32_t>(functional.size() * sizeof(CKVPlayer::SFunctionalItem));
    const uint64_t wanted = static_cast<uint64_t>(goodsBytes) + functionalBytes + db.GetSellItemPackageByteSize();
    // The goods and functional items always fit; the packages are cut at the pack's size.
    if (static_cast<uint64_t>(goodsBytes) + functionalBytes > kShopMaxBody) return;
    const uint32_t size = static_cast<uint32_t>(wanted < kShopMaxBody ? wanted : kShopMaxBody);
    uint8_t* buffer = new (std::nothrow) uint8_t[size ? size : 1];
    if (!buffer)
    {
        OutputError(kShopError, kShopSource, __LINE__, "开启销售道具面板申请内存失败, 需要的内存大小为%d",
                    static_cast<int>(size));
        player.SetState(PERSON_STATE_IDLE);
        return;
    }
    if (goodsBytes) std::memcpy(buffer, db.GetSellItemInfoBegin(), goodsBytes);
    if (functionalBytes) std::memcpy(buffer + goodsBytes, functional.data(), functionalBytes);
    uint32_t used = goodsBytes + functionalBytes;
    const uint32_t packagesStart = used;
    unsigned packages = 0;
    for (unsigned i = 0; i < db.GetSellItemPackageInfoSize(); ++i)
    {
        const SSellItemTradePackage* package = db.GetSellItemPackageInfoByIndex(i);
        if (!package) break;
        if (package->GetByteSize() > size - used)
        {
            OutputError(kShopError, kShopSource, __LINE__, "打包道具数据损坏:大小%d, 被迫丢弃",
                        static_cast<int>(package->GetByteSize()));
            packages = 0;
            used = packagesStart;
            break;
        }
        *new (buffer + used) SSellItemTradePackage = *package;
        used += package->GetByteSize();
        ++packages;
    }
    player.SetReflushRemnantMoneyState(1);
    SendShopPack(player, kShopListMsg, static_cast<WORD>(db.GetSellItemInfoSize()),
                 static_cast<WORD>(functional.size()), static_cast<WORD>(packages), buffer, used);
    delete[] buffer;
}
}  // namespace

void CKVPlayer::OpenGameShop()
{
    const int state = GetInt(kShopStateAttr);
    if (state != PERSON_STATE_GAME_SHOP && !IsHaveKill() && state != PERSON_STATE_IDLE) return;
    if (state != PERSON_STATE_GAME_SHOP_EX) SetState(PERSON_STATE_GAME_SHOP);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const CSortMissionDBMng* db = mng ? mng->m_pSortMissionDBMng : nullptr;
    SPlayerExtension* ext = GetExtension();
    if (db && ext && db->GetSellItemFlushTime() > ext->tLastOpenGameShop)
    {
        ext->tLastOpenGameShop = db->GetSellItemFlushTime();
        SendShopLists(*this, *db);
    }
    SendShopPack(*this, kShopOpenMsg, kShopOpenKind, kShopNone, kShopNone, nullptr, 0);
}
