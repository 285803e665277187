// The fatal stop with its "System Halted" screen, the segmentation-fault
// reporter and the module diagnostics of the 3D view and the fishfinder.
#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_path.h"
#include "kernel/utilities/ut_string.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include "kernel/devices/sys_board.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Switches the console back to text mode before the halt screen is written.
// A failure changes nothing: the screen is written all the same.
static void err_ConsoleToTextMode(void) { (void)sys_Set_LCD_mode(0); }

// Lower-case hexadecimal digits of the code without leading zeros.
static std::string err_Hex(QMX_Status code)
{
  char digits[33];
  return ut_itoa((int32_t)code, digits, 16);
}

// Ends the process now, without running destructors under the feet of the
// other tasks; whatever stdio still holds is flushed first.
[[noreturn]] static void err_Exit(int status)
{
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

// Writes the bytes whole; async-signal-safe.
static void err_WriteAll(int fd, const char *p, size_t left)
{
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += n;
    left -= (size_t)n;
  }
}

// The eleven lines of the halt screen; every line is 30 characters wide but
// the code line, which is 31.
static std::string err_Screen(QMX_Status code)
{
  const std::string blank(30, ' ');
  std::string code_line = " Error code : 0x" + err_Hex(code);
  if (code_line.size() < 31) code_line.append(31 - code_line.size(), ' ');
  const std::string lines[] = {
      blank,
      "        System Halted         ",
      blank,
      code_line,
      blank,
      " Please provide the           ",
      " above code to Service.       ",
      blank,
      " Keep pressed 10 seconds the  ",
      " POWER key to restart system  ",
      blank,
  };
  std::string screen;
  for (const std::string &line : lines) {
    if (!screen.empty()) screen += '\n';
    screen += line;
  }
  return screen;
}

void Handle_Error(QMX_Status code)
{
  if (!qmx_IsFatal(code)) return;

  void *frames[100];
  int count = backtrace(frames, 100);
  std::fprintf(stderr, "backtrace() returned %d addresses\n", count);
  char **symbols = backtrace_symbols(frames, count);
  if (symbols == nullptr) {
    std::perror("backtrace_symbols");
    err_Exit(QMX_EXIT_NO_BACKTRACE);
  }
  for (int i = 0; i < count; i++) std::fprintf(stderr, "%s\n", symbols[i]);
  std::free(symbols);

  err_ConsoleToTextMode();

  // A host console is a regular file that stands for the screen: the halt
  // screen replaces whatever it held.
  std::string console = sys_HostPath("/dev/tty0");
  int fd = open(console.c_str(), O_RDWR | O_TRUNC);
  if (fd < 0) {
    std::printf("\n\rError in File Opening\n\r");
    std::fprintf(stderr,
                 "plotter: fatal status 0x%s and no console %s: "
                 "the board would restart now\n",
                 err_Hex(code).c_str(), console.c_str());
    err_Exit(QMX_EXIT_REBOOT);
  }
  const std::string screen = err_Screen(code);
  err_WriteAll(fd, screen.data(), screen.size());
  close(fd);
  std::fprintf(stderr,
               "plotter: halted with fatal status 0x%s; the board would "
               "show the halt screen until the power key is held\n",
               err_Hex(code).c_str());
  err_Exit(QMX_EXIT_HALTED);
}

// ---- Segmentation-fault reporter ---------------------------------------------

// Only async-signal-safe calls in here: the fault may have hit inside the
// allocator or stdio, so the frames are written straight to the descriptor
// of standard output and nothing is allocated.
void handle_crash(int sig)
{
  void *frames[10];
  int count = backtrace(frames, 10);
  char line[48] = "Obtained ";
  size_t n = 9;
  char digits[12];
  size_t d = 0;
  unsigned value = (unsigned)count;
  do {
    digits[d++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (d > 0) line[n++] = digits[--d];
  const char tail[] = " stack frames.\n";
  for (size_t i = 0; i + 1 < sizeof tail; i++) line[n++] = tail[i];
  err_WriteAll(STDOUT_FILENO, line, n);
  backtrace_symbols_fd(frames, count, STDOUT_FILENO);
  // Returning would fault again at once: end the process with the signal's
  // own default action, so the exit status still says what happened.
  std::signal(sig, SIG_DFL);
  raise(sig);
}

int register_crash_handle(void)
{
  // The first backtrace loads the unwinder, which allocates: done here, so
  // that the handler itself never does.
  void *warm[1];
  (void)backtrace(warm, 1);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handle_crash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  return sigaction(SIGSEGV, &action, nullptr);
}

// ---- Module diagnostics --------------------------------------------------------

void ut_PrintError(int module, unsigned level, int error, const char *text)
{
  if (level < 3) return;

  const char *label = module == 0 ? "3D " : module == 1 ? "FF " : "?? ";
  const char *head = level == 3 ? "ERROR" : level == 4 ? "CRASH" : "?????";
  char line[1024];
  int n = std::snprintf(line, sizeof line, "%s %s Module Lev=%d Err=%d - %s\n", head, label, (int)level, error,
                        text ? text : "");
  if (n >= (int)sizeof line) line[sizeof line - 2] = '\n';  // cut, still one line
  std::fputs(line, stderr);

  if (level > 4) return;
  if (module == 0) Handle_Error(QMX_ERR_3D_BASE + (uint32_t)error);
  if (module == 1) Handle_Error(QMX_ERR_FF_BASE + (uint32_t)error);
}

uint32_t ut_GetMilliseconds(void) { return (Qmx_Retrieve_Clock() / 103u) * 1000u; }
