// The sonar module stand-in (see tl_sonar_sim.h).
#include "tools/common/tl_sonar_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps a log record on one line: CR, LF and other bytes outside printable ASCII become dots, so
// "OK" CR LF reads "OK..".
std::string Printable(const char *bytes, size_t n)
{
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    s += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
  }
  return s;
}

}  // namespace

SonarSim::~SonarSim() { Stop(); }

// Takes the link away while it still names this terminal. A closed
// terminal's number is given to the next pseudo-terminal any program opens:
// a link left naming it would lead a port that opens the link again into
// that stranger's terminal (another test's, or someone's shell).
void SonarSim::Unlink()
{
  if (link_.empty() || slave_.empty()) return;
  char target[256];
  // readlink writes no terminating zero, so one byte of the buffer is kept back for it.
  ssize_t n = readlink(link_.c_str(), target, sizeof target - 1);
  if (n < 0) return;
  target[n] = '\0';
  if (slave_ == target) unlink(link_.c_str());
}

// The caller holds lock_. master_ and slave_ are set only once every step has succeeded, so a
// failure leaves no half-made terminal behind. O_NONBLOCK lets Write count a full terminal as a
// stall instead of hanging in write.
bool SonarSim::OpenPty()
{
  int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  if (grantpt(fd) != 0 || unlockpt(fd) != 0) {
    close(fd);
    return false;
  }
  char name[128];
  if (ptsname_r(fd, name, sizeof name) != 0) {
    close(fd);
    return false;
  }
  // symlink fails when the name exists, so the old entry has to go first.
  unlink(link_.c_str());
  if (symlink(name, link_.c_str()) != 0) {
    close(fd);
    return false;
  }
  master_ = fd;
  slave_ = name;
  return true;
}

bool SonarSim::Start(const std::string &link, const std::string &logPath)
{
  {
    std::lock_guard<std::mutex> hold(lock_);
    link_ = link;
    logPath_ = logPath;
    if (!OpenPty()) return false;
  }
  // stop_ and started_ are set before the thread exists, because Run tests the one and NextPing
  // measures the world's time from the other. A second Start needs a Stop before it: assigning to
  // a std::thread that is still joinable terminates the program.
  stop_ = false;
  started_ = Clock::now();
  thread_ = std::thread([this] { Run(); });
  return true;
}

