// The extended section of the character record: everything added to the player after the
// base section, in stream order, each field read only from the record version that brought
// it, then the event sections and the item count.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/person/SubEffectRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/save/PanelListSerialize.h"
#include "rules/items/KVItem.h"
#include "rules/items/StoreBoxMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSaveExtSource = "KVPlayerSaveExt.cpp";
constexpr DWORD kSaveExtSaveCode = 0xE0010016u;
constexpr DWORD kSaveExtLoadCode = 0xE0010015u;
constexpr DWORD kSaveExtRepairCode = 0xE0010000u;
constexpr const char* kSaveExtCreateFailed = "读取角色文件警告! Create Item : <%d> Failed";
constexpr const char* kSaveExtInvalidItem = "保存角色文件警告! Invalid Item ID : <%d>";
constexpr const char* kSaveExtBackupInvalid = "保存角色文件警告!交易、摆摊时的道具备份链表存盘! Invalid Item ID : <%d>";
constexpr const char* kSaveExtBackupCreateFailed =
    "读取角色文件警告!交易、摆摊时的道具备份链表存盘! Create Item : <%d> Failed";
constexpr int kSaveExtMaxTimers = 2048;
constexpr int kSaveExtMaxTitles = 2048;
constexpr int kSaveExtMaxUserTitles = 256;
constexpr int kSaveExtMaxHorseEntries = 256;
constexpr int kSaveExtMaxGhostKills = 10000;
constexpr int kSaveExtMaxGhostTimes = 1000;
constexpr int kSaveExtMaxReserve = 255;
constexpr int kSaveExtMaxActivityLog = 255;
constexpr int kSaveExtMaxBackups = 6000;
constexpr int kSaveExtMaxCarriedEffects = 200;
constexpr uint32_t kSaveExtMaxFunctional = 1024;
constexpr uint32_t kSaveExtMaxNameUnits = 256;
constexpr int kSaveExtLevelTimes = 220;
constexpr int kSaveExtLevelTimesAll = 250;
constexpr int kSaveExtUserTitleUnits = 20;
constexpr int kSaveExtNameUnits = 20;
constexpr uint32_t kSaveExtPushpinMaxSave = 4096;
constexpr int32_t kSaveExtPushpinMaxLoad = 5120;
constexpr uint32_t kSaveExtPushpinMaxCount = 100;
constexpr uint32_t kSaveExtPushpinHead = 8;
constexpr int kSaveExtMeritMission = 14000;
constexpr int kSaveExtMeritMax = 1000;
constexpr int kSaveExtStoreBoxLog = 40016;
constexpr int kSaveExtNoFeeScene = 65535;
// Title words that the record keeps, by their place in the title record.
constexpr int kSaveExtTitleWords[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};

template <class T>
T SaveExtRead(CBXArchive& ar)
{
    T value{};
    ar >> value;
    return value;
}

// The words of a title record in their stored order.
int32_t* SaveExtTitleWord(SPraiseInfo& title, int word)
{
    int32_t* const words[] = {reinterpret_cast<int32_t*>(&title.dwPraiseID),
                              reinterpret_cast<int32_t*>(&title.dwTextID),
                              reinterpret_cast<int32_t*>(&title.dwInfoID),
                              &title.nReserved5,
                              &title.nReserved6,
                              &title.nMinutes,
                              &title.nBonusKind,
                              &title.nBonusTarget,
                              &title.nBonusValue,
                              &title.nReserved[0],
                              &title.nReserved[1],
                              &title.nReserved[2],
                              &title.nState,
                              &title.nReserved24};
    return words[word];
}

// A text as exactly `units` UTF-16 units: at most `kept` characters, then zeros.
void SaveExtWriteText(CBXArchive& ar, const std::u16string& text, int units, int most)
{
    const size_t kept = std::min(text.size(), static_cast<size_t>(most));
    for (int i = 0; i < units; ++i) ar << (static_cast<size_t>(i) < kept ? text[static_cast<size_t>(i)] : u'\0');
}

// `units` UTF-16 units; the text up to the first zero.
std::u16string SaveExtReadText(CBXArchive& ar, int units)
{
    std::u16string text;
    bool ended = false;
    for (int i = 0; i < units; ++i)
    {
        const char16_t c = SaveExtRead<char16_t>(ar);
        if (c == 0) ended = true;
        if (!ended) text.push_back(c);
    }
    return text;
}

void SaveExtWriteSpouse(CBXArchive& ar, const SSpouseInfo& info)
{
    ar << static_cast<uint32_t>(info.strName.size());
    for (char16_t c : info.strName) ar << c;
    ar << info.nGlobleID << static_cast<int32_t>(info.dwPacked);
}

// A marriage record; a name longer than the bound fails the load as a damaged record does.
SSpouseInfo SaveExtReadSpouse(CBXArchive& ar)
{
    SSpouseInfo info;
    const uint32_t length = SaveExtRead<uint32_t>(ar);
    if (length > kSaveExtMaxNameUnits) throw CBXArchiveException(CBXArchiveException::endOfFile);
    info.strName.resize(length);
    for (char16_t& c : info.strName) ar >> c;
    info.nGlobleID = SaveExtRead<int32_t>(ar);
    info.dwPacked = static_cast<uint32_t>(SaveExtRead<int32_t>(ar));
    return info;
}

}  // namespace

