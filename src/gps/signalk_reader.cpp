/*
 * Reads a ship's position from a Signal K server, either once or as a stream kept open. Both ways
 * start with discover, which fetches the endpoint list over HTTP. A single reading then tries the
 * WebSocket stream and falls back to polling REST when the server turns the handshake down, with
 * one deadline covering all the steps. The open stream uses its deadline for the setup only, and
 * each later read has its own timeout. A Heard record is carried through the steps, so that a wait
 * that runs out can be told as silence, a refused position or no position.
 */
#include "gps/signalk_reader.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <thread>

#include "gps/gps_channel.h"
#include "texts/texts.h"
#include "gps/signalk_json.h"

namespace sunrise {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using ErrorCode = boost::system::error_code;

// How often the REST interface is asked again for a position it has not got.
constexpr std::chrono::milliseconds kPollInterval{1000};

// Why a request or a read failed, in words.
std::string failureText(const ErrorCode& error) {
  // The particular errors are tested before the categories further down, because they belong to
  // those same categories and would otherwise all be told as an answer that is not HTTP.
  if (error == http::error::body_limit || error == http::error::buffer_overflow ||
      error == http::error::header_limit)
    return std::string(text(Text::signalkOversized));
  if (error == websocket::error::message_too_big || error == websocket::error::buffer_overflow)
    return std::string(text(Text::webSocketFrameTooBig));
  if (error == http::error::end_of_stream || error == http::error::partial_message || error == asio::error::eof ||
      error == websocket::error::closed || error == asio::error::connection_reset)
    return std::string(text(Text::netServerClosed));
  // Comparing categories catches the remaining parser and handshake errors of Beast, whatever
  // their number. What is left comes from the socket and goes to socketReason.
  if (error.category() == ErrorCode(http::error::end_of_stream).category() ||
      error.category() == ErrorCode(websocket::error::closed).category())
    return std::string(text(Text::signalkNotHttp));
  return socketReason(error);
}

// One connection to the server, its operations bounded by the deadline.
class Connection {
 public:
  // The source and the resolver are kept by reference, so both must outlive the connection. The
  // deadline is a fixed moment shared by all the operations, while wait serves only the wording of
  // failures.
  Connection(const GpsSource& source, SteadyClock::time_point deadline, std::chrono::milliseconds wait,
             const TcpResolver& resolve)
      : source_(source), deadline_(deadline), wait_(wait), resolve_(resolve) {}

  // Connects; false with the reading's failure.
  bool open(GpsReading& out) {
    const std::string sourceText = gpsSourceText(source_);
    const TcpConnect connect = connectTcpWithin(io_, socket_, source_.host, source_.port, deadline_, wait_, resolve_);
    // A timeout is told apart from a refusal because it leaves connect.failure empty: its text is
    // made here from the length of the wait.
    if (connect.timedOut) {
      out.failure = fill(Text::netNotConnected, {secondsText(wait_), sourceText});
      return false;
    }
    if (!connect.connected) {
      out.failure = cannotOpenText(sourceText, connect.failure);
      return false;
    }
    return true;
  }

  // The Host field of the requests: the host and port as the user gave them.
  std::string hostField() const {
    // A colon inside the host means a numeric IPv6 address, which needs brackets to keep it apart
    // from the port: "::1" with port 3000 gives "[::1]:3000", while "boat" gives "boat:3000".
    const bool bracket = source_.host.find(':') != std::string::npos;
    return (bracket ? "[" + source_.host + "]" : source_.host) + ":" + std::to_string(source_.port);
  }

