// Remote configuration against a loopback HTTP server of the test's own, analytics events on the
// device and posted, the dependency check, and push-token registration.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "platform/cloud/analytics.h"
#include "platform/cloud/http_client.h"
#include "platform/cloud/messaging.h"
#include "platform/cloud/remote_config.h"
#include "platform/core/reflect.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "services/cloud_notification.h"
#include "services/cloud_remote_config.h"
#include "services/service_config.h"
#include "services_test_util.h"
#include "test_http_server.h"

namespace {

namespace cloud = engine::cloud;

// Runs a real game whose cloud.json in the player folder points remote configuration and analytics
// at a chosen address, usually a loopback server owned by the test. Requests are answered in real
// time on other threads, so the tests step frames until the expected log line or counter appears.
// They then compare the log, the static value in CloudRemoteConfig::music, the event file on the
// device and the requests the server recorded. Collected log lines pile up within a test, so one
// that waits for a second fetch has to clear them first.
class CloudTest : public test::ServicesTest {
 protected:
  // A game whose cloud settings point at `server` (remote config at /config, events at /events).
  void StartWith(const test::TestHttpServer* server, double timeout = 2) {
    engine::Json j{{"timeoutSeconds", timeout}};
    if (server) {
      j["remoteConfigUrl"] = server->Url("/config");
      j["analyticsUrl"] = server->Url("/events");
    }
    // The file has to be on disk before StartGame, which creates the game with the player folder
    // as its data folder.
    WritePlayerFile("cloud.json", j.dump());
    StartGame();
  }
  CloudRemoteConfig* AddConfig() {
    engine::GameObject* o = game->CreateObject("Cloud");
    return o->AddComponent<CloudRemoteConfig>();  // Awake: the fetch starts
  }
  bool FetchSettled() {
    // Matches the three lines that can end a fetch. It searches the whole collected log, so a line
    // from an earlier fetch also satisfies it until `log` is cleared.
    return Logged("Fetch completed successfully!") || Logged("Fetch encountered an error.") ||
           Logged("Fetch canceled.");
  }
  std::vector<std::string> EventsFile() {
    std::vector<std::string> lines;
    // If no event has been written there is no file; the stream then fails to open, the loop does
    // not run and the result is empty.
    std::ifstream in(player / "analytics.jsonl");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

TEST_F(CloudTest, FetchOutcomes) {
  // A row gives the server's answer, the client's time limit and what the log and the music value
  // must show afterwards. In the timeout row the client gives up after 0.3 s while the server
  // holds its answer for 3000 ms. Rows that fail expect music to stay at "0", including those
  // where the server did answer with status 200 but the body was unusable.
  const struct Case {
    const char* name;
    test::HttpAnswer answer;
    double timeout;
    const char* ended;  // the first line after "Fetching data..."
    const char* status;
    const char* last;  // prefix of the line after the status
    const char* music;
  } cases[] = {
      {"remote music",
       {200, R"({"music": "1", "unknown": "x"})"},
       2,
       "Fetch completed successfully!",
       "Success",
       "Remote data loaded and ready (last fetch time ",
       "1"},
      {"server error",
       {500, "oops"},
       2,
       "Fetch encountered an error.",
       "Failure",
       "Fetch failed for unknown reason",
       "0"},
      {"garbage",
       {200, "{\"music\": \"1\""},
       2,
       "Fetch encountered an error.",
       "Failure",
       "Fetch failed for unknown reason",
       "0"},
      {"not an object",
       {200, "[\"1\"]"},
       2,
       "Fetch encountered an error.",
       "Failure",
       "Fetch failed for unknown reason",
       "0"},
      {"too deep",
       {200, std::string(100, '[') + std::string(100, ']')},
       2,
       "Fetch encountered an error.",
       "Failure",
       "Fetch failed for unknown reason",
       "0"},
      {"too large",
       {200, "{\"music\": \"" + std::string(70000, '1') + "\"}"},
       2,
       "Fetch encountered an error.",
       "Failure",
       "Fetch failed for unknown reason",
       "0"},
      {"a number is read as its text",
       {200, R"({"music": 1})"},
       2,
       "Fetch completed successfully!",
       "Success",
       "Remote data loaded and ready",
       "1"},
      {"true/false is read as its text",
       {200, R"({"music": false})"},
       2,
       "Fetch completed successfully!",
       "Success",
       "Remote data loaded and ready",
       "false"},
      {"timeout",
       {200, R"({"music": "1"})", "", 3000},
       0.3,
       "Fetch encountered an error.",
       "Failure",
       "Fetch failed for unknown reason",
       "0"},
      {"throttled",
       {429, "", "Retry-After: 120\r\n"},
       2,
       "Fetch encountered an error.",
       "Failure",
       "Fetch throttled until ",
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the search below would find the "Fetching data..." line of the previous row.
    log.clear();
    test::TestHttpServer server([&](const test::HttpSeen&) { return c.answer; });
    ASSERT_TRUE(server.ok());
    StartWith(&server, c.timeout);
    AddConfig();
    ASSERT_TRUE(RunUntil([&] { return FetchSettled(); }));
    // Gives the lines that follow the end of the fetch time to be written before the log is
    // examined.
    Frames(2);
    const auto& lines = Log();
    auto at = std::find(lines.begin(), lines.end(), "Fetching data...");
    ASSERT_NE(at, lines.end());
    // Four lines are the least a finished fetch leaves: the start, the end, the status and the
    // detail. Asserting the distance keeps the indexing below inside the vector.
    ASSERT_GE(lines.end() - at, 4);
    // The dependency check and ShowData may come between; the fetch lines stay together.
    auto ended = std::find(at, lines.end(), std::string(c.ended));
    ASSERT_NE(ended, lines.end());
    // Covers ended[0] to ended[2], the three lines read next.
    ASSERT_GE(lines.end() - ended, 3);
    EXPECT_EQ(ended[1], c.status);
    // rfind with position 0 is a prefix test, which lets the expected text stop before a part that
    // varies, such as the time after "Fetch throttled until ".
    EXPECT_EQ(ended[2].rfind(c.last, 0), 0u) << ended[2];
    EXPECT_EQ(CloudRemoteConfig::music, c.music);
    // One request per row also shows that a failed fetch is not retried behind the test's back.
    EXPECT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].method, "GET");
    // The game goes first, while the server it talks to still exists; the server is destroyed at
    // the end of the iteration.
    game.reset();
  }
}

TEST_F(CloudTest, ThrottledFetchesWaitWithoutAsking) {
  test::TestHttpServer server([](const test::HttpSeen&) {
    return test::HttpAnswer{429, "", "Retry-After: 300\r\n"};
  });
  StartWith(&server);
  CloudRemoteConfig* c = AddConfig();
  ASSERT_TRUE(RunUntil([&] { return FetchSettled(); }));
  // Drops the end line of the first fetch, so the next wait can be satisfied only by the second
  // one.
  log.clear();
  c->FetchCloud();
  ASSERT_TRUE(RunUntil([&] { return FetchSettled(); }));
  EXPECT_TRUE(LoggedPrefix("Fetch throttled until "));
  // The second fetch ended as throttled, yet the server still has one request, so the refusal was
  // made locally from the remembered Retry-After.
  EXPECT_EQ(server.seen().size(), 1u);
  // The header asked for 300 seconds. Requiring more than 200 leaves about 100 seconds of slack
  // for a slow run.
  EXPECT_GT(cloud::RemoteConfig::Info().throttledEndTime,
            static_cast<std::int64_t>(std::time(nullptr)) + 200);
}

TEST_F(CloudTest, OfflineStartKeepsTheDefault) {
  const struct {
    const char* name;
    bool unreachable;
  } cases[] = {{"no address", false}, {"nobody listening", true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    if (c.unreachable) {
      std::string url;
      {
        // The server exists just long enough to be given a free port. It is destroyed at the end
        // of the block, leaving a well-formed address where nothing listens.
        test::TestHttpServer closed([](const test::HttpSeen&) { return test::HttpAnswer{}; });
        url = closed.Url("/config");
      }
      WritePlayerFile("cloud.json", engine::Json{{"remoteConfigUrl", url}}.dump());
      StartGame();
    } else {
      StartGame();  // this build's cloud.json has no address
    }
    AddConfig();
    EXPECT_TRUE(Logged("Fetching data..."));
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return FetchSettled(); }));
    EXPECT_TRUE(Logged("Fetch encountered an error."));
    EXPECT_TRUE(Logged("Failure"));
    EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
    EXPECT_EQ(CloudRemoteConfig::music, "0");
    game.reset();
  }
}