// The rows of the extended section, in stream order; each returns 1 or the code that ends
// the section.
class CKVPlayerSaveExt
{
public:
    CKVPlayerSaveExt(CKVPlayer& player, CBXArchive& ar, int type, int64_t now)
        : p(player),
          ar(ar),
          type(static_cast<ENUM_LOAD_FILE_TYPE>(type)),
          version(player.GetLoadedVersion()),
          now(now),
          loading(ar.IsLoading() != 0)
    {
    }

    int Run(bool& earlyStop);

private:
    bool From(DWORD first) const { return !loading || version >= first; }
    int Panel(int panel) { return SerializePanelList(ar, &p, panel, version, type); }
    // A plain value present from the version `first` on; 0 when a record predates it.
    template <class T>
    void Word(T& value, DWORD first)
    {
        if (!From(first))
            value = 0;
        else if (loading)
            ar >> value;
        else
            ar << value;
    }

    void Tokens();
    int Timers();
    int Titles();
    int UserTitles();
    int HorsePanels();
    int ChangeServer();
    int Ghosts();
    int Reserve();
    void LevelTimes();
    void LevelTimesExtension();
    int ActivityLog();
    int Backups();
    int BackupList(std::vector<SKVTradeItemPlace>& list, int limit, int code, bool signedCount);
    void NameAndShop();
    int Functional();
    int Pushpins(bool& earlyStop);
    void MoneyTokens();
    void Proposals();
    void Hirelings();
    void StoreBoxes();
    void WearGuard();

    CKVPlayer& p;
    CBXArchive& ar;
    ENUM_LOAD_FILE_TYPE type;
    DWORD version;
    int64_t now;
    bool loading;
};

int CKVPlayer::SerializeExtended(CBXArchive& ar, int nLoadType, int64_t tNow, bool& bEarlyStop)
{
    bEarlyStop = false;
    CKVPlayerSaveExt section(*this, ar, nLoadType, tNow);
    return section.Run(bEarlyStop);
}

int CKVPlayerSaveExt::Run(bool& earlyStop)
{
    int result = 1;
    auto step = [&result](int r)
    {
        result = r;
        return r == 1;
    };

    Word(p.m_tStimulateItemUseTime, 1034);
    if (From(1031)) Tokens();
    if (From(1007) && !step(Timers())) return result;
    if (From(1008) && !step(Titles())) return result;
    if (From(1015) && !step(UserTitles())) return result;
    if (From(1011) && !step(HorsePanels())) return result;
    if (From(1012) && !step(ChangeServer())) return result;
    if (From(1013) && !step(Ghosts())) return result;
    if (From(1019) && !step(Reserve())) return result;
    if (From(1021)) LevelTimes();
    if (From(1022) && !step(ActivityLog())) return result;
    if (From(1023) && !step(Backups())) return result;
    NameAndShop();
    if (From(1028) && !step(Functional())) return result;
    if (From(1029) && !step(Pushpins(earlyStop))) return result;
    if (earlyStop) return 1;
    MoneyTokens();
    if (From(1033)) Proposals();
    if (From(1036) && !step(Panel(22))) return result;
    Hirelings();
    if (From(1041) && !step(Panel(23))) return result;
    if (From(1042))
    {
        if (loading)
        {
            p.m_nReinValue = SaveExtRead<int32_t>(ar);
            p.m_nHCEducateState = static_cast<int>(SaveExtRead<uint32_t>(ar));
        }
        else
        {
            ar << static_cast<int32_t>(p.m_nReinValue) << static_cast<uint32_t>(p.m_nHCEducateState);
        }
    }
    if (From(1043)) StoreBoxes();
    if (From(1044) && (!step(Panel(25)) || !step(Panel(26)))) return result;
    if (From(1045) && !step(Panel(27))) return result;
    if (From(1047))
    {
        if (loading)
        {
            p.m_dwStampInfo = SaveExtRead<uint32_t>(ar);
            p.m_dwConsolClearInfo = SaveExtRead<uint32_t>(ar);
        }
        else
        {
            ar << p.m_dwStampInfo << p.m_dwConsolClearInfo;
        }
        if (!step(Panel(28))) return result;
        WearGuard();
    }
    else
    {
        p.m_dwStampInfo = p.m_dwConsolClearInfo = 0;
        p.m_nForbReduceWear = 0;
        p.m_dwForbReduceWearTick = 0;
    }
    if (From(1049)) LevelTimesExtension();
    if (From(1050) && (!step(Panel(29)) || !step(Panel(30)))) return result;
    if (From(1051) && (!step(Panel(32)) || !step(Panel(33)))) return result;
    DWORD* const counters[] = {&p.m_dwFuWenZhaoHuanInfo, &p.m_dwFuWenShengJiInfo, &p.m_dwFuBenCount1,
                               &p.m_dwFuBenCount2};
    for (DWORD* value : counters) Word(*value, 1052);
    if (From(1052) && (!step(Panel(34)) || !step(Panel(35)) || !step(Panel(36)))) return result;
    if (From(1053) && !step(Panel(31))) return result;
    Word(p.m_dwXianShiBaoXiangInfo, 1054);
    if (From(1054) && !step(SerializeOldBagList(ar, &p, UI_PANEL_ITEM_1, version, type))) return result;
    Word(p.m_dwHonorTimeInfo, 1055);
    const std::pair<int, DWORD> laterPanels[] = {{37, 1056}, {38, 1057}, {39, 1058}, {51, 1068}};
    for (const auto& [panel, first] : laterPanels)
        if (From(first) && !step(Panel(panel))) return result;

    p.SerializeActivityInfo(ar, type, version);
    p.SerializeShiJieBei(ar, type, version);
    p.SerializeXuanTianZhanChang(ar, type, version);
    p.SerializeGeRenFuBen(ar, type, version);
    // A star-plate list that fails leaves the stream misaligned: the load ends there.
    const int plates = p.SerializeStarPlate(ar, type, version);
    if (loading && plates != 1) return plates;
    p.SerializeJinYanPlate(ar, type, version);
    p.SaveItemGUIDSum(ar, type, version);
    p.SerializeFuBen(ar, type, version);
    return 1;
}

