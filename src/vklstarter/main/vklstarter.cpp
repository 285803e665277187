// vklstarter: starts the plotter-network daemon beside the plotter.
#include "src/vklstarter/vkls_starter.h"

int main() { return vkls_Run(); }
