// The go-to-port list's hook in the front end's model: its scroll bars
// made for a chart's port database selected.
//
//   pg_ConnectFrontend();   // by the shell at start, before any task runs
#pragma once

void pg_ConnectFrontend(void);