  // GET target; false when the deadline came first, else error is set or
  // the answer is there.
  bool get(const std::string& target, http::response<http::string_body>& answer, ErrorCode& error) {
    // The 11 is Beast's way of writing HTTP/1.1, under which a connection stays open by default.
    // pollRest relies on that for its second request.
    http::request<http::empty_body> request{http::verb::get, target, 11};
    request.set(http::field::host, hostField());
    request.set(http::field::accept, "application/json");
    request.set(http::field::user_agent, "sunrise");
    http::response_parser<http::string_body> parser;
    parser.body_limit(kSignalkMaxMessage);
    // The buffer has a ceiling of its own, so a header that never ends stops with an error instead
    // of growing in memory.
    beast::flat_buffer buffer(kSignalkMaxMessage);
    bool done = false;
    // Write, header and body are chained, each step started from the handler of the one before.
    // Only the last step or a failing one sets done, so a single runUntil drives the whole
    // exchange. The handlers refer to locals of this method, which is sound because runUntil does
    // not return while one of them is still pending.
    http::async_write(socket_, request, [&](const ErrorCode& e, std::size_t) {
      if (e) {
        error = e;
        done = true;
        return;
      }
      http::async_read_header(socket_, buffer, parser, [&](const ErrorCode& e2, std::size_t) {
        if (e2) {
          error = e2;
          done = true;
          return;
        }
        // A length over the limit is refused before its body is read.
        if (const auto length = parser.content_length(); length && *length > kSignalkMaxMessage) {
          error = http::error::body_limit;
          done = true;
          return;
        }
        http::async_read(socket_, buffer, parser, [&](const ErrorCode& e3, std::size_t) {
          error = e3;
          done = true;
        });
      });
    });
    // After a timeout runUntil has closed the socket, so this connection cannot carry another
    // request.
    if (!runUntil(io_, socket_, deadline_, done)) return false;
    // The finished body is measured as well, since an answer sent in chunks declares no length
    // that could be tested in the header.
    if (!error && parser.get().body().size() > kSignalkMaxMessage) error = http::error::body_limit;
    // The answer is handed over only on success; after an error the caller's object stays as it
    // was.
    if (!error) answer = parser.release();
    return true;
  }

  asio::io_context& io() { return io_; }
  Tcp::socket& socket() { return socket_; }
  SteadyClock::time_point deadline() const { return deadline_; }

  ~Connection() {
    // Closing the socket makes pending operations complete as aborted, and running the context
    // lets their handlers finish before the socket and the context are destroyed.
    ErrorCode ignored;
    socket_.close(ignored);
    io_.restart();
    io_.run();
  }

