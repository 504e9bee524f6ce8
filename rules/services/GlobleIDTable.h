#pragma once
// CGlobleIDTable: the global-ID table a server host reaches through its static pointer. It
// holds no data of its own.
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

class CGlobleIDTable
{
public:
    CGlobleIDTable();
    ~CGlobleIDTable();
    CGlobleIDTable(const CGlobleIDTable&);
    // Copies nothing.
    CGlobleIDTable& operator=(const CGlobleIDTable&) { return *this; }

    // The first table constructed while none was; null once it is destroyed.
    static CGlobleIDTable* m_pGlobleIDTable;
};

// The library's one table.
extern CGlobleIDTable g_GlobleIDTable;
