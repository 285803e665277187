// The ftp client against a scripted server on loopback: the upload road
// with its command sequence and bytes, the login checks, the data
// connection fallbacks, hostile replies and silent peers.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "network/vklftp/ftp.h"
#include "network/vklftp/ftp_state.h"
#include "network/vklftp/tests/ftp_script_server.h"

namespace {

namespace fs = std::filesystem;

class FtpEngine : public ::testing::Test {
 protected:
  void SetUp() override
  {
    dir_ = fs::temp_directory_path() / ("ftp_engine_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "home");
    setenv("HOME", (dir_ / "home").c_str(), 1);
    ftpSetTimeout(1);
    ftpSetLogin("vkl", "tqz");
  }
  void TearDown() override
  {
    ftpClose();
    ftpSetPort(0);
    gFtp.runique = 0;  // a toggle that ftpInit keeps
    fs::remove_all(dir_);
  }
  void start(int port)
  {
    ftpSetPort(port);
    ftpInit();
  }
  std::string write_file(const std::string &name, size_t size)
  {
    std::string bytes;
    for (size_t i = 0; i < size; i++) bytes += (char)((i * 7 + i / 251) & 0xff);
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return bytes;
  }
  fs::path dir_;
};

// The daemon's upload road, with a multi-line greeting, a server that wants
// XCWD and a 5 KB file sent through PORT; another host that reaches the
// data port first is turned away, and the file goes to the server alone.
TEST_F(FtpEngine, UploadRoadSendsTheFileByteForByte)
{
  std::string bytes = write_file("RUT_TX.TRF", 5000);
  std::string got, stranger = "not run";
  struct sigaction before_int, before_pipe;
  sigaction(SIGINT, nullptr, &before_int);
  sigaction(SIGPIPE, nullptr, &before_pipe);
  fs::path cwd = fs::current_path();
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220-Welcome\r\n220-second line\r\n220 ready\r\n");
    s.login(fd);
    s.line(fd);  // TYPE I
    s.send(fd, "200 Type set to I\r\n");
    s.line(fd);  // CWD
    s.send(fd, "500 CWD not understood\r\n");
    s.line(fd);  // XCWD
    s.send(fd, "250 ok\r\n");
    std::string port = s.line(fd);
    s.send(fd, "200 PORT ok\r\n");
    s.line(fd);  // STOR
    s.send(fd, "150 Opening\r\n");
    stranger = ScriptServer::port_connect_from(port, "127.0.0.2");
    int d = ScriptServer::port_connect(port);
    got = ScriptServer::read_all(d);
    close(d);
    s.send(fd, "226 Transfer complete\r\n");
    s.line(fd);  // QUIT
    s.send(fd, "221 Goodbye\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  EXPECT_EQ(ftpBin(), 0);
  EXPECT_EQ(ftpChangeDir("FTP/ROUTES/TEMP/"), 0);
  EXPECT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpPut("RUT_TX.TRF"), 0);
  EXPECT_EQ(ftpClose(), 0);
  srv.join();
  EXPECT_EQ("", stranger);
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(got == bytes);
  EXPECT_EQ(fs::current_path(), cwd);
  struct sigaction after_int, after_pipe;
  sigaction(SIGINT, nullptr, &after_int);
  sigaction(SIGPIPE, nullptr, &after_pipe);
  EXPECT_EQ(after_int.sa_handler, before_int.sa_handler);
  EXPECT_EQ(after_pipe.sa_handler, before_pipe.sa_handler);
}

TEST_F(FtpEngine, CommandSequenceOfTheUploadRoad)
{
  write_file("RUT_TX.TRF", 10);
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);
    s.send(fd, "200 ok\r\n");
    s.line(fd);
    s.send(fd, "250 ok\r\n");
    std::string port = s.line(fd);
    s.send(fd, "200 ok\r\n");
    s.line(fd);
    int d = ScriptServer::port_connect(port);
    s.send(fd, "150 go\r\n");
    ScriptServer::read_all(d);
    close(d);
    s.send(fd, "226 done\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ftpBin();
  ftpChangeDir("TEMP");
  ftplcd(dir_.c_str());
  ftpPut("RUT_TX.TRF");
  ftpClose();
  std::vector<std::string> seen;
  for (;;) {
    seen = srv.seen();
    if (seen.size() >= 8) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[0], "USER vkl");
  EXPECT_EQ(seen[1], "PASS tqz");
  EXPECT_EQ(seen[2], "SYST");
  EXPECT_EQ(seen[3], "TYPE I");
  EXPECT_EQ(seen[4], "CWD TEMP");
  EXPECT_EQ(seen[5].rfind("PORT 127,0,0,1,", 0), 0u);
  EXPECT_EQ(seen[6], "STOR RUT_TX.TRF");
  EXPECT_EQ(seen[7], "QUIT");
}

// A server that answers SYST whatever the login: a refused password must
// fail the login, and SYST is not asked.
TEST_F(FtpEngine, RefusedPasswordFailsTheLoginAndCloseAllowsAnother)
{
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.line(fd);
    s.send(fd, "331 Password required\r\n");
    s.line(fd);
    s.send(fd, "530 Login incorrect\r\n");
    std::string l = s.line(fd);
    s.send(fd, l == "SYST" ? "215 UNIX Type: L8\r\n" : "221 bye\r\n");
  });
  start(srv.port());
  EXPECT_EQ(ftpLogin("127.0.0.1"), -1);
  EXPECT_EQ(ftpCode(), 530);
  EXPECT_EQ(ftpLogin("127.0.0.1"), -1);  // still connected
  ftpClose();
  std::vector<std::string> seen = srv.seen();
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[2], "QUIT");
}

