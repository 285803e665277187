// The login the plotters use on each other's ftp servers: a setting in the
// flash, the file "/mnt/NAND/vklFtpLogin.conf" of one line, the user and
// the password separated by blanks:
//
//   vkl tqz
//
// Without the file the plotters' standard login ("vkl" with its password)
// holds. Every plotter of a network and every plotter's ftp server must
// use the same login.
//
//   vklFtpLoginLoad();           // before each ftp login
//   if (ftpLogin(host) == 0) ...
#pragma once

#include <cstddef>

constexpr const char *VKL_FTP_LOGIN_FILE = "/mnt/NAND/vklFtpLogin.conf";
// Longest user or password taken (characters).
constexpr size_t VKL_FTP_LOGIN_WORD_MAX = 63;

// Reads the text of the login file into `user` and `password` (each at
// least VKL_FTP_LOGIN_WORD_MAX + 1 bytes): true when it is one line of two
// words of printable characters, each 1 to VKL_FTP_LOGIN_WORD_MAX long, the
// line feed at its end optional; false (outputs empty) otherwise.
bool vklFtpLoginParse(const char *text, size_t length, char *user, char *password);

// Hands the login setting to the ftp client: the file's login, or the
// standard one when the file is absent. A file that cannot be read as a
// login leaves the standard login in effect; that is said once on standard
// error and in the log, until the file changes.
void vklFtpLoginLoad(void);