TEST_F(CloudTest, ResultsArriveOnALaterFrame) {
  // The build's own settings hold no address, so the fetch fails without any network wait and a
  // single frame is enough to deliver the result.
  StartGame();
  AddConfig();
  Log();
  EXPECT_FALSE(FetchSettled()) << "not inside the call that started the fetch";
  Frames(1);
  EXPECT_TRUE(FetchSettled());
}

TEST_F(CloudTest, DependencyCheckRegistersDefaultsAfterShowData) {
  // The 300 ms delay keeps the remote answer away while the first frames run, so the default can
  // be observed before "1" replaces it.
  test::TestHttpServer server([](const test::HttpSeen&) {
    return test::HttpAnswer{200, R"({"music": "1"})", "", 300};
  });
  StartWith(&server);
  CloudRemoteConfig* c = AddConfig();
  // UnavailableOther is the value held before the check has run; it turns to Available two frames
  // later.
  EXPECT_EQ(c->dependencyStatus, cloud::DependencyStatus::UnavailableOther);
  EXPECT_EQ(c->static_variables.at("music"), CloudRemoteConfig::Value(std::string("0")));
  Frames(1);  // Start: the check begins, ShowData runs before any default is registered
  // Logged compares whole lines, so this demands an empty value after the colon. The same line
  // then becomes "music: 0" once defaults are registered and "music: 1" after the fetch.
  EXPECT_TRUE(Logged("music: "));
  Frames(1);
  EXPECT_TRUE(Logged("Remote config ready!"));
  EXPECT_EQ(c->dependencyStatus, cloud::DependencyStatus::Available);
  c->ShowData();
  EXPECT_TRUE(Logged("music: 0"));
  ASSERT_TRUE(RunUntil([&] { return FetchSettled(); }));
  c->ShowData();
  EXPECT_TRUE(Logged("music: 1"));
  EXPECT_EQ(CloudRemoteConfig::GetFieldValues(c).at("music"),
            CloudRemoteConfig::Value(std::string("1")));
}

