// Received item and depot messages. Every handler checks the body against the counts it
// names before it changes anything; fields are read through memcpy at any offset.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/packs/PackHeader.h"
#include "base/records/ItemWholeInfo.h"
#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXMemoryFile.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/records/SkillRows.h"
#include "system/core/IConsole.h"

namespace
{
constexpr int kRecvRollCode = 8191;
// The most bytes one whole item record takes.
constexpr uint32_t kWholeRecordMost = 6265;

int32_t RecvI32(const void* data, int offset)
{
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(data) + offset, 4);
    return v;
}

float RecvF32(const void* data, int offset)
{
    float v;
    std::memcpy(&v, static_cast<const uint8_t*>(data) + offset, 4);
    return v;
}

bool RecvHeader(const void* pack, int length, HPACK_CLIENT_HEADER& header)
{
    if (!pack || length < static_cast<int>(HPACK_HEADER_SIZE)) return false;
    std::memcpy(&header, pack, sizeof(header));
    return true;
}

// The records a list holds, in order: a copy that stays valid while records are deleted.
std::vector<SPDItem*> RecvListCopy(const CPointerArray& list)
{
    std::vector<SPDItem*> items;
    for (DWORD i = 0; i < list.GetLength(); ++i)
        if (auto* item = static_cast<SPDItem*>(list.GetPointer(i))) items.push_back(item);
    return items;
}

// A wide text built within its buffer.
class CRecvText
{
public:
    explicit CRecvText(char16_t* buffer, size_t capacity) : m_pBuffer(buffer), m_nCapacity(capacity)
    {
        m_pBuffer[0] = 0;
    }
    CRecvText& Add(const char16_t* text)
    {
        while (text && *text && m_nLength + 1 < m_nCapacity) m_pBuffer[m_nLength++] = *text++;
        m_pBuffer[m_nLength] = 0;
        return *this;
    }
    CRecvText& AddNumber(int64_t v)
    {
        char digits[24];
        std::snprintf(digits, sizeof(digits), "%lld", static_cast<long long>(v));
        char16_t wide[24] = {};
        for (size_t i = 0; digits[i]; ++i) wide[i] = static_cast<char16_t>(digits[i]);
        return Add(wide);
    }
    void Fill(const char16_t* argument, int n)
    {
        m_nLength =
            static_cast<size_t>(Quillet_CombineStringW(m_pBuffer, argument, n, static_cast<uint32_t>(m_nCapacity)));
    }

private:
    char16_t* m_pBuffer;
    size_t m_nCapacity;
    size_t m_nLength = 0;
};

// The name of the item of an Excel id.
const char16_t* RecvItemName(DWORD excelID)
{
    SPDItem item;
    item.SetID(excelID);
    return item.GetName();
}

bool IsDrugOrGhost(const SPDItem* item)
{
    return item->GetType() == 1 || item->GetType() == 7;
}

constexpr DWORD kRecvItemError = 0x80004005u;
constexpr const char* kRecvItemSource = "PlayerDataRecvItem";

bool IsRecvBagPage(int panel)
{
    return panel == 1 || panel == 2 || panel == 16 || panel == 17 || panel == 18 || panel == 32;
}

bool PanelTakesWholeUpdates(int panel)
{
    return (panel >= 0 && panel <= 3) || (panel >= 9 && panel <= 13) || (panel >= 15 && panel <= 23) ||
           (panel >= 25 && panel <= 51);
}
}  // namespace

void CPlayerData::ShowRollText(int code, const char16_t* text, int type, int value)
{
    if (text != m_szRecvRollText) CRecvText(m_szRecvRollText, std::size(m_szRecvRollText)).Add(text);
    SetRollMessage(code, m_szRecvRollText, type, value);
}

void CPlayerData::DigestDrugItem(const SPDItem* item)
{
    EatPoison(item);
    if (!CKVSkillNewMng::m_DebugFlag.byCooldown)
    {
        m_DrugUseStates.clear();
        return;
    }
    // The drug's cool-down, shared by its group when it has one.
    SPDItemSingleUseState state;
    state.nState = 2;
    const CGameClock* clock = CGameClock::GetClock();
    state.fBeginTime = clock ? clock->GetAppTime() : 0.0f;
    state.fDuration = static_cast<float>(item->GetWaitDrugTime());
    state.dwExcelID = item->GetExcelID();
    state.dwGroupID = static_cast<DWORD>(item->GetSuitID());
    state.nByGroup = item->GetSuitID() != -1 ? 1 : 0;
    PDItemAddState(&state);
    RefreshPoisonColor();
}

