// Transfer rates of the ftp client against the two real servers of the
// tests (a Python server and a daemon) across a veth pair between two
// network namespaces (on loopback where this runner may not make them,
// as it says at the start): put and get of 200 MiB, each paired in every
// iteration with a plain TCP copy of the same bytes in the same direction
// (64 KiB reads and writes), and the route-file upload (5 KB) from connect
// to QUIT as the file-sync thread makes it. A put or get is timed from its
// command to the server's final reply, the session already logged in (a
// get's time includes flushing the file to the disk before it takes its
// name, which the plain copy does not do). Prints the transfer time, both
// rates in MiB/s and the ratio of the transfer's rate to the plain copy's,
// and the upload time in milliseconds. BM_PutOwnProcesses and
// BM_GetOwnProcesses time the same transfers and copies each in a process
// of its own (the program started again for one side, with servers of its
// own), in turn, and print the best time of each and their ratios.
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
#include <vector>

#include "network/vklftp/ftp.h"
#include "network/vklftp/tests/ftp_peer_server.h"
#include "tools/common/bench_own_process.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t BIG = 200u << 20;

struct Setup {
  fs::path dir;
  std::unique_ptr<PeerNet> net;
  std::unique_ptr<PeerServer> servers[2];
  Setup()
  {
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
  ~Setup()
  {
    servers[0].reset();
    servers[1].reset();
    net.reset();
    fs::remove_all(dir);
  }
};

Setup &setup()
{
  static Setup s;
  return s;
}

// Logs in to server `k` and goes to its upload folder; false on failure.
bool open_server(int k)
{
  Setup &s = setup();
  ftpSetPort(s.servers[k]->port());
  ftpInit();
  return ftpLogin(s.servers[k]->host()) == 0 && ftpBin() == 0 && ftpChangeDir("FTP/ROUTES/TEMP/") == 0 &&
         ftplcd((s.dir / "local").c_str()) == 0;
}

// A plain TCP copy of the big file with 64 KiB reads and writes, the
// reference of a transfer: the sender reads the file and sends it, the
// receiver writes what it receives to a file. `to_server`: the client's
// side sends (as a put does), else the servers' side does (as a get).
// `flush`: the receiver also flushes the file to the disk before closing
// it, as a get does. Returns the seconds it took, or a negative value when
// it failed.
double plain_copy(bool to_server, bool flush = false)
{
  Setup &s = setup();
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
  if (s.net)
    s.net->in_server(listener);
  else
    listener();
  const fs::path source = s.dir / "local" / "big.bin", target = s.dir / "local" / "back" / "plain.bin";
  auto send_file = [&](int c) {
    FILE *in = fopen(source.c_str(), "rb");
    if (!in) return false;
    static char buf[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = fread(buf, 1, sizeof buf, in)) > 0) {
      for (size_t done = 0; ok && done < n;) {
        ssize_t w = send(c, buf + done, n - done, MSG_NOSIGNAL);
        ok = w > 0;
        if (ok) done += (size_t)w;
      }
    }
    fclose(in);
    return ok;
  };
  auto receive_file = [&](int c) {
    FILE *out = fopen(target.c_str(), "wb");
    if (!out) return false;
    static char buf[65536];
    ssize_t n;
    size_t total = 0;
    while ((n = recv(c, buf, sizeof buf, 0)) > 0) total += fwrite(buf, 1, (size_t)n, out);
    if (flush && (fflush(out) != 0 || fsync(fileno(out)) != 0)) n = -1;
    return fclose(out) == 0 && n == 0 && total == BIG;
  };
  const auto t0 = std::chrono::steady_clock::now();
  bool served = false, client = false;
  std::thread server([&] {
    int c = accept(l, nullptr, nullptr);
    served = c >= 0 && (to_server ? receive_file(c) : send_file(c));
    if (c >= 0) close(c);
  });
  int c = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(c, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
    client = to_server ? send_file(c) : receive_file(c);
    if (to_server) shutdown(c, SHUT_WR);
  }
  close(c);
  server.join();
  close(l);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return served && client ? seconds : -1;
}

// Logs in to server `k`, then times `transfer` alone (the log-in and the
// QUIT are the route upload's figure below), and a plain copy in the same
// direction, in every iteration one after the other. Reports the
// transfer's time with both rates (MiB/s) and their ratio; a get also
// against a plain copy whose receiver flushes the file to the disk.
// Logs in to server `k`, times `transfer` alone and logs out: its
// seconds, -1 when the log-in failed, -2 when the transfer did.
template <typename F>
double timed_transfer(int k, F transfer)
{
  if (!open_server(k)) {
    ftpClose();
    return -1;
  }
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = transfer();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ftpClose();
  return ok ? seconds : -2;
}

