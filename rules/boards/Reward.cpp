#include "rules/boards/Reward.h"

#include <cstring>
#include <vector>

#include "brelix/BXArchive.h"
#include "rules/front/ICmdCentral.h"

namespace
{
constexpr DWORD kRewardRemainVersion = 1002;  // remaining action times from here
constexpr DWORD kRewardFinishVersion = 1001;  // finish flag and real finish time from here

template <class V>
void PutRewardValue(std::vector<uint8_t>& out, V value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(V));
    std::memcpy(out.data() + at, &value, sizeof(V));
}

void PutRewardText(std::vector<uint8_t>& out, const std::u16string& text)
{
    for (char16_t c : text) PutRewardValue(out, static_cast<uint16_t>(c));
}
}  // namespace

void CReward::SetRemark(char16_t* remark)
{
    if (!remark)
    {
        m_strRemark.clear();
        return;
    }
    size_t length = 0;
    while (remark[length] && length <= static_cast<size_t>(REMARK_LEN)) ++length;
    if (length > static_cast<size_t>(REMARK_LEN)) remark[REMARK_LEN - 1] = 0;
    m_strRemark = remark;
}

int CReward::Serialize(CBXArchive& ar, DWORD flags)
{
    CBulletinBase::Serialize(ar, flags);
    if (ar.IsStoring())
    {
        ar << REWARD_FORMAT_VERSION << m_nAuthorGlobleID << m_nTargetGlobleID;
        SerializeBoardText(ar, m_strAuthor);
        SerializeBoardText(ar, m_strTarget);
        ar << m_nMoney << m_nActionTimes << m_nRemainActionTimes;
        SerializeBoardText(ar, m_strRemark);
        ar << m_tBegin << m_tEnd << m_byFinishFlag << m_tRealFinish;
        return 1;
    }
    DWORD version = 0;
    ar >> version >> m_nAuthorGlobleID >> m_nTargetGlobleID;
    SerializeBoardText(ar, m_strAuthor);
    SerializeBoardText(ar, m_strTarget);
    ar >> m_nMoney >> m_nActionTimes;
    if (version >= kRewardRemainVersion) ar >> m_nRemainActionTimes;
    SerializeBoardText(ar, m_strRemark);
    ar >> m_tBegin >> m_tEnd;
    if (version >= kRewardFinishVersion) ar >> m_byFinishFlag >> m_tRealFinish;
    m_dwRewardVersion = 0;
    return 1;
}

void CReward::SendInfoToPlayer(int netID, DWORD value) const
{
    const uint64_t texts = static_cast<uint64_t>(m_strAuthor.size()) + m_strTarget.size() + m_strRemark.size();
    if (texts < 1 || texts > MAX_DETAIL_TEXT) return;
    std::vector<uint8_t> record;
    record.reserve(DETAIL_HEAD_BYTES + 2 * texts);
    PutRewardValue(record, m_dwRewardVersion);
    PutRewardValue(record, value);
    PutRewardValue(record, m_dwID);
    PutRewardValue(record, m_nTargetGlobleID);
    PutRewardValue(record, m_nMoney);
    PutRewardValue(record, m_nActionTimes);
    PutRewardValue(record, m_nRemainActionTimes);
    PutRewardValue(record, m_tBegin);
    PutRewardValue(record, m_tEnd);
    PutRewardValue(record, m_byFinishFlag);
    PutRewardValue(record, static_cast<uint32_t>(m_strAuthor.size()));
    PutRewardValue(record, static_cast<uint32_t>(m_strTarget.size()));
    PutRewardValue(record, static_cast<uint32_t>(m_strRemark.size()));
    PutRewardText(record, m_strAuthor);
    PutRewardText(record, m_strTarget);
    PutRewardText(record, m_strRemark);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, MSG_BOARD, CODE_DETAIL, 0xFFFF, 0xFFFF, record.data(),
                                       static_cast<WORD>(record.size()));
}
