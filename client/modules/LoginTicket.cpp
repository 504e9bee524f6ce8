#include "client/modules/LoginTicket.h"

#include <cstring>

#include "md5/Md5.h"
#include "quillet/TextRes.h"
#include "tarn/Tarn.h"

namespace
{
// Decodes hexadecimal pairs of `text` into `out`, at most `size` bytes.
size_t DecodeLoginHexPairs(const char* text, uint8_t* out, size_t size)
{
    if (!text) return 0;
    const size_t pairs = std::strlen(text) / 2;
    const size_t n = pairs < size ? pairs : size;
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(LoginHexValue(text[2 * i]) * 16 + LoginHexValue(text[2 * i + 1]));
    return n;
}

struct SLoginErrorRange
{
    int first;
    int last;
    uint32_t text;
};

const SLoginErrorRange kLoginErrorRanges[] = {
    {20, 20, 35332},     {1001, 1016, 35333}, {1017, 1017, 5094},  {1018, 1018, 6556},
    {1019, 1026, 35349}, {1027, 1027, 6555},  {1028, 1034, 35357}, {1035, 1035, 15536},
    {1036, 1050, 35364}, {1051, 1051, 35532}, {2001, 2001, 35379},
};
}  // namespace

int LoginHexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::string DecodeLoginUserName(const char* token)
{
    std::string name;
    if (!token) return name;
    const size_t groups = std::strlen(token) / 4;
    for (size_t i = 0; i < groups; ++i)
    {
        const char byte = static_cast<char>(LoginHexValue(token[4 * i]) * 16 + LoginHexValue(token[4 * i + 1]));
        if (byte == 0) break;
        name += byte;
    }
    return name;
}

void SetLoginBlockUserName(SLoginBlock& block, const char16_t* name)
{
    std::memset(block.byUserName, 0, sizeof(block.byUserName));
    for (size_t i = 0; name && name[i] && i < sizeof(block.byUserName) / 2; ++i)
    {
        block.byUserName[2 * i] = static_cast<uint8_t>(name[i] & 0xFF);
        block.byUserName[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
}

void SetLoginBlockDigest(SLoginBlock& block, const char* text)
{
    char digest[36] = {};
    const size_t len = text ? strnlen(text, 34) : 0;
    GetMD5Data(digest, text ? text : "", static_cast<uint32_t>(len));
    std::memcpy(block.szDigest, digest, sizeof(block.szDigest));
}

void DecodeLoginTicket(SLoginBlock& block, const char* keyToken, const char* ticket,
                       const uint8_t (&launcherKey)[LOGIN_TICKET_KEY_SIZE])
{
    uint8_t keyBytes[64] = {};
    DecodeLoginHexPairs(keyToken, keyBytes, sizeof(keyBytes));

    aes_ctx cx{};
    uint8_t ticketKey[24] = {};
    aes_dec_key(launcherKey, LOGIN_TICKET_KEY_SIZE, &cx);
    aes_dec_blk(keyBytes, ticketKey, &cx);

    uint8_t ticketBytes[512] = {};
    DecodeLoginHexPairs(ticket, ticketBytes, 128);

    uint8_t out[512] = {};
    for (size_t offset : {0u, 24u, 48u})
    {
        aes_dec_key(ticketKey, sizeof(ticketKey), &cx);
        aes_dec_blk(ticketBytes + offset, out + offset, &cx);
    }
    char text[33] = {};
    std::memcpy(text, out, 32);
    SetLoginBlockDigest(block, text);
}

void CopyLoginToken(char* field, size_t size, const char* token)
{
    std::memset(field, 0, size);
    if (token) std::memcpy(field, token, strnlen(token, size));
}

uint32_t LoginErrorTextId(int code)
{
    for (const SLoginErrorRange& r : kLoginErrorRanges)
        if (code >= r.first && code <= r.last) return r.text + static_cast<uint32_t>(code - r.first);
    return 0;
}

std::u16string LoginErrorText(int code)
{
    if (const uint32_t id = LoginErrorTextId(code)) return Quillet_GetStringW(id);
    std::u16string text = Quillet_GetStringW(LOGIN_TEXT_UNKNOWN_ERROR);
    text += u"  Erro ID = ";
    for (char c : std::to_string(code)) text += static_cast<char16_t>(c);
    return text;
}

uint32_t LoginStatusTextId(uint32_t loginsSent, DWORD lastLoginTick, DWORD now, int failed)
{
    if (loginsSent > 0 && now - lastLoginTick > LOGIN_TIMEOUT_MS) return LOGIN_TEXT_TIMEOUT;
    return failed ? LOGIN_TEXT_FAILED : LOGIN_TEXT_WAITING;
}