void SonarSim::Stop()
{
  // The join comes before lock_ is taken, since Run needs that lock to finish its pass and would
  // otherwise never end. A repeated Stop finds no thread and master_ at -1, and does nothing.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> hold(lock_);
  if (master_ >= 0) Unlink();
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void SonarSim::SetSplit(bool on, int gapMs, std::function<void()> between)
{
  std::lock_guard<std::mutex> hold(lock_);
  split_ = on;
  splitGapMs_ = gapMs;
  between_ = std::move(between);
}

void SonarSim::CloseEnd()
{
  std::lock_guard<std::mutex> hold(lock_);
  if (master_ >= 0) Unlink();
  if (master_ >= 0) close(master_);
  master_ = -1;
  // After ReopenEnd no pings flow until a new CONT arrives. The thread runs on meanwhile, idling
  // while master_ is -1.
  continuous_ = false;
}

bool SonarSim::ReopenEnd()
{
  std::lock_guard<std::mutex> hold(lock_);
  if (master_ >= 0) return true;
  return OpenPty();
}

void SonarSim::SetVersion(const std::string &sensor, const std::string &blackbox)
{
  std::lock_guard<std::mutex> hold(lock_);
  sensorVersion_ = sensor;
  blackboxVersion_ = blackbox;
}

void SonarSim::SetPingSource(std::function<std::string()> source)
{
  std::lock_guard<std::mutex> hold(lock_);
  pingSource_ = std::move(source);
}

void SonarSim::SetRecording(const std::string &path)
{
  std::lock_guard<std::mutex> hold(lock_);
  recording_ = path;
}

SonarSettings SonarSim::Settings()
{
  std::lock_guard<std::mutex> hold(lock_);
  return module_;
}

std::string SonarSim::NextPing()
{
  // The source and settings are copied under lock_ and used after its release, so a ping source
  // may itself call methods that take the lock.
  std::function<std::string()> source;
  SonarSettings settings;
  std::string recording;
  {
    std::lock_guard<std::mutex> hold(lock_);
    source = pingSource_;
    settings = module_;
    recording = recording_;
  }
  std::string reply;
  if (source) {
    reply = source();
  } else {
    double t = std::chrono::duration<double>(Clock::now() - started_).count();
    reply = SonarEncodeReply(world_.Ping(t, settings));
  }
  if (!recording.empty()) {
    if (FILE *f = std::fopen(recording.c_str(), "ab")) {
      std::fwrite(reply.data(), 1, reply.size(), f);  // its own LF ends the record
      std::fclose(f);
    }
  }
  ++pings_;
  return reply;
}

void SonarSim::Apply(const std::string &word, const std::string &arg)
{
  // atoi gives 0 for a missing or non-numeric argument, and the clamps then bring it into range:
  // "PR" alone stores 1, "UD 7" stores 2. Words not listed here change nothing in module_.
  int v = std::atoi(arg.c_str());
  std::lock_guard<std::mutex> hold(lock_);
  SonarSettings &m = module_;
  if (word == "RESET")
    m = SonarSettings{};
  else if (word == "MODE")
    m.mode = v & 0xFF;
  else if (word == "UD")
    m.depthUnit = std::clamp(v, 0, 2);
  else if (word == "UT")
    m.tempUnit = std::clamp(v, 0, 1);
  else if (word == "US")
    m.speedUnit = std::clamp(v, 0, 2);
  else if (word == "GAIN")
    m.gain = std::clamp(v, 1, 511);
  else if (word == "GINT")
    m.colorLine = v;
  else if (word == "PR")
    m.pingRate = std::clamp(v, 1, 255);
  else if (word == "TPW")
    m.txWidth = v;
  else if (word == "TD")
    m.txDuty = v;
  else if (word == "RU")
    m.rangeUpper = std::max(v, 0);
  else if (word == "RL")
    m.rangeLower = std::max(v, 0);
  else if (word == "FSTD")
    m.setting9 = v;
  else if (word == "DSTD")
    m.setting10 = v;
}

std::string SonarSim::Received()
{
  std::lock_guard<std::mutex> hold(lock_);
  return received_;
}

std::string SonarSim::Sent()
{
  std::lock_guard<std::mutex> hold(lock_);
  return sent_;
}

void SonarSim::ClearLog()
{
  std::lock_guard<std::mutex> hold(lock_);
  received_.clear();
  sent_.clear();
}

std::string SonarSim::Setting(const std::string &word)
{
  std::lock_guard<std::mutex> hold(lock_);
  auto it = settings_.find(word);
  return it == settings_.end() ? std::string() : it->second;
}

std::string SonarSim::SlavePath()
{
  std::lock_guard<std::mutex> hold(lock_);
  return slave_;
}

void SonarSim::Mark(const std::string &text)
{
  std::lock_guard<std::mutex> hold(lock_);
  if (logPath_.empty()) return;
  if (FILE *f = std::fopen(logPath_.c_str(), "a")) {
    std::fprintf(f, "-- %s\n", text.c_str());
    std::fclose(f);
  }
}

// Fills the in-memory log even when there is no log file. A received "PR" CR is written to the
// file as "RX 50 52 0D  |PR.|".
void SonarSim::Log(const char *direction, const char *bytes, size_t n)
{
  // Called with lock_ held.
  (direction[0] == 'R' ? received_ : sent_).append(bytes, n);
  if (logPath_.empty()) return;
  FILE *f = std::fopen(logPath_.c_str(), "a");
  if (f == nullptr) return;
  std::fprintf(f, "%s", direction);
  for (size_t i = 0; i < n; ++i) std::fprintf(f, " %02X", static_cast<unsigned char>(bytes[i]));
  std::fprintf(f, "  |%s|\n", Printable(bytes, n).c_str());
  std::fclose(f);
}

void SonarSim::Write(const std::string &bytes)
{
  // lock_ is held until the last byte, so a Send from another thread cannot land inside a reply
  // and CloseEnd cannot close the descriptor midway.
  std::lock_guard<std::mutex> hold(lock_);
  if (master_ < 0) return;
  size_t done = 0;
  int stalls = 0;
  // Stalls add up over the whole call: after 200 of them, about 0.2 s of waiting, the rest is
  // dropped. Only the bytes the terminal took are logged.
  while (done < bytes.size() && stalls < 200) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else {
      ++stalls;
      usleep(1000);
    }
  }
  Log("TX", bytes.data(), done);
}

// Goes round Reply, so the silent, garbage and split behaviours do not touch these bytes.
void SonarSim::Send(const std::string &bytes) { Write(bytes); }

