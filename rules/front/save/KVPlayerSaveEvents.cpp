// The event sections near the end of the character record: currency activities, cup
// guesses, battlefield and copy-scene times, star plates, plate values and copy-scene
// strength. Each one reads only from its own record version on.
#include <memory>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "brelix/BXArchive.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/save/PanelListSerialize.h"

namespace
{
constexpr const char* kSaveEventsSource = "KVPlayerSaveEvents.cpp";
constexpr DWORD kSaveEventsRepairCode = 0xE0010000u;
constexpr DWORD kSaveEventsActivityTag = 1001;
constexpr DWORD kSaveEventsActivityOldTag = 1000;
constexpr int kSaveEventsOldActivityWords = 11;
constexpr int kSaveEventsFirstStarPanel = 40;
constexpr int kSaveEventsLastStarPanel = 50;

template <class T>
T SaveEventsRead(CBXArchive& ar)
{
    T value{};
    ar >> value;
    return value;
}

// The record count of an activity list: a count above the table's rows keeps that many
// records (the rest is read and dropped); a negative one none.
int SaveEventsKeptActivities(const CKVPlayer& player, int count, int rows)
{
    if (count <= rows) return count < 0 ? 0 : count;
    OutputError(kSaveEventsRepairCode, kSaveEventsSource, __LINE__, "角色GlboleID<%d> ", player.IDGlobal());
    return rows;
}
}  // namespace

int CKVPlayer::SerializeActivityInfo(CBXArchive& ar, ENUM_LOAD_FILE_TYPE, DWORD version)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_ACTIVITY_CONTENT, nullptr);
    if (!table) return 0;
    if (!m_pActivityInfo) m_pActivityInfo = std::make_unique<CCurrencyActivityInfoMng>();
    if (ar.IsStoring())
    {
        const CCurrencyActivityInfoMng::RecordMap& records = m_pActivityInfo->Records();
        ar << kSaveEventsActivityTag << static_cast<uint32_t>(records.size());
        for (const auto& [contentID, record] : records)
        {
            ar << static_cast<uint32_t>(record->GetSummaryID()) << static_cast<uint32_t>(record->GetContentID())
               << static_cast<uint32_t>(record->GetState()) << record->GetUpdateTime();
            for (int i = 0; i < 3; ++i)
                ar << static_cast<uint32_t>(record->GetValue(static_cast<EActivityInfo_Param>(i)));
        }
        return 1;
    }
    if (version < 1059) return 1;
    const int rows = static_cast<int>(table->GetMaxLn());
    if (version < 1065)
    {
        const int count = SaveEventsRead<int32_t>(ar);
        OutputError(kSaveEventsRepairCode, kSaveEventsSource, __LINE__, "nSize = %d ", count);
        SaveEventsKeptActivities(*this, count, rows);
        for (int i = 0; i < count; ++i)
            for (int word = 0; word < kSaveEventsOldActivityWords; ++word) SaveEventsRead<int32_t>(ar);
        m_byActivityInfoLoaded = 1;
        return 1;
    }
    const DWORD tag = SaveEventsRead<uint32_t>(ar);
    if (tag == kSaveEventsActivityOldTag || tag == kSaveEventsActivityTag)
    {
        const int count = SaveEventsRead<int32_t>(ar);
        const int kept = SaveEventsKeptActivities(*this, count, rows);
        for (int i = 0; i < count; ++i)
        {
            auto record = std::make_unique<CActivityInfo>();
            record->SetSummaryID(SaveEventsRead<int32_t>(ar));
            record->SetContentID(SaveEventsRead<int32_t>(ar));
            record->SetState(SaveEventsRead<int32_t>(ar));
            if (tag == kSaveEventsActivityOldTag)
            {
                SaveEventsRead<int32_t>(ar);
                SaveEventsRead<int32_t>(ar);
                record->SetUpdateTime(SaveEventsRead<int32_t>(ar));
            }
            else
            {
                record->SetUpdateTime(SaveEventsRead<int64_t>(ar));
            }
            for (int v = 0; v < 3; ++v)
                record->SetValue(static_cast<EActivityInfo_Param>(v), SaveEventsRead<int32_t>(ar));
            if (i >= kept) continue;
            const int32_t contentID = record->GetContentID();
            if (m_pActivityInfo->AddAcivityInfo(contentID, record.get())) record.release();
        }
    }
    m_byActivityInfoLoaded = 1;
    return 1;
}