void CKVPlayerSaveExt::Tokens()
{
    auto& tokens = p.m_NpcRebuyTokens;
    if (!loading)
    {
        for (auto it = tokens.begin(); it != tokens.end();)
            it = (*it->second)(0.0f) >= 1.0f ? tokens.erase(it) : std::next(it);
        ar << static_cast<uint32_t>(tokens.size());
        for (const auto& [key, token] : tokens)
        {
            const float period = token->TokenCreateSpeed() * 0.001f;
            const double held = static_cast<double>((*token)()) * static_cast<double>(period);
            ar << static_cast<int32_t>(key.first) << static_cast<uint32_t>(key.second) << period
               << static_cast<int64_t>(now - static_cast<int64_t>(std::trunc(held)));
        }
        return;
    }
    const uint32_t count = SaveExtRead<uint32_t>(ar);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t shop = version >= 1032 ? SaveExtRead<int32_t>(ar) : 0;
        const uint32_t item = SaveExtRead<uint32_t>(ar);
        const float period = SaveExtRead<float>(ar);
        const int64_t created = SaveExtRead<int64_t>(ar);
        if (version < 1032) continue;
        // A creation time not before now gives no progress above 0; one before it is at most
        // 2^64 - 1 seconds back, so the unsigned difference is exact and cannot overflow.
        if (created >= now) continue;
        const uint64_t elapsed = static_cast<uint64_t>(now) - static_cast<uint64_t>(created);
        const double progress = static_cast<double>(elapsed) / static_cast<double>(period);
        if (!(progress > 0.0 && progress < 1.0)) continue;
        const std::pair<int, int> key{shop, static_cast<int>(item)};
        tokens.try_emplace(key,
                           std::make_unique<orlan::CTimeToken>(period * 1000.0f, 1.0f, static_cast<float>(progress)));
    }
}

int CKVPlayerSaveExt::Timers()
{
    auto& timers = p.m_PlayerTimers;
    if (!loading)
    {
        ar << uint32_t{1002} << static_cast<uint32_t>(timers.size());
        for (const SKVPlayerTimerInfo& timer : timers)
            ar << timer.dwID << timer.nInterval << (timer.eType == 1 ? timer.tmDue - now : timer.tmDue) << timer.eType;
        return 1;
    }
    const DWORD tag = version >= 1008 ? SaveExtRead<uint32_t>(ar) : 1001;
    const int count = SaveExtRead<int32_t>(ar);
    if (count > kSaveExtMaxTimers) return -101;
    for (int i = 0; i < count; ++i)
    {
        SKVPlayerTimerInfo timer;
        timer.dwID = SaveExtRead<uint32_t>(ar);
        timer.nInterval = SaveExtRead<int32_t>(ar);
        timer.tmDue = SaveExtRead<int64_t>(ar);
        timer.eType = tag >= 1002 ? SaveExtRead<int32_t>(ar) : 1;
        // A time left that puts the due time past what 64 bits hold refuses the section.
        if (timer.eType == 1 && __builtin_add_overflow(timer.tmDue, now, &timer.tmDue)) return -101;
        if (timer.dwID != 0xFFFFFFFFu) timers.push_back(timer);
    }
    return 1;
}

int CKVPlayerSaveExt::Titles()
{
    auto& titles = p.m_PraiseList;
    if (!loading)
    {
        ar << uint32_t{1002} << static_cast<uint32_t>(titles.size());
        for (SPraiseInfo& title : titles)
            for (int word : kSaveExtTitleWords) ar << *SaveExtTitleWord(title, word);
        return 1;
    }
    const DWORD tag = SaveExtRead<uint32_t>(ar);
    const int count = SaveExtRead<int32_t>(ar);
    if (count > kSaveExtMaxTitles) return -102;
    for (int i = 0; i < count; ++i)
    {
        if (tag < 1002)
        {
            SaveExtRead<uint32_t>(ar);
            SaveExtRead<uint32_t>(ar);
            continue;
        }
        SPraiseInfo title;
        for (int word : kSaveExtTitleWords) *SaveExtTitleWord(title, word) = SaveExtRead<int32_t>(ar);
        title.nReserved5 = title.nReserved24 = -1;
        title.nReserved6 = title.nState = 0;
        titles.push_back(title);
    }
    return 1;
}

int CKVPlayerSaveExt::UserTitles()
{
    auto& titles = p.m_UserPraiseList;
    if (!loading)
    {
        ar << uint32_t{1001} << static_cast<int32_t>(p.m_nMainPraiseIndex) << static_cast<uint32_t>(titles.size());
        for (const SUserPraiseInfo& title : titles)
        {
            ar << title.dwPraiseID;
            SaveExtWriteText(ar, title.strText, kSaveExtUserTitleUnits, kSaveExtUserTitleUnits);
        }
        return 1;
    }
    SaveExtRead<uint32_t>(ar);
    p.m_nMainPraiseIndex = SaveExtRead<int32_t>(ar);
    const int count = SaveExtRead<int32_t>(ar);
    if (count > kSaveExtMaxUserTitles) return -108;
    for (int i = 0; i < count; ++i)
    {
        SUserPraiseInfo title;
        title.dwPraiseID = SaveExtRead<uint32_t>(ar);
        title.strText = SaveExtReadText(ar, kSaveExtUserTitleUnits);
        titles.push_back(title);
    }
    return 1;
}

