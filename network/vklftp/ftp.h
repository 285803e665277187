// The ftp client of the plotter network: a command interpreter that takes one
// command line at a time, and the calls through which the daemon's file-sync
// thread and the main program's update upload drive it without a terminal.
//
//   ftpInit();
//   if (ftpLogin("192.168.1.12") == 0 && ftpBin() == 0 &&
//       ftpChangeDir("FTP/ROUTES/TEMP/") == 0 &&
//       ftplcd("/home/vkl/FTP/ROUTES/") == 0 && ftpPut("RUT_TX.TRF") == 0)
//     ...uploaded...
//   ftpClose();
//
// Each call returns 0 when the server (or the local step) answered what the
// step needs (215 after the login, 200 after the type, 250 after the
// directory change, 0 after the local directory change, 226 after a store),
// else -1; ftpCode() gives the last reply code, or -1 after a local failure.
// The client's state is process-wide: one conversation per process at a
// time, and a conversation ends with ftpClose. The client never changes the
// process's working directory or signal handlers, and never ends the
// process. Every wait on the server (connect, reply, data connection, data)
// ends after the time-out of ftpSetTimeout and fails the step.
#pragma once

// Resets the client for a new conversation (settings to their defaults, the
// alternate connection forgotten); returns 1.
int ftpInit();
// Connects to `host` (a dotted address or a name) on the ftp port and logs
// in: the user and password of the host's ".netrc" entry, else those of
// ftpSetLogin. 0 when logged in (final 230 or 202) and the system type
// answered 215.
int ftpLogin(const char *host);
int ftpBin();                       // "bin": 0 on 200
int ftpChangeDir(const char *dir);  // "cd dir": 0 on 250
int ftplcd(const char *dir);        // "lcd dir": 0 when the local directory exists
int ftpPut(const char *name);       // "put name": 0 on 226
int ftpMPut(const char *name);      // "mput name": 0 when the last store gave 226
int ftpMkDir(const char *dir);      // "mkdir dir": 0 on 257 (created)
int ftpPrompt();                    // "prompt": toggles the asking in multi-file commands
int ftpClose();                     // "bye": QUIT and close

// Runs one command of the command table with its words (word 0 the command
// name, margv[margc] null) or, for the line form, `marg`: 0 when the
// command's code is not negative afterwards, else -1.
int ftpFunc(int margc, char **margv, const char *marg);
// Cuts `text` into words and runs it as ftpFunc does (at most 199 bytes).
int ftpCommandLine(const char *text);

// Settings (they hold until changed; ftpInit does not reset them).
// Time-out of every wait on the server, in seconds (default 10).
void ftpSetTimeout(int seconds);
// The server's control port, taken by the next ftpInit (a conversation
// already begun keeps its port); 0 takes the system's "ftp" service port,
// or 21 when the system does not know it (the default).
void ftpSetPort(int port);
// The login used when ".netrc" names none for the host (default the
// plotters' own login, "vkl" with its password); null keeps a value.
void ftpSetLogin(const char *user, const char *password);
// Puts the plotters' standard login back in effect.
void ftpDefaultLogin();

// The last reply code (-1 after a local failure) and the last reply line.
int ftpCode();
const char *ftpReplyString();
// The client's local directory (where local names are found), set by lcd;
// "" until then (the process's working directory).
const char *ftpLocalDir();
