// The network daemon starter: waits for the plotter's post on semaphore 1
// (its address configuration is written), starts the daemon, posts
// semaphore 2 whatever the outcome, waits for the plotter's second post on
// semaphore 1 and removes both semaphores. The daemon keeps running.
//
//   int main(int argc, char **argv) { return vkls_Main(argc, argv); }
//
// Standard output gets "\n NetUserID initialized \n" or
// "\n Error From NetUserIDInit %x \n" with the start's code. Standard error
// gets one line saying what the starter waits for, and one more when a
// bounded wait gives up. The semaphores are removed also when the starter gives up or is
// stopped by SIGINT or SIGTERM, so no IPC object is left behind.
#pragma once

// The whole handshake with no time-out, as the board's start-up runs it.
// Always 0.
int vkls_Run(void);

// The handshake with each wait for the plotter bounded to waitSeconds
// (0: no bound). 0 when the handshake ran to its end (whatever the daemon's
// outcome), 1 when no plotter came in time.
int vkls_RunFor(int waitSeconds);

// The program. Without options it waits for the plotter for as long as it
// takes and returns 0, as the board's start-up needs. "--wait SECONDS"
// bounds each wait (0: no bound), for scripts: 1 when no plotter came in
// time. "--help" says both. 2 on a bad argument.
int vkls_Main(int argc, char **argv);