int CKVPlayerSaveExt::HorsePanels()
{
    const int panels[] = {UI_PANEL_HORSE, 15};
    if (!loading)
    {
        ar << uint32_t{1002};
        for (int panel : panels)
        {
            CKVChildren* list = p.GetItemPanel(panel).get();
            ar << static_cast<int32_t>(list ? list->ChildCount() : 0);
            if (!list) continue;
            for (POSITION pos = list->GetHeadPosChild(); pos;)
            {
                const int result =
                    WriteSaveItemEntry(ar, list->GetNextChild(pos), SAVE_ITEM_POS_COLUMN_ROW, 0, kSaveExtInvalidItem);
                if (result != 1) return result;
            }
        }
        return 1;
    }
    const DWORD tag = SaveExtRead<uint32_t>(ar);
    for (int panel : panels)
    {
        if (panel != UI_PANEL_HORSE && tag < 1002) break;
        ClearSaveLoadPanel(&p, panel);
        const int count = SaveExtRead<int32_t>(ar);
        if (count > kSaveExtMaxHorseEntries) return -103;
        for (int i = 0; i < count; ++i)
        {
            SSaveItemEntry entry;
            const int result = ReadSaveItemEntry(ar, version, SAVE_ITEM_POS_COLUMN_ROW, kSaveExtCreateFailed, entry);
            if (result != 1) return result;
            if (!entry.pItem) continue;
            CKVChildren* list = p.GetItemPanel(panel).get();
            if (list)
                PutSaveItemIntoPanel(&p, list, panel, entry.pItem, entry.nColumn, entry.nRow);
            else
                FreeSaveLoadItem(entry.pItem);
        }
    }
    return 1;
}

int CKVPlayerSaveExt::ChangeServer()
{
    SPlayerOtherServerTakeInfo& take = p.m_OtherServerTakeInfo;
    if (!loading)
    {
        ar << static_cast<uint32_t>(p.m_eSaveType);
        if (p.m_eSaveType != PLAYER_SAVE_CHANGE_SERVER) return 1;
        const CKVPlayer::SPendingMoneyChange& fee = p.m_PendingMoneyChange;
        ar << uint32_t{1005} << static_cast<uint32_t>(p.GetInt(168)) << static_cast<uint32_t>(p.GetSceneID())
           << static_cast<int32_t>(p.m_nRights) << static_cast<uint32_t>(p.m_nPendingResurrectScene)
           << static_cast<int32_t>(p.m_nPendingResurrectPoint);
        ar << static_cast<int32_t>(fee.bPending ? fee.nAmount : 0)
           << static_cast<uint8_t>(fee.bPending ? fee.byValue : 0)
           << static_cast<uint16_t>(fee.bPending ? fee.wValue : kSaveExtNoFeeScene);
        return 1;
    }
    p.m_eSaveType = static_cast<ENUM_PLAYER_SAVE_TYPE>(SaveExtRead<uint32_t>(ar));
    take = SPlayerOtherServerTakeInfo{};
    take.nChangeScene = take.nResurrectScene = take.nResurrectValue = -1;
    take.wFeeScene = kSaveExtNoFeeScene;
    if (p.m_eSaveType != PLAYER_SAVE_CHANGE_SERVER) return 1;

    const DWORD tag = SaveExtRead<uint32_t>(ar);
    const int32_t team = static_cast<int32_t>(SaveExtRead<uint32_t>(ar));
    const int32_t scene = static_cast<int32_t>(SaveExtRead<uint32_t>(ar));
    const int32_t rights = SaveExtRead<int32_t>(ar);
    const int32_t resurrectScene = static_cast<int32_t>(SaveExtRead<uint32_t>(ar));
    const int32_t resurrectValue = SaveExtRead<int32_t>(ar);
    int32_t fee = 0;
    uint8_t show = 0;
    uint16_t feeScene = kSaveExtNoFeeScene;
    if (tag >= 1003)
    {
        fee = SaveExtRead<int32_t>(ar);
        show = SaveExtRead<uint8_t>(ar);
        feeScene = SaveExtRead<uint16_t>(ar);
    }
    std::vector<SKVPersonSubEffect> effects;
    if (tag == 1004)
    {
        const int count = SaveExtRead<int32_t>(ar);
        if (count > kSaveExtMaxCarriedEffects) return -107;
        for (int i = 0; i < count; ++i)
        {
            // Carried in the layout of sub-effect tag 1002.
            SKVPersonSubEffect effect;
            ReadSaveRecordSubEffect(ar, 1002, effect);
            effects.push_back(effect);
        }
    }
    if (type != LOAD_FILE_TYPE_OTHER_SERVER) return 1;
    take.bTakenOver = 1;
    p.SetInt(168, team);
    take.nChangeScene = scene;
    // Rights 0 to 9 are taken, with their property notice.
    p.SetRights(rights, 0);
    take.nResurrectScene = resurrectScene;
    take.nResurrectValue = resurrectValue;
    take.nPendingFee = fee;
    take.byShow = show;
    take.wFeeScene = feeScene;
    for (const SKVPersonSubEffect& effect : effects) p.AddPersonSubEffect(&effect);
    return 1;
}