TEST_F(CloudTest, MissingConfigurationIsReportedByTheDependencyCheck) {
  StartGame();
  std::filesystem::create_directories(player / "empty-game-data");
  // Called after StartGame so that it replaces the settings the game was created with, and before
  // AddConfig so that the component meets the missing file.
  ConfigureServices(player / "empty-game-data", {});  // no cloud.json anywhere
  CloudRemoteConfig* c = AddConfig();
  Frames(3);
  EXPECT_TRUE(Logged("Could not resolve all cloud dependencies: UnavailableMissing"));
  EXPECT_FALSE(Logged("Remote config ready!"));
  EXPECT_EQ(c->dependencyStatus, cloud::DependencyStatus::UnavailableMissing);
}

TEST_F(CloudTest, SecondFetchLeavesTheFirstPending) {
  // The server handles one connection at a time and holds each answer for 200 ms, so the second
  // answer comes at least 200 ms after the first. That gap is where music can be seen still at
  // "0".
  test::TestHttpServer server([](const test::HttpSeen&) {
    return test::HttpAnswer{200, R"({"music": "2"})", "", 200};
  });
  StartWith(&server);
  CloudRemoteConfig* c = AddConfig();
  // AddConfig has already started a fetch from Awake, so this is the second one.
  c->FetchCloud();
  ASSERT_TRUE(RunUntil([&] { return Logged("Latest Fetch call still pending."); }));
  EXPECT_EQ(CloudRemoteConfig::music, "0")
      << "the first answer is not activated while a newer one runs";
  ASSERT_TRUE(RunUntil([&] { return Logged("Success"); }));
  EXPECT_EQ(CloudRemoteConfig::music, "2");
}