 private:
  const GpsSource& source_;
  SteadyClock::time_point deadline_;
  std::chrono::milliseconds wait_;
  const TcpResolver& resolve_;
  // Declared before the socket, which is built on it and has to be destroyed first.
  asio::io_context io_;
  Tcp::socket socket_{io_};
};

// What came from the server up to the end of the wait, for the texts.
struct Heard {
  bool anything = false;         // any message or answer
  bool refusedPosition = false;  // a position that was not a real one
};

// A datetime reported by itself wins over the timestamp of the position's update; when neither is
// there, the fix carries no time.
GpsFix fixOf(const SignalkPosition& position, const std::optional<UtcDateTime>& datetime) {
  return GpsFix{position.latitude, position.longitude, datetime ? datetime : position.timestamp};
}

// The order goes from the least heard to the most: nothing at all, then a position that was
// refused, then a server that talks but gave no position.
std::string endOfWaitText(const Heard& heard, const std::string& sourceText, std::chrono::milliseconds wait) {
  if (!heard.anything) return fill(Text::signalkSilent, {secondsText(wait), sourceText});
  if (heard.refusedPosition) return fill(Text::signalkBadPosition, {secondsText(wait), sourceText});
  return fill(Text::signalkNoPosition, {secondsText(wait), sourceText});
}

// With done, the reading already holds either a fix or a failure. With noStream nothing has been
// written to it, and the caller goes on to REST.
enum class StreamOutcome { done, noStream };

// The stream: the handshake, the hello, the subscription, then deltas up
// to the first position of the ship. noStream when the server turns the
// handshake down, for the REST interface to be asked instead.
StreamOutcome readStream(Connection& connection, const std::string& path, const std::string& sourceText,
                         std::chrono::milliseconds wait, Heard& heard, GpsReading& out) {
  // The WebSocket layer only refers to the socket, which stays owned by the connection. That is
  // why runUntil can close it underneath at the deadline.
  websocket::stream<Tcp::socket&> ws(connection.socket());
  ws.read_message_max(kSignalkMaxMessage);
  // The parameter joins a query that may already be there: "/stream" becomes
  // "/stream?subscribe=none", and "/stream?a=1" becomes "/stream?a=1&subscribe=none". It asks the
  // server to send no deltas until the subscription names what is wanted.
  const std::string target = path + (path.find('?') == std::string::npos ? "?" : "&") + "subscribe=none";
  bool done = false;
  ErrorCode error;
  ws.async_handshake(connection.hostField(), target, [&](const ErrorCode& e) {
    error = e;
    done = true;
  });
  if (!runUntil(connection.io(), connection.socket(), connection.deadline(), done)) {
    out.failure = endOfWaitText(heard, sourceText, wait);
    return StreamOutcome::done;
  }
  // These two errors mean that an HTTP server answered but will not switch to WebSocket, so REST
  // is still worth asking. Other errors end the reading.
  if (error == websocket::error::upgrade_declined || error == http::error::bad_version) return StreamOutcome::noStream;
  if (error) {
    out.failure = readFailedText(sourceText, failureText(error));
    return StreamOutcome::done;
  }
  heard.anything = true;
  // The ship's own identity as the server last gave it. It is passed to the parser with each
  // message, and stays empty until a message brings one.
  std::string self;
  std::optional<UtcDateTime> datetime;
  bool subscribed = false;
  beast::flat_buffer buffer;
  for (;;) {
    if (!subscribed) {
      // Sent at once: a server that says no hello is still asked.
      done = false;
      ws.async_write(asio::buffer(kSignalkSubscribe), [&](const ErrorCode& e, std::size_t) {
        error = e;
        done = true;
      });
      if (!runUntil(connection.io(), connection.socket(), connection.deadline(), done)) break;
      if (error) {
        out.failure = readFailedText(sourceText, failureText(error));
        return StreamOutcome::done;
      }
      subscribed = true;
    }
    // A read appends to the buffer, so without this the next message would be parsed together with
    // the one before it.
    buffer.clear();
    done = false;
    ws.async_read(buffer, [&](const ErrorCode& e, std::size_t) {
      error = e;
      done = true;
    });
    if (!runUntil(connection.io(), connection.socket(), connection.deadline(), done)) break;
    if (error) {
      out.failure = readFailedText(sourceText, failureText(error));
      return StreamOutcome::done;
    }
    const std::string received = beast::buffers_to_string(buffer.data());
    const SignalkMessage message = readSignalkStreamMessage(received, self);
    // One message that is not JSON ends the reading; it is not skipped.
    if (!message.json) {
      out.failure = readFailedText(sourceText, std::string(text(Text::signalkMalformedJson)));
      return StreamOutcome::done;
    }
    if (message.self) self = *message.self;
    // Kept across messages, as the datetime may come in an earlier delta than the position. It is
    // taken before the position is looked at, so one in the same message counts too.
    if (message.datetime) datetime = message.datetime;
    // Once set it stays set, so a later message without a position does not hide that one had been
    // refused.
    heard.refusedPosition = heard.refusedPosition || message.refusedPosition;
    if (message.position) {
      out.fix = fixOf(*message.position, datetime);
      return StreamOutcome::done;
    }
  }
  // Both breaks out of the loop mean that the deadline passed, during the write or during a read.
  out.failure = endOfWaitText(heard, sourceText, wait);
  return StreamOutcome::done;
}

// The REST interface, asked once a second until it has a position.
void pollRest(const GpsSource& source, const std::string& apiPath, SteadyClock::time_point deadline,
              std::chrono::milliseconds wait, const TcpResolver& resolve, Heard& heard, GpsReading& out) {
  const std::string sourceText = gpsSourceText(source);
  const std::string navigation = apiPath + "vessels/self/navigation/";
  for (;;) {
    // Taken before connecting, so the interval runs from start to start: a round of 300 ms is
    // followed by a pause of 700 ms, and one longer than a second by none.
    const SteadyClock::time_point started = SteadyClock::now();
    // Each round makes a new connection, so it does not matter whether the server closed the last
    // one after its answer.
    Connection connection(source, deadline, wait, resolve);
    if (!connection.open(out)) return;
    http::response<http::string_body> answer;
    ErrorCode error;
    if (!connection.get(navigation + "position", answer, error)) break;
    if (error) {
      out.failure = readFailedText(sourceText, failureText(error));
      return;
    }
    heard.anything = true;
    const unsigned status = answer.result_int();
    // A 200 without a usable position and a 404 both mean "not yet" and lead to another round. Any
    // other status ends the polling with an error.
    if (status == 200) {
      const SignalkMessage position = readSignalkPositionValue(answer.body());
      if (!position.json) {
        out.failure = readFailedText(sourceText, std::string(text(Text::signalkMalformedJson)));
        return;
      }
      heard.refusedPosition = heard.refusedPosition || position.refusedPosition;
      if (position.position) {
        // The date from the receiver's own clock when the server has it.
        std::optional<UtcDateTime> datetime;
        // The second request goes over the same connection, so it is made only if the server keeps
        // that open. Whatever goes wrong with it is ignored: the position is already there, and
        // fixOf falls back to its own timestamp.
        if (answer.keep_alive()) {
          http::response<http::string_body> clock;
          if (connection.get(navigation + "datetime", clock, error) && !error && clock.result_int() == 200)
            datetime = readSignalkDatetimeValue(clock.body()).datetime;
        }
        out.fix = fixOf(*position.position, datetime);
        return;
      }
    } else if (status != 404) {
      out.failure = readFailedText(sourceText, fill(Text::signalkHttpError, {std::to_string(status)}));
      return;
    }
    const SteadyClock::time_point next = started + kPollInterval;
    // When the next round could not start before the deadline, the wait ends now instead of
    // sleeping. With a wait of 5 s, a round begun at 4.2 s is the last, as the next would be due
    // at 5.2 s.
    if (next >= deadline) break;
    std::this_thread::sleep_until(next);
  }
  out.failure = endOfWaitText(heard, sourceText, wait);
}

// The server's list of endpoints, from GET /signalk by the deadline; false
// with the reading's failure.
bool discover(const GpsSource& source, SteadyClock::time_point deadline, std::chrono::milliseconds wait,
              const TcpResolver& resolve, Heard& heard, SignalkEndpoints& endpoints, GpsReading& out) {
  // Failures up to the end of discovery are worded as a source that cannot be opened; later ones,
  // once the server is known to speak Signal K, as a read that failed.
  const std::string sourceText = gpsSourceText(source);
  Connection connection(source, deadline, wait, resolve);
  if (!connection.open(out)) return false;
  http::response<http::string_body> answer;
  ErrorCode error;
  if (!connection.get("/signalk", answer, error)) {
    // Nothing has been heard at this point, so the text is the one for a silent server.
    out.failure = endOfWaitText(heard, sourceText, wait);
    return false;
  }
  if (error) {
    out.failure = cannotOpenText(sourceText, failureText(error));
    return false;
  }
  if (answer.result_int() != 200) {
    out.failure = cannotOpenText(sourceText, fill(Text::signalkNotServer, {std::to_string(answer.result_int())}));
    return false;
  }
  const SignalkDiscovery discovery = readSignalkDiscovery(answer.body());
  if (discovery.kind != SignalkDiscovery::Kind::endpoints) {
    out.failure = cannotOpenText(sourceText, std::string(discovery.kind == SignalkDiscovery::Kind::notJson
                                                             ? text(Text::signalkMalformedJson)
                                                             : text(Text::signalkNotDiscovery)));
    return false;
  }
  // Set only after a valid endpoint list, so that a later timeout in the same reading is told as a
  // missing position and not as silence.
  heard.anything = true;
  endpoints = discovery.endpoints;
  return true;
}

// The stream kept open: the handshake and the subscription once, then each
// position of the ship as its delta comes. A read the timeout ended before
// a message came stays under way and is taken up by the next one.
class SignalkFixStream final : public FixStream {
 public:
  enum class Opened { yes, noStream, failed };