int CKVPlayerSaveExt::Ghosts()
{
    auto& kills = p.m_GhostKillNPCInfoMap;
    if (!loading)
    {
        ar << uint32_t{1002} << static_cast<int32_t>(p.m_nGhostOnMeTime) << p.m_dwGhostNPCExcelID
           << static_cast<int32_t>(p.m_eGhostOnMeType) << static_cast<int32_t>(kills.size());
        for (const auto& [npc, times] : kills)
        {
            ar << npc << static_cast<int32_t>(times.size());
            for (const SGhostKillNPCInfo& time : times) ar << time.n64ExpireTime;
        }
        return 1;
    }
    const DWORD tag = SaveExtRead<uint32_t>(ar);
    p.m_nGhostOnMeTime = SaveExtRead<int32_t>(ar);
    p.m_dwGhostNPCExcelID = SaveExtRead<uint32_t>(ar);
    if (tag >= 1002)
    {
        const int32_t ghost = SaveExtRead<int32_t>(ar);
        p.m_eGhostOnMeType = static_cast<ENUM_GHOST_ON_ME_TYPE>(ghost >= 0 && ghost <= 2 ? ghost : 0);
    }
    const int count = SaveExtRead<int32_t>(ar);
    if (count > kSaveExtMaxGhostKills) return -104;
    for (int i = 0; i < count; ++i)
    {
        const DWORD npc = SaveExtRead<uint32_t>(ar);
        const int n = SaveExtRead<int32_t>(ar);
        if (n > kSaveExtMaxGhostTimes) return -105;
        for (int k = 0; k < n; ++k)
        {
            int reached = 0;
            p.AddGhostKillNPC(npc, reached, SaveExtRead<int64_t>(ar));
        }
    }
    return 1;
}

int CKVPlayerSaveExt::Reserve()
{
    CToolEditItemList& reserve = p.m_TEItemList;
    if (!loading)
    {
        // Only the entries written are counted, so the reader finds one entry per count.
        const auto written = std::count_if(reserve.begin(), reserve.end(), [](const CKVItem* item) { return item; });
        ar << uint32_t{1001} << static_cast<int32_t>(written);
        for (const CKVItem* item : reserve)
        {
            if (!item)
            {
                OutputError(kSaveExtSaveCode, kSaveExtSource, __LINE__, "保存角色文件出错[备用道具链表存盘]! ");
                continue;
            }
            const int result = WriteSaveItemEntry(ar, item->ID(), SAVE_ITEM_POS_NONE, 0, kSaveExtInvalidItem);
            if (result != 1) return result;
        }
        return 1;
    }
    SaveExtRead<uint32_t>(ar);
    const int count = SaveExtRead<int32_t>(ar);
    if (count > kSaveExtMaxReserve) return -106;
    for (int i = 0; i < count; ++i)
    {
        SSaveItemEntry entry;
        const int result = ReadSaveItemEntry(ar, version, SAVE_ITEM_POS_NONE, kSaveExtCreateFailed, entry);
        if (result != 1) return result;
        if (entry.pItem) reserve.push_back(entry.pItem);
    }
    return 1;
}

void CKVPlayerSaveExt::LevelTimes()
{
    std::vector<int>& times = p.m_LevelTime;
    if (!loading)
    {
        for (int level = 0; level < kSaveExtLevelTimes; ++level) ar << p.GetLevelTime(level);
        return;
    }
    int stored[kSaveExtLevelTimes];
    for (int& value : stored) value = static_cast<int>(SaveExtRead<uint32_t>(ar));
    if (version >= 1049)
    {
        times.assign(kSaveExtLevelTimesAll, 0);
        std::copy(std::begin(stored), std::end(stored), times.begin());
        return;
    }
    times.clear();
    const int level = p.GetInt(3);
    if (level >= 0 && level <= kSaveExtLevelTimes) times.assign(stored, stored + level + 1);
}

void CKVPlayerSaveExt::LevelTimesExtension()
{
    const int level = p.GetInt(3);
    if (level < 221 || level > 230) return;
    std::vector<int>& times = p.m_LevelTime;
    for (int i = kSaveExtLevelTimes; i < kSaveExtLevelTimesAll; ++i)
    {
        if (!loading)
        {
            ar << p.GetLevelTime(i);
            continue;
        }
        if (times.size() < static_cast<size_t>(kSaveExtLevelTimesAll)) times.resize(kSaveExtLevelTimesAll, 0);
        times[static_cast<size_t>(i)] = static_cast<int>(SaveExtRead<uint32_t>(ar));
    }
}

int CKVPlayerSaveExt::ActivityLog()
{
    std::vector<int>& log = p.m_ActivityMissionLog;
    if (!loading)
    {
        int count = static_cast<int>(log.size());
        if (count < 0 || count > kSaveExtMaxActivityLog)
        {
            OutputError(kSaveExtRepairCode, kSaveExtSource, __LINE__,
                        "存盘时候发现活动的附加数据过长，放弃附加数据存盘%d", count);
            count = 0;
        }
        ar << uint32_t{1001} << static_cast<int32_t>(count);
        for (int i = 0; i < count; ++i) ar << static_cast<int32_t>(log[static_cast<size_t>(i)]);
        return 1;
    }
    SaveExtRead<uint32_t>(ar);
    const int count = SaveExtRead<int32_t>(ar);
    if (count < 0 || count > kSaveExtMaxActivityLog)
    {
        OutputError(kSaveExtRepairCode, kSaveExtSource, __LINE__, "读盘时候发现活动的附加数据过长，放弃附加数据读盘%d",
                    count);
        return -110;
    }
    log.resize(static_cast<size_t>(count));
    for (int& entry : log) entry = SaveExtRead<int32_t>(ar);
    return 1;
}

