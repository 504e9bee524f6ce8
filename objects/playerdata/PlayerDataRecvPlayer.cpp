// Replies to the queries about other players, teammates, applicants and friends.

#include <algorithm>
#include <cstring>

#include "objects/playerdata/PlayerData.h"
#include "system/actor/ActorLib.h"
#include "system/sound/PlaySoundInUI.h"

namespace
{
// Reads the values of a reply in order, each within the body; a read past the end fails
// and leaves its target as it was.
class CReplyReader
{
public:
    CReplyReader(const uint8_t* body, int length) : m_pBody(body), m_nLength(length) {}
    bool Word(int32_t& out)
    {
        if (m_nAt + 4 > m_nLength) return Fail();
        std::memcpy(&out, m_pBody + m_nAt, 4);
        m_nAt += 4;
        return true;
    }
    bool Word(DWORD& out)
    {
        int32_t v = 0;
        if (!Word(v)) return false;
        out = static_cast<DWORD>(v);
        return true;
    }
    bool Float(float& out)
    {
        int32_t v = 0;
        if (!Word(v)) return false;
        std::memcpy(&out, &v, 4);
        return true;
    }
    // A byte length, then that many bytes of wide text: at most `units` - 1 characters are
    // kept, terminated.
    bool Name(char16_t* out, int units)
    {
        int32_t bytes = 0;
        if (!Word(bytes) || bytes < 0 || m_nAt + bytes > m_nLength) return Fail();
        char16_t text[64] = {};
        const int keep = std::min(bytes / 2, std::min(units - 1, 63));
        std::memcpy(text, m_pBody + m_nAt, static_cast<size_t>(keep) * 2);
        text[keep] = 0;
        std::memcpy(out, text, static_cast<size_t>(keep + 1) * 2);
        m_nAt += bytes;
        return true;
    }
    bool Bytes(void* out, int bytes)
    {
        if (m_nAt + bytes > m_nLength) return Fail();
        std::memcpy(out, m_pBody + m_nAt, static_cast<size_t>(bytes));
        m_nAt += bytes;
        return true;
    }
    bool Ok() const { return m_bOk; }

private:
    bool Fail()
    {
        m_bOk = false;
        m_nAt = m_nLength;
        return false;
    }
    const uint8_t* m_pBody;
    int m_nLength;
    int m_nAt = 0;
    bool m_bOk = true;
};

bool Bit(DWORD mask, int bit)
{
    return (mask >> bit) & 1u;
}
}  // namespace