void SonarSim::Reply(const std::string &bytes)
{
  if (silent_) return;
  std::string out = bytes;
  if (garbage_) {
    out.clear();
    for (int i = 0; i < 37; ++i) {
      // The generator starts from a fixed value, so the noise is the same from run to run.
      noise_ = noise_ * 1103515245u + 12345u;
      out += static_cast<char>((noise_ >> 16) & 0xFF);
    }
    out += "\r\n";
  }
  bool split;
  int gap;
  // Copied so that `between` runs without lock_ and may call the simulator's locking methods,
  // CloseEnd for one. The second half then finds master_ at -1 and is dropped.
  std::function<void()> between;
  {
    std::lock_guard<std::mutex> hold(lock_);
    split = split_;
    gap = splitGapMs_;
    between = between_;
  }
  if (!split || out.size() < 2) {
    Write(out);
    return;
  }
  // "OK" CR LF, four bytes, goes out as "OK" and then CR LF; an odd length puts the extra byte in
  // the second half.
  size_t half = out.size() / 2;
  Write(out.substr(0, half));
  if (between) between();
  std::this_thread::sleep_for(std::chrono::milliseconds(gap));
  Write(out.substr(half));
}

void SonarSim::Command(const std::string &line)
{
  // Splits at the first space only: "PR 33" gives the word "PR" and the argument "33", while a
  // line without a space has an empty argument.
  std::string word = line, arg;
  size_t space = line.find(' ');
  if (space != std::string::npos) {
    word = line.substr(0, space);
    arg = line.substr(space + 1);
  }
  if (word.empty()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    settings_[word] = arg;
  }
  Apply(word, arg);
  std::string echo = word;
  if (lowerEcho_)
    for (char &c : echo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string answer;
  if (word == "CONT") {
    continuous_ = true;
    answer = echo;
  } else if (word == "RESET") {
    continuous_ = false;
    answer = "Resetting...";
  } else if (word == "QV" || word == "QXV") {
    std::lock_guard<std::mutex> hold(lock_);
    answer = echo + " " + (word == "QV" ? sensorVersion_ : blackboxVersion_);
  } else if (word == "QID") {
    answer = echo + " 350";
  } else if (word == "QEE") {
    // Setting takes lock_ itself, so the lock must not be held here. After "KEEL 3" the answer is
    // "QEE 0,0,300".
    answer = echo + " 0,0," + std::to_string(std::atoi(Setting("KEEL").c_str()) * 100);
  } else if (word == "GAIN") {
    int gain = std::atoi(arg.c_str());
    answer = echo + " " + std::to_string(gain > 511 ? 511 : gain);
  } else if (word == "P") {
    Reply(NextPing());
    return;
  } else {
    if (word == "PR") {
      int rate = std::atoi(arg.c_str());
      // The rate counts steps of 10 ms: "PR 33" sets 330 ms between pings, and anything below 1
      // sets 10 ms.
      pingIntervalMs_ = rate < 1 ? 10 : rate * 10;
    }
    answer = arg.empty() ? echo : echo + " " + arg;
  }
  Reply(answer + "\r\n");
}

// line_ outlives the call, so a command may arrive in pieces over several reads. CTRL-X acts at
// once, even in the middle of a line, and discards what was collected. Beyond 4096 characters the
// rest of a line is dropped up to its CR.
void SonarSim::Take(const char *bytes, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i];
    if (c == 0x18) {
      continuous_ = false;
      line_.clear();
      Reply("OK\r\n");
    } else if (c == '\0') {
      // CONT is followed by a zero byte
    } else if (c == '\r') {
      std::string line = line_;
      line_.clear();
      Command(line);
    } else if (line_.size() < 4096) {
      line_ += c;
    }
  }
}

void SonarSim::Run()
{
  Clock::time_point nextPing = Clock::now();
  while (!stop_) {
    int fd;
    {
      std::lock_guard<std::mutex> hold(lock_);
      // Fetched anew on each pass, because CloseEnd and ReopenEnd change it from other threads.
      fd = master_;
    }
    if (fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    pollfd p = {fd, POLLIN, 0};
    // The 5 ms limit keeps the loop looking at stop_ and at the next ping's time while the port is
    // quiet.
    int r = poll(&p, 1, 5);
    if (r > 0 && (p.revents & POLLIN)) {
      char buffer[4096];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        {
          std::lock_guard<std::mutex> hold(lock_);
          // Logged before Take, so that a command stands ahead of its answer in the log.
          Log("RX", buffer, static_cast<size_t>(n));
        }
        Take(buffer, static_cast<size_t>(n));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    } else if (r > 0) {
      // no slave side open: nothing to read
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Comes after the read, so the echo of CONT goes out before the first ping, which follows in
    // the same pass if none is pending.
    if (continuous_ && !silent_ && Clock::now() >= nextPing) {
      Reply(NextPing());
      // Counted from the end of the reply, so the time spent writing it, a split gap included,
      // adds to the interval.
      nextPing = Clock::now() + std::chrono::milliseconds(pingIntervalMs_.load());
    }
  }
}