// 332 (account needed) with no account known fails the login at once.
TEST_F(FtpEngine, AccountRequestFailsTheLogin)
{
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.line(fd);
    s.send(fd, "331 Password required\r\n");
    s.line(fd);
    s.send(fd, "332 Need account\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  EXPECT_EQ(ftpLogin("127.0.0.1"), -1);
  ftpClose();
  std::vector<std::string> seen = srv.seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], "QUIT");
}

// Telnet options inside the greeting are refused; an overlong line and a
// line without a code are read past.
TEST_F(FtpEngine, TelnetOptionsAndHostileGreetingLines)
{
  std::string user_line;
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, std::string("\xff\xfd\x01"
                           "220-hello\xff\xfb\x03\r\n",
                           15));
    s.send(fd, std::string(10000, 'x') + "\r\nno code here\r\n220 ready\r\n");
    user_line = s.line(fd);
    s.send(fd, "331 pw\r\n");
    s.line(fd);
    s.send(fd, "230 in\r\n");
    s.line(fd);
    s.send(fd, "215 UNIX Type: L8\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  EXPECT_EQ(ftpLogin("127.0.0.1"), 0);
  ftpClose();
  srv.join();
  EXPECT_EQ(user_line, std::string("\xff\xfc\x01\xff\xfe\x03USER vkl"));
}

// A server that refuses PORT: the transfer goes through the default data
// port (the control connection's own address and port).
TEST_F(FtpEngine, PortRefusedFallsBackToTheDefaultDataPort)
{
  std::string bytes = write_file("f.bin", 3000);
  std::string got;
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);  // TYPE I
    s.send(fd, "200 ok\r\n");
    s.line(fd);  // PORT
    s.send(fd, "500 PORT not understood\r\n");
    s.line(fd);  // STOR
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &len);
    int d = ScriptServer::connect_to(peer);
    s.send(fd, "150 go\r\n");
    got = ScriptServer::read_all(d);
    close(d);
    s.send(fd, "226 done\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpPut("f.bin"), 0);
  EXPECT_EQ(gFtp.sendport, 1);
  ftpClose();
  srv.join();
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(got == bytes);
  std::vector<std::string> seen = srv.seen();
}

