// The ftp client against real ftp servers run as black boxes (a Python
// server and a daemon), each on loopback: the upload road byte for byte,
// the login checks, .netrc and its "init" macro, and the file commands;
// then the upload road across a veth pair, seen on the wire. Skipped
// where a server is not installed or cannot run.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "network/vklftp/ftp.h"
#include "network/vklftp/tests/ftp_peer_server.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path &p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string pattern_bytes(size_t size, int seed)
{
  std::string b;
  for (size_t i = 0; i < size; i++) b += (char)((i * 13 + seed + i / 509) & 0xff);
  return b;
}

class FtpPeers : public ::testing::TestWithParam<PeerServer::Kind> {
 protected:
  void SetUp() override
  {
    dir_ = fs::temp_directory_path() / ("ftp_peers_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
    fs::create_directories(dir_ / "local");
    chmod(dir_.c_str(), 0755);
    setenv("HOME", (dir_ / "home").c_str(), 1);
    ftpSetTimeout(10);  // the Python server answers a wrong password after 3 s
    ftpSetLogin("vkl", "tqz");
    server_ = std::make_unique<PeerServer>(GetParam(), dir_ / "srv", "tqz");
    if (!server_->ok()) GTEST_SKIP() << "this ftp server cannot run here";
    ftpSetPort(server_->port());
    ftpInit();
  }
  void TearDown() override
  {
    ftpClose();
    ftpSetPort(0);
    ftpSetLogin("vkl", "tqz");
    server_.reset();
    fs::remove_all(dir_);
  }
  fs::path temp() const { return dir_ / "srv" / "FTP" / "ROUTES" / "TEMP"; }
  fs::path dir_;
  std::unique_ptr<PeerServer> server_;
};

// The daemon's upload road: the stored file equals the local one; a
// directory is not sent; a wrong password fails the login; .netrc's login
// and its "init" macro take over, and a .netrc others can read refuses
// its password.
TEST_P(FtpPeers, UploadRoadAndLogins)
{
  std::string bytes = pattern_bytes(5000, 1);
  std::ofstream(dir_ / "local" / "RUT_TX.TRF", std::ios::binary) << bytes;
  fs::create_directories(dir_ / "local" / "sub");
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  EXPECT_EQ(ftpBin(), 0);
  EXPECT_EQ(ftpChangeDir("FTP/ROUTES/TEMP/"), 0);
  EXPECT_EQ(ftplcd((dir_ / "local").c_str()), 0);
  EXPECT_EQ(ftpPut("RUT_TX.TRF"), 0);
  EXPECT_EQ(ftpPut("sub"), -1);
  if (GetParam() == PeerServer::DAEMON) {
    // The daemon's login stores only into its incoming folder and sees
    // nothing outside its home.
    EXPECT_EQ(ftpChangeDir("/FTP/ROUTES"), 0);
    EXPECT_EQ(ftpPut("RUT_TX.TRF"), -1);
    EXPECT_EQ(ftpChangeDir("/etc"), -1);
  }
  EXPECT_EQ(ftpClose(), 0);
  EXPECT_FALSE(fs::exists(dir_ / "srv" / "FTP" / "ROUTES" / "RUT_TX.TRF"));
  EXPECT_TRUE(slurp(temp() / "RUT_TX.TRF") == bytes);
  EXPECT_FALSE(fs::exists(temp() / "sub"));

  ftpSetLogin("vkl", "wrong");
  ftpInit();
  EXPECT_EQ(ftpLogin("127.0.0.1"), -1);
  ftpClose();
  ftpSetLogin("vkl", "tqz");

  fs::remove(temp() / "RUT_TX.TRF");
  fs::path netrc = dir_ / "home" / ".netrc";
  std::ofstream(netrc) << "machine 127.0.0.1 login vkl password tqz\n"
                          "macdef init\nbin\ncd FTP/ROUTES/TEMP\n\n";
  chmod(netrc.c_str(), 0600);
  ftpSetLogin("nobody", "none");  // only the file's login can succeed
  ftpInit();
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  EXPECT_EQ(ftplcd((dir_ / "local").c_str()), 0);
  EXPECT_EQ(ftpPut("RUT_TX.TRF"), 0);  // into TEMP/ through the macro
  ftpClose();
  EXPECT_TRUE(slurp(temp() / "RUT_TX.TRF") == bytes);
  chmod(netrc.c_str(), 0644);
  ftpInit();
  EXPECT_EQ(ftpLogin("127.0.0.1"), -1);
  ftpClose();
}

// The file commands: mput, nlist into a file, mget, rename, get, reget
// after a cut transfer, newer, and a passive put.
TEST_P(FtpPeers, FileCommands)
{
  fs::path local = dir_ / "local";
  std::string a = pattern_bytes(70000, 2), b = pattern_bytes(3000, 3);
  std::ofstream(local / "a.trf", std::ios::binary) << a;
  std::ofstream(local / "b.trf", std::ios::binary) << b;
  ASSERT_EQ(ftpLogin("127.0.0.1"), 0);
  ASSERT_EQ(ftpPrompt(), 0);
  EXPECT_EQ(ftpBin(), 0);
  EXPECT_EQ(ftpChangeDir("FTP/ROUTES/TEMP/"), 0);
  EXPECT_EQ(ftplcd(local.c_str()), 0);
  EXPECT_EQ(ftpMPut("*.trf"), 0);
  EXPECT_TRUE(slurp(temp() / "a.trf") == a);
  EXPECT_TRUE(slurp(temp() / "b.trf") == b);

  EXPECT_EQ(ftpCommandLine("nlist . names.txt"), 0);
  std::string names = slurp(local / "names.txt");
  EXPECT_NE(names.find("a.trf\n"), std::string::npos) << names;
  EXPECT_NE(names.find("b.trf\n"), std::string::npos) << names;

  fs::create_directories(local / "copy");
  EXPECT_EQ(ftplcd((local / "copy").c_str()), 0);
  // The Python server lists no patterns (550): its folder's listing serves.
  EXPECT_EQ(ftpCommandLine(GetParam() == PeerServer::PYTHON ? "mget ." : "mget *.trf"), 0);
  EXPECT_TRUE(slurp(local / "copy" / "a.trf") == a);
  EXPECT_TRUE(slurp(local / "copy" / "b.trf") == b);

  EXPECT_EQ(ftpCommandLine("rename b.trf c.trf"), 0);
  EXPECT_EQ(ftpCode(), 250);
  EXPECT_TRUE(fs::exists(temp() / "c.trf"));
  EXPECT_EQ(ftpCommandLine("get c.trf"), 0);
  EXPECT_TRUE(slurp(local / "copy" / "c.trf") == b);

  // A cut local copy is completed from where it ends.
  std::ofstream(local / "copy" / "a.trf", std::ios::binary) << a.substr(0, 30000);
  EXPECT_EQ(ftpCommandLine("reget a.trf"), 0);
  EXPECT_EQ(ftpCode(), 226);
  EXPECT_TRUE(slurp(local / "copy" / "a.trf") == a);

  // newer: a local file later than the remote one stays; an older one is
  // replaced.
  std::ofstream(local / "copy" / "c.trf") << "local";
  fs::last_write_time(local / "copy" / "c.trf", fs::file_time_type::clock::now() + std::chrono::hours(1));
  EXPECT_EQ(ftpCommandLine("newer c.trf"), 0);
  EXPECT_EQ(slurp(local / "copy" / "c.trf"), "local");
  fs::last_write_time(local / "copy" / "c.trf", fs::file_time_type::clock::now() - std::chrono::hours(48));
  EXPECT_EQ(ftpCommandLine("newer c.trf"), 0);
  EXPECT_EQ(ftpCode(), 226) << ftpReplyString();
  EXPECT_TRUE(slurp(local / "copy" / "c.trf") == b);

  EXPECT_EQ(ftpCommandLine("passive"), 0);
  EXPECT_EQ(ftpCommandLine("put a.trf p.trf"), 0);
  EXPECT_EQ(ftpCode(), 226);
  EXPECT_TRUE(slurp(temp() / "p.trf") == a);
  EXPECT_EQ(ftpClose(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpPeers, ::testing::Values(PeerServer::PYTHON, PeerServer::DAEMON),
                         [](const ::testing::TestParamInfo<PeerServer::Kind> &i) {
                           return std::string(i.param == PeerServer::PYTHON ? "Python" : "Daemon");
                         });

}  // namespace

namespace {

// A packet capture (tcpdump) on the client's side of a PeerNet's wire;
// commands() decodes it with tshark (run as a black box) into the ftp
// commands the client sent to a port, in order. ok() is false where either
// tool is missing or cannot capture.
class WireCapture {
 public:
  WireCapture(const PeerNet &net, const fs::path &file) : file_(file)
  {
    if (std::system("command -v tcpdump >/dev/null 2>&1 && command -v tshark >/dev/null 2>&1") != 0) return;
    const fs::path log = file.string() + ".log";
    std::vector<std::string> args = {"/usr/sbin/ip", "netns", "exec",       net.client_ns(),    "tcpdump",
                                     "-i",           "vc",    "-U",         "--immediate-mode", "-Z",
                                     "root",         "-w",    file.string()};
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawnp(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    // Ready once it says it listens on the link (at most 30 s on a loaded
    // machine; it says so much sooner).
    log_ = log;
    for (int i = 0; i < 600 && pid_ > 0; i++) {
      if (slurp(log).find("listening on") != std::string::npos) {
        ok_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~WireCapture() { stop(); }
  bool ok() const { return ok_; }
  void stop()
  {
    if (pid_ <= 0) return;
    // Every packet the kernel has handed to tcpdump written before it is
    // stopped: asked for its counts (SIGUSR1) until it has captured as
    // many as its filter received (at most 10 s).
    for (int i = 0; i < 100 && !drained(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid_, SIGINT);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // The commands sent to each of `ports`, in order, one list a port.
  std::vector<std::vector<std::string>> commands(const std::vector<int> &ports)
  {
    stop();
    std::vector<std::vector<std::string>> out(ports.size());
    std::string cmd = "tshark -r " + file_.string();
    for (int port : ports) cmd += " -d tcp.port==" + std::to_string(port) + ",ftp";
    cmd += " -Y ftp.request -T fields -e tcp.dstport -e ftp.request.command -e ftp.request.arg 2>/dev/null";
    FILE *p = popen(cmd.c_str(), "r");
    char line[512];
    while (p != nullptr && fgets(line, sizeof line, p) != nullptr) {
      std::string s(line);
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
      const size_t a = s.find('\t'), b = s.find('\t', a == std::string::npos ? a : a + 1);
      if (a == std::string::npos) continue;
      const int port = std::atoi(s.substr(0, a).c_str());
      std::string command = s.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
      // The type's argument matters (binary); the others' vary.
      if (command == "TYPE" && b != std::string::npos) command += " " + s.substr(b + 1);
      for (size_t i = 0; i < ports.size(); i++)
        if (ports[i] == port) out[i].push_back(command);
    }
    if (p != nullptr) pclose(p);
    return out;
  }

 private:
  // One count report asked for and read ("tcpdump: 4 packets captured, 4
  // packets received by filter, 0 packets dropped by kernel"): true when
  // the packets captured, with any the kernel dropped, make up all the
  // filter received.
  bool drained()
  {
    const size_t reports = count(slurp(log_));
    kill(pid_, SIGUSR1);
    std::string text;
    for (int i = 0; i < 50; i++) {
      text = slurp(log_);
      if (count(text) > reports) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const size_t at = text.rfind("received by filter");
    if (at == std::string::npos) return false;
    const size_t head = text.rfind('\n', at), end = text.find('\n', at);
    const std::string line = text.substr(head == std::string::npos ? 0 : head + 1,
                                         end == std::string::npos ? std::string::npos : end - head - 1);
    std::vector<unsigned long> n;  // captured, received, dropped
    for (size_t i = 0; i < line.size(); i++)
      if (std::isdigit(static_cast<unsigned char>(line[i])) &&
          (i == 0 || !std::isdigit(static_cast<unsigned char>(line[i - 1]))))
        n.push_back(std::strtoul(line.c_str() + i, nullptr, 10));
    return n.size() == 3 && n[0] + n[2] >= n[1];
  }
  static size_t count(const std::string &text)
  {
    size_t n = 0;
    for (size_t at = text.find("received by filter"); at != std::string::npos;
         at = text.find("received by filter", at + 1))
      n++;
    return n;
  }

  fs::path file_;
  fs::path log_;
  bool ok_ = false;
  pid_t pid_ = -1;
};

std::string sha256(const fs::path &p)
{
  std::string out;
  FILE *f = popen(("sha256sum < '" + p.string() + "'").c_str(), "r");
  char line[128];
  if (f != nullptr && fgets(line, sizeof line, f) != nullptr) out = std::string(line).substr(0, 64);
  if (f != nullptr) pclose(f);
  return out;
}

}  // namespace

// The upload road across a veth pair between two network namespaces, both
// servers in one, the client in the other: on the wire the commands of the
// road in order (an active data connection), and the stored bytes are the
// local ones. Skipped where namespaces, a server, tcpdump or tshark are
// not available.
TEST(FtpWire, UploadRoadAcrossAVethPairToBothServers)
{
  const fs::path dir = fs::temp_directory_path() / ("ftp_wire_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "local");
  chmod(dir.c_str(), 0755);
  {
    PeerNet net;
    if (!net.ok()) GTEST_SKIP() << net.why();
    ASSERT_TRUE(net.enter_client());
    PeerServer python(PeerServer::PYTHON, dir / "py", "tqz", &net);
    PeerServer daemon(PeerServer::DAEMON, dir / "daemon", "tqz", &net);
    if (!python.ok() || !daemon.ok()) GTEST_SKIP() << "an ftp server cannot run here";
    WireCapture wire(net, dir / "wire.pcap");
    if (!wire.ok()) GTEST_SKIP() << "tcpdump and tshark are not installed or cannot capture here";
    std::ofstream(dir / "local" / "RUT_TX.TRF", std::ios::binary) << pattern_bytes(5000, 7);
    ftpSetTimeout(10);
    ftpSetLogin("vkl", "tqz");
    for (PeerServer *server : {&python, &daemon}) {
      ftpSetPort(server->port());
      ftpInit();
      ASSERT_EQ(ftpLogin(server->host()), 0);
      EXPECT_EQ(ftpBin(), 0);
      EXPECT_EQ(ftpChangeDir("FTP/ROUTES/TEMP/"), 0);
      EXPECT_EQ(ftplcd((dir / "local").c_str()), 0);
      EXPECT_EQ(ftpPut("RUT_TX.TRF"), 0);
      EXPECT_EQ(ftpClose(), 0);
    }
    ftpSetPort(0);
    const std::vector<std::string> road = {"USER", "PASS", "SYST", "TYPE I", "CWD", "PORT", "STOR", "QUIT"};
    const auto seen = wire.commands({python.port(), daemon.port()});
    for (const auto &commands : seen) {
      std::string text;
      for (const std::string &c : commands) text += c + " ";
      EXPECT_EQ(road, commands) << "tshark saw: " << text;
    }
    const std::string local = sha256(dir / "local" / "RUT_TX.TRF");
    EXPECT_EQ(local, sha256(dir / "py" / "FTP" / "ROUTES" / "TEMP" / "RUT_TX.TRF"));
    EXPECT_EQ(local, sha256(dir / "daemon" / "FTP" / "ROUTES" / "TEMP" / "RUT_TX.TRF"));
  }
  fs::remove_all(dir);
}
