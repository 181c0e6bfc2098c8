/*
 * Serves the browser front end. ServeUi listens on one TCP address, makes a fresh token and sets
 * up a cpp-httplib server with the embedded files and the API routes, each of which forwards to
 * the UiSession. An HttpGate reads the connections and hands each whole request to
 * ApiServer::Serve. There the pre-routing handler Check tests the Host header, the token and the
 * method before any route runs, and the post-routing handler adds fixed headers to every answer. A
 * signal stops the gate through a stopper thread.
 */
#include "frontends/ui/ui_server.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "frontends/ui/http_status.h"
#include "frontends/ui/ui_files.h"
#include "frontends/ui/ui_server_gate.h"
#include "net/listen_address.h"
#include "net/stop_signals.h"

namespace gnx::tools {

namespace {

using Request = httplib::Request;
using Response = httplib::Response;
using Handled = httplib::Server::HandlerResponse;

constexpr const char* kTokenHeader = "X-Token";
constexpr const char* kJson = "application/json";
// 64 KiB, used both as httplib's payload limit and as the gate's body limit.
constexpr std::size_t kMostBody = 64 * 1024;
// The languages the API answers in; any other lang falls back to "en".
const std::set<std::string> kLanguages = {"en", "de", "fr", "it", "es", "nl", "kt"};

// One call of the API: what it answers (nothing while a job holds the host:
// busy) from the request's JSON body (POST) or parameters (GET).
using Handle = std::function<std::optional<UiReply>(UiSession&, const Json& body, const Request&,
                                                    const std::string& language)>;
struct Route {
  const char* method;  // GET reads, POST changes
  const char* path;
  Handle handle;
};

// A missing key or a non-string value gives an empty string, which the handlers get instead of a
// JSON error.
std::string Text(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const std::vector<Route>& Routes() {
  // A function-local static built once; the handlers in ServeUi keep references to its elements,
  // so the vector must never change.
  static const std::vector<Route> routes = {
      {"GET", "/api/state",
       [](UiSession& ui, const Json&, const Request&, const std::string& lang) {
         return ui.State(lang);
       }},
      {"GET", "/api/page",
       [](UiSession& ui, const Json&, const Request& req, const std::string& lang) {
         return ui.Page(req.get_param_value("menu"), lang);
       }},
      {"GET", "/api/preview",
       [](UiSession& ui, const Json&, const Request& req, const std::string& lang) {
         return ui.Preview(req.get_param_value("kind"), lang);
       }},
      {"GET", "/api/table",
       [](UiSession& ui, const Json&, const Request&, const std::string& lang) {
         return ui.Table(lang);
       }},
      {"GET", "/api/diagnostics",
       [](UiSession& ui, const Json&, const Request&, const std::string& lang) {
         return ui.Diagnostics(false, lang);
       }},
      {"GET", "/api/job",
       [](UiSession& ui, const Json&, const Request&, const std::string& lang) {
         // Job always answers, also while a job runs, so the optional it returns is never empty
         // and never reports busy.
         return std::optional<UiReply>(ui.Job(lang));
       }},
      {"POST", "/api/diagnostics",
       [](UiSession& ui, const Json&, const Request&, const std::string& lang) {
         return ui.Diagnostics(true, lang);
       }},
      {"POST", "/api/edit",
       [](UiSession& ui, const Json& body, const Request&, const std::string& lang) {
         const auto shown = body.find("shown");
         // A missing "shown" passes a null Json.
         return ui.Edit(Text(body, "name"), Text(body, "value"),
                        shown != body.end() ? *shown : Json(), lang);
       }},
      {"POST", "/api/start",
       [](UiSession& ui, const Json& body, const Request&, const std::string&) {
         return ui.Start(Text(body, "kind"), Text(body, "name"));
       }},
      {"POST", "/api/answer",
       [](UiSession& ui, const Json& body, const Request&, const std::string&) {
         const auto answer = Text(body, "answer");
         // Any other value never reaches the session and gets "answered": false.
         if (answer != "yes" && answer != "abort") {
           return std::optional<UiReply>(Json{{"answered", false}});
         }
         return std::optional<UiReply>(Json{{"answered", ui.Answer(answer == "yes")}});
       }},
  };
  return routes;
}

// True for a path served only by POST (/api/edit, /api/start, /api/answer); /api/diagnostics has
// both methods, so it is not.
bool IsPostOnly(const std::string& path) {
  const auto& routes = Routes();
  return std::any_of(
             routes.begin(), routes.end(),
             [&](const Route& r) { return path == r.path && std::string(r.method) == "POST"; }) &&
         std::none_of(routes.begin(), routes.end(), [&](const Route& r) {
           return path == r.path && std::string(r.method) == "GET";
         });
}

// Compares in a time that does not depend on where the texts differ.
bool SameToken(std::string_view given, std::string_view token) {
  // A different length returns at once; equal lengths always loop over every byte, OR-ing the
  // differences.
  if (given.size() != token.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    diff |= static_cast<unsigned char>(given[i] ^ token[i]);
  }
  return diff == 0;
}

void Refuse(Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(Json{{"error", why}}.dump(), kJson);
}

// The token, the Host header and the method, checked before any route runs.
Handled Check(const Request& req, Response& res, const std::string& address, int port,
              const std::string& token) {
  // Several Host headers are refused before any is read, so no choice among them is ever made.
  if (req.get_header_value_count("Host") > 1) {
    Refuse(res, 400, "more than one Host header");
    return Handled::Handled;
  }
  if (!HostNamesServer(req.get_header_value("Host"), address, port)) {
    Refuse(res, 403, "the Host header does not name this server");
    return Handled::Handled;
  }
  const bool post = req.method == "POST";
  const auto header = req.get_header_value(kTokenHeader);
  // The X-Token header is used when present; only a GET without it falls back to the token query
  // parameter, and a POST never does.
  const auto given = !header.empty() || post ? header : req.get_param_value("token");
  if (!SameToken(given, token)) {
    Refuse(res, 403, post ? "a change needs the token in the X-Token header" : "no valid token");
    return Handled::Handled;
  }
  // Runs only after the token matched; a GET of a POST-only path gets 405.
  if (!post && IsPostOnly(req.path)) {
    Refuse(res, 405, "changes only by POST");
    return Handled::Handled;
  }
  return Handled::Unhandled;
}

void Answer(const Route& route, UiSession& ui, const Request& req, Response& res) {
  Json body = Json::object();
  // An empty POST body counts as the empty object.
  if (req.method == "POST" && !req.body.empty()) {
    // Parses without exceptions: a bad body gives a discarded value instead of throwing.
    body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
      Refuse(res, 400, "the body is no JSON object");
      return;
    }
  }
  // POST takes lang from the body, GET from the query; e.g. "xx" or no lang at all becomes "en".
  auto lang = req.method == "POST" ? Text(body, "lang") : req.get_param_value("lang");
  if (kLanguages.count(lang) == 0) lang = "en";
  const auto answer = route.handle(ui, body, req, lang);
  if (!answer) {
    // An empty reply means a job holds the host; 409 is answered without asking HttpStatus.
    Refuse(res, 409, "busy: a job holds the device");
    return;
  }
  res.status = HttpStatus(answer->outcome);
  // Invalid UTF-8 in the reply is replaced instead of making dump throw.
  res.set_content(answer->json.dump(-1, ' ', false, Json::error_handler_t::replace), kJson);
}

void Headers(Response& res) {
  res.set_header("Cache-Control", "no-store");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("X-Frame-Options", "DENY");
  res.set_header("Referrer-Policy", "no-referrer");
  // Allows inline scripts and styles and same-origin images and fetches only; no framing, base or
  // form targets.
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                 "img-src 'self'; connect-src 'self'; frame-ancestors 'none'; base-uri 'none'; "
                 "form-action 'none'");
}

// cpp-httplib's server, its request processing opened to the gate: it
// parses, routes and answers one request the gate has read whole.
class ApiServer : public httplib::Server {
 public:
  // process_request is reachable from this subclass; the callback edits the parsed request before
  // routing.
  bool Serve(httplib::Stream& stream, bool close, bool& closed) {
    return process_request(stream, close, closed, [](Request& req) {
      // Several ranges would make one answer many times the size of the
      // whole: such a request gets the whole.
      if (req.ranges.size() > 1) req.ranges.clear();
      req.headers.erase("Expect");  // the gate has let the body come
    });
  }
};

}  // namespace