long CPlayerData::ReceiveUpdatePDItemMsg(const void* pack, int length)
{
    HPACK_CLIENT_HEADER header;
    if (!RecvHeader(pack, length, header) || header.wPackSize < HPACK_HEADER_SIZE || header.wPackSize > length)
        return E_FAIL;
    const int panel = header.wPara[1];
    if (!PanelTakesWholeUpdates(panel)) return E_FAIL;
    const int count = header.wPara[2];
    const uint32_t bodyLength = header.wPackSize - HPACK_HEADER_SIZE;

    // Every record is loaded once before anything changes (one scratch record, however many
    // the pack claims), and again as it is applied. Each is a record as the server saves it:
    // its body and the trailing word of its saved size, where the next one begins.
    const auto* body = static_cast<const uint8_t*>(pack) + HPACK_HEADER_SIZE;
    auto loadAll = [&](auto&& apply)
    {
        uint32_t at = 0;
        for (int i = 0; i < count; ++i)
        {
            const uint32_t left = bodyLength - at;
            if (left == 0) return false;
            SSTOCUpdateItemWholeInfo record;
            const int size = record.LoadFromBuffer(body + at, std::min(left, kWholeRecordMost));
            if (size <= 0 || static_cast<uint32_t>(size) > left) return false;
            apply(record);
            at += static_cast<uint32_t>(size);
        }
        return true;
    };
    if (!loadAll([](SSTOCUpdateItemWholeInfo&) {})) return E_FAIL;

    if (header.wPara[3] != 0)
    {
        const std::vector<SPDItem*> items = RecvListCopy(m_ItemList);
        for (SPDItem* item : items)
            if (item->GetConstServerPos().nPanel == panel) DeleteItem(item);
    }
    loadAll(
        [this](SSTOCUpdateItemWholeInfo& record)
        {
            const uint8_t* place = record.sItemInfo.byPos;
            SPDItem item;
            item.Init(record);
            // A record of the item already there replaces it. Another item there stays: on a bag page the new one
            // takes the first free place, which the next position report tells the server; elsewhere it is refused.
            SPDItem* old = GetPDItem(place[0], place[1], place[2]);
            if (!old && IsRecvBagPage(place[0])) old = GetItemByPos(place[0], place[1], place[2]);
            bool moved = false;
            if (old && old->GetKVID() != item.GetKVID())
            {
                int height = 0, width = 0, x = 0, y = 0;
                item.GetCubage(height, width);
                if (!IsRecvBagPage(place[0]) ||
                    !FindFreeCellInPanel(place[0], std::max(width, 1), std::max(height, 1), x, y))
                {
                    OutputError(kRecvItemError, kRecvItemSource, __LINE__,
                                "item %d refused: item %d lies at panel %d (%d, %d)", item.GetKVID(), old->GetKVID(),
                                place[0], place[1], place[2]);
                    return;
                }
                item.GetCurPos().byX = static_cast<BYTE>(x);
                item.GetCurPos().byY = static_cast<BYTE>(y);
                moved = true;
            }
            else if (old)
                DeleteItem(old);
            InsertItem(&item);
            if (moved)
                if (SPDItem* placed = GetPDItem(place[0], item.GetConstCurPos().byX, item.GetConstCurPos().byY))
                    InsertPosChangeItem(placed);
            if (IsDrugOrGhost(&item)) RefreshShortCutDrugPos(item.GetExcelID());
        });
    return S_OK;
}

long CPlayerData::ReceiveUpdatePDItemPosMsg(const void* data, int length)
{
    if (!data || length < 4) return E_FAIL;
    const uint32_t count = static_cast<uint32_t>(RecvI32(data, 0));
    if (count > static_cast<uint32_t>(length - 4) / 24) return E_FAIL;
    for (uint32_t i = 0; i < count; ++i)
    {
        const int at = 4 + static_cast<int>(i) * 24;
        SPDItemPos from;
        from.nPanel = RecvI32(data, at);
        from.byX = static_cast<uint8_t>(RecvI32(data, at + 4));
        from.byY = static_cast<uint8_t>(RecvI32(data, at + 8));
        SPDItemPos to;
        to.nPanel = RecvI32(data, at + 12);
        to.byX = static_cast<uint8_t>(RecvI32(data, at + 16));
        to.byY = static_cast<uint8_t>(RecvI32(data, at + 20));
        const std::vector<SPDItem*> items = RecvListCopy(m_ItemList);
        for (SPDItem* item : items)
        {
            if (item->GetConstServerPos() != from || item->GetConstCurPos() != from) continue;
            ChangePDItemPos(item, &to, 0, 0);
            // The server reported the move: its place is the new one too.
            item->GetServerPos() = to;
        }
    }
    return S_OK;
}