  // The deadline and wait bound open() only; next() takes its own timeout. The connection is given
  // the member copies source_ and resolve_, not the arguments, because it keeps references and the
  // stream may outlive the caller's objects.
  SignalkFixStream(const GpsSource& source, SteadyClock::time_point deadline, std::chrono::milliseconds wait,
                   const TcpResolver& resolve, Heard heard)
      : source_(source),
        resolve_(resolve),
        sourceText_(gpsSourceText(source)),
        wait_(wait),
        heard_(heard),
        connection_(source_, deadline, wait, resolve_) {
    ws_.read_message_max(kSignalkMaxMessage);
  }
  // A pending read holds this, and the connection refers to members of the object, so a copy would
  // point into the original.
  SignalkFixStream(const SignalkFixStream&) = delete;
  SignalkFixStream& operator=(const SignalkFixStream&) = delete;
  // The read under way ends, as aborted, while the stream is still there.
  ~SignalkFixStream() override {
    // This cannot be left to the destructor of Connection: ws_ and buffer_ are destroyed before
    // connection_, and the aborted read still needs them.
    ErrorCode ignored;
    connection_.socket().close(ignored);
    connection_.io().restart();
    connection_.io().run();
  }

  // Connects, shakes hands and subscribes, by the deadline. noStream when
  // the server turns the handshake down.
  Opened open(const std::string& path, std::string& failure) {
    // Serves only to receive the failure text of the connection. When the answer is noStream,
    // failure is left untouched.
    GpsReading out;
    if (!connection_.open(out)) {
      failure = out.failure;
      return Opened::failed;
    }
    const std::string target = path + (path.find('?') == std::string::npos ? "?" : "&") + "subscribe=none";
    bool done = false;
    ErrorCode error;
    ws_.async_handshake(connection_.hostField(), target, [&](const ErrorCode& e) {
      error = e;
      done = true;
    });
    if (!runUntil(connection_.io(), connection_.socket(), connection_.deadline(), done)) {
      failure = endOfWaitText(heard_, sourceText_, wait_);
      return Opened::failed;
    }
    if (error == websocket::error::upgrade_declined || error == http::error::bad_version) return Opened::noStream;
    if (error) {
      failure = readFailedText(sourceText_, failureText(error));
      return Opened::failed;
    }
    heard_.anything = true;
    // The flag is still true from the handshake; without the reset runUntil would return before
    // the subscription is written.
    done = false;
    ws_.async_write(asio::buffer(kSignalkSubscribe), [&](const ErrorCode& e, std::size_t) {
      error = e;
      done = true;
    });
    if (!runUntil(connection_.io(), connection_.socket(), connection_.deadline(), done)) {
      failure = endOfWaitText(heard_, sourceText_, wait_);
      return Opened::failed;
    }
    if (error) {
      failure = readFailedText(sourceText_, failureText(error));
      return Opened::failed;
    }
    return Opened::yes;
  }

