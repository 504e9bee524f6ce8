#pragma once
// Named logic counters kept across the servers by the ranking-mission database manager of the
// operator manager. Without the operator manager or its database manager the calls do
// nothing and a read answers its fallback.

struct SLgcCounterData;

// Adds n to the counter / sets it to n.
void AddLgcCounter(const char* name, int n);
void SetLgcCounter(const char* name, int n);
// The counter's cache record, refreshed first when asked; an all-zero record without the
// database manager.
const SLgcCounterData& GetLgcCounterEx(const char* name, bool refresh);
// The counter's value by its state: the configured refresh age replaces `period` when set;
// state 1 the value; 2 and 4 the value, re-read first when older than the period; 3 a re-read
// and the fallback unless it is 0; 0 the fallback unless it is 0; else the fallback.
int GetLgcCounter(const char* name, unsigned period, int fallback);
