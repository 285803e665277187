// The ftp client's macros (.netrc and "macdef"), derived-name translation
// and mapping, the multi-file and listing commands, and local programs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "network/vklftp/ftp.h"
#include "network/vklftp/ftp_state.h"
#include "network/vklftp/tests/ftp_script_server.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path &p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A server that answers every command: listings and retrieves from
// `files` (NLST of a pattern gives every name), stores recorded in
// `stored`, QUIT 221, anything else 250.
struct Responder {
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> stored;

  void operator()(ScriptServer &s, int fd)
  {
    s.send(fd, "220 ready\r\n");
    std::string port;
    int pasv = -1;
    for (std::string l = s.line(fd); !l.empty(); l = s.line(fd)) {
      std::string verb = l.substr(0, l.find(' '));
      std::string arg = l.find(' ') == std::string::npos ? "" : l.substr(l.find(' ') + 1);
      if (verb == "QUIT") {
        s.send(fd, "221 bye\r\n");
        return;
      }
      if (verb == "USER") {
        s.send(fd, "331 password\r\n");
      } else if (verb == "PASS") {
        s.send(fd, "230 logged in\r\n");
      } else if (verb == "SYST") {
        s.send(fd, "215 UNIX Type: L8\r\n");
      } else if (verb == "PORT") {
        port = l;
        s.send(fd, "200 ok\r\n");
      } else if (verb == "PASV") {
        pasv = ScriptServer::pasv_listen(fd);
      } else if (verb == "NLST" || verb == "LIST" || verb == "RETR" || verb == "STOR") {
        int d = pasv >= 0 ? accept(pasv, nullptr, nullptr) : ScriptServer::port_connect(port);
        if (pasv >= 0) close(pasv);
        pasv = -1;
        s.send(fd, "150 go\r\n");
        if (verb == "STOR") {
          stored[arg] = ScriptServer::read_all(d);
        } else if (verb == "RETR") {
          ScriptServer::send(d, files[arg]);
        } else {
          std::string text;
          for (auto &[name, bytes] : files) text += (verb == "LIST" ? "-rw " + arg + " " : "") + name + "\r\n";
          ScriptServer::send(d, text);
        }
        close(d);
        s.send(fd, "226 done\r\n");
      } else if (verb == "TYPE") {
        s.send(fd, "200 ok\r\n");
      } else {
        s.send(fd, "250 ok\r\n");
      }
    }
  }
};