long CPlayerData::ReceiveUpdatePDItemWearMsg(int p1, int p2, int p3, const void* body, int length)
{
    if (!body || length < 20) return E_FAIL;
    int count = RecvI32(body, 12);
    if (count < 0 || count > SPDItem::MAX_INLAID) count = 0;
    if (length < 20 + count * 20) return E_FAIL;
    SPDItem* item = GetPDItem(p1, p2, p3);
    if (!item || item->GetExcelID() != static_cast<DWORD>(RecvI32(body, 4))) return S_OK;
    item->SetWear(RecvI32(body, 8));
    item->SetRepairIntensity(RecvF32(body, 16));
    for (int i = 0; i < count; ++i)
    {
        const int at = 20 + i * 20;
        const int slot = RecvI32(body, at);
        if (slot < 0 || slot >= count) break;
        SPDItem* inlaid = item->m_pInlaid[slot];
        if (RecvI32(body, at + 4) != 0)
        {
            if (inlaid && inlaid->IsValid() && inlaid->GetExcelID() == static_cast<DWORD>(RecvI32(body, at + 8)))
            {
                inlaid->SetWear(RecvI32(body, at + 12));
                inlaid->SetRepairIntensity(RecvF32(body, at + 16));
            }
            continue;
        }
        if (inlaid && inlaid->IsValid())
        {
            CRecvText(m_szRecvRollText, std::size(m_szRecvRollText))
                .Add(Quillet_GetStringW(33010))
                .Add(item->GetName())
                .Add(inlaid->GetName());
            ShowRollText(kRecvRollCode, m_szRecvRollText, 0, -1);
        }
        if (inlaid && inlaid->IsValid())
        {
            delete inlaid;
            item->m_pInlaid[slot] = nullptr;
        }
    }
    RefreshPanel(p1, p2, p3);
    return S_OK;
}

long CPlayerData::ReceiveRemovePDItemMsg(int quiet, const void* data, int length)
{
    if (!data || length < 2) return E_FAIL;
    uint16_t count;
    std::memcpy(&count, data, 2);
    if (count > (length - 2) / 12) return E_FAIL;
    for (int i = 0; i < count; ++i)
    {
        const int at = 2 + i * 12;
        SPDItemPos place;
        place.nPanel = RecvI32(data, at);
        place.byX = static_cast<uint8_t>(RecvI32(data, at + 4));
        place.byY = static_cast<uint8_t>(RecvI32(data, at + 8));
        if (place.nPanel == 4) continue;
        const std::vector<SPDItem*> items = RecvListCopy(m_ItemList);
        for (SPDItem* item : items)
        {
            if (item->GetConstServerPos() != place) continue;
            if (!quiet)
            {
                if (IsDrugOrGhost(item)) DigestDrugItem(item);
                PlayItemSound(item);
            }
            const DWORD excelID = item->GetExcelID();
            DeleteItem(item);
            RefreshShortCutDrugPos(excelID);
        }
    }
    return S_OK;
}

long CPlayerData::ReceiveUpdatePDItemContainMsg(int p1, int p2, int p3, const void* body, int length)
{
    if (!body || length < 16) return E_FAIL;
    SPDItem* item = GetPDItem(p1, p2, p3);
    const DWORD excelID = static_cast<DWORD>(RecvI32(body, 8));
    if (!item || item->GetExcelID() != excelID) return S_OK;
    const int contain = RecvI32(body, 12);
    // A count the item's stack cannot hold is refused; the cell keeps its count.
    if (!item->IsContainInStack(contain))
    {
        OutputWarning(0x50010007, "PlayerDataRecvItem", 297, "item %u: a count of %d past its stack refused", excelID,
                      contain);
        return E_FAIL;
    }
    item->SetContain(contain);
    if (!IsDrugOrGhost(item))
    {
        RefreshPanel(p1, p2, p3);
        return S_OK;
    }
    if (RecvI32(body, 0) != 0)
    {
        CountItemNum(excelID);
        RefreshPoisonColor();
    }
    else
    {
        PlayItemSound(item);
        CountItemNum(excelID);
        DigestDrugItem(item);
    }
    if (contain == 0)
    {
        DeleteItem(item);
        RefreshShortCutDrugPos(excelID);
    }
    if (p1 == 22 || p1 == 23) RefreshPanel(p1, p2, p3);
    return S_OK;
}

long CPlayerData::ReceiveUseItem(int p1, int p2, int p3)
{
    if (SPDItem* item = GetPDItem(p1, p2, p3)) UsePDItem(item);
    return S_OK;
}