TEST_F(CloudTest, CancelledFetchSaysSo) {
  test::TestHttpServer server([](const test::HttpSeen&) {
    return test::HttpAnswer{200, R"({"music": "1"})", "", 5000};
  });
  // With a 10 s client limit and a 5 s server delay, neither a timeout nor an answer can end the
  // fetch within the 3 s wait below; it has to be the cancellation.
  StartWith(&server, 10);
  AddConfig();
  // The server records a request before it starts its delay, so a non-empty list means the fetch
  // is truly in flight when it is cancelled.
  ASSERT_TRUE(RunUntil([&] { return !server.seen().empty(); }));
  cloud::RemoteConfig::CancelFetches();
  ASSERT_TRUE(RunUntil([&] { return FetchSettled(); }, std::chrono::seconds(3)));
  EXPECT_TRUE(Logged("Fetch canceled."));
  EXPECT_EQ(CloudRemoteConfig::music, "0");
}

TEST_F(CloudTest, RemoteAnswerKeepsOnlyScalarsOfSaneSize) {
  std::map<std::string, cloud::ConfigValue> out;
  std::string error;
  ASSERT_TRUE(cloud::RemoteConfig::ParseAnswer(
      R"({"music": "1", "n": 5, "f": 1.5, "b": true, "list": [1], "obj": {}, "nul": null, "": "x"})",
      out, &error));
  // The four kept are music, n, f and b. The list, the object, the null and the entry with an
  // empty key are dropped without failing the whole answer.
  EXPECT_EQ(out.size(), 4u);
  EXPECT_EQ(out.at("music").kind, cloud::ValueKind::Text);
  EXPECT_EQ(out.at("n").kind, cloud::ValueKind::Integer);
  EXPECT_EQ(out.at("n").text, "5");
  EXPECT_EQ(out.at("f").kind, cloud::ValueKind::Number);
  EXPECT_EQ(out.at("b").text, "true");
  // Both entries are one byte over a limit, one in its value and the other in its key. The answer
  // still parses, and the empty map shows that the entries of the previous call were cleared too.
  engine::Json big = {{"long", std::string(cloud::RemoteConfig::kMaxValueBytes + 1, 'x')},
                      {std::string(cloud::RemoteConfig::kMaxKeyBytes + 1, 'k'), "v"}};
  ASSERT_TRUE(cloud::RemoteConfig::ParseAnswer(big.dump(), out, &error));
  EXPECT_TRUE(out.empty());
  // Empty or broken text is refused, and so is valid JSON whose top level is not an object, such
  // as 12.
  for (const char* bad : {"", "nul", "{\"a\":", "\"text\"", "12"})
    EXPECT_FALSE(cloud::RemoteConfig::ParseAnswer(bad, out, &error)) << bad;
}

TEST_F(CloudTest, LevelEventsAreSentBeforeTheLevelAdvances) {
  test::TestHttpServer server([](const test::HttpSeen&) { return test::HttpAnswer{204, ""}; });
  StartWith(&server);
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  Advance(2.5);
  ASSERT_NE(SceneControl::instance, nullptr);
  // The stored level and the scene's own copy are set together so that they agree when the popup
  // sends its event.
  LevelManager::SetLevel(0);
  SceneControl::instance->currentLevel = 0;
  SceneControl::instance->CreatePopup(false, nullptr);
  EXPECT_EQ(CloudRemoteConfig::SentEvents().back(), R"({"event":"level_fail","level":0})");
  Advance(1);
  LevelManager::SetLevel(5);
  SceneControl::instance->currentLevel = 5;
  SceneControl::instance->CreatePopup(true, nullptr);
  EXPECT_EQ(CloudRemoteConfig::SentEvents().back(), R"({"event":"level_win","level":5})");
  // The win popup leaves the stored level at 5; NextScene is what moves it to 6. That is why the
  // event names the level just played.
  EXPECT_EQ(LevelManager::GetLevel(), 5);
  SceneControl::instance->NextScene();
  Advance(1);
  EXPECT_EQ(LevelManager::GetLevel(), 6);

  const std::vector<std::string> expected = {R"({"event":"level_fail","level":0})",
                                             R"({"event":"level_win","level":5})"};
  EXPECT_EQ(EventsFile(), expected);
  // The file is written by now, but the posts finish later on another thread and need waiting for.
  ASSERT_TRUE(RunUntil([&] { return cloud::Analytics::posted() == 2; }));
  std::vector<std::string> posted;
  // The same server also stands behind the /config address, so requests to other paths are skipped
  // before comparing.
  for (const test::HttpSeen& s : server.seen())
    if (s.path == "/events") {
      EXPECT_EQ(s.method, "POST");
      posted.push_back(s.body);
    }
  EXPECT_EQ(posted, expected);
}

