/*
 * Holds the connections of an HTTP server in front of cpp-httplib. Run, on one thread, polls the
 * listener, an eventfd for wake-ups and every waiting connection, reading bytes until a whole
 * request (head and Content-Length body) has come within its deadline. A whole request moves to
 * the ready_ queue, where a worker thread serves it through a RequestStream over the buffered
 * bytes and then hands a kept-alive connection back through returned_, waking Run. Heads that are
 * malformed or too large are answered by the gate itself, and the connection is drained and ended.
 * mutex_ guards ready_, returned_ and ending_; Stop sets stop_ and wakes Run, which then joins the
 * workers.
 */
#include "frontends/ui/ui_server_gate.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

namespace gnx::tools {

using Clock = std::chrono::steady_clock;

// A client socket and its read state; the constructor and destructor keep the gate's open count,
// so every live Connection counts, whether waiting or being served.
struct HttpGate::Connection {
  Connection(Fd socket, std::atomic<std::size_t>& count) : fd(std::move(socket)), open(count) {
    ++open;
  }
  ~Connection() { --open; }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Fd fd;
  std::atomic<std::size_t>& open;  // the gate's count of connections
  std::string in;                  // bytes read and not yet answered
  std::size_t headEnd = 0;         // past the head's blank line; 0 until the head has come
  std::size_t bodySize = 0;
  Clock::time_point since;     // when the present wait began (the oldest goes first)
  Clock::time_point deadline;  // when the present wait ends the connection
  std::size_t served = 0;
  bool ended = false;     // the client sends no more (it may still read)
  bool draining = false;  // refused: what still comes is read and dropped until the end
};

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
constexpr auto kDrainTime = std::chrono::milliseconds(1000);
constexpr auto kStopCheck = std::chrono::milliseconds(100);

// Rounds up so that a wait never ends just before the deadline, and clamps to 0..60000 ms for
// poll.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// ASCII case-insensitive comparison, used for header names and the Expect value.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// How a request's head frames its body: its size, whether the client waits
// for "100 Continue", or why it is refused (status and words).
struct Framing {
  std::size_t body = 0;
  bool expectsContinue = false;
  int status = 0;
  const char* why = "";
};

// Scans the lines after the request line; the caller passes the head up to the last header's CRLF,
// so every line ends with CRLF.
Framing FramingOf(std::string_view head, std::size_t most_body) {
  Framing f;
  bool has_length = false;
  std::size_t at = head.find("\r\n");
  // Stops when the CRLF just found is the last two bytes of the head.
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const auto end = head.find("\r\n", at + 2);
    const auto line = head.substr(at + 2, end - at - 2);
    at = end;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;  // cpp-httplib refuses it
    const auto name = line.substr(0, colon);
    const auto value = Trimmed(line.substr(colon + 1));
    // Any Transfer-Encoding is refused with 411: bodies come only with a Content-Length.
    if (SameName(name, "Transfer-Encoding")) {
      return {0, false, 411, "a body needs its Content-Length"};
    }
    // The last Expect header decides expectsContinue.
    if (SameName(name, "Expect")) f.expectsContinue = SameName(value, "100-continue");
    if (!SameName(name, "Content-Length")) continue;
    std::size_t size = 0;
    const auto [end_of_number, error] =
        std::from_chars(value.data(), value.data() + value.size(), size);
    if (error == std::errc::result_out_of_range) return {0, false, 413, "the body is too large"};
    // An empty or non-numeric value, a sign, trailing text, or a second Content-Length that
    // differs gives 400; an equal repeat is accepted.
    if (value.empty() || error != std::errc() || end_of_number != value.data() + value.size() ||
        (has_length && size != f.body)) {
      return {0, false, 400, "no valid Content-Length"};
    }
    has_length = true;
    f.body = size;
  }
  // Tested after all lines; e.g. Content-Length 70000 against a limit of 65536 gives 413.
  if (f.body > most_body) return {0, false, 413, "the body is too large"};
  return f;
}

// The bytes of one whole request to read; what is written goes to the
// socket within the answer's deadline (sooner when the server stops).
class RequestStream : public httplib::Stream {
 public:
  // request views the connection's buffer, which must stay alive and unchanged while the stream is
  // used.
  RequestStream(int fd, std::string_view request, Clock::time_point deadline,
                const std::atomic<bool>& stop)
      : fd_(fd), request_(request), deadline_(deadline), stop_(stop) {}

