// The fishfinder's hooks in the front end's model: its page window made
// at start, its questions timed out, and its layout and configuration
// window after an alarm closed; and its page's fault, the model's answer.
//
//   ff_ConnectFrontend();   // by the shell at start, before any task runs
#pragma once

void ff_ConnectFrontend(void);
