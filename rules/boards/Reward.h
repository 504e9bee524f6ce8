#pragma once
// CReward: one reward (a bounty one player posts on another) of a reward board.
//
// Behind the entry part: the reward part, the same in both forms: u32 version 1002, author
// and target global IDs, author and target names, money, action times, remaining action
// times (version above 1001), remark, begin and end times (i64), finish flag (u8) and real
// finish time (i64) (both version 1001 and above). Reading follows the stored version; the
// reward version is 0 after a read.

#include <cstdint>
#include <string>

#include "rules/boards/BulletinBase.h"

class CReward : public CBulletinBase
{
public:
    static constexpr DWORD REWARD_FORMAT_VERSION = 1002;
    // A remark longer than this is cut to REMARK_LEN - 1 characters.
    static constexpr int REMARK_LEN = 100;
    // The detail record goes out only for 1 .. 140 characters of names and remark.
    static constexpr uint32_t MAX_DETAIL_TEXT = 140;
    static constexpr uint32_t DETAIL_HEAD_BYTES = 57;
    static constexpr WORD MSG_BOARD = 13376;
    static constexpr WORD CODE_DETAIL = 202;

    CReward() = default;
    CReward(const CReward& other) = default;
    CReward& operator=(const CReward& other) = default;
    ~CReward() override = default;

    DWORD GetRewardVersion() const { return m_dwRewardVersion; }
    void SetRewardVersion(DWORD version) { m_dwRewardVersion = version; }
    int GetAuthorGlobleID() const { return m_nAuthorGlobleID; }
    void SetAuthorGlobleID(int id) { m_nAuthorGlobleID = id; }
    int GetTargetGlobleID() const { return m_nTargetGlobleID; }
    void SetTargetGlobleID(int id) { m_nTargetGlobleID = id; }
    const char16_t* GetAuthorName() const { return m_strAuthor.c_str(); }
    void SetAuthorName(const char16_t* name) { m_strAuthor = name ? name : u""; }
    const char16_t* GetTargetName() const { return m_strTarget.c_str(); }
    void SetTargetName(const char16_t* name) { m_strTarget = name ? name : u""; }
    int GetMoney() const { return m_nMoney; }
    void SetMoney(int money) { m_nMoney = money; }
    int GetActionTimes() const { return m_nActionTimes; }
    void SetActionTimes(int times) { m_nActionTimes = times; }
    int GetRemainActionTimes() const { return m_nRemainActionTimes; }
    void SetRemainActionTimes(int times) { m_nRemainActionTimes = times; }
    const char16_t* GetRemark() const { return m_strRemark.c_str(); }
    // A remark of more than 100 characters is cut to 99, in the caller's buffer too.
    void SetRemark(char16_t* remark);
    int64_t GetBeginTime() const { return m_tBegin; }
    void SetBeginTime(int64_t time) { m_tBegin = time; }
    int64_t GetEndTime() const { return m_tEnd; }
    void SetEndTime(int64_t time) { m_tEnd = time; }
    int GetFinishFlag() const { return m_byFinishFlag; }
    void SetFinishFlag(int flag) { m_byFinishFlag = static_cast<uint8_t>(flag); }
    int64_t GetRealFinishTime() const { return m_tRealFinish; }
    void SetRealFinishTime(int64_t time) { m_tRealFinish = time; }
    int64_t GetRestTime() const { return m_tRest; }
    void SetRestTime(int64_t time) { m_tRest = time; }

    // The entry part with the same flags, then the reward part. 1.
    int Serialize(CBXArchive& ar, DWORD flags) override;
    // Saves the reward's file into the folder.
    int UpdateReward(const char* folder) { return Save(folder); }
    // The detail record {version, value, ID, target, money, action times, remaining, begin,
    // end, finish flag, A, T, R, the three texts} to the client as 13376 code 202, when the
    // names and remark hold 1 .. 140 characters; else nothing.
    void SendInfoToPlayer(int netID, DWORD value) const;

private:
    DWORD m_dwRewardVersion = 0xFFFFFFFF;
    int32_t m_nAuthorGlobleID = -1;
    int32_t m_nTargetGlobleID = -1;
    std::u16string m_strAuthor;
    std::u16string m_strTarget;
    int32_t m_nMoney = 0;
    int32_t m_nActionTimes = 0;
    int32_t m_nRemainActionTimes = 0;
    std::u16string m_strRemark;
    int64_t m_tBegin = 0;
    int64_t m_tEnd = 0;
    uint8_t m_byFinishFlag = 0;
    int64_t m_tRealFinish = 0;
    int64_t m_tRest = 0;
};