  bool Failed() const { return failed_; }

  bool is_readable() const override { return read_ < request_.size(); }
  bool is_writable() const override { return !failed_ && WaitWritable(); }
  // Reads come only from the buffered request and never from the socket, so httplib sees exactly
  // one request.
  ssize_t read(char* ptr, size_t size) override {
    size = std::min(size, request_.size() - read_);
    std::memcpy(ptr, request_.data() + read_, size);
    read_ += size;
    return static_cast<ssize_t>(size);
  }
  // Sends without blocking and waits for room in between; any failure marks the stream failed, and
  // every later write returns -1 at once.
  ssize_t write(const char* ptr, size_t size) override {
    std::size_t sent = 0;
    while (!failed_ && sent < size) {
      const auto n = send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || !WaitWritable()) {
        failed_ = true;
      }
    }
    // A write cut short reports -1, not the bytes already sent.
    return failed_ ? -1 : static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(getsockname, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  // Until the socket takes more, the deadline passes or the server stops.
  bool WaitWritable() const {
    while (!stop_ && Clock::now() < deadline_) {
      pollfd p{fd_, POLLOUT, 0};
      // Polls in slices of at most 100 ms so that stop_ is noticed soon.
      const int wait = std::min(MillisecondsLeft(deadline_), static_cast<int>(kStopCheck.count()));
      const int n = poll(&p, 1, wait);
      // An error or hang-up on the socket counts as not writable.
      if (n > 0) return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
      if (n < 0 && errno != EINTR) return false;
    }
    return false;
  }
  template <class Name>
  void Address(Name name, std::string& ip, int& port) const {
    sockaddr_storage at{};
    socklen_t size = sizeof at;
    char host[NI_MAXHOST] = {}, service[NI_MAXSERV] = {};
    // ip and port stay untouched when either call fails.
    if (name(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0 &&
        getnameinfo(reinterpret_cast<sockaddr*>(&at), size, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
      ip = host;
      port = std::atoi(service);
    }
  }

  int fd_;
  std::string_view request_;
  std::size_t read_ = 0;
  Clock::time_point deadline_;
  const std::atomic<bool>& stop_;
  bool failed_ = false;
};

// Covers only the statuses the gate sends itself: 400, 411, 413, and 431 for any other.
const char* Reason(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    default:
      return "Request Header Fields Too Large";  // 431
  }
}

}  // namespace

HttpGate::HttpGate(Fd listener, const GateLimits& limits, ServeRequest serve)
    : listener_(std::move(listener)),
      limits_(limits),
      serve_(std::move(serve)),
      wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  // Room for the listener, the wake-up, the workers' files and the rest of
  // the process in the limit of open files.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
    // E.g. a soft limit of 1024 files allows at most 960 connections; a limit of 64 or fewer
    // allows 1.
    const auto room = files.rlim_cur > 64 ? files.rlim_cur - 64 : 1;
    limits_.mostConnections = std::min<std::size_t>(limits_.mostConnections, room);
  }
}

HttpGate::~HttpGate() = default;

// Called from another thread, such as the stopper: stop_ is atomic and the eventfd wakes Run's
// poll.
void HttpGate::Stop() {
  stop_ = true;
  Wake();
}

// Adds 1 to the eventfd counter; the result is ignored, since any nonzero count makes the poll
// return.
void HttpGate::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto n = write(wake_.Get(), &one, sizeof one);
}