TEST_F(FtpEngine, PassiveStoreAndBoundedPasvReply)
{
  std::string bytes = write_file("p.bin", 20000);
  std::string got;
  ScriptServer srv([&](ScriptServer &s, int fd) {
    // A 227 outside a PASV is not parsed.
    s.send(fd, "227 (9,9,9,9,9,9)\r\n");
    s.login(fd);
    s.line(fd);  // TYPE I
    s.send(fd, "200 ok\r\n");
    s.line(fd);  // PASV
    int l = ScriptServer::pasv_listen(fd);
    s.line(fd);  // STOR
    int d = accept(l, nullptr, nullptr);
    close(l);
    s.send(fd, "150 go\r\n");
    got = ScriptServer::read_all(d);
    close(d);
    s.send(fd, "226 done\r\n");
    s.line(fd);  // PASV again
    s.send(fd, "227 Entering (" + std::string(300, '1') + ")\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  EXPECT_STREQ(gFtp.pasv, "");
  ASSERT_EQ(ftpCommandLine("passive"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpPut("p.bin"), 0);
  EXPECT_EQ(ftpPut("p.bin"), -1);  // the overlong 227 cannot be read
  EXPECT_EQ(strlen(gFtp.pasv), 63u);
  ftpClose();
  srv.join();
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(got == bytes);
}

TEST_F(FtpEngine, PutOfADirectoryOrAMissingFileSendsNoStore)
{
  fs::create_directories(dir_ / "sub");
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    for (std::string l = s.line(fd); !l.empty(); l = s.line(fd)) s.send(fd, l == "QUIT" ? "221 bye\r\n" : "200 ok\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpPut("sub"), -1);
  EXPECT_EQ(ftpPut("missing"), -1);
  EXPECT_EQ(ftpPut("|sh<x"), -1);  // a plain (missing) file name, nothing run
  ftpClose();
  for (const std::string &l : srv.seen()) {
    EXPECT_EQ(l.find("STOR"), std::string::npos) << l;
    EXPECT_EQ(l.find("PORT"), std::string::npos) << l;
  }
}

// 421 while the data flow: the connection is lost and the put fails.
TEST_F(FtpEngine, ServiceClosingMidTransferFailsThePut)
{
  write_file("big.bin", 1 << 20);
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);
    s.send(fd, "200 ok\r\n");
    std::string port = s.line(fd);
    s.send(fd, "200 ok\r\n");
    s.line(fd);
    int d = ScriptServer::port_connect(port);
    s.send(fd, "150 go\r\n");
    char buf[1000];
    recv(d, buf, sizeof buf, 0);
    s.send(fd, "421 Service closing\r\n");
    close(d);
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpPut("big.bin"), -1);
  EXPECT_EQ(gFtp.connected, 0);
}

// Silent peers: each step fails within the time-out (1 s here).
TEST_F(FtpEngine, SilentPeersFailWithinTheTimeOut)
{
  using clock = std::chrono::steady_clock;
  struct Case {
    const char *name;
    ScriptServer::Body body;
  } cases[] = {
      {"no greeting", [](ScriptServer &s, int fd) { s.line(fd); }},
      {"silent after USER",
       [](ScriptServer &s, int fd) {
         s.send(fd, "220 ready\r\n");
         s.line(fd);
         s.line(fd);
       }},
  };
  for (Case &c : cases) {
    ScriptServer srv(c.body);
    start(srv.port());
    auto t0 = clock::now();
    EXPECT_EQ(ftpLogin("127.0.0.1"), -1) << c.name;
    EXPECT_LT(clock::now() - t0, std::chrono::seconds(3)) << c.name;
    ftpClose();
  }
  // No data connection after 150.
  write_file("d.bin", 100);
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);
    s.send(fd, "200 ok\r\n");
    s.line(fd);
    s.send(fd, "200 ok\r\n");
    s.line(fd);
    s.send(fd, "150 go\r\n");
    s.line(fd);
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  auto t0 = clock::now();
  EXPECT_EQ(ftpPut("d.bin"), -1);
  EXPECT_LT(clock::now() - t0, std::chrono::seconds(4));
}

TEST(FtpInterpreter, PrefixesWordsAndLocalCommands)
{
  EXPECT_STREQ(ftp_getcmd("bin")->c_name, "binary");
  EXPECT_STREQ(ftp_getcmd("cd")->c_name, "cd");
  EXPECT_EQ(ftp_getcmd("c"), &ftpAmbiguous);
  EXPECT_EQ(ftp_getcmd("xyzzy"), nullptr);
  int n = 0;
  for (const FtpCmd *c = ftpCmdTab; c->c_name; c++) n++;
  EXPECT_EQ(n, 74);

  snprintf(gFtp.line, sizeof gFtp.line, "%s", "put \"a b\" c\\ d  e");
  ftp_makeargv();
  ASSERT_EQ(gFtp.margc, 4);
  EXPECT_STREQ(gFtp.margv[1], "a b");
  EXPECT_STREQ(gFtp.margv[2], "c d");
  EXPECT_STREQ(gFtp.margv[3], "e");
  EXPECT_STREQ(gFtp.altarg, "\"a b\" c\\ d  e");
  snprintf(gFtp.line, sizeof gFtp.line, "%s", "$init x");
  ftp_makeargv();
  ASSERT_EQ(gFtp.margc, 3);
  EXPECT_STREQ(gFtp.margv[0], "$");
  EXPECT_STREQ(gFtp.margv[1], "init");

  ftpInit();
  EXPECT_EQ(ftpCommandLine("xyzzy"), -1);
  EXPECT_EQ(ftpCommandLine("cd x"), -1);  // not connected
  EXPECT_EQ(ftpCommandLine("form"), -1);
  EXPECT_EQ(ftpCommandLine("hash"), 0);
  EXPECT_EQ(ftpCode(), 1);
  EXPECT_EQ(ftpCommandLine("tick"), 0);
  EXPECT_EQ(gFtp.hash, 0);
  EXPECT_EQ(ftpCommandLine("tick"), 0);
  EXPECT_EQ(ftplcd("/nonexistent/dir"), -1);
  EXPECT_EQ(ftplcd("/tmp"), 0);
  EXPECT_STREQ(ftpLocalDir(), "/tmp");
}

// .netrc: the entry's login is used; a password in a file others can read
// refuses the login before anything is sent.
TEST_F(FtpEngine, NetrcLoginAndItsPermissions)
{
  fs::path netrc = dir_ / "home" / ".netrc";
  std::ofstream(netrc) << "machine other login x password y\n"
                          "machine 127.0.0.1 login \"route user\" password s3cret\n"
                          "default login nobody\n";
  chmod(netrc.c_str(), 0600);
  {
    ScriptServer srv([&](ScriptServer &s, int fd) {
      s.send(fd, "220 ready\r\n");
      s.login(fd);
      s.line(fd);
      s.send(fd, "221 bye\r\n");
    });
    start(srv.port());
    EXPECT_EQ(ftpLogin("127.0.0.1"), 0);
    ftpClose();
    std::vector<std::string> seen = srv.seen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "USER route user");
    EXPECT_EQ(seen[1], "PASS s3cret");
  }
  chmod(netrc.c_str(), 0644);
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  EXPECT_EQ(ftpLogin("127.0.0.1"), -1);
  EXPECT_EQ(ftpCode(), -1);
  ftpClose();
  std::vector<std::string> seen = srv.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "QUIT");
}

}  // namespace

