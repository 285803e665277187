// The network daemon starter: waits for the plotter's post on semaphore 1
// (its address configuration is written), starts the daemon, posts
// semaphore 2 whatever the outcome, waits for the plotter's second post on
// semaphore 1 and removes both semaphores. The daemon keeps running.
//
//   int main() { return vkls_Run(); }
//
// Standard output gets "\n NetUserID initialized \n" or
// "\n Error From NetUserIDInit %x \n" with the start's code.
#pragma once

// Always 0.
int vkls_Run(void);
