#include "rules/services/KVGhostPicMng.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

#include "base/log/ErrorReport.h"
#include "brelix/BXFile.h"
#include "brelix/WinIniFile.h"
#include "rules/records/RuleHelpers.h"
#include "win32/crt.h"

CKVGhostPicMng* CKVGhostPicMng::m_pKVGhostPicMng = nullptr;
CKVGhostPicMng g_KVGhostPicMng;

namespace
{
constexpr const char* kGhostPicSource = "KVGhostPicMng";
constexpr uint32_t kGhostPicError = 0xE0010000u;
constexpr uint32_t kGhostPicWarn = 0x50010000u;
constexpr uint32_t kTgaHeaderSize = 18;
constexpr int kAnswerDraws = 1000;

enum GhostPicFault
{
    kPicNoName = 1,
    kPicCannotOpen,
    kPicNotTrueColour,
    kPicNot32Bits,
    kPicTooLarge,
    kPicTooShort,
};

uint16_t GhostPicWord(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}
}  // namespace

CKVGhostPicMng::CKVGhostPicMng()
{
    if (!m_pKVGhostPicMng) m_pKVGhostPicMng = this;
}

CKVGhostPicMng::~CKVGhostPicMng()
{
    m_pKVGhostPicMng = nullptr;
}

int CKVGhostPicMng::SetGhostPath(const char* root)
{
    if (!root || std::strlen(root) > MAX_ROOT_LENGTH) return 0;
    m_strGhostPath = std::string(root) + "GhostPic\\";
    m_strIniPath = m_strGhostPath + "GhostPic.ini";
    return 1;
}

int CKVGhostPicMng::ReadIni()
{
    if (m_strIniPath.empty()) return -1;
    CWinIniFile ini;
    if (ini.Init(m_strIniPath.c_str()) != S_OK) return -2;

    const int number = ini.LoadProfileInt("FileName", "Number", 0);
    if (number < 1) return -3;
    m_nPicNum = std::min(number, MAX_PICS);
    for (int i = 0; i < m_nPicNum; ++i)
    {
        const std::string key = "Pic" + std::to_string(i + 1);
        const CKVString name = ini.LoadProfileString("FileName", key.c_str(), "");
        // An empty name is refused when the pictures are read.
        m_strPicPath[i] = name.GetLength() > 0 ? m_strGhostPath + name.c_str() : std::string();
    }

    const int width = ini.LoadProfileInt("GhostSys", "Width", 0);
    const int height = ini.LoadProfileInt("GhostSys", "Height", 0);
    if (width < 1 || height < 1) return -4;
    m_nWidth = std::min(width, MAX_CELL_SIDE);
    m_nHeight = std::min(height, MAX_CELL_SIDE);

    const int topics = ini.LoadProfileInt("GhostSys", "TopicNum", 0);
    const int kinds = ini.LoadProfileInt("GhostSys", "KindNum", 0);
    if (topics < 1 || kinds < 1) return -5;
    if (topics < 2 || kinds < 2) return -6;
    m_nTopicNum = std::min(topics, MAX_TOPICS);
    m_nKindNum = std::min(kinds, MAX_KINDS);
    m_nMosaicPointRate = ini.LoadProfileInt("GhostSys", "MosaicPointRate", 0);
    return 1;
}

void CKVGhostPicMng::CutPic(uint32_t picWidth, uint32_t picHeight, int& excess)
{
    const uint32_t cellW = static_cast<uint32_t>(m_nWidth);
    const uint32_t cellH = static_cast<uint32_t>(m_nHeight);
    const uint32_t blocksAcross = picWidth / (cellW * static_cast<uint32_t>(m_nTopicNum));
    const uint32_t blocksDown = picHeight / (cellH * static_cast<uint32_t>(m_nKindNum));
    const uint8_t* pixels = m_pLoadBuffer.get();
    for (uint32_t a = 0; a < blocksAcross; ++a)
    {
        for (uint32_t b = 0; b < blocksDown; ++b)
        {
            if (m_nQuestionNum >= MAX_QUESTIONS)
            {
                ++excess;
                continue;
            }
            for (int t = 0; t < m_nTopicNum; ++t)
            {
                for (int k = 0; k < m_nKindNum; ++k)
                {
                    const uint32_t column = static_cast<uint32_t>(m_nTopicNum) * a + static_cast<uint32_t>(t);
                    const uint32_t topRow = cellH * (static_cast<uint32_t>(m_nKindNum) * b + static_cast<uint32_t>(k));
                    auto cell = std::make_unique<uint8_t[]>(static_cast<size_t>(cellW) * cellH * 4);
                    for (uint32_t y = 0; y < cellH; ++y)
                    {
                        // Rows are stored bottom row first.
                        const size_t stored = picHeight - 1 - (topRow + y);
                        const uint8_t* from = pixels + (stored * picWidth + static_cast<size_t>(column) * cellW) * 4;
                        std::memcpy(cell.get() + static_cast<size_t>(y) * cellW * 4, from,
                                    static_cast<size_t>(cellW) * 4);
                    }
                    m_pCells[m_nQuestionNum][t][k] = std::move(cell);
                }
            }
            ++m_nQuestionNum;
        }
    }
}