void HttpGate::Run() {
  // The workers start here, so a gate that never runs has no threads.
  for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });
  std::vector<pollfd> polled;
  while (!stop_) {
    {
      std::lock_guard lock(mutex_);
      // Connections handed back by the workers join the wait list under the lock.
      for (auto& c : returned_) waiting_.push_back(std::move(c));
      returned_.clear();
    }
    // A returned connection may hold its next request already.
    for (auto& c : waiting_) {
      // Bytes of a next request already buffered are framed now, since poll would not report them
      // again.
      if (!c->draining && c->headEnd == 0 && !c->in.empty() && !Advance(c)) c.reset();
    }
    std::erase(waiting_, nullptr);
    // Slot 0 is the wake-up, slot 1 the listener and slot i+2 waiting_[i]; waiting_ must not
    // change between here and the loop below.
    polled.assign({{wake_.Get(), POLLIN, 0}, {listener_.Get(), POLLIN, 0}});
    for (const auto& c : waiting_) polled.push_back({c->fd.Get(), POLLIN, 0});
    // EINTR runs the loop again; any other poll error ends Run.
    if (poll(polled.data(), polled.size(), PollTimeout()) < 0 && errno != EINTR) break;
    if (polled[0].revents != 0) {
      std::uint64_t count = 0;
      // Reading resets the eventfd counter, so the next poll blocks again.
      [[maybe_unused]] const auto n = read(wake_.Get(), &count, sizeof count);
    }
    const auto now = Clock::now();
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      auto& c = waiting_[i];
      const bool came = polled[i + 2].revents != 0;
      if (came) Read(*c);
      // A connection ends when its socket was closed or its deadline passed, and also when Advance
      // returns false, either after queuing it for a worker (leaving c empty) or after a failed
      // send.
      if (!c->fd || c->deadline <= now || (came && !c->draining && !Advance(c))) {
        c.reset();
      } else if (c->ended) {
        c.reset();  // it asked for no whole request
      }
    }
    std::erase(waiting_, nullptr);
    // Accept runs after the loop so that new connections do not shift the slots of polled.
    if (polled[1].revents != 0) Accept();
  }
  waiting_.clear();
  listener_.Reset();
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    ready_.clear();
  }
  ready_cv_.notify_all();
  for (auto& w : workers_) w.join();
  workers_.clear();
  returned_.clear();
}

int HttpGate::PollTimeout() const {
  // At most one second, so the loop comes round at least that often; the extra millisecond goes
  // past the rounded deadline.
  auto soonest = Clock::now() + std::chrono::seconds(1);
  for (const auto& c : waiting_) soonest = std::min(soonest, c->deadline);
  return MillisecondsLeft(soonest) + 1;
}

