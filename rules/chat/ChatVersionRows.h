#pragma once
// The free-room counter rows of t_versioncontrol (F_ID, F_Version), shared by the room
// creation and the counters' reset.

class CDataBaseContainer;

// The decimal value of the row; false unless exactly one row answers.
bool ChatReadVersionRow(CDataBaseContainer& db, int row, int& value);
// Sets the value of an existing row.
void ChatWriteVersionRow(CDataBaseContainer& db, int row, int value);
