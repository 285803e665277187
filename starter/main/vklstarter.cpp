// vklstarter: starts the plotter-network daemon beside the plotter.
#include "starter/vkls_starter.h"

int main(int argc, char **argv) { return vkls_Main(argc, argv); }
