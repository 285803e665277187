// The tides' hooks in the front end's model: the tide and current windows
// made at start, the next refresh of the chart's tide icons set once a
// picture is done, and the local time offset of a port database selected;
// and the pictures of the stations' icons, the model's answer.
//
//   tca_ConnectFrontend();   // by the shell at start, before any task runs
#pragma once

void tca_ConnectFrontend(void);