namespace {

// The remote-site commands: what each sends, RNTO only after a 3xx to
// RNFR, a '%' sent as it is, and the X form only after a 500.
TEST_F(FtpEngine, RemoteSiteCommandsSendTheirLines)
{
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    for (std::string l = s.line(fd); !l.empty(); l = s.line(fd)) {
      if (l == "QUIT") {
        s.send(fd, "221 bye\r\n");
        break;
      }
      if (l == "RNFR a")
        s.send(fd, "350 ready for RNTO\r\n");
      else if (l == "RNFR missing")
        s.send(fd, "550 no such file\r\n");
      else if (l == "MKD d")
        s.send(fd, "500 unknown\r\n");
      else if (l == "XMKD d")
        s.send(fd, "257 \"d\" created\r\n");
      else if (l == "RMD e")
        s.send(fd, "550 no\r\n");
      else
        s.send(fd, "200 ok\r\n");
    }
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  const char *lines[] = {"rename a b", "rename missing c", "delete f", "chmod 644 f", "size f",           "modtime f",
                         "umask",      "idle 60",          "rhelp",    "rstatus x",   "quote NOOP 100%s", "site help",
                         "system",     "user u p"};
  for (const char *l : lines) EXPECT_EQ(ftpCommandLine(l), 0) << l;
  EXPECT_EQ(ftpMkDir("d"), 0);
  EXPECT_EQ(ftpCommandLine("rmdir e"), 0);
  EXPECT_EQ(ftpCode(), 550);
  EXPECT_EQ(ftpCommandLine("delete"), -1);  // no argument, nothing sent
  ftpClose();
  srv.join();
  std::vector<std::string> seen = srv.seen();
  std::vector<std::string> want = {"RNFR a", "RNTO b",     "RNFR missing", "DELE f",       "SITE CHMOD 644 f",
                                   "SIZE f", "MDTM f",     "SITE UMASK",   "SITE IDLE 60", "HELP",
                                   "STAT x", "NOOP 100%s", "SITE help",    "SYST",         "USER u",
                                   "MKD d",  "XMKD d",     "RMD e",        "QUIT"};
  ASSERT_GE(seen.size(), 3 + want.size());
  for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(seen[3 + i], want[i]);
}

}  // namespace