  // Returns a fix, a failure, or an empty reading when the timeout ends first. It does not use
  // runUntil, which would close the socket at the timeout; here the read stays pending and the
  // stream remains usable for the next call.
  GpsReading next(std::chrono::milliseconds timeout) override {
    const SteadyClock::time_point end = SteadyClock::now() + timeout;
    asio::io_context& io = connection_.io();
    for (;;) {
      // Only one read may be under way on a WebSocket stream. The buffer is cleared just when a
      // new read starts, since a pending one is still writing into it. Its handler uses members,
      // not locals, because it may run during a later call.
      if (!reading_) {
        reading_ = true;
        done_ = false;
        buffer_.clear();
        ws_.async_read(buffer_, [this](const ErrorCode& e, std::size_t) {
          error_ = e;
          done_ = true;
        });
      }
      // A context that ran out of work stays stopped and would run no handler until it is
      // restarted.
      io.restart();
      while (!done_ && SteadyClock::now() < end)
        if (io.run_one_until(end) == 0 && io.stopped()) break;
      if (!done_) return GpsReading{};
      // The message is complete, so the next pass or the next call may start a new read.
      reading_ = false;
      if (error_) return GpsReading{std::nullopt, readFailedText(sourceText_, failureText(error_))};
      heard_.anything = true;
      const SignalkMessage message = readSignalkStreamMessage(beast::buffers_to_string(buffer_.data()), self_);
      if (!message.json)
        return GpsReading{std::nullopt, readFailedText(sourceText_, std::string(text(Text::signalkMalformedJson)))};
      if (message.self) self_ = *message.self;
      if (message.datetime) datetime_ = message.datetime;
      heard_.refusedPosition = heard_.refusedPosition || message.refusedPosition;
      if (message.position) {
        const GpsFix fix = fixOf(*message.position, datetime_);
        // The next position takes a datetime that comes after this one,
        // else its own update's moment.
        datetime_.reset();
        // Starts the record afresh, so that silenceText tells only what has come since the last
        // position.
        heard_ = Heard{};
        return GpsReading{fix, {}};
      }
      // A message without a position does not extend the timeout; the loop reads on only while
      // time is left.
      if (SteadyClock::now() >= end) return GpsReading{};
    }
  }

