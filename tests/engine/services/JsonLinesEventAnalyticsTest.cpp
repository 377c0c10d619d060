#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/JsonLinesEventAnalytics.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

// Splits at line ends and drops them. A final line end adds no empty entry, so "a\nb\n" gives two
// lines and the count equals the number of events.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One object per event: the name, the parameters typed and in the order given ({} when
// none), the time stamp; a second service on the same file appends.
TEST(JsonLinesEventAnalytics, AppendsOneObjectPerEventWithTypedParameters) {
  test::TestFolder folder;
  const auto file = folder.Path() / "data" / JsonLinesEventAnalytics::kFileName;
  {
    JsonLinesEventAnalytics analytics(file, [] { return "T"; });
    EXPECT_TRUE(analytics.IsWriting());
    // Each parameter keeps its type in the file: 3LL comes out as 3, and the double 1.0 further
    // down as 1.0, not 1. The invalid byte FF becomes the replacement character.
    analytics.LogEvent("ad_impression", {{"ad_source", std::string("Simulated")},
                                         {"value", 0.0123},
                                         {"count", 3LL},
                                         {"bad", std::string("\xff")}});
    analytics.LogEvent("plain", {});
  }
  {
    JsonLinesEventAnalytics again(file, [] { return "U"; });
    again.LogEvent("later", {{"value", 1.0}});
  }
  EXPECT_EQ(test::TestFolder::Read(file),
            "{\"name\":\"ad_impression\",\"params\":{\"ad_source\":\"Simulated\",\"value\":0.0123,"
            "\"count\":3,\"bad\":\"\xEF\xBF\xBD\"},\"time\":\"T\"}\n"
            "{\"name\":\"plain\",\"params\":{},\"time\":\"T\"}\n"
            "{\"name\":\"later\",\"params\":{\"value\":1.0},\"time\":\"U\"}\n");
}

// A line an earlier run tore (the disk filled up mid-line) is left as it is, and the next run
// starts on a fresh line: its events stay whole lines a reader can parse.
TEST(JsonLinesEventAnalytics, ARunAfterATornLineStartsOnAFreshLine) {
  test::TestFolder folder;
  const std::string whole = "{\"name\":\"a\",\"params\":{},\"time\":\"T\"}\n";
  const std::string torn = "{\"name\":\"ad_impr";
  struct Case {
    const char* what;
    std::string before;
    std::string after;  // what the file holds before the new run's line
  };
  const Case cases[] = {
      {"torn", whole + torn, whole + torn + "\n"},
      {"whole", whole, whole},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = folder.Write(std::string(c.what) + ".jsonl", c.before);
    {
      JsonLinesEventAnalytics analytics(file, [] { return "U"; });
      analytics.LogEvent("later", {});
    }
    EXPECT_EQ(test::TestFolder::Read(file),
              c.after + "{\"name\":\"later\",\"params\":{},\"time\":\"U\"}\n");
  }
}

TEST(JsonLinesEventAnalytics, WhileCollectionIsOffEventsAreDropped) {
  test::TestFolder folder;
  const auto file = folder.Path() / JsonLinesEventAnalytics::kFileName;
  JsonLinesEventAnalytics analytics(file, [] { return "T"; });
  EXPECT_TRUE(analytics.CollectionEnabled());  // on unless switched off
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("dropped", {});
  // Switching collection on again does not bring back what was logged while it was off: events are
  // discarded at the call, not held.
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("kept", {});
  // The service is still alive here, so the line must have reached the file without waiting for it
  // to close.
  EXPECT_EQ(test::TestFolder::Read(file), "{\"name\":\"kept\",\"params\":{},\"time\":\"T\"}\n");
}

// The check answers Available on a thread of its own, and its continuation may talk to the
// service from there.
TEST(JsonLinesEventAnalytics, TheDependencyCheckAnswersAvailableOnItsWorkerThread) {
  test::TestFolder folder;
  JsonLinesEventAnalytics analytics(folder.Path() / JsonLinesEventAnalytics::kFileName);
  std::promise<std::pair<DependencyStatus, std::thread::id>> answer;
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
    // Both calls run on the worker, so the service must not hold a lock they need while it runs
    // the continuation.
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.ObtainDefaultInstance();
    answer.set_value({status, std::this_thread::get_id()});
  });
  // Blocks until the continuation has set the answer, so the default instance has been obtained by
  // the time it is checked below.
  const auto [status, thread] = answer.get_future().get();
  EXPECT_EQ(status, DependencyStatus::Available);
  EXPECT_NE(thread, std::this_thread::get_id());
  EXPECT_TRUE(analytics.HasDefaultInstance());
}