int CKVPlayerSaveExt::Backups()
{
    if (!loading)
    {
        ar << uint32_t{1001};
        const int state = p.GetInt(98);
        CKVTradePanelMng* mng = state == PERSON_STATE_OWN_STALL      ? p.GetPlayerPanelMng(UI_PANEL_STALL)
                                : state == PERSON_STATE_PLAYER_TRADE ? p.GetPlayerPanelMng(UI_PANEL_TRADE)
                                                                     : nullptr;
        ar << static_cast<uint8_t>(mng ? 1 : 0);
        if (!mng) return 1;
        const int first = BackupList(mng->GetBakItems(), 0, 0, true);
        return first != 1 ? first : BackupList(mng->GetSplitItems(), 0, 0, false);
    }
    SaveExtRead<uint32_t>(ar);
    if (SaveExtRead<uint8_t>(ar) != 1) return 1;
    CKVTradePanelMng& own = p.m_TradePanelMng;
    p.m_nTradeResume = 1;
    own.GetBakItems().clear();
    own.GetSplitItems().clear();
    const int first = BackupList(own.GetBakItems(), kSaveExtMaxBackups, -111, true);
    return first != 1 ? first : BackupList(own.GetSplitItems(), kSaveExtMaxBackups, -112, false);
}

int CKVPlayerSaveExt::BackupList(std::vector<SKVTradeItemPlace>& list, int limit, int code, bool firstList)
{
    if (!loading)
    {
        firstList ? void(ar << static_cast<int32_t>(list.size())) : void(ar << static_cast<uint32_t>(list.size()));
        for (const SKVTradeItemPlace& place : list)
        {
            ar << place.wColumn << place.wRow << place.nPanel;
            const int result =
                WriteSaveItemEntry(ar, place.nItemID, SAVE_ITEM_POS_COLUMN_ROW, 0, kSaveExtBackupInvalid);
            if (result != 1) return result;
        }
        return 1;
    }
    const int count = SaveExtRead<int32_t>(ar);
    if (count > limit)
    {
        if (firstList)
            OutputError(kSaveExtRepairCode, kSaveExtSource, __LINE__, "读取文件警告， 道具长度过大， 超过6000(%d)",
                        count);
        return code;
    }
    for (int i = 0; i < count; ++i)
    {
        SKVTradeItemPlace place;
        place.wColumn = SaveExtRead<uint16_t>(ar);
        place.wRow = SaveExtRead<uint16_t>(ar);
        place.nPanel = SaveExtRead<int32_t>(ar);
        SSaveItemEntry entry;
        const int result = ReadSaveItemEntry(ar, version, SAVE_ITEM_POS_COLUMN_ROW, kSaveExtBackupCreateFailed, entry);
        if (result != 1) return result;
        if (entry.pItem)
        {
            entry.pItem->SetParent(p.ID());
            entry.pItem->SetInt(108, place.nPanel);
            entry.pItem->SetInt(39, entry.nColumn);
            entry.pItem->SetInt(40, entry.nRow);
            place.nItemID = entry.pItem->ID();
        }
        list.push_back(place);
    }
    return 1;
}

void CKVPlayerSaveExt::NameAndShop()
{
    if (From(1024))
    {
        if (loading)
            p.m_strTrueName = SaveExtReadText(ar, kSaveExtNameUnits);
        else
            SaveExtWriteText(ar, *p.GetName() ? std::u16string(p.GetName()) : p.m_strTrueName, kSaveExtNameUnits,
                             kSaveExtNameUnits - 1);
    }
    if (From(1026))
    {
        if (loading)
            p.m_eShopOptState = static_cast<CKVPlayer::ENUM_PLAYER_SHOP_OPT_STATE>(SaveExtRead<uint32_t>(ar));
        else
            ar << static_cast<uint32_t>(p.m_eShopOptState);
    }
    if (!loading || version >= 1027) return;
    const int merit = p.GetMissionValue(kSaveExtMeritMission, 0);
    if (merit <= kSaveExtMeritMax) return;
    OutputError(kSaveExtRepairCode, kSaveExtSource, __LINE__,
                "玩家(%d)的战场军功太高了啊(%d)， 这样子据传闻说是不好滴， 潇洒的重置到1000", p.IDGlobal(), merit);
    p.SetMissionValue(kSaveExtMeritMission, kSaveExtMeritMax, 0);
}

int CKVPlayerSaveExt::Functional()
{
    auto& items = p.m_FunctionalItems;
    if (!loading)
    {
        ar << uint32_t{1001} << static_cast<uint32_t>(items.size());
        for (const SKVFunctionalItem& item : items)
            ar << item.nExcelID << item.dwCount << item.tStart << item.tEnd << item.nState;
        return 1;
    }
    const DWORD tag = SaveExtRead<uint32_t>(ar);
    const uint32_t count = SaveExtRead<uint32_t>(ar);
    if (count > kSaveExtMaxFunctional) return -601;
    items.resize(count);
    for (SKVFunctionalItem& item : items)
    {
        item.nExcelID = SaveExtRead<int32_t>(ar);
        item.dwCount = SaveExtRead<uint32_t>(ar);
        item.tStart = SaveExtRead<int64_t>(ar);
        item.tEnd = SaveExtRead<int64_t>(ar);
        if (tag >= 1001) item.nState = SaveExtRead<int32_t>(ar);
    }
    return 1;
}

