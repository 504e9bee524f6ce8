// Advertisement texts: "AdInfo.bin" (UTF-16LE with numbered tags) into the table, sent to the
// clients two entries a request.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/host_path.h"

namespace
{
constexpr const char* kAdInfoSource = "KVOperatorMng_Explain";
constexpr DWORD kAdInfoWarn = 0x50010000u;
constexpr WORD kAdInfoMsg = 13703;
constexpr WORD kAdInfoNone = 0xFFFF;
// The text buffer of one chunk and the bytes a read fills.
constexpr size_t kAdInfoChunkUnits = 40000;
constexpr size_t kAdInfoChunkBytes = 79998;
constexpr int kAdInfoMaxChunks = 10;
constexpr DWORD kAdInfoMaxEntries = 500;
constexpr size_t kAdInfoFieldUnits = 5000;
constexpr size_t kAdInfoSendUnits = 499;

std::u16string AdInfoTag(const char* format, DWORD n)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, static_cast<unsigned>(n));
    return std::u16string(text, text + std::strlen(text));
}

int AdInfoNumber(const char16_t* text)
{
    int value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) value = value * 10 + (*text - u'0');
    return value;
}

size_t AdInfoLength(const char16_t* text)
{
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// Finds `tag` in the zero-terminated text.
const char16_t* AdInfoFind(const char16_t* text, const std::u16string& tag)
{
    const size_t length = AdInfoLength(text);
    if (tag.empty() || tag.size() > length) return nullptr;
    const char16_t* end = text + length;
    const char16_t* found = std::search(text, end, tag.begin(), tag.end());
    return found == end ? nullptr : found;
}

void AdInfoSend(int netID, WORD p1, WORD p2, WORD p3, const void* data, size_t length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, kAdInfoMsg, p1, p2, p3, data, static_cast<WORD>(length));
}

// {word, text cut to 499 units with a terminator}; p3 the text's byte length with terminator
// (plus `extra`).
std::vector<uint8_t> AdInfoBody(uint16_t word, const std::u16string& text, WORD& p3, int extra)
{
    const size_t units = std::min(text.size(), kAdInfoSendUnits);
    std::vector<uint8_t> body(2 + (units + 1) * 2, 0);
    std::memcpy(body.data(), &word, 2);
    std::memcpy(body.data() + 2, text.data(), units * 2);
    p3 = static_cast<WORD>((units + 1) * 2 + static_cast<size_t>(extra));
    return body;
}
}  // namespace

int CKVOperatorMng::GetMiddleStr(const char16_t* text, const char16_t* open, const char16_t* close, char16_t* out,
                                 int& end)
{
    if (!text || !open || !close || !out) return 0;
    const std::u16string openTag(open);
    const std::u16string closeTag(close);
    const char16_t* first = AdInfoFind(text, openTag);
    const char16_t* last = AdInfoFind(text, closeTag);
    if (!first || !last || first > last) return 0;
    const char16_t* from = first + openTag.size();
    if (from > last) return 0;
    // The buffer holds 5,000 units: at most 4,999 are copied, the last stays the terminator.
    const size_t units = std::min<size_t>(static_cast<size_t>(last - from), kAdInfoFieldUnits - 1);
    std::memcpy(out, from, units * sizeof(char16_t));
    end = static_cast<int>(last - text) + static_cast<int>(closeTag.size());
    return 1;
}

