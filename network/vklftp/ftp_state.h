// The ftp client's process-wide state and the engine's entries, shared by
// the files of the client (internal to this module).
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <cstdio>

// Reply classes, the first digit of a reply code.
enum { FTP_PRELIM = 1, FTP_COMPLETE = 2, FTP_CONTINUE = 3, FTP_TRANSIENT = 4, FTP_ERROR = 5 };
// Transfer types (0: binary not yet announced to the server).
enum { FTP_TYPE_A = 1, FTP_TYPE_E = 2, FTP_TYPE_I = 3, FTP_TYPE_L = 4 };
enum { FTP_FORM_N = 1, FTP_STRU_F = 1, FTP_MODE_S = 1 };

constexpr int FTP_LINE_SIZE = 200;
constexpr int FTP_MAX_WORDS = 20;  // pointers, the terminating null included
constexpr int FTP_REPLY_SIZE = 8192;
constexpr int FTP_PASV_SIZE = 64;
constexpr int FTP_HASHBYTES = 1024;
constexpr int FTP_TICKBYTES = 10240;
constexpr int FTP_BLOCK = 65536;                // bytes a data read or write moves at most
constexpr long FTP_MAX_REPLY_BYTES = 1L << 20;  // one reply, all its lines
constexpr int FTP_NAME_SIZE = 32;

struct FtpCmd {
  const char *c_name;
  const char *c_help;
  uint8_t c_bell;
  uint8_t c_conn;
  uint8_t c_proxy;
  void (*c_handler_v)(int argc, char **argv);
  void (*c_handler_0)();
  void (*c_handler_1)(const char *rest);
};

struct FtpState {
  // Command line and its words.
  char line[FTP_LINE_SIZE];
  char argbuf[FTP_LINE_SIZE];
  char *margv[FTP_MAX_WORDS];
  int margc;
  const char *altarg;

  // Connection.
  int connected;
  char hostname[256];
  int ctrl;                   // control connection, -1 none
  unsigned char inbuf[4096];  // bytes read from it, not yet taken
  int inpos, inlen;
  int data;  // data socket, -1 none
  sockaddr_in hisctladdr, myctladdr;

  // Replies.
  int code;
  char reply_string[FTP_REPLY_SIZE];
  char pasv[FTP_PASV_SIZE];
  int expect_pasv;  // a PASV was sent: its 227 is parsed
  int cpend;

  // Settings.
  int ftp_port;
  int passivemode, sendport, autologin, verbose, doglob, interactive, crflag, proxy;
  int tick, hash, debug, bell, traceflag, mcase, sunique, runique, options;
  int type, curtype, form, mode, stru, bytesize;
  char typename_[FTP_NAME_SIZE], formname[FTP_NAME_SIZE], modename[FTP_NAME_SIZE];
  char structname[FTP_NAME_SIZE], bytename[FTP_NAME_SIZE];
  int unix_server, unix_proxy;
  long restart_point;
  int ntflag, mapflag;  // name translation and mapping on
  char ntin[17], ntout[17];
  char mapin[4096], mapout[4096];
  int listfd;           // listings go here when >= 0 (a pipe)
  char home[4096];      // the user's home directory (leading '~')
  char localdir[4096];  // the client's own local directory ("" none)
};

extern FtpState gFtp;
extern const FtpCmd ftpCmdTab[];
extern const FtpCmd ftpAmbiguous;  // getcmd's marker of an ambiguous prefix

// Settings kept across ftpInit.
int ftpTimeoutMs();
const char *ftpLoginUser();
const char *ftpLoginPassword();

// Engine.
const char *ftp_hookup(const char *host, int port);
int ftp_dologin(const char *host);
int ftp_command(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int ftp_getreply(int expecteof);
// A lost connection: both the current and the other connection closed.
void ftp_lostpeer();
// Closes the current connection only.
void ftp_closeconn();
// Whether the control connection has bytes waiting (read or not yet read).
int ftp_pending();
void ftp_sendrequest(const char *cmd, const char *local, const char *remote, int printnames);
// Retrieves `remote` (RETR) or a listing (NLST, LIST) into `local` ("-"
// standard output); lmode "a" appends.
void ftp_recvrequest(const char *cmd, const char *local, const char *remote, const char *lmode, int printnames);
int ftp_initconn();
int ftp_dataconn();
// A local name as the client finds it: an absolute name as it is, a
// relative one below the client's local directory.
void ftp_localpath(const char *name, char *out, int size);

// Interpreter.
const FtpCmd *ftp_getcmd(const char *name);
void ftp_makeargv();
int ftp_another(const char *prompt);
// The first name of a local pattern's expansion (a copy to free), or null.
char *ftp_globulize(const char *name);

// Wildcard expansion of a local pattern: a vector of names ended by a null
// (the names and the vector to free, ftp_blkfree then free), or null when a
// wildcard matched nothing; ftp_globerr then says whether it failed
// ("Pathname too long", "Arguments too long", "Bad directory components",
// "Unknown user name after ~").
char **ftpglob(const char *pattern);
void ftp_blkfree(char **v);
extern const char *ftp_globerr;

// Command layer.
void ftp_changetype(int newtype, int show);
void ftp_setpeer(int argc, char **argv);
void ftp_disconnect();
// Macros: the table, "$" and "macdef".
constexpr int FTP_MAX_MACROS = 16;
constexpr int FTP_MACBUF_SIZE = 4096;
int ftp_macro_count();
const char *ftp_macro_name(int i);
void ftp_macros_forget();
// Reads a macro body from `in` up to its empty line and defines it as
// `name` (cut to 9 characters): 0, -1 at the end of input, -2 when the
// macro buffer is full (the rest of the body read and dropped), -3 when 16
// macros exist.
int ftp_macro_read(FILE *in, const char *name);
void ftp_domacro(int argc, char **argv);
void ftp_macdef(int argc, char **argv);

// Derived names: character translation and name mapping (each result in a
// buffer of its own, overwritten by the next call).
const char *ftp_dotrans(const char *name);
const char *ftp_domap(const char *name);
// Both, as switched on.
const char *ftp_derive_name(const char *name);
void ftp_setntrans(int argc, char **argv);
void ftp_setnmap(int argc, char **argv);

// The alternate connection: ftp_pswitch(1) makes it current, (0) the
// primary one; ftp_proxtrans moves a file between the two servers (cmd
// RETR: the current server sends `remote`, the other stores `local`).
void ftp_pswitch(int flag);
void ftp_doproxy(int argc, char **argv);
void ftp_proxtrans(const char *cmd, const char *local, const char *remote);
void ftp_close_other();
int ftp_proxflag();

// Local programs: "!" runs the words as a program (no shell between) in
// the client's local directory; ftp_pipe_open starts the words of `cmd`
// with a pipe into its standard input and gives the pipe's writing end.
void ftp_shell(int argc, char **argv);
int ftp_pipe_open(const char *cmd, int *pid);
// Closes the pipe and waits for its program.
void ftp_pipe_close(int fd, int pid);

// The .netrc entry of `host`: 0 (also without a file), -1 unusable.
int ftp_ruserpass(const char *host, char **aname, char **apass, char **aacct);
