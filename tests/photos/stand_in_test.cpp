#include "common/system_facts.h"
#include "platform/res/res.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::uint8_t kBuiltIn[] = {1, 2, 3};
const std::uint8_t kIcon[] = {9};
const res::Entry kTable[] = {
    {kPictureResourceType, 0, 334, kBuiltIn, sizeof kBuiltIn},
    {nullptr, res::RT_ICON, 334, kIcon, sizeof kIcon},
};

std::string bytesOf(std::int32_t id, const char16_t* type = kPictureResourceType) {
  const res::Hrsrc found = res::findResource(base::kModuleInstance, id, type);
  if (!found) return "none";
  const auto* bytes = static_cast<const char*>(res::loadResource(base::kModuleInstance, found));
  return std::string(bytes, res::sizeofResource(base::kModuleInstance, found));
}

class StandInTest : public ::testing::Test {
protected:
  void SetUp() override { res::installTable(kTable); }
  void TearDown() override {
    res::installStandIns({});
    res::installTable({});
  }
};

TEST_F(StandInTest, StandsInForTheEntryOfItsTypeAndIdOnly) {
  res::installStandIns({{u"jpg", 0, 334, {'n', 'e', 'w'}}, {u"JPG", 0, 999, {'+'}}});
  EXPECT_EQ(bytesOf(334), "new"); // the type compares without regard to case
  EXPECT_EQ(bytesOf(999), "+");   // one the table lacks joins it
  const res::Hrsrc icon = res::findResource(base::kModuleInstance, 334, res::RT_ICON);
  ASSERT_TRUE(icon);
  EXPECT_EQ(res::sizeofResource(base::kModuleInstance, icon), 1u);
  EXPECT_EQ(*static_cast<const std::uint8_t*>(res::loadResource(base::kModuleInstance, icon)), 9);
}

TEST_F(StandInTest, NoStandInsIsTheTableAsInstalledAndOldHandlesGoStale) {
  res::installStandIns({{u"JPG", 0, 334, {'n', 'e', 'w'}}});
  const res::Hrsrc standIn = res::findResource(base::kModuleInstance, 334, kPictureResourceType);
  res::installStandIns({});
  EXPECT_EQ(bytesOf(334), std::string("\1\2\3"));
  EXPECT_EQ(res::loadResource(base::kModuleInstance, standIn), nullptr);
}

TEST_F(StandInTest, StandInsApplyToATableInstalledAfterThem) {
  res::installStandIns({{u"JPG", 0, 334, {'n', 'e', 'w'}}});
  res::installTable(kTable);
  EXPECT_EQ(bytesOf(334), "new");
}

} // namespace