namespace {

// A server side that answers a RETR (or a listing) through PORT with
// `bytes`, then `final` ("" hangs up without a final reply).
void serve_retr(ScriptServer &s, int fd, const std::string &bytes, const std::string &final_reply)
{
  std::string port = s.line(fd);
  s.send(fd, "200 ok\r\n");
  s.line(fd);
  int d = ScriptServer::port_connect(port);
  s.send(fd, "150 go\r\n");
  ScriptServer::send(d, bytes);
  close(d);
  if (!final_reply.empty()) s.send(fd, final_reply);
}

// A retrieve replaces the local file only after 226: a peer that dies in
// the middle leaves the old file as it was.
TEST_F(FtpEngine, GetReplacesTheLocalFileOnlyAfterTheTransfer)
{
  std::ofstream(dir_ / "r.txt") << "old contents";
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);  // TYPE I
    s.send(fd, "200 ok\r\n");
    serve_retr(s, fd, "half of the new", "");  // the peer dies
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpCommandLine("get r.txt"), 0);
  EXPECT_EQ(ftpCode(), 421);
  srv.join();
  std::ifstream in(dir_ / "r.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "old contents");
  int files = 0;
  for (auto &e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left

  ScriptServer srv2([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);
    s.send(fd, "200 ok\r\n");
    serve_retr(s, fd, "new contents", "226 done\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  ftpClose();
  start(srv2.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpCommandLine("get r.txt"), 0);
  EXPECT_EQ(ftpCode(), 226);
  ftpClose();
  std::ifstream in2(dir_ / "r.txt");
  std::string text2((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text2, "new contents");
}

// A fetched file is made as the user's other new files are (0666 less the
// umask); one that replaces a file keeps that file's mode; with "runique"
// on an existing file stays and the new one takes the first free name.
TEST_F(FtpEngine, GetModesAndReceiveUnique)
{
  const mode_t mask = umask(022);
  std::ofstream(dir_ / "r.txt") << "old";
  fs::permissions(dir_ / "r.txt", fs::perms(0640));
  std::ofstream(dir_ / "r.txt.1") << "older";
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);  // TYPE I
    s.send(fd, "200 ok\r\n");
    serve_retr(s, fd, "fresh", "226 done\r\n");
    serve_retr(s, fd, "replaced", "226 done\r\n");
    serve_retr(s, fd, "unique", "226 done\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  EXPECT_EQ(ftpCommandLine("get new.txt"), 0);
  EXPECT_EQ(ftpCommandLine("get r.txt"), 0);
  EXPECT_EQ(ftpCommandLine("runique"), 0);
  EXPECT_EQ(ftpCommandLine("get r.txt"), 0);
  EXPECT_EQ(ftpCode(), 226);
  ftpClose();
  srv.join();
  umask(mask);
  auto text = [&](const char *name) {
    std::ifstream in(dir_ / name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  auto mode = [&](const char *name) { return (int)fs::status(dir_ / name).permissions() & 0777; };
  EXPECT_EQ(text("new.txt"), "fresh");
  EXPECT_EQ(mode("new.txt"), 0644);
  EXPECT_EQ(text("r.txt"), "replaced");
  EXPECT_EQ(mode("r.txt"), 0640);
  EXPECT_EQ(text("r.txt.1"), "older");
  EXPECT_EQ(text("r.txt.2"), "unique");
  int files = 0;
  for (auto &e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 4);  // no temporary file left
}

// mget takes the names the server lists, but none with a directory part,
// "..", or control characters.
TEST_F(FtpEngine, MgetSkipsUnsafeListedNames)
{
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    serve_retr(s, fd, "good.txt\r\n../evil\r\n/etc/passwd\r\nbad\x01name\r\n", "226 done\r\n");
    s.line(fd);  // TYPE I again
    s.send(fd, "200 ok\r\n");
    serve_retr(s, fd, "GOOD", "226 done\r\n");
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  ASSERT_EQ(ftpPrompt(), 0);  // no asking
  EXPECT_EQ(ftpCommandLine("mget *.txt"), 0);
  ftpClose();
  srv.join();
  std::vector<std::string> seen = srv.seen();
  int retr = 0;
  for (const std::string &l : seen) retr += l.rfind("RETR", 0) == 0;
  EXPECT_EQ(retr, 1);
  EXPECT_TRUE(fs::exists(dir_ / "good.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "evil"));
}

}  // namespace

namespace {

// mput stores every local file its pattern gives, in name order.
TEST_F(FtpEngine, MputStoresEveryMatchingFile)
{
  write_file("b.trf", 10);
  write_file("a.trf", 20);
  write_file("c.log", 5);
  std::vector<std::string> got;
  ScriptServer srv([&](ScriptServer &s, int fd) {
    s.send(fd, "220 ready\r\n");
    s.login(fd);
    s.line(fd);  // TYPE I
    s.send(fd, "200 ok\r\n");
    for (int i = 0; i < 2; i++) {
      std::string port = s.line(fd);
      s.send(fd, "200 ok\r\n");
      s.line(fd);
      int d = ScriptServer::port_connect(port);
      s.send(fd, "150 go\r\n");
      got.push_back(ScriptServer::read_all(d));
      close(d);
      s.send(fd, "226 done\r\n");
    }
    s.line(fd);
    s.send(fd, "221 bye\r\n");
  });
  start(srv.port());
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftpPrompt(), 0);
  ASSERT_EQ(ftplcd(dir_.c_str()), 0);  // patterns are expanded there
  EXPECT_EQ(ftpMPut("*.trf"), 0);
  ftpClose();
  srv.join();
  std::vector<std::string> stores;
  for (const std::string &l : srv.seen())
    if (l.rfind("STOR", 0) == 0) stores.push_back(l);
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0], "STOR a.trf");
  EXPECT_EQ(stores[1], "STOR b.trf");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].size(), 20u);
}

}  // namespace