long CPlayerData::ReceiveGetOtherPlayerData(int p1, int p3, const void* data, int length)
{
    if (!data || length <= 0) return 1;
    CReplyReader r(static_cast<const uint8_t*>(data), length);
    DWORD mask = 0;
    DWORD id = 0;
    DWORD mask2 = 0;
    if (!r.Word(mask) || !r.Word(id) || !r.Word(mask2)) return 0;
    switch (p1)
    {
        case 61:
        {
            SOtherPlayerInfo& info = m_OtherPlayerInfo;
            info.ClearUp();
            info.dwQueryID = id;
            if (Bit(mask, 0)) r.Name(info.szName, PD_WIDE_NAME_LEN);
            static constexpr int kSingles[4][2] = {{1, 0}, {3, 1}, {4, 3}, {5, 4}};
            for (const auto& s : kSingles)
                if (Bit(mask, s[0])) r.Word(info.nSingle[s[1]]);
            for (int bit = 7; bit <= 17; ++bit)
                if (Bit(mask, bit))
                {
                    r.Word(info.nPair[bit - 7][0]);
                    r.Word(info.nPair[bit - 7][1]);
                }
            if (Bit(mask, 22)) r.Word(info.dwPortraitID);
            if (Bit(mask, 23)) r.Word(info.dwKindValue);
            if (Bit(mask, 24)) r.Word(info.nSingle[5]);
            if (Bit(mask, 27)) r.Word(info.nSingle[6]);
            if (Bit(mask, 28)) r.Word(info.nSingle[2]);
            if (Bit(mask, 29))
            {
                DWORD index = 0;
                r.Word(index);
                info.dwMonickerIndex = index > 19 ? 19 : index;
                // 16 bytes: the first 8 characters of the title.
                char16_t title[PD_WIDE_NAME_LEN] = {};
                r.Bytes(title, 16);
                info.SetMonicker(title);
            }
            if (Bit(mask, 30)) r.Word(info.nBit30);
            if (Bit(mask, 31))
            {
                r.Word(info.nBit31);
                r.Word(info.nPair[10][1]);
            }
            for (int bit = 0; bit < 3; ++bit)
                if (Bit(mask2, bit)) r.Word(info.nSecondBit[bit]);
            if (Bit(mask2, 3))
            {
                r.Word(info.nSecondBit3[0]);
                r.Word(info.nSecondBit3[1]);
            }
            if ((Bit(mask, 1) || Bit(mask, 23) || Bit(mask, 24)) && !Bit(mask, 22))
                info.dwPortraitID =
                    GetDefaultPortraitID(info.nSingle[0], info.nSingle[5], static_cast<int>(info.dwKindValue));
            RefreshPanel(61, static_cast<BYTE>(p3), 0);
            break;
        }
        case 62:
        {
            SComradeInArmsInfoEx* mate = nullptr;
            for (SComradeInArmsInfoEx& slot : m_Comrades)
                if (slot.nInUse && static_cast<DWORD>(slot.nCRID) == id)
                {
                    mate = &slot;
                    break;
                }
            if (!mate) break;
            if (Bit(mask, 0)) r.Name(mate->szName, 20);
            int32_t work = 0;
            if (Bit(mask, 1) && r.Word(work)) mate->nValue24[1] = work;
            if (Bit(mask, 18)) r.Word(mate->nSceneID);
            if (Bit(mask, 19))
            {
                r.Word(mate->nPosX);
                r.Word(mate->nPosZ);
            }
            if (Bit(mask, 20))
            {
                r.Float(mate->fHP);
                r.Float(mate->fMaxHP);
                r.Float(mate->fMaxHP0);
            }
            if (Bit(mask, 21))
            {
                r.Float(mate->fMP);
                r.Float(mate->fMaxMP);
                r.Float(mate->fMaxMP0);
            }
            if (Bit(mask, 22)) r.Word(mate->dwPortraitID);
            int32_t kind = 0;
            if (Bit(mask, 23) && r.Word(kind)) mate->nValue24[0] = kind;
            if (Bit(mask, 24)) r.Word(mate->nLevel);
            if (Bit(mask, 25)) r.Word(mate->nGlobleID);
            mate->nDetailReceived = 1;
            RefreshPanel(62, 0, 0);
            break;
        }
        case 59:
        {
            char16_t name[PD_WIDE_NAME_LEN] = {};
            int32_t work = 0;
            int32_t level = 0;
            const bool hasName = Bit(mask, 0) && r.Name(name, PD_WIDE_NAME_LEN);
            const bool hasWork = Bit(mask, 1) && r.Word(work);
            const bool hasLevel = Bit(mask, 24) && r.Word(level);
            for (const auto& entry : m_ApplyList)
            {
                if (entry->GetCRID() != id || entry->GetType() != p3) continue;
                if (hasName) entry->SetName(name);
                if (hasWork) entry->SetWork(work);
                if (hasLevel) entry->SetLevel(level);
            }
            RefreshPanel(59, 1, 0);
            PlaySoundInUI(584, 0, SORREL_PLAYMODE_ONCE);
            break;
        }
        case 63:
        {
            char16_t name[PD_WIDE_NAME_LEN] = {};
            DWORD value = 0;
            const bool hasName = Bit(mask, 0) && r.Name(name, PD_WIDE_NAME_LEN);
            const bool hasValue = Bit(mask, 26) && r.Word(value);
            auto apply = [&](SFriendList::SList& list)
            {
                for (SFriendList_Person& person : list.vecPerson)
                    if (person.dwGlobleID == id || person.dwCRID == id)
                    {
                        if (hasName) person.SetName(name);
                        if (hasValue) person.dwValue = value;
                        return true;
                    }
                return false;
            };
            if (!apply(m_FriendList.m_Friend))
            {
                apply(m_FriendList.m_Layfolk);
                apply(m_FriendList.m_Enemy);
            }
            RefreshPanel(63, 0, 0);
            break;
        }
        default:
            break;
    }
    return 0;
}
