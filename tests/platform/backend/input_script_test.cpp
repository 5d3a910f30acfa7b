/*
 * Checks the text form of scripted input. parseInputScript turns steps split by semicolons into a
 * list of timed events, or gives no script and an error text. The last test passes the same form
 * to makeHeadlessBackend and reads the event back through the host's wait and now.
 */
#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using backend::Event;
using backend::headless::parseInputScript;

TEST(InputScript, ReadsEveryKindOfEvent) {
  std::string error;
  // Spaces around steps, hex numbers and a closing semicolon are all accepted. The step at 0x10
  // (16) stays fourth although its time is earlier than the one before it, so a script keeps its
  // written order.
  const auto script =
      parseInputScript(" tap@1000:120,160; key@2000:27 ;tap@2500:5,6,2;key@0x10:0x41,alt;deactivate@3000;"
                       "activate@3100;close@4000;",
                       &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 7u);
  const auto& s = *script;
  EXPECT_EQ(s[0].at, 1000u);
  EXPECT_EQ(s[0].event.type, Event::Type::tap);
  EXPECT_EQ(s[0].event.x, 120);
  EXPECT_EQ(s[0].event.y, 160);
  // A tap without a third number gets button 1.
  EXPECT_EQ(s[0].event.button, 1);
  EXPECT_EQ(s[1].event.type, Event::Type::key);
  EXPECT_EQ(s[1].event.keyCode, 27u);
  EXPECT_FALSE(s[1].event.alt);
  EXPECT_EQ(s[2].event.button, 2);
  EXPECT_EQ(s[3].at, 16u);
  EXPECT_EQ(s[3].event.keyCode, 0x41u);
  EXPECT_TRUE(s[3].event.alt);
  EXPECT_EQ(s[4].event.type, Event::Type::activation);
  EXPECT_FALSE(s[4].event.active);
  EXPECT_TRUE(s[5].event.active);
  EXPECT_EQ(s[6].event.type, Event::Type::close);
  EXPECT_EQ(s[6].at, 4000u);
}

TEST(InputScript, AMoveIsThePointerGoingSomewhereNotAnEvent) {
  std::string error;
  const auto script = parseInputScript("move@0:120,160;tap@5:1,2", &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 2u);
  EXPECT_TRUE((*script)[0].move);
  EXPECT_EQ((*script)[0].event.x, 120);
  EXPECT_EQ((*script)[0].event.y, 160);
  EXPECT_FALSE((*script)[1].move);
}

TEST(InputScript, AnEmptyTextIsAnEmptyScript) {
  // An empty script is still a value, distinct from a refusal, and the error pointer may be null.
  ASSERT_TRUE(parseInputScript("", nullptr));
  EXPECT_TRUE(parseInputScript("  ", nullptr)->empty());
}

TEST(InputScript, RefusesWhatDoesNotFollowTheForm) {
  // One bad step refuses the whole text, as in "tap@10:1,2;key@20".
  for (const char* bad :
       {"tap", "tap@:1,2", "tap@10", "tap@10:1", "tap@10:1,2,3", "tap@10:-1,2", "tap@10:1,2,3,4", "tap@x:1,2",
        "key@10", "key@10:0", "key@10:256", "key@10:27,shift", "close@10:1", "wave@10", "tap@10:1,2;key@20",
        "move@10", "move@10:1", "move@10:1,2,1", "move@10:-1,2"}) {
    std::string error;
    EXPECT_FALSE(parseInputScript(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(InputScript, TheProgramsBackendPlaysTheScriptItIsHanded) {
  backend::headless::Options options;
  options.virtualTime = true;
  auto host = backend::makeHeadlessBackend(options, "key@5:13");
  ASSERT_TRUE(host);
  // Under virtual time the wait ends at the event, so the clock reads 5 and not 100.
  const auto e = host->wait(100);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 13u);
  EXPECT_EQ(host->now(), 5u);

  std::string failure;
  EXPECT_FALSE(backend::makeHeadlessBackend(options, "key@5", &failure));
  // A result of 0 from rfind means that the message starts with this prefix.
  EXPECT_EQ(failure.rfind("vorlex: VORLEX_HEADLESS_INPUT: ", 0), 0u) << failure;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(backend::makeHeadlessBackend(options, "key@5"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("VORLEX_HEADLESS_INPUT"), std::string::npos);
}

} // namespace