long CPlayerData::ReceiveItemActiveState(const void* pack, int length)
{
    HPACK_CLIENT_HEADER header;
    if (!RecvHeader(pack, length, header) || header.wPara[0] != 13707) return 1;
    const uint8_t* body = static_cast<const uint8_t*>(pack) + HPACK_HEADER_SIZE;
    if (length - static_cast<int>(HPACK_HEADER_SIZE) < 9) return E_FAIL;
    const int kvid = RecvI32(body, 0);
    SPDItem* item = GetPDItem(header.wPara[1], body[4], body[8]);
    if (!item || item->GetKVID() != kvid) item = GetPDItemByKVID(kvid);
    if (!item) return 1;
    uint32_t textID = 0;
    switch (header.wPara[3])
    {
        case 1:
            textID = 32346;
            break;
        case 2:
            textID = 33015;
            break;
        case 3:
            textID = 33016;
            break;
        case 5:
            textID = 15348;
            break;
        default:
            break;
    }
    if (textID) ShowRollText(-1, Quillet_GetStringW(textID), 0, -1);
    item->SetActiveState(header.wPara[2]);
    const SPDItemPos& pos = item->GetConstCurPos();
    RefreshPanel(pos.nPanel, pos.byX, pos.byY);
    return S_OK;
}

long CPlayerData::ReceiveCompoundItemMsg(int p1, int p2, const void* body, int length)
{
    if (!body || length < 4) return E_FAIL;
    UINotice(5, 12, p1, RecvI32(body, 0), nullptr, nullptr, p2);
    return S_OK;
}

long CPlayerData::ReceiveItemMsg(const void* pack, int length)
{
    HPACK_CLIENT_HEADER header;
    if (!RecvHeader(pack, length, header) || header.wPackSize < HPACK_HEADER_SIZE || header.wPackSize > length)
        return E_FAIL;
    const uint8_t* body = static_cast<const uint8_t*>(pack) + HPACK_HEADER_SIZE;
    const int bodyLength = header.wPackSize - static_cast<int>(HPACK_HEADER_SIZE);
    const int kind = header.wPara[1];
    const int type = header.wPara[2] & 0xFF;
    const int value = header.wPara[3] & 0xFF;
    auto need = [bodyLength](int values) { return bodyLength >= values * 4; };
    CRecvText text(m_szRecvRollText, std::size(m_szRecvRollText));
    auto nameText = [](uint32_t textID, DWORD excelID, CRecvText& out)
    { out.Add(Quillet_GetStringW(textID)).Add(RecvItemName(excelID)); };
    switch (kind)
    {
        case 2:
        case 3:
        case 4:
        case 5:
        case 9:
        case 22:
        {
            if (!need(1)) return E_FAIL;
            static constexpr uint32_t kIds[] = {26474, 26475, 26476, 26477, 0, 0, 0, 26482};
            const uint32_t id = kind == 22 ? 33013 : kIds[kind - 2];
            nameText(id, static_cast<DWORD>(RecvI32(body, 0)), text);
            ShowRollText(kRecvRollCode, m_szRecvRollText, type, value);
            return S_OK;
        }
        case 6:
        {
            if (!need(1)) return E_FAIL;
            const int64_t v = RecvI32(body, 0);
            if (v == 0) return S_OK;
            text.Add(Quillet_GetStringW(v < 0 ? 4540 : 26478)).AddNumber(v < 0 ? -v : v);
            ShowRollText(kRecvRollCode, m_szRecvRollText, 1, 0);
            return S_OK;
        }
        case 7:
        {
            if (!need(4)) return E_FAIL;
            const DWORD excelID = static_cast<DWORD>(RecvI32(body, 0));
            const int a = RecvI32(body, 4);
            const int b = RecvI32(body, 8);
            const int t = RecvI32(body, 12);
            char16_t number[64];
            char16_t second[256];
            CRecvText(second, std::size(second)).Add(t == 0 ? u" " : Quillet_GetStringW(static_cast<uint32_t>(t)));
            CRecvText name(number, std::size(number));
            if (a == b)
            {
                text.Add(Quillet_GetStringW(26481));
                char16_t first[256];
                CRecvText(first, std::size(first)).AddNumber(a).Add(Quillet_GetStringW(5216)).AddNumber(a);
                text.Fill(first, 1);
                text.Fill(second, 2);
                text.Fill(RecvItemName(excelID), 3);
            }
            else
            {
                SPDItem item;
                item.SetID(excelID);
                text.Add(Quillet_GetStringW(26480));
                name.AddNumber(a);
                text.Fill(number, 1);
                text.Fill(second, 2);
                text.Fill(item.GetType() == 7 ? Quillet_GetStringW(4541) : item.GetName(), 3);
                CRecvText(number, std::size(number)).AddNumber(b);
                text.Fill(number, 4);
            }
            ShowRollText(kRecvRollCode, m_szRecvRollText, type, value);
            return S_OK;
        }
        case 8:
        {
            if (!need(1)) return E_FAIL;
            const int64_t v = RecvI32(body, 0);
            text.Add(Quillet_GetStringW(v < 0 ? 4542 : 16017)).AddNumber(v < 0 ? -v : v);
            ShowRollText(kRecvRollCode, m_szRecvRollText, type, value);
            return S_OK;
        }
        case 10:
            if (!need(2)) return E_FAIL;
            UINotice(7, 0, RecvI32(body, 0), RecvI32(body, 4));
            return S_OK;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
            ShowRollText(-1, Quillet_GetStringW(static_cast<uint32_t>(26484 + kind - 11)), type, value);
            return S_OK;
        case 17:
        {
            if (!need(1)) return E_FAIL;
            // The text runs to its terminator or the end of the body, whichever comes first.
            const int units = (bodyLength - 4) / 2;
            for (int i = 0; i < units; ++i)
            {
                char16_t unit[2] = {0, 0};
                std::memcpy(&unit[0], body + 4 + i * 2, 2);
                if (!unit[0]) break;
                text.Add(unit);
            }
            ShowRollText(kRecvRollCode, m_szRecvRollText, type, value);
            return S_OK;
        }
        case 18:
        {
            if (!need(2)) return E_FAIL;
            const int which = RecvI32(body, 0);
            if (which != 1 && which != 2) return S_OK;
            text.Add(Quillet_GetStringW(which == 1 ? 26490 : 26491)).AddNumber(RecvI32(body, 4));
            ShowRollText(kRecvRollCode, m_szRecvRollText, type, value);
            return S_OK;
        }
        case 19:
        {
            if (!need(1)) return E_FAIL;
            const int which = RecvI32(body, 0);
            if (which < 0 || which > 2) return S_OK;
            ShowRollText(-1, Quillet_GetStringW(static_cast<uint32_t>(4543 + which)), type, value);
            return S_OK;
        }
        case 20:
            ShowRollText(-1, Quillet_GetStringW(4546), type, value);
            return S_OK;
        case 21:
            ShowRollText(-1, Quillet_GetStringW(33012), type, value);
            return S_OK;
        case 27:
            ShowRollText(-1, Quillet_GetStringW(35547), type, value);
            return S_OK;
        case 23:
            return S_OK;
        default:
            OnMsgFormServer(13372, header.wPara[1], header.wPara[2], header.wPara[3], body, bodyLength, nullptr);
            return S_OK;
    }
}

