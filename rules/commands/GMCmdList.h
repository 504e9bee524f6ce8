#pragma once
// CGMCmdList: the GM command table. Each command ID (11000 + table index, indices 8 to 254)
// maps to the function that carries the command out and the rights level it needs. IDs
// whose index would fall below 7 map to index 7, which never holds a command.

#include "win32/types.h"

class CGMCmdList
{
public:
    using Handler = int (*)(const char* args);

    static constexpr int MAXSIZE = 255;
    static constexpr int NO_RIGHT = -1;
    static constexpr DWORD FIRST_ID = 11000;
    // Lowest index that holds a command.
    static constexpr int FIRST_INDEX = 8;

    // Every record {null, 0}.
    CGMCmdList();

    // The table index of an ID, computed as a 32-bit int: id - 11000, raised to 7.
    static int IndexOf(DWORD id);

    // Clears the record at a raw table index (0 to 254).
    void initFunctionEntry(const int& index);
    // 1 when stored; 0 for an index outside 8..254, a negative right or an occupied index.
    int setFunctionEntry(const DWORD& id, const int& right, Handler handler);
    // Clears the ID's record.
    void delFunctionEntry(const DWORD& id);
    // Replaces right and handler of an occupied index 8..254 when right >= 0.
    void modifyFunctionEntry(const DWORD& id, const int& right, Handler handler);
    // Runs the ID's handler with the arguments when it has one; no rights test.
    void runCmd(const DWORD& id, const char* args);
    // The record's right; NO_RIGHT for an index outside 8..254.
    int getCmdRight(const DWORD& id);
    // runCmd for the ID of the command word (CMD_GetCommandIDByName); 0.
    int CmdExplain(const char* word, const char* args);

    // The index of the last operation.
    int GetCurrentIndex() const { return m_nIndex; }

private:
    struct SEntry
    {
        Handler handler;
        int right;
    };

    void mapping(const DWORD& id) { m_nIndex = IndexOf(id); }
    bool IsCommandIndex() const { return m_nIndex >= FIRST_INDEX && m_nIndex < MAXSIZE; }

    SEntry m_Entries[MAXSIZE];
    int m_nIndex = 7;
};

extern CGMCmdList g_GMCmdList;