int CKVPlayerSaveExt::Pushpins(bool& earlyStop)
{
    auto& pins = p.m_Pushpins;
    if (!loading)
    {
        // The pack keeps to 4096 bytes: pushpins beyond are left out (logged) and the count
        // is that of the records written.
        std::vector<uint8_t> records;
        uint32_t count = 0;
        for (const CKVPlayer::SPushpinEntry& pin : pins)
        {
            if (!pin.bUsed) continue;
            const uint32_t length = static_cast<uint32_t>(pin.strText.size()) & 0x1FF;
            const uint32_t size = SPushpinData::GetLogicSize(length);
            if (SPushpinPack::kHeadSize + records.size() + size > kSaveExtPushpinMaxSave)
            {
                OutputError(kSaveExtSaveCode, kSaveExtSource, __LINE__,
                            "保存角色文件警告! 图钉超过4096字节, 未存盘: 角色<%d> 图钉<%u>", p.IDGlobal(),
                            (pin.dwHead >> 5) & 0x7F);
                continue;
            }
            const uint32_t head = (pin.dwHead & ~(0x1FFu << 12)) | length << 12;
            const size_t at = records.size();
            records.resize(at + size, 0);
            std::memcpy(&records[at], &head, 4);
            std::memcpy(&records[at + 4], &pin.dwPosition, 4);
            std::memcpy(&records[at + kSaveExtPushpinHead], pin.strText.data(), 2 * length);
            ++count;
        }
        ar << uint32_t{1002} << static_cast<uint32_t>(SPushpinPack::kHeadSize + records.size()) << count;
        if (!records.empty()) ar.Write(records.data(), static_cast<uint32_t>(records.size()));
        return 1;
    }
    const DWORD tag = SaveExtRead<uint32_t>(ar);
    if (tag < 1000 || tag > 1999)
    {
        earlyStop = true;
        return 1;
    }
    if (tag == 1001) return 1;
    const int32_t size = SaveExtRead<int32_t>(ar);
    if (size < 4) return -4097;
    if (size > kSaveExtPushpinMaxLoad)
    {
        earlyStop = true;
        return 1;
    }
    std::vector<uint8_t> pack(static_cast<size_t>(size));
    try
    {
        ar.Read(pack.data(), static_cast<uint32_t>(size));
    }
    catch (const CBXArchiveException&)
    {
        return -4096;
    }
    uint32_t count = 0;
    std::memcpy(&count, pack.data(), 4);
    if (count > kSaveExtPushpinMaxCount)
    {
        earlyStop = true;
        return 1;
    }
    size_t at = SPushpinPack::kHeadSize;
    for (uint32_t i = 0; i < count; ++i)
    {
        // A record that does not lie wholly within the pack stops the load here.
        uint32_t head = 0;
        if (at + kSaveExtPushpinHead > pack.size())
        {
            earlyStop = true;
            return 1;
        }
        std::memcpy(&head, &pack[at], 4);
        const uint32_t length = (head >> 12) & 0x1FF;
        if (at + SPushpinData::GetLogicSize(length) > pack.size())
        {
            earlyStop = true;
            return 1;
        }
        CKVPlayer::SPushpinEntry pin;
        pin.bUsed = 1;
        pin.dwHead = (head & ~(0x7Fu << 5)) | (i & 0x7F) << 5;
        std::memcpy(&pin.dwPosition, &pack[at + 4], 4);
        pin.strText.resize(length);
        std::memcpy(pin.strText.data(), &pack[at + kSaveExtPushpinHead], 2 * length);
        pins.push_back(std::move(pin));
        at += SPushpinData::GetLogicSize(length);
    }
    return 1;
}

void CKVPlayerSaveExt::MoneyTokens()
{
    SPlayerExtension* ext = p.GetExtension();
    if (!loading)
    {
        if (!From(1030)) return;
        const float regular = ext ? ext->SysTradeMoneyToken() : 0.0f;
        const float award = ext ? ext->ManTradeMoneyToken() : 0.0f;
        ar << uint32_t{1000} << std::max(regular, 0.0f) << std::max(award, 0.0f);
        return;
    }
    float amounts[2] = {sFormulaParamenter_TradeMoney_SysDef, sFormulaParamenter_TradeMoney_ManDef};
    auto fill = [ext, &amounts]
    {
        if (!ext) return;
        ext->SysTradeMoneyToken.clear();
        ext->SysTradeMoneyToken(-amounts[0]);
        ext->ManTradeMoneyToken.clear();
        ext->ManTradeMoneyToken(-amounts[1]);
    };
    fill();
    if (version < 1030 || SaveExtRead<uint32_t>(ar) < 1000) return;
    amounts[0] = SaveExtRead<float>(ar);
    amounts[1] = SaveExtRead<float>(ar);
    fill();
}

void CKVPlayerSaveExt::Proposals()
{
    std::vector<SSpouseInfo>* const lists[] = {&p.m_ProposeList, &p.m_BeProposeList};
    if (!loading)
    {
        ar << uint32_t{1001};
        for (std::vector<SSpouseInfo>* list : lists)
        {
            ar << static_cast<uint32_t>(list->size());
            for (const SSpouseInfo& info : *list) SaveExtWriteSpouse(ar, info);
        }
        SaveExtWriteSpouse(ar, p.m_SpouseInfo);
        ar << p.m_byMarriageByte;
        return;
    }
    const DWORD tag = SaveExtRead<uint32_t>(ar);
    if (tag < 1000) return;
    for (std::vector<SSpouseInfo>* list : lists)
    {
        // Records are taken one by one, so a damaged count meets the end of the data before
        // it can ask for memory.
        const uint32_t count = SaveExtRead<uint32_t>(ar);
        list->clear();
        for (uint32_t i = 0; i < count; ++i) list->push_back(SaveExtReadSpouse(ar));
    }
    p.m_SpouseInfo = SaveExtReadSpouse(ar);
    if (tag >= 1001) p.m_byMarriageByte = SaveExtRead<uint8_t>(ar);
}

