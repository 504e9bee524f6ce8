#pragma once
// CKVGhostPicMng: the picture questions of the soul system. At start-up it reads
// "GhostPic.ini" and the pictures it names from the "GhostPic\" folder of the resource root
// and cuts them into cells; a question is a block of TopicNum cells across (the topics) and
// KindNum cells down (the variants of each topic). It then hands out random questions: one
// shown cell per topic and an answer cell of one shown topic in another variant.
//
// Picture files: uncompressed true-colour TGA, 32 bits per pixel, rows bottom row first.

#include <cstdint>
#include <memory>
#include <string>

class CKVGhostPicMng
{
public:
    static constexpr int MAX_PICS = 20;
    static constexpr int MAX_QUESTIONS = 100;
    static constexpr int MAX_TOPICS = 10;
    static constexpr int MAX_KINDS = 10;
    static constexpr int MAX_CELL_SIDE = 64;
    static constexpr int MAX_ROOT_LENGTH = 500;
    static constexpr uint32_t LOAD_BUFFER_SIZE = 16777216;

    CKVGhostPicMng();
    ~CKVGhostPicMng();
    CKVGhostPicMng(const CKVGhostPicMng&) = delete;
    CKVGhostPicMng& operator=(const CKVGhostPicMng&) = delete;

    // The picture folder becomes root + "GhostPic\" and the ini that folder's "GhostPic.ini":
    // 1, or 0 for a null root or one longer than 500 characters.
    int SetGhostPath(const char* root);
    // Reads the ini and the pictures and cuts the cells: 1 and the loaded flag set, or 0
    // with the failure logged and the flag clear. Cells cut before a failure stay.
    int InitGhostPic();
    int IsHaveInit() const { return m_nIsHaveInit; }

    // A random question: the cell size, its bytes (Width x Height x 4, top row first) and the
    // topic count; `pics` (TopicNum entries) the shown cells in a shuffled topic order,
    // `answerPic` a cell of the topic shown at `answerPos` in another variant. 1, or 0 before
    // a load (reported), for a null `pics` or without questions. The cells stay the
    // manager's.
    int GetRandGhostQuInfo(int& width, int& height, int& cellBytes, char*& answerPic, int& topicCount, char** pics,
                           int& answerPos);

    int GetQuestionCount() const { return m_nQuestionNum; }
    int GetTopicNum() const { return m_nTopicNum; }
    int GetKindNum() const { return m_nKindNum; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetMosaicPointRate() const { return m_nMosaicPointRate; }
    // The cell of a question, topic and kind; null when none was cut or out of range.
    const uint8_t* GetCell(int question, int topic, int kind) const;
    // Whether the load buffer is held (only while loading).
    bool IsLoadBufferHeld() const { return m_pLoadBuffer != nullptr; }

    // The first manager constructed while none was; null once it is destroyed.
    static CKVGhostPicMng* m_pKVGhostPicMng;

private:
    // 1, or -1 to -6 (the ini's error codes).
    int ReadIni();
    // 1, or -(1000 x i) - 1 to -6 for picture i.
    int ReadPics();
    // 0, or the fault 1 to 6 of one picture; adds its questions.
    int ReadOnePic(const std::string& path, int& excess);
    void CutPic(uint32_t picWidth, uint32_t picHeight, int& excess);

    int m_nIsHaveInit = 0;
    std::string m_strGhostPath;
    std::string m_strIniPath;
    std::string m_strPicPath[MAX_PICS];
    int m_nPicNum = 0;
    std::unique_ptr<uint8_t[]> m_pLoadBuffer;
    int m_nMosaicPointRate = 0;
    std::unique_ptr<uint8_t[]> m_pCells[MAX_QUESTIONS][MAX_TOPICS][MAX_KINDS];
    int m_nQuestionNum = 0;
    int m_nTopicNum = 0;
    int m_nKindNum = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// The library's one manager.
extern CKVGhostPicMng g_KVGhostPicMng;