// ---- Depot and stalls ----

long CPlayerData::ReceiveEnterDepotPasswordMsg(const void*)
{
    ComPrintf(u"%s", Quillet_GetStringW(4528));
    return S_OK;
}

long CPlayerData::ReceiveDepotPasswordMsg(int p1, int p2, const void*)
{
    if (p1 != 0) ComPrintf(u"%s", Quillet_GetStringW(p2 == 0 ? 4530 : 4529));
    return S_OK;
}

long CPlayerData::ReceiveOpenDepotMsg(const void*)
{
    for (int panel : {9, 19, 20, 21, 33}) OpenPanel(panel);
    return S_OK;
}

long CPlayerData::ReceiveStallPrepareMsg()
{
    ComPrintf(u"%s", Quillet_GetStringW(26444));
    return S_OK;
}

long CPlayerData::ReceiveStallOpeningMsg()
{
    ComPrintf(u"%s", Quillet_GetStringW(4531));
    return S_OK;
}

long CPlayerData::ReceiveStallEndMsg()
{
    ComPrintf(u"%s", Quillet_GetStringW(4532));
    return S_OK;
}

long CPlayerData::ReceiveStallItemsListMsg(int, int count, const void* entries, int length)
{
    if (count < 0 || !entries || count > length / 16) return E_FAIL;
    char16_t line[256];
    CRecvText(line, std::size(line)).Add(Quillet_GetStringW(26445));
    char16_t number[24];
    CRecvText(number, std::size(number)).AddNumber(count);
    Quillet_CombineStringW(line, number, 1);
    ComPrintf(u"%s", line);
    for (int i = 0; i < count; ++i)
        ComPrintf(u"%d %d %d %d", RecvI32(entries, i * 16), RecvI32(entries, i * 16 + 4), RecvI32(entries, i * 16 + 8),
                  RecvI32(entries, i * 16 + 12));
    return S_OK;
}