// The service waits for its worker when it goes: a continuation still calling into it never
// meets a freed service (the sanitizer build sees it if it did).
TEST(JsonLinesEventAnalytics, AServiceGoingWhileItsCheckRunsWaitsForIt) {
  test::TestFolder folder;
  std::atomic<int> continuations = 0;
  // Whether the worker is still running when the service goes depends on timing, so the race is
  // run repeatedly.
  for (int i = 0; i < 20; ++i) {
    auto analytics = std::make_unique<JsonLinesEventAnalytics>(folder.Path() /
                                                               JsonLinesEventAnalytics::kFileName);
    // The continuation takes the raw pointer because reset() clears the unique_ptr before it
    // deletes the object. Going through the unique_ptr could meet a null while the service is
    // still waiting.
    JsonLinesEventAnalytics* service = analytics.get();
    analytics->CheckAndFixDependenciesAsync([service, &continuations](DependencyStatus) {
      service->SetAnalyticsCollectionEnabled(true);
      service->ObtainDefaultInstance();
      ++continuations;
    });
    analytics.reset();
  }
  // All 20 must have run: the destructor lets a pending check finish instead of cancelling it.
  EXPECT_EQ(continuations, 20);
}

// Events from several threads at once come out as whole lines, none lost.
TEST(JsonLinesEventAnalytics, EventsFromSeveralThreadsAreWholeLines) {
  test::TestFolder folder;
  const auto file = folder.Path() / JsonLinesEventAnalytics::kFileName;
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  {
    JsonLinesEventAnalytics analytics(file, [] { return "T"; });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&analytics, t] {
        for (int i = 0; i < kEach; ++i) {
          // Each thread repeats a letter of its own, thread 2 forty times 'c', so text mixed in
          // from another thread would show up in the comparison below.
          analytics.LogEvent("e", {{"thread", static_cast<long long>(t)},
                                   {"text", std::string(40, static_cast<char>('a' + t))}});
          // Runs at i = 0, 50, 100 and 150. The switch is set to the value it already has, so it
          // competes with the logging without dropping an event.
          if (i % 50 == 0) analytics.SetAnalyticsCollectionEnabled(true);
        }
      });
    // The threads hold a reference to the service, so they must be joined before the block
    // destroys it.
    for (std::thread& thread : threads) thread.join();
  }
  const std::vector<std::string> lines = Lines(test::TestFolder::Read(file));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<int> perThread(kThreads, 0);
  for (const std::string& line : lines) {
    // Without exceptions a broken line parses to a discarded value, which is not an object, so the
    // next check fails and prints the line.
    const auto json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    ASSERT_TRUE(json.is_object()) << line;
    const int t = json["params"]["thread"].get<int>();
    // Guards the index into perThread, which has 4 entries.
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    EXPECT_EQ(json["params"]["text"], std::string(40, static_cast<char>('a' + t))) << line;
    ++perThread[t];
  }
  // The total of 800 alone could hide a lost event behind a doubled one from another thread, so
  // each thread must have exactly 200.
  EXPECT_EQ(perThread, std::vector<int>(kThreads, kEach));
}

TEST(JsonLinesEventAnalytics, AFileThatCannotBeOpenedIsSaidOnceAndEventsAreDropped) {
  test::TestFolder folder;
  folder.Write("blocker", "a file where the folder should be");
  // Set up before the service so that it also catches what the constructor logs.
  LogCapture log;
  JsonLinesEventAnalytics analytics(folder.Path() / "blocker" / JsonLinesEventAnalytics::kFileName);
  EXPECT_FALSE(analytics.IsWriting());
  analytics.LogEvent("ad_impression", {{"value", 0.5}});
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.ContainsFragment("EventAnalytics: cannot write events to"));
}

}  // namespace
}  // namespace engine
