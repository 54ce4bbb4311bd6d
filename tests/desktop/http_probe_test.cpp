// The connectivity probe over real sockets: a tiny HTTP server on 127.0.0.1 answers by
// path, and the colouring screen's probe asks it through the libcurl client.
#include "colouring/game_manager.h"
#include "desktop/http_client.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessera {
namespace {

// Answers one request per connection with the canned response of its path.
class TinyHttpServer {
public:
    // Everything the thread reads is set before it starts, and the socket is already listening by
    // then, so a request made right after construction waits in the queue instead of being
    // refused.
    explicit TinyHttpServer(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so test runs side by side do not collide;
        // getsockname below finds out which it was.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: shutdown makes the waiting accept fail, which ends serve(), and only
    // after the join is the descriptor closed. Closing it earlier could hand its number to another
    // socket while the thread still uses it.
    ~TinyHttpServer() {
        ::shutdown(listener_, SHUT_RDWR); // wakes the accept
        thread_.join();
        ::close(listener_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    // Serves one client at a time and stops for good at the first failed accept, which is how the
    // destructor ends it.
    void serve() {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            answer(client);
            ::close(client);
        }
    }
    void answer(int client) {
        std::string request;
        char buffer[1024];
        // Reads up to the blank line that ends the headers. The whole text is searched each time,
        // so an end mark split over two reads is still found.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // The path stands between the first two spaces: in "GET /short HTTP/1.1" it starts at 4
        // and is 6 long.
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto found = answers_.find(path);
        // Unknown paths get the "/404" answer, so the map must contain one; at() throws otherwise.
        const std::string response = found == answers_.end() ? answers_.at("/404") : found->second;
        for (std::size_t sent = 0; sent < response.size();) {
            // send may take only part of the response, hence the running offset. MSG_NOSIGNAL
            // turns a client that hung up early into an error result; without it SIGPIPE would end
            // the whole test program.
            const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    std::map<std::string, std::string> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Each header line in extra must bring its own line end, because the blank line that closes the
// headers follows directly.
std::string reply(const std::string& statusLine, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Longer than the 80 characters the probe gives back, so cutting shows; the huge body below does
// the same for the client's own limit.
const std::string kLongBody(100, 'x');
const std::string kHugeBody(100 * 1024, 'y');

// A redirect that was followed would end at /short and give "hi", which tells it apart from one
// that was only reported.
std::map<std::string, std::string> cannedAnswers() {
    return {{"/204", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"},
            {"/299", reply("299 Odd", "strange")},
            {"/404", reply("404 Not Found", "gone")},
            {"/short", reply("200 OK", "hi")},
            {"/long", reply("200 OK", kLongBody)},
            {"/huge", reply("200 OK", kHugeBody)},
            {"/moved", reply("302 Found", "", "Location: /short\r\n")}};
}

// A port nobody listens on: bound, then closed again.
int closedPort() {
    // The system picks the port and the socket never listens, so a connection to it is refused at
    // once rather than timing out.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// Only the probe of the colouring screen: no picture, no set-up.
struct ProbeOnly : GameManager {
    void awake() override {}
    void start() override {}
    void update(float) override {}
};

struct Probe : ::testing::Test {
    // The order of the members counts: the headless engine is given a pointer to curl, so curl is
    // built before it and destroyed after it.
    TinyHttpServer server{cannedAnswers()};
    CurlHttpClient curl;
    Headless headless{[this] {
        HeadlessOptions options;
        options.services.http = &curl;
        return options;
    }()};
    ProbeOnly* screen = nullptr;

    void SetUp() override {
        // An empty scene is enough; the engine owns the screen made in it, and the plain pointer
        // is valid only while the engine lives.
        headless.engine().registerScene("Probe", [](Engine&) {});
        headless.engine().loadScene("Probe");
        screen = &headless.engine().createObject("Main Camera")->addBehaviour<ProbeOnly>();
    }
};

struct ProbeCase {
    const char* name;
    const char* path;   // empty: the closed port
    std::string text;   // what GetHtmlFromUri gives
};

class ProbeAnswers : public Probe, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeAnswers, GiveEightyCharactersOnSuccessAndNothingOtherwise) {
    const ProbeCase& c = GetParam();
    // The address is put together here because the server's port is known only once the fixture
    // runs.
    screen->probeUrl = *c.path ? server.url(c.path) : "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    EXPECT_EQ(screen->GetHtmlFromUri(screen->probeUrl), c.text);
    // CheckForInternet takes no address and relies on probeUrl set above. Eighty zero characters
    // are not an empty string, so a 204 without a body still counts as online.
    EXPECT_EQ(screen->CheckForInternet(), !c.text.empty());
}

// Short bodies are filled up to 80 with zero characters ("hi" plus 78) and long ones cut to 80.
// Status 299 gives nothing although it is in the 2xx range.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ProbeAnswers,
    ::testing::Values(ProbeCase{"NoContent", "/204", std::string(80, '\0')},
                      ProbeCase{"ShortBody", "/short", "hi" + std::string(78, '\0')},
                      ProbeCase{"LongBody", "/long", std::string(80, 'x')},
                      ProbeCase{"Status299", "/299", ""}, ProbeCase{"NotFound", "/404", ""},
                      ProbeCase{"RedirectNotFollowed", "/moved", ""}, ProbeCase{"NoNetwork", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// 100 KiB are sent, and the cut at the limit is no failure: the response stays ok with its status
// intact.
TEST_F(Probe, TheClientKeepsAtMost64KiBOfABody) {
    const HttpResponse response = curl.get(server.url("/huge"));
    EXPECT_TRUE(response.ok);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), CurlHttpClient::kMaxBodyBytes);
}

TEST_F(Probe, TheClientReportsARedirectWithoutFollowingIt) {
    const HttpResponse response = curl.get(server.url("/moved"));
    // ok says that an HTTP answer arrived, not that its status was a success; judging the status
    // is left to the caller.
    EXPECT_TRUE(response.ok);
    EXPECT_EQ(response.status, 302);
}

TEST_F(Probe, OnlyWebAddressesAreFetched) {
    // libcurl can read local files through this scheme, so the refusal has to hold even where the
    // file exists.
    EXPECT_FALSE(curl.get("file:///etc/hostname").ok);
}

} // namespace
} // namespace tessera
