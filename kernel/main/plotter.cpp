// The main program: maps the display and hands over to the loader, then
// lives as long as the front-end task.
#include "kernel/kernel.h"

int main()
{
  Handle_Error(Smartcpy_Init());
  Handle_Error(Task_Loader_Creation());
  return 0;
}
