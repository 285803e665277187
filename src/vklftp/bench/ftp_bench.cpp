// Transfer rates of the ftp client against the two real servers of the
// tests (a Python server and a daemon) across a veth pair between two
// network namespaces (on loopback where this runner may not make them,
// as it says at the start): put and get of 64 MiB
// beside a plain TCP copy of the same bytes in the same run, and the
// route-file upload (5 KB) from connect to QUIT as the file-sync thread
// makes it. Prints bytes per second and the upload time in milliseconds.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "src/vklftp/ftp.h"
#include "src/vklftp/tests/ftp_peer_server.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t BIG = 64u << 20;

struct Setup {
  fs::path dir;
  std::unique_ptr<PeerNet> net;
  std::unique_ptr<PeerServer> servers[2];
  Setup() {
    net = std::make_unique<PeerNet>();
    if (net->ok() && net->enter_client()) {
      std::fprintf(stderr, "across a veth pair: client %s, servers %s\n", PeerNet::client_address(),
                   PeerNet::server_address());
    } else {
      std::fprintf(stderr, "on loopback (%s)\n", net->why().empty() ? "no namespaces" : net->why().c_str());
      net.reset();
    }
    dir = fs::temp_directory_path() / ("ftp_bench_" + std::to_string(getpid()));
    fs::create_directories(dir / "local");
    fs::permissions(dir, fs::perms(0755));
    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); i++) block[i] = (char)(i * 31 + i / 4093);
    std::ofstream big(dir / "local" / "big.bin", std::ios::binary);
    for (size_t n = 0; n < BIG; n += block.size()) big << block;
    std::ofstream(dir / "local" / "RUT_TX.TRF", std::ios::binary) << block.substr(0, 5000);
    fs::create_directories(dir / "local" / "back");
    servers[0] = std::make_unique<PeerServer>(PeerServer::PYTHON, dir / "py", "tqz", net.get());
    servers[1] = std::make_unique<PeerServer>(PeerServer::DAEMON, dir / "daemon", "tqz", net.get());
    ftpSetTimeout(10);
    ftpSetLogin("vkl", "tqz");
  }
  ~Setup() {
    servers[0].reset();
    servers[1].reset();
    net.reset();
    fs::remove_all(dir);
  }
};

Setup &setup() {
  static Setup s;
  return s;
}

// Logs in to server `k` and goes to its upload folder; false on failure.
bool open_server(int k) {
  Setup &s = setup();
  ftpSetPort(s.servers[k]->port());
  ftpInit();
  return ftpLogin(s.servers[k]->host()) == 0 && ftpBin() == 0 && ftpChangeDir("FTP/ROUTES/TEMP/") == 0 &&
         ftplcd((s.dir / "local").c_str()) == 0;
}

void BM_PlainTcpCopy(benchmark::State &state) {
  Setup &s = setup();
  for (auto _ : state) {
    // The receiver listens where the servers do.
    int l = -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    auto listener = [&] {
      l = socket(AF_INET, SOCK_STREAM, 0);
      inet_pton(AF_INET, s.net ? PeerNet::server_address() : "127.0.0.1", &a.sin_addr);
      bind(l, reinterpret_cast<sockaddr *>(&a), sizeof a);
      socklen_t len = sizeof a;
      getsockname(l, reinterpret_cast<sockaddr *>(&a), &len);
      listen(l, 1);
    };
    if (s.net) s.net->in_server(listener);
    else listener();
    std::thread receiver([&] {
      int c = accept(l, nullptr, nullptr);
      FILE *out = fopen((s.dir / "local" / "back" / "plain.bin").c_str(), "wb");
      char buf[65536];
      ssize_t n;
      while ((n = recv(c, buf, sizeof buf, 0)) > 0) fwrite(buf, 1, (size_t)n, out);
      fclose(out);
      close(c);
    });
    int c = socket(AF_INET, SOCK_STREAM, 0);
    connect(c, reinterpret_cast<sockaddr *>(&a), sizeof a);
    FILE *in = fopen((s.dir / "local" / "big.bin").c_str(), "rb");
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0) send(c, buf, n, MSG_NOSIGNAL);
    fclose(in);
    close(c);
    receiver.join();
    close(l);
  }
  state.SetBytesProcessed((int64_t)(state.iterations() * BIG));
}

void BM_Put(benchmark::State &state) {
  int k = (int)state.range(0);
  if (!setup().servers[k]->ok()) {
    state.SkipWithError("server cannot run here");
    return;
  }
  for (auto _ : state) {
    if (!open_server(k) || ftpPut("big.bin") != 0) state.SkipWithError("put failed");
    ftpClose();
  }
  state.SetBytesProcessed((int64_t)(state.iterations() * BIG));
}

void BM_Get(benchmark::State &state) {
  int k = (int)state.range(0);
  if (!setup().servers[k]->ok()) {
    state.SkipWithError("server cannot run here");
    return;
  }
  if (!open_server(k) || ftpPut("big.bin") != 0) state.SkipWithError("put failed");
  ftpClose();
  for (auto _ : state) {
    if (!open_server(k) || ftpCommandLine("get big.bin back/big.bin") != 0) state.SkipWithError("get failed");
    ftpClose();
  }
  state.SetBytesProcessed((int64_t)(state.iterations() * BIG));
}

// The route file, connect to QUIT.
void BM_RouteUpload5K(benchmark::State &state) {
  int k = (int)state.range(0);
  if (!setup().servers[k]->ok()) {
    state.SkipWithError("server cannot run here");
    return;
  }
  for (auto _ : state) {
    if (!open_server(k) || ftpPut("RUT_TX.TRF") != 0) state.SkipWithError("upload failed");
    ftpClose();
  }
}

// Argument 0: the Python server, 1: the daemon.
BENCHMARK(BM_PlainTcpCopy)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Put)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Get)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteUpload5K)->Arg(0)->Arg(1)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
