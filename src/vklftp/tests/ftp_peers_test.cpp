// The ftp client against real ftp servers run as black boxes (a Python
// server and a daemon), each on loopback: the upload road byte for byte,
// the login checks, .netrc and its "init" macro, and the file commands.
// Skipped where a server is not installed or cannot run.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/vklftp/ftp.h"
#include "src/vklftp/tests/ftp_peer_server.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string pattern_bytes(size_t size, int seed) {
  std::string b;
  for (size_t i = 0; i < size; i++) b += (char)((i * 13 + seed + i / 509) & 0xff);
  return b;
}

class FtpPeers : public ::testing::TestWithParam<PeerServer::Kind> {
 protected:
  void SetUp() override {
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
  void TearDown() override {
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
TEST_P(FtpPeers, UploadRoadAndLogins) {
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
TEST_P(FtpPeers, FileCommands) {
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