void HttpGate::Accept() {
  // At most 64 accepts per round, so the waiting connections are not held up.
  for (int i = 0; i < 64; ++i) {
    Fd fd(accept4(listener_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!fd) {
      // EAGAIN and other errors end this round; running out of files drops the oldest waiting
      // connection and tries again.
      if (errno != EMFILE && errno != ENFILE) return;
      MakeRoom();
      continue;
    }
    // open_ also counts connections at the workers, which MakeRoom cannot drop; when it is still
    // full, the new socket is let go here.
    if (open_ >= limits_.mostConnections) MakeRoom();
    if (open_ >= limits_.mostConnections) return;  // all are being answered: this one goes
    SetNoDelay(fd.Get());                          // an answer's head and body go out at once
    auto c = std::make_unique<Connection>(std::move(fd), open_);
    c->since = Clock::now();
    c->deadline = c->since + limits_.headTime;
    waiting_.push_back(std::move(c));
  }
}

// Ends the connection that has waited longest (it came first or went quiet).
void HttpGate::MakeRoom() {
  // The earliest since marks the longest wait; a connection a worker hands back gets a fresh
  // since.
  const auto oldest =
      std::min_element(waiting_.begin(), waiting_.end(),
                       [](const auto& a, const auto& b) { return a->since < b->since; });
  // Erasing destroys the Connection, whose destructor lowers open_.
  if (oldest != waiting_.end()) waiting_.erase(oldest);
}

void HttpGate::Read(Connection& c) {
  std::array<char, kReadChunk> chunk;
  // Buffers at most one full head, one full body and one chunk more; past that, Advance finds the
  // head or body too large.
  const std::size_t most = limits_.mostHead + limits_.mostBody + kReadChunk;
  // A draining connection reads with no limit but keeps nothing.
  while (c.fd && !c.ended && (c.draining || c.in.size() < most)) {
    const auto n = recv(c.fd.Get(), chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (n > 0) {
      if (!c.draining) c.in.append(chunk.data(), static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // End of stream while reading a request marks ended; while draining, or on an error other than
    // no data, the socket is closed at once.
    if (n == 0 && !c.draining) {
      c.ended = true;
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      c.fd.Reset();
    }
    return;
  }
}

bool HttpGate::Advance(std::unique_ptr<Connection>& c) {
  if (c->headEnd == 0) {
    const auto end = c->in.find("\r\n\r\n");
    // With no blank line yet, or one beyond the head limit, it waits for more bytes, unless the
    // buffer is already past the limit, which gets 431.
    if (end == std::string::npos || end + 4 > limits_.mostHead) {
      if (c->in.size() > limits_.mostHead) Refuse(*c, 431, "the request's head is too large");
      return true;
    }
    // Passes the head up to the last header's CRLF, leaving out the blank line.
    const auto framing = FramingOf(std::string_view(c->in).substr(0, end + 2), limits_.mostBody);
    if (framing.status != 0) {
      Refuse(*c, framing.status, framing.why);
      // true keeps the now draining connection in the wait list until its drain deadline.
      return true;
    }
    c->headEnd = end + 4;
    c->bodySize = framing.body;
    // Once the head has come, the body has its own deadline.
    c->deadline = Clock::now() + limits_.bodyTime;
    // 100 Continue goes out only while the body has not all come; a failed or short send ends the
    // connection.
    if (framing.expectsContinue && c->in.size() < c->headEnd + c->bodySize) {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      if (send(c->fd.Get(), kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
          static_cast<ssize_t>(kContinue.size())) {
        return false;
      }
    }
  }
  // Waits for the rest of the body; bytes past it stay in `in` for the next request.
  if (c->in.size() < c->headEnd + c->bodySize) return true;
  {
    std::lock_guard lock(mutex_);
    // c is moved into the queue and is empty afterwards; the false return tells Run to drop its
    // slot.
    ready_.push_back(std::move(c));
  }
  ready_cv_.notify_one();
  return false;
}

// Answers with `status` and ends the connection: what the client still sends
// is read and dropped for a while, so that it can read the answer.
void HttpGate::Refuse(Connection& c, int status, const char* why) {
  // Every why passed here is a literal with no quote or backslash, so it goes into the JSON as it
  // is.
  const std::string body = std::string("{\"error\":\"") + why + "\"}";
  const std::string answer =
      "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff"
      "\r\nConnection: close\r\n\r\n" +
      body;
  [[maybe_unused]] const auto n =
      send(c.fd.Get(), answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  // Closing the write side ends the answer while the read side stays open for draining.
  shutdown(c.fd.Get(), SHUT_WR);
  c.draining = true;
  // The buffered bytes are dropped and their memory freed; Read keeps nothing more from here on.
  c.in.clear();
  c.in.shrink_to_fit();
  c.deadline = Clock::now() + kDrainTime;
}

// A worker takes one ready connection, serves its request with no lock held, then either ends it
// or hands it back to Run.
void HttpGate::Work() {
  for (;;) {
    std::unique_ptr<Connection> c;
    {
      std::unique_lock lock(mutex_);
      ready_cv_.wait(lock, [this] { return ending_ || !ready_.empty(); });
      // The queue is empty only once ending_ is set, and Run clears ready_ as it sets it, so no
      // queued request is served after Run ends.
      if (ready_.empty()) return;
      c = std::move(ready_.front());
      ready_.pop_front();
    }
    const auto size = c->headEnd + c->bodySize;
    RequestStream stream(c->fd.Get(), std::string_view(c->in).substr(0, size),
                         Clock::now() + limits_.writeTime, stop_);
    // The request is the last when the per-connection limit is reached, the client closed its
    // side, or the gate is stopping; e.g. with mostRequests 100 the 100th is last.
    const bool last = ++c->served >= limits_.mostRequests || c->ended || stop_;
    bool closed = false;
    bool going_on = false;
    try {
      going_on = serve_(stream, last, closed);
    } catch (...) {
    }
    if (!going_on || closed || last || stream.Failed() || stop_) continue;  // ends c
    // Only the served request is dropped; bytes of a following request stay.
    c->in.erase(0, size);
    // A buffer grown by a large body gives its memory back.
    if (c->in.capacity() > kReadChunk) c->in.shrink_to_fit();
    c->headEnd = c->bodySize = 0;
    c->since = Clock::now();
    // The next request gets the head deadline again.
    c->deadline = c->since + limits_.headTime;
    {
      std::lock_guard lock(mutex_);
      returned_.push_back(std::move(c));
    }
    // Wakes Run so that it polls the connection now instead of at the next timeout.
    Wake();
  }
}

}  // namespace gnx::tools