void CKVOperatorMng::LoadAdInfo(const uint8_t* bytes, size_t size)
{
    m_AdInfoMap.clear();
    size_t consumed = 0;
    // Fills the buffer from byte `at` of the text with up to `want` bytes; the bytes read.
    std::vector<char16_t> buffer(kAdInfoChunkUnits, 0);
    auto fill = [&](size_t at, size_t want)
    {
        const size_t n = std::min(want, size - consumed) & ~static_cast<size_t>(1);
        if (bytes && n) std::memcpy(reinterpret_cast<uint8_t*>(buffer.data()) + at, bytes + consumed, n);
        consumed += n;
        return n;
    };
    size_t read = fill(0, kAdInfoChunkBytes);
    DWORD n = 0;
    int chunks = 0;
    std::vector<char16_t> field(kAdInfoFieldUnits, 0);
    auto search = [&](const char* open, const char* close, DWORD key, int& end)
    {
        std::fill(field.begin(), field.end(), 0);
        return GetMiddleStr(buffer.data(), AdInfoTag(open, key).c_str(), AdInfoTag(close, key).c_str(), field.data(),
                            end);
    };
    while (read > 10)
    {
        if (++chunks > kAdInfoMaxChunks)
        {
            OutputWarning(kAdInfoWarn, kAdInfoSource, __LINE__, "广告信息有错或内容太多");
            return;
        }
        int remembered = 0;
        for (; n + 1 < kAdInfoMaxEntries + 1; ++n)
        {
            int end = 0;
            SAdInfoEntry entry;
            const bool haveTime = search("<time%u>", "</time%u>", n, end) != 0;
            if (haveTime)
                entry.wTime = static_cast<uint16_t>(AdInfoNumber(field.data()));
            else if (!search("<time%u>", "</time%u>", n + 1, end))
                break;
            entry.wMinGrade =
                static_cast<uint16_t>(search("<mingrade%u>", "</mingrade%u>", n, end) ? AdInfoNumber(field.data()) : 0);
            entry.wMaxGrade =
                static_cast<uint16_t>(search("<maxgrade%u>", "</maxgrade%u>", n, end) ? AdInfoNumber(field.data()) : 0);
            int contentEnd = 0;
            const bool haveContent = search("<content%u>", "</content%u>", n, contentEnd) != 0;
            if (haveContent)
                entry.strText.assign(field.data(), AdInfoLength(field.data()));
            else if (!search("<content%u>", "</content%u>", n + 1, end))
                break;
            if (haveTime && haveContent)
            {
                remembered = contentEnd;
                if (entry.wMaxGrade == 0) entry.wMaxGrade = 200;
                m_AdInfoMap[n] = entry;
            }
        }
        if (remembered < 5)
        {
            OutputWarning(kAdInfoWarn, kAdInfoSource, __LINE__, "广告信息有错");
            return;
        }
        const size_t textBytes = AdInfoLength(buffer.data()) * 2;
        if (textBytes < kAdInfoChunkBytes) return;
        const size_t rest = AdInfoLength(buffer.data() + remembered);
        std::memmove(buffer.data(), buffer.data() + remembered, rest * sizeof(char16_t));
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(rest), buffer.end(), 0);
        read = fill(rest * 2, kAdInfoChunkBytes - rest * 2);
    }
}

void CKVOperatorMng::ReadAdInfo()
{
    m_AdInfoMap.clear();
    const std::string path = m_strAdInfoFolder + "AdInfo.bin";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(plat::HostPath(path).c_str(), "rb"), std::fclose);
    if (!file) return;
    // The load reads at most eleven chunks.
    std::vector<uint8_t> bytes(kAdInfoChunkBytes * (kAdInfoMaxChunks + 1));
    const size_t size = std::fread(bytes.data(), 1, bytes.size(), file.get());
    LoadAdInfo(bytes.data(), size);
}

void CKVOperatorMng::SendAdInfo(int netID, DWORD entry)
{
    if (static_cast<DWORD>(netID) == 0xFFFFFFFFu) return;
    auto it = m_AdInfoMap.find(entry);
    for (int sent = 0; it != m_AdInfoMap.end(); ++it, ++sent)
    {
        if (sent == 2)
        {
            AdInfoSend(netID, 4, kAdInfoNone, kAdInfoNone, nullptr, 0);
            return;
        }
        const SAdInfoEntry& e = it->second;
        WORD p3 = 0;
        const std::vector<uint8_t> body =
            AdInfoBody(static_cast<uint16_t>(e.wMinGrade * 256 + e.wMaxGrade), e.strText, p3, 0);
        AdInfoSend(netID, 1, e.wTime, p3, body.data(), body.size());
    }
    AdInfoSend(netID, 0, kAdInfoNone, kAdInfoNone, nullptr, 0);
}

namespace
{
template <class F>
void ForEachListedPlayer(F&& visit)
{
    if (!gpKVObjList) return;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVObject* object = gpKVObjList->GetByID(gPlayerList.GetNext(pos));
        if (object && object->GetType() == KV_TYPE_PLAYER) visit(static_cast<CKVPlayer*>(object));
    }
}
}  // namespace

void CKVOperatorMng::RetryGetAd()
{
    ForEachListedPlayer([](CKVPlayer* player)
                        { AdInfoSend(player->IDNet(), 3, kAdInfoNone, kAdInfoNone, nullptr, 0); });
}

void CKVOperatorMng::SendGMAdInfoToClient(const char16_t* text, int value)
{
    const std::u16string content = text ? text : u"";
    WORD p3 = 0;
    const size_t units = std::min(content.size(), kAdInfoSendUnits);
    const std::vector<uint8_t> body = AdInfoBody(0, content, p3, 0);
    p3 = static_cast<WORD>(units * 2 + 2);
    ForEachListedPlayer([&](CKVPlayer* player)
                        { AdInfoSend(player->IDNet(), 2, static_cast<WORD>(value), p3, body.data(), body.size()); });
}

void CKVOperatorMng::InsertAdInfo(const char16_t*, int, DWORD) {}