class FtpCommands : public ::testing::Test {
 protected:
  void SetUp() override
  {
    dir_ = fs::temp_directory_path() / ("ftp_commands_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "home");
    setenv("HOME", (dir_ / "home").c_str(), 1);
    ftpSetTimeout(2);
    ftpSetLogin("vkl", "tqz");
  }
  void TearDown() override
  {
    ftpClose();
    ftpSetPort(0);
    gFtp.ntflag = gFtp.mapflag = 0;
    fs::remove_all(dir_);
  }
  void netrc(const std::string &text, mode_t mode = 0600)
  {
    fs::path p = dir_ / "home" / ".netrc";
    std::ofstream(p) << text;
    chmod(p.c_str(), mode);
  }
  // Logs in to `srv` with prompting off and the local directory dir_.
  void open(ScriptServer &srv)
  {
    ftpSetPort(srv.port());
    ftpInit();
    ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
    ASSERT_EQ(ftpPrompt(), 0);
    ASSERT_EQ(ftplcd(dir_.c_str()), 0);
  }
  std::vector<std::string> commands(ScriptServer &srv)
  {
    srv.join();
    std::vector<std::string> seen;
    for (const std::string &l : srv.seen())
      if (l.rfind("USER", 0) != 0 && l.rfind("PASS", 0) != 0 && l != "SYST") seen.push_back(l);
    return seen;
  }
  fs::path dir_;
};

// Translation and mapping of derived names, as tables.
TEST_F(FtpCommands, TranslationAndMappingOfDerivedNames)
{
  struct {
    const char *in, *out, *name, *want;
  } trans[] = {
      {"ab", "x", "abc", "xc"},  // a becomes x, b is dropped
      {"ab", "", "abc", "c"},    // no output characters: both dropped
      {"aa", "xy", "aa", "xx"},  // the first occurrence counts
      {"a", "A", "banana", "bAnAnA"},
  };
  for (auto &t : trans) {
    snprintf(gFtp.ntin, sizeof gFtp.ntin, "%s", t.in);
    snprintf(gFtp.ntout, sizeof gFtp.ntout, "%s", t.out);
    EXPECT_STREQ(ftp_dotrans(t.name), t.want) << t.in << " " << t.out << " " << t.name;
  }
  struct {
    const char *in, *out, *name, *want;
  } maps[] = {
      {"$1.$2", "$2.$1", "route.trf", "trf.route"},      // the two parts swapped
      {"$1.$2", "$1.[$2,none]", "route", "route.none"},  // first alternative with text
      {"$1.$2", "$1.[$2,none]", "a.b", "a.b"},
      {"$1.$2", "$0.bak", "a.b", "a.b.bak"},
      {"$1.$2", "x[$2", "a.b", "a.b"},       // an open bracket: unchanged
      {"$1.$2", "", "a.b", "a.b"},           // an empty result: unchanged
      {"\\$$1", "$1", "$abc", "abc"},        // a quoted template character
      {"$1.x", "[$1,none]", "a.b", "none"},  // matching stopped: token forgotten
      {"a$1", "[$1,empty]", "b.c", "empty"},
  };
  for (auto &m : maps) {
    snprintf(gFtp.mapin, sizeof gFtp.mapin, "%s", m.in);
    snprintf(gFtp.mapout, sizeof gFtp.mapout, "%s", m.out);
    EXPECT_STREQ(ftp_domap(m.name), m.want) << m.in << " " << m.out << " " << m.name;
  }
  // The commands: the output template may hold blanks; no argument
  // switches off.
  ftpInit();
  EXPECT_EQ(ftpCommandLine("nmap $1.$2 $2 $1"), 0);
  EXPECT_STREQ(gFtp.mapout, "$2 $1");
  EXPECT_EQ(ftpCommandLine("ntrans ab x"), 0);
  EXPECT_EQ(ftpCode(), 1);
  EXPECT_STREQ(ftp_derive_name("ab.c"), "c x");
  EXPECT_EQ(ftpCommandLine("nmap"), 0);
  EXPECT_EQ(ftpCommandLine("ntrans"), 0);
  EXPECT_STREQ(ftp_derive_name("ab.c"), "ab.c");
}

// Derived names on the wire: put and mput store under the mapped name, a
// name given in full is kept; mdelete deletes every listed name; mls
// lists several directories into one local file.
TEST_F(FtpCommands, MultiFileCommandsAndDerivedNamesOnTheWire)
{
  std::ofstream(dir_ / "a.trf") << "AAA";
  std::ofstream(dir_ / "b.trf") << "BB";
  Responder r;
  r.files = {{"x.log", "1"}, {"y.log", "2"}};
  ScriptServer srv(std::ref(r));
  open(srv);
  EXPECT_EQ(ftpCommandLine("nmap $1.$2 $1.up"), 0);
  EXPECT_EQ(ftpCommandLine("put a.trf"), 0);
  EXPECT_EQ(ftpCommandLine("put b.trf kept.trf"), 0);
  EXPECT_EQ(ftpCommandLine("mput *.trf"), 0);
  EXPECT_EQ(ftpCommandLine("nmap"), 0);
  EXPECT_EQ(ftpCommandLine("mdelete *.log"), 0);
  EXPECT_EQ(ftpCommandLine("mls d1 d2 both.txt"), 0);
  EXPECT_EQ(ftpCommandLine("mdir d1"), -1);  // no local file named
  ftpClose();
  std::vector<std::string> seen = commands(srv);
  EXPECT_EQ(r.stored["a.up"], "AAA");
  EXPECT_EQ(r.stored["kept.trf"], "BB");
  EXPECT_EQ(r.stored["b.up"], "BB");
  EXPECT_EQ(r.stored.size(), 3u);
  int deletes = 0;
  for (const std::string &l : seen) deletes += l == "DELE x.log" || l == "DELE y.log";
  EXPECT_EQ(deletes, 2);
  EXPECT_EQ(slurp(dir_ / "both.txt"), "x.log\ny.log\nx.log\ny.log\n");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "NLST d2"), seen.end());
}