void CKVPlayerSaveExt::Hirelings()
{
    if (From(1037))
        for (int i = 0; i < 4; ++i)
        {
            CKVItemTime& timer = p.m_HirelingSpareTime[i];
            loading ? timer.SetBeginTime(SaveExtRead<int32_t>(ar))
                    : void(ar << static_cast<int32_t>(timer.GetBeginTime()));
        }
    if (From(1038))
    {
        if (loading)
        {
            p.m_nMixPlayerLimit = SaveExtRead<int32_t>(ar);
            p.m_nUseHireLimit = SaveExtRead<int32_t>(ar);
            if (version < 1040) p.m_nMixPlayerLimit = p.m_nUseHireLimit = 1;
        }
        else
        {
            ar << static_cast<int32_t>(p.m_nMixPlayerLimit) << static_cast<int32_t>(p.m_nUseHireLimit);
        }
    }
    if (From(1039)) loading ? void(ar >> p.m_nKVStallageFlag) : void(ar << p.m_nKVStallageFlag);
    if (From(1040))
    {
        CKVItemTime* const timers[] = {&p.m_MixPlayerSpaceTime, &p.m_HirelingSpareTime[4], &p.m_SummonTime,
                                       &p.m_MixPlayerTime};
        for (CKVItemTime* timer : timers)
            loading ? timer->SetBeginTime64(SaveExtRead<int64_t>(ar)) : void(ar << timer->GetBeginTime64());
    }
}

void CKVPlayerSaveExt::StoreBoxes()
{
    CKVPlayer::SStoreBoxCounters& box = p.m_StoreBox;
    if (!loading)
    {
        if (box.nLadderStep == -1) box.nLadderStep = 0;
        ar << box.nOpened << box.nCountToday << box.nRoundsToday << box.nDailyValue << box.nLadderStep
           << static_cast<uint32_t>(box.nOpeningValue) << static_cast<uint32_t>(box.nPrizeItem)
           << static_cast<int32_t>(p.m_nStoreBoxDay);
        return;
    }
    box.nOpened = SaveExtRead<int32_t>(ar);
    box.nCountToday = SaveExtRead<int32_t>(ar);
    box.nRoundsToday = SaveExtRead<int32_t>(ar);
    box.nDailyValue = SaveExtRead<int32_t>(ar);
    box.nLadderStep = SaveExtRead<int32_t>(ar);
    box.nOpeningValue = static_cast<int32_t>(SaveExtRead<uint32_t>(ar));
    box.nPrizeItem = static_cast<int32_t>(SaveExtRead<uint32_t>(ar));
    p.m_nStoreBoxDay = SaveExtRead<int32_t>(ar);
    if (box.nLadderStep == -1) box.nLadderStep = 0;
    if (box.nPrizeItem != 0) box.nMayOpenBox = 0;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const int today = p.GetTodayStoreBoxNum();
    if (!CStoreBoxMng::GetStoreBoxMng() || !mng || today <= 0) return;
    int years = 0, days = 0, hours = 0, minutes = 0;
    CKVPlayer::IsDayByNumber(static_cast<DWORD>(p.m_nStoreBoxDay), years, days, hours, minutes);
    char text[100];
    std::snprintf(text, sizeof(text),
                  "EnterGame: AllNum:%d PreTimeNumber:%d  Time:Year-%d PreDay-%d Hour-%d Min-%d TodayDay-%d",
                  box.nOpened, today, years, days, hours, minutes, static_cast<int>(CKVPlayer::GetTodayDay()));
    mng->OutputOptLog(kSaveExtStoreBoxLog, 0, static_cast<DWORD>(p.IDGlobal()), p.GetName(), p.IDUser(), u"", text);
}

// Row 61, from version 1047, after the stamp words and panel 28: the wear-guard value (u32)
// and the tick (u32) of the save that wrote it. Every save writes the current timeGetTime()
// there, and a load reads and drops it: two saves of one player differ in these four bytes
// as in the save time (bytes 8 to 16 of the record) unless the clock stands still between them.
void CKVPlayerSaveExt::WearGuard()
{
    if (!loading)
    {
        p.m_dwForbReduceWearTick = timeGetTime();
        ar << static_cast<uint32_t>(p.m_nForbReduceWear) << p.m_dwForbReduceWearTick;
        return;
    }
    int value = static_cast<int>(SaveExtRead<uint32_t>(ar));
    SaveExtRead<uint32_t>(ar);
    if (value <= 0)
        value = 0;
    else
    {
        const int64_t last = p.GetLastSaveFileTime();
        // A save time so far back that the difference overflows is as long ago as can be; one
        // so far ahead leaves at most the largest guard.
        int64_t away = 0;
        if (last && __builtin_sub_overflow(now, last, &away)) away = INT64_MAX;
        int64_t left = 0;
        if (away > value)
            value = 0;
        else
            value = __builtin_sub_overflow(int64_t{value}, away, &left) || left > INT32_MAX ? INT32_MAX
                                                                                            : static_cast<int>(left);
    }
    p.m_nForbReduceWear = value;
    p.m_dwForbReduceWearTick = timeGetTime();
    p.LogicForbReduceWear();
}
