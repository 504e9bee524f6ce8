#pragma once
// The kind of character-file access, passed to the player block and the item records.

enum ENUM_LOAD_FILE_TYPE : int
{
    LOAD_FILE_TYPE_LOGON = 0,         // a character logging on; the entry scene is tested
    LOAD_FILE_TYPE_OTHER_SERVER = 1,  // a logon of a character arriving from another game server
    LOAD_FILE_TYPE_BY_NAME = 2        // a file read or written by name outside a logon
};