// Macros of .netrc: "init" runs after the login, "$n" and "$i" take the
// invocation's words, "close" forgets the macros.
TEST_F(FtpCommands, NetrcMacrosRunAfterLoginAndWithArguments)
{
  std::ofstream(dir_ / "r.trf") << "route";
  netrc(
      "default\n"
      "macdef init\n"
      "  cd FTP/ROUTES/TEMP/\n"
      "\n"
      "macdef up\n"
      "put $1 $2\n"
      "\n"
      "macdef each\n"
      "delete $i\n"
      "\n",
      0644);  // macros need no private file
  Responder r;
  ScriptServer srv(std::ref(r));
  open(srv);
  EXPECT_EQ(ftp_macro_count(), 3);
  EXPECT_EQ(ftpCommandLine("$ up r.trf copy.trf"), 0);
  EXPECT_EQ(ftpCommandLine("$ each one two three"), 0);
  EXPECT_EQ(ftpCommandLine("$ missing"), -1);
  ftpClose();
  EXPECT_EQ(ftp_macro_count(), 0);
  std::vector<std::string> seen = commands(srv);
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ(seen[0], "CWD FTP/ROUTES/TEMP/");
  EXPECT_EQ(r.stored["copy.trf"], "route");
  std::vector<std::string> deletes;
  for (const std::string &l : seen)
    if (l.rfind("DELE", 0) == 0) deletes.push_back(l);
  EXPECT_EQ(deletes, (std::vector<std::string>{"DELE one", "DELE two", "DELE three"}));
}

// Broken macro definitions in .netrc fail the login's lookup with their
// message; the limits of 16 macros and of the 4 KB buffer hold.
TEST_F(FtpCommands, NetrcMacroDefinitionErrors)
{
  std::string sixteen;
  for (int i = 0; i < 16; i++) sixteen += "macdef m" + std::to_string(i) + "\nbin\n\n";
  struct {
    std::string text;
    int result;
    int macros;
  } cases[] = {
      {"default macdef\n", -1, 0},                          // no name
      {"default macdef m\nbin\n", -1, 0},                   // no empty line
      {"default macdef m", -1, 0},                          // ends in the name line
      {"default macdef m\n\nmacdef n\ncd x\n\n", 0, 2},     // an empty macro first
      {"default macdef longername12 rest\nbin\n\n", 0, 1},  // name cut to 9
      {"default " + sixteen + "macdef x\nbin\n\n", -1, 16},
      {"default macdef big\n" + std::string(5000, 'x') + "\n\n", -1, 0},
  };
  ftpInit();
  for (auto &c : cases) {
    netrc(c.text);
    ftp_macros_forget();
    char *user = nullptr, *pass = nullptr, *acct = nullptr;
    EXPECT_EQ(ftp_ruserpass("h", &user, &pass, &acct), c.result) << c.text.substr(0, 40);
    EXPECT_EQ(ftp_macro_count(), c.macros) << c.text.substr(0, 40);
    free(user);
    free(pass);
    free(acct);
  }
  netrc("default macdef longername12 rest\nbin\n\n");
  ftp_macros_forget();
  char *user = nullptr, *pass = nullptr, *acct = nullptr;
  ftp_ruserpass("h", &user, &pass, &acct);
  EXPECT_STREQ(ftp_macro_name(0), "longernam");
  ftp_macros_forget();
}