  // Takes the caller's wait for the text, not wait_, which belongs to the opening.
  std::string silenceText(std::chrono::milliseconds wait) const override {
    return endOfWaitText(heard_, sourceText_, wait);
  }

 private:
  // The order of the members matters: connection_ refers to source_ and resolve_, and ws_ to the
  // socket inside connection_, so each has to be built after what it refers to and destroyed
  // before it.
  GpsSource source_;
  TcpResolver resolve_;
  std::string sourceText_;
  std::chrono::milliseconds wait_;
  Heard heard_;
  Connection connection_;
  websocket::stream<Tcp::socket&> ws_{connection_.socket()};
  beast::flat_buffer buffer_;
  bool reading_ = false;
  bool done_ = false;
  ErrorCode error_;
  std::string self_;
  std::optional<UtcDateTime> datetime_;
};

}  // namespace

GpsReading readSignalk(const GpsSource& source, std::chrono::milliseconds wait, const TcpResolver& resolve) {
  // Fixed once and passed to each step, so discovery, stream and polling share the wait: if
  // discovery takes 2 s of 10, 8 s are left for the rest.
  const SteadyClock::time_point deadline = SteadyClock::now() + wait;
  const std::string sourceText = gpsSourceText(source);
  GpsReading out;
  Heard heard;
  SignalkEndpoints endpoints;
  if (!discover(source, deadline, wait, resolve, heard, endpoints, out)) return out;
  if (!endpoints.streamPath.empty()) {
    Connection connection(source, deadline, wait, resolve);
    if (!connection.open(out)) return out;
    // On noStream this connection ends with the block, and pollRest opens its own with whatever
    // time remains.
    if (readStream(connection, endpoints.streamPath, sourceText, wait, heard, out) == StreamOutcome::done) return out;
  }
  pollRest(source, endpoints.httpPath, deadline, wait, resolve, heard, out);
  return out;
}

std::unique_ptr<FixStream> openSignalkStream(const GpsSource& source, std::chrono::milliseconds wait,
                                             const TcpResolver& resolve, std::string& failure, bool& noStream) {
  // Cleared first, so a null result with noStream still false means a real failure, with its
  // reason in failure.
  noStream = false;
  const SteadyClock::time_point deadline = SteadyClock::now() + wait;
  GpsReading out;
  Heard heard;
  SignalkEndpoints endpoints;
  if (!discover(source, deadline, wait, resolve, heard, endpoints, out)) {
    failure = out.failure;
    return nullptr;
  }
  if (endpoints.streamPath.empty()) {
    noStream = true;
    return nullptr;
  }
  // The record goes along by value, so the stream knows that the server has already answered.
  auto stream = std::make_unique<SignalkFixStream>(source, deadline, wait, resolve, heard);
  switch (stream->open(endpoints.streamPath, failure)) {
    case SignalkFixStream::Opened::yes: return stream;
    case SignalkFixStream::Opened::noStream: noStream = true; return nullptr;
    case SignalkFixStream::Opened::failed: return nullptr;
  }
  return nullptr;
}

GpsReading readSignalk(const GpsSource& source, std::chrono::milliseconds wait) {
  return readSignalk(source, wait, systemTcpLookup);
}

std::unique_ptr<FixStream> openSignalkStream(const GpsSource& source, std::chrono::milliseconds wait,
                                             std::string& failure, bool& noStream) {
  return openSignalkStream(source, wait, systemTcpLookup, failure, noStream);
}

}  // namespace sunrise