bool put_big() { return ftpPut("big.bin") == 0; }
bool get_big() { return ftpCommandLine("get big.bin back/big.bin") == 0; }

template <typename F>
void run_paired(benchmark::State &state, int k, bool to_server, F transfer)
{
  double ftp = 0, plain = 0, flushed = 0;
  for (auto _ : state) {
    const double seconds = timed_transfer(k, transfer);
    if (seconds < 0) {
      state.SkipWithError(seconds == -1 ? "log-in failed" : "transfer failed");
      return;
    }
    const double reference = plain_copy(to_server);
    if (reference <= 0) {
      state.SkipWithError("plain copy failed");
      return;
    }
    const double withFlush = to_server ? 1 : plain_copy(false, true);
    if (withFlush <= 0) {
      state.SkipWithError("flushed plain copy failed");
      return;
    }
    state.SetIterationTime(seconds);
    ftp += seconds;
    plain += reference;
    flushed += withFlush;
  }
  const double mib = (double)state.iterations() * (double)BIG / (1 << 20);
  state.counters["ftp_MiB/s"] = mib / ftp;
  state.counters["plain_MiB/s"] = mib / plain;
  state.counters["ratio"] = plain / ftp;
  if (!to_server) state.counters["ratio_flushed"] = flushed / ftp;
}

void BM_Put(benchmark::State &state)
{
  int k = (int)state.range(0);
  if (!setup().servers[k]->ok()) {
    state.SkipWithError("server cannot run here");
    return;
  }
  run_paired(state, k, true, put_big);
}

void BM_Get(benchmark::State &state)
{
  int k = (int)state.range(0);
  if (!setup().servers[k]->ok()) {
    state.SkipWithError("server cannot run here");
    return;
  }
  const bool stored = open_server(k) && ftpPut("big.bin") == 0;
  ftpClose();
  if (!stored) {
    state.SkipWithError("put failed");
    return;
  }
  run_paired(state, k, false, get_big);
}

// The route file, connect to QUIT.
void BM_RouteUpload5K(benchmark::State &state)
{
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

// The sides for a process of their own: a put or get on server 0 or 1 and
// the plain copies. Each sets up its own servers and files.
[[maybe_unused]] const bool kSides = [] {
  for (int k = 0; k < 2; k++) {
    const std::string server = std::to_string(k);
    bench_AddSide({"ftp/put/" + server, [k] { return setup().servers[k]->ok(); }, nullptr,
                   [k] { return timed_transfer(k, put_big); }});
    bench_AddSide({"ftp/get/" + server,
                   [k] {
                     const bool stored = setup().servers[k]->ok() && open_server(k) && put_big();
                     ftpClose();
                     return stored;
                   },
                   nullptr, [k] { return timed_transfer(k, get_big); }});
  }
  auto ready = [] { return !setup().dir.empty(); };
  bench_AddSide({"ftp/plain/put", ready, nullptr, [] { return plain_copy(true); }});
  bench_AddSide({"ftp/plain/get", ready, nullptr, [] { return plain_copy(false); }});
  bench_AddSide({"ftp/plain/get-flushed", ready, nullptr, [] { return plain_copy(false, true); }});
  return true;
}();

// The transfer on server `k` and its plain copies, each in a process of its
// own, twice in turn: the least time of each and the rates' ratios.
void run_own_processes(benchmark::State &state, bool put)
{
  const std::string server = std::to_string(state.range(0));
  std::vector<std::string> names = {put ? "ftp/put/" + server : "ftp/get/" + server,
                                    put ? "ftp/plain/put" : "ftp/plain/get"};
  if (!put) names.push_back("ftp/plain/get-flushed");
  std::vector<BenchSideFigures> best;
  for (auto _ : state) {
    if (!bench_BestInOwnProcesses(names, 1, 2, true, &best)) {
      state.SkipWithError("a side in a process of its own failed (or its server cannot run here)");
      return;
    }
  }
  const double mib = (double)BIG / (1 << 20);
  state.counters["own_ftp_MiB/s"] = mib / best[0].timedSeconds;
  state.counters["own_plain_MiB/s"] = mib / best[1].timedSeconds;
  state.counters["own_ratio"] = best[1].timedSeconds / best[0].timedSeconds;
  if (!put) state.counters["own_ratio_flushed"] = best[2].timedSeconds / best[0].timedSeconds;
}

void BM_PutOwnProcesses(benchmark::State &state) { run_own_processes(state, true); }
void BM_GetOwnProcesses(benchmark::State &state) { run_own_processes(state, false); }

// Argument 0: the Python server, 1: the daemon.
BENCHMARK(BM_Put)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Get)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutOwnProcesses)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetOwnProcesses)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteUpload5K)->Arg(0)->Arg(1)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