int CKVGhostPicMng::ReadOnePic(const std::string& path, int& excess)
{
    if (path.empty()) return kPicNoName;
    CBXFile file;
    if (file.Open(path.c_str(), CBXFile::modeRead) != S_OK) return kPicCannotOpen;
    uint8_t header[kTgaHeaderSize];
    if (file.Read(header, kTgaHeaderSize) != kTgaHeaderSize) return kPicTooShort;
    if (header[2] != 2) return kPicNotTrueColour;
    if (header[16] != 32) return kPicNot32Bits;
    const uint32_t width = GhostPicWord(header + 12);
    const uint32_t height = GhostPicWord(header + 14);
    const uint64_t pixelBytes = static_cast<uint64_t>(width) * height * 4;
    if (pixelBytes > LOAD_BUFFER_SIZE) return kPicTooLarge;
    const uint32_t idLength = header[0];
    const int64_t length = file.GetLengthAtOpen();
    if (length < 0 || static_cast<uint64_t>(length) < kTgaHeaderSize + idLength + pixelBytes) return kPicTooShort;
    if (file.Seek(kTgaHeaderSize + idLength, 0) != static_cast<int64_t>(kTgaHeaderSize + idLength)) return kPicTooShort;
    const uint32_t size = static_cast<uint32_t>(pixelBytes);
    if (file.Read(m_pLoadBuffer.get(), size) != size) return kPicTooShort;
    CutPic(width, height, excess);
    return 0;
}

int CKVGhostPicMng::ReadPics()
{
    m_nQuestionNum = 0;
    int excess = 0;
    for (int i = 0; i < m_nPicNum; ++i)
    {
        const int fault = ReadOnePic(m_strPicPath[i], excess);
        if (fault != 0) return -(1000 * i) - fault;
    }
    if (excess > 0)
        OutputWarning(kGhostPicWarn, kGhostPicSource, __LINE__, "灵魂系统图片题目超过%d道，多出的%d道题目被舍弃！",
                      MAX_QUESTIONS, excess);
    return 1;
}

int CKVGhostPicMng::InitGhostPic()
{
    m_nIsHaveInit = 0;
    const int ini = ReadIni();
    if (ini != 1)
    {
        OutputError(kGhostPicError, kGhostPicSource, __LINE__, "读取灵魂系统配置文件GhostPic.ini错误！错误号：<%d>",
                    ini);
        return 0;
    }
    m_pLoadBuffer.reset(new (std::nothrow) uint8_t[LOAD_BUFFER_SIZE]);
    // Without memory for the buffer the first picture counts as too large for it.
    const int pics = m_pLoadBuffer ? ReadPics() : -kPicTooLarge;
    m_pLoadBuffer.reset();
    if (pics != 1)
    {
        OutputError(kGhostPicError, kGhostPicSource, __LINE__, "读取灵魂系统图片文件错误！错误号：<%d>", pics);
        return 0;
    }
    m_nIsHaveInit = 1;
    return 1;
}

const uint8_t* CKVGhostPicMng::GetCell(int question, int topic, int kind) const
{
    if (question < 0 || question >= MAX_QUESTIONS || topic < 0 || topic >= MAX_TOPICS || kind < 0 || kind >= MAX_KINDS)
        return nullptr;
    return m_pCells[question][topic][kind].get();
}

int CKVGhostPicMng::GetRandGhostQuInfo(int& width, int& height, int& cellBytes, char*& answerPic, int& topicCount,
                                       char** pics, int& answerPos)
{
    if (!m_nIsHaveInit)
    {
        OutputError(kGhostPicError, kGhostPicSource, __LINE__, "灵魂系统没有初始化！");
        return 0;
    }
    if (!pics || m_nQuestionNum < 1) return 0;
    width = m_nWidth;
    height = m_nHeight;
    cellBytes = m_nWidth * m_nHeight * 4;
    topicCount = m_nTopicNum;

    const int question = RandomInRange(0, m_nQuestionNum - 1);
    int shown[MAX_TOPICS] = {};
    for (int p = 0; p < m_nTopicNum; ++p) shown[p] = RandomInRange(0, m_nKindNum - 1);
    int answerTopic = 0;
    int answerKind = 0;
    for (int draw = 0; draw < kAnswerDraws; ++draw)
    {
        const int p = RandomInRange(0, m_nTopicNum - 1);
        const int k = RandomInRange(0, m_nKindNum - 1);
        if (shown[p] != k)
        {
            answerTopic = p;
            answerKind = k;
            break;
        }
    }
    int order[MAX_TOPICS];
    std::iota(order, order + MAX_TOPICS, 0);
    for (int i = 1; i < m_nTopicNum; ++i) std::swap(order[i], order[msvc_rand() % (i + 1)]);

    auto cell = [&](int topic, int kind) { return reinterpret_cast<char*>(m_pCells[question][topic][kind].get()); };
    for (int p = 0; p < m_nTopicNum; ++p) pics[p] = cell(order[p], shown[p]);
    answerPic = cell(order[answerTopic], answerKind);
    answerPos = answerTopic;
    return 1;
}