TEST_F(CloudTest, EventPostsFailQuietlyAndStayBounded) {
  std::string url;
  {
    test::TestHttpServer closed([](const test::HttpSeen&) { return test::HttpAnswer{}; });
    url = closed.Url("/events");
  }
  WritePlayerFile("cloud.json", engine::Json{{"analyticsUrl", url}}.dump());
  StartGame();
  CloudRemoteConfig::SendEventCloud(true);
  ASSERT_TRUE(RunUntil([] { return cloud::Analytics::failedPosts() == 1; }));
  EXPECT_TRUE(LogContains("analytics event not delivered"));
  EXPECT_EQ(EventsFile().size(), 1u) << "the device copy is kept";
  // Ends the first game before its settings file is replaced and another game starts on the same
  // folder.
  game.reset();

  // A slow server and a queue of one: the rest are dropped, nothing waits in a frame.
  test::TestHttpServer slow([](const test::HttpSeen&) {
    return test::HttpAnswer{200, "", "", 400};
  });
  WritePlayerFile(
      "cloud.json",
      engine::Json{{"analyticsUrl", slow.Url("/events")}, {"eventQueueLimit", 1}}.dump());
  StartGame();
  for (int i = 0; i < 6; ++i) CloudRemoteConfig::SendEventCloud(false);
  // Of six quick events, one can be in flight and one can wait in the queue, so at least 6 - 2 = 4
  // must be dropped.
  EXPECT_GE(cloud::Analytics::dropped(), 4);
  // An event ends as posted, failed or dropped, so the three counters must add up to the six sent
  // by this game.
  ASSERT_TRUE(RunUntil([] {
    return cloud::Analytics::posted() + cloud::Analytics::failedPosts() +
               cloud::Analytics::dropped() ==
           6;
  }));
  // Dropped events still reach the device file: one line from the first game plus six from this
  // one.
  EXPECT_EQ(EventsFile().size(), 7u);
}

TEST_F(CloudTest, PushTokenIsAcknowledgedByItsLabelOnly) {
  StartGame();
  std::string token;
  auto owner = std::make_shared<int>(0);
  // Subscribed before the component exists, so a token handed out while it starts up is not
  // missed.
  cloud::Messaging::OnTokenReceived(owner, [&](const std::string& t) { token = t; });
  auto* n = game->CreateObject("Cloud")->AddComponent<CloudNotification>();
  Frames(3);
  EXPECT_TRUE(n->registered);
  // Must hold before the log is searched for the token, because an empty string would be found in
  // any line.
  ASSERT_EQ(token.size(), 64u);
  EXPECT_TRUE(Logged("Hazır Olan Mesajlar: "));
  EXPECT_FALSE(LogContains(token));

  // Messages are not subscribed; the operation still writes a clean line when called.
  cloud::Messaging::Deliver({"studio", "hello"});
  Frames(2);
  EXPECT_FALSE(LoggedPrefix("Bildirim Geldi: "));
  // The line break in the sender's name has to come out as a space, otherwise the rest would look
  // like a log line of its own.
  n->OnMessageReceived("studio\nFake line");
  EXPECT_TRUE(Logged("Bildirim Geldi: studio Fake line"));
}

// Both ways of sending a request (libcurl, the browser's fetch) read Retry-After the same way: a
// number of seconds, nothing else.
TEST(RetryAfter, OnlyWholeSecondsAreTaken) {
  // Surrounding blanks and line ends are tolerated, so " 300\r\n" gives 300. Nine digits is the
  // longest number accepted, which keeps the value within a 32-bit long; a sign, a trailing letter
  // or a date gives no value.
  const struct {
    const char* value;
    std::optional<long> seconds;
  } cases[] = {
      {"120", 120},
      {" 300\r\n", 300},
      {"0", 0},
      {"999999999", 999999999},
      {"1000000000", std::nullopt},  // more than nine digits
      {"", std::nullopt},
      {"12a", std::nullopt},
      {"-5", std::nullopt},
      {"Wed, 21 Oct 2026 07:28:00 GMT", std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes make an empty or blank value visible in a failure message.
    EXPECT_EQ(cloud::ParseRetryAfterSeconds(c.value), c.seconds) << '"' << c.value << '"';
  }
}

}  // namespace
