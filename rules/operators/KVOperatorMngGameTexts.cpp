// Request 4540: the game texts of up to 20 IDs, as lengths followed by the texts.

#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kGameTextsSource = "KVOperatorMngGameTexts.cpp";
constexpr DWORD kGameTextsErrorCode = 0xE0010000u;
constexpr WORD kGameTextsReply = 13760;
constexpr int kGameTextsMax = 20;
// A text of this many characters or more is sent as empty.
constexpr size_t kGameTextTooLong = 30;
}  // namespace

namespace client_request
{
int GameTexts(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    const int count = req.wP1;
    if (count > kGameTextsMax) return 1;
    int32_t ids[kGameTextsMax] = {};
    if (!req.I32s(0, ids, count))
    {
        // A body shorter than its count: nothing is read past it.
        const std::string name = quillet::Utf16ToGbk(player->GetStrName().str());
        OutputError(kGameTextsErrorCode, kGameTextsSource, __LINE__,
                    "客户端发送的数据导致服务器差点崩溃...GID:%d, Name:%s, ErrorID: %d", player->IDGlobal(),
                    name.c_str(), req.nSize);
        return 1;
    }
    const CSortMissionDBMng* db = mng.m_pSortMissionDBMng;
    std::vector<uint8_t> body(4 * static_cast<size_t>(count));
    std::u16string texts;
    for (int i = 0; i < count; ++i)
    {
        const char16_t* text = db ? db->GetGameStringByID(static_cast<unsigned>(ids[i])) : nullptr;
        uint32_t length = 0;
        if (text)
        {
            const std::u16string value(text);
            if (value.size() >= kGameTextTooLong)
            {
                const std::string narrow = quillet::Utf16ToGbk(value);
                OutputError(kGameTextsErrorCode, kGameTextsSource, __LINE__, "GameString 长度过大(%d) [%d: '%s']",
                            static_cast<int>(value.size()), ids[i], narrow.c_str());
            }
            else
            {
                length = static_cast<uint32_t>(value.size());
                texts += value;
            }
        }
        std::memcpy(body.data() + 4 * static_cast<size_t>(i), &length, 4);
    }
    const auto* textBytes = reinterpret_cast<const uint8_t*>(texts.data());
    body.insert(body.end(), textBytes, textBytes + 2 * texts.size());
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kGameTextsReply, static_cast<WORD>(count),
                                       0xFFFF, 0xFFFF, body.data(), static_cast<WORD>(body.size()));
    return 1;
}
}  // namespace client_request