int CKVPlayer::SerializeShiJieBei(CBXArchive& ar, ENUM_LOAD_FILE_TYPE, DWORD version)
{
    int32_t* const picks[] = {m_nCup16Team, m_nCup8Team, m_nCup4Team, m_nCup2Team, &m_nCupChampion};
    const int counts[] = {16, 8, 4, 2, 1};
    if (ar.IsLoading() && version < 1060) return 1;
    for (int list = 0; list < 5; ++list)
        for (int i = 0; i < counts[list]; ++i)
        {
            if (ar.IsStoring())
                ar << static_cast<uint32_t>(picks[list][i]);
            else
                picks[list][i] = SaveEventsRead<int32_t>(ar);
        }
    return 1;
}

int CKVPlayer::SerializeXuanTianZhanChang(CBXArchive& ar, ENUM_LOAD_FILE_TYPE, DWORD version)
{
    if (ar.IsStoring())
        ar << m_dwXuanTianTimeInfo;
    else if (version >= 1061)
        m_dwXuanTianTimeInfo = SaveEventsRead<uint32_t>(ar);
    return 1;
}

int CKVPlayer::SerializeGeRenFuBen(CBXArchive& ar, ENUM_LOAD_FILE_TYPE, DWORD version)
{
    if (ar.IsStoring())
        ar << static_cast<uint32_t>(m_nFuBenTimeInfo);
    else if (version >= 1062)
        m_nFuBenTimeInfo = SaveEventsRead<int32_t>(ar);
    return 1;
}

int CKVPlayer::SerializeStarPlate(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version)
{
    if (ar.IsStoring())
    {
        if (m_nAuguryLevel < 0) m_nAuguryLevel = m_nShoppingScore = m_nAuguryNum = 0;
        ar << static_cast<uint32_t>(m_nAuguryLevel) << static_cast<uint32_t>(m_nShoppingScore)
           << static_cast<uint32_t>(m_nAuguryNum) << m_dwStarPlateValue4;
        for (int panel = kSaveEventsFirstStarPanel; panel <= kSaveEventsLastStarPanel; ++panel)
        {
            ar << static_cast<uint32_t>(panel);
            if (SerializePanelList(ar, this, panel, version, type) != 1)
                OutputError(kSaveEventsRepairCode, kSaveEventsSource, __LINE__, "存档出现问题! 面板的id %d", panel);
        }
        return 1;
    }
    if (version < 1063) return 1;
    m_nAuguryLevel = SaveEventsRead<int32_t>(ar);
    m_nShoppingScore = SaveEventsRead<int32_t>(ar);
    m_nAuguryNum = SaveEventsRead<int32_t>(ar);
    m_dwStarPlateValue4 = SaveEventsRead<uint32_t>(ar);
    if (m_nAuguryLevel < 0) m_nAuguryLevel = m_nShoppingScore = m_nAuguryNum = 0;
    for (int panel = kSaveEventsFirstStarPanel; panel <= kSaveEventsLastStarPanel; ++panel)
    {
        SaveEventsRead<uint32_t>(ar);
        const int result = SerializePanelList(ar, this, panel, version, type);
        if (result != 1) return result;
    }
    return 1;
}

int CKVPlayer::SerializeJinYanPlate(CBXArchive& ar, ENUM_LOAD_FILE_TYPE, DWORD version)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint32_t>(m_nAnExcuseTime) << static_cast<uint32_t>(m_nAnExcuseDate);
    }
    else if (version >= 1064)
    {
        m_nAnExcuseTime = SaveEventsRead<int32_t>(ar);
        m_nAnExcuseDate = SaveEventsRead<int32_t>(ar);
    }
    return 1;
}

int CKVPlayer::SerializeFuBen(CBXArchive& ar, ENUM_LOAD_FILE_TYPE, DWORD version)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint32_t>(m_nCopyScenenStrength) << static_cast<uint32_t>(m_nStrengthMinutes);
    }
    else if (version >= 1069)
    {
        m_nCopyScenenStrength = SaveEventsRead<int32_t>(ar);
        m_nStrengthMinutes = SaveEventsRead<int32_t>(ar);
    }
    return 1;
}
