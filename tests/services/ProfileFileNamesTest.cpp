#include <gtest/gtest.h>

#include <string>

#include "data/server/ProfileFiles.h"
#include "services/statistics/DesktopStatisticPreprocessor.h"
#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

namespace wsp {
namespace {

// The removal knows the analytics files by name from a layer below; a renamed one would be left
// behind with the player's records in it.
TEST(ProfileFileNames, TheAnalyticsFilesAreTheGamesOwn) {
    using Sender = SQLLitePreprocessorStatisticsSender;
    for (const std::string& name :
         {std::string(Sender::FILE_NAME), std::string(Sender::FILE_NAME) + "-journal",
          std::string(Sender::FILE_NAME) + Sender::BROKEN_SUFFIX, std::string(Sender::FILE_NAME) + Sender::BROKEN_SUFFIX + "-2",
          std::string(Sender::FILE_NAME) + Sender::BROKEN_SUFFIX + "-2-wal", std::string(Sender::JOURNAL_NAME),
          std::string(DesktopStatisticPreprocessor::LEGACY_FILE)}) {
        EXPECT_TRUE(ProfileFiles::isOwn(name)) << name;
    }
}

} // namespace
} // namespace wsp
