// The user data's hooks in the front end's model: its side tables made
// anew with the settings, the anchor watch on its alarm closed, the route,
// marks and tracks at the chart's overlay stages, the route edit following
// the cursor, the go-to-nearest lists of a port database; and its answers
// to the model: the route's points and target, the track point's window.
//
//   ud_ConnectFrontend();   // by the shell at start, before any task runs
#pragma once

void ud_ConnectFrontend(void);