// "macdef" reads standard input; a macro that calls itself ends instead of
// running out of stack; a line that grows past the line buffer is refused.
TEST_F(FtpCommands, MacdefFromStandardInputAndRunawayMacros)
{
  int saved = dup(0);
  auto feed = [&](const std::string &text) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    ASSERT_EQ(write(p[1], text.data(), text.size()), (ssize_t)text.size());
    close(p[1]);
    dup2(p[0], 0);
    close(p[0]);
    clearerr(stdin);
  };
  ftpInit();
  ftp_macros_forget();
  feed("$ loop\n\n");
  EXPECT_EQ(ftpCommandLine("macdef loop"), 0);
  feed("debug $1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1$1\n\n");
  EXPECT_EQ(ftpCommandLine("macdef long"), 0);
  feed("bin\n");  // the input ends before the empty line
  EXPECT_EQ(ftpCommandLine("macdef cut"), -1);
  dup2(saved, 0);
  close(saved);
  clearerr(stdin);
  EXPECT_EQ(ftp_macro_count(), 2);
  EXPECT_EQ(ftpCommandLine("$ loop"), -1);
  std::string word(20, 'w');
  EXPECT_EQ(ftpCommandLine(("$ long " + word).c_str()), -1);
  ftp_macros_forget();
}

// "!" runs its words as a program in the client's local directory, with
// no shell between; a listing into "|program" feeds that program, and one
// that stops reading does not end the client.
TEST_F(FtpCommands, LocalProgramsRunWithoutAShell)
{
  struct sigaction before;
  sigaction(SIGPIPE, nullptr, &before);
  Responder r;
  for (int i = 0; i < 20000; i++) r.files["file" + std::to_string(i)] = "";
  ScriptServer srv(std::ref(r));
  open(srv);
  EXPECT_EQ(ftpCommandLine("! touch a;touch b"), 0);
  EXPECT_TRUE(fs::exists(dir_ / "a;touch"));
  EXPECT_TRUE(fs::exists(dir_ / "b"));
  EXPECT_FALSE(fs::exists(dir_ / "a"));
  EXPECT_EQ(ftpCommandLine("! no-such-program-here"), -1);
  EXPECT_EQ(ftpCommandLine("nlist . \"|dd of=listing.txt status=none\""), 0);
  EXPECT_EQ(slurp(dir_ / "listing.txt").substr(0, 12), "file0\nfile1\n");
  // A program that reads nothing: the listing fails, the client lives on.
  EXPECT_EQ(ftpCommandLine("nlist . |true"), -1);
  EXPECT_EQ(ftpCommandLine("pwd"), 0);  // still connected
  ftpClose();
  srv.join();
  struct sigaction after;
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(before.sa_handler, after.sa_handler);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

// "proxy": commands on a second server while the first stays open; a get
// or put through it moves the file from one server to the other; "bye"
// closes both.
TEST_F(FtpCommands, AlternateConnectionAndServerToServerTransfer)
{
  Responder a, b;
  a.files = {{"x.trf", "from the primary"}};
  b.files = {{"src.trf", "from the alternate"}};
  ScriptServer sa(std::ref(a)), sb(std::ref(b));
  open(sa);
  gFtp.ftp_port = sb.port();
  EXPECT_EQ(ftpCommandLine("proxy open 127.0.0.1"), 0);
  EXPECT_EQ(ftp_proxflag(), 1);
  EXPECT_EQ(ftpCommandLine("proxy cd incoming"), 0);
  EXPECT_EQ(ftpCommandLine("proxy get src.trf"), 0);
  EXPECT_EQ(ftpCode(), 226);
  EXPECT_EQ(ftpCommandLine("proxy put x.trf y.trf"), 0);
  EXPECT_EQ(ftpCommandLine("proxy lcd /"), -1);  // not for the alternate connection
  EXPECT_EQ(ftpCommandLine("proxy nosuch"), -1);
  EXPECT_EQ(ftpCommandLine("cd here"), 0);  // the primary is current again
  ftpClose();
  EXPECT_EQ(gFtp.proxy, 0);  // a later login is on the primary connection
  std::vector<std::string> ca = commands(sa), cb = commands(sb);
  EXPECT_EQ(a.stored["src.trf"], "from the alternate");
  EXPECT_EQ(b.stored["y.trf"], "from the primary");
  EXPECT_NE(std::find(cb.begin(), cb.end(), "CWD incoming"), cb.end());
  EXPECT_EQ(std::find(ca.begin(), ca.end(), "CWD incoming"), ca.end());
  EXPECT_NE(std::find(ca.begin(), ca.end(), "CWD here"), ca.end());
  EXPECT_EQ(ca.back(), "QUIT");
  EXPECT_EQ(cb.back(), "QUIT");
}

}  // namespace
