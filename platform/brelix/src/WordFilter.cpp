#include "brelix/WordFilter.h"

#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "win32/crt.h"
#include "win32/host_path.h"

namespace
{
constexpr int kCleanTextSize = 256;

std::vector<std::u16string> ReadWordList(const char* file)
{
    std::vector<std::u16string> words;
    if (!file) return words;
    std::ifstream in(plat::HostPath(file), std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const size_t last = line.find_last_not_of(" \t\r");
        const std::string word = line.substr(first, last - first + 1);
        char16_t wide[kCleanTextSize] = {};
        _snwprintf(wide, kCleanTextSize - 1, u"%S", word.c_str());
        if (wide[0]) words.emplace_back(wide);
    }
    return words;
}

bool HoldsAny(const std::u16string& text, const std::vector<std::u16string>& words)
{
    for (const std::u16string& word : words)
        if (text.find(word) != std::u16string::npos) return true;
    return false;
}

class CNormalWordFilter final : public IWordFilter
{
public:
    HRESULT Init(const SNormalWordFilterInit* init) override
    {
        if (!init) return E_POINTER;
        m_Hardcore = ReadWordList(init->pszHardcoreFile);
        m_Doubt = ReadWordList(init->pszDoubtFile);
        m_Names = ReadWordList(init->pszNameFile);
        m_wReplace = init->wReplaceChar;
        m_bCheckNames = init->bCheckNames;
        m_nMaxNameLength = init->nMaxNameLength;
        return S_OK;
    }

    int CheckText(const char16_t* text, int* length, char16_t* out) override
    {
        if (!text) return 0;
        std::u16string clean(text);
        if (HoldsAny(clean, m_Hardcore)) return 2;
        bool replaced = false;
        for (const std::u16string& word : m_Doubt)
            for (size_t at = clean.find(word); at != std::u16string::npos; at = clean.find(word, at + word.size()))
            {
                clean.replace(at, word.size(), word.size(), m_wReplace);
                replaced = true;
            }
        if (!replaced) return 0;
        if (out)
        {
            const size_t kept = clean.size() < kCleanTextSize - 1 ? clean.size() : kCleanTextSize - 1;
            clean.copy(out, kept);
            out[kept] = u'\0';
        }
        if (length) *length = static_cast<int>(clean.size() * sizeof(char16_t));
        return 1;
    }

    int CheckName(const char16_t* name) override
    {
        if (!name) return 0;
        if (!m_bCheckNames) return 1;
        const std::u16string text(name);
        if (text.empty() || static_cast<int>(text.size()) > m_nMaxNameLength) return 0;
        if (HoldsAny(text, m_Hardcore) || HoldsAny(text, m_Doubt) || HoldsAny(text, m_Names)) return 0;
        return 1;
    }

private:
    std::vector<std::u16string> m_Hardcore;
    std::vector<std::u16string> m_Doubt;
    std::vector<std::u16string> m_Names;
    char16_t m_wReplace = u'*';
    int32_t m_bCheckNames = 1;
    int32_t m_nMaxNameLength = 20;
};
}  // namespace

HRESULT BX_CreateWordFilter(IWordFilter** filter, int kind)
{
    if (!filter) return E_POINTER;
    *filter = nullptr;
    if (kind != 0) return E_INVALIDARG;
    *filter = new (std::nothrow) CNormalWordFilter();
    return *filter ? S_OK : E_OUTOFMEMORY;
}

void BX_DestoryWordFilter(IWordFilter* filter)
{
    delete static_cast<CNormalWordFilter*>(filter);
}