std::string NewToken() {
  std::random_device random;  // the system's random source (/dev/urandom or getrandom)
  std::string token;
  // Four 32-bit draws, each written as 8 zero-padded hex digits, make the 32 digits.
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    token += part;
  }
  return token;
}

bool HostNamesServer(std::string_view host, std::string_view address, int port) {
  const std::string suffix = ":" + std::to_string(port);
  if (host.size() <= suffix.size() || host.substr(host.size() - suffix.size()) != suffix) {
    return false;
  }
  const auto name = host.substr(0, host.size() - suffix.size());
  // A colon in the address marks IPv6, which the header carries in brackets: "[::1]:8080" for
  // address ::1.
  const bool v6 = address.find(':') != std::string_view::npos;
  // The comparison is byte for byte, so another spelling of the same address does not match.
  return v6 ? name == "[" + std::string(address) + "]" : name == address;
}

int ServeUi(UiSession& ui, const UiOptions& options, std::ostream& out, std::ostream& err) {
  ListenAddress address;
  try {
    address = ParseListenAddress(options.address);
  } catch (const std::invalid_argument& e) {
    err << "ddhost: cannot listen: " << e.what() << '\n';
    return 1;
  }
  int port = 0;
  // port receives the port actually bound, which differs from options.port when that is 0.
  Fd listener = ListenTcp(address, options.port, port);
  if (!listener) {
    err << "ddhost: cannot listen on " << address.text << " port " << options.port << '\n';
    return 1;
  }
  // A new token at every start; it exists only in this process and in the printed URL.
  const std::string token = NewToken();
  ApiServer server;
  server.set_payload_max_length(kMostBody);
  server.set_pre_routing_handler([&](const Request& req, Response& res) {
    // Checks against the parsed address text and the bound port, the same pair the URL below
    // prints.
    return Check(req, res, address.text, port, token);
  });
  server.set_post_routing_handler([](const Request&, Response& res) { Headers(res); });
  for (const auto& file : UiFiles()) {
    // file is captured by reference into the span UiFiles returns, so that storage must outlive
    // the server.
    server.Get(std::string(file.path), [&file](const Request&, Response& res) {
      std::string type(file.type);
      if (type == "text/html") type += "; charset=utf-8";
      res.set_content(std::string(file.bytes), type);
    });
  }
  for (const auto& route : Routes()) {
    // route refers into the static Routes vector, which lives as long as the program.
    auto handler = [&ui, &route](const Request& req, Response& res) {
      Answer(route, ui, req, res);
    };
    if (std::string(route.method) == "GET") {
      server.Get(route.path, handler);
    } else {
      server.Post(route.path, handler);
    }
  }
  GateLimits limits;
  limits.mostBody = kMostBody;
  HttpGate gate(std::move(listener), limits,
                [&server](httplib::Stream& stream, bool close, bool& closed) {
                  return server.Serve(stream, close, closed);
                });
  // Ctrl-C and SIGTERM stop the server, so that it ends as it should (every
  // thread started from here on keeps them blocked).
  StopRequest stop;
  StopSignals signals(stop);
  // gate.Run blocks this thread, so a second thread waits for the stop and calls gate.Stop.
  std::thread stopper([&gate, &stop] {
    stop.Wait();
    gate.Stop();
  });
  // Printed after listening and flushed, so the URL works as soon as it appears; IPv6 goes in
  // brackets, and lang only when it is not "en".
  out << "http://" << (address.v6 ? "[" + address.text + "]" : address.text) << ':' << port
      << "/?token=" << token << (options.language != "en" ? "&lang=" + options.language : "")
      << std::endl;
  gate.Run();
  stop.Request();  // ends the stopper's wait if no signal came
  // Joined before gate and stop go out of scope, since the thread refers to both.
  stopper.join();
  return 0;
}

}  // namespace gnx::tools
