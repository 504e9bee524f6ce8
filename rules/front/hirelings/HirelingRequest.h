#pragma once
// The client's hireling requests (message 4557): sub-command 0-12 in the first parameter,
// the data behind the 10-byte header; most answer with reply 13790 {sub, success, code}.

class CKVPlayer;

// `length` is the number of bytes held at `pack`; a request whose total length claims more,
// a wrong data length, sub-commands 4-7 and those above 12 are dropped without a reply.
// Returns the result code, or -1 when the request was dropped.
int ExplainHousecarlMsg(const void* pack, int length, CKVPlayer* player);
